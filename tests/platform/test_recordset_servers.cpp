// The recordset on a PostgreSQL server: rows located by a key, by a unique
// index or by every column; conflicts, rollbacks and dynamic cursors.
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/server_database.h"

#include <QtTest>
#include <memory>

using namespace data;
using testsupport::ServerDatabase;

class TestRecordsetServers : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerDatabase> db;
    std::unique_ptr<Connection> conn;

    // people as a table with a primary key, a unique index or no key; the
    // key column, when there is one, comes last.
    void make_people(const QString& key) {
        QString id = key == "primary key"    ? "id serial primary key"
                     : key == "unique index" ? "id serial not null"
                                             : "";
        db->run_sql(
            {"drop table if exists people",
             "create table people (name varchar(30) not null, n integer default 7, "
             "x double precision default 0.5, b boolean default false, "
             "note varchar(30) default 'new'" +
                 (id.isEmpty() ? QString() : ", " + id) + ")",
             key == "unique index" ? "create unique index people_id on people (id)" : "select 1",
             "insert into people (name, n, x, b, note) values ('Anne', 1, 1.5, true, "
             "null), ('Bob', 2, 2.5, false, ''), ('Carl', 3, 3.5, false, 'x')"});
    }
    QVariant scalar(const QString& sql) { return conn->query(sql).value(0).value(0); }
    std::unique_ptr<Recordset> people(CursorType cursor = CursorType::Static) {
        auto rs = std::make_unique<Recordset>(*conn, "people", "select * from people order by name",
                                              cursor, LockType::Optimistic);
        rs->open();
        return rs;
    }
    static void keys_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("primary key") << "primary key";
        QTest::newRow("unique index") << "unique index";
        QTest::newRow("no key") << "no key";
    }

private slots:
    void init() {
        db = std::make_unique<ServerDatabase>("postgresql");
        if (!db->available())
            return;
        conn = std::make_unique<Connection>(db->connection_string());
        conn->open();
    }
    void cleanup() {
        conn.reset();
        db.reset();
    }

    void server_types_come_back_as_their_kinds() {
        SKIP_WITHOUT_SERVER(*db);
        QVERIFY(conn->server().is_postgresql());
        make_people("primary key");
        auto rs = people();
        QCOMPARE(rs->field("n"), QVariant(1));
        QCOMPARE(rs->field("x"), QVariant(1.5));
        QCOMPARE(rs->field("b"), QVariant(true));
        QCOMPARE(rs->field("name"), QVariant("Anne"));
        QVERIFY(rs->field("note").isNull());
    }

    void writes_find_their_row_data() { keys_data(); }
    void writes_find_their_row() {
        QFETCH(QString, key);
        SKIP_WITHOUT_SERVER(*db);
        make_people(key);
        auto rs = people();
        QVERIFY(rs->updatable());
        rs->move_next(); // Bob
        rs->set_field("n", 20);
        rs->set_field("b", true);
        rs->set_field("note", QVariant());
        rs->update();
        QCOMPARE(conn->query("select n, b, note from people where name = 'Bob'").value(0),
                 (QVariantList{20, true, QVariant()}));
        QCOMPARE(scalar("select count(*) from people where n = 20").toInt(), 1);
        // Written again through the values just stored.
        rs->set_field("x", 9.25);
        rs->update();
        QCOMPARE(scalar("select x from people where name = 'Bob'"), QVariant(9.25));
        rs->delete_row();
        rs->move_next();
        QCOMPARE(scalar("select string_agg(name, ',' order by name) from people"),
                 QVariant("Anne,Carl"));
    }

    void new_rows_read_back_defaults_and_key_data() { keys_data(); }
    void new_rows_read_back_defaults_and_key() {
        QFETCH(QString, key);
        SKIP_WITHOUT_SERVER(*db);
        make_people(key);
        auto rs = people();
        rs->add_new();
        QCOMPARE(rs->field("n"), QVariant(7)); // defaults shown before storing
        QCOMPARE(rs->field("note"), QVariant("new"));
        if (key != "no key")
            QVERIFY(rs->field("id").isNull()); // the server numbers it
        rs->set_field("name", "Dora");
        rs->update();
        if (key != "no key")
            QCOMPARE(rs->field("id"), scalar("select id from people where name = 'Dora'"));
        QCOMPARE(rs->field("b"), QVariant(false));
        // The stored row is found again for the next write.
        rs->set_field("n", 8);
        rs->update();
        QCOMPARE(scalar("select n from people where name = 'Dora'"), QVariant(8));
        QCOMPARE(scalar("select count(*) from people").toInt(), 4);
    }

    void a_changed_key_still_locates_the_row() {
        SKIP_WITHOUT_SERVER(*db);
        make_people("primary key");
        auto rs = people();
        rs->set_field("id", 100);
        rs->update();
        rs->set_field("n", 11);
        rs->update();
        QCOMPARE(conn->query("select id, n from people where name = 'Anne'").value(0),
                 (QVariantList{100, 11}));
    }

    // Another writer changed the column: the write is refused as such, and
    // the row then holds what is stored, nothing pending.
    void a_row_changed_by_another_writer_is_refused_data() { keys_data(); }
    void a_row_changed_by_another_writer_is_refused() {
        QFETCH(QString, key);
        SKIP_WITHOUT_SERVER(*db);
        make_people(key);
        auto rs = people();
        db->run_sql({"update people set n = 50 where name = 'Anne'"});
        rs->set_field("n", 60);
        try {
            rs->update();
            QFAIL("wrote over another writer's change");
        } catch (const DataError& e) {
            QVERIFY(e.row_changed());
        }
        QCOMPARE(scalar("select n from people where name = 'Anne'"), QVariant(50));
        QVERIFY(!rs->has_pending_changes());
        if (key != "no key") // without a key the row cannot be read again
            QCOMPARE(rs->field("n"), QVariant(50));
    }

    // Another session keeps a transaction open on a row: a write of the same
    // row fails after the connection's lock time-out instead of waiting for
    // as long as the other session likes.
    void a_row_locked_by_another_session_fails_instead_of_hanging() {
        SKIP_WITHOUT_SERVER(*db);
        make_people("primary key");
        Connection other(db->connection_string());
        other.open();
        other.begin_transaction();
        other.execute("update people set n = 9 where name = 'Anne'");
        try {
            conn->execute("update people set n = 8 where name = 'Anne'");
            QFAIL("wrote a row another session holds");
        } catch (const DataError& e) {
            QCOMPARE(e.sql_state(), QString("55P03"));
        }
        other.rollback();
        QCOMPARE(scalar("select n from people where name = 'Anne'"), QVariant(1));
    }

    void rows_without_a_key_that_others_equal_are_refused() {
        SKIP_WITHOUT_SERVER(*db);
        make_people("no key");
        db->run_sql({"insert into people (name, n, x, b, note) values ('Bob', 2, 2.5, false, '')"});
        auto rs = people();
        rs->move_next(); // one of the two equal Bobs
        rs->set_field("n", 5);
        QVERIFY_THROWS_EXCEPTION(DataError, rs->update());
        rs->cancel_update();
        QVERIFY_THROWS_EXCEPTION(DataError, rs->delete_row());
        QCOMPARE(scalar("select count(*) from people where name = 'Bob' and n = 2").toInt(), 2);
        // A row no other row equals is still written.
        rs->move_first();
        rs->set_field("n", 5);
        rs->update();
        QCOMPARE(scalar("select n from people where name = 'Anne'"), QVariant(5));
    }

    void rollback_puts_rows_back_and_they_are_written_again() {
        SKIP_WITHOUT_SERVER(*db);
        make_people("primary key");
        auto rs = people();
        conn->begin_transaction();
        rs->set_field("id", 200);
        rs->set_field("n", 30);
        rs->update();
        rs->add_new();
        rs->set_field("name", "Eve");
        rs->update();
        conn->rollback();
        QCOMPARE(scalar("select count(*) from people").toInt(), 3);
        QCOMPARE(scalar("select n from people where name = 'Anne'"), QVariant(1));
        // The rolled-back changes are pending again; dropped, the rows are as stored.
        rs->cancel_batch();
        QCOMPARE(rs->record_count(), 3);
        rs->move_first();
        QCOMPARE(rs->field("n"), QVariant(1));
        QCOMPARE(rs->field("id"), scalar("select id from people where name = 'Anne'"));
        rs->set_field("n", 31);
        rs->update();
        QCOMPARE(scalar("select n from people where name = 'Anne'"), QVariant(31));
    }

    void dynamic_cursor_sees_other_writers_static_does_not() {
        SKIP_WITHOUT_SERVER(*db);
        make_people("primary key");
        auto dynamic = people(CursorType::Dynamic);
        auto fixed = people(CursorType::Static);
        dynamic->move_next(); // Bob
        db->run_sql({"insert into people (name) values ('Abe')",
                     "update people set n = 22 where name = 'Bob'"});
        dynamic->move_first();
        QCOMPARE(dynamic->field("name"), QVariant("Abe"));
        QCOMPARE(dynamic->record_count(), 4);
        dynamic->find("name = 'Bob'");
        QCOMPARE(dynamic->field("n"), QVariant(22));
        fixed->move_first();
        QCOMPARE(fixed->record_count(), 3);
        QCOMPARE(fixed->field("name"), QVariant("Anne"));
    }

    // MariaDB counts the rows an update changed unless asked at connect for
    // the rows it matched: an update that stores the values a row holds
    // already must not read as a row lost, whether the connection text or
    // its data source sets other options of the driver.
    void mariadb_counts_the_rows_an_update_matched_data() {
        QTest::addColumn<QString>("options");
        QTest::newRow("no options") << QString();
        QTest::newRow("other options in the text") << "OPTION=8;";
    }
    void mariadb_counts_the_rows_an_update_matched() {
        QFETCH(QString, options);
        ServerDatabase maria("mariadb");
        SKIP_WITHOUT_SERVER(maria);
        maria.run_sql({"create table t (id integer primary key, n integer)",
                       "insert into t values (1, 5), (2, 5)"});
        Connection c(maria.connection_string() + options);
        c.open();
        QVERIFY(c.server().is_mariadb());
        QCOMPARE(c.execute("update t set n = 5"), 2LL);
        // Another writer stores the very value this recordset then writes.
        Recordset rs(c, "t", "select * from t order by id");
        rs.open();
        maria.run_sql({"update t set n = 7 where id = 1"});
        rs.set_field("n", 7);
        rs.update();
        QCOMPARE(c.query("select n from t where id = 1").value(0).value(0), QVariant(7));
        QVERIFY(!rs.has_pending_changes());
    }
};

QTEST_GUILESS_MAIN(TestRecordsetServers)
#include "test_recordset_servers.moc"
