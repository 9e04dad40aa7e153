/*
 * Builds the SQL text and the bound parameters for a recordset's row writes and for counting rows
 * that still hold what was read. Each builder appends to Statement::params in exactly the order
 * its '?' marks appear, so each mark meets its value. A row is matched through row_conditions:
 * equalities on the locating columns, then one still_holds condition per value read. still_holds
 * uses a tolerance for doubles, and on SQLite hands off to sqlite_still_holds, which also accepts
 * a number stored where text was read.
 */
#include "platform/data/write_sql.h"

#include <QRegularExpression>
#include <cmath>

namespace data::write_sql {

namespace {

// Values read through the driver may differ from the stored ones in the last
// digits; a match within this tolerance is the same value.
double tolerance(double v) {
    // The tolerance is relative above 1 and absolute below: 1000 gives 1e-6, and 0.5 gives 1e-9.
    return 1e-9 * std::max(1.0, std::abs(v));
}

bool plain_number(const QString& s) {
    // Accepts an optional sign, digits with an optional point, and an optional exponent, such as
    // "-3", ".5" or "1.0e+20". "12abc", "inf" and the empty text fail and stay compared as text.
    static const QRegularExpression re(R"(^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$)");
    return re.match(s).hasMatch();
}

// The conditions that find the row and match what was read ("" for none).
QString row_conditions(const ServerInfo& server, const Target& target,
                       const QList<Original>& originals, QVariantList& params) {
    QStringList conditions;
    // Locating columns pair with values by index, and a missing value gives a default QVariant. A
    // condition and its params are appended together, so the marks stay in order.
    for (qsizetype i = 0; i < target.locating.size(); ++i) {
        conditions << target.locating[i] + " = ?";
        params << target.values.value(i);
    }
    for (const Original& o : originals)
        conditions << still_holds(server, o, params);
    return conditions.join(" and ");
}

QString where_row(const ServerInfo& server, const Target& target, const QList<Original>& originals,
                  QVariantList& params) {
    const QString conditions = row_conditions(server, target, originals, params);
    // With no locator and no originals there is no where clause, and the statement covers every
    // row of the table.
    return conditions.isEmpty() ? QString() : " where " + conditions;
}

// SQLite: a column without a type may hold the number itself, which the
// driver handed over as text; numbers are compared by cast and tolerance.
QString sqlite_still_holds(const QString& c, const Original& original, QVariantList& params) {
    const QVariant& v = original.value;
    switch (original.kind) {
    case ValueKind::Bool:
        params << QVariant(v.toBool() ? 1 : 0);
        return "(" + c + " <> 0) = ?";
    case ValueKind::Int:
        // A whole number; a REAL or a text that such a column holds
        // (another program's) is compared as one below.
        if (v.typeId() != QMetaType::Int && v.typeId() != QMetaType::LongLong)
            break;
        // The cast also matches a stored REAL or numeric text by its integer value: a stored 7.0
        // matches a read 7.
        params << QVariant(v.toLongLong());
        return "cast(" + c + " as integer) = ?";
    case ValueKind::Double:
    case ValueKind::Null:
    case ValueKind::Text:
        break;
    }
    const QString s = v.toString();
    // The text is bound first, for the exact match. For a plain number, its double and tolerance
    // follow for the two remaining marks: a read "4.5" binds "4.5", 4.5 and 4.5e-9.
    params << QVariant(s);
    if (!plain_number(s))
        return c + " = ?";
    const double d = s.toDouble();
    params << QVariant(d) << QVariant(tolerance(d));
    return "(" + c + " = ? or (typeof(" + c + ") in ('integer', 'real') and abs(" + c +
           " - ?) <= ?))";
}

} // namespace

QString still_holds(const ServerInfo& server, const Original& original, QVariantList& params) {
    const QString c = server.quote_identifier(original.column);
    const QVariant& v = original.value;
    // A null binds no parameter, because '=' never matches null.
    if (v.isNull())
        return c + " is null";
    // Doubles are compared within the tolerance on every server, before the SQLite branch.
    if (original.kind == ValueKind::Double) {
        const double d = v.toDouble();
        params << QVariant(d) << QVariant(tolerance(d));
        return "abs(" + c + " - ?) <= ?";
    }
    if (server.is_sqlite())
        return sqlite_still_holds(c, original, params);
    // Standard SQL, each side of its own type: the server types the
    // parameters by the column.
    switch (original.kind) {
    case ValueKind::Bool:
        params << QVariant(v.toBool() ? 1 : 0);
        // The stored value is folded to 0 or 1, so any nonzero stored value matches a read True.
        return "case when cast(" + c + " as integer) <> 0 then 1 else 0 end = ?";
    case ValueKind::Int:
        params << QVariant(v.toLongLong());
        return c + " = ?";
    default:
        params << QVariant(v.toString());
        return c + " = ?";
    }
}

Statement insert_row(const ServerInfo& server, const QString& table,
                     const QList<ColumnValue>& values, const QString& returning) {
    Statement s;
    const QString t = server.quote_identifier(table);
    const QString back = returning.isEmpty() ? QString() : " returning " + returning;
    if (values.isEmpty()) {
        s.sql = "insert into " + t + " default values" + back;
        return s;
    }
    QStringList names, marks;
    for (const ColumnValue& v : values) {
        names << server.quote_identifier(v.column);
        marks << "?";
        s.params << v.value;
    }
    s.sql =
        "insert into " + t + " (" + names.join(", ") + ") values (" + marks.join(", ") + ")" + back;
    return s;
}

Statement update_row(const ServerInfo& server, const Target& target,
                     const QList<ColumnValue>& values, const QList<Original>& originals) {
    Statement s;
    QStringList sets;
    for (const ColumnValue& v : values) {
        sets << server.quote_identifier(v.column) + " = ?";
        // The SET values bind before where_row appends the condition values, which is the order of
        // the marks.
        s.params << v.value;
    }
    s.sql = "update " + server.quote_identifier(target.table) + " set " + sets.join(", ") +
            where_row(server, target, originals, s.params);
    return s;
}

Statement delete_row(const ServerInfo& server, const Target& target,
                     const QList<Original>& originals) {
    Statement s;
    s.sql = "delete from " + server.quote_identifier(target.table) +
            where_row(server, target, originals, s.params);
    return s;
}

Statement delete_rows(const ServerInfo& server, const QString& table, const QList<ReadRow>& rows) {
    Statement s;
    QStringList each;
    for (const ReadRow& row : rows)
        each << "(" + row_conditions(server, row.target, row.originals, s.params) + ")";
    s.sql = "delete from " + server.quote_identifier(table) + " where " + each.join(" or ");
    return s;
}

Statement insert_rows(const ServerInfo& server, const QString& table, const QStringList& columns,
                      const QList<QVariantList>& rows, const QString& returning) {
    Statement s;
    QStringList names;
    for (const QString& c : columns)
        names << server.quote_identifier(c);
    // There is one group of marks per row, one mark per column. Example: 3 columns and 2 rows give
    // "(?, ?, ?), (?, ?, ?)" with the six values bound flat, row after row.
    const QString marks = "(" + QStringList(columns.size(), QStringLiteral("?")).join(", ") + ")";
    for (const QVariantList& row : rows)
        s.params += row;
    s.sql = "insert into " + server.quote_identifier(table) + " (" + names.join(", ") +
            ") values " + QStringList(rows.size(), marks).join(", ") +
            (returning.isEmpty() ? QString() : " returning " + returning);
    return s;
}

Statement count_matching(const ServerInfo& server, const QString& table,
                         const QList<Original>& originals) {
    Statement s;
    // The target carries only the table, so rows are matched on the originals alone; with no
    // originals, every row is counted.
    s.sql = "select count(*) from " + server.quote_identifier(table) +
            where_row(server, {table, {}, {}}, originals, s.params);
    return s;
}

} // namespace data::write_sql
