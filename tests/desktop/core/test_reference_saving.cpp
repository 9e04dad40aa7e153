#include "desktop/reference/core/club_saving.h"
#include "desktop/reference/core/club_slots.h"
#include "desktop/reference/core/course_saving.h"
#include "desktop/reference/core/course_tables.h"
#include "desktop/reference/core/partner_saving.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/data/data_error.h"
#include "tests/desktop/core/fresh_teesync.h"
#include "tests/support/failing_write.h"
#include "tests/support/temp_odbc.h"

#include <QtTest>
#include <memory>

using testsupport::FailingWrite;
using testsupport::WriteFault;

namespace {

DataEnvironment& env() {
    return DataEnvironment1();
}

QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) {
    return env().Connection1.query(sql, params);
}

int count(const QString& sql, const QVariantList& params = {}) {
    return rows(sql, params).value(0).value(0).toInt();
}

course_saving::CourseRows course_rows() {
    return {env().Connection1, env().rsqix_fields, env().rsfield_info};
}

// Different values in every box, so that a box written to another's column
// shows: hole h has 300 + h yards, handicap 19 - h and par 3 + h % 3.
course_saving::CourseEntry pine_entry(const QString& name = "Pine  Valley ") {
    course_saving::CourseEntry e{name, "71.2", "128", {"1 Pine Road", "Pinehurst", "NC"}, {}};
    for (int h = 1; h <= 18; ++h)
        e.holes[size_t(h - 1)] = {QString::number(300 + h), QString::number(19 - h),
                                  QString::number(3 + h % 3)};
    return e;
}

const course_saving::NewCourse pine_blue{"PINE VALLEY", 1, "Bleu", "Pine  Valley"};

// A stored course's holes, "yards/handicap/par" for holes 1 to 18.
QStringList stored_holes(const QString& code) {
    const QVariantList r = rows("select * from field_info where FIELD_CODE = ?", {code}).value(0);
    QStringList holes;
    for (int h = 1; h <= 18; ++h)
        holes << r.value(course_tables::yards_column(h)).toString() + "/" +
                     r.value(course_tables::handicap_column(h)).toString() + "/" +
                     r.value(course_tables::par_column(h)).toString();
    return holes;
}

QStringList entry_holes(const course_saving::CourseEntry& e) {
    QStringList holes;
    for (const auto& h : e.holes)
        holes << h.yards + "/" + h.handicap + "/" + h.par;
    return holes;
}

QStringList partner_codes() {
    QStringList codes;
    for (const QVariantList& r : rows("select NAME, code from partners order by NAME"))
        codes << r.value(0).toString() + "=" + r.value(1).toString();
    return codes;
}

club_saving::BagRows bag_rows() {
    return {env().Connection1, env().rssticks, env().rssticknames};
}

club_saving::Bag sample_bag() {
    club_saving::Bag bag;
    for (int i = 0; i < club_slots::slot_count; ++i) {
        // Longer than the names stored: a full database has no room for them.
        bag.names[size_t(i)] = QString("Club %1 of the golfer's own bag, its long name").arg(i + 1);
        bag.averages[size_t(i)] = 250.5 - 10 * i;
    }
    return bag;
}

// The bag as stored: slot names, then averages, then shot counts.
QStringList stored_bag() {
    QStringList bag;
    const QVariantList names = rows("select * from sticknames").value(0);
    const QList<QVariantList> sticks = rows("select * from sticks");
    const QVariantList last = sticks.value(sticks.size() - 1);
    for (int slot = 1; slot <= club_slots::slot_count; ++slot)
        bag << names.value(club_slots::name_column(slot)).toString() + "/" +
                   last.value(club_slots::average_column(slot)).toString() + "/" +
                   last.value(club_slots::shot_count_column(slot)).toString();
    return bag;
}

} // namespace

// The reference windows' writes without a window: a course and tee, the
// partners and the bag, each stored whole or not at all.
class TestReferenceSaving : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TeeSyncDatabase> db;

private slots:
    void init() { testsupport::open_fresh_teesync(db); }
    void cleanup() { reset_DataEnvironment1(); }

    // A new course gets its code, colour and name-tee key; every box lands
    // in its own column, and both recordsets stand on the course afterwards.
    void stores_a_new_course() {
        env().rsqix_fields.open();
        env().rsfield_info.open();
        course_saving::start_new_course(course_rows());
        QVERIFY(course_saving::store_course(course_rows(), pine_entry(), pine_blue));

        QCOMPARE(
            rows("select CODE, course_name, rating, slope, address_line1, address_line2, "
                 "address_line3, tee_colour, name_tee_key from qix_fields"),
            (QList<QVariantList>{{"PINE VALLEY-1", "Pine  Valley ", "71.2", "128", "1 Pine Road",
                                  "Pinehurst", "NC", "BLEU", "Pine  Valley-1"}}));
        QCOMPARE(stored_holes("PINE VALLEY-1"), entry_holes(pine_entry()));
        QCOMPARE(env().rsqix_fields.field(course_tables::qix_code).toString(),
                 QString("PINE VALLEY-1"));
        QCOMPARE(env().rsfield_info.field(0).toString(), QString("PINE VALLEY-1"));
    }

    // An existing course renamed keeps its code, colour and name-tee key.
    void an_existing_course_keeps_its_keys() {
        env().Connection1.execute("insert into qix_fields (CODE, course_name, name_tee_key, "
                                  "tee_colour) values ('PINE-2', 'Pine', 'Pine-2', 'ROUGE')");
        env().Connection1.execute("insert into field_info (FIELD_CODE) values ('PINE-2')");
        env().rsqix_fields.open();
        env().rsfield_info.open();
        QVERIFY(course_tables::position_on_code(env().rsqix_fields, "CODE", "PINE-2"));
        QVERIFY(course_tables::position_on_code(env().rsfield_info, "FIELD_CODE", "PINE-2"));

        QVERIFY(course_saving::store_course(course_rows(), pine_entry("Old Pine"), std::nullopt));

        QCOMPARE(rows("select CODE, course_name, name_tee_key, tee_colour from qix_fields"),
                 (QList<QVariantList>{{"PINE-2", "Old Pine", "Pine-2", "ROUGE"}}));
        QCOMPARE(stored_holes("PINE-2"), entry_holes(pine_entry()));
        QCOMPARE(count("select count(*) from field_info"), 1);
    }

    // A refused write stores neither row; the course stays pending, and the
    // next save stores it once.
    void a_refused_course_stores_nothing_data() { FailingWrite::add_data_rows(); }
    void a_refused_course_stores_nothing() {
        QFETCH(WriteFault, fault);
        env().rsqix_fields.open();
        env().rsfield_info.open();
        course_saving::start_new_course(course_rows());
        {
            // qix_fields is written last: field_info's row must go back too.
            FailingWrite failing(env().Connection1, fault, "qix_fields", "CODE");
            QVERIFY_THROWS_EXCEPTION(data::DataError, course_saving::store_course(
                                                          course_rows(), pine_entry(), pine_blue));
            QCOMPARE(count("select count(*) from qix_fields where CODE not like 'filler-%'"), 0);
            QCOMPARE(count("select count(*) from field_info"), 0);
        }
        QVERIFY(course_saving::store_course(course_rows(), pine_entry(), pine_blue));
        QCOMPARE(count("select count(*) from qix_fields where CODE = 'PINE VALLEY-1'"), 1);
        QCOMPARE(count("select count(*) from field_info"), 1);
        QCOMPARE(stored_holes("PINE VALLEY-1"), entry_holes(pine_entry()));
    }

    void dropping_a_new_course_leaves_no_row() {
        env().rsqix_fields.open();
        env().rsfield_info.open();
        course_saving::start_new_course(course_rows());
        course_saving::drop_pending_changes(course_rows());
        env().rsqix_fields.requery();
        QCOMPARE(count("select count(*) from qix_fields"), 0);
        QVERIFY(env().rsqix_fields.bof() && env().rsqix_fields.eof());
    }

    // A new partner gets the drawn code, and an edited one the code its
    // names give; when another partner holds it, the next one none holds.
    void partner_codes_stay_unique_data() {
        QTest::addColumn<int>("drawn");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QStringList>("names"); // typed before the edit; none: left Null
        QTest::addColumn<int>("code");
        // Held: 204 (AB C), 18 and 19. A + BC gives 65+66+67 + 2*3 = 204 too.
        QTest::newRow("a free drawn code") << 17 << false << QStringList{} << 17;
        QTest::newRow("a drawn code held, and the next") << 18 << false << QStringList{} << 20;
        QTest::newRow("names giving a held code") << 17 << true << QStringList{"A", "BC"} << 205;
        QTest::newRow("names giving a free code") << 17 << true << QStringList{"zz", ""} << 184;
        QTest::newRow("an edit without names") << 17 << true << QStringList{} << 0;
    }
    void partner_codes_stay_unique() {
        QFETCH(int, drawn);
        QFETCH(bool, edited);
        QFETCH(QStringList, names);
        QFETCH(int, code);
        env().Connection1.execute("insert into partners (NAME, SURNAME, code) values "
                                  "('AB', 'C', 204), ('X', 'X', 18), ('Y', 'Y', 19)");
        data::Recordset& partners = env().rspartners;
        partners.open();
        partner_saving::start_partner(partners, drawn);
        if (names.size() == 2) {
            partners.set_field(partner_saving::pos_name, names[0]);
            partners.set_field(partner_saving::pos_surname, names[1]);
        }
        if (edited)
            partner_saving::recode_partner(partners);
        partner_saving::store_changes(partners);
        const QList<QVariantList> added =
            rows("select NAME, SURNAME, code from partners where NAME is null or NAME not in "
                 "('AB', 'X', 'Y')");
        QCOMPARE(added.size(), 1);
        QCOMPARE(added[0].value(2).toInt(), code);
        // An edit leaves no Null name behind.
        QCOMPARE(added[0].value(0).isNull(), !edited);
        QCOMPARE(added[0].value(1).isNull(), !edited);
        QCOMPARE(count("select count(*) from partners"), 4);
    }

    // A refused write stores none of the pending changes (an edit, a new
    // partner, a removal) and keeps them for the next try.
    void refused_partner_changes_store_nothing_data() { FailingWrite::add_data_rows(); }
    void refused_partner_changes_store_nothing() {
        QFETCH(WriteFault, fault);
        env().Connection1.execute(
            "insert into partners (NAME, SURNAME, code) values ('AB', 'C', 204), ('Z', 'Y', 10)");
        data::Recordset& partners = env().rspartners;
        partners.open();
        partners.move_first(); // AB, its row grown: a full database has no room for it
        partners.set_field(partner_saving::pos_surname,
                           QString("Marie Christine Alexandra de la Fontaine"));
        partner_saving::recode_partner(partners);
        partners.move_next(); // Z
        partner_saving::remove_partner(partners);
        partner_saving::start_partner(partners, 500);
        const QStringList before = partner_codes();
        {
            FailingWrite failing(env().Connection1, fault, "partners", "NAME");
            QVERIFY_THROWS_EXCEPTION(data::DataError, partner_saving::store_changes(partners));
            QStringList now;
            for (const QString& c : partner_codes())
                if (!c.startsWith("filler-"))
                    now << c;
            QCOMPARE(now, before);
        }
        partner_saving::store_changes(partners);
        QCOMPARE(partner_codes(), (QStringList{"=500", "AB=2952"}));
    }

    // The bag's names, averages and the shot counts pending in its row are
    // stored together: refused, not at all, and kept for the next try.
    void a_refused_bag_stores_nothing_data() { FailingWrite::add_data_rows(); }
    void a_refused_bag_stores_nothing() {
        QFETCH(WriteFault, fault);
        QVERIFY(club_slots::open_bag_row(env().rssticks));
        env().rssticknames.open();
        env().rssticknames.move_first();
        for (int slot = 1; slot <= club_slots::slot_count; ++slot)
            env().rssticks.set_field(club_slots::shot_count_column(slot), slot * 2);
        const QStringList before = stored_bag();
        const club_saving::Bag bag = sample_bag();
        {
            // sticknames is written last: the sticks row must go back too.
            FailingWrite failing(env().Connection1, fault, "sticknames", "club_name_1");
            QVERIFY_THROWS_EXCEPTION(data::DataError, club_saving::store_bag(bag_rows(), bag));
            QCOMPARE(stored_bag(), before);
        }
        QCOMPARE(count("select count(*) from sticknames"), 1);
        club_saving::store_bag(bag_rows(), bag);
        QStringList expected;
        for (int slot = 1; slot <= club_slots::slot_count; ++slot)
            expected << bag.names[size_t(slot - 1)] + "/" +
                            QString::number(bag.averages[size_t(slot - 1)]) + "/" +
                            QString::number(slot * 2);
        QCOMPARE(stored_bag(), expected);
        QCOMPARE(count("select count(*) from sticks"), 1);
    }

    // Dropping the bag's changes drops the shot counts too.
    void dropping_the_bag_keeps_what_is_stored() {
        QVERIFY(club_slots::open_bag_row(env().rssticks));
        env().rssticknames.open();
        env().rssticknames.move_first();
        const QStringList before = stored_bag();
        env().rssticks.set_field(club_slots::shot_count_column(3), 9);
        club_saving::drop_pending_changes(bag_rows());
        env().rssticks.update();
        env().rssticknames.update();
        QCOMPARE(stored_bag(), before);
    }
};

QTEST_MAIN(TestReferenceSaving)
#include "test_reference_saving.moc"
