/*
 * Tests the scorecard window, which is opened through the main form's menu with the language flag
 * set first. Each test seeds courses through the fixture's database, which is started before and
 * stopped after every test. The tests then drive the form's list and buttons. They check the
 * r_card rows a print writes, the report the print opens, and that every way of closing unloads
 * the form and releases what it held.
 */
#include "stat_fixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace stat_fixture;

// The scorecard window: its course list, the r_card rows a print writes, the
// report, and how it closes.
class TestScorecard : public QObject {
    Q_OBJECT
    StatDatabase database;

    // Sets the language before the menu click, since the form reads it while loading; a form that
    // failed to load comes back as null so the caller's QVERIFY fails instead of dereferencing it.
    static ScorecardForm* open(bool french) {
        Main_module::lang_fr = french;
        main_form().mCarte_Click();
        ScorecardForm* form = current_scorecard();
        return form && form->is_loaded() ? form : nullptr;
    }

    // Ordered by rowid, so row 0 is the first card row written and row 1 the next.
    static QVariantList card(int row) {
        return rows("select * from r_card order by rowid").at(row);
    }

private slots:
    void init() { database.start(); }
    void cleanup() { database.stop(); }

    void list_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QStringList>("items");
        // "Alders" plus 44 spaces fills 50 characters before the colour; the 52-character name
        // already exceeds that and gets no padding. The first course, added without a colour,
        // still lists with one.
        QTest::newRow("French") << true
                                << QStringList{"Alders" + QString(44, ' ') + ", BLEU",
                                               "Alders" + QString(44, ' ') + ", ROUGE",
                                               QString(52, 'L') + ", Vert"};
        QTest::newRow("English") << false
                                 << QStringList{"Alders" + QString(44, ' ') + ", Blue",
                                                "Alders" + QString(44, ' ') + ", Red",
                                                QString(52, 'L') + ", Green"};
    }
    void list() {
        QFETCH(bool, french);
        QFETCH(QStringList, items);
        add_course("Alders", 1);
        add_course("Alders", 2, "ROUGE");
        add_course(QString(52, 'L'), 6, "VERT");
        ScorecardForm* form = open(french);
        QVERIFY(form);
        QCOMPARE(stat_fixture::items(form->List1), items);
        QCOMPARE(form->List1->currentRow(), 0);
        // While the card is open it is the active form and the statistics menu is disabled;
        // every_close checks that closing enables the menu again.
        QCOMPARE(Main_module::active_form.data(), form);
        QVERIFY(!main_form().mnstat->menuAction()->isEnabled());
    }

    // The n-th item prints the n-th course; a second print overwrites all.
    void print_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::newRow("French") << true << "/r_card2.rpt"
                                << "Aller";
        QTest::newRow("English") << false << "/r_card2_en.rpt"
                                 << "Out";
    }
    void print() {
        QFETCH(bool, french);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        add_course("Alders", 1, "BLEU", "70.1", "121");
        add_course("Alders", 2, "ROUGE", "68.4", "117");
        // Club 1's average has a fraction so the report's rounding can be checked (231.5 shown as
        // 232); club 14's value has no r_card column to land in.
        db().execute("update sticks set club_average_1 = 231.5, club_average_13 = 60, "
                     "club_average_14 = 9");
        ScorecardForm* form = open(french);
        QVERIFY(form);
        // The first print uses the default row 0; the second selects row 1, and every card row
        // must then describe that second course.
        form->Command1[0]->click();
        form->List1->setCurrentRow(1);
        form->Command1[0]->click();
        QVERIFY(ui::seam::shown().isEmpty());
        for (int row = 0; row < 2; ++row) {
            const QVariantList r = card(row);
            // Each card row holds nine holes: row 0 holds holes 1-9 and row 1 holds 10-18. For row
            // 1 the first hole is 10, its yards 110 and its par 3 + 10 % 3 = 4.
            QCOMPARE(r.at(10).toInt(), row * 9 + 1);
            QCOMPARE(r.at(18).toInt(), row * 9 + 9);
            QCOMPARE(r.at(1).toInt(), 100 + row * 9 + 1);      // yards
            QCOMPARE(r.at(19).toInt(), row * 9 + 1);           // handicap
            QCOMPARE(r.at(28).toInt(), 3 + (row * 9 + 1) % 3); // par
            // Both rows carry the second course's name, slope, colour and rating, proving the
            // second print replaced the first print's rows rather than adding to them.
            QCOMPARE(r.mid(37, 4), (QVariantList{"Alders", "117", "ROUGE", "68.4"}));
            QCOMPARE(r.at(42).toDouble(), 231.5);
            QCOMPARE(r.at(54).toDouble(), 60.0);
            QCOMPARE(r.size(), 55); // slot 14 has no column
        }
        // One report per click; only the last, from the second print, is inspected.
        QCOMPARE(report::seam::opened().size(), 2);
        const auto report = report::seam::opened().last();
        QVERIFY2(report.error.isEmpty(), qPrintable(report.error));
        QVERIFY(report.report_file_name.endsWith(file));
        QCOMPARE(report.window_state, 2);
        QVERIFY(report.html.contains("Alders"));
        QVERIFY(report.html.contains(caption));
        QVERIFY(report.html.contains("Driver"));
        QVERIFY(report.html.contains("232")); // the driver's average, whole
        const QString read = pdf_text(report, french ? "card_fr" : "card_en");
        QVERIFY2(read.contains("Alders") && read.contains("Driver"), qPrintable(read));
        // Through Qt's bridge every row of the card (the holes, yards,
        // handicap, par and the four score lines) has its header, every
        // column its own; the clubs' averages name no rows.
        const BridgeWalk walk = walk_report_tables(report);
        QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join('\n')));
        // Eight rows with headers: holes, yards, handicap, par and the four score lines.
        QCOMPARE(walk.named_rows, 8);
        QCOMPARE(walk.headed_rows, 8);
        QVERIFY(form->is_loaded());
    }

    // The card reads like a printed one: holes 1-9, Out, 10-18, In and Total
    // in one strip over the yards, handicap and par rows, blank score lines
    // under them; the holes a nine-hole course lacks stay blank.
    void card_in_one_strip_data() {
        QTest::addColumn<bool>("nine_holes");
        QTest::addColumn<QString>("yards");
        QTest::addColumn<QString>("par");
        QTest::newRow("eighteen holes")
            << false
            << "Yards 101 102 103 104 105 106 107 108 109 945 110 111 112 113 114 115 "
               "116 117 118 1026 1971"
            << "Par 4 5 3 4 5 3 4 5 3 36 4 5 3 4 5 3 4 5 3 36 72";
        // With holes 10-18 zeroed, Out and Total both read 945 (101+...+109) and the back nine and
        // In stay blank; eighteen holes add 110+...+118 = 1026, giving 1971.
        QTest::newRow("nine holes") << true << "Yards 101 102 103 104 105 106 107 108 109 945 945"
                                    << "Par 4 5 3 4 5 3 4 5 3 36 36";
    }
    void card_in_one_strip() {
        QFETCH(bool, nine_holes);
        QFETCH(QString, yards);
        QFETCH(QString, par);
        add_course("Alders", 1);
        if (nine_holes) {
            QStringList unplayed;
            for (int h = 10; h <= 18; ++h)
                unplayed
                    << QString("hole_yards_%1 = 0, hole_handicap_%1 = 0, hole_par_%1 = 0").arg(h);
            // One update zeroes yards, handicap and par for holes 10-18 in every field_info row.
            db().execute("update field_info set " + unplayed.join(", "));
        }
        ScorecardForm* form = open(false);
        QVERIFY(form);
        form->Command1[0]->click();
        QCOMPARE(report::seam::opened().size(), 1);
        QStringList lines;
        // simplified() collapses the PDF text's spacing so whole rows compare as single-spaced
        // strings.
        for (const QString& line :
             pdf_text(report::seam::opened().last(), "card_strip").split('\n'))
            lines << line.simplified();
        QVERIFY2(lines.contains("Hole 1 2 3 4 5 6 7 8 9 Out 10 11 12 13 14 15 16 17 18 In Total"),
                 qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains(yards), qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains(par), qPrintable(lines.join('\n')));
        for (const char* who : {"Player", "Partner 1", "Partner 2", "Partner 3"})
            QVERIFY2(lines.contains(who), qPrintable(who));
    }

    // A course without its holes row: a clear message, the card unchanged.
    void course_without_holes() {
        const QString code = add_course("Alders", 1);
        // Removing every field_info row leaves the course listed but without hole data; the
        // message must name the course by the code add_course returned.
        db().execute("delete from field_info");
        ScorecardForm* form = open(false);
        QVERIFY(form);
        form->Command1[0]->click();
        QVERIFY2(ui::seam::last_shown().contains(code), qPrintable(ui::seam::last_shown()));
        // Column 37 holds the course name in a printed card; null here means no card data was
        // written.
        QVERIFY(card(0).at(37).isNull());
        QVERIFY(report::seam::opened().isEmpty());
        QVERIFY(form->is_loaded());
    }

    void every_close_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("closeForm") << 1;
        QTest::newRow("close box") << 2;
    }
    // Cancel, the module's close of the active form and the window's own close must all unload the
    // form, enable the statistics menu again and close both recordsets the form opened.
    void every_close() {
        QFETCH(int, way);
        add_course("Alders", 1);
        ScorecardForm* form = open(true);
        QVERIFY(form);
        if (way == 0)
            form->Command1[1]->click();
        else if (way == 1)
            Main_module::close_active_form();
        else
            form->close();
        QVERIFY(!form->is_loaded());
        QVERIFY(main_form().mnstat->menuAction()->isEnabled());
        QVERIFY(!DataEnvironment1().rsqix_fields.is_open());
        QVERIFY(!DataEnvironment1().rsfield_info.is_open());
    }
};

QTEST_MAIN(TestScorecard)
#include "test_scorecard.moc"
