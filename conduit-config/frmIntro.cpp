/*
 * Builds the wizard's step-0 page. The base WizardPage gets step 0, an object name, a title and a
 * subtitle, and the constructor adds three labels and a framed note through the base's add_label
 * and place helpers.
 */
#include "conduit-config/frmIntro.h"

#include <QGroupBox>
#include <QLabel>

frmIntro::frmIntro()
    : WizardPage(0, "frmIntro", "Mobilux Synqora Wizard", QString(),
                 "This Wizard will guide you through the steps of creating a new Synqora "
                 "Descriptor (SQD).") {
    lblSteps = add_label("lblSteps",
                         "Most steps in this wizard are required. Those that are \r\n"
                         "not are labeled \"optional\" and can be skipped using the \r\n"
                         "\"Next\" button.\r\n",
                         content_left, content_top, content_width, 660);

    fraNote =
        place(new QGroupBox("Important Note"), "fraNote", content_left, 2040, content_width, 1800);
    // Widgets inside fraNote inherit the frame's bold font, so lblNote is later given a plain font
    // to keep only the frame caption bold.
    QFont bold("Tahoma", 8);
    bold.setBold(true);
    fraNote->setFont(bold);
    // Placed inside fraNote, 120 in from its left edge and 240 narrower than the content width, so
    // it fits within the frame.
    lblNote = add_label("lblNote",
                        "Before creating a SQD, you should:\r\n"
                        "\r\n"
                        "1. Create an ODBC Data Source Name (DSN) for your \r\n"
                        "application\r\n"
                        "2. Select a Palm CreatorID for your application.\r\n"
                        "3. Identify a unique Sync Key for each table you want \r\n"
                        "to synchronize.\r\n",
                        120, 240, content_width - 240, 1710, fraNote);
    QFont plain("Tahoma", 8);
    plain.setBold(false);
    lblNote->setFont(plain);

    lblStart = add_label("lblStart", "Click next to Next to get started!", content_left, 4080,
                         content_width, 255);
}
