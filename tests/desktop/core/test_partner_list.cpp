/*
 * Tests the partner-list helpers. partner_list_entry formats a code as one list entry.
 * partner_list_position gives the 1-based start of a code's whole entry in a list, or 0, for a
 * code given as int or as text. partner_list_condition gives SQL that a fixture table checks
 * against the same cases.
 */
#include "desktop/reference/core/partner_list.h"
#include "tests/support/fixture_database.h"

#include <QtTest>

// A partner code belongs to a round's partner list only as a whole entry.
class TestPartnerList : public QObject {
    Q_OBJECT
private slots:
    void entry_is_signed_text_and_hyphen() {
        // A code of zero or above gets a leading space and a negative one its minus sign in that
        // place; every entry ends with a hyphen.
        QCOMPARE(partner_list_entry(913), QString(" 913-"));
        QCOMPARE(partner_list_entry(0), QString(" 0-"));
        QCOMPARE(partner_list_entry(-5), QString("-5-"));
    }

    void position_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("position");
        QTest::newRow("first entry") << " 913- 245-" << 913 << 1;
        // " 913-" is five characters, so " 245-" starts at the sixth.
        QTest::newRow("second entry") << " 913- 245-" << 245 << 6;
        QTest::newRow("tail of a longer code") << " 913- 245-" << 13 << 0;
        QTest::newRow("head of a longer code") << " 913- 245-" << 24 << 0;
        QTest::newRow("7 among 7 and 17") << " 7- 17-" << 7 << 1;
        // " 7-" takes three characters, so " 17-" starts at 4.
        QTest::newRow("17 among 7 and 17") << " 7- 17-" << 17 << 4;
        QTest::newRow("1 is not 17") << " 7- 17-" << 1 << 0;
        QTest::newRow("13 is not 113 nor 130") << " 113- 130-" << 13 << 0;
        QTest::newRow("zero code") << " 0-" << 0 << 1;
        QTest::newRow("empty list") << "" << 0 << 0;
        QTest::newRow("negative code first") << "-5- 5-" << -5 << 1;
        QTest::newRow("positive twin of a negative code") << "-5- 5-" << 5 << 4;
        // The first entry's hyphen is directly followed by the negative code's minus sign, so
        // "-5-" starts at 4.
        QTest::newRow("negative code after an entry") << " 5--5-" << -5 << 4;
        QTest::newRow("no trailing hyphen, no entry") << " 12" << 12 << 0;
    }
    void position() {
        QFETCH(QString, list);
        QFETCH(int, code);
        QFETCH(int, position);
        QCOMPARE(partner_list_position(list, code), position);
        QCOMPARE(partner_list_position(list, QString::number(code)), position);
    }

    void code_text_that_is_no_number_matches_nothing() {
        // Spaces around a text code are accepted. Empty or non-numeric text, or a null list,
        // matches nothing.
        QCOMPARE(partner_list_position(" 913-", QString(" 913 ")), 1);
        QCOMPARE(partner_list_position(" 913-", QString("")), 0);
        QCOMPARE(partner_list_position(" 913-", QString("9x")), 0);
        QCOMPARE(partner_list_position(QString(), QString("0")), 0);
    }

    // The SQL condition selects the same rounds as the function.
    void sql_condition_matches_whole_entries() {
        testsupport::FixtureDatabase fixture(
            "Lists", "CREATE TABLE games2 (date VARCHAR(14), PARTNERS VARCHAR(255));"
                     "INSERT INTO games2 VALUES ('1', ' 913- 245-');"
                     "INSERT INTO games2 VALUES ('2', ' 113- 130-');"
                     "INSERT INTO games2 VALUES ('3', ' 13-');"
                     "INSERT INTO games2 VALUES ('4', ' 7- 13-');"
                     "INSERT INTO games2 VALUES ('5', '');"
                     "INSERT INTO games2 VALUES ('6', NULL);");
        data::Connection& conn = fixture.connection();
        const auto keys = [&](int code) {
            QStringList found;
            for (const QVariantList& row :
                 conn.query("SELECT date FROM games2 WHERE " +
                            partner_list_condition("GAMES2.PARTNERS", code) + " ORDER BY date"))
                found << row.value(0).toString();
            return found;
        };
        // Code 13 matches rows 3 and 4 but not 113, 130 or 913; the empty and NULL lists match no
        // code.
        QCOMPARE(keys(13), QStringList({"3", "4"}));
        QCOMPARE(keys(913), QStringList({"1"}));
        QCOMPARE(keys(245), QStringList({"1"}));
        QCOMPARE(keys(7), QStringList({"4"}));
        QCOMPARE(keys(1), QStringList());
    }
};

QTEST_MAIN(TestPartnerList)
#include "test_partner_list.moc"
