/*
 * Drives the new-descriptor wizard. One page per step, 0 to 8, is made on demand and reused while
 * it stays loaded, and every page is shown at a shared position in twips. CenterWizard computes
 * that position from the intro page's frame, and the handover functions start the wizard and open
 * help.
 */
#include "conduit-config/modWizNav.h"

#include "conduit-config/core/modMXInstallInfo.h"
#include "conduit-config/frmIntro.h"
#include "conduit-config/frmMain.h"
#include "conduit-config/handover.h"
#include "conduit-config/stepAutoFiles.h"
#include "conduit-config/stepFinish.h"
#include "conduit-config/stepName.h"
#include "conduit-config/stepODBC.h"
#include "conduit-config/stepReview.h"
#include "conduit-config/stepSyncKeys.h"
#include "conduit-config/stepSyncType.h"
#include "conduit-config/stepTables.h"
#include "platform/system_ui/help_viewer.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace modWizNav {

// Step whose page is current; current_page() looks it up.
qint32 gCurrentStep = 0;
qint32 gWizardLeft = 0;
qint32 gWizardTop = 0;

namespace {

const QString help_file_name = "Mobilux_Synqora_Guide.html";
const QString overview_topic = "Mobilux_Synqora_Guide_Overview";

// Steps 0 to 7 map to their own pages; any other number makes the finish page.
WizardPage* make_page(qint32 step) {
    switch (step) {
    case 0:
        return new frmIntro;
    case 1:
        return new stepName;
    case 2:
        return new stepODBC;
    case 3:
        return new stepTables;
    case 4:
        return new stepSyncType;
    case 5:
        return new stepSyncKeys;
    case 6:
        return new stepAutoFiles;
    case 7:
        return new stepReview;
    default:
        return new stepFinish;
    }
}

// The page made for a step and not yet closed.
WizardPage* find_page(qint32 step) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* p = qobject_cast<WizardPage*>(w);
        // Only a page of the same step that is still loaded is reused.
        if (p && p->step() == step && p->loaded())
            return p;
    }
    return nullptr;
}

WizardPage* load_page(qint32 step) {
    if (WizardPage* p = find_page(step))
        return p;
    // Form_Load runs only on a newly made page, never on a reused one.
    WizardPage* p = make_page(step);
    p->Form_Load();
    return p;
}

// The help file shipped with the program: below the installation folder,
// else beside the program.
QString help_file() {
    QStringList folders;
    const QString root = modMXInstallInfo::GetRootDir();
    if (!root.isEmpty())
        folders << QDir(root).filePath("help");
    folders << QDir(QCoreApplication::applicationDirPath()).filePath("help");
    for (const QString& folder : folders) {
        QString file = QDir(folder).filePath(help_file_name);
        if (QFileInfo(file).isFile())
            return file;
    }
    // When neither folder has the file, the path in the first folder is returned anyway.
    return QDir(folders.first()).filePath(help_file_name);
}

} // namespace

qint32 round_half_even(double value) {
    // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    return qint32(std::nearbyint(value));
}

WizardPage* page(qint32 step) {
    return find_page(step);
}

WizardPage* current_page() {
    return find_page(gCurrentStep);
}

void ShowStep(qint32 step) {
    // Steps outside 0 to 8 are ignored.
    if (step < 0 || step > 8)
        return;
    WizardPage* p = load_page(step);
    ui::move_twips(p, gWizardLeft, gWizardTop);
    p->show();
}

void CenterWizard() {
    WizardPage* intro = load_page(0);
    QSize screen(800, 600);
    // Falls back to an 800 by 600 screen when no primary screen exists.
    if (QScreen* s = QGuiApplication::primaryScreen())
        screen = s->size();
    QSize outer = intro->frameGeometry().size();
    // Half the spare width in twips: a screen 15360 wide and a window 7200 wide give 4080.
    gWizardLeft = round_half_even((ui::to_twips(screen.width()) - ui::to_twips(outer.width())) / 2);
    gWizardTop =
        round_half_even((ui::to_twips(screen.height()) - ui::to_twips(outer.height())) / 2);
}

void ShowHelp() {
    sys::help::show(help_file(), overview_topic);
}

} // namespace modWizNav

namespace handover {

void StartNewConduitWizard(frmMain& list) {
    modWizNav::gCurrentStep = 0;
    // Centering loads the intro page, so the position is fixed before the list window is unloaded
    // and the first page is shown.
    modWizNav::CenterWizard();
    list.unload();
    modWizNav::ShowStep(modWizNav::gCurrentStep);
}

void ShowHelp() {
    modWizNav::ShowHelp();
}

} // namespace handover
