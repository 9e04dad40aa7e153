/*
 * Checks statistic_filter::build, which turns the choices of a statistics launch into SQL clauses
 * and display texts for one receiver (Use) and one language. Each data row gives default or chosen
 * choices, a receiver and a language, and lists the nine texts the Filter should hold. Every row
 * also expects from and to to be taken from the first and last items.
 */
#include "desktop/statistics/core/statistic_filter.h"

#include <QtTest>

using statistic_filter::Choices;
using statistic_filter::Filter;
using statistic_filter::Use;

// Registers Use as a meta-type, which QTest::addColumn<Use> and QFETCH need to carry it as test
// data.
Q_DECLARE_METATYPE(statistic_filter::Use)

// The filter a launch builds from the golfer's choices, per receiver.
class TestStatFilter : public QObject {
    Q_OBJECT

    static Choices defaults(const QString& weather_text) {
        // Indexes and codes keep the values Choices starts with, and the default rows expect no
        // clause from them.
        Choices c;
        c.first_item = "2024-03-15 08:30:00 |  - PINE**";
        c.last_item = "2024-05-01 13:05:09 |  - OAK";
        c.weather_text = weather_text;
        c.partner_text = "Tous";
        c.course_text = "Tous les terrains";
        return c;
    }
    // Weather index 3 is expected to give conditionM = 2 and condIdx " 2". Partner code 13 gives a
    // LIKE pair on PARTNERS, and the course code's apostrophe is doubled inside the SQL literal.
    static Choices chosen() {
        Choices c = defaults("Pluie");
        c.weather_index = 3;
        c.partner_index = 2;
        c.partner_code = 13;
        c.partner_text = "Jean, Roy";
        c.course_index = 1;
        c.course_code = "O'HARA-1";
        c.course_text = "O'HARA              , BLEU";
        return c;
    }

private slots:
    void filters_data() {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<Use>("use");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QStringList>("expected"); // condF condTxt partF partName courseF
                                                   // courseName condIdx courseCode partnerId
        const QString part =
            " AND (GAMES2.PARTNERS LIKE ' 13-%' OR GAMES2.PARTNERS LIKE '%- 13-%')";
        // With default choices the clauses are a space or empty. Clubs leaves courseF empty where
        // RoundsAndCosts gives a space, and only RoundsAndCosts capitalises the weather text and
        // puts a space before it.
        QTest::newRow("defaults, clubs")
            << false << Use::Clubs << true
            << QStringList{" ", "Toutes", " ", "TOUS LES PARTENAIRES", "", "TOUS LES TERRAINS",
                           "",  "",       ""};
        QTest::newRow("defaults, rounds and costs, French")
            << false << Use::RoundsAndCosts << true
            << QStringList{" ", " TOUTES", " ", "TOUS LES PARTENAIRES", " ", "TOUS LES TERRAINS",
                           "",  "",        ""};
        QTest::newRow("defaults, rounds and costs, English")
            << false << Use::RoundsAndCosts << false
            << QStringList{" ", " ALL", " ", "ALL PARTNERS", " ", "ALL COURSES", "", "", ""};
        // Putts gets stand-alone predicates that hold on every row when nothing is chosen.
        QTest::newRow("defaults, putts, English")
            << false << Use::Putts << false
            << QStringList{" true ", "ALL", " true", "ALL PARTNERS", "true", "ALL COURSES",
                           "",       "",    ""};
        // ClubsWindow is the one receiver whose partner text is not all capitals.
        QTest::newRow("defaults, clubs window, English")
            << false << Use::ClubsWindow << false
            << QStringList{" ", "ALL", " ", "All partners", "", "All COURSES", "", "", ""};
        QTest::newRow("chosen, costs")
            << true << Use::RoundsAndCosts << true << QStringList{" AND (games2.conditionM = 2)",
                                                                  "Pluie",
                                                                  part,
                                                                  "Jean, Roy",
                                                                  " AND GAMES2.FC = 'O''HARA-1'",
                                                                  "O'HARA              , BLEU",
                                                                  " 2",
                                                                  "O'HARA-1",
                                                                  " 13"};
        // Clubs takes the same clauses as RoundsAndCosts but leaves condIdx, courseCode and
        // partnerId empty.
        QTest::newRow("chosen, clubs")
            << true << Use::Clubs << true << QStringList{" AND (games2.conditionM = 2)",
                                                         "Pluie",
                                                         part,
                                                         "Jean, Roy",
                                                         " AND GAMES2.FC = 'O''HARA-1'",
                                                         "O'HARA              , BLEU",
                                                         "",
                                                         "",
                                                         ""};
        // Putts drops the leading AND from each clause.
        QTest::newRow("chosen, putts: stand-alone")
            << true << Use::Putts << false
            << QStringList{" (games2.conditionM = 2)",
                           "Pluie",
                           " (GAMES2.PARTNERS LIKE ' 13-%' OR GAMES2.PARTNERS LIKE '%- 13-%')",
                           "Jean, Roy",
                           " GAMES2.FC = 'O''HARA-1'",
                           "O'HARA              , BLEU",
                           "",
                           "",
                           ""};
    }
    void filters() {
        QFETCH(bool, choose);
        QFETCH(Use, use);
        QFETCH(bool, french);
        QFETCH(QStringList, expected);
        // The default weather text follows the language, and Clubs, Putts and ClubsWindow return
        // it as given.
        const Choices c = choose ? chosen() : defaults(french ? "Toutes" : "ALL");
        const Filter f = statistic_filter::build(c, use, french);
        // from keeps only the digits of the date and time, so 2024-03-15 08:30:00 gives
        // 20240315083000 and the text after the bar is dropped.
        QCOMPARE(f.from, QString("20240315083000"));
        QCOMPARE(f.to, QString("20240501130509"));
        const QStringList got{f.condF,      f.condTxt, f.partF,      f.partName, f.courseF,
                              f.courseName, f.condIdx, f.courseCode, f.partnerId};
        QCOMPARE(got, expected);
    }
};

// No application object is made, since build needs neither an event loop nor a database.
QTEST_APPLESS_MAIN(TestStatFilter)
#include "test_stat_filter.moc"
