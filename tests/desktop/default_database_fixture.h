#pragma once
// Shared by the default-database suites: tools/make-default-database run
// with its own HOME and ODBC files in a temporary folder, and what it leaves
// there.
#include "tests/support/default_database_script.h"
#include "tests/support/temp_odbc.h"
#include "tests/support/wait_limit.h"

#include <QtTest>
#include <memory>
#include <stdexcept>

class DefaultDatabaseFixture {
protected:
    std::unique_ptr<testsupport::OdbcFolder> odbc;

    QString home() const { return odbc->path("home"); }
    QString database() const { return home() + "/.local/share/Teebook_International/TeeSync.db"; }
    QString user_ini() const { return odbc->path("user-odbc.ini"); }

    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    testsupport::ScriptSetting setting() const { return {home(), odbc->folder(), user_ini()}; }

    void run_script() {
        const testsupport::ScriptResult result =
            testsupport::run_default_database_script(setting());
        QVERIFY2(result.ok, qPrintable(result.output));
    }

    // A database made from the schema, as the script makes it: made once per
    // run, copied for each test.
    static QString schema_database() {
        static QTemporaryDir folder;
        const QString made = folder.filePath("schema.db");
        if (!QFile::exists(made)) {
            QFile sql(SCHEMA_SQL);
            if (!sql.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read schema.sql");
            testsupport::TempOdbc::run_sql(made, QString::fromUtf8(sql.readAll()));
        }
        return made;
    }

    // The default database alone, made from the schema, nothing registered.
    void put_schema_database() {
        QVERIFY(QDir().mkpath(QFileInfo(database()).path()));
        QVERIFY(QFile::copy(schema_database(), database()));
    }

    // The set-up the script's first run leaves, made here without running
    // it: the default database made from the schema, TeeSync registered on it.
    void set_up_as_the_first_run() {
        put_schema_database();
        odbc->write_data_source("TeeSync", database());
    }

    // The damaged databases kept beside the default one.
    QStringList aside_files() const {
        const QDir folder(QFileInfo(database()).path());
        QStringList files;
        for (const QString& name : folder.entryList({"TeeSync-damaged-*"}, QDir::Files))
            files << folder.filePath(name);
        return files;
    }

    static QString sqlite(const QString& db, const QString& sql) {
        QProcess p;
        p.start("sqlite3", {db, sql});
        p.waitForFinished(testsupport::wait_limit_ms);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    // Before each test: a fresh folder with the ODBC files and an empty HOME.
    void start() {
        odbc = std::make_unique<testsupport::OdbcFolder>();
        QDir().mkpath(home());
    }
    void stop() { odbc.reset(); }
};
