/*
 * Shows the bilingual start-up language chooser. A language button stores the choice and sets
 * lang_fr, and write_failed records whether the store failed, so that start-up can tell a failed
 * choice from leaving.
 */
#include "desktop/app/f_lang.h"

#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/language_setting.h"
#include "desktop/shell/run_guarded.h"
#include "platform/ui/twips.h"

#include <QPointer>
#include <QPushButton>

LanguageForm::LanguageForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("f_lang");
    setWindowTitle("Teebook International Inc.");
    ui::resize_twips(this, 5325, 3795);
    setFixedSize(size());
    const char* captions[] = {"Continue in English", "Continuer en Français"};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        Command1[i]->setObjectName(QString("Command1_%1").arg(i));
        ui::set_geometry_twips(Command1[i], 600, i == 0 ? 720 : 1440, 3255, 495);
        // Each button passes its own index: 0 for English, 1 for French.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command2 = new QPushButton("Exit / Quitter", this);
    Command2->setObjectName("Command2");
    ui::set_geometry_twips(Command2, 3480, 2400, 1215, 495);
    connect(Command2, &QPushButton::clicked, this, &LanguageForm::Command2_Click);
    setTabOrder(Command1[0], Command1[1]);
    setTabOrder(Command1[1], Command2);
}

void LanguageForm::Command1_Click(int Index) {
    const bool french = Index != 0;
    // lang_fr is set only after the store returns, so a failed store leaves it unchanged; the
    // chooser closes either way.
    write_failed = !run_guarded([&] {
        // A failure leaves the row as stored: start-up sees that nothing was
        // chosen.
        language_setting::store_language(DataEnvironment1().rsencryp, french);
        Main_module::lang_fr = french;
    });
    accept();
}

void LanguageForm::Command2_Click() {
    write_failed = false;
    reject();
}

LanguageForm& f_lang() {
    // QPointer becomes null if the chooser is deleted, so the next call builds a fresh one instead
    // of returning a dangling reference.
    static QPointer<LanguageForm> instance;
    if (!instance)
        instance = new LanguageForm;
    return *instance;
}
