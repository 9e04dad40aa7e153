/*
 * Drives the costs statistic end to end through its date-range window. Rounds and cost rows are
 * seeded, the filter controls are set, and Command3 runs the statistic. The test then checks which
 * cost rows were copied into r_cost, the values the Status bar emitted, the report handed to
 * report::seam and the messages shown. Each test starts a fresh database in init and records
 * progress through a lambda tied to watcher_, which cleanup destroys before stopping the database.
 * Failure cases break a table on purpose, then check that r_cost, the window and the next run are
 * unaffected.
 */
#include "stat_fixture.h"

#include "desktop/statistics/core/stat_cost.h"
#include "tests/support/failing_write.h"

#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace stat_fixture;

// The cost statistic: which cost rows reach r_cost, the progress bar, the
// report, and what a failure leaves behind.
class TestCostStat : public QObject {
    Q_OBJECT
    StatDatabase database;
    // Every value the Status bar emits during one test, in order; cleared in init so each test
    // sees only its own run.
    QList<int> progress_;
    std::unique_ptr<QObject> watcher_; // ends the progress connection with the test

    // Rounds in key order: the first has partner 113, the second 13; the
    // third is on O'Hara in the rain.
    static void four_rounds() {
        // The quote in O'Hara sends a quote through the course filter into SQL; the "course with a
        // quote" row expects it to match only the third round.
        const QString pine = add_course("Pine", 1);
        const QString ohara = add_course("O'Hara", 2);
        // Partner codes 13 and 113 share digits, so the partner filter must match the whole code:
        // a round stored as " 113-" must not count as partner 13.
        add_partner("Roy", "Jean", 13);
        add_partner("Zed", "Al", 113);
        // The cost lists fill the amount columns in order; the round sums 11, 25, 30 and 42 give
        // the report's grand total of 108 and an average of 108 / 4 = 27.00.
        add_round({"20240101080000", pine, "Pine", 0, " 113-", true, {10, 1}});
        add_round({"20240201080000", pine, "Pine", 1, " 7- 13-", true, {20, 0, 0, 0, 5}});
        add_round({"20240301080000", ohara, "O'Hara", 2, "", true, {30}});
        add_round({"20240401080000",
                   pine,
                   "Pine",
                   0,
                   " 13-",
                   false,
                   {40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}});
    }

    DateRangeForm* open_costs(bool french) {
        // The form is connected only when one came back, and callers QVERIFY the pointer before
        // using it.
        DateRangeForm* form = open_selection(french, MainForm::Statistic::Costs);
        // watcher_ is the context object of this connection, so destroying it ends the lambda that
        // captures this.
        if (form)
            connect(form->Status, &QProgressBar::valueChanged, watcher_.get(),
                    [this](int v) { progress_ << v; });
        return form;
    }

    // Dates of the copied rows, sorted, so comparisons do not depend on the order the statistic
    // inserted them.
    static QStringList copied_keys() {
        QStringList keys;
        for (const QVariantList& r : rows("select date from r_cost order by date"))
            keys << r.at(0).toString();
        return keys;
    }

private slots:
    void init() {
        database.start();
        progress_.clear();
        // A new watcher per test gives each run its own context for the progress connection.
        watcher_ = std::make_unique<QObject>();
    }
    void cleanup() {
        // Destroying the watcher first drops the progress lambda before the database is stopped.
        watcher_.reset();
        database.stop();
    }

    void sql_text() {
        // The second bound "2'" comes back as '2''', its quote doubled inside the literal; the
        // three filter clauses are appended after the closing parenthesis, each keeping its
        // leading space.
        QCOMPARE(stat_cost::sql_cost("1", "2'", " A", " B", " C"),
                 QString("select cost.date,cost.fg,cost.cm,cost.vt,cost.ft, cost.ba,cost.tee,"
                         "cost.tex,cost.nrt,cost.lg,cost.bs,cost.ln,cost.au from  cost , games2 "
                         "where ( cost.date=games2.date and cost.date>= '1' AND cost.date "
                         "<='2''' )  A B C"));
    }

    void filters_choose_the_rounds_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("course");
        QTest::addColumn<int>("partner");
        QTest::addColumn<int>("weather");
        QTest::addColumn<QStringList>("keys");
        // Each row gives indexes into List1, List2, cmb_courses, pList and conditions; with both
        // bounds on row 0 only the first round is in range.
        QTest::newRow("defaults: the oldest round")
            << 0 << 0 << 0 << 0 << 0 << QStringList{"20240101080000"};
        QTest::newRow("whole range, bounds included")
            << 0 << 3 << 0 << 0 << 0
            << QStringList{"20240101080000", "20240201080000", "20240301080000", "20240401080000"};
        // pList index 1 chooses code 13, so rounds two (" 7- 13-") and four (" 13-") match, while
        // round one with " 113-" does not.
        QTest::newRow("partner 13 is not 113")
            << 0 << 3 << 0 << 1 << 0 << QStringList{"20240201080000", "20240401080000"};
        QTest::newRow("partner 113") << 0 << 3 << 0 << 2 << 0 << QStringList{"20240101080000"};
        QTest::newRow("course with a quote")
            << 0 << 3 << 2 << 0 << 0 << QStringList{"20240301080000"};
        // Starting List1 at row 1 drops the first round; the weather choice then keeps only the
        // fourth.
        QTest::newRow("weather sunny, from the second")
            << 1 << 3 << 0 << 0 << 1 << QStringList{"20240401080000"};
        QTest::newRow("course and partner")
            << 0 << 3 << 1 << 1 << 0 << QStringList{"20240201080000", "20240401080000"};
    }
    void filters_choose_the_rounds() {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, course);
        QFETCH(int, partner);
        QFETCH(int, weather);
        QFETCH(QStringList, keys);
        four_rounds();
        DateRangeForm* form = open_costs(true);
        QVERIFY(form);
        form->List1->setCurrentRow(first);
        form->List2->setCurrentRow(last);
        form->cmb_courses->setCurrentRow(course);
        form->pList->setCurrentIndex(partner);
        form->conditions->setCurrentIndex(weather);
        form->Command3->click();
        QCOMPARE(copied_keys(), keys);

        // The count stands in the first row only; every row carries its amounts.
        const auto stored = rows("select c14, fg + cm + ba + ln from r_cost order by rowid");
        // c14 carries the number of rounds copied, written into the first row only.
        QCOMPARE(stored.at(0).at(0).toInt(), keys.size());
        for (int i = 1; i < stored.size(); ++i)
            QVERIFY(stored.at(i).at(0).isNull());
        QVERIFY(form->is_loaded());
        QVERIFY(!form->Status->isVisible());
        QCOMPARE(report::seam::opened().size(), 1);
        // After the run both recordsets are closed, and rscost's command text is back to the whole
        // cost table rather than the filtered query.
        QVERIFY(!DataEnvironment1().rscost.is_open());
        QVERIFY(!DataEnvironment1().rsr_cost.is_open());
        QCOMPARE(DataEnvironment1().rscost.command_text(), QString("select * from cost"));
    }

    // The bar starts empty at 0, passes 3 per round and stops at its maximum,
    // then shows 100 and hides.
    void progress_data() {
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("three rounds") << 3 << QList<int>{0, 3, 6, 9, 100};
        // With forty rounds at 3 each, the list stops at 99 after 33 steps; valueChanged fires
        // only when the value changes, so later rounds add nothing before the final 100.
        QList<int> many{0};
        for (int v = 3; v <= 99; v += 3)
            many << v;
        many << 100;
        QTest::newRow("forty rounds") << 40 << many;
    }
    void progress() {
        QFETCH(int, rounds);
        QFETCH(QList<int>, values);
        const QString pine = add_course("Pine", 1);
        // Keys are zero-padded to two digits so they sort in i order, e.g. i = 8 gives
        // 20240109080000; each round's single cost amount is i.
        for (int i = 0; i < rounds; ++i)
            add_round({"202401" + QString("%1").arg(i + 1, 2, 10, QChar('0')) + "080000",
                       pine,
                       "Pine",
                       0,
                       "",
                       true,
                       {i}});
        DateRangeForm* form = open_costs(false);
        QVERIFY(form);
        // The last bound on the newest row puts every round in range.
        form->List2->setCurrentRow(rounds - 1);
        form->Command3->click();
        QCOMPARE(progress_, values);
        QCOMPARE(count("r_cost"), rounds);
        QVERIFY(!form->Status->isVisible());
    }

    // The report: r_cost3 in the interface language, maximised, one line per
    // round in key order with the costs window's captions and the totals.
    void report_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("French") << true << "/r_cost3.rpt"
                                << QStringList{"Statistiques des coûts",
                                               "Frais de jeu",
                                               "Bâtons et sac",
                                               "Total général : 108",
                                               "Coût moyen par ronde : 27.00",
                                               "Partenaire : TOUS LES PARTENAIRES"};
        QTest::newRow("English") << false << "/r_cost3_en.rpt"
                                 << QStringList{"Cost Statistics",
                                                "Green Fees",
                                                "Golf Clubs and Bag",
                                                "Grand total: 108",
                                                "Average cost per round: 27.00",
                                                "Partner: ALL PARTNERS"};
    }
    void report() {
        QFETCH(bool, french);
        QFETCH(QString, file);
        QFETCH(QStringList, texts);
        four_rounds();
        DateRangeForm* form = open_costs(french);
        QVERIFY(form);
        // Row 3 is the fourth round, so all four rounds and their total of 108 are reported.
        form->List2->setCurrentRow(3);
        form->Command3->click();
        QCOMPARE(report::seam::opened().size(), 1);
        const auto r = report::seam::opened().at(0);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.window_title, QString("Teebook International Inc."));
        QVERIFY(r.report_file_name.endsWith(file));
        QCOMPARE(r.window_state, 2);
        for (const QString& t : texts)
            QVERIFY2(r.html.contains(t), qPrintable(t));
        // The filters reach the report without being written to r_cost.
        for (const QVariantList& row : rows("select c13 from r_cost"))
            QVERIFY(row.at(0).isNull());
        // Dates appear in key order in the html, so the first round's date must come before the
        // fourth's.
        const int a = r.html.indexOf("2024-01-01 08:00:00");
        const int b = r.html.indexOf("2024-04-01 08:00:00");
        QVERIFY(a > 0 && b > a);
        // The report saved as PDF reads back with its totals.
        const QString read = pdf_text(r, french ? "cost_fr" : "cost_en");
        // texts.at(3) is the grand-total line in either language.
        QVERIFY2(read.contains(texts.at(3)), qPrintable(read));
        // Through Qt's bridge every row of the costs (its captions, each
        // round's date, the totals, the average) has its header, every
        // column its own.
        const BridgeWalk walk = walk_report_tables(r);
        QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join('\n')));
        QCOMPARE(walk.named_rows, 7);
        QCOMPARE(walk.headed_rows, 7);
    }

    // No cost row: the message, an empty r_cost, no report.
    void nothing_found_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("message");
        QTest::newRow("French")
            << true << "Teebook n'a trouvé aucune ronde détaillée avec les conditions choisies";
        QTest::newRow("English")
            << false << "Teebook could not find any detailed rounds with the chosen parameters.";
    }
    void nothing_found() {
        QFETCH(bool, french);
        QFETCH(QString, message);
        four_rounds();
        DateRangeForm* form = open_costs(french);
        QVERIFY(form);
        // A first run over all four rounds fills r_cost, so the empty result below has rows to
        // clear.
        form->List2->setCurrentRow(3);
        form->Command3->click();
        QCOMPARE(count("r_cost"), 4);
        // A first round after the last one finds nothing.
        form->List1->setCurrentRow(3);
        form->List2->setCurrentRow(0);
        // Clearing the report log makes opened() reflect only the second run.
        report::seam::clear();
        form->Command3->click();
        QCOMPARE(ui::seam::shown(), QStringList{message});
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::None);
        // An empty result leaves r_cost empty rather than keeping the earlier four rows, unlike a
        // failed write.
        QCOMPARE(count("r_cost"), 0);
        QVERIFY(report::seam::opened().isEmpty());
        QVERIFY(!form->Status->isVisible());
        QVERIFY(form->is_loaded());
        // rscost returns to its full-table query even when nothing was found.
        QCOMPARE(DataEnvironment1().rscost.command_text(), QString("select * from cost"));
    }

    // The copy into r_cost fails after r_cost was emptied: r_cost keeps the
    // rows it held, the failure is reported, and the next run works.
    void a_failed_work_table_write_keeps_the_table_data() {
        QTest::addColumn<testsupport::WriteFault>("fault");
        QTest::newRow("refusing trigger") << testsupport::WriteFault::RefusingTrigger;
        QTest::newRow("read-only") << testsupport::WriteFault::ReadOnly;
    }
    void a_failed_work_table_write_keeps_the_table() {
        QFETCH(testsupport::WriteFault, fault);
        four_rounds();
        DateRangeForm* form = open_costs(false);
        QVERIFY(form);
        form->List2->setCurrentRow(3);
        form->Command3->click();
        // Keys of the successful four-round run, the state that a failed write must leave in
        // place.
        const QStringList before = copied_keys();
        QCOMPARE(before.size(), 4);
        report::seam::clear();
        {
            // The fault on r_cost lasts only for this block; the click after it runs against a
            // writable table and opens a report.
            testsupport::FailingWrite failing(db(), fault, "r_cost");
            // Row 1 narrows the range to two rounds, so a write that went through would change
            // copied_keys.
            form->List2->setCurrentRow(1);
            form->Command3->click();
            QCOMPARE(ui::seam::shown().size(), 1);
            // The message shown includes the database driver's own error text.
            QVERIFY2(ui::seam::last_shown().contains(failing.driver_text()),
                     qPrintable(ui::seam::last_shown()));
            QVERIFY(report::seam::opened().isEmpty());
        }
        QCOMPARE(copied_keys(), before);
        form->Command3->click();
        QCOMPARE(report::seam::opened().size(), 1);
    }

    // A statistic that fails is reported at its button; the bar is hidden,
    // nothing stays open, r_cost keeps what it held, the window stays.
    void failure_is_reported_at_the_launch() {
        four_rounds();
        DateRangeForm* form = open_costs(true);
        QVERIFY(form);
        form->List2->setCurrentRow(3);
        form->Command3->click();
        QCOMPARE(count("r_cost"), 4);
        report::seam::clear();
        // Renaming cost makes the statistic's query fail after a successful run has filled r_cost.
        db().execute("ALTER TABLE cost RENAME TO cost_gone");
        form->Command3->click();
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY2(ui::seam::last_shown().contains("cost"), qPrintable(ui::seam::last_shown()));
        QCOMPARE(ui::seam::shown_icons().last(), ui::Icon::Critical);
        QVERIFY(!form->Status->isVisible());
        QVERIFY(form->is_loaded());
        QVERIFY(report::seam::opened().isEmpty());
        // The four rows of the earlier run survive the failure.
        QCOMPARE(count("r_cost"), 4);
        // The database works on: the next statement runs outside a transaction.
        db().execute("ALTER TABLE cost_gone RENAME TO cost");
        // A report after the rename back shows that the same window recovers without being
        // reopened.
        form->Command3->click();
        QCOMPARE(report::seam::opened().size(), 1);
    }
};

QTEST_MAIN(TestCostStat)
#include "test_cost_stat.moc"
