// The start-up check that a database has every table and column the program
// reads, on every server a TeeSync database may be on.
#include "desktop/shell/core/schema_check.h"
#include "platform/data/connection.h"
#include "tests/support/schema_file.h"
#include "tests/support/server_database.h"
#include "tests/support/server_statements.h"

#include <QtTest>

using testsupport::ServerDatabase;

class TestSchemaCheck : public QObject {
    Q_OBJECT

private slots:
    // The program's list is its schema's: every table with every column in
    // its position.
    void program_tables_are_the_schema() {
        ServerDatabase db("sqlite");
        db.run_sql(testsupport::schema_statements(SCHEMA_SQL));
        data::Connection c(db.connection_string());
        c.open();
        const auto& tables = schema_check::program_tables();
        QStringList names;
        for (const schema_check::Table& t : tables) {
            names << t.name;
            QStringList columns;
            for (const QVariantList& row :
                 c.query("select name from pragma_table_info(?)", {t.name}))
                columns << row.value(0).toString();
            QCOMPARE(t.columns, columns);
        }
        QStringList made;
        for (const QVariantList& row :
             c.query("select name from sqlite_master where type = 'table' order by rowid"))
            made << row.value(0).toString();
        QCOMPARE(names, made);
        QCOMPARE(tables.size(), 18);
    }

    // A sound database lacks nothing; a dropped table or column is named,
    // in the schema's order, under the schema's name.
    void missing_parts_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QStringList>("missing"); // "table" or "table.column"
        for (const char* server : {"sqlite", "postgresql", "mariadb-teesync"}) {
            const QString s(server);
            QTest::addRow("%s, sound", server) << s << QStringList{} << QStringList{};
            QTest::addRow("%s, a column dropped", server)
                << s << QStringList{"alter table stat_rounds drop column verges"}
                << QStringList{"Stat_rounds.verges"};
            QTest::addRow("%s, a table and a column dropped", server)
                << s << QStringList{"drop table HAND", "alter table games2 drop column FC"}
                << QStringList{"games2.FC", "HAND"};
        }
    }
    void missing_parts() {
        QFETCH(QString, server);
        QFETCH(QStringList, sql);
        QFETCH(QStringList, missing);
        ServerDatabase db(server);
        SKIP_WITHOUT_SERVER(db);
        db.run_sql(testsupport::schema_statements(server == "sqlite"       ? SCHEMA_SQL
                                                  : server == "postgresql" ? POSTGRESQL_SCHEMA_SQL
                                                                           : MARIADB_SCHEMA_SQL));
        if (!sql.isEmpty())
            db.run_sql(sql);
        data::Connection c(db.connection_string());
        c.open();
        QStringList found;
        for (const startup_failure::MissingPart& part : schema_check::missing_parts(c))
            found << (part.column.isEmpty() ? part.table : part.table + "." + part.column);
        QCOMPARE(found, missing);
    }

    // On a server across a network every statement waits for the link: the
    // check asks the catalogue once for every table, not each table apart.
    void every_table_is_checked_at_once_data() {
        QTest::addColumn<QString>("server");
        QTest::newRow("postgresql") << "postgresql";
        QTest::newRow("mariadb") << "mariadb-teesync";
    }
    void every_table_is_checked_at_once() {
        QFETCH(QString, server);
        ServerDatabase db(server);
        SKIP_WITHOUT_SERVER(db);
        db.run_sql(testsupport::schema_statements(server == "postgresql" ? POSTGRESQL_SCHEMA_SQL
                                                                         : MARIADB_SCHEMA_SQL));
        testsupport::ServerStatements statements(db);
        data::Connection c(db.connection_string());
        c.open();
        statements.start(&c);
        QVERIFY(schema_check::missing_parts(c).isEmpty());
        // The catalogue's question (and psqlODBC's of the schema it is in).
        QVERIFY2(statements.since_start(c) <= 2,
                 qPrintable(statements.texts_since_start(c).join("\n")));
    }
};

QTEST_MAIN(TestSchemaCheck)
#include "test_schema_check.moc"
