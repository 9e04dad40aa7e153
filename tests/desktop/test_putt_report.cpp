#include "stat_progress.h"

#include "platform/system/clock.h"
#include "tests/desktop/core/round_stat_fixture.h"
#include "tests/support/wait_limit.h"

#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace stat_fixture;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// The putt statistics from the selection window: the range walk, the work
// tables over the range, the report at zoom 75, and what stops it.
class TestPuttReport : public QObject {
    Q_OBJECT
    ProgressSession session;
    ProgressRecorder& progress = session.progress;

    // Three rounds on Pine; the first and the third have putt data on hole 1
    // (30 feet, then 3, then holed), the second none and a partner 13.
    static void three_rounds() {
        const QString pine = add_course("Pine", 1);
        add_partner("Roy", "Jean", 13);
        const QStringList holes = round_stat_fixture::same_holes(18, "2 1 2");
        const QString keys[] = {"20240101080000", "20240201080000", "20240301080000"};
        for (const QString& key : keys)
            round_stat_fixture::add_round(db(), key, pine, holes, 0,
                                          key == keys[1] ? " 13-" : " 913-");
        for (const QString& key : {keys[0], keys[2]})
            db().execute("update games2 set hole_first_putt_distance_1 = 30, "
                         "hole_putt_after_distance_1_1 = 3 where date = ?",
                         {key});
    }

    static QVariant cell(const QString& table, int row, int col) {
        return rows(QString("select c%1 from %2 order by rowid limit 1 offset %3")
                        .arg(col)
                        .arg(table)
                        .arg(row))
            .at(0)
            .at(0);
    }

private slots:
    void init() { session.start(); }
    void cleanup() { session.stop(); }

    void report_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("French") << true << "/statPuts.rpt"
                                << QStringList{"Statistiques des coups roulés",
                                               "Distance de la balle au trou",
                                               "2 coups roulés",
                                               "Évaluation : BON",
                                               "Moyenne pondérée : 1.50",
                                               "2024-01-01 08:00:00",
                                               "Toutes"};
        QTest::newRow("English")
            << false << "/statPuts_en.rpt"
            << QStringList{"Putt Statistics", "Ball-To-Hole Distance", "2 putts",
                           "Rating: Good",    "Rated average: 1.50",   "2024-03-01 08:00:00",
                           "ALL PARTNERS"};
    }
    void report() {
        QFETCH(bool, french);
        QFETCH(QString, file);
        QFETCH(QStringList, texts);
        three_rounds();
        DateRangeForm* form = progress.open(french, MainForm::Statistic::Putts);
        QVERIFY(form);
        form->List2->setCurrentRow(2);
        form->OKButton->click();
        QCOMPARE(ui::seam::shown(), QStringList());
        QCOMPARE(progress.values,
                 (QList<int>{5, 10, 20, 10, 20, 10, 20, 30, 40, 60, 70, 80, 90, 100}));
        QVERIFY(!form->Status->isVisible());
        QCOMPARE(report::seam::opened().size(), 1);
        const auto r = report::seam::opened().at(0);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QVERIFY(r.report_file_name.endsWith(file));
        QCOMPARE(r.page_zoom, 75);
        for (const QString& t : texts)
            QVERIFY2(r.html.contains(t), qPrintable(t));
        // Two holes in 2 putts from class 3; every round walked is counted.
        QCOMPARE(cell("s_put1", 1, 3).toInt(), 2);
        QCOMPARE(cell("s_put1", 0, 26).toInt(), 3);
        QCOMPARE(cell("s_put2", 0, 12).toString(), QString(" "));
        QCOMPARE(DataEnvironment1().rsgames2.command_text(), QString("select * from games2"));
        QVERIFY(!DataEnvironment1().rsgames2.is_open());

        // On the bus, a count reads with both captions over it (its class,
        // then the distance) and the number of putts of its row.
        report::ReportWindow window(r.window_title, r.html, french, r.page_zoom);
        QAccessibleTableInterface* table = report_table(window.view, 8);
        QVERIFY(table);
        const QString two = french ? "2 coups roulés" : "2 putts";
        int row = 0;
        while (row < table->rowCount() && table->rowDescription(row) != two)
            ++row;
        QVERIFY(row < table->rowCount());
        QAccessibleInterface* count = table->cellAt(row, 3);
        QCOMPARE(count->text(QAccessible::Name), QString("2"));
        const QString distance =
            french ? "Distance de la balle au trou (pieds)" : "Ball-To-Hole Distance (feet)";
        QCOMPARE(report_bridge::names(count->tableCellInterface()->columnHeaderCells()),
                 (QStringList{"30 - 39", distance}));
        QCOMPARE(count->tableCellInterface()->rowHeaderCells().at(0)->text(QAccessible::Name), two);

        // As a screen reader gets both matrices through Qt's bridge: every
        // row and every column has its own header, and each count is heard
        // with its class, then the caption over the classes.
        const BridgeWalk walk = walk_report_tables(window);
        QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join('\n')));
        QCOMPARE(walk.headed_rows, walk.named_rows);
        QCOMPARE(walk.named_rows, 7 + 8); // caption row and figures of each matrix
        const QList<QStringList> bands =
            french ? QList<QStringList>{{"Coups roulés", "50 pi et +", "40 - 49", "30 - 39",
                                         "20 - 29", "10 - 19", "5 - 9", "moins de 5"},
                                        {"(pieds)", "25 pi et +", "20 - 24", "15 - 19", "10 - 14",
                                         "5 - 9", "2 - 4", "moins de 2"}}
                   : QList<QStringList>{{"Putts", "50 ft +", "40 - 49", "30 - 39", "20 - 29",
                                         "10 - 19", "5 - 9", "under 5"},
                                        {"(feet)", "25 ft +", "20 - 24", "15 - 19", "10 - 14",
                                         "5 - 9", "2 - 4", "under 2"}};
        QList<QAccessibleTableInterface*> matrices;
        for (QAccessibleInterface* node : report_bridge::tables(window.view))
            if (node->tableInterface()->columnCount() == 8)
                matrices << node->tableInterface();
        QCOMPARE(matrices.size(), 2);
        for (int m = 0; m < 2; ++m) {
            QAccessibleTableInterface* matrix = matrices.at(m);
            for (int c = 0; c < 8; ++c) {
                const QString band = bands.at(m).at(c);
                QCOMPARE(report_bridge::name(report_bridge::column_header(matrix, c)), band);
                if (c == 0)
                    continue;
                const QString above = matrix->columnDescription(c).chopped(band.size()).trimmed();
                QVERIFY(above.endsWith(french ? "(pieds)" : "(feet)"));
                for (int r = 1; r < matrix->rowCount(); ++r)
                    QCOMPARE(report_bridge::names(
                                 matrix->cellAt(r, c)->tableCellInterface()->columnHeaderCells()),
                             (QStringList{band, above}));
            }
        }
    }

    // The bar takes every value but is painted when shown, at its first value,
    // and then only once a quarter of a second has passed since its last paint.
    void bar_paints_at_a_steady_pace_data() {
        QTest::addColumn<int>("step_ms"); // time that passes with each value
        QTest::addColumn<bool>("each_value_painted");
        QTest::newRow("time stands still") << 0 << false;
        QTest::newRow("a third of a second per value") << 333 << true;
    }
    void bar_paints_at_a_steady_pace() {
        QFETCH(int, step_ms);
        QFETCH(bool, each_value_painted);
        three_rounds();
        DateRangeForm* form = progress.open(true, MainForm::Statistic::Putts);
        QVERIFY(form);
        form->List2->setCurrentRow(2);
        QVERIFY(QTest::qWaitForWindowExposed(form, testsupport::wait_limit_ms));
        QDateTime now(QDate(2024, 6, 1), QTime(8, 0));
        clock_seam::set_fixed(now);
        QObject watcher;
        connect(form->Status, &QProgressBar::valueChanged, &watcher, [&] {
            now = now.addMSecs(step_ms);
            clock_seam::set_fixed(now);
        });
        PaintCounter counter;
        form->Status->installEventFilter(&counter);
        form->OKButton->click();
        clock_seam::set_fixed(std::nullopt);
        QCOMPARE(progress.values,
                 (QList<int>{5, 10, 20, 10, 20, 10, 20, 30, 40, 60, 70, 80, 90, 100}));
        if (each_value_painted)
            QVERIFY2(counter.paints >= progress.values.size(),
                     qPrintable(QString::number(counter.paints)));
        else
            QVERIFY2(counter.paints <= 2, qPrintable(QString::number(counter.paints)));
        QCOMPARE(report::seam::opened().size(), 1);
    }

    // The only round chosen has no putt data: the tables hold it, the
    // message, no report.
    void round_without_putts() {
        three_rounds();
        DateRangeForm* form = progress.open(false, MainForm::Statistic::Putts);
        QVERIFY(form);
        form->List1->setCurrentRow(1);
        form->List2->setCurrentRow(1);
        form->OKButton->click();
        QCOMPARE(ui::seam::shown(),
                 QStringList{"Teebook could not find any detailed rounds with the chosen "
                             "parameters."});
        QVERIFY(report::seam::opened().isEmpty());
        QCOMPARE(cell("s_put1", 0, 26).toInt(), 1);
        QCOMPARE(cell("s_put2", 6, 12).toString(), QString("N/A"));
        QCOMPARE(cell("s_put2", 6, 11).toString(), QString(" "));
    }

    // No filtered round at or after the first one: message, tables untouched.
    void nothing_to_walk() {
        three_rounds();
        db().execute("update s_put1 set c26 = 77");
        DateRangeForm* form = progress.open(true, MainForm::Statistic::Putts);
        QVERIFY(form);
        form->List1->setCurrentRow(2);
        form->List2->setCurrentRow(2);
        form->pList->setCurrentIndex(1); // partner 13: only the second round
        form->OKButton->click();
        QCOMPARE(ui::seam::shown(),
                 QStringList{"Teebook n'a trouvé aucune ronde détaillée avec les conditions "
                             "choisies"});
        QVERIFY(report::seam::opened().isEmpty());
        QCOMPARE(cell("s_put1", 0, 26).toInt(), 77);
        QVERIFY(!form->Status->isVisible());
    }

    // A failing statistic is reported at its button; neither table is
    // half-written and the window stays.
    void failure_is_reported_at_the_launch() {
        three_rounds();
        db().execute("update s_put1 set c26 = 77");
        db().execute("delete from s_put2 where c0 = 7");
        DateRangeForm* form = progress.open(true, MainForm::Statistic::Putts);
        QVERIFY(form);
        form->List2->setCurrentRow(2);
        form->OKButton->click();
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
        QVERIFY2(ui::seam::last_shown().contains("s_put2"), qPrintable(ui::seam::last_shown()));
        QVERIFY(!form->Status->isVisible());
        QVERIFY(form->is_loaded());
        QVERIFY(report::seam::opened().isEmpty());
        QCOMPARE(cell("s_put1", 0, 26).toInt(), 77);
        QCOMPARE(DataEnvironment1().rsgames2.command_text(), QString("select * from games2"));
    }
};

QTEST_MAIN(TestPuttReport)
#include "test_putt_report.moc"
