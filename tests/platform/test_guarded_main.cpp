#include "tests/support/wait_limit.h"

#include <QProcess>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

// Every test runs under the guard of tests/support/guarded_test_main.h: an
// exception a test does not expect, thrown by the test itself or by an event
// handler while it runs, fails that test with its message and the run goes
// on. The throwing tests throw only in a run of their own, which the last
// test starts and reads.
class TestGuardedMain : public QObject {
    Q_OBJECT
    static bool planted() { return qEnvironmentVariableIsSet("TEST_GUARDED_MAIN_PLANTED"); }

private slots:
    void throwing_data() {
        QTest::addColumn<bool>("throws");
        QTest::newRow("first") << true;
        QTest::newRow("second") << false;
    }
    void throwing() {
        QFETCH(bool, throws);
        if (planted() && throws)
            throw std::runtime_error("planted failure");
    }
    void throwing_in_an_event() {
        if (!planted())
            return;
        QTimer::singleShot(0, [] { throw std::runtime_error("planted event failure"); });
        QTest::qWait(50);
    }
    void after_them() {}

    void a_throwing_test_fails_alone() {
        if (planted())
            return;
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TEST_GUARDED_MAIN_PLANTED", "1");
        run.setProcessEnvironment(env);
        run.start(QCoreApplication::applicationFilePath(),
                  {"throwing", "throwing_in_an_event", "after_them"});
        QVERIFY(run.waitForFinished(testsupport::wait_limit_ms));
        const QString out = QString::fromUtf8(run.readAllStandardOutput());
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QVERIFY2(run.exitCode() == 2, qPrintable(out)); // the two throwing tests
        QVERIFY2(out.contains(QRegularExpression(
                     R"(FAIL!  : TestGuardedMain::throwing\(first\) .*planted failure)")),
                 qPrintable(out));
        QVERIFY2(out.contains("PASS   : TestGuardedMain::throwing(second)"), qPrintable(out));
        QVERIFY2(
            out.contains(QRegularExpression(
                R"(FAIL!  : TestGuardedMain::throwing_in_an_event\(\) .*planted event failure)")),
            qPrintable(out));
        QVERIFY2(out.contains("PASS   : TestGuardedMain::after_them()"), qPrintable(out));
        QVERIFY2(out.contains("PASS   : TestGuardedMain::cleanupTestCase()"), qPrintable(out));
    }
};

QTEST_MAIN(TestGuardedMain)
#include "test_guarded_main.moc"
