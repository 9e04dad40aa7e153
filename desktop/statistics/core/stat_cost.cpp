/*
 * Builds the cost query and copies its rows into r_cost within one transaction, writing the row
 * count on one row; it also composes the filter caption.
 */
#include "desktop/statistics/core/stat_cost.h"

#include "platform/data/connection.h"
#include "platform/data/transaction.h"

namespace stat_cost {
namespace {} // namespace

// from and to are quoted. The fragments are appended raw after the closing parenthesis, so each
// must be empty, blank or begin with " AND ".
QString sql_cost(const QString& from, const QString& to, const QString& fragment1,
                 const QString& fragment2, const QString& fragment3) {
    return QStringLiteral("select cost.date,cost.fg,cost.cm,cost.vt,cost.ft, "
                          "cost.ba,cost.tee,cost.tex,cost.nrt,cost.lg,cost.bs,cost.ln,cost.au "
                          "from  cost ") +
           QStringLiteral(", games2 where ( cost.date=games2.date and cost.date>= ") +
           data::quote_literal(from) + QStringLiteral(" AND cost.date <=") +
           data::quote_literal(to) + QStringLiteral(" ) ") + fragment1 + fragment2 + fragment3;
}

void empty_r_cost(data::Connection& connection) {
    connection.execute(QStringLiteral("DELETE FROM r_cost"));
}

int fill_r_cost(data::Connection& connection, const QString& cost_query) {
    data::Transaction transaction(connection);
    empty_r_cost(connection);
    // The copy runs inside the database, in the query's own row order.
    const long long copied = connection.execute(
        QStringLiteral("INSERT INTO r_cost (date,fg,cm,vt,ft,ba,tee,tex,nrt,lg,bs,ln,au) ") +
        cost_query);
    const int count = int(std::max(copied, 0LL));
    // Only the row holding the smallest value of the column that row_order names gets the count in
    // c14; 12 copied rows set c14 = 12 there. Nothing is updated when nothing was copied.
    const QString first = connection.row_order(QStringLiteral("r_cost"));
    if (count > 0)
        connection.execute(QStringLiteral("UPDATE r_cost SET c14 = ? WHERE %1 = (SELECT "
                                          "min(%1) FROM r_cost)")
                               .arg(first),
                           {count});
    transaction.commit();
    return count;
}

QString filter_text(const QString& course_name, const QString& partner_name,
                    const QString& weather_text, bool french) {
    // simplified() trims and collapses blanks, so " TOUTES" prints as "TOUTES".
    return (french ? QStringLiteral("Terrain : %1 — Partenaire : %2 — Conditions "
                                    "atmosphériques : %3")
                   : QStringLiteral("Golf Course: %1 — Partner: %2 — Weather: %3"))
        .arg(course_name.simplified(), partner_name.simplified(), weather_text.simplified());
}

} // namespace stat_cost
