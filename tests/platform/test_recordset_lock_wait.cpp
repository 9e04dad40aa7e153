// One wait for another program's lock per action: the statements that follow
// a wait spent, within one time-out of the data source, wait no more.
#include "platform/data/connection.h"
#include "platform/data/forward_reader.h"
#include "platform/data/lock_wait.h"
#include "platform/data/recordset.h"
#include "tests/platform/people_database.h"

#include <QElapsedTimer>
#include <QtTest>
#include <functional>
#include <memory>

using namespace data;

namespace {

constexpr int timeout_ms = 500;

// One statement of an action, run on the connection.
void run_step(Connection& c, const QString& step) {
    if (step == "data version") {
        c.data_version();
    } else if (step == "read") {
        c.query("select * from people");
    } else if (step == "read with parameters") {
        c.query("select * from people where n = ?", {1});
    } else if (step == "write") {
        c.execute("insert into empty values ('mine')");
    } else if (step == "write with parameters") {
        c.execute("insert into empty values (?)", {"mine"});
    } else if (step == "recordset") {
        Recordset r(c, "t", "select * from people");
        r.open();
    } else if (step == "forward reader") {
        ForwardReader reader(c, "select * from people");
        while (reader.next()) {
        }
    } else {
        QFAIL(qPrintable("no such step: " + step));
    }
}

// Runs the steps of one action, each expected to fail as locked; the time
// the whole action took.
qint64 run_action(Connection& c, const QStringList& steps) {
    QElapsedTimer waited;
    waited.start();
    for (const QString& step : steps) {
        try {
            run_step(c, step);
            qWarning("%s ran under the lock", qPrintable(step));
            return -1;
        } catch (const DataError& e) {
            if (!e.description().contains("locked")) {
                qWarning("%s: %s", qPrintable(step), qPrintable(e.description()));
                return -1;
            }
        }
    }
    return waited.elapsed();
}

// Longer than a time-out after the last wait: the next action waits again.
void end_action() {
    QTest::qWait(timeout_ms * 3 / 2);
}

} // namespace

class TestRecordsetLockWait : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempOdbc> odbc;
    QString db;

    std::unique_ptr<Connection> patient() {
        auto c = std::make_unique<Connection>(
            QString("Driver=SQLite3;Database=%1;Timeout=%2;StepAPI=1;NoCreat=1;")
                .arg(db)
                .arg(timeout_ms));
        c->open();
        c->data_version(); // read once before: a later failure is not the first read
        return c;
    }

private slots:
    void initTestCase() {
        odbc = std::make_unique<testsupport::TempOdbc>();
        db = people_database::add_test_source(*odbc);
    }
    void init() { people_database::make_fresh(*odbc, db, "CREATE TABLE empty (a VARCHAR(10));"); }
    void cleanupTestCase() { odbc.reset(); }

    // Under a lock another program holds, an action's statements wait once
    // between them: the checks before a save or a read share its wait, and
    // what runs after a failure waits no more. Each statement that waited is
    // counted; and as a second wait doubles one wait, the action is set beside
    // one statement's wait timed just before (in an action of its own) and
    // may take at most half as long again, a margin that grows with the waits
    // when a busy machine stretches both.
    void an_action_waits_for_a_lock_once_data() {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QStringList>("steps");
        const QString exclusive = "EXCLUSIVE";
        QTest::newRow("check, then write") << exclusive << QStringList{"data version", "write"};
        QTest::newRow("check, then write with parameters")
            << exclusive << QStringList{"data version", "write with parameters"};
        QTest::newRow("check, then read")
            << exclusive << QStringList{"data version", "recordset", "read"};
        QTest::newRow("read with parameters, then forward reader")
            << exclusive << QStringList{"read with parameters", "forward reader"};
        QTest::newRow("write, then write") << exclusive << QStringList{"write", "write"};
        QTest::newRow("write, then write, reads allowed")
            << "IMMEDIATE" << QStringList{"write with parameters", "write"};
    }
    void an_action_waits_for_a_lock_once() {
        QFETCH(QString, lock);
        QFETCH(QStringList, steps);
        auto c = patient();
        people_database::OtherProcess holder(db);
        QVERIFY(holder.run("BEGIN " + lock + "; INSERT INTO empty VALUES ('held');"));
        const qint64 one_wait = run_action(*c, {steps.first()});
        QVERIFY(one_wait >= 0);
        end_action();
        const quint64 waits = lock_wait::waits();
        const qint64 action = run_action(*c, steps);
        QVERIFY(action >= 0);
        QCOMPARE(lock_wait::waits() - waits, quint64(1));
        QVERIFY2(action >= timeout_ms / 2, "did not wait for the lock");
        QVERIFY2(action < one_wait * 3 / 2,
                 qPrintable(QString("waited for the lock more than once: %1 ms beside one wait "
                                    "of %2 ms")
                                .arg(action)
                                .arg(one_wait)));
        // The next action, a time-out later, waits again.
        end_action();
        const qint64 next = run_action(*c, {steps.last()});
        QVERIFY2(next >= timeout_ms / 2, "the next action did not wait for the lock");
    }

    // A wait spent does not keep the action from going on once the lock is
    // gone: its later statements run.
    void once_the_lock_is_gone_the_action_goes_on() {
        auto c = patient();
        people_database::OtherProcess holder(db);
        QVERIFY(holder.run("BEGIN EXCLUSIVE; INSERT INTO empty VALUES ('held');"));
        QVERIFY(run_action(*c, {"read"}) >= 0);
        QVERIFY(holder.run("ROLLBACK;"));
        c->execute("insert into empty values (?)", {"mine"});
        QCOMPARE(c->query("select a from empty").value(0).value(0).toString(), QString("mine"));
        Recordset r(*c, "t", "select * from people");
        r.open();
        QCOMPARE(r.record_count(), 3);
    }

    // A lock is judged when a statement meets it, never from the memory of an
    // earlier failure: a write refused after a wait spent, the other program
    // lets go, and the very next write of the same action (well within one
    // time-out) stores at once; a read meets no wait either.
    void a_lock_let_go_is_gone_data() {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("next");
        for (const QString lock : {"IMMEDIATE", "EXCLUSIVE"})
            for (const QString refused : {"write", "write with parameters"})
                for (const QString next : {"write", "write with parameters", "read"})
                    QTest::addRow("%s, %s refused, then %s", qPrintable(lock), qPrintable(refused),
                                  qPrintable(next))
                        << lock << refused << next;
    }
    void a_lock_let_go_is_gone() {
        QFETCH(QString, lock);
        QFETCH(QString, refused);
        QFETCH(QString, next);
        auto c = patient();
        {
            people_database::OtherProcess holder(db);
            QVERIFY(holder.run("BEGIN " + lock + "; INSERT INTO empty VALUES ('held');"));
            const quint64 waits = lock_wait::waits();
            QVERIFY(run_action(*c, {refused}) >= 0);
            QCOMPARE(lock_wait::waits() - waits, quint64(1));
            QVERIFY(holder.run("ROLLBACK;"));
        }
        run_step(*c, next);
        if (next != "read")
            QCOMPARE(c->query("select count(*) from empty").value(0).value(0).toInt(), 1);
    }

    // While the lock is still held, a write of the same action is refused at
    // once, as the database says: it waits no more (set beside the wait of
    // the first write, as a busy machine stretches both).
    void a_lock_still_held_refuses_at_once_data() {
        QTest::addColumn<QString>("lock");
        QTest::newRow("reserved for writes") << "IMMEDIATE";
        QTest::newRow("held whole") << "EXCLUSIVE";
    }
    void a_lock_still_held_refuses_at_once() {
        QFETCH(QString, lock);
        auto c = patient();
        people_database::OtherProcess holder(db);
        QVERIFY(holder.run("BEGIN " + lock + "; INSERT INTO empty VALUES ('held');"));
        const qint64 waited = run_action(*c, {"write"});
        QVERIFY(waited >= timeout_ms / 2);
        const qint64 again = run_action(*c, {"write with parameters"});
        QVERIFY(again >= 0);
        QVERIFY2(again < waited / 2,
                 qPrintable(QString("the write waited for the lock again: %1 ms beside %2 ms")
                                .arg(again)
                                .arg(waited)));
    }

    // The wait is the connection's: another connection of the program, which
    // the lock does not hold up, writes meanwhile.
    void another_connection_keeps_its_wait() {
        auto c = patient();
        auto other = patient();
        other->begin_transaction();
        other->execute("insert into empty values ('other')");
        QVERIFY(run_action(*c, {"write"}) >= 0);
        other->execute("insert into empty values ('again')");
        other->commit();
        QCOMPARE(c->query("select count(*) from empty").value(0).value(0).toInt(), 2);
    }
};

QTEST_MAIN(TestRecordsetLockWait)
#include "test_recordset_lock_wait.moc"
