/*
 * Forces writes through a test connection to fail in known ways. FailingWrite arms its fault when
 * constructed; `lift()` undoes it only once, and the destructor calls `lift()` while swallowing
 * std::exception. WritesAllowed installs a before-write callback that counts down the allowed
 * writes and then turns on query_only, so the write that finds the count at zero fails and so does
 * every write after it. `walk_writes` repeats a step with 0, 1, 2… allowed writes until the
 * operation completes.
 */
#include "tests/support/failing_write.h"

#include "platform/data/data_error.h"
#include "platform/data/odbc_handles.h"

#include <QtTest>

namespace testsupport {
namespace {

// Both operations get their own trigger; deletes are left unguarded.
const char* const operations[] = {"insert", "update"};

QString trigger_name(const data::Connection& connection, const QString& table,
                     const char* operation) {
    // Each trigger is named per operation and table, so `lift()` can drop exactly the triggers it
    // made.
    return connection.server().quote_identifier("refuse_" + QString::fromLatin1(operation) + "_" +
                                                table);
}

} // namespace

FailingWrite::FailingWrite(data::Connection& connection, WriteFault fault, const QString& table,
                           const QString& filler_column)
    : connection_(connection), fault_(fault), table_(table), filler_column_(filler_column) {
    switch (fault_) {
    case WriteFault::RefusingTrigger:
        // Temporary triggers: seen by this connection only, gone with it.
        for (const char* operation : operations)
            connection_.execute(
                QString("create temp trigger %1 before %2 on main.%3 begin "
                        "select raise(abort, 'write refused'); end")
                    .arg(trigger_name(connection_, table_, operation), operation, quoted(table_)));
        break;
    case WriteFault::FullDatabase:
        fill_every_page();
        break;
    case WriteFault::ReadOnly:
        connection_.execute("pragma query_only = 1");
        break;
    }
}

// A throwing destructor would terminate the program, since destructors are noexcept by default.
FailingWrite::~FailingWrite() {
    try {
        lift();
    } catch (const std::exception&) {
    }
}

// The file may not grow beyond its pages, and the table's pages are filled
// with rows of shrinking size until not even a small one fits: the next row
// written to the table needs a page the file cannot have.
void FailingWrite::fill_every_page() {
    const auto pages = connection_.query("pragma page_count");
    // Capping the page count at the current size stops the file from growing.
    connection_.query(QString("pragma max_page_count = %1").arg(pages.at(0).at(0).toLongLong()));
    int serial = 0;
    // Row sizes run 2048, 1024, …, 8, nine passes in all. Each pass inserts until the insert
    // fails, and the serial number keeps every filler text distinct.
    for (int size = 2048; size >= 8; size /= 2) {
        try {
            for (;;)
                connection_.execute(QString("insert into %1 (%2) values (?)")
                                        .arg(quoted(table_), quoted(filler_column_)),
                                    {QString("filler-%1-").arg(++serial) + QString(size, 'x')});
        } catch (const data::DataError&) {
            // Full at this size: go on with smaller rows.
        }
    }
}

QString FailingWrite::quoted(const QString& name) const {
    return connection_.server().quote_identifier(name);
}

void FailingWrite::lift() {
    if (lifted_)
        return;
    // The flag is set before any work, so a lift that throws partway is not retried by the
    // destructor.
    lifted_ = true;
    switch (fault_) {
    case WriteFault::RefusingTrigger:
        for (const char* operation : operations)
            connection_.execute("drop trigger if exists temp." +
                                trigger_name(connection_, table_, operation));
        break;
    case WriteFault::FullDatabase:
        // Raising the cap lets the file grow again after the fillers are deleted.
        connection_.query("pragma max_page_count = 1073741823");
        connection_.execute(QString("delete from %1 where %2 like 'filler-%'")
                                .arg(quoted(table_), quoted(filler_column_)));
        break;
    case WriteFault::ReadOnly:
        connection_.execute("pragma query_only = 0");
        break;
    }
}

QString FailingWrite::driver_text() const {
    switch (fault_) {
    case WriteFault::RefusingTrigger:
        return "write refused";
    case WriteFault::FullDatabase:
        return "database or disk is full";
    case WriteFault::ReadOnly:
        return "readonly database";
    }
    return {};
}

void FailingWrite::add_data_rows() {
    QTest::addColumn<WriteFault>("fault");
    QTest::newRow("refusing trigger") << WriteFault::RefusingTrigger;
    QTest::newRow("full database") << WriteFault::FullDatabase;
    QTest::newRow("read-only") << WriteFault::ReadOnly;
}

WritesAllowed::WritesAllowed(data::Connection& connection, int allowed)
    : connection_(connection), allowed_(allowed) {
    // The callback runs before each write. The first `allowed` calls only count down; the next one
    // turns on query_only, so that write and every later one fail. Once refused_ is set, further
    // calls do nothing.
    connection_.set_before_write([this](const QString&) {
        if (allowed_ > 0) {
            --allowed_;
        } else if (!refused_) {
            refused_ = true;
            set_query_only(true);
        }
    });
}

WritesAllowed::~WritesAllowed() {
    lift();
}

void WritesAllowed::lift() {
    // `exchange` returns the old flag, so only the first call gets past this line.
    if (std::exchange(lifted_, true))
        return;
    connection_.set_before_write({});
    // query_only is reset only when it was turned on and the connection is still open.
    if (refused_ && connection_.is_open())
        set_query_only(false);
}

// Set past the layer under test, which must not see a statement of the test.
void WritesAllowed::set_query_only(bool on) {
    data::Statement stmt(connection_.handle());
    QByteArray sql = QByteArray("pragma query_only = ") + (on ? "1" : "0");
    stmt.check(SQLExecDirect(stmt.handle(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS),
               QString::fromLatin1(sql));
}

void walk_writes(const std::function<void(int allowed, bool& ran_to_end)>& step) {
    constexpr int limit = 10000;
    // An operation with three writes, for example, is refused at its first, second and third write
    // (allowed 0, 1, 2), and with allowed 3 it runs to its end.
    for (int allowed = 0; allowed < limit; ++allowed) {
        bool ran_to_end = false;
        step(allowed, ran_to_end);
        if (QTest::currentTestFailed()) {
            // The warning names the allowed count of the step that failed, since the failure
            // message alone does not say it.
            qWarning("The failure above came with %d writes allowed.", allowed);
            return;
        }
        if (ran_to_end)
            return;
    }
    QFAIL("the operation never ran to its end");
}

} // namespace testsupport
