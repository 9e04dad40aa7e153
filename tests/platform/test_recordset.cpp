/*
 * Exercises the data layer's Connection, Recordset and ForwardReader against a temporary unixODBC
 * setup holding a SQLite people database. One TempOdbc and its data-source entries live for the
 * whole run, while init rebuilds the database file and opens a fresh Connection before every test
 * and cleanup drops it afterwards. Each data-driven test pairs a _data slot that fills rows with a
 * test slot that fetches them. The checks cover connection errors and lock waits, cursor movement
 * and flags, reading long and many texts across fetch blocks, find, and how optimistic and
 * batch-optimistic recordsets write, cancel and refetch changes.
 */
#include "platform/data/connection.h"
#include "platform/data/forward_reader.h"
#include "platform/data/recordset.h"
#include "tests/platform/people_database.h"

#include <QProcess>
#include <QtTest>
#include <memory>

using namespace data;

// A small database with one table of every kind of column and a work table
// of identical rows.
class TestRecordset : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempOdbc> odbc;
    // Opened anew in init for each test and reset in cleanup, so no statement on it outlives the
    // database file that init replaces.
    std::unique_ptr<Connection> conn;
    // Path of the people database file, also named by the extra data-source entries and by the
    // connections that tests build by hand.
    QString db;

    // Takes lock before cursor, the reverse of the Recordset constructor's order, so a test that
    // only wants another lock type can leave the cursor at Static; "t" is passed as the source
    // name.
    std::unique_ptr<Recordset> rs(const QString& sql, LockType lock = LockType::Optimistic,
                                  CursorType cursor = CursorType::Static) {
        return std::make_unique<Recordset>(*conn, "t", sql, cursor, lock);
    }
    // First column of the first row of a query on the shared connection, used to check what is
    // really stored rather than what a recordset shows.
    QVariant scalar(const QString& sql) { return conn->query(sql).value(0).value(0); }

private slots:
    // unixODBC reads its configuration once per process: one data source for
    // the whole run, its database file made anew before each test.
    void initTestCase() {
        odbc = std::make_unique<testsupport::TempOdbc>();
        // db gets the file the people source reads; the entries appended below reuse it, so those
        // sources all reach the same data.
        db = people_database::add_test_source(*odbc);
        // Broken points at a file that damaged_database_raises_driver_text fills with junk before
        // opening it.
        odbc->add_data_source("Broken", odbc->path("broken.db"));
        // The same database under entries that leave SQLite's driver to build
        // each whole result before the first row.
        for (const char* step : {"", "StepAPI=0\n"})
            testsupport::append_file(
                odbc->path("user-odbc.ini"),
                QString("[%1]\nDriver=SQLite3\nDatabase=%2\nNoCreat=1\n%3\n")
                    .arg(*step ? "TestStepOff" : "TestNoStep", db, QLatin1String(step)));
    }
    // Runs before every test: the database is rebuilt, so changes made by one test never reach the
    // next.
    void init() {
        // Adds to the people data a work table of three rows with identical values, for the
        // one-row-changes test, and an empty table for the empty-result and lock tests.
        people_database::make_fresh(
            *odbc, db,
            "CREATE TABLE work (a VARCHAR(10), v);"
            "INSERT INTO work VALUES ('same', 0);INSERT INTO work VALUES ('same', 0);"
            "INSERT INTO work VALUES ('same', 0);"
            "CREATE TABLE empty (a VARCHAR(10));");
        // Opens through the provider form of connection text naming the Test source, rather than a
        // DSN= text.
        conn = std::make_unique<Connection>(
            "Provider=MSDASQL.1;Persist Security Info=False;Data Source=Test;Mode=ReadWrite;");
        conn->open();
    }
    // Drops the connection before init rebuilds the file for the next test.
    void cleanup() { conn.reset(); }
    void cleanupTestCase() { odbc.reset(); }

    // A failed open must raise DataError carrying the driver's text and leave the Connection
    // closed.
    void missing_data_source_raises_with_driver_text() {
        Connection c;
        try {
            c.open("DSN=NoSuchSource;");
            QFAIL("opened a missing data source");
        } catch (const DataError& e) {
            QVERIFY(!e.description().isEmpty());
        }
        QVERIFY(!c.is_open());
    }

    // Step by step, a statement hands over its first rows before SQLite
    // reaches a later row that fails; a whole result built first fails at once.
    void sqlite_runs_step_by_step_whatever_the_data_source_says_data() {
        // Each row is a connection text; every one of them reaches the same database, some through
        // entries that ask the driver to build whole results first.
        QTest::addColumn<QString>("text");
        QTest::newRow("entry with StepAPI") << "DSN=Test;";
        QTest::newRow("entry without StepAPI") << "DSN=TestNoStep;";
        QTest::newRow("entry with StepAPI=0") << "DSN=TestStepOff;";
        QTest::newRow("connection text with StepAPI=0") << "DSN=TestNoStep;StepAPI=0";
        QTest::newRow("provider form") << "Provider=MSDASQL.1;Data Source=TestNoStep;";
        // A file data source written for the same database, referred to by its path.
        QTest::newRow("file data source")
            << "FILEDSN=" + odbc->add_file_data_source(odbc->path("dsn"), "people", db) + ";";
    }
    void sqlite_runs_step_by_step_whatever_the_data_source_says() {
        QFETCH(QString, text);
        Connection c(text);
        c.open();
        // The final driver text must carry StepAPI=1 as a whole key, between semicolons or at
        // either end, whatever the entry or the given text said.
        QVERIFY2(c.driver_text().contains(QRegularExpression("(^|;)StepAPI=1(;|$)")),
                 qPrintable(c.driver_text()));
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        QVERIFY(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, c.handle(), &stmt)));
        // The first row is plain; the second takes abs of the smallest 64-bit integer, which
        // SQLite refuses as an integer overflow, so only a statement run step by step can still
        // hand over row one.
        QByteArray sql("select 1 union all select abs(-9223372036854775807 - 1)");
        const SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
        // Computed before the handle is freed, so the statement handle is released even when the
        // check below fails and returns early.
        const bool first_row = SQL_SUCCEEDED(rc) && SQL_SUCCEEDED(SQLFetch(stmt));
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        QVERIFY(first_row);
        // The connection stays usable for ordinary queries after the raw statement.
        QCOMPARE(c.query("select count(*) from people").value(0).value(0).toInt(), 3);
    }

    void connection_tells_what_the_server_offers() {
        QVERIFY(conn->server().is_sqlite());
        QVERIFY(!conn->server().is_postgresql());
        // The server details are kept from open; close clears them, so dbms_name is empty
        // afterwards.
        QCOMPARE(conn->server().identifier_quote, QString("\""));
        // Reading the details straight from the handle gives the same DBMS name as the kept copy.
        const ServerInfo raw = read_server_info(conn->handle());
        QCOMPARE(raw.dbms_name, conn->server().dbms_name);
        conn->close();
        QVERIFY(conn->server().dbms_name.isEmpty());
    }

    void damaged_database_raises_driver_text() {
        QFile f(odbc->path("broken.db"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' make the file unreadable as a SQLite database; the error may come at
        // open or at the first query, both inside the try.
        f.write(QByteArray(4096, 'x'));
        f.close();
        try {
            Connection c("DSN=Broken;");
            c.open();
            c.query("select * from sqlite_master");
            QFAIL("read a damaged database");
        } catch (const DataError& e) {
            QVERIFY2(e.description().contains("not a database", Qt::CaseInsensitive),
                     qPrintable(e.description()));
        }
    }

    void locked_database_times_out_with_an_error() {
        // Another process opens the same file; its exclusive transaction stays open while holder
        // lives, so the insert here cannot get the lock.
        people_database::OtherProcess holder(db);
        QVERIFY(holder.run("BEGIN EXCLUSIVE; INSERT INTO empty VALUES ('held');"));
        try {
            conn->execute("insert into empty values ('mine')");
            QFAIL("wrote under another program's exclusive lock");
        } catch (const DataError& e) {
            QVERIFY(!e.description().isEmpty());
        }
    }

    // Under another writer's lock a statement waits the data source's
    // time-out out once, whether it writes, reads, or has parameters (the
    // driver would wait a second time for those that write or have
    // parameters), and whether the other program only reserved the database
    // for writing (BEGIN IMMEDIATE) or holds it whole (BEGIN EXCLUSIVE, as
    // while it commits). Reads meet only the lock that blocks readers. A
    // second wait doubles one wait: the statement is set beside one wait
    // timed just before under an exclusive lock (a read without parameters,
    // which SQLite alone waits for) and may take at most half as long again,
    // a margin that grows with the waits when a busy machine stretches both.
    void a_locked_statement_waits_once_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("lock");
        // Writes are tried under both locks, reads only under EXCLUSIVE, since a reservation for
        // writing does not block readers; nine rows in all.
        for (const QString lock : {"IMMEDIATE", "EXCLUSIVE"}) {
            const QByteArray under = " under " + lock.toLatin1();
            QTest::newRow("write" + under)
                << "execute"
                << "insert into empty values ('mine')" << QVariantList{} << lock;
            QTest::newRow("write with parameters" + under)
                << "execute"
                << "insert into empty values (?)" << QVariantList{"mine"} << lock;
        }
        const QString exclusive = "EXCLUSIVE";
        QTest::newRow("read with parameters")
            << "query"
            << "select * from people where n = ?" << QVariantList{1} << exclusive;
        QTest::newRow("read") << "query"
                              << "select * from people" << QVariantList{} << exclusive;
        // data_version takes no SQL text, so the sql column is left empty.
        QTest::newRow("data version") << "data_version" << QString() << QVariantList{} << exclusive;
        QTest::newRow("forward reader") << "forward"
                                        << "select * from people" << QVariantList{} << exclusive;
        QTest::newRow("recordset open") << "recordset"
                                        << "select * from people" << QVariantList{} << exclusive;
    }
    void a_locked_statement_waits_once() {
        QFETCH(QString, how);
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, lock);
        // With 1000 ms the check below needs at least 500 ms of waiting and fails at one and a
        // half times the measured single wait.
        const int timeout_ms = 1000;
        // Built by hand with an explicit Timeout and StepAPI=1, so each row sees the same busy
        // time-out.
        Connection patient(QString("Driver=SQLite3;Database=%1;Timeout=%2;StepAPI=1;NoCreat=1;")
                               .arg(db)
                               .arg(timeout_ms));
        patient.open();
        patient.data_version(); // read once before: a later failure is not the first read
        people_database::OtherProcess holder(db);
        // Every row first measures a single wait under an exclusive lock, the baseline for this
        // row's statement.
        QVERIFY(holder.run("BEGIN EXCLUSIVE; INSERT INTO empty VALUES ('held');"));
        QElapsedTimer waited;
        waited.start();
        // The baseline: a read without parameters, which only SQLite waits for.
        QVERIFY_THROWS_EXCEPTION(DataError, patient.query("select * from people"));
        const qint64 one_wait = waited.elapsed();
        QTest::qWait(timeout_ms * 3 / 2); // a time-out on, the next statement waits again
        // For the IMMEDIATE rows the holder gives up its exclusive lock and takes a reservation
        // for writing instead, in one run.
        if (lock != "EXCLUSIVE")
            QVERIFY(holder.run("ROLLBACK; BEGIN " + lock + "; INSERT INTO empty VALUES ('held');"));
        waited.restart();
        try {
            if (how == "query") {
                patient.query(sql, params);
            } else if (how == "execute") {
                patient.execute(sql, params);
            } else if (how == "data_version") {
                patient.data_version();
            } else if (how == "forward") {
                // Reads to the end so every row is fetched under the lock.
                ForwardReader reader(patient, sql);
                while (reader.next()) {
                }
            } else {
                // Built on the patient connection, not the shared one, so the time-out set above
                // applies.
                Recordset r(patient, "t", sql);
                r.open();
            }
            QFAIL("ran under another program's exclusive lock");
        } catch (const DataError& e) {
            // The error must be the lock's, not some other refusal.
            QVERIFY2(e.description().contains("locked"), qPrintable(e.description()));
        }
        const qint64 this_wait = waited.elapsed();
        // Proves the statement waited at all: at least half the time-out.
        QVERIFY2(this_wait >= timeout_ms / 2, "did not wait for the lock");
        // Worked numbers: if one wait took 1020 ms the limit is 1530 ms; waiting twice would take
        // about 2040 ms and fail here.
        QVERIFY2(this_wait < one_wait * 3 / 2,
                 qPrintable(QString("waited for the lock twice: %1 ms beside one wait of %2 ms")
                                .arg(this_wait)
                                .arg(one_wait)));
        // The next statement, the lock gone, runs at once.
        holder.run("ROLLBACK;");
        // The held insert went into empty and was rolled back, so people still holds its three
        // rows.
        QCOMPARE(patient.query("select count(*) from people").value(0).value(0).toInt(), 3);
    }

    // Each row's number picks one case of the switch in the test below.
    void refused_sql_and_state_errors_raise_data_error_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("bad sql") << 0;
        QTest::newRow("open when open") << 1;
        QTest::newRow("close when closed") << 2;
        QTest::newRow("move past the end") << 3;
        QTest::newRow("move before the start") << 4;
        QTest::newRow("move first on empty") << 5;
        QTest::newRow("text changed while open") << 6;
        QTest::newRow("write to a join") << 7;
        QTest::newRow("unknown field") << 8;
    }
    // Every case must end in DataError; the recordset is made for all cases, though case 0 uses
    // only the connection.
    void refused_sql_and_state_errors_raise_data_error() {
        QFETCH(int, which);
        auto r = rs("select * from people");
        auto run = [&] {
            switch (which) {
            case 0:
                conn->execute("select nonsense from nowhere");
                break;
            case 1:
                r->open();
                r->open();
                break;
            case 2:
                r->close();
                break;
            case 3:
                r->open();
                // move_last then one move_next reaches EOF; the second move_next, from EOF, must
                // throw.
                r->move_last();
                r->move_next();
                r->move_next();
                break;
            case 4:
                r->open();
                // After open the first row is current; one move_previous reaches BOF and the next
                // must throw.
                r->move_previous();
                r->move_previous();
                break;
            case 5:
                // An empty result has no first row to move to.
                r->set_command_text("select * from empty");
                r->open();
                r->move_first();
                break;
            case 6:
                r->open();
                // Changing the text is refused while the recordset is open.
                r->set_command_text("select * from work");
                break;
            case 7:
                // A join over two tables gives columns that no single table takes back.
                r->set_command_text("select p.name, w.a from people p, work w");
                r->open();
                r->set_field(0, "x");
                break;
            case 8:
                r->open();
                // No column is named nope.
                r->field("nope");
                break;
            }
        };
        QVERIFY_THROWS_EXCEPTION(DataError, run());
    }

    void empty_result_sets_both_flags() {
        auto r = rs("select * from empty");
        r->open();
        // With no rows the cursor is at both BOF and EOF at once.
        QVERIFY(r->bof());
        QVERIFY(r->eof());
        QCOMPARE(r->record_count(), 0);
    }

    void fields_by_position_and_name_keep_null_apart_from_empty() {
        auto r = rs("select * from people");
        r->open();
        QCOMPARE(r->field_count(), 5); // rowid is never a field
        QCOMPARE(r->field(0).toString(), QString("Anne"));
        // Names match without regard to case: "N" finds n.
        QCOMPARE(r->field("N").toInt(), 1);
        QCOMPARE(r->field("x").toDouble(), 1.5);
        // b comes back typed as a bool, not as a number.
        QCOMPARE(r->field("b").typeId(), QMetaType::Bool);
        QVERIFY(r->field("b").toBool());
        // Anne's note is NULL while Bob's, after move_next, is the empty string; the two must read
        // differently.
        QVERIFY(r->field("note").isNull());
        r->move_next();
        QVERIFY(!r->field("note").isNull());
        QCOMPARE(r->field("note").toString(), QString(""));
        QVERIFY(!r->field("b").toBool());
    }

    // Texts longer than their declared size, in a column whose texts repeat
    // and in one whose texts are all different, read back whole.
    void texts_read_whole_data() {
        QTest::addColumn<bool>("all_different");
        QTest::addColumn<int>("long_length");
        QTest::addColumn<QString>("suffix");
        // Here every even row is "same"; the other rows make every text unique.
        QTest::newRow("repeated texts") << false << 3000 << " é";
        QTest::newRow("all different texts") << true << 3000 << " é";
        QTest::newRow("all different plain ASCII texts") << true << 3000 << "";
        // long_length is the base length of the long texts, far beyond the column's declared size.
        QTest::newRow("texts too long for any buffer") << true << 70000 << " é";
        // Kept as bytes: filling more than one block, or each in a block of its own.
        QTest::newRow("long texts across blocks") << true << 125000 << " é";
        QTest::newRow("long texts in blocks of their own") << true << 150000 << " é";
    }
    void texts_read_whole() {
        QFETCH(bool, all_different);
        QFETCH(int, long_length);
        QFETCH(QString, suffix);
        QStringList expected;
        // 600 texts; with repeats, even rows are "same" and odd rows "note i" plus suffix.
        for (int i = 0; i < 600; ++i) {
            QString t = all_different || i % 2 ? QString("note %1").arg(i) + suffix : "same";
            // Rows 5, 102, 199, 296, 393, 490 and 587 get long_length + i accented letters
            // followed by "|i", so even the long texts differ in length and ending.
            if (i % 97 == 5)
                t = QString(long_length + i, QChar(0x00e9)) + "|" + QString::number(i);
            expected << t;
        }
        // Only the inserted notes remain to be read back.
        conn->execute("delete from people");
        // One transaction around the 600 inserts.
        conn->begin_transaction();
        for (const QString& t : expected)
            conn->execute("insert into people (name, note) values ('n', ?)", {t});
        conn->commit();
        auto r = rs("select * from people");
        r->open();
        QStringList got;
        // Reads every row to EOF; the list must match the expected one in full and in order.
        for (; !r->eof(); r->move_next())
            got << r->field("note").toString();
        QCOMPARE(got, expected);
    }

    // Results of every size around the blocks the fetch grows through read
    // back whole and in order, also with a long text first met in a later
    // block (which makes the fetch start again with wider buffers).
    void rows_read_whole_across_blocks_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("long_at"); // row of the one long note, -1: none
        // Row counts around the block sizes, each with no long note.
        for (int count : {0, 1, 15, 16, 17, 48, 49, 300})
            QTest::newRow(qPrintable(QString("%1 rows").arg(count))) << count << -1;
        QTest::newRow("long text in the third block") << 300 << 40;
        QTest::newRow("long text in a full-size block") << 900 << 700;
    }
    void rows_read_whole_across_blocks() {
        QFETCH(int, count);
        QFETCH(int, long_at);
        // Row long_at gets 400 accented letters then its number; otherwise rows divisible by 3 are
        // NULL and the rest read "note i", e.g. row 0 NULL, row 1 "note 1".
        const auto note = [long_at](int i) {
            if (i == long_at)
                return QVariant(QString(400, QChar(0x00e9)) + QString::number(i));
            return i % 3 ? QVariant(QString("note %1").arg(i)) : QVariant();
        };
        conn->execute("delete from people");
        conn->begin_transaction();
        for (int i = 0; i < count; ++i)
            conn->execute("insert into people (name, n, x, note) values (?, ?, ?, ?)",
                          {QString("p%1").arg(i), i, i + 0.5, note(i)});
        conn->commit();
        auto r = rs("select * from people");
        r->open();
        QCOMPARE(r->record_count(), count);
        // Moves on after each row's checks, so after count rows the cursor must be at EOF, also
        // for a count of 0.
        for (int i = 0; i < count; ++i, r->move_next()) {
            QCOMPARE(r->field("name").toString(), QString("p%1").arg(i));
            QCOMPARE(r->field("n").toInt(), i);
            QCOMPARE(r->field("x").toDouble(), i + 0.5);
            // Compares QVariants, so a NULL note must come back null, not empty.
            QCOMPARE(r->field("note"), note(i));
        }
        QVERIFY(r->eof());
    }

    // Find among many texts that never repeat (kept as their bytes): plain and
    // accented texts, ordering criteria, and a pending change found by its
    // new text only.
    void find_among_many_texts_data() {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<int>("found"); // row, -1: EOF
        QTest::newRow("plain text far down") << "note = 'note 450'" << 450;
        // Rows with i % 100 == 51 carry accented texts, so row 351 holds "é 351".
        QTest::newRow("accented text") << QString::fromUtf8("note = 'é 351'") << 351;
        // As text, "note 0" to "note 8" sort before "note 9", so row 9 is the first match.
        QTest::newRow("greater or equal as text") << "note >= 'note 9'" << 9;
        // Only row 0 holds "note 0", so row 1 is the first match.
        QTest::newRow("not equal") << "note <> 'note 0'" << 1;
        QTest::newRow("no match") << "note = 'note 1000'" << -1;
        QTest::newRow("a pending change by its new text") << "note = 'changed'" << 400;
        QTest::newRow("a pending change not by its old text") << "note = 'note 400'" << -1;
    }
    void find_among_many_texts() {
        QFETCH(QString, criteria);
        QFETCH(int, found);
        conn->execute("delete from people");
        conn->begin_transaction();
        // n = i on every row, so n tells which row find stopped on.
        for (int i = 0; i < 600; ++i)
            conn->execute(
                "insert into people (name, n, note) values ('p', ?, ?)",
                {i, i % 100 == 51 ? QString::fromUtf8("é %1").arg(i) : QString("note %1").arg(i)});
        conn->commit();
        // BatchOptimistic keeps the change to row 400 in the recordset only, so find must judge
        // that row by its pending text rather than the stored one.
        auto r = rs("select * from people", LockType::BatchOptimistic);
        r->open();
        r->move(400);
        r->set_field("note", "changed");
        r->update();
        // find searches forward from the current row, so it starts from the top.
        r->move_first();
        r->find(criteria);
        if (found < 0) {
            QVERIFY(r->eof());
        } else {
            QVERIFY(!r->eof());
            QCOMPARE(r->field("n").toInt(), found);
        }
    }

    void moves_and_flags() {
        // Ordered by name the rows are Anne, Bob, Carl.
        auto r = rs("select * from people order by name");
        r->open();
        QVERIFY(!r->bof());
        // move counts from the current row: 0 plus 2 is Carl, then back 1 is Bob.
        r->move(2);
        QCOMPARE(r->field(0).toString(), QString("Carl"));
        r->move(-1);
        QCOMPARE(r->field(0).toString(), QString("Bob"));
        r->move_next();
        r->move_next();
        // Two steps from Bob pass Carl and land on EOF.
        QVERIFY(r->eof());
        r->move_last();
        // Positions count from 0, so the last of three rows is 2.
        QCOMPARE(r->absolute_position(), 2);
        // Moving past the start stops at BOF rather than throwing, unlike a move_previous made
        // from BOF.
        r->move(-5);
        QVERIFY(r->bof());
        r->move_next();
        QCOMPARE(r->field(0).toString(), QString("Anne"));
        QCOMPARE(r->record_count(), 3);
    }

    void find_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("found"); // empty: EOF
        QTest::newRow("equal from first") << 0 << "name = 'Bob'"
                                          << "Bob";
        QTest::newRow("includes the current row") << 1 << "name = 'Bob'"
                                                  << "Bob";
        // Starting at row 2, past Bob, find reaches EOF.
        QTest::newRow("searches only forward") << 2 << "name = 'Bob'"
                                               << "";
        QTest::newRow("column name case-insensitive") << 0 << "NAME='Carl'"
                                                      << "Carl";
        QTest::newRow("greater or equal as text") << 0 << "name >= 'B'"
                                                  << "Bob";
        // The criteria value 3 is compared with n as text and matches Carl.
        QTest::newRow("number compared as text") << 0 << "n = 3"
                                                 << "Carl";
        QTest::newRow("no match") << 0 << "name = 'Zoe'"
                                  << "";
        // The doubled quote in the criteria stands for one quote in the value.
        QTest::newRow("doubled quote") << 0 << "name = 'O''Neil'"
                                       << "O'Neil";
    }
    void find() {
        QFETCH(int, start);
        QFETCH(QString, criteria);
        QFETCH(QString, found);
        // O'Neil is inserted before the recordset opens, as a fourth row.
        conn->execute("insert into people (name) values (?)", {"O'Neil"});
        auto r = rs("select * from people");
        r->open();
        r->move(start);
        r->find(criteria);
        if (found.isEmpty()) {
            QVERIFY(r->eof());
        } else {
            QVERIFY(!r->eof());
            QCOMPARE(r->field("name").toString(), found);
        }
    }

    void value_with_quote_is_stored_as_is() {
        QString nasty = "x'); drop table people; --";
        // Passed as a parameter, the text is stored as given and never runs as SQL: people still
        // has three rows.
        conn->execute("update people set note = ? where name = ?", {nasty, "Anne"});
        QCOMPARE(scalar("select note from people where name = 'Anne'").toString(), nasty);
        QCOMPARE(scalar("select count(*) from people").toInt(), 3);
    }

    void add_new_takes_defaults_and_update_writes() {
        auto r = rs("select * from people");
        r->open();
        // add_new fills the new row from column defaults: n 0, b false and name NULL.
        r->add_new();
        QCOMPARE(r->edit_mode(), EditMode::AddNew);
        QCOMPARE(r->field("n").toInt(), 0);
        QCOMPARE(r->field("b").toBool(), false);
        QVERIFY(r->field("name").isNull());
        r->set_field("name", QString("Dora é"));
        r->update();
        QCOMPARE(r->edit_mode(), EditMode::None);
        QCOMPARE(scalar("select n from people where name = 'Dora é'").toInt(), 0);
        // Three rows from init plus the new one.
        QCOMPARE(r->record_count(), 4);
    }

    void cancel_update_drops_new_row_and_edits() {
        auto r = rs("select * from people");
        r->open();
        // Bob is current when the new row is begun.
        r->move_next();
        r->add_new();
        r->set_field("name", QString("Temp"));
        // Drops the new row and returns to Bob.
        r->cancel_update();
        QCOMPARE(r->record_count(), 3);
        QCOMPARE(r->field("name").toString(), QString("Bob"));
        r->set_field("n", 99);
        // Undoes the pending edit of Bob's n, back to 2.
        r->cancel_update();
        QCOMPARE(r->field("n").toInt(), 2);
        r->cancel_update(); // nothing pending: nothing happens
        QCOMPARE(scalar("select count(*) from people").toInt(), 3);
    }

    void optimistic_move_writes_changed_row() {
        auto r = rs("select * from people");
        r->open();
        // Under Optimistic locking an edit is stored only when the cursor leaves the row.
        r->set_field("n", 42);
        QCOMPARE(scalar("select n from people where name = 'Anne'").toInt(), 1);
        r->move_next();
        QCOMPARE(scalar("select n from people where name = 'Anne'").toInt(), 42);
    }

    void close_never_writes() {
        auto r = rs("select * from people");
        r->open();
        r->set_field("n", 42);
        // Pending edits are discarded, not stored, on close.
        r->close();
        QCOMPARE(scalar("select n from people where name = 'Anne'").toInt(), 1);
    }

    void failed_write_raises_and_keeps_the_cursor() {
        auto r = rs("select * from people");
        r->open();
        r->set_field("name", QVariant()); // NOT NULL
        // name is NOT NULL, so the write that move_next attempts fails.
        QVERIFY_THROWS_EXCEPTION(DataError, r->move_next());
        // The cursor stays on the row that failed, and its edit stays pending until cancel_update.
        QCOMPARE(r->absolute_position(), 0);
        r->cancel_update();
        r->move_next();
        QCOMPARE(r->field("name").toString(), QString("Bob"));
    }

    void batch_changes_wait_for_update_batch() {
        auto r = rs("select * from people order by name", LockType::BatchOptimistic);
        r->open();
        r->set_field("n", 10);
        // Under batch locking update only marks the row pending.
        r->update();
        r->move_next();
        r->delete_row();
        QVERIFY(r->current_row_deleted());
        // A grid shows the visible rows: the pending delete is not among them.
        QCOMPARE(r->visible_count(), 2);
        // Bob's pending delete shifts Carl to visible index 1.
        QCOMPARE(r->value_at(1, 0).toString(), QString("Carl"));
        r->add_new();
        r->set_field("name", QString("Eve"));
        r->update();
        // New rows show after the existing ones, at index 2.
        QCOMPARE(r->value_at(2, 0).toString(), QString("Eve"));
        // Nothing reaches the file until update_batch.
        QCOMPARE(scalar("select count(*) from people").toInt(), 3);
        QCOMPARE(scalar("select n from people where name = 'Anne'").toInt(), 1);
        r->update_batch();
        QCOMPARE(scalar("select n from people where name = 'Anne'").toInt(), 10);
        QCOMPARE(scalar("select count(*) from people where name = 'Bob'").toInt(), 0);
        QCOMPARE(scalar("select count(*) from people where name = 'Eve'").toInt(), 1);
        // Anne, Carl and Eve remain.
        QCOMPARE(r->record_count(), 3);
        QVERIFY(!r->has_pending_changes());
    }

    void failed_batch_writes_nothing_and_keeps_pending() {
        auto r = rs("select * from people", LockType::BatchOptimistic);
        r->open();
        r->set_field("n", 10);
        r->move_next();
        r->set_field("name", QVariant()); // refused by NOT NULL
        // Anne's change and Bob's NULL name go in one batch; the refusal of Bob's row leaves
        // Anne's stored n at 1.
        QVERIFY_THROWS_EXCEPTION(DataError, r->update_batch());
        QCOMPARE(scalar("select n from people where name = 'Anne'").toInt(), 1);
        QVERIFY(r->has_pending_changes());
        // The first row was written before the failure: its change is pending
        // again, and stored once the failing row is put right.
        QCOMPARE(r->value_at(0, r->field_index("n")).toInt(), 10);
        r->set_field("name", QString("Bobby"));
        r->update_batch();
        QCOMPARE(scalar("select n from people where name = 'Anne'").toInt(), 10);
        QCOMPARE(scalar("select count(*) from people where name = 'Bobby'").toInt(), 1);
        r->set_field("n", 11);
        // A change made after a successful batch is dropped by cancel_batch.
        r->cancel_batch();
        QVERIFY(!r->has_pending_changes());
        QCOMPARE(r->record_count(), 3);
    }

    void optimistic_delete_keeps_row_current_until_move() {
        auto r = rs("select * from people order by name");
        r->open();
        r->move_next();
        // Under Optimistic locking the delete is stored at once.
        r->delete_row();
        QCOMPARE(scalar("select count(*) from people").toInt(), 2);
        QVERIFY(r->current_row_deleted());
        // Reading a deleted row's fields throws until the cursor moves.
        QVERIFY_THROWS_EXCEPTION(DataError, r->field(0));
        r->move_next();
        QCOMPARE(r->field("name").toString(), QString("Carl"));
        QCOMPARE(r->record_count(), 2);
        // Moving back skips the deleted Bob and lands on Anne.
        r->move_previous();
        QCOMPARE(r->field("name").toString(), QString("Anne"));
    }

    void identical_rows_change_one_by_one() {
        auto r = rs("select * from work");
        r->open();
        // The three rows hold the same values, so the write must pick out the current row by
        // something other than its values.
        r->move_next();
        r->set_field("v", 7);
        r->update();
        // Ordered by rowid, only the middle row, the second one read, has changed.
        auto rows = conn->query("select v from work order by rowid");
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0][0].toString(), QString("0"));
        QCOMPARE(rows[1][0].toString(), QString("7"));
        QCOMPARE(rows[2][0].toString(), QString("0"));
    }

    void dynamic_sees_other_writers_static_does_not() {
        auto dyn = rs("select * from people", LockType::Optimistic, CursorType::Dynamic);
        auto sta = rs("select * from people", LockType::Optimistic, CursorType::Static);
        dyn->open();
        sta->open();
        // Written through the shared connection after both recordsets opened.
        conn->execute("insert into people (name) values ('Zed')");
        dyn->move_last();
        sta->move_last();
        // The dynamic cursor refetches and finds the new last row; the static one keeps its
        // snapshot, where Carl is last.
        QCOMPARE(dyn->field("name").toString(), QString("Zed"));
        QCOMPARE(sta->field("name").toString(), QString("Carl"));
    }

    void dynamic_refetch_keeps_the_current_row() {
        auto dyn =
            rs("select * from people order by name", LockType::Optimistic, CursorType::Dynamic);
        dyn->open();
        dyn->move_next();                                            // Bob
        // Aaron sorts before Bob, shifting every later row by one.
        conn->execute("insert into people (name) values ('Aaron')"); // before the cursor
        dyn->move_next();
        QCOMPARE(dyn->field("name").toString(), QString("Carl"));
        dyn->move_previous();
        QCOMPARE(dyn->field("name").toString(), QString("Bob"));
        // The refetch follows Bob himself, not his old index: after Aaron and Anne he now sits at
        // position 2.
        QCOMPARE(dyn->absolute_position(), 2);
    }

    void command_text_kept_across_close_and_users() {
        auto r = rs("select * from people");
        // Text set before open replaces the one given at construction.
        r->set_command_text("select * from people where n >= 2 order by name desc");
        r->open();
        // n >= 2 in descending name order gives Carl then Bob.
        QCOMPARE(r->field("name").toString(), QString("Carl"));
        r->close();
        r->open(); // the next user gets the text set last
        QCOMPARE(r->record_count(), 2);
        QCOMPARE(r->command_text(),
                 QString("select * from people where n >= 2 order by name desc"));
    }

    void aggregates_are_read_only() {
        auto r = rs("select count(*) from people");
        r->open();
        QCOMPARE(r->field(0).toInt(), 3);
        // A count has no single table row behind it, so the recordset cannot be written.
        QVERIFY(!r->updatable());
    }

    void requery_writes_then_refetches() {
        auto r = rs("select * from people");
        r->open();
        r->set_field("n", 5);
        // requery stores the pending edit before refetching, so the new value survives, and the
        // cursor returns to the first row.
        r->requery();
        QCOMPARE(r->field("n").toInt(), 5);
        QCOMPARE(r->absolute_position(), 0);
    }
};

// Runs under a QCoreApplication: the tests need an event loop for qWait but no widgets.
QTEST_GUILESS_MAIN(TestRecordset)
#include "test_recordset.moc"
