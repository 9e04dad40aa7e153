#include "platform/data/write_sql.h"

#include "platform/data/connection.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace data::write_sql {

namespace {

// Values read through the driver may differ from the stored ones in the last
// digits; a match within this tolerance is the same value.
double tolerance(double v) {
    return 1e-9 * std::max(1.0, std::abs(v));
}

bool plain_number(const QString& s) {
    static const QRegularExpression re(R"(^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$)");
    return re.match(s).hasMatch();
}

QString where_row(qint64 rowid, const QList<Original>& originals, QVariantList& params) {
    QString where = " where rowid = ?";
    params << QVariant(qlonglong(rowid));
    for (const Original& o : originals)
        where += " and " + still_holds(o, params);
    return where;
}

} // namespace

QString still_holds(const Original& original, QVariantList& params) {
    const QString c = quote_identifier(original.column);
    const QVariant& v = original.value;
    if (v.isNull())
        return c + " is null";
    switch (original.kind) {
    case ValueKind::Bool:
        params << QVariant(v.toBool() ? 1 : 0);
        return "(" + c + " <> 0) = ?";
    case ValueKind::Int:
        params << QVariant(v.toLongLong());
        return "cast(" + c + " as integer) = ?";
    case ValueKind::Double: {
        const double d = v.toDouble();
        params << QVariant(d) << QVariant(tolerance(d));
        return "abs(" + c + " - ?) <= ?";
    }
    case ValueKind::Null:
    case ValueKind::Text:
        break;
    }
    const QString s = v.toString();
    params << QVariant(s);
    if (!plain_number(s))
        return c + " = ?";
    // A column without a type may hold the number itself, which the driver
    // handed over as text.
    const double d = s.toDouble();
    params << QVariant(d) << QVariant(tolerance(d));
    return "(" + c + " = ? or (typeof(" + c + ") in ('integer', 'real') and abs(" + c +
           " - ?) <= ?))";
}

Statement insert_row(const QString& table, const QList<ColumnValue>& values) {
    Statement s;
    const QString t = quote_identifier(table);
    if (values.isEmpty()) {
        s.sql = "insert into " + t + " default values";
        return s;
    }
    QStringList names, marks;
    for (const ColumnValue& v : values) {
        names << quote_identifier(v.column);
        marks << "?";
        s.params << v.value;
    }
    s.sql = "insert into " + t + " (" + names.join(", ") + ") values (" + marks.join(", ") + ")";
    return s;
}

Statement update_row(const QString& table, const QList<ColumnValue>& values, qint64 rowid,
                     const QList<Original>& originals) {
    Statement s;
    QStringList sets;
    for (const ColumnValue& v : values) {
        sets << quote_identifier(v.column) + " = ?";
        s.params << v.value;
    }
    s.sql = "update " + quote_identifier(table) + " set " + sets.join(", ") +
            where_row(rowid, originals, s.params);
    return s;
}

Statement delete_row(const QString& table, qint64 rowid, const QList<Original>& originals) {
    Statement s;
    s.sql = "delete from " + quote_identifier(table) + where_row(rowid, originals, s.params);
    return s;
}

} // namespace data::write_sql
