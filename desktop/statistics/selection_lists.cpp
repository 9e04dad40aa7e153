/*
 * Fills the round, partner, course and weather lists that two windows share, and reads the
 * golfer's choices back from them. Each list is filled by walking a recordset with each_row, which
 * opens the recordset and closes it again, even on error. read_choices turns the chosen course row
 * back into a course code through course_code_at, which relies on rsqix_fields keeping the order
 * it had when fill_courses walked it.
 */
#include "desktop/statistics/selection_lists.h"

#include "desktop/reference/core/course_tables.h"
#include "desktop/rounds/core/round_key.h"
#include "desktop/rounds/core/stored_round.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "desktop/statistics/statistic_run.h"
#include "platform/text/conversions.h"

#include <QComboBox>
#include <QListWidget>

namespace selection_lists {
namespace {

using course_tables::text_of;
using Main_module::lang_fr;

using Main_module::in_language;

// Runs walk over every row of rs (opened here, closed after, also on error).
template <typename Walk> void each_row(data::Recordset& rs, Walk walk) {
    rs.open();
    try {
        // An empty recordset is at both BOF and EOF, so move_first is skipped and walk never runs.
        if (!(rs.bof() && rs.eof()))
            for (rs.move_first(); !rs.eof(); rs.move_next())
                walk(rs);
    } catch (...) {
        teeBook_tools::close_quietly(rs);
        throw;
    }
    rs.close();
}

} // namespace

QStringList round_items(bool mark) {
    QStringList items;
    // The "**" mark is asked for only when mark is true; stored_round::round_not_completed is not
    // called otherwise.
    each_row(DataEnvironment1().rsgames, [&](const data::Recordset& rs) {
        items << round_key::round_item_text(text_of(rs.field(0)), text_of(rs.field(1)),
                                            mark && stored_round::round_not_completed(rs));
    });
    return items;
}

void fill_partners(QComboBox* box) {
    // Item data 0 marks "All", and read_choices passes it on as partner code 0.
    box->addItem(in_language("Tous", "All"), 0);
    each_row(DataEnvironment1().rspartners, [&](const data::Recordset& rs) {
        box->addItem(text_of(rs.field(1)).trimmed() + QStringLiteral(", ") +
                         text_of(rs.field(0)).trimmed(),
                     text::to_int32(rs.field(6)));
    });
    box->setCurrentIndex(0);
}

void fill_courses(QListWidget* list) {
    list->addItem(in_language("Tous les terrains", "All courses"));
    each_row(DataEnvironment1().rsqix_fields, [&](const data::Recordset& rs) {
        QString name = text_of(rs.field(course_tables::qix_course_name));
        const QString code = text_of(rs.field(course_tables::qix_code)).trimmed();
        // The tee colour comes from the last character of the trimmed course code.
        list->addItem(teeBook_tools::pad_spaces(name, 20) + QStringLiteral(", ") +
                      teeBook_tools::tee_color_name(code.right(1), lang_fr).toUpper());
    });
    list->setCurrentRow(0);
}

void fill_weather(QComboBox* box) {
    box->addItems(lang_fr ? QStringList{"Toutes", "Ensoleillé", "Ciel variable", "Pluie", "Vent"}
                          : QStringList{"ALL", "Sunny", "Variable cloudiness", "Rainy", "Windy"});
    box->setCurrentIndex(0);
}

QString course_code_at(int m) {
    data::Recordset& rs = DataEnvironment1().rsqix_fields;
    rs.open();
    QString code;
    try {
        rs.move_first();
        // Item 0 of the list is "All courses", so item m maps to row m - 1. For example, m 3 gives
        // move_first and then move(2), which is the third row.
        rs.move(m - 1);
        code = text_of(rs.field(course_tables::qix_code));
    } catch (...) {
        teeBook_tools::close_quietly(rs);
        throw;
    }
    rs.close();
    return code;
}

statistic_filter::Choices read_choices(const QListWidget* first, const QListWidget* last,
                                       const QComboBox* weather, const QComboBox* partner,
                                       const QListWidget* courses) {
    const auto chosen_text = [](const QListWidget* list) {
        const QListWidgetItem* item = list->currentItem();
        return item ? item->text() : QString();
    };
    statistic_filter::Choices c;
    c.first_item = chosen_text(first);
    c.last_item = chosen_text(last);
    c.weather_index = weather->currentIndex();
    c.weather_text = weather->currentText();
    c.partner_index = partner->currentIndex();
    // A partner's code is read back from the item data; "All" gives 0.
    c.partner_code = partner->currentData().toInt();
    c.partner_text = partner->currentText();
    c.course_index = courses->currentRow();
    c.course_text = chosen_text(courses);
    // A course code is looked up only for a real course. Row 0 ("All") and -1 (no current row)
    // leave course_code empty.
    if (c.course_index > 0)
        c.course_code = course_code_at(c.course_index);
    return c;
}

} // namespace selection_lists
