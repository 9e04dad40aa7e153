/*
 * Reads a server's statement log from a remembered byte offset. mark() records the file's current
 * size. since_mark() seeks to that size, splits the rest into lines and keeps the statement text
 * of each line that matches the chosen server's log form.
 */
#include "bench/support/statement_log.h"

#include <QFile>
#include <QRegularExpression>

namespace bench_support {
namespace {

qint64 size_of(const QString& file) {
    QFile f(file);
    // A log that cannot be opened counts as size 0, so a later since_mark reads the whole file
    // from its start.
    return f.open(QIODevice::ReadOnly) ? f.size() : 0;
}

} // namespace

void StatementLog::mark() {
    offset_ = size_of(file_);
}

QStringList StatementLog::since_mark() const {
    QFile f(file_);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(offset_))
        return {};
    // PostgreSQL: "... LOG:  statement: select 1", "... LOG:  execute <unnamed>: ...".
    static const QRegularExpression postgresql(R"(LOG:\s+(statement|execute [^:]*): (.*)$)");
    // MariaDB: "[date time]\t   42 Query\tselect 1".
    static const QRegularExpression mariadb(
        R"(^(?:\d{6}\s+[\d:]+)?\s+\d+\s+(Query|Execute)\t(.*)$)");
    const QRegularExpression& line_form = server_ == Server::PostgreSQL ? postgresql : mariadb;
    QStringList statements;
    // Lines that do not match are skipped, such as the empty piece after the final newline;
    // capture 2 is the text after the kind.
    for (const QByteArray& line : f.readAll().split('\n')) {
        const auto m = line_form.match(QString::fromUtf8(line));
        if (m.hasMatch())
            statements << m.captured(2);
    }
    return statements;
}

} // namespace bench_support
