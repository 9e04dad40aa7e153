/*
 * Checks the slot column arithmetic of club_slots at compile time, then open_bag_row against a
 * small fixture database: it must land on the last row of a table, go back to that row when the
 * recordset is already open, and report false on an empty table while leaving the recordset open.
 */
#include "desktop/reference/core/club_slots.h"
#include "platform/data/recordset.h"
#include "tests/support/fixture_database.h"

#include <QtTest>

class TestClubSlots : public QObject {
    Q_OBJECT
private slots:
    void slot_columns() {
        static_assert(club_slots::name_column(1) == 0 && club_slots::name_column(14) == 13);
        static_assert(club_slots::average_column(14) == 13);
        // Shot counts start at column 73 for slot 1 and reach column 86 for slot 14.
        static_assert(club_slots::shot_count_column(1) == 73);
        static_assert(club_slots::shot_count_column(14) == 86);
        static_assert(club_slots::stat_row(13) == 12);
        QVERIFY(club_slots::is_slot(club_slots::putter_slot));
        QVERIFY(!club_slots::is_slot(club_slots::no_slot));
        // Slot 15 lies one past the last slot the column checks use, so is_slot refuses it.
        QVERIFY(!club_slots::is_slot(15));
    }

    // Only the last row of a bag with several rows is used.
    void bag_row_is_the_last() {
        testsupport::FixtureDatabase fixture("Bag", "CREATE TABLE sticks (a DOUBLE, b DOUBLE);"
                                                    "CREATE TABLE empty_sticks (a DOUBLE);"
                                                    "INSERT INTO sticks VALUES (100, 1);"
                                                    "INSERT INTO sticks VALUES (200, 2);"
                                                    "INSERT INTO sticks VALUES (250.5, 3);");
        data::Connection& conn = fixture.connection();
        data::Recordset rs(conn, "sticks", "select * from sticks");
        QVERIFY(club_slots::open_bag_row(rs));
        // Three rows go in and 250.5 is in the third, so the first call left the recordset on the
        // last row.
        QCOMPARE(rs.field(0).toDouble(), 250.5);
        rs.move_first();
        QVERIFY(club_slots::open_bag_row(rs)); // already open: moves back to the last
        QCOMPARE(rs.field(1).toInt(), 3);
        data::Recordset empty(conn, "empty", "select * from empty_sticks");
        // An empty table gives false, yet the recordset has still been opened.
        QVERIFY(!club_slots::open_bag_row(empty));
        QVERIFY(empty.is_open());
    }
};

QTEST_MAIN(TestClubSlots)
#include "test_club_slots.moc"
