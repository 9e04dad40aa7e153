/*
 * Step 7 of the wizard: shows the descriptor as text built by wizard_logic and stores it on
 * Finish. finish checks that no descriptor of that name is stored yet and saves through
 * SaveConduit. It removes a partly written descriptor on failure and moves to the next step only
 * on success.
 */
#include "conduit-config/stepReview.h"

#include "conduit-config/core/conduit_library.h"
#include "conduit-config/core/modConduitManipulation.h"
#include "conduit-config/core/modGeneral2.h"
#include "conduit-config/core/wizard_logic.h"
#include "conduit-config/modWizNav.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QPlainTextEdit>

using modConduitManipulation::gConduit;
using modGeneral2::run_step;

stepReview::stepReview()
    : WizardPage(7, "stepReview", "Review:", "7/8",
                 "You have completed all the steps to create your Palm ODBC Conduit.") {
    Label1 = add_label("Label1",
                       "Please review your settings in the list below. If you need \r\n"
                       "to make a change, use the Back button to find the \r\n"
                       "correct form. \r\n"
                       "\r\n"
                       "When your are satisfied with your changes, click Finish\r\n"
                       "anytime to complete this Wizard and create the conduit.\r\n",
                       content_left, content_top, content_width, 1170);
    Label2 = add_label("Label2", "Conduit Settings:", content_left, 2535, content_width, 255);
    txtReview = place(new QPlainTextEdit, "txtReview", content_left, 2790, content_width, 1575);
    Label2->setBuddy(txtReview);
    txtReview->setReadOnly(true);
    // Tab stops are 360 twips apart, converted to pixels.
    txtReview->setTabStopDistance(ui::to_pixels(360));
    // Without wrapping, long lines scroll sideways, so both scroll bars are always shown.
    txtReview->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtReview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtReview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblAdvanced = add_label("lblAdvanced",
                            "There are several \r\n"
                            "optional Advanced \r\n"
                            "settings that can be \r\n"
                            "configured for your \r\n"
                            "conduit including:\r\n"
                            "- logfile creation\r\n"
                            "- recreation of missing \r\n"
                            "tables using SQL\r\n"
                            "- Sync table options\r\n"
                            " \r\n"
                            "These additional settings \r\n"
                            "be accessed via the \r\n"
                            "Configure button on the SQD list window.\r\n",
                            120, 1320, 1575, 3045);
    lblAdvanced->setFont(QFont("Tahoma", 7));
}

QString stepReview::EnglishSyncType(qint32 code) {
    return wizard_logic::EnglishSyncType(code);
}

void stepReview::Form_Load() {
    run_step(procedure("Form_Load"), [&] {
        review_ = wizard_logic::review_text(gConduit);
        // review_ keeps the CR LF line ends for review(); only the displayed copy gets plain LF.
        txtReview->setPlainText(QString(review_).replace("\r\n", "\n"));
    });
}

void stepReview::finish() {
    const QString name = nav_procedure();
    run_step(name, [&] {
        // The wizard makes new descriptors only: it never replaces a stored one.
        if (wizard_logic::conduit_name_stored(gConduit.Name)) {
            ui::message_box(wizard_logic::name_stored_message(gConduit.Name), ui::Buttons::Ok,
                            ui::Icon::Exclamation, modGeneral2::message_title, this);
            return;
        }
        if (!modConduitManipulation::SaveConduit(gConduit)) {
            // SaveConduit has said what failed; a descriptor written without
            // all its tables is taken out again, and the page stays.
            if (wizard_logic::conduit_name_stored(gConduit.Name))
                conduit_library::DeleteConduit(gConduit.Name);
            ui::message_box("The Synqora Descriptor was not created. Correct the problem and "
                            "click Finish again, or click Cancel.",
                            ui::Buttons::Ok, ui::Icon::Exclamation, modGeneral2::message_title,
                            this);
            return;
        }
        // From step 7 this is 8, the finish page, and it is reached only after a successful save.
        go_to(modWizNav::gCurrentStep + 1);
    });
}
