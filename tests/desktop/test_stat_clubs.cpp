/*
 * Runs the club statistics through the selection window on a StatDatabase that init starts and
 * cleanup stops around each test function and each data row, so every test stores its own course,
 * round and shots first. Each test opens the window with open_selection, clicks Command1 (the
 * clubs launch) and reads the outcome from the seams: ui::seam for messages and their icons,
 * report::seam for the reports opened with their HTML, file name and window state. The report is
 * also read back as PDF text and walked table by table.
 */
#include "stat_fixture.h"

#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace stat_fixture;

// The club statistics from the selection window: the report, and the message
// when no shot passes the choices.
class TestStatClubs : public QObject {
    Q_OBJECT
    StatDatabase database;

private slots:
    void init() { database.start(); }
    void cleanup() { database.stop(); }

    // Each row pairs the language with the report file it must open and texts its HTML must hold;
    // the French heading carries the date of the round keyed 20240301080000.
    void report_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("French") << true << "/r_statSticks.rpt"
                                << QStringList{"Statistiques des bâtons",
                                               "Le plus long",
                                               "TOUS LES PARTENAIRES",
                                               "Driver",
                                               "Lob Wedge",
                                               "STATISTIQUES SUR VOS BÂTONS DE 2024-03-01"};
        QTest::newRow("English") << false << "/r_statSticks_en.rpt"
                                 << QStringList{"Club Statistics", "Longest",
                                                "ALL PARTNERS",    "Driver",
                                                "Lob Wedge",       "Rounds from 2024-03-01"};
    }
    void report() {
        QFETCH(bool, french);
        QFETCH(QString, file);
        QFETCH(QStringList, texts);
        const QString pine = add_course("Pine", 1);
        add_round({"20240301080000", pine});
        add_shot("20240301080000", 1, 1, 1, 250, 30);
        add_shot("20240301080000", 1, 14, 3, 9, 0);
        DateRangeForm* form = open_selection(french, MainForm::Statistic::Clubs);
        QVERIFY(form);
        form->Command1->click();
        QVERIFY(ui::seam::shown().isEmpty());
        // Exactly one report opens per click, and no message is shown before it.
        QCOMPARE(report::seam::opened().size(), 1);
        const auto r = report::seam::opened().at(0);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QVERIFY(r.report_file_name.endsWith(file));
        QCOMPARE(r.window_state, 2);
        for (const QString& t : texts)
            QVERIFY2(r.html.contains(t), qPrintable(t));
        QVERIFY(!r.html.contains("Putter")); // 13 club lines
        // Each report in its own language: the work table's French title
        // shows in the French report only.
        QCOMPARE(r.html.contains("STATISTIQUES"), french);
        // Distances with one decimal, shares as whole percents.
        QVERIFY2(r.html.contains(">220.0<") && r.html.contains(">100%<"), qPrintable(r.html));
        // The PDF text is read under a name per language, so the French and English rows keep
        // apart.
        const QString read = pdf_text(r, french ? "clubs_fr" : "clubs_en");
        QVERIFY2(read.contains("Lob Wedge"), qPrintable(read));
        // Through Qt's bridge every row of the clubs' table (its captions,
        // then each club) has its header, every column its own.
        const BridgeWalk walk = walk_report_tables(r);
        QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join('\n')));
        // Fourteen rows, as one caption row plus the 13 club lines, each named and each with its
        // header.
        QCOMPARE(walk.named_rows, 14);
        QCOMPARE(walk.headed_rows, 14);
        // After a report the progress status is hidden again and the selection window stays loaded
        // for another launch.
        QVERIFY(!form->Status->isVisible());
        QVERIFY(form->is_loaded());
    }

    void no_shot_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("message");
        QTest::newRow("French") << true
                                << "Teebook n'a trouvé aucune ronde avec les conditions choisies. "
                                   "Teebook affichera seulement les statistiques sommaires.";
        QTest::newRow("English") << false
                                 << "Teebook could not find any rounds with the chosen "
                                    "parameters. Teebook will display summary statistics only.";
    }
    void no_shot() {
        QFETCH(bool, french);
        QFETCH(QString, message);
        const QString pine = add_course("Pine", 1);
        add_round({"20240301080000", pine});
        add_shot("20240301080000", 1, 3, 3, 9, 0); // a putt only
        DateRangeForm* form = open_selection(french, MainForm::Statistic::Clubs);
        QVERIFY(form);
        form->Command1->click();
        // No report, yet the work table is still filled: its third row is 5 Wood with 0 shots.
        QCOMPARE(ui::seam::shown(), QStringList{message});
        // This message carries no icon, unlike a failure, which shows Critical.
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::None);
        QVERIFY(report::seam::opened().isEmpty());
        QVERIFY(!form->Status->isVisible());
        QCOMPARE(rows("select c0, c1 from stat_sticks order by rowid").at(2),
                 (QVariantList{"5 Wood", 0}));
    }

    // A statistic that fails is reported at its button; the window stays.
    void failure_is_reported_at_the_launch() {
        const QString pine = add_course("Pine", 1);
        add_round({"20240301080000", pine});
        add_shot("20240301080000", 1, 1, 1, 250, 30);
        DateRangeForm* form = open_selection(false, MainForm::Statistic::Clubs);
        QVERIFY(form);
        // Renaming the work table makes the launch fail after the window has opened normally.
        db().execute("ALTER TABLE stat_sticks RENAME TO stat_sticks_gone");
        form->Command1->click();
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY2(ui::seam::last_shown().contains("stat_sticks"),
                 qPrintable(ui::seam::last_shown()));
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
        QVERIFY(!form->Status->isVisible());
        QVERIFY(report::seam::opened().isEmpty());
        QVERIFY(form->is_loaded());
        // With the table back, a second click on the same window opens the report, so the failure
        // left it usable.
        db().execute("ALTER TABLE stat_sticks_gone RENAME TO stat_sticks");
        form->Command1->click();
        QCOMPARE(report::seam::opened().size(), 1);
    }
};

QTEST_MAIN(TestStatClubs)
#include "test_stat_clubs.moc"
