#pragma once
#include <QDialog>
#include <array>

class QPushButton;

// The language chooser: asked at start-up when the stored interface
// language is neither 1 nor 2. One bilingual window, without a close button.
// It writes through DataEnvironment1().rsencryp, which start-up has opened
// on the table's row.
class LanguageForm : public QDialog {
    Q_OBJECT
public:
    explicit LanguageForm(QWidget* parent = nullptr);

    // Command1(0) "Continue in English", Command1(1) "Continuer en Français".
    std::array<QPushButton*, 2> Command1{};
    QPushButton* Command2 = nullptr; // "Exit / Quitter"

    // Stores the language of the button (index 0 English, any other French)
    // in encryp column 6 and lang_fr, then closes the chooser.
    void Command1_Click(int Index);
    // Closes the chooser without writing anything.
    void Command2_Click();

    // The language chosen last could not be stored (the error was shown).
    bool write_failed = false;
};

// The chooser of this run, made on first use.
LanguageForm& f_lang();
