#pragma once
#include "platform/data/connection.h"

#include <QMetaType>
#include <QString>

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

} // namespace testsupport

Q_DECLARE_METATYPE(testsupport::WriteFault)
