// The round key made unique at start-up on every server the data layer
// speaks to, each with its own identifier quote.
#include "desktop/shell/core/database_checks.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "tests/support/server_database.h"

#include <QtTest>

using testsupport::ServerDatabase;

class TestDatabaseChecks : public QObject {
    Q_OBJECT

private slots:
    void round_keys_made_unique_data() { testsupport::add_server_rows(); }
    // games holds one key twice. Where the rows tell which copy was stored
    // first (SQLite's rowid) the later copy is set aside and games gets its
    // index; elsewhere (these tables have no row_key) the key is named and
    // left as it is. games2 and cost get their index and refuse a key stored
    // twice from then on.
    void round_keys_made_unique() {
        QFETCH(QString, server);
        ServerDatabase db(server);
        SKIP_WITHOUT_SERVER(db);
        db.run_sql({"create table games (date varchar(14), codef varchar(40))",
                    "create table games2 (date varchar(14))",
                    "create table cost (date varchar(14))"});
        data::Connection c(db.connection_string());
        c.open();
        for (const char* key : {"20260601080000", "20260601080000", "20260602090000"})
            c.execute("insert into games (date) values (?)", {QString(key)});
        for (const char* table : {"games2", "cost"})
            c.execute(QString("insert into %1 (date) values ('20260601080000')").arg(table));

        const bool ordered = server == "sqlite";
        const QStringList doubled{"20260601080000"};
        const auto first = database_checks::make_round_keys_unique(c);
        QCOMPARE(first.set_aside, ordered ? doubled : QStringList());
        QCOMPARE(first.left, ordered ? QStringList() : doubled);

        for (const char* table : {"games2", "cost"})
            QVERIFY_THROWS_EXCEPTION(
                data::DataError,
                c.execute(QString("insert into %1 (date) values ('20260601080000')").arg(table)));
        if (ordered) {
            QCOMPARE(c.query("select count(*) from games_set_aside").value(0).value(0).toInt(), 1);
            QVERIFY_THROWS_EXCEPTION(
                data::DataError, c.execute("insert into games (date) values ('20260601080000')"));
        } else {
            c.execute("insert into games (date) values ('20260601080000')"); // still no index
        }
        // A second start finds every index in place, or the same key left.
        const auto second = database_checks::make_round_keys_unique(c);
        QVERIFY(second.set_aside.isEmpty());
        QCOMPARE(second.left, ordered ? QStringList() : doubled);
    }
};

QTEST_MAIN(TestDatabaseChecks)
#include "test_database_checks.moc"
