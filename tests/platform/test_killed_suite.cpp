// A suite that ends leaves nothing, however it ends: the database servers,
// programs and folders it started go with it (tests/support/suite_run.h).
// The suite that ends is this one, run again in a process of its own that
// starts servers of its own (where ./test's servers tell that this machine
// runs them), a program and a temporary folder, says where they are, and is
// then killed or ends without its clean-up.
#include "tests/support/own_servers.h"
#include "tests/support/wait_limit.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr char part_variable[] = "TEST_KILLED_SUITE_PART";

// Whether a process runs (one that ended but was not yet waited for by its
// parent does not).
bool running(qint64 pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype at = line.lastIndexOf(") ");
    return at >= 0 && line.size() > at + 2 && line[at + 2] != 'Z' && line[at + 2] != 'X';
}

qint64 pid_in(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed().toLongLong() : 0;
}

} // namespace

class TestKilledSuite : public QObject {
    Q_OBJECT

    static QString part() { return qEnvironmentVariable(part_variable); }

private slots:
    // The suite that ends (run only by the cases below): starts what it is
    // told, says where it is ("started RUN SERVERS PROGRAM FOLDER"), then
    // waits to be killed, or ends at once without any clean-up.
    void suite_that_ends() {
        if (part().isEmpty())
            QSKIP("Run by the cases of this suite, in a process of its own.");
        testsupport::OwnServers servers;
        if (part().contains("servers")) {
            servers.start({"postgresql", "mariadb-teesync"});
            if (!servers.skip_reason.isEmpty())
                QSKIP(qPrintable(servers.skip_reason));
        }
        qint64 program = 0;
        QVERIFY(QProcess::startDetached("sleep", {"3600"}, QString(), &program));
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        std::printf("started %s %s %lld %s\n", qgetenv("TEEBOOK_TEST_RUN").constData(),
                    qPrintable(servers.folder().isEmpty() ? "-" : servers.folder()),
                    static_cast<long long>(program), qPrintable(folder.path()));
        std::fflush(stdout);
        if (part().startsWith("exits"))
            std::_Exit(3);
        QTest::qWait(testsupport::wait_limit_ms);
        QFAIL("not killed");
    }

    // The suite killed (SIGKILL: no clean-up of its own runs) after its
    // servers started, or ending without its clean-up: within moments,
    // neither its servers nor its program runs, and its folders are gone.
    void nothing_is_left_data() {
        QTest::addColumn<QString>("part");
        QTest::newRow("killed after its servers started") << "killed, servers";
        QTest::newRow("killed") << "killed";
        QTest::newRow("ended without its clean-up") << "exits";
    }
    void nothing_is_left() {
        QFETCH(QString, part);
        if (!this->part().isEmpty())
            QSKIP("The suite that ends does not run the cases.");
        const bool servers = part.contains("servers");
        if (servers && qEnvironmentVariableIsEmpty("TEST_SERVERS_ODBC_DIR"))
            QSKIP("No test servers: ./test starts them (tools/test-servers start FOLDER, then "
                  "TEST_SERVERS_ODBC_DIR=FOLDER, does it by hand).");
        QProcess suite;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Its own run, as ctest starts a suite: not one of this suite's.
        env.remove("TEEBOOK_TEST_RUN");
        env.insert(part_variable, part);
        suite.setProcessEnvironment(env);
        suite.start(QCoreApplication::applicationFilePath(), {"suite_that_ends"});
        QByteArray said;
        const auto told = [&said] {
            const qsizetype at = said.indexOf("started ");
            return at >= 0 && said.indexOf('\n', at) > at;
        };
        const QDeadlineTimer limit(testsupport::wait_limit_ms);
        while (!told() && !limit.hasExpired()) {
            const bool more = suite.waitForReadyRead(200) || suite.state() == QProcess::Running;
            said += suite.readAllStandardOutput();
            if (!more)
                break;
        }
        const qsizetype at = said.indexOf("started ");
        const QStringList where =
            QString::fromLocal8Bit(said.mid(at, said.indexOf('\n', at) - at)).split(' ');
        QVERIFY2(where.size() == 5 && where[0] == "started",
                 qPrintable(said + suite.readAllStandardError()));
        const QString run = where[1];
        const QString server_folder = where[2];
        const qint64 program = where[3].toLongLong();
        QVERIFY(QDir(where[4]).exists());
        QVERIFY(QDir(run).exists());
        QVERIFY(where[4].startsWith(run + '/'));
        QVERIFY(running(program));
        QList<qint64> server_pids;
        if (servers) {
            QVERIFY(server_folder.startsWith(run + '/'));
            server_pids << pid_in(server_folder + "/pg/data/postmaster.pid")
                        << pid_in(server_folder + "/maria-tee/mysqld.pid");
            for (qint64 pid : server_pids)
                QVERIFY(running(pid));
        }
        QElapsedTimer gone;
        gone.start();
        if (part.startsWith("killed"))
            suite.kill();
        QVERIFY(suite.waitForFinished(testsupport::wait_limit_ms));
        QTRY_VERIFY_WITH_TIMEOUT(!running(program), testsupport::wait_limit_ms);
        for (qint64 pid : server_pids)
            QTRY_VERIFY_WITH_TIMEOUT(!running(pid), testsupport::wait_limit_ms);
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(run).exists(), testsupport::wait_limit_ms);
        qInfo("Nothing left %lld ms after the suite ended.", gone.elapsed());
    }
};

QTEST_MAIN(TestKilledSuite)
#include "test_killed_suite.moc"
