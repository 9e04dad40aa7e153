/*
 * Runs the descriptor list window as a single instance held in a file-level pointer. instance()
 * creates it and runs Form_Load, which sets the help file path and fills lstApps from the
 * configuration library. New and Configure put a descriptor into gConduit and then hand over to
 * the wizard or the editor through handover. Delete and OK call the library directly, and OK
 * writes every row's check state back before ending the program. Each handler does its work in
 * run_step calls under a name built by procedure().
 */
#include "conduit-config/frmMain.h"

#include "conduit-config/core/conduit_library.h"
#include "conduit-config/core/modConduitManipulation.h"
#include "conduit-config/core/modGeneral2.h"
#include "conduit-config/core/modMXInstallInfo.h"
#include "conduit-config/core/modODBC.h"
#include "conduit-config/core/program_end.h"
#include "conduit-config/handover.h"
#include "platform/system/runtime_error.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lib = conduit_library;
using modGeneral2::run_step;

namespace {

// The one live list window, or null. The destructor, unload() and closeEvent clear it, so
// instance() never returns a window that is waiting to be deleted.
frmMain* current = nullptr;

const QString missing_library = "Cannot find SQConfig.dll. Please reinstall.";

// Full procedure name passed to run_step, for example "SQConfig.frmMain.Form_Load".
QString procedure(const char* name) {
    return QString("SQConfig.frmMain.") + name;
}

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// Form_Load runs only when the window is created, so the list is filled once per window; the
// window is not shown here.
frmMain& frmMain::instance() {
    if (!current) {
        current = new frmMain;
        current->Form_Load();
    }
    return *current;
}

bool frmMain::exists() {
    return current != nullptr;
}

frmMain::frmMain(QWidget* parent) : QWidget(parent) {
    setObjectName("frmMain");
    setWindowTitle("Mobilux Synqora");

    Picture1 = new QLabel("Mobilux Synqora", this);
    Picture1->setObjectName("Picture1");
    Picture1->setStyleSheet("background: #1f3f7f; color: white; font-size: 16pt; padding: 8px;");

    Frame1 = new QGroupBox("Synqora Descriptors (SQDs)", this);
    Frame1->setObjectName("Frame1");
    lstApps = new QTreeWidget(Frame1);
    lstApps->setObjectName("lstApps");
    lstApps->setColumnCount(2);
    lstApps->setHeaderLabels({"Name", "Status"});
    lstApps->setRootIsDecorated(false);
    lstApps->setSelectionMode(QAbstractItemView::SingleSelection);
    lstApps->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* frame_layout = new QVBoxLayout(Frame1);
    frame_layout->addWidget(lstApps);

    btnNew = button("&New...", "btnNew", this);
    btnConfigure = button("&Configure...", "btnConfigure", this);
    btnDelete = button("&Delete...", "btnDelete", this);
    btnOK = button("&OK", "btnOK", this);
    btnHelp = button("&Help", "btnHelp", this);
    lblVersion = new QLabel("4.0.0 0799", this);
    lblVersion->setObjectName("lblVersion");

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnNew, btnConfigure, btnDelete})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnHelp);
    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame1, 1);
    middle->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addLayout(middle, 1);
    layout->addWidget(lblVersion, 0, Qt::AlignRight);
    resize(520, 360);

    connect(btnNew, &QPushButton::clicked, this, &frmMain::btnNew_Click);
    connect(btnConfigure, &QPushButton::clicked, this, &frmMain::btnConfigure_Click);
    connect(btnDelete, &QPushButton::clicked, this, &frmMain::btnDelete_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmMain::btnOK_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmMain::btnHelp_Click);
    connect(lstApps, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { lstApps_ItemCheck(item); });
}

frmMain::~frmMain() {
    if (current == this)
        current = nullptr;
}

void frmMain::unload() {
    if (current == this)
        current = nullptr;
    hide();
    deleteLater();
}

// Form_Activate runs on every activation of the window, before the base class handles the event.
bool frmMain::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(e);
}

void frmMain::closeEvent(QCloseEvent* e) {
    // Closing with the close box unloads the window: nothing is stored.
    if (current == this)
        current = nullptr;
    // Destruction waits until control returns to the event loop, so the base closeEvent still runs
    // on a live widget.
    deleteLater();
    QWidget::closeEvent(e);
}

// Linear scan of column 0 with an exact, case-sensitive comparison; the first matching row wins.
QTreeWidgetItem* frmMain::row(const QString& name) const {
    for (int i = 0; i < lstApps->topLevelItemCount(); ++i)
        if (lstApps->topLevelItem(i)->text(0) == name)
            return lstApps->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem* frmMain::selected_row() const {
    // The selection mode is single, so at most one item is selected.
    const auto selected = lstApps->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void frmMain::set_row_state(QTreeWidgetItem* item, bool enabled) {
    // Blocks itemChanged while the row is restyled; otherwise setting the check state would call
    // lstApps_ItemCheck, which calls this method again.
    QSignalBlocker block(lstApps);
    item->setCheckState(0, enabled ? Qt::Checked : Qt::Unchecked);
    // Column 1 mirrors the check box, and an enabled descriptor's name is shown in bold.
    item->setText(1, enabled ? "Enabled" : "Disabled");
    QFont font = item->font(0);
    font.setBold(enabled);
    item->setFont(0, font);
}

void frmMain::RefreshConduits() {
    const QString name = procedure("RefreshConduits");
    run_step(name, [&] {
        // Signals are blocked so that clearing the list does not fire itemChanged.
        QSignalBlocker block(lstApps);
        lstApps->clear();
    });
    qint32 listed = 0;
    // ProgramEnded is rethrown so that an ending program is not taken for a missing library. Any
    // other failure of ListConduits shows the missing-library message and ends the program.
    try {
        listed = lib::ListConduits();
    } catch (const program_end::ProgramEnded&) {
        throw;
    } catch (...) {
        ui::message_box(missing_library, ui::Buttons::Ok, ui::Icon::Exclamation,
                        modGeneral2::message_title);
        program_end::end_program();
    }
    // A damaged store is reported, but listing goes on with whatever records GetNextConduit
    // yields.
    if (listed == conduit_abi::StoreDamaged) {
        ui::message_box("The stored descriptors cannot be read: their file is damaged. "
                        "It has been left as it is.",
                        ui::Buttons::Ok, ui::Icon::Critical, modGeneral2::message_title);
    }
    lib::ConduitRecord info;
    for (;;) {
        bool more = false;
        // GetNextConduit returns 0 each time it has filled info with another record; any other
        // result ends the loop.
        run_step(name, [&] { more = lib::GetNextConduit(info) == 0; });
        if (!more)
            break;
        run_step(name, [&] {
            QString conduit = info.text(&conduit_abi::tConduitInfo::Name);
            // A record with no name, no DSN or a CreatorID of 0 is not listed.
            if (conduit.isEmpty() || info.text(&conduit_abi::tConduitInfo::DSN).isEmpty() ||
                info.rec.CreatorID == 0)
                return;
            bool enabled = info.rec.Enabled != 0;
            if (QTreeWidgetItem* existing = row(conduit)) {
                // Row keys are unique: the later record only updates the row.
                set_row_state(existing, enabled);
                // The throw comes after the update, so this record's step stops here and no second
                // row with the same name is added.
                throw sys::RuntimeError(35602, "Key is not unique in collection");
            }
            auto* item = new QTreeWidgetItem(QStringList{conduit, QString()});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            {
                // Added with signals blocked so the insertion does not reach lstApps_ItemCheck
                // before the row's state has been set.
                QSignalBlocker block(lstApps);
                lstApps->addTopLevelItem(item);
            }
            // Gives the new row its check state, status text and font.
            set_row_state(item, enabled);
        });
    }
}

void frmMain::Form_Load() {
    const QString name = procedure("Form_Load");
    run_step(name, [&] {
        // The help file path is built from the root directory returned by GetRootDir.
        modGeneral2::AppHelpFile() =
            modMXInstallInfo::GetRootDir() + "/Codekite/doc/Mobilux_Synqora_Guide.chm";
    });
    // Filling the list runs as its own step, after the help path step.
    run_step(name, [&] { RefreshConduits(); });
}

void frmMain::Form_Activate() {
    run_step(procedure("Form_Activate"), [&] {
        // Activation can arrive while the window is hidden; in that case nothing is changed.
        if (!isVisible())
            return;
        lstApps->setFocus();
        bool has_row = selected_row() != nullptr;
        // Configure and Delete act on the selected row, so both are disabled when no row is
        // selected.
        btnConfigure->setEnabled(has_row);
        btnDelete->setEnabled(has_row);
    });
}

void frmMain::btnNew_Click() {
    const QString name = procedure("btnNew_Click");
    run_step(name,
             [&] { modConduitManipulation::gConduit = modConduitManipulation::NewConduit(); });
    run_step(name, [&] { handover::StartNewConduitWizard(*this); });
}

void frmMain::btnConfigure_Click() {
    const QString name = procedure("btnConfigure_Click");
    QTreeWidgetItem* item = selected_row();
    // With no row selected the button only beeps.
    if (!item) {
        QApplication::beep();
        return;
    }
    mdlTypes::tConduit loaded;
    run_step(name, [&] {
        // Loaded into a local first so its DSN can be compared with the one gConduit still holds.
        // If they differ, the open database is closed. This is why the assignment to gConduit must
        // come after the comparison.
        loaded = modConduitManipulation::LoadConduit(item->text(0));
        if (loaded.DSN != modConduitManipulation::gConduit.DSN)
            modODBC::CloseDatabase();
    });
    run_step(name, [&] { modConduitManipulation::gConduit = loaded; });
    // Returns only once the editor has closed.
    run_step(name, [&] { handover::OpenConduitEditor(*this); });
}

void frmMain::btnDelete_Click() {
    const QString name = procedure("btnDelete_Click");
    QTreeWidgetItem* item = selected_row();
    if (!item) {
        QApplication::beep();
        return;
    }
    QString conduit = item->text(0);
    // Only an explicit Yes goes on; any other answer keeps both the descriptor and its row.
    if (ui::message_box("Are you sure you wish to delete this conduit?", ui::Buttons::YesNo,
                        ui::Icon::Question, "Conduit Delete Confirmation", this) != ui::Answer::Yes)
        return;
    run_step(name, [&] { lib::DeleteConduit(conduit); });
    // The row is looked up again by name; if none matches, deleting the null pointer does nothing.
    run_step(name, [&] { delete row(conduit); });
}

void frmMain::btnOK_Click() {
    const QString name = procedure("btnOK_Click");
    for (int i = 0; i < lstApps->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lstApps->topLevelItem(i);
        run_step(name, [&] {
            // Each row's check state goes to the library as 1 when checked and 0 otherwise.
            lib::SetEnableStatus(item->text(0), item->checkState(0) == Qt::Checked ? 1 : 0);
        });
    }
    // The window is hidden during the restart and shown again only to carry the failure message.
    hide();
    run_step(name, [&] {
        if (lib::RestartHotsyncManager() != 0) {
            show();
            ui::message_box("The configurator could not restart Hotsync Manager.\r\n"
                            "You will need to manually restart Hotsync Manager\r\n"
                            "for your changes to take effect.",
                            ui::Buttons::Ok, ui::Icon::Information, modGeneral2::message_title,
                            this);
        }
    });
    // The program ends whether or not the restart succeeded.
    program_end::end_program();
}

void frmMain::btnHelp_Click() {
    run_step(procedure("btnHelp_Click"), [] { handover::ShowHelp(); });
}

void frmMain::lstApps_ItemCheck(QTreeWidgetItem* item) {
    // Runs on itemChanged after the user toggles a row, and restyles the row to match its new
    // check state.
    run_step(procedure("lstApps_ItemCheck"),
             [&] { set_row_state(item, item->checkState(0) == Qt::Checked); });
}
