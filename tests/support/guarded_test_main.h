#pragma once
// Included first in every test (tests/CMakeLists.txt): QTEST_MAIN,
// QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN run the test object so that an
// exception a test does not expect fails that test (or that row) with its
// message, and the run goes on with the next one, instead of ending the whole
// process. The same holds for an exception thrown from an event handler while
// a test runs. Before anything else, they have what the suite starts go with
// it however it ends (tests/support/suite_run.h).
#include "tests/support/suite_run.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <exception>

namespace testsupport {

// Fails the running test with what the exception says; false when no test is
// running (the caller then lets the exception go on).
inline bool fail_on_exception(std::exception_ptr e) {
    if (!QTest::currentTestFunction())
        return false;
    QString what = "an exception that is not a std::exception";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        what = QString::fromUtf8(ex.what());
    } catch (...) {
    }
    QTest::qFail(qPrintable("Unexpected exception: " + what), __FILE__, __LINE__);
    return true;
}

// The test object as QTest sees it: the same test functions, each called
// under a guard. QTest finds and calls the functions through metaObject(), so
// a copy of the class's meta-object whose call function is the guard stands in
// for it.
template <class Test> class GuardedTest : public Test {
public:
    const QMetaObject* metaObject() const override { return &guarded_meta_; }

private:
    static void guarded_call(QObject* o, QMetaObject::Call c, int id, void** a) {
        try {
            Test::staticMetaObject.d.static_metacall(o, c, id, a);
        } catch (...) {
            if (!fail_on_exception(std::current_exception()))
                throw;
        }
    }
    static inline const QMetaObject guarded_meta_ = [] {
        QMetaObject meta = Test::staticMetaObject;
        meta.d.static_metacall = &guarded_call;
        return meta;
    }();
};

// The application, with each event delivered under the same guard.
template <class Application> class GuardedApplication : public Application {
public:
    GuardedApplication(int& argc, char** argv) : Application(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return Application::notify(receiver, event);
        } catch (...) {
            if (!fail_on_exception(std::current_exception()))
                throw;
            return false;
        }
    }
};

// Until a test sets up ODBC files of its own (TempOdbc and the fixtures),
// the driver manager is pointed at an empty folder of the run's, never at the
// user's or the system's files. The driver manager makes the user file when a
// data source lookup finds none, so a user file in that folder at the end
// means a test looked up data sources without its own files: the run then
// fails. (Connections that name their driver's library read only the
// driver list, which the folder keeps for them.) A run started with ODBCINI
// set keeps its files: a test's other program, started by the test, is given
// the test's own.
class OdbcFilesGuard {
public:
    OdbcFilesGuard() {
        if (!qEnvironmentVariableIsEmpty("ODBCINI") || !folder_.isValid())
            return;
        qputenv("ODBCSYSINI", folder_.path().toUtf8());
        qputenv("ODBCINI", user_file().toUtf8());
        guarding_ = true;
    }
    // 0, or 1 after saying what was reached.
    int verdict() const {
        if (!guarding_ || !QFileInfo::exists(user_file()))
            return 0;
        std::fprintf(stderr, "FAIL: a test looked up ODBC data sources before setting up its own "
                             "ODBC files: it would have used the user's.\n");
        return 1;
    }

private:
    QString user_file() const { return folder_.filePath("user-odbc.ini"); }
    QTemporaryDir folder_;
    bool guarding_ = false;
};

template <class Test> int run_guarded(int argc, char** argv) {
    watch_suite_run();
    OdbcFilesGuard odbc_files;
    int result = 0;
    {
        GuardedTest<Test> test;
        result = QTest::qExec(&test, argc, argv);
    }
    return result != 0 ? result : odbc_files.verdict();
}

template <class Application, class Test> int run_guarded_in(int argc, char** argv) {
    watch_suite_run();
    GuardedApplication<Application> app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    return run_guarded<Test>(argc, argv);
}

} // namespace testsupport

#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#define TESTSUPPORT_APPLICATION QApplication
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
#define TESTSUPPORT_APPLICATION QGuiApplication
#else
#define TESTSUPPORT_APPLICATION QCoreApplication
#endif

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject)                                                                     \
    int main(int argc, char* argv[]) {                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return testsupport::run_guarded_in<TESTSUPPORT_APPLICATION, TestObject>(argc, argv);       \
    }

#undef QTEST_GUILESS_MAIN
#define QTEST_GUILESS_MAIN(TestObject)                                                             \
    int main(int argc, char* argv[]) {                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return testsupport::run_guarded_in<QCoreApplication, TestObject>(argc, argv);              \
    }

#undef QTEST_APPLESS_MAIN
#define QTEST_APPLESS_MAIN(TestObject)                                                             \
    int main(int argc, char* argv[]) {                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return testsupport::run_guarded<TestObject>(argc, argv);                                   \
    }
