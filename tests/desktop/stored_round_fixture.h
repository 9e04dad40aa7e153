#pragma once
#include "desktop/rounds/Round_functions.h"
#include "desktop/rounds/f_get_date.h"
#include "desktop/rounds/f_new_round.h"
#include "desktop/rounds/f_new_round_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/system/clock.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <optional>

namespace testsupport {

// A round-window test's session: Connection1 open on the test database and
// the clock fixed at 2024-06-15 10:00.
inline void start_round_session() {
    reset_DataEnvironment1();
    DataEnvironment1().Connection1.open();
    clock_seam::set_fixed(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
}

// Ends it: whichever twin of the round-entry window is still loaded is
// unloaded, the clock runs again and the data environment is reset.
inline void end_round_session() {
    for (RoundEntryForm* w : {&f_new_round(), &f_new_round_en()})
        if (w->is_loaded())
            w->unload();
    clock_seam::set_fixed(std::nullopt);
    reset_DataEnvironment1();
}

// Opens a stored round in the English (or French) round-entry window as the
// round list does: the round among the program's rounds, the recordsets on
// the round and its course, the window loaded, the round shown (not yet made
// visible).
inline RoundEntryForm& open_stored_round(const QString& key, bool french = false) {
    if (!Main_module::round_dates.contains(key))
        Main_module::add_round_date(key);
    DataEnvironment& de = DataEnvironment1();
    for (data::Recordset* rs :
         {&de.rsgames, &de.rsgames2, &de.rscost, &de.rsqix_fields, &de.rsfield_info})
        rs->open();
    for (data::Recordset* rs : {&de.rsgames, &de.rsgames2}) {
        rs->move_first();
        rs->find("Date ='" + key + "'");
    }
    Main_module::lang_fr = french;
    RoundEntryForm& w = french ? f_new_round() : f_new_round_en();
    Round_functions::cur_round = &w;
    w.date_value = key;
    w.load();
    f_new_round_func::open_round();
    Round_functions::load_round_header();
    return w;
}

// Queues the tee-off dialog's answer: 2024-06-15 at the time given, then OK
// and Yes.
inline void queue_tee_off(const QString& hour, const QString& minute) {
    ui::seam::set_next_modal([hour, minute](QWidget* w) {
        auto* d = static_cast<TeeOffDateForm*>(w);
        d->round_date->setSelectedDate(QDate(2024, 6, 15));
        d->Text1->setText(hour);
        d->Text2->setText(minute);
        ui::seam::set_next_answer(ui::Answer::Yes);
        d->OKbut->click();
    });
}

// The golfer's typing of a remaining distance into the current shot of
// detailed entry.
inline void type_distance(RoundEntryForm& w, const QString& distance) {
    w.details->set_current_column(3);
    QVERIFY(w.details->set_cell_text(3, distance));
    emit w.details->cell_edited(3);
}

// One shot picked from the menus (type 0 leaves the type as it comes), then
// its remaining distance typed.
inline void record_shot(RoundEntryForm& w, int club, int type, const QString& distance) {
    w.ms1[size_t(club)]->trigger();
    if (type)
        w.mshots[size_t(type)]->trigger();
    type_distance(w, distance);
}

} // namespace testsupport
