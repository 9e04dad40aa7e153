/*
 * Checks that captions fit in the statistics selection, scorecard and clubs windows, in both
 * French and English. For every non-empty, single-line label it compares the text's advance in the
 * label's font with the label's width. It then maps the label's top-left corner to the window and
 * requires the text's span from there to lie inside the window. Each test starts on a fresh
 * database with a course, a partner and an unfinished round, and cleanup unloads the windows.
 */
#include "stat_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace stat_fixture;

// Captions show whole in the font in use: every one-line label of the
// statistics selection window, the scorecard window and the clubs window is
// as wide as its text, and the text stays inside its window.
class TestCaptionWidths : public QObject {
    Q_OBJECT
    StatDatabase database;

    // Uses the language already set in lang_fr. Any other name opens the clubs window, whose club
    // names must be loaded before its command runs.
    static QWidget* open(const QString& window) {
        if (window == "f_date_range")
            return open_selection(Main_module::lang_fr, MainForm::Statistic::Rounds);
        if (window == "f_carte") {
            main_form().mCarte_Click();
            return current_scorecard();
        }
        Main_module::load_club_names();
        main_form().mnBat_Click();
        SticksForm* form = current_sticks();
        if (form)
            form->Command1->click(); // the criteria frame
        return form;
    }

private slots:
    void init() { database.start(); }
    void cleanup() { database.stop(); }

    void captions_show_whole_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("french");
        for (const char* w : {"f_date_range", "f_carte", "f_sticks"}) {
            QTest::addRow("%s, French", w) << QString(w) << true;
            QTest::addRow("%s, English", w) << QString(w) << false;
        }
    }
    void captions_show_whole() {
        QFETCH(QString, window);
        QFETCH(bool, french);
        const QString pine = add_course("Pine", 1);
        add_partner("Roy", "Jean", 13);
        // An unfinished round with only its first cost set, enough for the windows to have data to
        // list.
        add_round({"20240101080000", pine, "Pine", 0, "", false, {10}});
        Main_module::lang_fr = french;
        QWidget* form = open(window);
        QVERIFY(form);
        const QList<QLabel*> labels = form->findChildren<QLabel*>();
        QVERIFY(!labels.isEmpty());
        for (const QLabel* label : labels) {
            // Wrapped labels can take several lines, so a single-line width says nothing about
            // them.
            if (label->wordWrap() || label->text().isEmpty())
                continue;
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(
                needed <= label->width(),
                qPrintable(
                    QString("\"%1\": %2 > %3").arg(label->text()).arg(needed).arg(label->width())));
            // A height of 1 limits the check to the text's horizontal span on the label's top
            // edge.
            const QRect text_place(label->mapTo(form, QPoint(0, 0)), QSize(needed, 1));
            QVERIFY2(form->rect().contains(text_place), qPrintable(label->text()));
        }
    }
};

QTEST_MAIN(TestCaptionWidths)
#include "test_caption_widths.moc"
