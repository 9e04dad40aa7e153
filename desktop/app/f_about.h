#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;

// The About box, French (f_about) or English (f_about_en) by construction.
class AboutForm : public QDialog {
    Q_OBJECT
public:
    explicit AboutForm(bool french, QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    std::array<QFrame*, 2> Line1{};

    void cmdOK_Click();
    void cmdSysInfo_Click();
    // Starts the system-information tool whose path the registry gives
    // (PATH of "SOFTWARE\Microsoft\Shared Tools\MSINFO", else the file
    // MSINFO32.EXE in the folder MSINFO of "SOFTWARE\Microsoft\Shared Tools
    // Location", both under HKEY_LOCAL_MACHINE), without waiting for it; says
    // that it is unavailable when neither leads to a program that starts.
    void StartSysInfo();
    // Reads one registry value into KeyVal: a text value as its text, a
    // 32-bit number as "&h" and the hexadecimal digits of its bytes from the
    // last to the first. False, with KeyVal empty, when the key or the value
    // is missing.
    bool GetKeyValue(std::uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                     QString& KeyVal);

    // Closing the box (OK, Escape or its close button) enables the main
    // window's menus again.
    void done(int result) override;
};

AboutForm& f_about();
AboutForm& f_about_en();
