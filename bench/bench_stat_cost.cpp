// The cost statistics at 1,000 and 10,000 rounds, to the filled r_cost,
// beside the plain way to do the same work: a bound-column fetch of the cost
// rows they read and an insert of those rows into r_cost, one prepared
// INSERT with bound parameters run per row in one transaction (goal: at most
// 2 times that); and the opening of the statistics selection window, which
// lists every round, beside a bound-column fetch of the rounds it reads
// (goal: at most 3 times).
#include "bench/support/beside_fetch.h"
#include "bench/support/window_bench.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/statistics/core/stat_cost.h"
#include "desktop/statistics/f_date_range.h"
#include "platform/data/odbc_handles.h"
#include "platform/data/transaction.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QListWidget>

namespace {

// The rows r_cost gets: the key and the twelve amounts.
struct CostRow {
    QByteArray date;
    qint64 amounts[12];
    SQLLEN indicators[12];
};

// Reads the rows as the plain way has them: already fetched (the fetch is
// timed on its own beside it).
std::vector<CostRow> cost_rows(data::Connection& conn, const QString& sql) {
    std::vector<CostRow> rows;
    for (const QVariantList& values : conn.query(sql)) {
        CostRow row{values.value(0).toString().toUtf8(), {}, {}};
        for (int i = 0; i < 12; ++i) {
            const QVariant v = values.value(i + 1);
            row.amounts[i] = v.toLongLong();
            row.indicators[i] = v.isNull() ? SQL_NULL_DATA : 0;
        }
        rows.push_back(row);
    }
    return rows;
}

// Empties r_cost and inserts the rows, one prepared INSERT run per row.
void insert_rows(data::Connection& conn, std::vector<CostRow>& rows) {
    data::Transaction transaction(conn);
    conn.execute("DELETE FROM r_cost");
    data::Statement stmt(conn.handle());
    QByteArray sql = "INSERT INTO r_cost (date,fg,cm,vt,ft,ba,tee,tex,nrt,lg,bs,ln,au) VALUES "
                     "(?,?,?,?,?,?,?,?,?,?,?,?,?)";
    stmt.check(SQLPrepare(stmt.handle(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS),
               "preparing the insert");
    for (CostRow& row : rows) {
        SQLLEN date_length = row.date.size();
        SQLBindParameter(stmt.handle(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 14, 0,
                         row.date.data(), 0, &date_length);
        for (SQLUSMALLINT i = 0; i < 12; ++i)
            SQLBindParameter(stmt.handle(), i + 2, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                             &row.amounts[i], 0, &row.indicators[i]);
        stmt.check(SQLExecute(stmt.handle()), "inserting a cost row");
    }
    transaction.commit();
}

} // namespace

int main(int argc, char** argv) {
    bench::prepare_windows();
    QApplication app(argc, argv);
    int failures = 0;
    bench::at_each_size([&](bench::RoundsSource& source) {
        reset_DataEnvironment1();
        data::Connection& conn = DataEnvironment1().Connection1;
        conn.open();
        const QString sql = stat_cost::sql_cost(source.rounds.keys.first(),
                                                source.rounds.keys.last(), " ", " ", " ");
        int copied = 0;
        std::vector<CostRow> rows = cost_rows(conn, sql);
        bench::beside_fetch(
            "cost statistics", [&] { copied = stat_cost::fill_r_cost(conn, sql); },
            [&] {
                bench::raw_fetch(conn, sql.toLatin1());
                insert_rows(conn, rows);
            },
            2, "fetch and insert of its rows");
        std::printf("  %d cost rows copied\n", copied);

        Main_module::lang_fr = true;
        Main_module::cur_date_range = &f_date_range();
        int listed = 0;
        bench::beside_fetch(
            "selection window load",
            [&] {
                f_date_range().load();
                listed = f_date_range().List1->count();
                f_date_range().unload();
            },
            [&] { bench::raw_fetch(conn, DataEnvironment::designed_text("games").toLatin1()); }, 3);
        std::printf("  %d rounds listed\n", listed);
        failures += copied != source.rounds.keys.size() || listed != source.rounds.keys.size();
        conn.close();
    });
    return failures == 0 ? 0 : 1;
}
