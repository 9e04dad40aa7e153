#include "desktop/rounds/core/round_columns.h"
#include "desktop/rounds/core/round_costs.h"
#include "desktop/rounds/core/round_saving.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/data/data_error.h"
#include "tests/desktop/core/fresh_teesync.h"
#include "tests/support/failing_write.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>
#include <memory>
#include <optional>

using testsupport::FailingWrite;
using testsupport::WriteFault;

namespace {

const QString key = "20240315083000";

round_costs::Amounts sample_amounts() {
    round_costs::Amounts a{};
    for (int i = 0; i < round_costs::amount_count; ++i)
        a[size_t(i)] = 10 * (i + 1) + i; // 10, 21, 32, ...: each column its own
    return a;
}

} // namespace

// The round's writes beside its save, without a window: the costs window's
// amounts, and the putt data the round window stores when it closes. Each
// is stored or raises; none is dropped in silence.
class TestRoundSideWrites : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TeeSyncDatabase> db;

    static DataEnvironment& env() { return DataEnvironment1(); }
    static round_saving::RoundRows rows() {
        return {env().Connection1, env().rsgames, env().rsgames2, env().rscost};
    }
    static QVariantList stored_amounts() {
        return env()
            .Connection1
            .query("select fg, cm, vt, ft, ba, tee, tex, nrt, lg, bs, ln, au "
                   "from cost where date = ?",
                   {key})
            .value(0);
    }
    static QVariantList amounts_list(const round_costs::Amounts& a) {
        QVariantList list;
        for (qint32 v : a)
            list << v;
        return list;
    }
    static QVariant stored_putt_start(int hole) {
        return env()
            .Connection1.query("select * from games2 where date = ?", {key})
            .value(0)
            .value(round_columns::games2_putt_block(hole));
    }
    // A new round with its key; stored when store is set.
    static void start_round(bool store) {
        env().rsgames.open();
        round_saving::start_new_round(rows());
        round_saving::stamp_round_key(rows(), key);
        if (store)
            round_saving::store_header(rows(), {});
    }

private slots:
    void init() { testsupport::open_fresh_teesync(db); }
    void cleanup() { reset_DataEnvironment1(); }

    // OK in the costs window stores the twelve amounts, each in its column,
    // on the stored round's row or on a new round's pending row.
    void stores_the_amounts_data() {
        QTest::addColumn<bool>("round_stored");
        QTest::newRow("stored round") << true;
        QTest::newRow("new round, not saved yet") << false;
    }
    void stores_the_amounts() {
        QFETCH(bool, round_stored);
        start_round(round_stored);
        round_costs::store_amounts(env().rscost, sample_amounts());
        QCOMPARE(stored_amounts(), amounts_list(sample_amounts()));
        QCOMPARE(env()
                     .Connection1.query("select count(*) from cost where date = ?", {key})
                     .value(0)
                     .value(0)
                     .toInt(),
                 1);
    }

    // A refused store raises and stores nothing; the amounts stay pending,
    // so the next OK stores them.
    void a_refused_store_raises_data() {
        // Amounts change in place: a full database still takes them.
        QTest::addColumn<WriteFault>("fault");
        QTest::newRow("refusing trigger") << WriteFault::RefusingTrigger;
        QTest::newRow("read-only") << WriteFault::ReadOnly;
    }
    void a_refused_store_raises() {
        QFETCH(WriteFault, fault);
        start_round(true);
        {
            FailingWrite failing(env().Connection1, fault, "cost");
            QVERIFY_THROWS_EXCEPTION(data::DataError,
                                     round_costs::store_amounts(env().rscost, sample_amounts()));
            QCOMPARE(stored_amounts(), amounts_list(round_costs::Amounts{}));
        }
        QCOMPARE(round_costs::read_amounts(env().rscost), sample_amounts());
        round_costs::store_amounts(env().rscost, sample_amounts());
        QCOMPARE(stored_amounts(), amounts_list(sample_amounts()));
    }

    // The putt data summarised after the round's last save is stored when
    // the window closes; with nothing pending nothing is written (a database that refuses writes is
    // not even asked).
    void stores_the_putt_data_left_data() {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("refusing");
        QTest::addColumn<bool>("raises");
        QTest::newRow("putt data pending") << true << false << false;
        QTest::newRow("putt data pending, refused") << true << true << true;
        QTest::newRow("nothing pending, database refusing") << false << true << false;
    }
    void stores_the_putt_data_left() {
        QFETCH(bool, pending);
        QFETCH(bool, refusing);
        QFETCH(bool, raises);
        start_round(true);
        if (pending)
            env().rsgames2.set_field(round_columns::games2_putt_block(7), 24);
        std::optional<FailingWrite> failing;
        if (refusing)
            failing.emplace(env().Connection1, WriteFault::RefusingTrigger, "games2");
        if (raises)
            QVERIFY_THROWS_EXCEPTION(data::DataError,
                                     round_saving::store_putt_data_left(env().rsgames2));
        else
            round_saving::store_putt_data_left(env().rsgames2);
        failing.reset();
        QCOMPARE(stored_putt_start(7).toInt(), pending && !raises ? 24 : 0);
    }
};

QTEST_MAIN(TestRoundSideWrites)
#include "test_round_side_writes.moc"
