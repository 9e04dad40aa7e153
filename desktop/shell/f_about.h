#pragma once
#include <QDialog>
#include <array>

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
    // This platform has no system-information tool to start: says so.
    void StartSysInfo();

    // Closing the box (OK, Escape or its close button) enables the main
    // window's menus again.
    void done(int result) override;
};

AboutForm& f_about();
AboutForm& f_about_en();
