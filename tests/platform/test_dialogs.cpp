/*
 * Tests the dialog layer through its test seam. Answers, texts and modal handlers are queued
 * before a box is shown, and each call to message_box, folder_dialog, input_box or show_modal
 * takes the next one in order. The seam records the text, title, icon and default button of each
 * box it is asked to show. Before every test function, init calls testsupport::use_test_seam. One
 * case installs its own Presenter and turns test mode off, to check that calls then reach that
 * presenter and that the seam records nothing.
 */
#include "platform/ui/dialogs.h"
#include "platform/ui/dialogs_presenter.h"
#include "tests/support/temp_odbc.h"

#include <QDialog>
#include <QtTest>

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function, so every case starts with the seam in place.
    void init() { testsupport::use_test_seam(); }

    void queued_answers_come_in_order() {
        // Answers are taken first in, first out: the Yes queued here goes to the first box and the
        // No to the second.
        ui::seam::set_next_answer(ui::Answer::Yes);
        ui::seam::set_next_answer(ui::Answer::No);
        QCOMPARE(ui::message_box("first?", ui::Buttons::YesNo), ui::Answer::Yes);
        QCOMPARE(ui::message_box("second?", ui::Buttons::YesNo), ui::Answer::No);
        QCOMPARE(ui::seam::shown(), QStringList({"first?", "second?"}));
        // Both queued answers were used, so no box was left without one.
        QVERIFY(ui::seam::unanswered().isEmpty());
    }

    void unanswered_question_is_recorded_not_waited_for() {
        // With no answer queued, the box warns instead of blocking. ignoreMessage makes the test
        // fail if that exact warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, "ui seam: no answer queued for \"really?\"");
        // An unanswered YesNoCancel box gives Cancel.
        QCOMPARE(ui::message_box("really?", ui::Buttons::YesNoCancel), ui::Answer::Cancel);
        QCOMPARE(ui::seam::unanswered(), QStringList{"really?"});
    }

    void plain_message_needs_no_answer() {
        // An Ok-only box answers Ok without a queued answer, and it is not counted as unanswered.
        QCOMPARE(ui::message_box("done", ui::Buttons::Ok, ui::Icon::Information, "T"),
                 ui::Answer::Ok);
        QCOMPARE(ui::seam::shown_titles(), QStringList{"T"});
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Information);
        QVERIFY(ui::seam::unanswered().isEmpty());
    }

    // Enter presses the box's default button, the first one when it names none.
    void enter_presses_the_default_button_data() {
        QTest::addColumn<ui::Buttons>("buttons");
        QTest::addColumn<std::optional<ui::Answer>>("default_answer");
        QTest::addColumn<ui::Answer>("pressed");
        QTest::newRow("Yes No, No named")
            << ui::Buttons::YesNo << std::optional(ui::Answer::No) << ui::Answer::No;
        QTest::newRow("Yes No, none named")
            << ui::Buttons::YesNo << std::optional<ui::Answer>() << ui::Answer::Yes;
        QTest::newRow("OK Cancel, Cancel named")
            << ui::Buttons::OkCancel << std::optional(ui::Answer::Cancel) << ui::Answer::Cancel;
        // Retry is the first button of RetryCancel, so it is pressed when no default is named.
        QTest::newRow("Retry Cancel, none named")
            << ui::Buttons::RetryCancel << std::optional<ui::Answer>() << ui::Answer::Retry;
    }
    void enter_presses_the_default_button() {
        QFETCH(ui::Buttons, buttons);
        QFETCH(std::optional<ui::Answer>, default_answer);
        QFETCH(ui::Answer, pressed);
        // Queues an Enter press instead of an answer, so the box picks the button itself from its
        // default.
        ui::seam::set_next_enter();
        QCOMPARE(ui::message_box("go?", buttons, ui::Icon::None, {}, nullptr, default_answer),
                 pressed);
        // The seam records the default once per box, even when the default is empty.
        QCOMPARE(ui::seam::shown_defaults(), QList<std::optional<ui::Answer>>{default_answer});
    }

    // Outside test mode nothing is recorded: a program that runs for long
    // does not keep every text it showed.
    void texts_are_recorded_only_in_test_mode() {
        // Stands in for the real boxes; remembers what it was asked.
        struct Boxes : ui::detail::Presenter {
            // Collects message texts, input prompts and folder captions in call order; the file
            // dialogs add nothing.
            QStringList asked;
            std::optional<ui::Answer> default_answer;
            ui::Answer message_box(const QString& text, ui::Buttons, ui::Icon, const QString&,
                                   QWidget*, std::optional<ui::Answer> d) override {
                asked << text;
                default_answer = d;
                return ui::Answer::No;
            }
            std::optional<QString> input_box(const QString& prompt, const QString&, const QString&,
                                             QWidget*) override {
                asked << prompt;
                return QString("typed");
            }
            QString open_file_dialog(const QString& c, const QString&, const QString&,
                                     QWidget*) override {
                return c;
            }
            QString save_file_dialog(const QString& c, const QString&, const QString&, QWidget*,
                                     bool) override {
                return c;
            }
            QString folder_dialog(const QString& c, const QString&, QWidget*) override {
                asked << c;
                return "/chosen";
            }
            void set_busy(bool) override {}
        } boxes;
        ui::detail::Presenter* real = ui::detail::set_presenter(&boxes);
        // With test mode off, calls go to the presenter. Test mode is turned back on before the
        // checks, for the same reason.
        ui::seam::set_test_mode(false);
        const ui::Answer answer = ui::message_box("shown for real", ui::Buttons::YesNo,
                                                  ui::Icon::None, {}, nullptr, ui::Answer::No);
        const QString folder = ui::folder_dialog("Pick", "/");
        ui::seam::set_test_mode(true);
        ui::detail::set_presenter(real);
        QCOMPARE(answer, ui::Answer::No);
        QCOMPARE(folder, "/chosen");
        QCOMPARE(boxes.asked, (QStringList{"shown for real", "Pick"}));
        // The default button reaches the presenter unchanged.
        QCOMPARE(boxes.default_answer, std::optional(ui::Answer::No));
        QVERIFY(ui::seam::shown().isEmpty());
        QVERIFY(ui::seam::shown_titles().isEmpty());
        QVERIFY(ui::seam::shown_icons().isEmpty());
    }

    void dialogs_take_queued_texts() {
        // Texts are queued in order too. The folder dialog takes the first text, and input_box
        // takes the empty one, so it returns no value.
        ui::seam::set_next_text(QString("/tmp/x"));
        ui::seam::set_next_text(std::nullopt);
        QCOMPARE(ui::folder_dialog("Pick", "/"), QString("/tmp/x"));
        QCOMPARE(ui::input_box("Name?"), std::optional<QString>());
    }

    void modal_show_runs_the_queued_handler_without_blocking() {
        QDialog d;
        bool seen = false;
        // The handler gets the dialog already shown. Closing it here is what leaves it hidden once
        // show_modal returns.
        ui::seam::set_next_modal([&](QWidget* w) {
            seen = (w == &d) && w->isVisible();
            w->close();
        });
        ui::show_modal(&d);
        QVERIFY(seen);
        QVERIFY(!d.isVisible());
    }
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
