/*
 * Builds the bilingual About box with fixed twip geometry and, on System Info, looks up the
 * system-information tool through two registry locations and starts it detached. GetKeyValue does
 * the registry reading for StartSysInfo. done sends every close of the box through
 * unlock_main_menu, so the main window's menus come back however the box is left.
 */
#include "desktop/app/f_about.h"

#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/twins.h"
#include "platform/system/registry.h"
#include "platform/text/windows1252.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

AboutForm::AboutForm(bool french, QWidget* parent) : QDialog(parent) {
    setObjectName(french ? "f_about" : "f_about_en");
    setWindowTitle(french ? QString::fromUtf8("À propos de TEEBOOK") : QString("About TEEBOOK"));
    setFont(QFont("Tahoma"));
    // Sizes the box in twips; setFixedSize then locks it at that design size so it cannot be
    // resized.
    ui::resize_twips(this, 5610, 3540);
    setFixedSize(size());
    auto label = [this](QLabel*& l, const char* name, const QString& text, int left, int top,
                        int width, int height) {
        l = new QLabel(text, this);
        l->setObjectName(name);
        ui::set_geometry_twips(l, left, top, width, height);
    };
    label(lblTitle, "lblTitle", french ? "TEEBOOK pour PC" : "TEEBOOK for PC", 1410, 240, 3885,
          480);
    QFont title = lblTitle->font();
    title.setPointSize(14);
    title.setBold(true);
    lblTitle->setFont(title);
    label(lblVersion, "lblVersion", "Version 1.4", 1440, 780, 3885, 225);
    label(lblDescription, "lblDescription",
          QString::fromUtf8("Statistiques de golf / Golf statistics"), 1410, 1125, 3885, 330);
    label(lblDisclaimer, "lblDisclaimer",
          QString::fromUtf8("Ce logiciel est fourni tel quel, sans garantie. / This software is "
                            "provided as is, without warranty."),
          720, 2505, 3015, 825);
    lblDisclaimer->setWordWrap(true);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    ui::set_geometry_twips(cmdOK, 4200, 2520, 1260, 345);
    cmdOK->setDefault(true); // Escape closes the dialog too, as a cancel button
    connect(cmdOK, &QPushButton::clicked, this, &AboutForm::cmdOK_Click);
    cmdSysInfo = new QPushButton(
        french ? QString::fromUtf8("&Infos système") : QString::fromUtf8("System Info…"), this);
    cmdSysInfo->setObjectName("cmdSysInfo");
    ui::set_geometry_twips(cmdSysInfo, 4200, 3000, 1260, 345);
    connect(cmdSysInfo, &QPushButton::clicked, this, &AboutForm::cmdSysInfo_Click);
    // Two one-pixel frames, the first sunken and the second plain, placed 15 twips apart (one
    // pixel at 96 dpi), draw the etched separator between the description and the disclaimer.
    for (int i = 0; i < 2; ++i) {
        Line1[i] = new QFrame(this);
        Line1[i]->setObjectName(QString("Line1_%1").arg(i));
        Line1[i]->setFrameShape(QFrame::HLine);
        Line1[i]->setFrameShadow(i == 0 ? QFrame::Sunken : QFrame::Plain);
        ui::set_geometry_twips(Line1[i], 84, 1688 + i * 15, 5309, 15);
    }
}

void AboutForm::cmdOK_Click() {
    accept();
}

void AboutForm::cmdSysInfo_Click() {
    StartSysInfo();
}

void AboutForm::StartSysInfo() {
    using namespace sys::registry;
    QString path;
    // PATH from the MSINFO key is taken as the full program path as it stands, without checking
    // that the file exists; a missing file only shows when startDetached fails.
    bool found =
        GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path);
    // In the fallback the value is a folder, so the file name is appended and the result must
    // exist before it counts as found.
    if (!found && GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools Location",
                              "MSINFO", path)) {
        path = QDir(path).filePath("MSINFO32.EXE");
        found = QFileInfo::exists(path);
    }
    // The program starts on its own, without a shell and without waiting.
    if (found && QProcess::startDetached(path, {}))
        return;
    ui::message_box("System Information Is Unavailable At This Time");
}

bool AboutForm::GetKeyValue(std::uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                            QString& KeyVal) {
    using namespace sys::registry;
    // Read access is all the box needs (and all a user without
    // administrator rights is given).
    Key key = 0;
    if (open_key(KeyRoot, KeyName, KEY_READ, key) != ERROR_SUCCESS) {
        KeyVal.clear();
        return false;
    }
    std::uint32_t type = 0;
    unsigned char buffer[1024];
    // size goes in as the capacity of the 1024-byte buffer and is then used as the count of bytes
    // read.
    std::uint32_t size = sizeof(buffer);
    // On every failure after the key opened, the key is closed before returning, as it is on
    // success at the end.
    if (query_value(key, SubKeyRef, &type, buffer, &size) != ERROR_SUCCESS) {
        KeyVal.clear();
        close_key(key);
        return false;
    }
    QByteArray kept(reinterpret_cast<const char*>(buffer), int(size));
    if (!kept.isEmpty() && kept.back() == '\0')
        kept.chop(1); // the terminator of a text value
    if (type == REG_SZ) {
        KeyVal = text::from_windows1252(kept);
    } else if (type == REG_DWORD) {
        QString digits;
        // Bytes are walked from last to first, so a little-endian DWORD reads most significant
        // byte first: the bytes 0x12 0x34 0x56 0x78 give the digits "78563412".
        for (qsizetype i = kept.size() - 1; i >= 0; --i)
            digits += QString::number(quint8(kept[i]), 16).toUpper();
        KeyVal = "&h" + KeyVal + digits;
    }
    close_key(key);
    return true;
}

// The menus are unlocked before the base class closes the dialog and ends its modal loop.
void AboutForm::done(int result) {
    teeBook_tools::unlock_main_menu();
    QDialog::done(result);
}

// The French and English boxes are separate instances, told apart by the flag given to twin.
AboutForm& f_about() {
    return twin<AboutForm>(true);
}

AboutForm& f_about_en() {
    return twin<AboutForm>(false);
}
