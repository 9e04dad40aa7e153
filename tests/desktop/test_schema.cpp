/*
 * Checks the schema of a freshly restored TeeSync ODBC database: column counts, chosen column
 * names and seeded row counts per table, the seeded values of the settings, club and work tables,
 * and the defaults a new row reads before and after it is stored. A TeeSyncDatabase fixture is
 * built once per run. Before each test, init restores it and opens a new Connection, and cleanup
 * drops that connection afterwards. One test writes numbers and texts into the same work-table
 * columns and reads them back through two data sources. The last test inserts one round with
 * fill_one_round and runs statements built the way the programs build them.
 */
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>
#include <memory>

using Names = QMap<int, QString>;
using Positions = QList<int>;

namespace {

// The fourteen club names in stored order; sticknames and column 0 of stat_sticks are both
// compared against this exact order.
const QStringList club_names = {"Driver",      "3 Wood",     "5 Wood",    "3 Iron", "4 Iron",
                                "5 Iron",      "6 Iron",     "7 Iron",    "8 Iron", "9 Iron",
                                "Pitch Wedge", "Sand Wedge", "Lob Wedge", "Putter"};

// Inclusive at both ends: range(0, 13) gives the 14 positions 0 to 13, and range(5, 4) gives an
// empty list.
Positions range(int first, int last) {
    Positions p;
    for (int i = first; i <= last; ++i)
        p << i;
    return p;
}

// Every row of a table's column, in the table's order.
QVariantList column(data::Recordset& rs, int position) {
    QVariantList values;
    // An empty recordset returns an empty list before move_first, so move_first is only called
    // when a row exists.
    if (rs.eof())
        return values;
    // The loop leaves the cursor past the last row, so a caller that reads again must move first.
    for (rs.move_first(); !rs.eof(); rs.move_next())
        values << rs.field(position);
    return values;
}

// Null does not count as zero, so a missing default fails where a stored 0 passes; a text such as
// "0" converts to 0.0 and passes.
bool is_zero(const QVariant& v) {
    return !v.isNull() && v.toDouble() == 0.0;
}

} // namespace

class TestSchema : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TeeSyncDatabase> db;
    // Replaced before each test by init; work_table_cells_keep_numbers_and_texts replaces it again
    // with a connection to the data source under test.
    std::unique_ptr<data::Connection> connection;

    // Each call opens a recordset named "t" on whatever connection is current, so it can only be
    // used after init.
    std::unique_ptr<data::Recordset> open(const QString& sql) {
        auto rs = std::make_unique<data::Recordset>(*connection, "t", sql);
        rs->open();
        return rs;
    }

private slots:
    void initTestCase() {
        db = std::make_unique<testsupport::TeeSyncDatabase>();
        // The same database through a data source that lets the driver buffer
        // results, as a data source made by hand may (unixODBC reads its
        // configuration once, so this goes in before the first connection).
        QFile ini(db->path("user-odbc.ini"));
        // Opening in append mode adds the new section after the fixture's existing data sources.
        // Database is the fixture's own file, so TeeSync and TeeSyncBuffered reach the same
        // tables.
        QVERIFY(ini.open(QIODevice::Append | QIODevice::Text));
        ini.write(QString("[TeeSyncBuffered]\nDriver=SQLite3\nDatabase=%1\nTimeout=2000\n"
                          "NoCreat=1\n\n")
                      .arg(db->database())
                      .toUtf8());
    }
    void cleanupTestCase() { db.reset(); }
    void init() {
        // Restoring first means each test starts from the seeded state, not from rows the previous
        // test wrote, such as those from fill_one_round.
        db->restore_fresh();
        connection = std::make_unique<data::Connection>("DSN=TeeSync;");
        connection->open();
    }
    void cleanup() { connection.reset(); }

    // One row per table: the column count, position-to-name pairs checked through field_name, and
    // the number of rows in a fresh database. An empty Names map checks only the two counts.
    void tables_have_their_columns_and_rows_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("columns");
        QTest::addColumn<Names>("names");
        QTest::addColumn<int>("rows");

        QTest::newRow("encryp") << "encryp" << 7 << Names{} << 1;
        QTest::newRow("qix_fields")
            << "qix_fields" << 11
            << Names{{0, "CODE"},          {1, "course_name"},   {3, "address_line3"},
                     {4, "address_line1"}, {5, "address_line2"}, {7, "name_tee_key"},
                     {8, "rating"},        {9, "slope"},         {10, "tee_colour"}}
            << 0;
        // FIELD_CODE comes first, then 18 yardages at positions 1 to 18 and 18 handicaps at 19 to
        // 36. hole_par_1 sits at 38, so position 37 lies between the blocks unnamed here, and the
        // pars run 38 to 55.
        QTest::newRow("field_info")
            << "field_info" << 56
            << Names{{0, "FIELD_CODE"},       {1, "hole_yards_1"},      {18, "hole_yards_18"},
                     {19, "hole_handicap_1"}, {36, "hole_handicap_18"}, {38, "hole_par_1"},
                     {55, "hole_par_18"}}
            << 0;
        QTest::newRow("partners") << "partners" << 7
                                  << Names{{0, "NAME"}, {1, "SURNAME"}, {2, "AD1"}, {3, "AD2"},
                                           {4, "TEL"},  {5, "MAIL"},    {6, "code"}}
                                  << 0;
        // One seeded row: club averages at 0 to 13 and shot counts at 73 to 86, one of each per
        // club.
        QTest::newRow("sticks") << "sticks" << 87
                                << Names{{0, "club_average_1"},
                                         {13, "club_average_14"},
                                         {73, "club_shot_count_1"},
                                         {86, "club_shot_count_14"}}
                                << 1;
        QTest::newRow("sticknames")
            << "sticknames" << 14 << Names{{0, "club_name_1"}, {13, "club_name_14"}} << 1;
        // Counts come in threes per hole from position 3, so hole 18's putt count sits at 3 + 3×17
        // + 2 = 56. The four penalties per hole start at 63, giving 66 + 4×17 = 134 for hole 18's
        // lost balls. Missed shots fill 153 to 170, the last of the 171 columns.
        QTest::newRow("games") << "games" << 171
                               << Names{{0, "date"},
                                        {1, "course_name"},
                                        {2, "CODEF"},
                                        {3, "hole_long_count_1"},
                                        {4, "hole_approach_count_1"},
                                        {5, "hole_putt_count_1"},
                                        {56, "hole_putt_count_18"},
                                        {63, "hole_rules_penalties_1"},
                                        {64, "hole_water_penalties_1"},
                                        {65, "hole_out_of_bounds_penalties_1"},
                                        {66, "hole_lost_ball_penalties_1"},
                                        {134, "hole_lost_ball_penalties_18"},
                                        {153, "hole_missed_shots_1"},
                                        {170, "hole_missed_shots_18"}}
                               << 0;
        // Each hole's putt block holds a first distance and five after-distances, so it is six
        // columns wide from 93. Hole 18's first putt lands at 93 + 6×17 = 195, its fifth
        // after-distance at 200, then temperature and FC close the table.
        QTest::newRow("games2") << "games2" << 203
                                << Names{{0, "date"},
                                         {1, "conditionM"},
                                         {2, "PARTNERS"},
                                         {3, "hole_sand_trap_shots_1"},
                                         {20, "hole_sand_trap_shots_18"},
                                         {21, "hole_recovery_shots_1"},
                                         {38, "hole_recovery_shots_18"},
                                         {75, "hole_fairway_shots_1"},
                                         {92, "hole_fairway_shots_18"},
                                         {93, "hole_first_putt_distance_1"},
                                         {94, "hole_putt_after_distance_1_1"},
                                         {98, "hole_putt_after_distance_1_5"},
                                         {195, "hole_first_putt_distance_18"},
                                         {200, "hole_putt_after_distance_18_5"},
                                         {201, "temperature"},
                                         {202, "FC"}}
                                << 0;
        QTest::newRow("cost") << "cost" << 13
                              << Names{{0, "date"}, {1, "fg"},  {2, "cm"},  {3, "vt"},  {4, "ft"},
                                       {5, "ba"},   {6, "tee"}, {7, "tex"}, {8, "nrt"}, {9, "lg"},
                                       {10, "bs"},  {11, "ln"}, {12, "au"}}
                              << 0;
        // Names are checked exactly as the database spells them, since the shot query and detail
        // query below use the same spellings.
        QTest::newRow("Stat_rounds") << "Stat_rounds" << 22
                                     << Names{{0, "date"},
                                              {1, "hole"},
                                              {2, "before"},
                                              {3, "after"},
                                              {4, "shot_type"},
                                              {5, "stick"},
                                              {6, "beyong_hole"},
                                              {7, "missed"},
                                              {8, "ts"},
                                              {9, "dz"},
                                              {10, "faireway"},
                                              {11, "penality"},
                                              {12, "shot"},
                                              {13, "stickval"},
                                              {14, "fairval"},
                                              {15, "penval"},
                                              {16, "shot_type_value"},
                                              {17, "cal"},
                                              {18, "NORMAL"},
                                              {19, "ADDPEN"},
                                              {20, "unit"},
                                              {21, "verges"}}
                                     << 0;
        QTest::newRow("HAND") << "HAND" << 1 << Names{{0, "hnd"}} << 0;
        QTest::newRow("Cryst_hand") << "Cryst_hand" << 1 << Names{{0, "hnd"}} << 0;
        // Work tables are seeded with fixed rows: 34 in stats, 5 in s_put1, 7 in s_put2, 14 in
        // stat_sticks (one per club) and 2 in r_card.
        QTest::newRow("stats") << "stats" << 32 << Names{} << 34;
        QTest::newRow("s_put1") << "s_put1" << 27 << Names{} << 5;
        QTest::newRow("s_put2") << "s_put2" << 15 << Names{} << 7;
        QTest::newRow("stat_sticks") << "stat_sticks" << 18 << Names{} << 14;
        QTest::newRow("r_cost") << "r_cost" << 15 << Names{} << 0;
        QTest::newRow("r_card") << "r_card" << 55 << Names{} << 2;
    }

    // The whole table is opened once, and field names, field count and record count are all read
    // from that one recordset.
    void tables_have_their_columns_and_rows() {
        QFETCH(QString, table);
        QFETCH(int, columns);
        QFETCH(Names, names);
        QFETCH(int, rows);
        auto rs = open("select * from " + table);
        QCOMPARE(rs->field_count(), columns);
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            QCOMPARE(rs->field_name(it.key()), it.value());
        QCOMPARE(rs->record_count(), rows);
    }

    void settings_and_bag_are_seeded() {
        auto encryp = open("select * from encryp");
        // The single encryp row holds 0 in column 6; the isNull check rules out a null, which
        // toInt would also read as 0.
        QCOMPARE(encryp->field(6).toInt(), 0);
        QVERIFY(!encryp->field(6).isNull());

        auto names = open("select * from sticknames");
        QStringList stored;
        for (int i = 0; i < 14; ++i)
            stored << names->field(i).toString();
        QCOMPARE(stored, club_names);

        auto sticks = open("select * from sticks");
        // Averages at 0 to 13 and shot counts at 73 to 86 must be a stored 0; the failing position
        // is the message.
        for (int p : range(0, 13) + range(73, 86))
            QVERIFY2(is_zero(sticks->field(p)), qPrintable(QString::number(p)));
    }

    void work_tables_hold_their_fixed_rows() {
        auto stats = open("select * from stats");
        QCOMPARE(column(*stats, 0).size(), 34);
        for (int i = 0; i < 34; ++i) {
            // Each row is reached as move(i) after move_first, and its column 0 must equal i, so
            // the rows read 0 to 33 in table order.
            stats->move_first();
            stats->move(i);
            QCOMPARE(stats->field(0).toInt(), i);
            for (int p : range(1, 18) + range(27, 29))
                QVERIFY(is_zero(stats->field(p)));
        }

        // Compares column 0 of a table with 1 to count in table order; each value goes through
        // toInt before it is compared with the int list.
        auto numbers = [&](const QString& table, int count) {
            QVariantList expected;
            for (int i = 1; i <= count; ++i)
                expected << i;
            QVariantList got;
            for (const QVariant& v : column(*open("select * from " + table), 0))
                got << v.toInt();
            QCOMPARE(got, expected);
        };
        numbers("s_put1", 5);
        numbers("s_put2", 7);
        numbers("r_card", 2);

        auto sticks = open("select * from stat_sticks");
        QStringList names;
        for (const QVariant& v : column(*sticks, 0))
            names << v.toString();
        QCOMPARE(names, club_names);
        // Columns 1 to 9 of all 14 club rows must hold a stored zero.
        for (int p = 1; p <= 9; ++p) {
            for (const QVariant& v : column(*sticks, p))
                QVERIFY(is_zero(v));
        }
    }

    // For each table, the positions a new row reads as 0, as a boolean false, and as null.
    // Together the lists cover every column except 0, which the test fills with the row's date.
    void new_rows_read_their_defaults_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<Positions>("zeros");
        QTest::addColumn<Positions>("falses");
        QTest::addColumn<Positions>("nulls");

        QTest::newRow("shot") << "Stat_rounds" << Positions{1, 2, 3, 12, 13, 14, 15, 16, 18, 19, 21}
                              << Positions{6, 7, 8, 9, 17} << Positions{4, 5, 10, 11, 20};
        QTest::newRow("costs") << "cost" << range(1, 12) << Positions{} << Positions{};
        QTest::newRow("putt block of a round")
            << "games2" << range(93, 200) << Positions{} << range(1, 92) + Positions{201, 202};
        QTest::newRow("quick-entry counts of a round")
            << "games" << Positions{} << Positions{} << range(1, 170);
    }

    // A new row reads the defaults both before it is stored and once stored.
    void new_rows_read_their_defaults() {
        QFETCH(QString, table);
        QFETCH(Positions, zeros);
        QFETCH(Positions, falses);
        QFETCH(Positions, nulls);

        auto check = [&](data::Recordset& rs) {
            for (int p : zeros)
                QVERIFY2(is_zero(rs.field(p)), qPrintable(rs.field_name(p)));
            for (int p : falses) {
                QCOMPARE(rs.field(p).typeId(), QMetaType::Bool);
                QCOMPARE(rs.field(p).toBool(), false);
            }
            for (int p : nulls)
                QVERIFY2(rs.field(p).isNull(), qPrintable(rs.field_name(p)));
        };

        auto rs = open("select * from " + table);
        rs->add_new();
        check(*rs);
        // A failed check on the unsaved row ends the test, so storing and reopening happen only
        // when the defaults already hold before update.
        if (QTest::currentTestFailed())
            return;
        // Column 0 is the only value written, so the stored row consists of the key and the
        // defaults alone.
        rs->set_field(0, "20240501083000");
        rs->update();
        rs->close();

        auto stored = open("select * from " + table);
        // The table starts empty after restore_fresh, so the reopened recordset must hold exactly
        // the one row just stored.
        QCOMPARE(stored->record_count(), 1);
        QCOMPARE(stored->field(0).toString(), QString("20240501083000"));
        check(*stored);
    }

    // Cells of the work tables keep the kind of value written: a number in
    // one row and a text in another row of the same column.
    void work_table_cells_keep_numbers_and_texts_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("stepping driver") << "TeeSync";
        QTest::newRow("buffering driver") << "TeeSyncBuffered";
    }

    // Runs once per data source, so the same writes are read back through both driver set-ups that
    // share the one database.
    void work_table_cells_keep_numbers_and_texts() {
        QFETCH(QString, source);
        connection = std::make_unique<data::Connection>("DSN=" + source + ";");
        connection->open();
        auto stats = open("select * from stats");
        stats->move_first();
        // Column 28 gets an int in the first row, a double in the row reached by move(9) and a
        // text with a leading space in the one reached by move(15). That text must come back as a
        // QString with its space, not as the number 3.5.
        stats->set_field(28, 12);
        stats->move(9);
        stats->set_field(28, 2.25);
        stats->move(15);
        stats->set_field(28, " 3.5");
        stats->move_first();
        stats->set_field(26, "0");
        stats->set_field(30, "N/A");
        // One update follows moves across three rows; the checks below expect every write made
        // along the way to be stored.
        stats->update();
        stats->close();

        auto sticks = open("select * from stat_sticks");
        sticks->move_first();
        sticks->set_field(1, " 12");
        sticks->set_field(3, "152.3");
        sticks->move_next();
        // An empty text in the second club row must read back as an empty, non-null string, while
        // the third row keeps its seeded zero.
        sticks->set_field(3, "");
        sticks->update();
        sticks->close();

        stats = open("select * from stats");
        stats->move_first();
        QCOMPARE(stats->field(28).toDouble(), 12.0);
        stats->move(9);
        QCOMPARE(stats->field(28).toDouble(), 2.25);
        stats->move(15);
        QCOMPARE(stats->field(28).typeId(), QMetaType::QString);
        QCOMPARE(stats->field(28).toString(), QString(" 3.5"));
        stats->move_first();
        QCOMPARE(stats->field(26).toString(), QString("0"));
        QCOMPARE(stats->field(30).toString(), QString("N/A"));

        sticks = open("select * from stat_sticks");
        QCOMPARE(sticks->field(1).toString(), QString(" 12"));
        QCOMPARE(sticks->field(3).toString(), QString("152.3"));
        sticks->move_next();
        QVERIFY(!sticks->field(3).isNull());
        QCOMPARE(sticks->field(3).toString(), QString(""));
        sticks->move_next();
        QVERIFY(is_zero(sticks->field(3)));
    }

    // The statements the programs build run against these tables: every
    // column name they use exists.
    void statements_of_the_programs_run_data() {
        // Rows count what query returns, and -1 sends the statement to execute instead.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows"); // -1 for a statement without rows

        // Dates are 14-digit texts compared as strings, so this range takes in the inserted
        // 20240501083000. The part fragment finds '13' inside the inserted PARTNERS text ' 13-'
        // with INSTR.
        const QString from = "20240101000000", to = "20241231235959";
        const QString cond = " AND (games2.conditionM = 1)",
                      part = " AND INSTR(GAMES2.PARTNERS,'13')",
                      course = " AND GAMES2.FC = 'PINE VALLEY-1'";
        QTest::newRow("round selection")
            << " select * from games where ( date>= '" + from + "'" + " AND date <='" + to + "')" +
                   " AND CODEF='PINE VALLEY-1'"
            << 1;
        // Grouping by hole over the one inserted shot, at hole 3, yields a single row.
        QTest::newRow("detail query")
            << "SELECT ABS(SUM(STAT_ROUNDS.FAIRVAL=1 and STAT_ROUNDS.shot_type_value<>3 )), "
               "ABS(SUM(STAT_ROUNDS.TS)), ABS(SUM(STAT_ROUNDS.MISSED)), "
               "ABS(SUM(STAT_ROUNDS.PENVAL=1)), ABS(SUM(STAT_ROUNDS.PENVAL=2)), "
               "ABS(SUM(STAT_ROUNDS.PENVAL=3)),  ABS(SUM(STAT_ROUNDS.PENVAL=4)), "
               "SUM(STAT_ROUNDS.NORMAL)/COUNT(STAT_ROUNDS.HOLE) , COUNT(STAT_ROUNDS.HOLE), "
               "SUM(STAT_ROUNDS.ADDPEN),STAT_ROUNDS.HOLE "
               "FROM STAT_ROUNDS, GAMES2 WHERE (STAT_ROUNDS.DATE = GAMES2.DATE AND  "
               "games2.date>= '" +
                   from + "' AND games2.date <='" + to + "' )" + part + course + cond +
                   " GROUP BY STAT_ROUNDS.HOLE"
            << 1;
        QTest::newRow("shot query")
            << "select stat_rounds.date,stat_rounds.hole,stat_rounds.before, "
               "stat_rounds.after,stat_rounds.shot_type,stat_rounds.stick, "
               "stat_rounds.beyong_hole,stat_rounds.missed,stat_rounds.ts,stat_rounds.dz, "
               "stat_rounds.faireway,stat_rounds.penality,stat_rounds.shot,"
               " stat_rounds.stickval, stat_rounds.fairval,stat_rounds.penval,"
               "stat_rounds.shot_type_value,stat_rounds.cal, games2.date,  stat_rounds.verges, "
               "stat_rounds.unit  from  games2, stat_rounds "
               "where ( games2.date>= '" +
                   from + "' AND games2.date <='" + to + "'  AND  stat_rounds.date=games2.date) " +
                   cond + part + course +
                   "  AND (NOT stat_rounds.shot_type_value = 3 ) ORDER BY "
                   "STAT_ROUNDS.DATE,STAT_ROUNDS.HOLE "
            << 1;
        QTest::newRow("cost query")
            << "select cost.date,cost.fg,cost.cm,cost.vt,cost.ft, cost.ba,cost.tee,cost.tex,"
               "cost.nrt,cost.lg,cost.bs,cost.ln,cost.au from  cost , games2 where ( "
               "cost.date=games2.date and cost.date>= '" +
                   from + "' AND cost.date <='" + to + "' ) " + part + course + cond
            << 1;
        // Each filter that is off becomes the literal true, so the where clause stays well formed.
        QTest::newRow("putt rounds, no filter")
            << "select * from games2 where  true  AND  true AND true order by date " << 1;
        QTest::newRow("putt rounds, filtered")
            << "select * from games2 where  (games2.conditionM = 1) AND  "
               "INSTR(GAMES2.PARTNERS,'13') AND  GAMES2.FC = 'PINE VALLEY-1' order by date "
            << 1;
        QTest::newRow("sorted differentials") << " select * from hand order by hnd asc" << 1;
        QTest::newRow("differentials") << "select hnd from HAND " << 1;
        QTest::newRow("hole query")
            << "Select * from Stat_rounds where ( date= '20240501083000' ) and hole = 3 order "
               "by shot"
            << 1;
        QTest::newRow("shots by round") << "select * from Stat_rounds order by date,hole" << 1;
        // fill_one_round puts nothing in partners, qix_fields or field_info, so these three return
        // no rows.
        QTest::newRow("partners by name") << "select * from partners order by name" << 0;
        QTest::newRow("courses") << "select * from qix_fields where CODE = 'PINE VALLEY-1'" << 0;
        QTest::newRow("holes") << "select * from field_info where FIELD_CODE ='PINE VALLEY-1'" << 0;
        // Deleting the round's shots and the HAND rows returns no result set, so these rows only
        // check that execute accepts them.
        QTest::newRow("shot removal")
            << "delete from stat_rounds where date='20240501083000'" << -1;
        QTest::newRow("emptying HAND") << "DELETE FROM HAND" << -1;
    }

    void statements_of_the_programs_run() {
        QFETCH(QString, sql);
        QFETCH(int, rows);
        // Rows go in through TempOdbc::run_sql on the database file after init opened the
        // connection, and the queries must still see them.
        fill_one_round();
        if (rows < 0)
            connection->execute(sql);
        else
            QCOMPARE(connection->query(sql).size(), rows);
    }

private:
    // One round with a shot, so joins and aggregates meet real rows.
    void fill_one_round() {
        // Only the key and the columns that statements filter, join or group on get values; the
        // rest take their defaults. The shared date ties games2, cost and Stat_rounds together for
        // the joins.
        testsupport::TempOdbc::run_sql(
            db->database(),
            "INSERT INTO games (date, CODEF) VALUES ('20240501083000', 'PINE VALLEY-1');"
            "INSERT INTO games2 (date, conditionM, PARTNERS, FC) VALUES "
            "('20240501083000', 1, ' 13-', 'PINE VALLEY-1');"
            "INSERT INTO cost (date) VALUES ('20240501083000');"
            "INSERT INTO Stat_rounds (date, hole, shot, stickval, shot_type_value) VALUES "
            "('20240501083000', 3, 1, 1, 1);"
            "INSERT INTO HAND VALUES (12.5);");
    }
};

QTEST_MAIN(TestSchema)
#include "test_schema.moc"
