/*
 * Builds the modal partners dialog: a frame with a bound grid and four buttons, sized and placed
 * in twips, with captions in French or English chosen at construction. Each button and the grid's
 * BeforeUpdate hand off to f_partners_func, wrapped in run_guarded or run_connected with
 * partners_terms so that a data failure is reported in this window's words. design_state rebuilds
 * the grid columns from partner_columns. OK, Cancel and the window manager's close box all end in
 * closeForm. f_partners and f_partners_en return the two twins.
 */
#include "desktop/reference/f_partners.h"

#include "desktop/reference/f_partners_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "desktop/shell/core/language.h"
#include "desktop/shell/form_controls.h"
#include "desktop/shell/run_guarded.h"
#include "desktop/shell/twins.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>

namespace {

// One grid column: the field it binds, its French and English captions, and its starting width in
// twips.
struct PartnerColumn {
    const char* field;
    const char* french;
    const char* english;
    double width_twips;
};

// The grid binds all seven columns of partners by name.
constexpr PartnerColumn partner_columns[] = {
    {"NAME", "Nom", "Last Name", 1800},      {"SURNAME", "Prénom", "First Name", 1800},
    {"AD1", "Adresse", "Address", 2400},     {"AD2", "Ville", "City", 1500},
    {"TEL", "Téléphone", "Telephone", 1400}, {"MAIL", "Courriel", "Email", 2100},
    {"code", "code", "code", 800},
};

} // namespace

PartnersForm::PartnersForm(bool french, QWidget* parent)
    : LoadedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      french_(french) {
    // The object name tells the French twin from the English one.
    setObjectName(french ? QStringLiteral("f_partners") : QStringLiteral("f_partners_en"));
    setWindowTitle(language::pick(french, "Partenaires", "Partner Management "));
    setModal(true);
    build();
}

void PartnersForm::build() {
    ui::resize_twips(this, 12000, 5700);
    // The frame fills the window with the same margin all round.
    Frame1 = new QGroupBox(language::pick(french_, "Partenaires", "Partners"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // 120 + 11760 + 120 = 12000 and 120 + 5460 + 120 = 5700, the window size set just above.
    ui::set_geometry_twips(Frame1, 120, 120, 11760, 5460);

    pgrid = new ui::BoundGrid(Frame1);
    pgrid->setObjectName(QStringLiteral("pgrid"));
    pgrid->setAccessibleName(Frame1->title());
    ui::set_geometry_twips(pgrid, 120, 300, 11520, 4440);
    // The grid resolves a data member name through DataEnvironment1().by_command, so the name that
    // Form_Load sets selects the command.
    pgrid->set_data_source([](const QString& name) { return DataEnvironment1().by_command(name); });
    // pgrid_BeforeUpdate never sets the cancel flag, so no row update is refused here; it only
    // recodes the row.
    pgrid->set_before_update([this](bool& cancel) { pgrid_BeforeUpdate(cancel); });

    // All buttons share top 4920 and width 1215. Add sits at 120 and Remove at 1455 (120 + 1215 +
    // 120). Cancel sits at 9090 and OK at 10425, which ends at 11640 and leaves 120 inside the
    // frame.
    const auto button = [this](const char* name, const QString& caption, double left) {
        QPushButton* b = make_button(Frame1, name, caption);
        ui::set_geometry_twips(b, left, 4920, 1215, 375);
        return b;
    };
    add = button("add", language::pick(french_, "Ajouter", "Add"), 120);
    Del = button("Del", language::pick(french_, "Supprimer", "Remove"), 1455);
    cmdAn = button("cmdAn", language::pick(french_, "Annuler", "Cancel"), 9090);
    cmdSave = button("cmdSave", QStringLiteral("OK"), 10425);
    connect(add, &QPushButton::clicked, this, &PartnersForm::add_Click);
    connect(Del, &QPushButton::clicked, this, &PartnersForm::Del_Click);
    connect(cmdSave, &QPushButton::clicked, this, &PartnersForm::cmdSave_Click);
    connect(cmdAn, &QPushButton::clicked, this, &PartnersForm::cmdAn_Click);
}

void PartnersForm::design_state() {
    ui::resize_twips(this, 12000, 5700);
    // The grid is unbound before its column list is rebuilt from partner_columns.
    pgrid->bind(nullptr);
    std::vector<ui::BoundColumn> columns;
    for (const PartnerColumn& c : partner_columns) {
        ui::BoundColumn column;
        column.data_field = QString::fromUtf8(c.field);
        column.caption = language::pick(french_, c.french, c.english);
        column.width_twips = c.width_twips;
        columns.push_back(std::move(column));
    }
    pgrid->set_columns(std::move(columns));
    pgrid->set_boolean_texts(ui::boolean_texts(french_));
    // A column is never narrower than its caption.
    QHeaderView* header = pgrid->horizontalHeader();
    // The width in twips is compared with the header's size hint converted from pixels. For
    // example, the 800-twip "code" column grows if its caption's hint needs more.
    for (int c = 0; c < pgrid->column_count(); ++c)
        pgrid->set_column_width_twips(
            c, std::max(pgrid->column_width_twips(c), ui::to_twips(header->sectionSizeHint(c))));
    // Cancel is hidden, and its click runs the same path as OK.
    cmdAn->hide();
}

void PartnersForm::closeForm() {
    // closeEvent calls this even after the window has already been unloaded.
    if (!is_loaded())
        return; // closed already
    // close_partner_form decides whether the window really unloads, after the names check and the
    // outcome of the pending changes.
    run_guarded(partners_terms(), f_partners_func::close_partner_form);
}

void PartnersForm::Form_Load() {
    // The data member is set before load_partner_form, which moves rspartners to its first row.
    pgrid->set_data_member(QStringLiteral("partners"));
    f_partners_func::load_partner_form();
}

void PartnersForm::Form_QueryUnload(bool& cancel) {
    // Unload is cancelled only when the golfer keeps changes that could not be written. A store or
    // a discard lets it go on.
    cancel = !f_partners_func::store_or_discard_changes();
}

void PartnersForm::Form_Unload() {
    f_partners_func::unload_partner_form();
    pgrid->bind(nullptr);
}

// The partners' changes are stored by Add and OK (and the window's
// unload): each connects to the server again first when it was lost, and a
// store that fails offers to give the changes up, the window's way out. Add
// reads the table's defaults for its new row first.
void PartnersForm::add_Click() {
    run_connected(partners_terms(), data::Access::Write, f_partners_func::add_partner);
}

void PartnersForm::Del_Click() {
    run_guarded(partners_terms(), f_partners_func::delete_partner);
}

void PartnersForm::cmdSave_Click() {
    // Both steps act on Main_module::active_form, which load_partner_form sets to this window.
    run_guarded(partners_terms(), [] {
        Main_module::save_active_form();
        Main_module::close_active_form();
    });
}

void PartnersForm::cmdAn_Click() {
    cmdSave_Click();
}

void PartnersForm::pgrid_BeforeUpdate(bool&) {
    f_partners_func::partner_row_update();
}

void PartnersForm::closeEvent(QCloseEvent* event) {
    // The window manager's close box closes as OK does, or not at all.
    closeForm();
    // The close is accepted only if closeForm actually unloaded the window. Otherwise the window
    // stays open.
    event->setAccepted(!is_loaded());
}

void PartnersForm::reject() {}

PartnersForm& f_partners() {
    // true gives the French window, false the English one.
    return twin<PartnersForm>(true);
}

PartnersForm& f_partners_en() {
    return twin<PartnersForm>(false);
}

PartnersForm* current_partners_form() {
    return qobject_cast<PartnersForm*>(Main_module::cur_partners.data());
}

const data_failure::WindowTerms& partners_terms() {
    // Built once, on the first call, and the same object is returned every time after.
    static const data_failure::WindowTerms terms{
        {"la liste des partenaires n'a pas pu être lue", "the list of partners could not be read"},
        {"les modifications des partenaires n'ont pas été enregistrées",
         "the changes to the partners were not stored"},
        true,
        {}};
    return terms;
}
