#include "desktop/shell/core/schema_check.h"

#include "desktop/shell/core/data_failure.h"
#include "platform/data/connection.h"

#include <QFile>
#include <QRegularExpression>

namespace schema_check {
namespace {

QList<Table> read_schema() {
    QFile file(":/db/schema.sql");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression create(R"(^\s*CREATE\s+TABLE\s+(\w+)\s*\()",
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(R"(^\s*(\w+))");
    QList<Table> tables;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (const auto m = create.match(line); m.hasMatch()) {
            tables.append({m.captured(1), {}});
            inside = true;
        } else if (inside && line.trimmed().startsWith(')')) {
            inside = false;
        } else if (const auto c = column.match(line); inside && c.hasMatch()) {
            tables.last().columns << c.captured(1);
        }
    }
    return tables;
}

// Raises the server's refusal when the login may not read the first part
// found missing: a server that lists only what a login may use hides the
// rest from one that lacks the rights.
void refuse_if_hidden(data::Connection& connection,
                      const QList<startup_failure::MissingPart>& missing) {
    if (missing.isEmpty())
        return;
    const startup_failure::MissingPart& part = missing.first();
    try {
        connection.query("select " + (part.column.isEmpty() ? QString("*") : part.column) +
                         " from " + part.table + " where 1 = 0");
    } catch (const data::DataError& e) {
        if (data_failure::cause_of(e.sql_state(), e.description()) == data_failure::Cause::NoRights)
            throw;
    }
}

} // namespace

const QList<Table>& program_tables() {
    static const QList<Table> tables = read_schema();
    return tables;
}

QList<startup_failure::MissingPart> missing_parts(data::Connection& connection) {
    // One catalogue question for every table, not a query of each: on a
    // server across a network, each is a round trip.
    const auto& catalogue = connection.catalogue();
    QList<startup_failure::MissingPart> missing;
    for (const Table& table : program_tables()) {
        const auto found = catalogue.constFind(table.name.toLower());
        if (found == catalogue.constEnd()) {
            missing.append({table.name, {}});
            continue;
        }
        QStringList present;
        for (const QString& column : found->columns)
            present << column.toLower();
        for (const QString& column : table.columns)
            if (!present.contains(column.toLower()))
                missing.append({table.name, column});
    }
    refuse_if_hidden(connection, missing);
    return missing;
}

} // namespace schema_check
