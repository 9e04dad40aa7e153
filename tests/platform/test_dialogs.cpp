#include "platform/ui/dialogs.h"
#include "tests/support/temp_odbc.h"

#include <QDialog>
#include <QtTest>

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::use_test_seam(); }

    void queued_answers_come_in_order() {
        ui::seam::set_next_answer(ui::Answer::Yes);
        ui::seam::set_next_answer(ui::Answer::No);
        QCOMPARE(ui::message_box("first?", ui::Buttons::YesNo), ui::Answer::Yes);
        QCOMPARE(ui::message_box("second?", ui::Buttons::YesNo), ui::Answer::No);
        QCOMPARE(ui::seam::shown(), QStringList({"first?", "second?"}));
        QVERIFY(ui::seam::unanswered().isEmpty());
    }

    void unanswered_question_is_recorded_not_waited_for() {
        QTest::ignoreMessage(QtWarningMsg, "ui seam: no answer queued for \"really?\"");
        QCOMPARE(ui::message_box("really?", ui::Buttons::YesNoCancel), ui::Answer::Cancel);
        QCOMPARE(ui::seam::unanswered(), QStringList{"really?"});
    }

    void plain_message_needs_no_answer() {
        QCOMPARE(ui::message_box("done", ui::Buttons::Ok, ui::Icon::Information, "T"),
                 ui::Answer::Ok);
        QCOMPARE(ui::seam::shown_titles(), QStringList{"T"});
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Information);
        QVERIFY(ui::seam::unanswered().isEmpty());
    }

    void dialogs_take_queued_texts() {
        ui::seam::set_next_text(QString("/tmp/x"));
        ui::seam::set_next_text(std::nullopt);
        QCOMPARE(ui::folder_dialog("Pick", "/"), QString("/tmp/x"));
        QCOMPARE(ui::input_box("Name?"), std::optional<QString>());
    }

    void modal_show_runs_the_queued_handler_without_blocking() {
        QDialog d;
        bool seen = false;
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
