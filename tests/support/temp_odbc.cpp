/*
 * Gives each test process its own ODBC setup in a temporary folder: odbcinst.ini registers the
 * SQLite3 driver, and ODBCSYSINI and ODBCINI are pointed at the folder by a process-wide object
 * made on the first TempOdbc. TempOdbc adds user and file data sources there and builds database
 * files by piping SQL into the sqlite3 program. A process-wide map keeps each data source name on
 * one database path. TeeSyncDatabase builds a schema copy once and copies it back over the live
 * file to reset between tests.
 */
#include "tests/support/temp_odbc.h"

#include "platform/ui/dialogs.h"
#include "tests/support/wait_limit.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <stdexcept>

namespace testsupport {
void append_file(const QString& file, const QString& text) {
    QFile f(file);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        throw std::runtime_error("cannot write " + file.toStdString());
    f.write(text.toUtf8());
}

QString sqlite_driver_library() {
    // Looks in the usual multiarch driver folders first; when none exists, the bare file name is
    // left to the library loader's search path.
    for (const char* p :
         {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
          "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so"}) {
        if (QFile::exists(p))
            return p;
    }
    return "libsqlite3odbc.so";
}

OdbcFolder::OdbcFolder() {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    // Driver and Setup both name the same library, and FileDSNPath sends file data source lookups
    // to the filedsn folder made next.
    append_file(path("odbcinst.ini"),
                QString("[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=%1\n"
                        "Setup=%1\nUsageCount=1\n\n[ODBC]\nFileDSNPath=%2\n")
                    .arg(sqlite_driver_library(), path("filedsn")));
    QDir().mkpath(path("filedsn"));
    // Appending empty text creates the two ini files, so both exist before any lookup.
    append_file(path("odbc.ini"), "");
    append_file(path("user-odbc.ini"), "");
}

void OdbcFolder::write_data_source(const QString& dsn, const QString& database_path) const {
    append_file(path("user-odbc.ini"),
                QString("[%1]\nDriver=SQLite3\nDatabase=%2\nTimeout=%3\nNoCreat=1\nStepAPI=1\n\n")
                    .arg(dsn, database_path)
                    .arg(busy_timeout_ms));
}

namespace {

// Made before the first ODBC call of the process that needs a data source,
// and kept until the process ends.
struct ProcessOdbc {
    ProcessOdbc() {
        // Set in the constructor of the static below, so the variables are in place before the
        // first ODBC call that goes through TempOdbc.
        qputenv("ODBCSYSINI", files.folder().toUtf8());
        qputenv("ODBCINI", files.path("user-odbc.ini").toUtf8());
    }
    OdbcFolder files;
    // The database each data source name was given in this process.
    QMap<QString, QString> databases;
};

ProcessOdbc& process_odbc() {
    // A function-local static: made on the first call and kept until the process exits, so the
    // folder never moves.
    static ProcessOdbc odbc;
    return odbc;
}

// The Database of a section of an ini file (empty when it has none).
QString database_in(const QString& file, const QString& section) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inside = false;
    // Section names match without case and lines are trimmed; the first Database= inside the
    // section wins. For example, "[TeeSync]" then "Database=/tmp/a/TeeSync.db" gives
    // "/tmp/a/TeeSync.db".
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        const QString l = line.trimmed();
        if (l.startsWith('['))
            inside = l.compare('[' + section + ']', Qt::CaseInsensitive) == 0;
        else if (inside && l.startsWith("Database=", Qt::CaseInsensitive))
            return l.mid(int(qstrlen("Database=")));
    }
    return {};
}

} // namespace

TempOdbc::TempOdbc() {
    // Only touches the singleton, so the environment is set as soon as any TempOdbc exists.
    process_odbc();
}

QString TempOdbc::folder() const {
    return process_odbc().files.folder();
}

QString TempOdbc::path(const QString& name) const {
    return process_odbc().files.path(name);
}

QString TempOdbc::make_database(const QString& file_name, bool schema) {
    QString db = path(file_name);
    // Removed first so the SQL builds a new file rather than running on an old one.
    QFile::remove(db);
    if (schema) {
        QFile sql(SCHEMA_SQL);
        if (!sql.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read schema.sql");
        run_sql(db, QString::fromUtf8(sql.readAll()));
    } else {
        // Setting user_version writes the header, so the file exists with no tables.
        run_sql(db, "PRAGMA user_version = 0;");
    }
    return db;
}

void TempOdbc::add_data_source(const QString& dsn, const QString& database_path) {
    QMap<QString, QString>& databases = process_odbc().databases;
    // Registering the same name again with the same path passes; only a different path throws.
    if (databases.contains(dsn) && databases.value(dsn) != database_path)
        throw std::logic_error("the data source " + dsn.toStdString() +
                               " already names another database in this process");
    databases.insert(dsn, database_path);
    // Writes only when the file does not already give this path, so repeated fixtures add no
    // duplicate sections.
    if (database_in(path("user-odbc.ini"), dsn) != database_path)
        process_odbc().files.write_data_source(dsn, database_path);
}

QString TempOdbc::add_file_data_source(const QString& folder, const QString& name,
                                       const QString& database_path) {
    QDir().mkpath(folder);
    // "a" becomes "a.dsn", while "a.dsn" is kept as given.
    QString file = QDir(folder).filePath(name.endsWith(".dsn") ? name : name + ".dsn");
    // Removed because append_file would otherwise add to an old file.
    QFile::remove(file);
    append_file(file, QString("[ODBC]\nDRIVER=SQLite3\nDatabase=%1\nTimeout=%2\nNoCreat=1\n")
                          .arg(database_path)
                          .arg(busy_timeout_ms));
    return file;
}

void TempOdbc::run_sql(const QString& database_path, const QString& sql) {
    QProcess p;
    // -bail stops sqlite3 at the first error, so a bad statement gives a nonzero exit code.
    p.start("sqlite3", {"-bail", database_path});
    if (!p.waitForStarted(testsupport::wait_limit_ms))
        throw std::runtime_error("sqlite3 is missing");
    p.write(sql.toUtf8());
    // Closing stdin ends sqlite3's input so it can exit.
    p.closeWriteChannel();
    if (!p.waitForFinished(testsupport::wait_limit_ms))
        throw std::runtime_error("sqlite3 did not end");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("sqlite3 failed: " + p.readAllStandardError().toStdString());
}

TeeSyncDatabase::TeeSyncDatabase()
    : database_(path("TeeSync.db")), fresh_(path("TeeSync.fresh.db")) {
    // Built once per process folder; later instances reuse the same fresh copy.
    if (!QFile::exists(fresh_)) {
        QFile sql(SCHEMA_SQL);
        if (!sql.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read schema.sql");
        run_sql(fresh_, QString::fromUtf8(sql.readAll()));
    }
    restore_fresh();
    add_data_source("TeeSync", database_);
}

void TeeSyncDatabase::restore_fresh() {
    QFile::remove(database_);
    // A leftover rollback journal beside the copy could be applied to it, so it goes too.
    QFile::remove(database_ + "-journal");
    // QFile::copy does not overwrite an existing file, which is why the target is removed first.
    if (!QFile::copy(fresh_, database_))
        throw std::runtime_error("cannot restore the fresh database");
}

void make_or_restore(std::unique_ptr<TeeSyncDatabase>& db) {
    if (!db)
        db = std::make_unique<TeeSyncDatabase>();
    else
        db->restore_fresh();
}

void use_test_seam() {
    ui::seam::set_test_mode(true);
    ui::seam::clear();
}

} // namespace testsupport
