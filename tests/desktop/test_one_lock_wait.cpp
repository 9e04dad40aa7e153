// Under another program's lock, each action of the golfer (a save, the round
// list, each statistic) waits for it once, the data source's time-out, and
// then says that the database is in use: the checks before its reads or
// writes, and what puts things back after the failure, wait no more.
#include "desktop/rounds/f_games.h"
#include "platform/data/lock_wait.h"
#include "stat_fixture.h"
#include "stored_round_fixture.h"
#include "tests/support/wait_limit.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace stat_fixture;

namespace {

// Another program holding the database whole, as while it commits (BEGIN
// EXCLUSIVE: readers wait too), or reserved for its writes (BEGIN
// IMMEDIATE): an sqlite3 process that keeps its transaction open until it
// ends.
class OtherProgram {
public:
    OtherProgram(const QString& database, const QString& lock) {
        process_.start("sqlite3", {database});
        process_.waitForStarted(testsupport::wait_limit_ms);
        process_.write(
            ("BEGIN " + lock + "; insert into HAND (hnd) values (1);\n.print held\n").toUtf8());
        QByteArray seen;
        const QDeadlineTimer guard(testsupport::wait_limit_ms);
        while (!seen.contains("held") && !guard.hasExpired()) {
            process_.waitForReadyRead(200);
            seen += process_.readAll();
        }
    }
    ~OtherProgram() {
        process_.write("ROLLBACK;\n");
        process_.closeWriteChannel();
        process_.waitForFinished(testsupport::wait_limit_ms);
    }

private:
    QProcess process_;
};

// Runs the action under the lock, a whole time-out after any earlier wait,
// and returns how many of its statements waited for the lock.
quint64 waits_of(const QString& database, const QString& lock,
                 const std::function<void()>& action) {
    QTest::qWait(testsupport::busy_timeout_ms * 3 / 2);
    const quint64 before = data::lock_wait::waits();
    {
        OtherProgram other(database, lock);
        action();
    }
    const quint64 waits = data::lock_wait::waits() - before;
    QTest::qWait(testsupport::busy_timeout_ms * 3 / 2);
    return waits;
}

} // namespace

class TestOneLockWait : public QObject {
    Q_OBJECT
    StatDatabase database;

private slots:
    void init() {
        database.start();
        const QString pine = add_course("Pine", 1);
        add_round({"20240301080000", pine});
        add_shot("20240301080000", 1, 1, 1, 250, 30);
        add_shot("20240301080000", 1, 14, 3, 9, 0);
    }
    void cleanup() {
        for (RoundListForm* f : {&f_games(), &f_games_en()})
            if (f->is_loaded())
                f->unload();
        for (RoundEntryForm* w : {&f_new_round(), &f_new_round_en()})
            if (w->is_loaded())
                w->unload();
        database.stop();
    }

    void each_statistic_waits_once_data() {
        QTest::addColumn<int>("statistic");
        QTest::newRow("rounds") << int(MainForm::Statistic::Rounds);
        QTest::newRow("putts") << int(MainForm::Statistic::Putts);
        QTest::newRow("clubs") << int(MainForm::Statistic::Clubs);
        QTest::newRow("costs") << int(MainForm::Statistic::Costs);
    }
    void each_statistic_waits_once() {
        QFETCH(int, statistic);
        DateRangeForm* form = open_selection(false, MainForm::Statistic(statistic));
        QVERIFY(form);
        QCOMPARE(waits_of(database.database(), "EXCLUSIVE", [&] { form->Command1->click(); }),
                 quint64(1));
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY2(ui::seam::last_shown().contains("database is locked"),
                 qPrintable(ui::seam::last_shown()));
        // The lock gone, the statistic runs.
        ui::seam::clear();
        form->Command1->click();
        QCOMPARE(report::seam::opened().size(), 1);
    }

    void the_round_list_waits_once() {
        QCOMPARE(waits_of(database.database(), "EXCLUSIVE", [] { main_form().mnOPenr_Click(); }),
                 quint64(1));
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY2(ui::seam::last_shown().contains("database is locked"),
                 qPrintable(ui::seam::last_shown()));
    }

    void a_save_waits_once_data() {
        QTest::addColumn<QString>("lock");
        QTest::newRow("database held whole") << "EXCLUSIVE";
        QTest::newRow("database reserved for writes") << "IMMEDIATE";
    }
    void a_save_waits_once() {
        QFETCH(QString, lock);
        RoundEntryForm& w = testsupport::open_stored_round("20240301080000");
        w.show();
        w.conditions->setCurrentIndex(2);
        QCOMPARE(waits_of(database.database(), lock, [&] { w.Command1[4]->click(); }), quint64(1));
        QVERIFY(w.is_loaded());
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY2(ui::seam::last_shown().contains("database is locked"),
                 qPrintable(ui::seam::last_shown()));
        // The lock gone, the next OK stores.
        ui::seam::clear();
        w.Command1[4]->click();
        QVERIFY2(!w.is_loaded(), qPrintable(ui::seam::shown().join(" / ")));
        QCOMPARE(rows("select conditionM from games2").value(0).value(0).toInt(), 2);
    }

    // The other program lets go right after a refused OK: the next OK, well
    // within one time-out of the wait spent, stores what the window holds,
    // under a lock that reserved the database for writes as under one that
    // held it whole.
    void a_save_after_the_lock_went_stores_data() { a_save_waits_once_data(); }
    void a_save_after_the_lock_went_stores() {
        QFETCH(QString, lock);
        RoundEntryForm& w = testsupport::open_stored_round("20240301080000");
        w.show();
        w.conditions->setCurrentIndex(3);
        QTest::qWait(testsupport::busy_timeout_ms * 3 / 2);
        {
            OtherProgram other(database.database(), lock);
            w.Command1[4]->click();
        }
        QVERIFY(w.is_loaded());
        QCOMPARE(ui::seam::shown().size(), 1);
        QVERIFY2(ui::seam::last_shown().startsWith("Another program is using the database right "
                                                   "now: nothing was stored."),
                 qPrintable(ui::seam::last_shown()));
        QCOMPARE(w.conditions->currentIndex(), 3);
        ui::seam::clear();
        w.Command1[4]->click();
        QVERIFY2(!w.is_loaded(), qPrintable(ui::seam::shown().join(" / ")));
        QCOMPARE(rows("select conditionM from games2").value(0).value(0).toInt(), 3);
    }
};

QTEST_MAIN(TestOneLockWait)
#include "test_one_lock_wait.moc"
