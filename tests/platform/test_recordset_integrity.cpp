// Writes under a recordset while the database changes beneath it: other
// connections, rollbacks, locks and reused rowids. A write is stored where it
// belongs or fails loudly.
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/platform/people_database.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace data;
using people_database::OtherProcess;

namespace {

// Treats Int, LongLong and Double all as one kind, so a value's kind can be compared without
// caring which width or numeric type the driver chose.
bool is_number(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

// Every test slot runs against a people database rebuilt by init and a connection opened
// afterwards. Rows are reached by name (Anne, Bob, Carl, Dan), and Dan holds the highest rowid.
class TestRecordsetIntegrity : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempOdbc> odbc;
    // The connection every recordset, scalar and count in a test goes through. It is opened in
    // init and dropped in cleanup.
    std::unique_ptr<Connection> conn;
    // The database returned by add_test_source. OtherProcess and run_sql use it to reach the same
    // file as the connection.
    QString db;

    // Builds a recordset on the test's connection, opens it and hands it back. It defaults to an
    // optimistic lock and a static cursor. The tests expect the first row (Anne in people) to be
    // current right after this returns.
    std::unique_ptr<Recordset> rs(const QString& sql, LockType lock = LockType::Optimistic,
                                  CursorType cursor = CursorType::Static) {
        auto r = std::make_unique<Recordset>(*conn, "t", sql, cursor, lock);
        r->open();
        return r;
    }
    // Reads the first column of the first row through the test's own connection, so it also sees
    // what that connection's open transaction has written.
    QVariant scalar(const QString& sql) { return conn->query(sql).value(0).value(0); }
    // Counts the people rows that match the given condition. The condition is pasted into the SQL
    // as it stands, so callers pass literal SQL.
    int count(const QString& where) {
        return scalar("select count(*) from people where " + where).toInt();
    }
    // A write that another connection's change refused: it raises saying
    // whether the row was changed or removed, never the bare "cannot be
    // located".
    static void expect_refused(const std::function<void()>& write, bool removed) {
        // If the write returns normally, QFAIL records the failure and leaves this function. Only
        // a DataError counts as a refusal.
        try {
            write();
            QFAIL("the write went through");
        } catch (const DataError& e) {
            // The two flags must be exact opposites: a refused write is reported either as removed
            // or as changed, never both and never neither.
            QCOMPARE(e.row_removed(), removed);
            QCOMPARE(e.row_changed(), !removed);
            QVERIFY2(!e.description().contains("cannot be located", Qt::CaseInsensitive),
                     qPrintable(e.description()));
        }
    }

private slots:
    // The temporary ODBC setup lives for the whole test case; only the data is rebuilt per test.
    void initTestCase() {
        odbc = std::make_unique<testsupport::TempOdbc>();
        db = people_database::add_test_source(*odbc);
    }
    // The work table's v column has no declared type and holds the text '3', the integer 4 and the
    // real 0.5. values_read_as_their_kind sums these to 7.5. The view grown is for the
    // updatability test.
    void init() {
        people_database::make_fresh(
            *odbc, db,
            "INSERT INTO people VALUES ('Dan', 4, 4.5, 0, 'y');"
            "CREATE TABLE work (a VARCHAR(10), v);"
            "INSERT INTO work VALUES ('t', '3');INSERT INTO work VALUES ('u', 4);"
            "INSERT INTO work VALUES ('w', 0.5);"
            "CREATE VIEW grown AS SELECT name, n FROM people WHERE n > 1;");
        // Opened only after make_fresh, so the connection sees the freshly built tables.
        conn = std::make_unique<Connection>("DSN=Test;");
        conn->open();
    }
    void cleanup() { conn.reset(); }
    void cleanupTestCase() { odbc.reset(); }

    // The current row is gone (or replaced by a newcomer on its rowid) when
    // the write comes: it raises, and nothing stays pending: the row shows
    // what is stored under it (the newcomer), or what was read when it is
    // gone. Deleting a row that is gone already is done.
    void stale_row_write_raises_and_leaves_nothing_pending_data() {
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("reuse_rowid");
        QTest::addColumn<bool>("is_delete");
        QTest::addColumn<bool>("second_connection");
        // Lock types go into the data table as int and are turned back with LockType(lock) in the
        // test.
        const int opt = int(LockType::Optimistic), batch = int(LockType::BatchOptimistic);
        QTest::newRow("edit of a deleted row") << opt << false << false << false;
        QTest::newRow("edit, row deleted by another connection") << opt << false << false << true;
        QTest::newRow("delete of a deleted row") << opt << false << true << false;
        QTest::newRow("batch edit of a deleted row") << batch << false << false << false;
        QTest::newRow("edit of a row whose rowid was reused") << opt << true << false << false;
        QTest::newRow("delete of a row whose rowid was reused") << opt << true << true << false;
        // On another connection with a reused rowid, the batch edit is cached by update and
        // refused as changed (not removed) only by update_batch.
        QTest::newRow("batch edit, rowid reused") << batch << true << false << true;
    }
    void stale_row_write_raises_and_leaves_nothing_pending() {
        QFETCH(int, lock);
        QFETCH(bool, reuse_rowid);
        QFETCH(bool, is_delete);
        QFETCH(bool, second_connection);
        auto r = rs("select * from people", LockType(lock));
        // Dan has rowid 4, the highest, so a row inserted after his delete takes over that rowid.
        r->move_last(); // Dan, the highest rowid
        Connection other("DSN=Test;");
        other.open();
        // The delete runs either on the recordset's own connection or on a second one; both must
        // leave the current row stale.
        Connection& writer = second_connection ? other : *conn;
        writer.execute("delete from people where name = 'Dan'");
        if (reuse_rowid) {
            writer.execute("insert into people (name, n) values ('Newcomer', 9)");
            // SQLite gives a new row the largest rowid plus one. With Dan's 4 gone, the largest is
            // 3, so Newcomer gets 4, Dan's old rowid.
            QCOMPARE(scalar("select rowid from people where name = 'Newcomer'").toInt(), 4);
        }
        // What the current row must show after the write: the newcomer now stored under the rowid,
        // or Dan's values as read when the rowid is empty.
        const QString shown = reuse_rowid ? "Newcomer" : "Dan";
        if (is_delete) {
            if (reuse_rowid)
                expect_refused([&] { r->delete_row(); }, false);
            else
                r->delete_row();
            QCOMPARE(r->current_row_deleted(), !reuse_rowid);
            if (reuse_rowid)
                QCOMPARE(r->field("name").toString(), shown);
        } else {
            r->set_field("n", 42);
            // Under a batch lock, update only caches the edit; the refusal comes from
            // update_batch.
            if (LockType(lock) == LockType::BatchOptimistic) {
                r->update();
                expect_refused([&] { r->update_batch(); }, !reuse_rowid);
            } else {
                expect_refused([&] { r->update(); }, !reuse_rowid);
                // After the refusal the optimistic recordset is out of edit mode, not stuck
                // half-way through an edit.
                QCOMPARE(r->edit_mode(), EditMode::None);
            }
            QVERIFY(!r->has_pending_changes());
            QCOMPARE(r->field("name").toString(), shown);
            // Either the newcomer's stored 9 or Dan's n of 4 as read; the rejected 42 is gone from
            // the row.
            QCOMPARE(r->field("n").toInt(), reuse_rowid ? 9 : 4);
        }
        // The 42 never reached any row, and the newcomer row is still there with its own n of 9.
        QCOMPARE(count("n = 42"), 0);
        QCOMPARE(count("name = 'Newcomer'"), reuse_rowid ? 1 : 0);
        QCOMPARE(count("name = 'Newcomer' and n = 9"), reuse_rowid ? 1 : 0);
    }

    // The rows read compared with the rows stored: another connection's
    // change to any column of them, a row added among them or one removed,
    // tells; the recordset's own pending work (an edit, a new row, a row set
    // aside) does not, nor a change to a row the command does not read.
    void stored_as_read_data() {
        QTest::addColumn<QString>("other_change");
        QTest::addColumn<bool>("as_read");
        QTest::newRow("nothing") << QString() << true;
        QTest::newRow("a column no edit touches")
            << "update people set note = 'z' where name = 'Bob'" << false;
        QTest::newRow("the column edited here")
            << "update people set n = 7 where name = 'Anne'" << false;
        QTest::newRow("a row added") << "insert into people (name, n) values ('Eve', 2)" << false;
        QTest::newRow("a row removed") << "delete from people where name = 'Bob'" << false;
        // Carl is the row set aside in the recordset, yet another connection's change to him still
        // counts as a difference.
        QTest::newRow("the row set aside here, changed")
            << "update people set x = 9 where name = 'Carl'" << false;
        // Dan has n = 4 and falls outside n < 4, so a change to him is not among the rows read.
        QTest::newRow("a row not read") << "update people set n = 8 where name = 'Dan'" << true;
    }
    void stored_as_read() {
        QFETCH(QString, other_change);
        QFETCH(bool, as_read);
        // Reads Anne, Bob and Carl in order of n, with Anne current first.
        auto r = rs("select * from people where n < 4 order by n", LockType::BatchOptimistic);
        // The batch lock only caches this edit; the database keeps Anne's old n.
        r->set_field("n", 5); // Anne
        r->update();
        r->move_last(); // Carl
        // The recordset's own pending work is three things: Anne edited, Carl set aside and Zed
        // added. None of it may make stored_as_read false.
        r->set_aside_current();
        r->add_new();
        r->set_field("name", "Zed");
        r->update();
        if (!other_change.isEmpty()) {
            Connection other("DSN=Test;");
            other.open();
            other.execute(other_change);
        }
        QCOMPARE(r->stored_as_read(), as_read);
        // Checking leaves the pending work in place.
        QVERIFY(r->has_pending_changes());
    }

    // A row read again drops its pending change and holds what is stored;
    // its next write is checked against that.
    void reread_current_takes_the_stored_row() {
        auto r = rs("select * from people");
        // set_field alone opens an edit on Anne without storing it.
        r->set_field("note", "mine"); // Anne
        Connection other("DSN=Test;");
        other.open();
        other.execute("update people set n = 7 where name = 'Anne'");
        // Rereading drops the pending note and takes Anne's stored row, including the 7 written by
        // the other connection.
        r->reread_current();
        QCOMPARE(r->edit_mode(), EditMode::None);
        QCOMPARE(r->field("n").toInt(), 7);
        QVERIFY(r->field("note").isNull());
        // The next write is checked against the reread values, so the other connection's earlier
        // change of n no longer refuses it.
        r->set_field("n", 8);
        r->update();
        QCOMPARE(count("name = 'Anne' and n = 8"), 1);
    }

    // Another connection changed the row after it was read. A write carries
    // only the columns whose value differs from what was read, checked
    // against only those: a change of another column goes through and both
    // are kept; a change of the same column is refused, the row then holds
    // what is stored, and the same change set again is written (the last
    // save wins).
    void a_write_carries_only_the_changed_columns_data() {
        QTest::addColumn<QString>("other_change");
        QTest::addColumn<bool>("refused");
        // The other connection changes only x, which this write does not carry, so both changes
        // end up stored.
        QTest::newRow("another column") << "x = 9.5" << false;
        QTest::newRow("the same column") << "n = 50" << true;
        // The other connection already stored 60, the very value this write sets, and the write is
        // expected to go through.
        QTest::newRow("the same column, to the same value") << "n = 60" << false;
    }
    void a_write_carries_only_the_changed_columns() {
        QFETCH(QString, other_change);
        QFETCH(bool, refused);
        auto r = rs("select * from people");
        Connection other("DSN=Test;");
        other.open();
        other.execute("update people set " + other_change + " where name = 'Anne'");
        // Anne's x read as 1.5, so this set leaves x out of the write and out of its check.
        r->set_field("x", 1.5); // the value read: not written, not checked
        // Also equal to the value read, so name is neither written nor checked.
        r->set_field("name", QString("Anne"));
        r->set_field("n", 60);
        if (refused) {
            expect_refused([&] { r->update(); }, false);
            // After the refusal the row holds the stored 50, and the database still has it.
            QCOMPARE(r->field("n").toInt(), 50);
            QCOMPARE(count("name = 'Anne' and n = 50"), 1);
            // Now that the row matches what is stored, the same change passes its check and the
            // last save wins.
            r->set_field("n", 60);
            r->update();
        } else {
            r->update();
        }
        QCOMPARE(count("name = 'Anne' and n = 60"), 1);
        // x is the other connection's 9.5 when it changed x; otherwise Anne's untouched 1.5.
        QCOMPARE(scalar("select x from people where name = 'Anne'").toDouble(),
                 other_change.startsWith("x") ? 9.5 : 1.5);
        QCOMPARE(r->field("x").toDouble(), other_change.startsWith("x") ? 9.5 : 1.5);
        QVERIFY(!r->has_pending_changes());
    }

    // A rolled-back (or failed) transaction leaves the recordsets that wrote
    // in it with their changes pending again: the next save stores them.
    void rolled_back_writes_are_pending_again_data() {
        QTest::addColumn<int>("lock");
        QTest::addColumn<QString>("change");
        const int opt = int(LockType::Optimistic), batch = int(LockType::BatchOptimistic);
        QTest::newRow("new row") << opt << "add";
        QTest::newRow("edited row") << opt << "edit";
        QTest::newRow("deleted row") << opt << "delete";
        QTest::newRow("batch: new, edited and deleted rows") << batch << "all";
    }
    void rolled_back_writes_are_pending_again() {
        QFETCH(int, lock);
        QFETCH(QString, change);
        const bool batch = LockType(lock) == LockType::BatchOptimistic;
        auto r = rs("select * from people", LockType(lock));
        // The transaction opens before any write, so the rollback covers every change below.
        conn->begin_transaction();
        if (change == "edit" || change == "all") {
            r->set_field("n", 10);
            r->update();
        }
        if (change == "delete" || change == "all") {
            // Moves to Bob and deletes him.
            r->move_next();
            r->delete_row();
        }
        if (change == "add" || change == "all") {
            r->add_new();
            r->set_field("name", QString("Eve"));
            r->update();
        }
        // Under a batch lock the cached changes reach the database only here, inside the
        // transaction.
        if (batch)
            r->update_batch();
        conn->rollback();
        // After the rollback neither Eve nor Anne's n = 10 is stored, and Bob is back.
        QCOMPARE(count("name = 'Eve' or n = 10"), 0);
        QCOMPARE(count("name = 'Bob'"), 1);
        if (change == "add" || change == "all") {
            // The window sets its fields again and saves.
            r->set_field("n", 7);
            r->update();
        }
        // The batch sends every change the rollback made pending again.
        if (batch)
            r->update_batch();
        else if (change == "delete")
            r->move_next(); // leaving the row; it is deleted again or still shown
        QCOMPARE(count("name = 'Eve' and n = 7"), change == "add" || change == "all" ? 1 : 0);
        if (change == "edit" || change == "all") {
            if (!batch) {
                // In the optimistic edit case, leaving Anne is expected to store her edit, pending
                // again, as n = 10.
                r->move_first();
                r->move_next();
            }
            QCOMPARE(count("name = 'Anne' and n = 10"), 1);
        }
        if (change == "delete" || change == "all")
            QCOMPARE(count("name = 'Bob'"), batch ? 0 : 1);
    }

    void failed_commit_leaves_the_new_row_pending() {
        auto r = rs("select * from people");
        {
            // The other process's open read transaction, kept until its COMMIT, is what the test
            // expects to make this connection's commit fail.
            OtherProcess reader(db);
            QVERIFY(reader.run("BEGIN; SELECT count(*) FROM people;"));
            conn->begin_transaction();
            r->add_new();
            r->set_field("name", QString("Eve"));
            r->update();
            QVERIFY_THROWS_EXCEPTION(DataError, conn->commit());
            // Ends the reader's transaction before the block closes.
            QVERIFY(reader.run("COMMIT;"));
        }
        QCOMPARE(count("name = 'Eve'"), 0);
        // After the failed commit the recordset is back in add mode with Eve's fields. The update
        // below then stores her with no transaction open.
        QCOMPARE(r->edit_mode(), EditMode::AddNew);
        r->update();
        QCOMPARE(count("name = 'Eve'"), 1);
    }

    void nested_rollback_keeps_the_outer_transaction_data() {
        QTest::addColumn<bool>("through_batch");
        QTest::newRow("inner begin and rollback") << false;
        QTest::newRow("failing batch update inside") << true;
    }
    void nested_rollback_keeps_the_outer_transaction() {
        QFETCH(bool, through_batch);
        auto r = rs("select * from people", LockType::BatchOptimistic);
        conn->begin_transaction();
        conn->execute("insert into people (name) values ('Outer')");
        if (through_batch) {
            r->set_field("n", 10);
            r->move_next();
            // name is NOT NULL, so the batch holding Anne's n = 10 and Bob's empty name fails as a
            // whole.
            r->set_field("name", QVariant()); // NOT NULL: the batch fails
            QVERIFY_THROWS_EXCEPTION(DataError, r->update_batch());
        } else {
            conn->begin_transaction();
            conn->execute("insert into people (name) values ('Inner')");
            conn->rollback();
        }
        conn->execute("insert into people (name) values ('Outer 2')");
        conn->commit();
        // Both outer inserts are committed; neither the inner insert nor the failed batch leaves
        // anything behind.
        QCOMPARE(count("name like 'Outer%'"), 2);
        QCOMPARE(count("name = 'Inner' or n = 10"), 0);
    }

    void close_rolls_back_every_level() {
        conn->begin_transaction();
        conn->execute("insert into people (name) values ('Outer')");
        conn->begin_transaction();
        conn->execute("insert into people (name) values ('Inner')");
        // Closing with two transaction levels open discards both.
        conn->close();
        conn->open();
        QCOMPARE(count("name in ('Outer', 'Inner')"), 0);
        // After reopening, the connection is back in autocommit: the other connection below sees
        // this row with no commit.
        conn->execute("insert into people (name) values ('After')"); // autocommit again
        Connection other("DSN=Test;");
        other.open();
        QCOMPARE(other.query("select count(*) from people where name = 'After'")[0][0].toInt(), 1);
    }

    void values_read_as_their_kind_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("expected");
        QTest::newRow("boolean holding -1 and 2")
            << "select b from people order by name" << QVariantList{true, true, false, false};
        // The untyped v holds '3', 4 and 0.5, and their sum of 7.5 is expected as a number.
        QTest::newRow("sum of an untyped column") << "select sum(v) from work" << QVariantList{7.5};
        QTest::newRow("case giving texts and numbers")
            << "select case when n > 2 then n * 1.5 else 'none' end from people order by name"
            << QVariantList{"none", "none", 4.5, 6.0};
        // A count of 4 plus 1 is 5, expected as a number and not as text.
        QTest::newRow("integer expression") << "select count(*) + 1 from people" << QVariantList{5};
    }
    void values_read_as_their_kind() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, expected);
        // Written straight into the database file, outside the test's connection, before the
        // recordset opens.
        testsupport::TempOdbc::run_sql(db, "UPDATE people SET b = -1 WHERE name = 'Anne';"
                                           "UPDATE people SET b = 2 WHERE name = 'Bob';");
        auto r = rs(sql);
        QVariantList got;
        for (; !r->eof(); r->move_next())
            got << r->field(0);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) {
            // Kinds must match: number with number, bool with bool; otherwise the message names
            // the type read.
            QVERIFY2(is_number(got[i]) == is_number(expected[i]) &&
                         (got[i].typeId() == QMetaType::Bool) ==
                             (expected[i].typeId() == QMetaType::Bool),
                     qPrintable(QString("row %1: %2").arg(i).arg(got[i].typeName())));
            // Values are compared as text, so a double 6.0 matches the expected 6.0 even if read
            // as an integer kind.
            QCOMPARE(got[i].toString(), expected[i].toString());
        }
    }

    void texts_written_into_number_columns_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored"); // typeof and value; empty: refused
        // The spaces are dropped and the text is stored as the integer 12.
        QTest::newRow("integer from text") << "n" << QVariant(" 12 ") << "integer 12";
        QTest::newRow("double from text") << "x" << QVariant("72.5") << "real 72.5";
        // typeof gives null and the null value prints as empty, hence "null " with a trailing
        // space.
        QTest::newRow("empty text is Null") << "n" << QVariant("") << "null ";
        QTest::newRow("blank text is Null") << "x" << QVariant("  ") << "null ";
        // An empty expectation means set_field itself must refuse the value.
        QTest::newRow("not a number into integer") << "n" << QVariant("12a") << "";
        QTest::newRow("not a number into double") << "x" << QVariant("abc") << "";
        // A text column keeps '007' as text, leading zeros included.
        QTest::newRow("text column keeps text") << "note" << QVariant("007") << "text 007";
    }
    void texts_written_into_number_columns() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        auto r = rs("select * from people");
        const QString before = r->field(column).toString();
        if (stored.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(DataError, r->set_field(column, value));
            // The refusal comes before any edit starts: the row keeps its value and edit mode
            // stays None.
            QCOMPARE(r->edit_mode(), EditMode::None);
            QCOMPARE(r->field(column).toString(), before);
            return;
        }
        r->set_field(column, value);
        r->update();
        // typeof shows the storage class the value was actually stored with, not the column's
        // declared type.
        auto row = conn->query("select typeof(" + column + "), " + column +
                               " from people where name = 'Anne'");
        QCOMPARE(row[0][0].toString() + " " + row[0][1].toString(), stored);
    }

    void null_set_on_a_new_row_is_stored_as_null() {
        auto r = rs("select * from people");
        r->add_new();
        r->set_field("name", QString("Eve"));
        r->set_field("n", QVariant());
        r->update();
        // n set to Null stays Null, while the untouched x is expected to come out 0.
        QCOMPARE(count("name = 'Eve' and n is null and x = 0"), 1);
    }

    // Another writer deletes the current row of a dynamic recordset: the next
    // move lands on its neighbour, not one further.
    void dynamic_move_off_a_vanished_row_data() {
        QTest::addColumn<QString>("delete_sql");
        QTest::addColumn<bool>("second_connection");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("lands_on");
        QTest::newRow("next, same connection")
            << "delete from people where name = 'Bob'" << false << 1 << "Carl";
        QTest::newRow("previous, same connection")
            << "delete from people where name = 'Bob'" << false << -1 << "Anne";
        QTest::newRow("next, other connection")
            << "delete from people where name = 'Bob'" << true << 1 << "Carl";
        // A delete naming the table with its schema must also be noticed.
        QTest::newRow("next, schema-qualified table")
            << "delete from main.people where name = 'Bob'" << false << 1 << "Carl";
        // With Bob and Carl both gone, the next move lands on Dan.
        QTest::newRow("next, Bob and Carl gone")
            << "delete from people where name in ('Bob', 'Carl')" << true << 1 << "Dan";
    }
    void dynamic_move_off_a_vanished_row() {
        QFETCH(QString, delete_sql);
        QFETCH(bool, second_connection);
        QFETCH(int, step);
        QFETCH(QString, lands_on);
        auto r = rs("select * from people", LockType::Optimistic, CursorType::Dynamic);
        // Bob is current when the delete comes.
        r->move_next();
        QCOMPARE(r->field("name").toString(), QString("Bob"));
        Connection other("DSN=Test;");
        other.open();
        (second_connection ? other : *conn).execute(delete_sql);
        // A relative move of one forward or back, from a row that no longer exists.
        r->move(step);
        QCOMPARE(r->field("name").toString(), lands_on);
        // The dynamic recordset's count follows the table after the delete.
        QCOMPARE(r->record_count(), scalar("select count(*) from people").toInt());
    }

    // Deleting two rows in three of many: the recordset drops them as it
    // goes (and puts them back when the transaction is rolled back).
    void long_delete_walk_data() {
        QTest::addColumn<bool>("rolled_back");
        QTest::newRow("kept") << false;
        QTest::newRow("rolled back") << true;
    }
    void long_delete_walk() {
        QFETCH(bool, rolled_back);
        const int n = 3000;
        // The recursive CTE fills many with 0 to n - 1, which is 3000 rows.
        testsupport::TempOdbc::run_sql(
            db, QString("CREATE TABLE many (i INTEGER);"
                        "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k "
                        "WHERE i < %1) INSERT INTO many SELECT i FROM k;")
                    .arg(n - 1));
        // Skips waiting for disk syncs on this connection, which only speeds up the many deletes.
        conn->execute("pragma synchronous = off");
        auto r = rs("select * from many");
        if (rolled_back)
            conn->begin_transaction();
        while (!r->eof()) {
            // Deletes each value that is not a multiple of 3, so two rows in every three go.
            if (r->field(0).toInt() % 3 != 0)
                r->delete_row();
            r->move_next();
        }
        if (rolled_back)
            conn->rollback();
        // Kept: 3000 / 3 = 1000 rows holding 0, 3, …, 2997. Rolled back: all 3000, with step 1.
        const int kept = rolled_back ? n : n / 3;
        const int step = rolled_back ? 1 : 3;
        QCOMPARE(scalar("select count(*) from many").toInt(), kept);
        QCOMPARE(r->record_count(), kept);
        for (int k : {0, 1, kept / 2, kept - 1})
            QCOMPARE(r->value_at(k, 0).toInt(), k * step);
        r->move_last();
        // Positions start at 0, so the last of the 1000 rows is at 999.
        QCOMPARE(r->absolute_position(), kept - 1);
        r->move_previous();
        // One row back from 2997 is row 998, which holds 2994 when the deletes are kept.
        QCOMPARE(r->field(0).toInt(), (kept - 2) * step);
        r->set_absolute_position(kept / 2);
        QCOMPARE(r->field(0).toInt(), kept / 2 * step);
    }

    void open_under_a_write_lock_raises_after_the_timeout() {
        OtherProcess holder(db);
        // The other process holds an exclusive lock with a write, so even opening to read must
        // wait and then fail.
        QVERIFY(holder.run("BEGIN EXCLUSIVE; INSERT INTO people (name) VALUES ('held');"));
        Recordset r(*conn, "t", "select * from people");
        QElapsedTimer t;
        t.start();
        try {
            r.open();
            QFAIL("opened under an exclusive lock");
        } catch (const DataError& e) {
            QVERIFY2(e.description().contains("locked"), qPrintable(e.description()));
        }
        // The failed open leaves the recordset closed.
        QVERIFY(!r.is_open());
        // It waited out the data source's busy time-out before giving up.
        QVERIFY2(t.elapsed() >= testsupport::busy_timeout_ms,
                 qPrintable(QString::number(t.elapsed())));
    }

    void updatable_only_when_the_table_has_rowids_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("updatable");
        QTest::newRow("table") << "select * from people" << true;
        QTest::newRow("view") << "select * from grown" << false;
        QTest::newRow("literal holding LIMIT, JOIN and UNION")
            << "select * from people where note <> 'LIMIT 1 JOIN x UNION' order by name" << true;
        QTest::newRow("literal holding ORDER BY")
            << "select * from people where note <> ' order by x' order by name" << true;
        // A real LIMIT makes the recordset read-only.
        QTest::newRow("real limit") << "select * from people limit 2" << false;
        QTest::newRow("real join") << "select * from people join work" << false;
    }
    void updatable_only_when_the_table_has_rowids() {
        QFETCH(QString, sql);
        QFETCH(bool, updatable);
        auto r = rs(sql);
        QCOMPARE(r->updatable(), updatable);
        if (updatable) {
            // Edits the first row read; exactly one row may come out with n = 77.
            r->set_field("n", 77);
            r->update();
            QCOMPARE(count("n = 77"), 1);
        }
    }

    // Whatever indexes exist: rowid order without ORDER BY, ties by rowid.
    void natural_order_holds_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("names");
        QTest::newRow("no order by, covering index") << "select name from people"
                                                     << "Anne Bob Carl Dan";
        // Only Bob, Carl and Dan have b = 0, and they come in rowid order despite the index
        // ordered by name descending.
        QTest::newRow("no order by, index in where") << "select name, b from people where b = 0"
                                                     << "Bob Carl Dan";
        // Bob, Carl and Dan tie on b and keep rowid order, and Anne's larger b puts her last.
        QTest::newRow("ties of an order by") << "select name from people order by b"
                                             << "Bob Carl Dan Anne";
    }
    void natural_order_holds() {
        QFETCH(QString, sql);
        QFETCH(QString, names);
        // These descending indexes exist only in this test and could make a plain scan follow
        // index order instead of rowid order.
        conn->execute("create index people_name on people (name desc)");
        conn->execute("create index people_b on people (b, name desc)");
        auto r = rs(sql);
        QStringList got;
        for (; !r->eof(); r->move_next())
            got << r->field("name").toString();
        QCOMPARE(got.join(' '), names);
    }
};

// Runs the test case with a non-GUI application object, as none of these tests needs a GUI.
QTEST_GUILESS_MAIN(TestRecordsetIntegrity)
#include "test_recordset_integrity.moc"
