// The forward reader on each driver: numbers, accented and quoted texts and
// Nulls come back as they were stored. Whether a query gives a row.
#include "platform/data/connection.h"
#include "platform/data/forward_reader.h"
#include "tests/support/server_database.h"

#include <QtTest>

using namespace data;
using testsupport::ServerDatabase;

class TestForwardReader : public QObject {
    Q_OBJECT

private slots:
    // Adds one data row per server. SKIP_WITHOUT_SERVER then decides per row whether the case
    // runs.
    void values_data() { testsupport::add_server_rows(); }
    void values() {
        QFETCH(QString, server);
        ServerDatabase db(server);
        SKIP_WITHOUT_SERVER(db);
        // Row 1 holds accented letters and a Null note. Row 2 holds a large negative double and a
        // name with an escaped single quote and double quotes. Row 3 holds a zero and an empty
        // name.
        db.run_sql({"create table people (id integer primary key, amount double precision, "
                    "name varchar(40), note varchar(40))",
                    "insert into people values (1, 2.5, 'Élodie Müller', null)",
                    "insert into people values (2, -1e20, 'O''Brien \"Jr\"', 'ça')",
                    "insert into people values (3, 0, '', 'x')"});
        Connection conn(db.connection_string());
        conn.open();
        ForwardReader reader(conn, "select id, amount, name, note from people order by id");
        QList<QVariantList> rows;
        // next advances one row at a time and returns false after the last, so rows come back in
        // the order the query gives.
        while (reader.next()) {
            QVariantList row;
            for (int c = 0; c < reader.column_count(); ++c)
                row << to_variant(reader.value(c));
            rows << row;
        }
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], (QVariantList{1, 2.5, QString("Élodie Müller"), QVariant()}));
        QCOMPARE(rows[1], (QVariantList{2, -1e20, QString("O'Brien \"Jr\""), QString("ça")}));
        QCOMPARE(rows[2].value(0), QVariant(3));
        QCOMPARE(rows[2].value(1).toDouble(), 0.0);
    }

    // Whether a query gives a row: a query of one table keeps its condition;
    // one of more tables, or of an aggregate, runs as written.
    void has_rows_data() { testsupport::add_server_rows(); }
    void has_rows() {
        QFETCH(QString, server);
        ServerDatabase db(server);
        SKIP_WITHOUT_SERVER(db);
        db.run_sql({"create table people (id integer primary key, name varchar(40))",
                    "create table nobody (id integer)", "insert into people values (1, 'Ann')",
                    "insert into people values (2, 'Bob')"});
        Connection conn(db.connection_string());
        conn.open();
        // Each query is paired with whether it gives a row. count(*) over the empty table still
        // gives one row, while the join with the empty table gives none.
        const std::pair<const char*, bool> cases[] = {
            {"select * from people order by id", true},
            {"select *  from nobody", false},
            {"select name from people where id = 2", true},
            {"select * from people where name = 'Eve' order by name", false},
            {"select p.id from people p, nobody n where p.id = n.id", false},
            {"select count(*) from nobody", true},
        };
        for (const auto& [sql, rows] : cases)
            QVERIFY2(query_has_rows(conn, sql) == rows, sql);
    }
};

QTEST_GUILESS_MAIN(TestForwardReader)
#include "test_forward_reader.moc"
