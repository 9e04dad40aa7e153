#pragma once
#include "platform/data/connection.h"

#include <QMetaType>
#include <QString>
#include <functional>

namespace testsupport {

// The ways a write can fail on a real SQLite file.
enum class WriteFault {
    RefusingTrigger, // a trigger refuses every insert and update (deletes go through)
    FullDatabase,    // the file may not grow (pragma max_page_count) and its pages are full
    ReadOnly,        // the connection may only read (pragma query_only)
};

// Makes a connection's writes to one table fail as fault says, from its
// construction until lift() or its end. The full database is filled with
// rows whose filler column holds texts starting with "filler-"; lift()
// removes them again.
class FailingWrite {
public:
    FailingWrite(data::Connection& connection, WriteFault fault, const QString& table,
                 const QString& filler_column = QStringLiteral("date"));
    ~FailingWrite();
    FailingWrite(const FailingWrite&) = delete;
    FailingWrite& operator=(const FailingWrite&) = delete;

    void lift();
    // A part of the driver's text for the failure.
    QString driver_text() const;

    // Adds one named row per fault to a Qt Test data table (column "fault").
    static void add_data_rows();

private:
    data::Connection& connection_;
    WriteFault fault_;
    QString table_;
    QString filler_column_;
    bool lifted_ = false;

    void fill_every_page();
    QString quoted(const QString& name) const;
};

// Lets the first `allowed` statements that write through a connection run
// and refuses the next one and every one after it, as a SQLite database that
// turned read-only meanwhile refuses them (pragma query_only), until lift()
// or its end. A test walks an operation through a failure at each of its
// writes: allowed = 0, 1, 2, ... until the operation runs to its end with
// nothing refused (walk_writes).
class WritesAllowed {
public:
    WritesAllowed(data::Connection& connection, int allowed);
    ~WritesAllowed();
    WritesAllowed(const WritesAllowed&) = delete;
    WritesAllowed& operator=(const WritesAllowed&) = delete;

    void lift();
    // Whether a statement was refused.
    bool refused() const { return refused_; }
    // A part of the driver's text for the refusal.
    static QString driver_text() { return QStringLiteral("readonly database"); }

private:
    data::Connection& connection_;
    int allowed_;
    bool refused_ = false;
    bool lifted_ = false;

    void set_query_only(bool on);
};

// Runs step(allowed, ran_to_end) for allowed = 0, 1, 2, ..., each step
// arming a WritesAllowed with allowed, until a step sets ran_to_end (its
// operation met no refusal) or fails. Fails the test, naming the step, when
// a step fails or the steps go on past a limit far beyond any operation's
// writes.
void walk_writes(const std::function<void(int allowed, bool& ran_to_end)>& step);

} // namespace testsupport

Q_DECLARE_METATYPE(testsupport::WriteFault)
