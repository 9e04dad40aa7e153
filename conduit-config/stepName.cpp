/*
 * Step 1 of the wizard: edits the new descriptor's name and Creator ID, loaded from and stored to
 * gConduit. Every edit runs CheckforNext, which allows Next only for a non-empty name and a valid
 * Creator ID. store_step refuses a name that CheckValue rejects or that is already stored, and
 * writes both fields only after both checks pass.
 */
#include "conduit-config/stepName.h"

#include "conduit-config/core/batch_file.h"
#include "conduit-config/core/modConduitManipulation.h"
#include "conduit-config/core/modGeneral2.h"
#include "conduit-config/core/wizard_logic.h"
#include "platform/ui/dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using modConduitManipulation::gConduit;
using modGeneral2::run_step;

stepName::stepName()
    : WizardPage(1, "stepName", "Name and CreatorID:", "1/8",
                 "Enter a name for the new Synqora Descriptor. The name entered here will be "
                 "displayed by HotSync.") {
    lblConduitName = add_label("lblConduitName", "1. Synqora Descriptor Name:", content_left,
                               content_top, content_width, 255);
    txtConduitName = place(new QLineEdit, "txtConduitName", content_left, 1590, content_width, 315);
    lblInstructions_1 = add_label(
        "lblInstructions_1",
        "Enter the Palm CreatorID of the application (.PDB file) to be synchronized. A CreatorID "
        "consists of four ASCII characters. Generally, alphanumerics are chosen, but this is not "
        "a requirement. For viewability, characters are limited to ASCII 33-127 (decimal).",
        content_left, 2100, content_width, 1080);
    Label1 = add_label("Label1", "2. Palm Creator ID:", content_left, 3300, content_width, 255);
    txtCreatorID = place(new QLineEdit, "txtCreatorID", content_left, 3570, 1095, 315);
    // At most four characters, the length of a Creator ID; shorter input is left to
    // ValidCreatorID.
    txtCreatorID->setMaxLength(4);
    lblConduitName->setBuddy(txtConduitName);
    Label1->setBuddy(txtCreatorID);

    connect(txtConduitName, &QLineEdit::textChanged, this, &stepName::txtConduitName_Change);
    connect(txtCreatorID, &QLineEdit::textChanged, this, &stepName::txtCreatorID_Change);
}

void stepName::Form_Load() {
    const QString name = procedure("Form_Load");
    // setText emits textChanged, so CheckforNext runs here too and Next reflects the loaded
    // values.
    run_step(name, [&] { txtConduitName->setText(gConduit.Name); });
    run_step(name, [&] { txtCreatorID->setText(gConduit.CreatorID); });
}

void stepName::txtConduitName_Change() {
    run_step(procedure("txtConduitName_Change"), [&] { CheckforNext(); });
}

void stepName::txtCreatorID_Change() {
    run_step(procedure("txtCreatorID_Change"), [&] { CheckforNext(); });
}

void stepName::CheckforNext() {
    run_step(procedure("CheckforNext"), [&] {
        bool has_name = !txtConduitName->text().isEmpty();
        bool valid_id = modConduitManipulation::ValidCreatorID(txtCreatorID->text(), false, "");
        // An empty name alone keeps Next off, whatever the ID.
        cmdNav[Next]->setEnabled(has_name && valid_id);
    });
}

bool stepName::store_step() {
    // A stored descriptor of that name would be replaced by the new one.
    const QString name = txtConduitName->text();
    // A refusal from CheckValue carries its own message, worded for the name entry; the page stays
    // and gConduit is left untouched.
    if (auto refused = batch_file::CheckValue("Name", name)) {
        ui::message_box(refused->entry_message("Synqora Descriptor name"), ui::Buttons::Ok,
                        ui::Icon::Exclamation, modGeneral2::message_title, this);
        return false;
    }
    if (wizard_logic::conduit_name_stored(name)) {
        ui::message_box(wizard_logic::name_stored_message(name), ui::Buttons::Ok,
                        ui::Icon::Exclamation, modGeneral2::message_title, this);
        return false;
    }
    // Both fields are written only here, after both checks have passed.
    gConduit.Name = name;
    gConduit.CreatorID = txtCreatorID->text();
    return true;
}
