#include "desktop/reference/f_partners.h"

#include "desktop/reference/f_partners_func.h"
#include "desktop/shell/Main_module.h"
#include "desktop/shell/core/DataEnvironment1.h"
#include "platform/data/data_error.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>

namespace {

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

f_partners_form::f_partners_form(bool french, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), french_(french) {
    setObjectName(french ? QStringLiteral("f_partners") : QStringLiteral("f_partners_en"));
    setModal(true);
}

f_partners_form::~f_partners_form() = default;

void f_partners_form::build() {
    delete design_;
    design_ = new QWidget(this);
    design_->setObjectName(QStringLiteral("design"));
    setWindowTitle(french_ ? QStringLiteral("Partenaires") : QStringLiteral("Partner Management "));
    ui::resize_twips(this, 12000, 5700);
    ui::set_geometry_twips(design_, 0, 0, 12000, 5700);

    Frame1 = new QGroupBox(french_ ? QStringLiteral("Partenaires") : QStringLiteral("Partners"),
                           design_);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    ui::set_geometry_twips(Frame1, 120, 120, 11640, 4920);

    pgrid = new ui::BoundGrid(Frame1);
    pgrid->setObjectName(QStringLiteral("pgrid"));
    ui::set_geometry_twips(pgrid, 120, 300, 11400, 3960);
    std::vector<ui::BoundColumn> columns;
    for (const PartnerColumn& c : partner_columns) {
        ui::BoundColumn column;
        column.data_field = QString::fromUtf8(c.field);
        column.caption = QString::fromUtf8(french_ ? c.french : c.english);
        column.width_twips = c.width_twips;
        columns.push_back(std::move(column));
    }
    pgrid->set_columns(std::move(columns));
    pgrid->set_boolean_texts(ui::boolean_texts(french_));
    pgrid->set_data_source([](const QString& name) { return DataEnvironment1().by_command(name); });
    pgrid->set_before_update([this](bool& cancel) { pgrid_BeforeUpdate(cancel); });

    const auto button = [this](const char* name, const QString& caption, double left) {
        auto* b = new QPushButton(caption, Frame1);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        ui::set_geometry_twips(b, left, 4380, 1215, 375);
        return b;
    };
    add = button("add", french_ ? QStringLiteral("Ajouter") : QStringLiteral("Add"), 120);
    Del = button("Del", french_ ? QStringLiteral("Supprimer") : QStringLiteral("Remove"), 1455);
    cmdSave = button("cmdSave", QStringLiteral("OK"), 10305);
    cmdAn = button("cmdAn", french_ ? QStringLiteral("Annuler") : QStringLiteral("Cancel"), 8970);
    cmdAn->hide();
    connect(add, &QPushButton::clicked, this, &f_partners_form::add_Click);
    connect(Del, &QPushButton::clicked, this, &f_partners_form::Del_Click);
    connect(cmdSave, &QPushButton::clicked, this, &f_partners_form::cmdSave_Click);
    connect(cmdAn, &QPushButton::clicked, this, &f_partners_form::cmdAn_Click);
}

void f_partners_form::load() {
    if (loaded_)
        return;
    build();
    loaded_ = true;
    try {
        pgrid->set_data_member(QStringLiteral("partners"));
    } catch (const data::DataError& e) {
        ui::message_box(e.description(), ui::Buttons::Ok, ui::Icon::Critical);
    }
    Form_Load();
}

bool f_partners_form::unload() {
    if (!loaded_)
        return true;
    if (!Form_Unload())
        return false;
    loaded_ = false;
    pgrid->bind(nullptr);
    hide();
    return true;
}

void f_partners_form::save() {}

void f_partners_form::closeForm() {
    f_partners_func::close_partner_form();
}

void f_partners_form::Form_Load() {
    f_partners_func::load_partner_form();
}

bool f_partners_form::Form_Unload() {
    return f_partners_func::unload_partner_form();
}

void f_partners_form::add_Click() {
    f_partners_func::add_partner();
}

void f_partners_form::Del_Click() {
    f_partners_func::delete_partner();
}

void f_partners_form::cmdSave_Click() {
    Main_module::save_active_form();
    Main_module::close_active_form();
}

void f_partners_form::cmdAn_Click() {
    cmdSave_Click();
}

void f_partners_form::pgrid_BeforeUpdate(bool&) {
    f_partners_func::partner_row_update();
}

void f_partners_form::closeEvent(QCloseEvent* event) {
    if (unload())
        event->accept();
    else
        event->ignore();
}

void f_partners_form::reject() {}

f_partners_form& f_partners() {
    static auto* form = new f_partners_form(true);
    return *form;
}

f_partners_form& f_partners_en() {
    static auto* form = new f_partners_form(false);
    return *form;
}
