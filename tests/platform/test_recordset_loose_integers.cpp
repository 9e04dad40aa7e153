// SQLite keeps whatever another program gives a column declared as a whole
// number: a REAL (2^63, 1.23e29, 0.5) or a text ("12abc"). Its driver would
// hand such a value over as the whole number its leading digits make (9, 1,
// 0, 12); every reader of the data layer gives the value stored instead, and
// a row holding one can still be written.
#include "platform/data/connection.h"
#include "platform/data/forward_reader.h"
#include "platform/data/recordset.h"
#include "tests/support/server_database.h"

#include <QtTest>

using namespace data;
using testsupport::ServerDatabase;

namespace {

// The values stored, in the order of their ids, as every reader gives them.
const QList<std::pair<const char*, QVariant>> stored{
    {"9223372036854775808", QVariant(9.22337203685478e18)},
    {"123456789012345678901234567890", QVariant(1.23456789012346e29)},
    {"'12abc'", QVariant(QString("12abc"))},
    {"0.5", QVariant(0.5)},
    {"2147483648", QVariant(qlonglong(2147483648LL))},
    {"-7", QVariant(-7)},
    {"' 12'", QVariant(12)}, // SQLite makes it the number
    {"null", QVariant()},
};

} // namespace

class TestRecordsetLooseIntegers : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerDatabase> db;
    std::unique_ptr<Connection> conn;

    static QString long_text() { return QString(300, 'x'); }

    static void compare(const QList<QVariantList>& got) {
        QCOMPARE(got.size(), stored.size() + 1);
        for (qsizetype i = 0; i < stored.size(); ++i) {
            const QVariant& want = stored[i].second;
            const QVariant& v = got[i].value(0);
            QVERIFY2(v.typeId() == want.typeId() || (want.isNull() && v.isNull()),
                     qPrintable(QString("%1: %2").arg(stored[i].first, v.typeName())));
            if (want.typeId() == QMetaType::Double)
                QCOMPARE(v.toDouble(), want.toDouble());
            else
                QCOMPARE(v, want);
        }
        QCOMPARE(got.last().value(0), QVariant(long_text())); // read whole
    }

private slots:
    void init() {
        db = std::make_unique<ServerDatabase>("sqlite");
        QStringList sql{"create table t (id integer primary key, n integer, w integer)"};
        int id = 1;
        for (const auto& [literal, value] : stored)
            sql << QString("insert into t values (%1, %2, 1)").arg(id++).arg(literal);
        sql << QString("insert into t values (%1, '%2', 1)").arg(id).arg(long_text());
        db->run_sql(sql);
        conn = std::make_unique<Connection>(db->connection_string());
        conn->open();
    }
    void cleanup() {
        conn.reset();
        db.reset();
    }

    void query_gives_the_values_stored() { compare(conn->query("select n from t order by id")); }

    void forward_reader_gives_the_values_stored() {
        ForwardReader reader(*conn, "select n from t order by id");
        QList<QVariantList> rows;
        while (reader.next())
            rows << QVariantList{to_variant(reader.value(0))};
        compare(rows);
    }

    void recordset_gives_the_values_stored() {
        Recordset rs(*conn, "t", "select n from t order by id");
        rs.open();
        QList<QVariantList> rows;
        for (int i = 0; i < rs.visible_count(); ++i)
            rows << QVariantList{rs.value_at(i, 0)};
        compare(rows);
    }

    // A value that is no whole number is replaced like any other: the check
    // that the row still holds what was read finds it.
    void value_replaced() {
        Recordset rs(*conn, "t", "select * from t order by id");
        rs.open();
        for (rs.move_first(); !rs.eof(); rs.move_next()) {
            rs.set_field(1, 5);
            rs.update();
        }
        QCOMPARE(conn->query("select count(*) from t where n = 5").value(0).value(0).toInt(),
                 int(stored.size()) + 1);
    }
};

QTEST_MAIN(TestRecordsetLooseIntegers)
#include "test_recordset_loose_integers.moc"
