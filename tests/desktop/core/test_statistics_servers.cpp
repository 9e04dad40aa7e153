// The same rounds recorded and the four statistics run on SQLite and on the
// PostgreSQL and MariaDB servers leave the same work tables, row for row in
// their order; on a server each statistic writes its work tables in a few
// statements, whatever the rows.
#include "desktop/statistics/core/handicap_index.h"
#include "desktop/statistics/core/putt_statistics.h"
#include "desktop/statistics/core/round_report.h"
#include "desktop/statistics/core/stat_cost.h"
#include "desktop/statistics/core/stat_sticks.h"
#include "desktop/statistics/core/statistic_filter.h"
#include "tests/desktop/core/round_stat_fixture.h"
#include "tests/support/schema_file.h"
#include "tests/support/server_database.h"
#include "tests/support/server_statements.h"

#include <QtTest>
#include <functional>
#include <memory>

using namespace round_stat_fixture;
using testsupport::ServerDatabase;

namespace {

const QString r1 = "20260601080000";
const QString r2 = "20260602080000";
const QString last = "20260605080000"; // rounds 3 to 5 make a handicap index
const QStringList work_tables = {"stats", "hand", "s_put1", "s_put2", "stat_sticks", "r_cost"};

// A value as both servers should show it: numbers by their value, texts as
// they stand.
QString shown(const QVariant& v) {
    if (v.isNull())
        return "<null>";
    bool number = false;
    const double d = v.toString().toDouble(&number);
    if (number && v.typeId() != QMetaType::QString)
        return QString::number(d, 'g', 12);
    if (v.typeId() == QMetaType::QString && number && v.toString().contains('.'))
        return QString::number(d, 'g', 12); // digits of a stored double differ in the last place
    return v.typeId() == QMetaType::Bool ? QString::number(v.toBool()) : v.toString();
}

using Tables = QMap<QString, QList<QStringList>>;
// The statements each statistic ran on a server, by statistic.
using Counts = QMap<QString, int>;

QString schema_of(const QString& server) {
    return server == "sqlite"       ? SCHEMA_SQL
           : server == "postgresql" ? POSTGRESQL_SCHEMA_SQL
                                    : MARIADB_SCHEMA_SQL;
}

// The work tables in their order, each row cut to the widths given (the
// columns schema.sql gives them); their widths go to widths_out.
Tables read_work_tables(data::Connection& c, const QMap<QString, int>& widths,
                        QMap<QString, int>* widths_out) {
    Tables tables;
    for (const QString& t : work_tables) {
        const QString order = c.row_order(t);
        QList<QStringList> rows;
        for (const QVariantList& row : c.query("select * from " + t + " order by " + order)) {
            QStringList values;
            const int width = widths.value(t, int(row.size()));
            for (int i = 0; i < width; ++i)
                values << shown(row.value(i));
            rows << values;
        }
        if (widths_out)
            widths_out->insert(t, rows.isEmpty() ? 0 : int(rows[0].size()));
        tables.insert(t, rows);
    }
    return tables;
}

// Records five rounds (shots and costs on the first two), runs the four
// statistics and reads back the work tables; with statistics false, only
// reads them as the schema makes them.
// counts (on a server): the statements of each statistic.
Tables run_everything(const QString& server, const QMap<QString, int>& widths,
                      QMap<QString, int>* widths_out, bool statistics = true,
                      Counts* counts = nullptr) {
    ServerDatabase db(server);
    db.run_sql(testsupport::schema_statements(schema_of(server)));
    std::unique_ptr<testsupport::ServerStatements> statements;
    if (server != "sqlite")
        statements = std::make_unique<testsupport::ServerStatements>(db);
    data::Connection c(db.connection_string());
    c.open();
    // Runs a statistic, counting its statements.
    const auto count = [&](const char* name, const std::function<void()>& statistic) {
        if (statements)
            statements->start(&c);
        statistic();
        if (statements && counts)
            counts->insert(name, statements->since_start(c));
    };
    if (!statistics)
        return read_work_tables(c, widths, widths_out);
    const QList<int> pars{3, 4, 5, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 4, 4, 4};
    add_course(c, "A-1", pars);
    // Putt blocks from 2 to 72 feet, one to three putts, in every distance
    // class.
    QStringList first{"1 0 2 0 0 0 0 0 0 0 12 2 0", "2 1 2 0 1 0 0 1 1 0 35 4 0",
                      "2 1 1 0 0 0 0 0 0 0 2 0"};
    for (int h = 4; h <= 18; ++h)
        first << QString("2 0 %1 0 0 0 0 0 0 1 %2 %3 %4")
                     .arg(h % 3 + 1)
                     .arg(h * 4)
                     .arg(h % 3 ? h : 0)
                     .arg(h % 3 == 2 ? "1 0" : "0");
    add_round(c, r1, "A-1", first, 1, " 913- 13-");
    QStringList second{"1 0 3 0 0 0 0 0 0 0 40 6 1 0", "", "2 1 1 0 0 0 0 0 0 0 7 0"};
    second += same_holes(15, "2 0 2 0 0 0 0 0 0 0 20 3 0");
    add_round(c, r2, "A-1", second, 2, " 113-");
    for (const char* key : {"20260603080000", "20260604080000", "20260605080000"})
        add_round(c, key, "A-1", same_holes(18, "1 1 2 0 0 0 0 0 0 1 9 2 0"), 0, " 113-");
    // Shots of the first round and the costs of both, through recordsets.
    data::Recordset shots(c, "Stat_rounds", "select * from Stat_rounds");
    shots.open();
    const QVariantList shot_rows[] = {{r1, 1, 180, 20.5, "Verges", 1, 1, false, 2, 1},
                                      {r1, 1, 20, 0, "Verges", 14, 3, true, 0, 0},
                                      {r1, 2, 150, 4, "Metres", 7, 2, false, 1, 0}};
    for (const QVariantList& s : shot_rows) {
        shots.add_new();
        const char* names[] = {"date",    "hole",     "before",          "after",
                               "unit",    "stickval", "shot_type_value", "missed",
                               "fairval", "penval"};
        for (int i = 0; i < s.size(); ++i)
            shots.set_field(names[i], s[i]);
        shots.update();
    }
    data::Recordset cost(c, "cost", "select * from cost");
    cost.open();
    for (const QString& key : {r1, r2}) {
        cost.add_new();
        cost.set_field("date", key);
        cost.set_field("fg", key == r1 ? 40 : 35);
        cost.set_field("ba", 6);
        cost.update();
    }

    statistic_filter::Choices partner;
    partner.partner_index = 1;
    partner.partner_code = 13;
    partner.partner_text = "Partner 13";
    const auto putts = statistic_filter::build(partner, statistic_filter::Use::Putts, false);
    const auto clubs = statistic_filter::build(partner, statistic_filter::Use::Clubs, false);
    QStringList fatal;
    count("rounds", [&] {
        round_report::run_round_statistics(c, {r1, last, "", "", ""},
                                           {"ALL", "ALL", r1, last, "ALL"},
                                           [&](const QString& m) { fatal << m; });
    });
    const auto games2 = c.query("select * from games2 where " + putts.partF + " order by date");
    if (games2.size() != 1 || !fatal.isEmpty())
        throw std::runtime_error("the partner filter or the rounds went wrong");
    count("putts", [&] { putt_statistics::calc_putts(c, games2[0], false); });
    count("clubs", [&] {
        stat_sticks::run(c, {r1, last, "ALL", "ALL", "ALL"}, " ", clubs.partF, " ");
    });
    count("costs", [&] { stat_cost::fill_r_cost(c, stat_cost::sql_cost(r1, last, "", "", "")); });
    // The differentials of many rounds stored at once.
    count("differentials",
          [&] { handicap_index::store_differentials(c, std::vector<double>(1000, 12.5)); });
    if (c.query("select count(*) from hand").value(0).value(0).toInt() != 1000)
        throw std::runtime_error("the differentials were not all stored");
    round_report::run_round_statistics(c, {r1, last, "", "", ""}, {"ALL", "ALL", r1, last, "ALL"},
                                       [&](const QString& m) { fatal << m; });
    return read_work_tables(c, widths, widths_out);
}

} // namespace

const char* const servers[] = {"postgresql", "mariadb-teesync"};

class TestStatisticsServers : public QObject {
    Q_OBJECT
    Tables fresh, sqlite;
    QMap<QString, Tables> on_server;
    QMap<QString, Counts> counts;
    QString skipped;

private slots:
    void initTestCase() {
        ServerDatabase probe("postgresql");
        if (!probe.available()) {
            skipped = probe.skip_reason();
            return;
        }
        QMap<QString, int> widths;
        sqlite = run_everything("sqlite", {}, &widths);
        for (const char* server : servers)
            on_server[server] = run_everything(server, widths, nullptr, true, &counts[server]);
        fresh = run_everything("sqlite", widths, nullptr, false);
    }

    void work_tables_match_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("table");
        for (const char* server : servers)
            for (const QString& t : work_tables)
                QTest::addRow("%s, %s", server, qPrintable(t)) << QString(server) << t;
    }
    void work_tables_match() {
        QFETCH(QString, server);
        QFETCH(QString, table);
        if (!skipped.isEmpty())
            QSKIP(qPrintable(skipped));
        // Every statistic wrote its tables: none is left as the schema made it.
        QVERIFY(sqlite.value(table) != fresh.value(table));
        QCOMPARE(on_server[server].value(table), sqlite.value(table));
    }

    // Each statistic reads its rows and writes its work tables in a few
    // statements: not a read and a write of each work table row, and not a
    // statement for each block of a few hundred differentials.
    void statistics_run_few_statements_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("statistic");
        QTest::addColumn<int>("most");
        for (const char* server : servers) {
            QTest::addRow("%s, rounds", server) << QString(server) << "rounds" << 20;
            QTest::addRow("%s, putts", server) << QString(server) << "putts" << 20;
            QTest::addRow("%s, clubs", server) << QString(server) << "clubs" << 14;
            QTest::addRow("%s, costs", server) << QString(server) << "costs" << 8;
            QTest::addRow("%s, differentials", server) << QString(server) << "differentials" << 5;
        }
    }
    void statistics_run_few_statements() {
        QFETCH(QString, server);
        QFETCH(QString, statistic);
        QFETCH(int, most);
        if (!skipped.isEmpty())
            QSKIP(qPrintable(skipped));
        QVERIFY(counts[server].contains(statistic));
        QVERIFY2(counts[server].value(statistic) <= most,
                 qPrintable(QString::number(counts[server].value(statistic))));
    }
};

QTEST_GUILESS_MAIN(TestStatisticsServers)
#include "test_statistics_servers.moc"
