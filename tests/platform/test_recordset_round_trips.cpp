// The data layer on a database server across a network, where every
// statement waits for the link: a batch of many rows goes in a few
// statements (and still refuses a row another program changed), the driver
// adds no savepoints of its own, a failed statement inside a transaction is
// rolled back and never committed, and another program's changes are looked
// for once an action.
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "tests/support/server_database.h"
#include "tests/support/server_statements.h"

#include <QtTest>
#include <memory>

using namespace data;
using testsupport::ServerDatabase;
using testsupport::ServerStatements;

namespace {

constexpr int row_count = 40;

} // namespace

class TestRecordsetRoundTrips : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerDatabase> db;
    std::unique_ptr<ServerStatements> statements;
    std::unique_ptr<Connection> conn;

    void start(const QString& server) {
        db = std::make_unique<ServerDatabase>(server);
        if (!db->available())
            return;
        statements = std::make_unique<ServerStatements>(*db);
        conn = std::make_unique<Connection>(db->connection_string());
        conn->open();
    }
    // cards: row_count rows with a key, numbered 1.. in key order.
    void make_cards() {
        QStringList rows;
        for (int i = 1; i <= row_count; ++i)
            rows << QString("('card %1', %1, %1.5, 'note %1')").arg(i);
        db->run_sql({"create table cards (name varchar(30), n integer, x double precision, "
                     "note varchar(30), id " +
                         QString(db->is_mariadb() ? "integer auto_increment" : "serial") +
                         " primary key)",
                     "insert into cards (name, n, x, note) values " + rows.join(", ")});
    }
    QList<QVariantList> stored(const QString& columns) {
        return conn->query("select " + columns + " from cards order by id");
    }
    // cards in a batch recordset, every row changed: n set to 100 + its
    // number, the rows of numbers 7 and 8 deleted.
    std::unique_ptr<Recordset> every_card_changed() {
        make_cards();
        auto rs = std::make_unique<Recordset>(*conn, "cards", "select * from cards",
                                              CursorType::Static, LockType::BatchOptimistic);
        rs->open();
        rs->move_first();
        for (int i = 1; i <= row_count; ++i, rs->move_next()) {
            if (i == 7 || i == 8)
                rs->delete_row();
            else
                rs->set_field("n", 100 + i);
        }
        return rs;
    }
    static void servers() {
        QTest::addColumn<QString>("server");
        QTest::newRow("postgresql") << "postgresql";
        QTest::newRow("mariadb") << "mariadb";
    }

private slots:
    void cleanup() {
        conn.reset();
        statements.reset();
        db.reset();
    }

    void a_batch_of_rows_goes_in_a_few_statements_data() { servers(); }
    void a_batch_of_rows_goes_in_a_few_statements() {
        QFETCH(QString, server);
        start(server);
        SKIP_WITHOUT_SERVER(*db);
        auto rs = every_card_changed();
        statements->start(conn.get());
        rs->update_batch();
        // The transaction, one DELETE, one INSERT (and on MariaDB the rows
        // read back), whatever the number of rows: not a write and a read
        // of each.
        QVERIFY2(statements->since_start(*conn) <= 6,
                 qPrintable(statements->texts_since_start(*conn).join("\n")));
        QVERIFY(!rs->has_pending_changes());
        QCOMPARE(rs->record_count(), row_count - 2);
        // Each row kept its key, so the rows keep their order; the values
        // not changed stayed as they were.
        QList<QVariantList> expected;
        for (int i = 1; i <= row_count; ++i)
            if (i != 7 && i != 8)
                expected << QVariantList{i, 100 + i, i + 0.5, QString("note %1").arg(i)};
        QCOMPARE(stored("id, n, x, note"), expected);
        // The recordset holds the rows as stored, and writes them again.
        rs->move_last();
        QCOMPARE(rs->field("n"), QVariant(100 + row_count));
        rs->set_field("note", "last");
        rs->move_first();
        rs->set_field("note", "first");
        rs->update_batch();
        QCOMPARE(stored("note").first().first(), QVariant("first"));
        QCOMPARE(stored("note").last().first(), QVariant("last"));
    }

    void a_batch_refuses_a_row_another_program_changed_data() { servers(); }
    void a_batch_refuses_a_row_another_program_changed() {
        QFETCH(QString, server);
        start(server);
        SKIP_WITHOUT_SERVER(*db);
        auto rs = every_card_changed();
        db->run_sql({"update cards set n = 555 where id = 5"});
        try {
            rs->update_batch();
            QFAIL("the batch was written over another program's change");
        } catch (const DataError& e) {
            QVERIFY2(e.row_changed(), qPrintable(e.description()));
        }
        // Nothing of the batch was stored; the changed row holds what is
        // stored, the others keep their changes for the next write.
        QList<QVariantList> before;
        for (int i = 1; i <= row_count; ++i)
            before << QVariantList{i, i == 5 ? 555 : i};
        QCOMPARE(stored("id, n"), before);
        rs->move_first();
        rs->move(4);
        QCOMPARE(rs->field("n"), QVariant(555));
        QVERIFY(rs->has_pending_changes());
        rs->update_batch();
        QCOMPARE(stored("n").value(4).value(0), QVariant(555));
        QCOMPARE(stored("n").value(5).value(0), QVariant(106));
        QCOMPARE(stored("id").size(), row_count - 2);
    }

    // psqlODBC would set a savepoint before every statement of a transaction
    // and release it after: two more round trips for each.
    void the_driver_adds_no_savepoints() {
        start("postgresql");
        SKIP_WITHOUT_SERVER(*db);
        make_cards();
        statements->start(conn.get());
        Transaction transaction(*conn);
        for (int i = 1; i <= 3; ++i)
            conn->execute("update cards set n = ? where id = ?", {i * 10, i});
        transaction.commit();
        const QStringList texts = statements->texts_since_start(*conn);
        QVERIFY2(texts.filter("savepoint", Qt::CaseInsensitive).isEmpty(),
                 qPrintable(texts.join("\n")));
        QCOMPARE(stored("n").value(2).value(0), QVariant(30));
    }

    void a_failed_statement_goes_back_to_its_savepoint_data() {
        QTest::addColumn<QString>("server");
        for (const char* server : {"sqlite", "postgresql", "mariadb"})
            QTest::newRow(server) << QString(server);
    }
    void a_failed_statement_goes_back_to_its_savepoint() {
        QFETCH(QString, server);
        start(server);
        SKIP_WITHOUT_SERVER(*db);
        db->run_sql({"create table marks (m integer)"});
        Transaction outer(*conn);
        conn->execute("insert into marks values (1)");
        try {
            Transaction inner(*conn);
            conn->execute("insert into marks values (2)");
            conn->execute("insert into no_such_table values (3)");
            QFAIL("a statement on a missing table ran");
        } catch (const DataError&) {
            // The inner transaction went back to its savepoint.
        }
        conn->execute("insert into marks values (4)");
        outer.commit();
        QCOMPARE(conn->query("select m from marks order by m"), (QList<QVariantList>{{1}, {4}}));
    }

    // PostgreSQL ends a transaction at a failed statement and would answer a
    // commit by rolling back without a word: the commit is refused.
    void a_transaction_with_a_failed_statement_is_not_committed() {
        start("postgresql");
        SKIP_WITHOUT_SERVER(*db);
        db->run_sql({"create table marks (m integer)"});
        conn->begin_transaction();
        conn->execute("insert into marks values (1)");
        QVERIFY_THROWS_EXCEPTION(DataError, conn->execute("insert into no_such_table values (2)"));
        QVERIFY_THROWS_EXCEPTION(DataError, conn->commit());
        QVERIFY(!conn->in_transaction());
        QCOMPARE(conn->query("select count(*) from marks").value(0).value(0).toInt(), 0);
        // The connection goes on.
        Transaction next(*conn);
        conn->execute("insert into marks values (3)");
        next.commit();
        QCOMPARE(conn->query("select m from marks"), (QList<QVariantList>{{3}}));
    }

    // A dynamic recordset looks for another program's changes with a
    // question to the server: asked as an action begins, its answer stands
    // for the moves of that action; a write of another connection of this
    // program is seen at once.
    void another_programs_changes_are_looked_for_once_an_action_data() { servers(); }
    void another_programs_changes_are_looked_for_once_an_action() {
        QFETCH(QString, server);
        start(server);
        SKIP_WITHOUT_SERVER(*db);
        make_cards();
        Recordset rs(*conn, "cards", "select * from cards", CursorType::Dynamic,
                     LockType::Optimistic);
        rs.open();
        conn->reconnect_if_lost(); // an action begins
        rs.move_first();           // its first move looks for changes
        statements->start(conn.get());
        for (int i = 0; i < 5; ++i) {
            rs.move_first();
            rs.move_last();
        }
        QCOMPARE(statements->since_start(*conn), 0);
        Connection other(db->connection_string());
        other.open();
        other.execute("update cards set n = 0 where id = 1");
        rs.move_first();
        QCOMPARE(rs.field("n"), QVariant(0));
        // The next action sees another program's change.
        db->run_sql({"update cards set n = -1 where id = 1"});
        conn->reconnect_if_lost();
        rs.move_first();
        QCOMPARE(rs.field("n"), QVariant(-1));
    }
};

QTEST_GUILESS_MAIN(TestRecordsetRoundTrips)
#include "test_recordset_round_trips.moc"
