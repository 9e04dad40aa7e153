#include "desktop/app/start_up.h"

#include "desktop/app/MainForm.h"
#include "desktop/app/f_lang.h"
#include "desktop/app/qt_translations.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/database_checks.h"
#include "desktop/shell/core/schema_check.h"
#include "desktop/shell/core/shot_index.h"
#include "desktop/shell/core/startup_failure.h"
#include "desktop/shell/core/teeBook_tools.h"
#include "desktop/shell/run_guarded.h"
#include "platform/data/catalog.h"
#include "platform/data/data_error.h"
#include "platform/text/conversions.h"
#include "platform/ui/dialogs.h"

#include <optional>

namespace Main_module {
namespace {

int exit_status_ = 0;

// The stored language: 1 French, 2 English, 0 for any other value (Null is
// told apart by the caller).
int stored_language(const QVariant& v) {
    if (!text::is_numeric(v))
        return 0;
    const double n = text::to_double(v);
    return n == 1 ? 1 : n == 2 ? 2 : 0;
}

// Settles lang_fr from encryp column 6; false when start-up is to stop.
// rsencryp is left open.
bool settle_language() {
    auto& rs = DataEnvironment1().rsencryp;
    rs.open();
    rs.move_first();
    const QVariant value = rs.field(6);
    if (value.isNull()) {
        ui::message_box("Fatal Error - Unexpected Language Value - 1014", ui::Buttons::Ok,
                        ui::Icon::Critical);
        exit_status_ = 1;
        return false;
    }
    switch (stored_language(value)) {
    case 1:
        lang_fr = true;
        return true;
    case 2:
        lang_fr = false;
        return true;
    default: {
        LanguageForm& chooser = f_lang();
        chooser.write_failed = false;
        ui::show_modal(&chooser);
        if (stored_language(rs.field(6)) != 0)
            return true;
        if (chooser.write_failed)
            exit_status_ = 1; // a choice that could not be stored ends as a failure
        return false;
    }
    }
}

// The driver that TeeSync names, as the driver manager lists it; "" when
// TeeSync is not listed.
std::optional<QString> listed_tee_sync_driver() {
    for (const auto& source : data::catalog::data_sources())
        if (source.name.compare("TeeSync", Qt::CaseInsensitive) == 0)
            return source.description;
    return std::nullopt;
}

// Whether TeeSync's database is on a server: by the connected driver once
// connected, else by the driver the data source names.
bool on_server(const std::optional<QString>& listed_driver) {
    const data::Connection& connection = DataEnvironment1().Connection1;
    if (connection.is_open())
        return !connection.server().is_sqlite();
    return listed_driver && startup_failure::is_server_driver(*listed_driver);
}

void show_failure(startup_failure::Stage stage, const data::DataError& e) {
    const std::optional<QString> driver =
        stage == startup_failure::Stage::Connect ? listed_tee_sync_driver() : std::nullopt;
    const auto cause = startup_failure::cause_of(stage, e.sql_state(), e.description(),
                                                 driver.has_value(), on_server(driver));
    ui::message_box(startup_failure::message(
                        cause, e.description(),
                        startup_failure::missing_driver(e.description(), driver.value_or(""))),
                    ui::Buttons::Ok, ui::Icon::Critical);
}

// A database that lacks tables or columns the program reads.
struct PartsMissing {
    QList<startup_failure::MissingPart> parts;
};

// Raises PartsMissing unless the database has every table and column of the
// program's schema.
void require_every_part() {
    auto parts = schema_check::missing_parts(DataEnvironment1().Connection1);
    if (!parts.isEmpty())
        throw PartsMissing{std::move(parts)};
}

} // namespace

bool Main() {
    lang_fr = true;
    exit_status_ = 0;
    bool go_on = false;
    auto stage = startup_failure::Stage::Connect;
    try {
        open_database();
        stage = startup_failure::Stage::Read;
        database_checks::quick_check(DataEnvironment1().Connection1);
        require_every_part();
        go_on = settle_language();
        // The club names load even when start-up is to stop.
        load_club_names();
        if (go_on) {
            DataEnvironment1().rsencryp.close();
            load_round_dates();
            // Once the database has been read: a locked one has stopped us.
            shot_index::ensure(DataEnvironment1().Connection1);
            use_qt_translations(lang_fr);
            const database_checks::DoubledRounds doubled =
                database_checks::make_round_keys_unique(DataEnvironment1().Connection1);
            if (!doubled.empty())
                ui::message_box(database_checks::doubled_keys_message(doubled, lang_fr),
                                ui::Buttons::Ok, ui::Icon::Exclamation);
            main_form().load_and_show();
        }
    } catch (const PartsMissing& missing) {
        ui::message_box(startup_failure::missing_parts_message(missing.parts, on_server({})),
                        ui::Buttons::Ok, ui::Icon::Critical);
        exit_status_ = 1;
        go_on = false;
    } catch (const data::DataError& e) {
        show_failure(stage, e);
        exit_status_ = 1;
        go_on = false;
    } catch (const std::exception& e) {
        ui::message_box(error_description(e), ui::Buttons::Ok, ui::Icon::Critical);
        exit_status_ = 1;
        go_on = false;
    }
    if (!go_on) {
        teeBook_tools::close_quietly(DataEnvironment1().rsencryp);
        return false;
    }
    return true;
}

int exit_status() {
    return exit_status_;
}

} // namespace Main_module
