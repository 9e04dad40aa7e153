// The pure parts of the recordset: reading SELECT texts, the SQL of writes
// and find criteria. No database.
#include "platform/data/criterion.h"
#include "platform/data/data_error.h"
#include "platform/data/server_info.h"
#include "platform/data/sql_analysis.h"
#include "platform/data/write_sql.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace data;

// Data-driven tests of the SQL helpers. For each slot named X, QtTest first runs X_data to build a
// table of named rows, then runs X once per row, and QFETCH reads that row's columns by the names
// given to addColumn. No connection is opened, so every expectation is plain text or bound values.
class TestRecordsetSql : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a SELECT and what analyse_select must find in it. An empty table means the
    // query is refused for writing by rowid. Otherwise locating_query puts rowid first in the
    // column list and adds rowid as the last ORDER BY key, so rows with equal sort values still
    // come in one fixed order.
    void select_shapes_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table"); // empty: not writable by rowid
        QTest::addColumn<QString>("rowid_query");
        QTest::newRow("plain") << "select * from people"
                               << "people"
                               << "select rowid, * from people order by rowid";
        QTest::newRow("where and order, ties by rowid")
            << "SELECT name, n FROM people WHERE n > 1 ORDER BY name DESC;"
            << "people"
            << "select rowid, name, n from people where n > 1 order by name DESC, rowid";
        // Numbered ORDER BY positions count the columns of the select list, so each shifts by the
        // one column put in front: 2 desc becomes 3 desc and 1 becomes 2, then rowid is appended.
        QTest::newRow("positions move behind the rowid")
            << "select name, n from people order by 2 desc, 1"
            << "people"
            << "select rowid, name, n from people order by 3 desc, 2, rowid";
        // The quotes of the table name are undone for shape.table, a doubled quote giving one. The
        // schema prefix is dropped from that name, but the rewritten query keeps the name exactly
        // as written.
        QTest::newRow("quoted and schema-qualified table")
            << "select * from main.\"odd \"\"name\"\"\""
            << "odd \"name\""
            << "select rowid, * from main.\"odd \"\"name\"\"\" order by rowid";
        // Words inside a string literal are not read as clauses, so LIMIT, UNION and JOIN here do
        // not refuse the query, and the literal is carried over unchanged.
        QTest::newRow("literal holding keywords")
            << "select * from qix_fields where CODE = 'X LIMIT 1 UNION JOIN order by y'"
            << "qix_fields"
            << "select rowid, * from qix_fields where CODE = 'X LIMIT 1 UNION JOIN order by y' "
               "order by rowid";
        // The line comment is removed from the rewritten query and its limit is not taken as a
        // clause: the expected text goes straight from t to where.
        QTest::newRow("comment holding keywords")
            << "select * from t -- limit 5\nwhere a = 1"
            << "t"
            << "select rowid, * from t where a = 1 order by rowid";
        // An ORDER BY inside parentheses belongs to the subquery, so the outer query still counts
        // as unsorted and gets an order by rowid of its own.
        QTest::newRow("order by inside a subquery of the where")
            << "select * from t where a in (select a from u order by a)"
            << "t"
            << "select rowid, * from t where a in (select a from u order by a) order by rowid";
        // From here on every row is refused: a limit, a join, two tables, a union, grouping, an
        // aggregate, distinct, a table alias or a statement that is not a SELECT all make
        // single_table false.
        QTest::newRow("limit") << "select * from t limit 3"
                               << ""
                               << "";
        QTest::newRow("join") << "select * from t join u on t.a = u.a"
                              << ""
                              << "";
        QTest::newRow("two tables") << "select * from t, u"
                                    << ""
                                    << "";
        QTest::newRow("union") << "select a from t union select a from u"
                               << ""
                               << "";
        QTest::newRow("group by") << "select a from t group by a"
                                  << ""
                                  << "";
        QTest::newRow("aggregate") << "select count(*) from t"
                                   << ""
                                   << "";
        QTest::newRow("distinct") << "select distinct a from t"
                                  << ""
                                  << "";
        QTest::newRow("alias") << "select a from t x"
                               << ""
                               << "";
        QTest::newRow("not a select") << "update t set a = 1"
                                      << ""
                                      << "";
    }
    void select_shapes() {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        QFETCH(QString, rowid_query);
        const auto shape = sql::analyse_select(sql);
        // single_table must be true exactly when the row names a table.
        QCOMPARE(shape.single_table, !table.isEmpty());
        // Refused rows stop here, since their shape has no table or query to check.
        if (table.isEmpty())
            return;
        QCOMPARE(shape.table, table);
        QCOMPARE(sql::locating_query(shape, {"rowid"}), rowid_query);
    }

    // Other servers: a key's columns go first and break ties; a bare * is
    // written table.* so that it may follow them.
    void key_locating_queries_data() {
        // Each row gives the SQL, the key columns already quoted, the expected sorted query and
        // the query that fetches one row by its key; an empty row_query skips that last check.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("locating");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("row_query");
        QTest::newRow("star, one key column")
            << "select * from people" << QStringList{"\"id\""}
            << "select \"id\", people.* from people order by \"id\""
            << "select \"id\", people.* from people where \"id\" = ?";
        // With two key columns every position moves by two, so order by 2 desc becomes 4 desc,
        // while order by name keeps its text. The row query keeps the select list but replaces the
        // WHERE and drops the ORDER BY, with one placeholder per key column joined by and.
        QTest::newRow("positions move behind a two-column key")
            << "select name, n from people where n > 1 order by 2 desc, name"
            << QStringList{"\"k1\"", "\"k2\""}
            << "select \"k1\", \"k2\", name, n from people where n > 1 order by 4 desc, name, "
               "\"k1\", \"k2\""
            << "select \"k1\", \"k2\", name, n from people where \"k1\" = ? and \"k2\" = ?";
        // An empty key list leaves the query untouched, and no row query is checked.
        QTest::newRow("no key: the query as written")
            << "select * from people order by name" << QStringList{}
            << "select * from people order by name"
            << "";
    }
    void key_locating_queries() {
        QFETCH(QString, sql);
        QFETCH(QStringList, locating);
        QFETCH(QString, query);
        QFETCH(QString, row_query);
        const auto shape = sql::analyse_select(sql);
        QVERIFY(shape.single_table);
        QCOMPARE(sql::locating_query(shape, locating), query);
        if (!row_query.isEmpty())
            QCOMPARE(sql::row_query(shape, locating), row_query);
    }

    // A bare * reads the key's columns already: the rows come in the same
    // order, the key not fetched a second time, positions where they were.
    void key_ordered_queries_data() {
        // key_ordered_query only appends the key to the ORDER BY. The select list is not widened,
        // so positions such as 2 keep their meaning.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("query");
        QTest::newRow("star") << "select * from people"
                              << "select * from people order by \"id\"";
        QTest::newRow("positions stay")
            << "select * from people where n > 1 order by 2 desc, name"
            << "select * from people where n > 1 order by 2 desc, name, \"id\"";
    }
    void key_ordered_queries() {
        QFETCH(QString, sql);
        QFETCH(QString, query);
        QCOMPARE(sql::key_ordered_query(sql::analyse_select(sql), {"\"id\""}), query);
    }

    // written_table gives the bare name of the table that a write statement changes: schema
    // prefixes, double quotes and brackets are removed, and a leading block comment is skipped. It
    // also sets its bool argument to whether the statement is a query; a CREATE names no table and
    // is not a query either.
    void written_tables_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("is_query");
        QTest::newRow("delete") << "DELETE FROM people WHERE a = 1"
                                << "people" << false;
        QTest::newRow("delete with schema") << "delete from main.people"
                                            << "people" << false;
        QTest::newRow("update or replace") << "update or replace \"Stat rounds\" set a = 1"
                                           << "Stat rounds" << false;
        QTest::newRow("insert or ignore into [t]") << "insert or ignore into [t] values (1)"
                                                   << "t" << false;
        QTest::newRow("replace into with schema") << "replace into temp.w values (1)"
                                                  << "w" << false;
        QTest::newRow("comment first") << "/* note */ delete from t"
                                       << "t" << false;
        QTest::newRow("select") << "select * from t"
                                << "" << true;
        QTest::newRow("pragma") << "pragma table_info(t)"
                                << "" << true;
        QTest::newRow("create") << "create table t (a)"
                                << "" << false;
    }
    void written_tables() {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        QFETCH(bool, is_query);
        // The flag starts as the opposite of the expected value, so the last comparison holds only
        // if written_table writes it.
        bool query = !is_query;
        QCOMPARE(sql::written_table(sql, query), table);
        QCOMPARE(query, is_query);
    }

    // Conditions that a stored value still holds what was read.
    void write_statements_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("original");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        // Every SQLite row starts the same way: the new value of a and then the rowid are the
        // first two parameters (5 and 7), and the condition on c follows.
        const QString update = "update \"t\" set \"a\" = ? where rowid = ? and ";
        QTest::newRow("text") << "SQLite" << int(ValueKind::Text) << QVariant("Bob")
                              << update + "\"c\" = ?" << QVariantList{5, 7LL, "Bob"};
        // A null original gives an is null test and no parameter, so only two values are bound.
        QTest::newRow("null") << "SQLite" << int(ValueKind::Text) << QVariant()
                              << update + "\"c\" is null" << QVariantList{5, 7LL};
        // A whole number is compared after casting the column to integer and is bound as a 64-bit
        // value (3LL).
        QTest::newRow("whole number")
            << "SQLite" << int(ValueKind::Int) << QVariant(3)
            << update + "cast(\"c\" as integer) = ?" << QVariantList{5, 7LL, 3LL};
        // A boolean is compared as whether the column is non-zero, with true bound as 1.
        QTest::newRow("boolean read as true")
            << "SQLite" << int(ValueKind::Bool) << QVariant(true) << update + "(\"c\" <> 0) = ?"
            << QVariantList{5, 7LL, 1};
        // A double is matched within a tolerance that is bound as its own parameter: for 2000.0
        // the tolerance is 2e-6.
        QTest::newRow("double within a tolerance")
            << "SQLite" << int(ValueKind::Double) << QVariant(2000.0)
            << update + "abs(\"c\" - ?) <= ?" << QVariantList{5, 7LL, 2000.0, 2e-6};
        // Text that reads as a number matches either as the same text or, when the stored value is
        // an integer or real, as a number within 1e-9 of 0.5. The text and the number are bound as
        // separate parameters.
        QTest::newRow("number read as text from an untyped column")
            << "SQLite" << int(ValueKind::Text) << QVariant("0.5")
            << update +
                   "(\"c\" = ? or (typeof(\"c\") in ('integer', 'real') and abs(\"c\" - ?) <= ?))"
            << QVariantList{5, 7LL, "0.5", 0.5, 1e-9};
        // Other servers: standard SQL, the parameters typed by the column.
        const QString standard = "update \"t\" set \"a\" = ? where \"id\" = ? and ";
        // Off SQLite the key is the quoted id column, and a whole number is compared with plain
        // equality and no cast.
        QTest::newRow("standard: whole number")
            << "PostgreSQL" << int(ValueKind::Int) << QVariant(3) << standard + "\"c\" = ?"
            << QVariantList{5, 7LL, 3LL};
        // A standard boolean test casts the column to integer and maps it to 1 or 0 with a case
        // expression.
        QTest::newRow("standard: boolean")
            << "PostgreSQL" << int(ValueKind::Bool) << QVariant(true)
            << standard + "case when cast(\"c\" as integer) <> 0 then 1 else 0 end = ?"
            << QVariantList{5, 7LL, 1};
        // In a standard text column the number-like text is compared as text only: one parameter
        // and no tolerance.
        QTest::newRow("standard: number in a text column compared as text")
            << "PostgreSQL" << int(ValueKind::Text) << QVariant("0.5") << standard + "\"c\" = ?"
            << QVariantList{5, 7LL, "0.5"};
        QTest::newRow("standard: double within a tolerance")
            << "PostgreSQL" << int(ValueKind::Double) << QVariant(2000.0)
            << standard + "abs(\"c\" - ?) <= ?" << QVariantList{5, 7LL, 2000.0, 2e-6};
    }
    void write_statements() {
        QFETCH(QString, server);
        QFETCH(int, kind);
        QFETCH(QVariant, original);
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        const ServerInfo on{server};
        // The target is table t, located by rowid on SQLite or by the quoted id column elsewhere,
        // with key value 7. The statement sets a to 5 and guards on c still holding the original
        // value of the row's kind.
        const write_sql::Target row{"t", {on.is_sqlite() ? "rowid" : "\"id\""}, {7LL}};
        auto st = write_sql::update_row(on, row, {{"a", 5}}, {{"c", original, ValueKind(kind)}});
        QCOMPARE(st.sql, sql);
        QCOMPARE(st.params.size(), params.size());
        // Doubles are compared within 1e-12 because a tolerance such as 2e-6 is computed. Every
        // other parameter is compared as text, which also lets 7LL match a plain 7.
        for (int i = 0; i < params.size(); ++i) {
            if (params[i].typeId() == QMetaType::Double)
                QVERIFY(std::abs(st.params[i].toDouble() - params[i].toDouble()) < 1e-12);
            else
                QCOMPARE(st.params[i].toString(), params[i].toString());
        }
    }

    void insert_and_delete_statements() {
        const ServerInfo sqlite{"SQLite"};
        // With no values the insert uses default values instead of an empty column list.
        auto none = write_sql::insert_row(sqlite, "t", {});
        QCOMPARE(none.sql, QString("insert into \"t\" default values"));
        auto some = write_sql::insert_row(sqlite, "t", {{"a", 1}, {"b", QVariant()}});
        QCOMPARE(some.sql, QString("insert into \"t\" (\"a\", \"b\") values (?, ?)"));
        QVERIFY(some.params[1].isNull()); // a Null set on purpose goes in as Null
        // A delete locates the row by its key and then adds each guard condition with and, in the
        // same form as an update's.
        auto del = write_sql::delete_row(sqlite, {"t", {"rowid"}, {4LL}},
                                         {{"a", QVariant("x"), ValueKind::Text}});
        QCOMPARE(del.sql, QString("delete from \"t\" where rowid = ? and \"a\" = ?"));
        // A server with its own quote, a table without a key, the new row handed back.
        const ServerInfo backquote{"MariaDB", "`"};
        // An empty key list leaves only the guard conditions in the WHERE. The server's backquote
        // is doubled inside the table name w`x, and the null original becomes is null.
        auto keyless =
            write_sql::delete_row(backquote, {"w`x", {}, {}}, {{"a", QVariant(), ValueKind::Text}});
        QCOMPARE(keyless.sql, QString("delete from `w``x` where `a` is null"));
        // The fourth argument is appended as a returning clause, so the insert hands back the new
        // row's columns.
        auto back = write_sql::insert_row(ServerInfo{"PostgreSQL"}, "t", {}, "\"id\", *");
        QCOMPARE(back.sql, QString("insert into \"t\" default values returning \"id\", *"));
    }

    // parse_criterion splits a find text into column, operator and value. The rows show a quoted
    // value losing its quotes with a doubled quote made single, a bracketed column losing its
    // brackets and its table prefix, the # delimiters around 2024 removed, and an operator found
    // with no spaces around it.
    void criteria_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("column"); // empty: refused
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("value");
        QTest::newRow("quoted value") << "CODE = 'AB''C'"
                                      << "CODE"
                                      << "="
                                      << "AB'C";
        QTest::newRow("bracketed, qualified column") << "[t.FIELD CODE] >= #2024#"
                                                     << "FIELD CODE"
                                                     << ">="
                                                     << "2024";
        QTest::newRow("bare number") << "n<>3"
                                     << "n"
                                     << "<>"
                                     << "3";
        QTest::newRow("no operator") << "name 'Bob'"
                                     << ""
                                     << ""
                                     << "";
    }
    void criteria() {
        QFETCH(QString, text);
        QFETCH(QString, column);
        QFETCH(QString, op);
        QFETCH(QString, value);
        // An empty expected column marks a text that must be refused with a DataError.
        if (column.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(DataError, parse_criterion(text));
            return;
        }
        const Criterion c = parse_criterion(text);
        QCOMPARE(c.column, column);
        QCOMPARE(c.op, op);
        QCOMPARE(c.value, value);
    }

    // value_text writes a whole double without a fraction (3.0 as 3), a huge one in exponent form,
    // NaN and infinity as nan and inf, and true as True.
    void value_texts_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole double") << QVariant(3.0) << "3";
        QTest::newRow("fraction") << QVariant(2.5) << "2.5";
        QTest::newRow("huge") << QVariant(1e300) << "1e+300";
        QTest::newRow("not a number")
            << QVariant(std::numeric_limits<double>::quiet_NaN()) << "nan";
        QTest::newRow("infinite") << QVariant(std::numeric_limits<double>::infinity()) << "inf";
        QTest::newRow("true") << QVariant(true) << "True";
    }
    void value_texts() {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(value_text(value), text);
    }

    // quote_identifier wraps a name in the server's quote and doubles that quote inside it,
    // leaving other quote characters alone; an empty quote returns the name unchanged.
    void server_quotes_names_with_its_own_quote_data() {
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("double quote") << "\""
                                      << "a \"b\""
                                      << "\"a \"\"b\"\"\"";
        QTest::newRow("back quote, double quote kept") << "`"
                                                       << "a`b\"c"
                                                       << "`a``b\"c`";
        QTest::newRow("no quote") << ""
                                  << "plain"
                                  << "plain";
    }
    void server_quotes_names_with_its_own_quote() {
        QFETCH(QString, quote);
        QFETCH(QString, name);
        QFETCH(QString, quoted);
        // A default ServerInfo with only identifier_quote set, so the quoting depends on that
        // field alone.
        ServerInfo server;
        server.identifier_quote = quote;
        QCOMPARE(server.quote_identifier(name), quoted);
    }
};

// A GUI-less test main is enough because nothing here makes widgets; the moc include supplies the
// Q_OBJECT code for a class declared in this source file.
QTEST_GUILESS_MAIN(TestRecordsetSql)
#include "test_recordset_sql.moc"
