// Writes that fail the way a real database file fails them (a refusing
// trigger, a full file, a read-only connection) inside transactions: what
// is stored afterwards, and what the recordsets show.
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "tests/support/failing_write.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>
#include <memory>
#include <optional>

using namespace data;
using testsupport::FailingWrite;
using testsupport::WriteFault;

class TestRecordsetFailures : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempOdbc> odbc;
    std::unique_ptr<Connection> conn;
    std::unique_ptr<Connection> reader; // sees only what is committed
    QString db;

    // Committed rows of key in table.
    int stored(const QString& table, const QString& key) {
        return reader->query("select count(*) from " + table + " where date = ?", {key})
            .at(0)
            .at(0)
            .toInt();
    }
    void insert(const QString& table, const QString& key) {
        conn->execute("insert into " + table + " (date) values (?)", {key});
    }

private slots:
    void initTestCase() {
        odbc = std::make_unique<testsupport::TempOdbc>();
        db = odbc->path("t.db");
        odbc->add_data_source("Test", db);
    }

    void init() {
        odbc->make_database("t.db", false);
        testsupport::TempOdbc::run_sql(
            db, "CREATE TABLE rounds (date VARCHAR(14), n INTEGER DEFAULT 0);"
                "CREATE TABLE other (date VARCHAR(14), n INTEGER DEFAULT 0);"
                "INSERT INTO other (date) VALUES ('kept');");
        conn = std::make_unique<Connection>("DSN=Test;");
        conn->open();
        reader = std::make_unique<Connection>("DSN=Test;");
        reader->open();
    }

    void cleanup() {
        reader.reset();
        conn.reset();
    }

    void the_guard_commits_or_rolls_back_data() {
        QTest::addColumn<bool>("committed");
        QTest::addColumn<bool>("nested");
        QTest::addColumn<bool>("thrown");
        QTest::addColumn<int>("expected");
        QTest::newRow("committed") << true << false << false << 1;
        QTest::newRow("left without commit") << false << false << false << 0;
        QTest::newRow("left by an exception") << false << false << true << 0;
        QTest::newRow("inner left, outer committed") << false << true << false << 0;
        QTest::newRow("inner and outer committed") << true << true << false << 1;
    }
    void the_guard_commits_or_rolls_back() {
        QFETCH(bool, committed);
        QFETCH(bool, nested);
        QFETCH(bool, thrown);
        QFETCH(int, expected);
        try {
            Transaction outer(*conn);
            insert("other", "outer");
            {
                std::unique_ptr<Transaction> inner;
                if (nested)
                    inner = std::make_unique<Transaction>(*conn);
                insert("rounds", "r");
                if (thrown)
                    throw std::runtime_error("stop");
                if (inner && committed)
                    inner->commit();
            }
            QCOMPARE(conn->transaction_depth(), 1);
            if (committed || nested)
                outer.commit();
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!conn->in_transaction());
        QCOMPARE(stored("rounds", "r"), expected);
        QCOMPARE(stored("other", "outer"), committed || nested ? 1 : 0);
    }

    // The failed transaction stores nothing; the next one really begins (a
    // write left uncommitted is not stored) and a committed one stores its
    // row once.
    void after_a_failed_write_the_next_transaction_stores_once_data() {
        FailingWrite::add_data_rows();
    }
    void after_a_failed_write_the_next_transaction_stores_once() {
        QFETCH(WriteFault, fault);
        auto failing = std::make_unique<FailingWrite>(*conn, fault, "rounds");
        try {
            Transaction transaction(*conn);
            conn->execute("update other set n = 1");
            insert("rounds", "r");
            transaction.commit();
            QFAIL("the write was not refused");
        } catch (const DataError& e) {
            QVERIFY2(e.description().contains(failing->driver_text()), qPrintable(e.description()));
        }
        QVERIFY(!conn->in_transaction());
        failing->lift();
        QCOMPARE(stored("rounds", "r"), 0);
        QCOMPARE(reader->query("select n from other").at(0).at(0).toInt(), 0);
        {
            Transaction left(*conn);
            insert("rounds", "left");
        }
        QCOMPARE(stored("rounds", "left"), 0);
        for (int save = 0; save < 2; ++save) {
            Transaction transaction(*conn);
            conn->execute("delete from rounds where date = ?", {"r"});
            insert("rounds", "r");
            transaction.commit();
        }
        QCOMPARE(stored("rounds", "r"), 1);
    }

    // The database may end a transaction by itself (a full file): writes
    // made after that in the same transaction are not stored on their own,
    // and its commit fails.
    void a_transaction_the_database_ended_is_not_committed_in_part() {
        FailingWrite full(*conn, WriteFault::FullDatabase, "rounds");
        Transaction transaction(*conn);
        insert("other", "before");
        QVERIFY_THROWS_EXCEPTION(DataError, insert("rounds", "r"));
        insert("other", "after");
        QVERIFY_THROWS_EXCEPTION(DataError, transaction.commit());
        QVERIFY(!conn->in_transaction());
        QCOMPARE(stored("other", "before"), 0);
        QCOMPARE(stored("other", "after"), 0);
    }

    // A recordset that read rows inside a transaction shows none of them
    // once the transaction is rolled back; a row written through another
    // recordset in it comes back as that recordset's pending change.
    void a_rollback_takes_rows_out_of_recordsets_read_inside_data() {
        QTest::addColumn<CursorType>("cursor");
        QTest::addColumn<bool>("nested");
        QTest::newRow("static") << CursorType::Static << false;
        QTest::newRow("dynamic") << CursorType::Dynamic << false;
        QTest::newRow("static, inner level") << CursorType::Static << true;
    }
    void a_rollback_takes_rows_out_of_recordsets_read_inside() {
        QFETCH(CursorType, cursor);
        QFETCH(bool, nested);
        Recordset rs(*conn, "other", "select * from other", cursor, LockType::Optimistic);
        Recordset written(*conn, "rounds", "select * from rounds", CursorType::Static,
                          LockType::Optimistic);
        written.open();
        std::optional<Transaction> outer(std::in_place, *conn);
        {
            std::optional<Transaction> inner;
            if (nested)
                inner.emplace(*conn);
            written.add_new();
            written.set_field(0, "r");
            written.update();
            QVERIFY(!written.has_pending_changes());
            insert("other", "rolled back");
            rs.open();
            QCOMPARE(rs.record_count(), 2);
            if (!nested)
                outer.reset(); // ends without commit
        }
        QCOMPARE(rs.record_count(), 1);
        rs.move_first();
        QCOMPARE(rs.field(0).toString(), QString("kept"));
        QVERIFY(written.has_pending_changes());
    }
};

QTEST_MAIN(TestRecordsetFailures)
#include "test_recordset_failures.moc"
