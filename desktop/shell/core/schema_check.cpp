#include "desktop/shell/core/schema_check.h"

#include "desktop/shell/core/data_failure.h"
#include "platform/data/connection.h"
#include "platform/data/forward_reader.h"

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

bool table_missing(const data::DataError& e) {
    return data_failure::is_missing_on_server(e.sql_state()) ||
           e.description().contains("no such table", Qt::CaseInsensitive);
}

} // namespace

const QList<Table>& program_tables() {
    static const QList<Table> tables = read_schema();
    return tables;
}

QList<startup_failure::MissingPart> missing_parts(data::Connection& connection) {
    QList<startup_failure::MissingPart> missing;
    for (const Table& table : program_tables()) {
        QStringList present;
        try {
            // The name unquoted, as the program's own statements give it.
            const data::ForwardReader reader(connection,
                                             "select * from " + table.name + " where 1 = 0");
            for (const data::ColumnInfo& c : reader.columns())
                present << c.name.toLower();
        } catch (const data::DataError& e) {
            if (!table_missing(e))
                throw;
            missing.append({table.name, {}});
            continue;
        }
        for (const QString& column : table.columns)
            if (!present.contains(column.toLower()))
                missing.append({table.name, column});
    }
    return missing;
}

} // namespace schema_check
