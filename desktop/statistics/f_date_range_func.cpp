#include "desktop/statistics/f_date_range_func.h"

#include "desktop/reference/core/course_tables.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "desktop/statistics/f_date_range.h"
#include "desktop/statistics/statistic_run.h"
#include "platform/text/conversions.h"
#include "platform/text/number_text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

namespace f_date_range_func {
namespace {

using course_tables::text_of;
using Main_module::lang_fr;

QString in_language(const char* fr, const char* en) {
    return QString::fromUtf8(lang_fr ? fr : en);
}

// "first name, last name" of the current partners row.
QString partner_item(const data::Recordset& rs) {
    return text_of(rs.field(1)).trimmed() + QStringLiteral(", ") + text_of(rs.field(0)).trimmed();
}

// The course name padded to 20 characters, ", " and the tee colour in
// capitals, of the current qix_fields row.
QString course_item(const data::Recordset& rs) {
    QString name = text_of(rs.field(course_tables::qix_course_name));
    const QString code = text_of(rs.field(course_tables::qix_code)).trimmed();
    return teeBook_tools::pad_spaces(name, 20) + QStringLiteral(", ") +
           teeBook_tools::tee_color_name(code.right(1), Main_module::lang_fr).toUpper();
}

// Hole 18 holds a long, approach or putt count (games columns 54 to 56).
bool completed(const data::Recordset& games) {
    for (int position = 54; position <= 56; ++position)
        if (text::to_double(games.field(position).isNull() ? QVariant(0) : games.field(position)))
            return true;
    return false;
}

void fill_partners(DateRangeForm& form) {
    data::Recordset& rs = DataEnvironment1().rspartners;
    rs.open();
    if (!(rs.bof() && rs.eof())) {
        for (rs.move_first(); !rs.eof(); rs.move_next())
            form.pList->addItem(partner_item(rs), text::to_int32(rs.field(6)));
    }
    rs.close();
}

void fill_courses(DateRangeForm& form) {
    data::Recordset& rs = DataEnvironment1().rsqix_fields;
    rs.open();
    if (!(rs.bof() && rs.eof())) {
        for (rs.move_first(); !rs.eof(); rs.move_next())
            form.cmb_courses->addItem(course_item(rs));
    }
    rs.close();
}

// The round items of rsgames in its order; false when it holds no round.
bool fill_rounds(DateRangeForm& form) {
    data::Recordset& rs = DataEnvironment1().rsgames;
    rs.open();
    if (rs.bof() && rs.eof()) {
        rs.close();
        return false;
    }
    QStringList items;
    items.reserve(rs.record_count());
    for (rs.move_first(); !rs.eof(); rs.move_next())
        items << statistic_filter::round_item_text(text_of(rs.field(0)), text_of(rs.field(1)),
                                                   completed(rs));
    form.List1->addItems(items);
    form.List1->setCurrentRow(0);
    form.List2->addItems(items);
    form.List2->setCurrentRow(0);
    form.Label1[6]->setText(text::signed_number_text(form.List1->count()));
    rs.close();
    return true;
}

void empty_r_cost() {
    DataEnvironment1().Connection1.execute(QStringLiteral("DELETE FROM r_cost"));
}

QString chosen_text(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item ? item->text() : QString();
}

// The code of course item m (from 1): row m - 1 of rsqix_fields.
QString course_code_at(int m) {
    data::Recordset& rs = DataEnvironment1().rsqix_fields;
    rs.open();
    QString code;
    try {
        rs.move_first();
        rs.move(m - 1);
        code = text_of(rs.field(course_tables::qix_code));
    } catch (...) {
        statistic_run::close_quietly(rs);
        throw;
    }
    rs.close();
    return code;
}

} // namespace

void load_stats_form() {
    DateRangeForm* form = current_date_range();
    if (!form)
        return;
    empty_r_cost();
    Main_module::active_form = form;
    ui::resize_twips(form, 11265, 6350);
    teeBook_tools::place_child_form(form);
    form->pList->addItem(in_language("Tous", "All"), 0);
    form->cmb_courses->addItem(in_language("Tous les terrains", "All courses"));
    auto& de = DataEnvironment1();
    try {
        fill_partners(*form);
        fill_courses(*form);
        form->pList->setCurrentIndex(0);
        form->cmb_courses->setCurrentRow(0);
        form->conditions->addItems(
            lang_fr ? QStringList{"Toutes", "Ensoleillé", "Ciel variable", "Pluie", "Vent"}
                    : QStringList{"ALL", "Sunny", "Variable cloudiness", "Rainy", "Windy"});
        form->conditions->setCurrentIndex(0);
        if (!fill_rounds(*form)) {
            ui::message_box(
                in_language("Il n'y a pas de ronde enregistrée", "Teebook did not find any round"),
                ui::Buttons::Ok, ui::Icon::Information);
            close_stats_form();
        }
    } catch (...) {
        for (data::Recordset* rs : {&de.rspartners, &de.rsqix_fields, &de.rsgames})
            statistic_run::close_quietly(*rs);
        throw;
    }
}

void unload_stats_form() {
    teeBook_tools::unlock_main_menu();
}

void stats_cancel() {
    teeBook_tools::unlock_main_menu();
    close_stats_form();
}

void close_stats_form() {
    if (DateRangeForm* form = current_date_range())
        if (form->is_loaded())
            form->unload();
    teeBook_tools::unlock_main_menu();
}

statistic_filter::Choices read_choices() {
    statistic_filter::Choices c;
    DateRangeForm* form = current_date_range();
    if (!form)
        return c;
    c.first_item = chosen_text(form->List1);
    c.last_item = chosen_text(form->List2);
    c.weather_index = form->conditions->currentIndex();
    c.weather_text = form->conditions->currentText();
    c.partner_index = form->pList->currentIndex();
    c.partner_code = form->pList->currentData().toInt();
    c.partner_text = form->pList->currentText();
    c.course_index = form->cmb_courses->currentRow();
    c.course_text = chosen_text(form->cmb_courses);
    if (c.course_index > 0)
        c.course_code = course_code_at(c.course_index);
    return c;
}

statistic_filter::Filter read_filter(statistic_filter::Use use) {
    return statistic_filter::build(read_choices(), use, lang_fr);
}

} // namespace f_date_range_func
