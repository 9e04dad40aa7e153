/*
 * Runs the round statistics from the date-range window and checks everything it leaves behind.
 * Each test adds rounds through the fixture, opens the window through the progress recorder, picks
 * a row of List2 and clicks Command2. It then checks the messages and icons the dialog seam
 * recorded, the progress values, and the report the report seam opened (file, title, window state
 * and HTML). It also checks the first row of the stats table and that DataEnvironment1's
 * recordsets are closed with their designed command text. The session is started before each test
 * and stopped after it, so no test sees another's windows.
 */
#include "stat_progress.h"

#include "tests/desktop/core/round_stat_fixture.h"

#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace stat_fixture;

// The round statistics from the selection window: the detail test, the
// progress bar, the report in both languages, and failures at the button.
class TestRoundStatReport : public QObject {
    Q_OBJECT
    ProgressSession session;
    // Bound to the session's recorder; this works because members are initialised in declaration
    // order and session is declared first.
    ProgressRecorder& progress = session.progress;

    // Three rounds on Pine (pars 3 + h % 3), the second in the rain.
    static void three_rounds() {
        // The returned course code is what each round is stored under.
        const QString pine = add_course("Pine", 1);
        // Every hole gets the same counts: long, approach and putt of 2, 1 and 2, so 5 strokes a
        // hole and 90 a round.
        const QStringList holes = round_stat_fixture::same_holes(18, "2 1 2");
        round_stat_fixture::add_round(db(), "20240101080000", pine, holes, 0);
        // The last argument is the round's weather; 2 is the rainy one the comment above names.
        round_stat_fixture::add_round(db(), "20240201080000", pine, holes, 2);
        round_stat_fixture::add_round(db(), "20240301080000", pine, holes, 0);
    }

private slots:
    void init() { session.start(); }
    void cleanup() { session.stop(); }

    void report_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<bool>("detailed");
        QTest::addColumn<QString>("file");
        // Messages the seam must show, in order; an empty list means none.
        QTest::addColumn<QStringList>("messages");
        // Snippets the report HTML must contain.
        QTest::addColumn<QStringList>("texts");
        // Shown when no round has detail rows; a summary is still produced after it.
        const QString no_detail_fr =
            "Teebook n'a trouvé aucune ronde détaillée avec les conditions choisies. Faite OK "
            "pour vérifier si des statistiques sommaires existent.";
        const QString no_detail_en = "Teebook could not find any detailed rounds with the chosen "
                                     "parameters. Click on OK to calculate summary statistics.";
        QTest::newRow("French, detailed rounds")
            << true << true << "/Stat_rounds.rpt" << QStringList{}
            << QStringList{"Statistiques des rondes",
                           "Indice de handicap : N/A",
                           "Verts atteints en coups réglementaires",
                           "2024-01-01 08:00:00",
                           "TOUS LES TERRAINS",
                           "Aller",
                           "Retour"};
        QTest::newRow("English, summary only")
            << false << false << "/Stat_rounds_en.rpt" << QStringList{no_detail_en}
            << QStringList{"Round Statistics",
                           "Handicap index: N/A",
                           "Greens in regulation",
                           "2024-03-01 08:00:00",
                           "ALL COURSES",
                           "Out",
                           "In"};
        QTest::newRow("French, summary only")
            << true << false << "/Stat_rounds.rpt" << QStringList{no_detail_fr}
            << QStringList{"Statistiques des rondes"};
    }
    void report() {
        QFETCH(bool, french);
        QFETCH(bool, detailed);
        QFETCH(QString, file);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, texts);
        three_rounds();
        // One Stat_rounds row for hole 3 of the rainy round is enough to make it a detailed round.
        if (detailed)
            db().execute("insert into Stat_rounds (date, hole) values ('20240201080000', 3)");
        // Null when the window could not be opened, hence the QVERIFY.
        DateRangeForm* form = progress.open(french, MainForm::Statistic::Rounds);
        QVERIFY(form);
        // Row 2 is the choice in every test here but missing_course_row, which takes row 3 once a
        // fourth round exists.
        form->List2->setCurrentRow(2);
        form->Command2->click();
        QCOMPARE(ui::seam::shown(), messages);
        // The exact sequence is compared, including the step back from 40 to 30.
        QCOMPARE(progress.values, (QList<int>{20, 40, 30, 50, 60, 80, 100}));
        QVERIFY(!form->Status->isVisible());
        QCOMPARE(report::seam::opened().size(), 1);
        const auto r = report::seam::opened().at(0);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QVERIFY(r.report_file_name.endsWith(file));
        QCOMPARE(r.window_state, 2);
        QCOMPARE(r.window_title, QString("Teebook International Inc."));
        for (const QString& t : texts)
            QVERIFY2(r.html.contains(t), qPrintable(t));
        // Saved as PDF, the captions and numbers read back whole.
        const QStringList words = pdf_text(r, french ? "rounds_fr" : "rounds_en")
                                      .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        for (const QString& t : texts)
            if (!t.contains(' '))
                QVERIFY2(words.contains(t), qPrintable(t + " in " + words.join(' ')));
        // 18 holes at 5 strokes give 90.0 as the mean per round.
        QVERIFY2(words.contains("90.0"), qPrintable(words.join(' ')));
        // Three rounds of 90: the mean per round, and the rounds counted.
        QVERIFY(r.html.contains(">90.0<"));
        if (!french) {
            // Par 3 on holes 3, 6, ... 18 only: the par-3 means stand there and
            // in Out, In and Total; the other holes are blank, not 0.
            const QString row =
                r.html.section("Mean strokes on par 3 holes", 1).section("</tr>", 0, 0);
            QStringList cells;
            // Captures each cell's text, with empty cells giving ""; a cell holding markup would
            // not match.
            static const QRegularExpression cell("<td[^>]*>([^<]*)</td>");
            for (auto it = cell.globalMatch(row); it.hasNext();)
                cells << it.next().captured(1);
            // 21 cells: holes 1 to 9, Out, holes 10 to 18, In, Total. Only holes divisible by 3
            // are par 3 (3 + 0), and each shows 5 strokes.
            QCOMPARE(cells, (QStringList{"", "",  "5", "", "",  "5", "", "",  "5",    "5.00", "",
                                         "", "5", "",  "", "5", "",  "", "5", "5.00", "5.00"}));
        }
        // The first stats row's c31 holds the count of rounds taken in: 3.
        QCOMPARE(rows("select c31 from stats order by rowid limit 1").at(0).at(0).toInt(), 3);
        auto& de = DataEnvironment1();
        QVERIFY(!de.rsgames.is_open() && !de.rsstats.is_open() && !de.rshand.is_open());
        // A closed recordset must also carry back its designed query, not the filtered one the run
        // used.
        QCOMPARE(de.rsgames.command_text(), DataEnvironment::designed_text("games"));
        QCOMPARE(de.rshand.command_text(), QString("select * from hand"));
        // Stat_rounds keeps the grouped query the run gave it.
        QVERIFY(de.rsStat_rounds.command_text().endsWith(" GROUP BY STAT_ROUNDS.HOLE"));
        // The selection window stays open after a report.
        QVERIFY(form->is_loaded());
    }

    // On the bus the report's big table (22 columns: its sections' rows span
    // them all) reads each figure with the hole over it (its caption) and the
    // statistic of its row (the row's first cell), in either language; every
    // column answers with its caption, every row with its first cell.
    void report_table_names_its_headers_data() {
        QTest::addColumn<bool>("french");
        // Columns 0, 1, 10 and 21 are the hole caption, hole 1, Out and Total.
        QTest::addColumn<QStringList>("captions"); // of columns 0, 1, 10 and 21
        QTest::addColumn<QString>("strokes");
        QTest::newRow("French") << true << QStringList{"Trou", "1", "Aller", "Total"}
                                << "Coups joués (total, ou moyenne par ronde)";
        QTest::newRow("English") << false << QStringList{"Hole", "1", "Out", "Total"}
                                 << "Strokes (total, or mean per round)";
    }
    void report_table_names_its_headers() {
        QFETCH(bool, french);
        QFETCH(QStringList, captions);
        QFETCH(QString, strokes);
        three_rounds();
        DateRangeForm* form = progress.open(french, MainForm::Statistic::Rounds);
        QVERIFY(form);
        form->List2->setCurrentRow(2);
        form->Command2->click();
        QCOMPARE(report::seam::opened().size(), 1);
        const auto r = report::seam::opened().at(0);
        // The recorded HTML is rebuilt in a report window so its accessibility tree can be walked.
        report::ReportWindow window(r.window_title, r.html, french, 0);
        // Picks out the table with 22 columns, the one the comment above describes.
        QAccessibleTableInterface* table = report_table(window.view, 22);
        QVERIFY(table);
        for (int c = 0; c < 22; ++c) {
            QVERIFY2(!table->columnDescription(c).isEmpty(), qPrintable(QString::number(c)));
            // Row 0 is enough to check that every column is tied to a header cell.
            QVERIFY(!table->cellAt(0, c)->tableCellInterface()->columnHeaderCells().isEmpty());
        }
        const QList<int> columns{0, 1, 10, 21};
        for (int i = 0; i < columns.size(); ++i)
            QCOMPARE(table->columnDescription(columns.at(i)), captions.at(i));
        int row = 0;
        // Scans down the first column for the strokes caption; the QVERIFY after it fails the test
        // if the row is never found.
        while (row < table->rowCount() && table->cellAt(row, 0)->text(QAccessible::Name) != strokes)
            ++row;
        QVERIFY(row < table->rowCount());
        QCOMPARE(table->rowDescription(row), strokes);
        QAccessibleInterface* total = table->cellAt(row, 21);
        // The Total cell of the strokes row shows the 90.0 mean.
        QCOMPARE(total->text(QAccessible::Name), QString("90.0"));
        QAccessibleTableCellInterface* cell = total->tableCellInterface();
        QVERIFY(cell);
        QCOMPARE(cell->columnHeaderCells().size(), 1);
        QCOMPARE(cell->columnHeaderCells().at(0)->text(QAccessible::Name), captions.at(3));
        QCOMPARE(cell->rowHeaderCells().size(), 1);
        QCOMPARE(cell->rowHeaderCells().at(0)->text(QAccessible::Name), strokes);
        // The same headers must come back through report_bridge, not only through Qt's interfaces.
        QCOMPARE(report_bridge::name(report_bridge::row_header(table, row)), strokes);
        QCOMPARE(report_bridge::name(report_bridge::column_header(table, 21)), captions.at(3));

        // Through Qt's bridge every row of the statistics (the holes' row,
        // the sections and the 34 statistics) has its header, every column
        // its own.
        const BridgeWalk walk = walk_report_tables(window);
        QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join('\n')));
        // 39 rows are the holes' row, 34 statistics and therefore 4 section rows; each must be
        // both named and headed.
        QCOMPARE(walk.named_rows, 39);
        QCOMPARE(walk.headed_rows, 39);
    }

    // A weather no round had: both messages, the bar hidden, no report.
    void no_round_counted() {
        three_rounds();
        DateRangeForm* form = progress.open(false, MainForm::Statistic::Rounds);
        QVERIFY(form);
        form->List2->setCurrentRow(2);
        // Index 4 is a weather none of the three rounds was stored with.
        form->conditions->setCurrentIndex(4); // windy
        form->Command2->click();
        QCOMPARE(ui::seam::shown(),
                 (QStringList{"Teebook could not find any detailed rounds with the chosen "
                              "parameters. Click on OK to calculate summary statistics.",
                              "Teebook could not find summary statistics with the chosen "
                              "parameters."}));
        QVERIFY(report::seam::opened().isEmpty());
        QVERIFY(!form->Status->isVisible());
        // With nothing counted, c26 is left as a single space, not a number.
        QCOMPARE(rows("select c26 from stats order by rowid limit 1").at(0).at(0).toString(),
                 QString(" "));
    }

    // A round whose course is gone: the critical messages of the engine and
    // of the handicap index, then the report without that round.
    void missing_course_row() {
        three_rounds();
        // GONE-1 is never added as a course, so this round has no course row.
        round_stat_fixture::add_round(db(), "20240401080000", "GONE-1",
                                      round_stat_fixture::same_holes(18, "2 1 2"));
        db().execute("insert into Stat_rounds (date, hole) values ('20240201080000', 3)");
        DateRangeForm* form = progress.open(true, MainForm::Statistic::Rounds);
        QVERIFY(form);
        form->List2->setCurrentRow(3);
        form->Command2->click();
        // The pair comes first from the engine and then again from the handicap index, hence shown
        // twice.
        const QStringList fatal{"Fatal Error : 1 ", "Fatal Error : 2 "};
        QCOMPARE(ui::seam::shown(), fatal + fatal);
        QCOMPARE(ui::seam::shown_icons().first(), ui::Icon::Critical);
        // Still 3 rounds: the courseless round is left out, not counted.
        QCOMPARE(rows("select c31 from stats order by rowid limit 1").at(0).at(0).toInt(), 3);
        QCOMPARE(report::seam::opened().size(), 1);
    }

    // Counts that another program stored beyond 16 bits are counted like any
    // other; a value that no count can hold names its round and hole in the
    // window's language, and no report opens.
    void stored_counts_beyond_16_bits_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("says"); // "" when the report opens
        // 40000 fits in 32 bits but not in a signed 16-bit count, and must be summed all the same.
        QTest::newRow("40000 long shots") << true << "40000"
                                          << "";
        QTest::newRow("beyond 32 bits, French")
            << true << "3000000000"
            << "La valeur « 3000000000 » enregistrée pour le trou 5 de la ronde du 2024-02-01 "
               "08:00:00 n'est pas un nombre que Teebook_International peut compter";
        QTest::newRow("below 32 bits, English")
            << false << "-5000000000"
            << "The value \"-5000000000\" stored for hole 5 of the round of 2024-02-01 08:00:00 "
               "is no number Teebook_International can count with";
    }
    void stored_counts_beyond_16_bits() {
        QFETCH(bool, french);
        QFETCH(QString, value);
        QFETCH(QString, says);
        three_rounds();
        db().execute("update games set hole_long_count_5 = " + value +
                     " where date = '20240201080000'");
        DateRangeForm* form = progress.open(french, MainForm::Statistic::Rounds);
        QVERIFY(form);
        form->List2->setCurrentRow(2);
        form->Command2->click();
        const QStringList shown = ui::seam::shown();
        if (says.isEmpty()) {
            // The single message is the no-detail notice; no error is shown.
            QCOMPARE(shown.size(), 1); // no detailed round: summary statistics
            QCOMPARE(report::seam::opened().size(), 1);
            // Hole 5: 5 strokes, then 40000 + 1 + 2, then 5.
            QCOMPARE(rows("select c5 from stats order by rowid limit 1").at(0).at(0).toLongLong(),
                     40013LL);
            return;
        }
        // The no-detail notice first, then the message naming the bad value.
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.last().startsWith(says), qPrintable(shown.last()));
        // The wording must be the round-and-hole message, not a bare overflow error.
        QVERIFY2(!shown.last().contains("Overflow"), qPrintable(shown.last()));
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
        QVERIFY(report::seam::opened().isEmpty());
        QVERIFY(!form->Status->isVisible());
        QVERIFY(form->is_loaded());
    }

    // A failing statistic is reported at its button: bar hidden, nothing left
    // open or half-written, the window stays.
    void failure_is_reported_at_the_launch() {
        three_rounds();
        DateRangeForm* form = progress.open(true, MainForm::Statistic::Rounds);
        QVERIFY(form);
        form->List2->setCurrentRow(2);
        // Every stats row gets a marker in c20 so a partial write would show.
        db().execute("update stats set c20 = 'before'");
        // Dropping the row with c0 = 33 makes the run fail on the stats table.
        db().execute("delete from stats where c0 = 33");
        form->Command2->click();
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
        QVERIFY2(ui::seam::last_shown().contains("stats"), qPrintable(ui::seam::last_shown()));
        QVERIFY(!form->Status->isVisible());
        QVERIFY(form->is_loaded());
        QVERIFY(report::seam::opened().isEmpty());
        // The marker survives, so the failed run wrote nothing to stats.
        QCOMPARE(rows("select c20 from stats order by rowid limit 1").at(0).at(0).toString(),
                 QString("before"));
        auto& de = DataEnvironment1();
        QVERIFY(!de.rsgames.is_open() && !de.rsstats.is_open());
    }
};

// Generates main to run every private slot, with init and cleanup around each.
QTEST_MAIN(TestRoundStatReport)
#include "test_round_stat_report.moc"
