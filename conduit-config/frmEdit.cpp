/*
 * Edits an existing conduit descriptor held in gConduit through a single window that instance()
 * creates and Form_Load fills with the installed data sources. EditEntry copies the descriptor
 * into the boxes, picks its data source, lists that source's tables with the descriptor's ones
 * checked, and shows the window modally. Highlighting a table runs RefreshFieldsList, which lists
 * its columns, adds or drops its entry by its check state and loads its settings into the Basic
 * and Advanced frames. From then on each change handler writes its box straight into gConduit or
 * into the highlighted entry, gConduit.Tables[mCurTable]. Handlers that test own_enabled stay
 * quiet while the window fills a control it has disabled itself. OK checks the name, the batch
 * values, the creator ID and the sync keys before saving and closing; Cancel and closing the
 * window unload it and show the list window again.
 */
#include "conduit-config/frmEdit.h"

#include "conduit-config/core/batch_file.h"
#include "conduit-config/core/modConduitManipulation.h"
#include "conduit-config/core/modFileManagement.h"
#include "conduit-config/core/modGeneral2.h"
#include "conduit-config/core/modODBC.h"
#include "conduit-config/core/wizard_logic.h"
#include "conduit-config/frmMain.h"
#include "conduit-config/handover.h"
#include "conduit-config/key_field_list.h"
#include "platform/system/clock.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

using mdlTypes::tTable;
using modConduitManipulation::gConduit;
using modGeneral2::run_step;

namespace {

// The one editor window, or null when none is open; instance() sets it, and unload() and the
// destructor clear it.
frmEdit* current = nullptr;

// Builds the step name passed to run_step, e.g. "Form_Load" gives "SQConfig.frmEdit.Form_Load".
QString procedure(const char* name) {
    return QString("SQConfig.frmEdit.") + name;
}

// A control's own enabled state, whatever its frame's: the handlers that
// must not react while the window fills itself test it.
bool own_enabled(const QWidget* w) {
    // Qt sets WA_ForceDisabled only when setEnabled(false) is called on the widget itself.
    // Disabling fraBasic or fraAdvanced therefore leaves their children counted as enabled here.
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

// Returns the same pointer it is given, so a control can be created and named in one expression.
template <class W> W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

QListWidget* check_list(const QString& name, QWidget* parent) {
    auto* list = named(new QListWidget(parent), name);
    // Single selection makes the current row the one table or field the handlers act on.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// A label naming a box: assistive tools read it as the box's name.
QLabel* buddy_label(const QString& text, QWidget* box) {
    // The label gets the box's parent, so it sits in the same container as the box.
    auto* label = new QLabel(text, box->parentWidget());
    label->setBuddy(box);
    return label;
}

void add_checkable(QListWidget* list, const QString& text) {
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Items start unchecked; RefreshTableList and key_field_list::check_key_fields set the checks
    // afterwards.
    item->setCheckState(Qt::Unchecked);
}

// Puts the list's cursor on a row; the click handling runs once, also when
// the cursor was already there.
template <class Click> void set_cursor(QListWidget* list, int row, Click&& click) {
    // setCurrentRow on the row that is already current emits no currentRowChanged, so in that case
    // the handler is called directly. Example: the cursor is on row 0 and row 0 is asked for, so
    // click() runs here; for any other row the signal runs it.
    if (list->currentRow() == row)
        click();
    else
        list->setCurrentRow(row);
}

tTable& current_table(qint32 index) {
    // The index must lie within gConduit.Tables' bounds; every caller first tests mCurTable >= 0.
    return gConduit.Tables[index];
}

void warn(const QString& text, ui::Icon icon, QWidget* parent) {
    ui::message_box(text, ui::Buttons::Ok, icon, modGeneral2::message_title, parent);
}

} // namespace

frmEdit& frmEdit::instance() {
    // The first call builds the window and runs Form_Load once; later calls return that same
    // window until unload() clears current.
    if (!current) {
        current = new frmEdit;
        current->Form_Load();
    }
    return *current;
}

bool frmEdit::exists() {
    return current != nullptr;
}

frmEdit::frmEdit(QWidget* parent) : QWidget(parent) {
    setObjectName("frmEdit");
    setWindowTitle("Configure - Mobilux Synqora");
    // Every control exists before connect_handlers wires it, so nothing done inside build()
    // reaches a handler.
    build();
    connect_handlers();
}

frmEdit::~frmEdit() {
    // current is cleared only when it still points here, so a window made after unload() keeps its
    // pointer.
    if (current == this)
        current = nullptr;
}

void frmEdit::unload() {
    // unloading_ keeps closeEvent from running Form_QueryUnload again for a window that is already
    // going; deleteLater defers the deletion so the handler that called unload() returns on a live
    // object.
    unloading_ = true;
    if (current == this)
        current = nullptr;
    hide();
    deleteLater();
}

void frmEdit::build() {
    Picture1 = named(new QLabel("Mobilux Synqora", this), "Picture1");
    Picture1->setStyleSheet("background: #1f3f7f; color: white; font-size: 14pt; padding: 6px;");

    txtConduitName = named(new QLineEdit(this), "txtConduitName");
    txtCreatorID = named(new QLineEdit(this), "txtCreatorID");
    cmbODBC = named(new QComboBox(this), "cmbODBC");
    lstPDBs = check_list("lstPDBs", this);
    tabMain = named(new QTabBar(this), "tabMain");
    tabMain->addTab("Basic settings");
    tabMain->addTab("Advanced settings");
    txtLogFile = named(new QLineEdit(this), "txtLogFile");
    btnBrowseforLogFile = named(new QPushButton("Browse...", this), "btnBrowseforLogFile");
    txtBeforeAction = named(new QLineEdit(this), "txtBeforeAction");
    txtAfterAction = named(new QLineEdit(this), "txtAfterAction");
    cmdGenerateBatch = named(new QPushButton("Generate SQD Files", this), "cmdGenerateBatch");
    btnOK = named(new QPushButton("&OK", this), "btnOK");
    btnCancel = named(new QPushButton("&Cancel", this), "btnCancel");
    btnHelp = named(new QPushButton("&Help", this), "btnHelp");

    // Basic settings: sync type and sync key of the highlighted table.
    auto* pages = new QWidget(this);
    fraBasic = named(new QGroupBox("Table settings", pages), "fraBasic");
    cmbSyncType = named(new QComboBox(fraBasic), "cmbSyncType");
    {
        // Adding items to an empty box makes the first one current; the blocker keeps that from
        // signalling, and index -1 then leaves no type chosen.
        QSignalBlocker block(cmbSyncType);
        cmbSyncType->addItems(wizard_logic::sync_type_items());
        cmbSyncType->setCurrentIndex(-1);
    }
    lblEnglish = named(new QLabel(fraBasic), "lblEnglish");
    lblEnglish->setWordWrap(true);
    auto* key_frame = new QGroupBox("Table Sync key", fraBasic);
    lstFields = check_list("lstFields", key_frame);
    auto* key_note = new QLabel("Select one or more fields to define the Sync Key for each Table. "
                                "The sync key fields MUST match the primary key fields defined "
                                "for the specified table:",
                                key_frame);
    key_note->setWordWrap(true);
    // Makes the note the list's label, so it is read as the list's name.
    key_note->setBuddy(lstFields);
    auto* key_layout = new QVBoxLayout(key_frame);
    key_layout->addWidget(key_note);
    key_layout->addWidget(lstFields);
    auto* basic_layout = new QFormLayout(fraBasic);
    basic_layout->addRow("Table sync type:", cmbSyncType);
    basic_layout->addRow(lblEnglish);
    basic_layout->addRow(key_frame);

    // Advanced settings of the same table.
    fraAdvanced = named(new QGroupBox(pages), "fraAdvanced");
    auto* sync_frame = new QGroupBox("Sync table settings (optional)", fraAdvanced);
    chkDiscardArchives =
        named(new QCheckBox("Discard Archived records", sync_frame), "chkDiscardArchives");
    chkDiscardConflicts =
        named(new QCheckBox("Discard Conflict records", sync_frame), "chkDiscardConflicts");
    auto* sync_layout = new QVBoxLayout(sync_frame);
    sync_layout->addWidget(chkDiscardArchives);
    sync_layout->addWidget(chkDiscardConflicts);
    auto* sql_frame = new QGroupBox("Recreate missing tables (optional)", fraAdvanced);
    auto* sql_note = new QLabel(
        "The purpose of this option is to use SQL to create tables for the designated DSN.",
        sql_frame);
    sql_note->setWordWrap(true);
    txtDSNSQL = named(new QPlainTextEdit(sql_frame), "txtDSNSQL");
    txtSyncSQL = named(new QPlainTextEdit(sql_frame), "txtSyncSQL");
    auto* sql_layout = new QVBoxLayout(sql_frame);
    sql_layout->addWidget(sql_note);
    sql_layout->addWidget(buddy_label("SQL command to re-create Host table:", txtDSNSQL));
    sql_layout->addWidget(txtDSNSQL);
    sql_layout->addWidget(buddy_label("SQL command to re-create Sync table:", txtSyncSQL));
    sql_layout->addWidget(txtSyncSQL);
    auto* advanced_layout = new QVBoxLayout(fraAdvanced);
    advanced_layout->addWidget(sync_frame);
    advanced_layout->addWidget(sql_frame);

    // Both frames take the same place under the tab strip.
    auto* pages_layout = new QGridLayout(pages);
    pages_layout->setContentsMargins(0, 0, 0, 0);
    // Both frames share cell (0, 0); Form_Load and tabMain_Click keep exactly one of them shown.
    pages_layout->addWidget(fraBasic, 0, 0);
    pages_layout->addWidget(fraAdvanced, 0, 0);

    auto* top = new QFormLayout;
    top->addRow("Conduit name:", txtConduitName);
    top->addRow("Creator ID:", txtCreatorID);
    top->addRow("ODBC Data Source name (DSN):", cmbODBC);

    auto* tables = new QVBoxLayout;
    tables->addWidget(buddy_label("DSN Tables:", lstPDBs));
    tables->addWidget(lstPDBs, 1);
    tables->addWidget(new QLabel("Unchecked tables will not be synchronized.", this));

    auto* tab_area = new QVBoxLayout;
    tab_area->addWidget(tabMain);
    tab_area->addWidget(pages, 1);

    auto* middle = new QHBoxLayout;
    middle->addLayout(tables, 1);
    middle->addLayout(tab_area, 2);

    auto* log_row = new QHBoxLayout;
    log_row->addWidget(txtLogFile, 1);
    log_row->addWidget(btnBrowseforLogFile);
    auto* actions = new QFormLayout;
    actions->addRow(buddy_label("Log File:", txtLogFile), log_row);
    actions->addRow("Before Action:", txtBeforeAction);
    actions->addRow("After Action:", txtAfterAction);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdGenerateBatch);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(actions);
    layout->addLayout(buttons);
    resize(760, 620);
}

void frmEdit::connect_handlers() {
    connect(txtConduitName, &QLineEdit::textChanged, this, &frmEdit::txtConduitName_Change);
    connect(txtCreatorID, &QLineEdit::textChanged, this, &frmEdit::txtCreatorID_Change);
    connect(txtLogFile, &QLineEdit::textChanged, this, &frmEdit::txtLogFile_Change);
    connect(txtBeforeAction, &QLineEdit::textChanged, this, &frmEdit::txtBeforeAction_Change);
    connect(txtAfterAction, &QLineEdit::textChanged, this, &frmEdit::txtAfterAction_Change);
    connect(txtDSNSQL, &QPlainTextEdit::textChanged, this, &frmEdit::txtDSNSQL_Change);
    connect(txtSyncSQL, &QPlainTextEdit::textChanged, this, &frmEdit::txtSyncSQL_Change);
    // currentIndexChanged also fires on setCurrentIndex from code, so loading a table writes its
    // own sync type back; index -1 is ignored by cmbSyncType_Click.
    connect(cmbSyncType, &QComboBox::currentIndexChanged, this, &frmEdit::cmbSyncType_Click);
    connect(cmbODBC, &QComboBox::currentIndexChanged, this, &frmEdit::cmbODBC_Click);
    connect(chkDiscardArchives, &QCheckBox::toggled, this, &frmEdit::chkDiscardArchives_Click);
    connect(chkDiscardConflicts, &QCheckBox::toggled, this, &frmEdit::chkDiscardConflicts_Click);
    // A list's click: the cursor moved to another item, or an item's check
    // box changed.
    connect(lstPDBs, &QListWidget::currentRowChanged, this, &frmEdit::lstPDBs_Click);
    // A check change goes through lstPDBs_check_changed, so it applies to the row whose box was
    // clicked, not to the highlighted one.
    connect(lstPDBs, &QListWidget::itemChanged, this, &frmEdit::lstPDBs_check_changed);
    connect(lstFields, &QListWidget::currentRowChanged, this, &frmEdit::lstFields_Click);
    // For fields, any check change runs lstFields_Click at once, which rebuilds the highlighted
    // table's key string from every check.
    connect(lstFields, &QListWidget::itemChanged, this, &frmEdit::lstFields_Click);
    connect(tabMain, &QTabBar::currentChanged, this, &frmEdit::tabMain_Click);
    connect(btnBrowseforLogFile, &QPushButton::clicked, this, &frmEdit::btnBrowseforLogFile_Click);
    connect(cmdGenerateBatch, &QPushButton::clicked, this, &frmEdit::cmdGenerateBatch_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmEdit::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmEdit::btnCancel_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmEdit::btnHelp_Click);
}

void frmEdit::closeEvent(QCloseEvent* e) {
    // A close from the window frame runs the same unload as Cancel; after unload() the flag skips
    // it. The close is accepted in both cases.
    if (!unloading_)
        Form_QueryUnload();
    e->accept();
}

void frmEdit::show_list_window() {
    // The list window is shown only if it already exists; it is never created here.
    if (frmMain::exists())
        frmMain::instance().show();
}

// ---- Opening -------------------------------------------------------------

void frmEdit::Form_Load() {
    const QString name = procedure("Form_Load");
    run_step(name, [&] {
        // Filling selects nothing, so the data-source handling does not run.
        QSignalBlocker block(cmbODBC);
        cmbODBC->clear();
        for (const QString& dsn : modODBC::GetDSNList())
            cmbODBC->addItem(dsn);
        // No source is chosen until EditEntry selects the descriptor's own.
        cmbODBC->setCurrentIndex(-1);
    });
    run_step(name, [&] {
        // The window opens on the Basic settings frame, matching the first tab of tabMain.
        fraAdvanced->hide();
        fraBasic->show();
    });
}

void frmEdit::EditEntry() {
    const QString name = procedure("EditEntry");
    run_step(name, [&] {
        // Setting each box runs its change handler, which writes the same value back into
        // gConduit.
        txtCreatorID->setText(gConduit.CreatorID);
        txtLogFile->setText(gConduit.LogFile);
        txtLogFile->setToolTip(gConduit.LogFile);
        txtBeforeAction->setText(gConduit.BeforeAction);
        txtAfterAction->setText(gConduit.AfterAction);
    });
    run_step(name, [&] {
        // Disabled so that cmbODBC_Click, which tests own_enabled, ignores the index changes
        // below. Without it, choosing index 0 for another source would set gConduit.DSN to that
        // source and erase every table entry.
        cmbODBC->setEnabled(false);
        if (cmbODBC->count() > 0)
            cmbODBC->setCurrentIndex(0);
        int found = cmbODBC->findText(gConduit.DSN, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A data source that is no longer installed stays the descriptor's
        // own: it is listed and chosen, so its tables are kept.
        if (found < 0 && !gConduit.DSN.isEmpty()) {
            cmbODBC->addItem(gConduit.DSN);
            found = cmbODBC->count() - 1;
        }
        if (found >= 0)
            cmbODBC->setCurrentIndex(found);
        cmbODBC->setEnabled(true);
    });
    run_step(name, [&] {
        lstPDBs->setEnabled(false);
        // RefreshTableList highlights row 0, and lstPDBs_Click then loads that table.
        RefreshTableList();
        lstPDBs->setEnabled(true);
        // Loads the highlighted table's columns and settings once more with the list enabled
        // again.
        RefreshFieldsList();
    });
    // Shown only after every box holds the descriptor's values.
    run_step(name, [&] { ui::show_modal(this); });
}

int frmEdit::FindTableIndex(const QString& table_name, const BasedArray<tTable>& tables) {
    // Walks the array's own bounds (lbound to ubound), so indices start wherever the array does,
    // e.g. 1 for a wizard array. Returns the first exact, case-sensitive match, or -1 for an empty
    // array, no match, or any exception thrown while reading it.
    try {
        if (tables.is_empty())
            return -1;
        for (int i = tables.lbound(); i <= tables.ubound(); ++i)
            if (tables[i].TableName == table_name)
                return i;
    } catch (...) {
    }
    return -1;
}

void frmEdit::RefreshTableList() {
    const QString name = procedure("RefreshTableList");
    bool opened = false;
    run_step(name, [&] {
        lstPDBs->clear();
        lstPDBs->setEnabled(false);
        const auto tables = modODBC::GetTableList(cmbODBC->currentText());
        // A null gDB after listing means no database connection was held, and that disables
        // pruning below.
        opened = modODBC::gDB != nullptr;
        for (const QString& table : tables)
            add_checkable(lstPDBs, table);
        lstPDBs->setEnabled(true);
    });
    // The descriptor's tables that its own data source no longer offers are
    // dropped; a source that cannot be opened (or another one than the
    // descriptor's) drops nothing.
    const bool prune = opened && cmbODBC->currentText() == gConduit.DSN;
    run_step(name, [&] {
        if (gConduit.Tables.is_empty())
            return;
        // Iterates a copy, because RemoveTable changes gConduit.Tables inside the loop.
        const QList<tTable> entries = gConduit.Tables.items();
        for (const tTable& t : entries) {
            const auto items =
                lstPDBs->findItems(t.TableName, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (!items.isEmpty())
                items.first()->setCheckState(Qt::Checked);
            else if (prune)
                modConduitManipulation::RemoveTable(t.TableName, gConduit.Tables);
        }
    });
    run_step(name, [&] {
        if (lstPDBs->count() > 0)
            set_cursor(lstPDBs, 0, [this] { lstPDBs_Click(); });
    });
}

void frmEdit::RefreshFieldsList() {
    const QString name = procedure("RefreshFieldsList");
    QListWidgetItem* item = lstPDBs->currentItem();
    // Resets every table box; cmbSyncType at -1 makes cmbSyncType_Click write nothing.
    auto clear_table_settings = [&] {
        cmbSyncType->setCurrentIndex(-1);
        chkDiscardArchives->setChecked(false);
        chkDiscardConflicts->setChecked(false);
        txtDSNSQL->setPlainText(QString());
        txtSyncSQL->setPlainText(QString());
    };
    auto enable_table_boxes = [&](bool on) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 lstFields, chkDiscardArchives, chkDiscardConflicts, txtDSNSQL, txtSyncSQL})
            w->setEnabled(on);
    };
    // No highlighted table: mCurTable becomes -1, so every table handler writes nothing, and the
    // table boxes are emptied and disabled.
    if (!item || item->text().isEmpty()) {
        run_step(name, [&] {
            mCurTable = -1;
            lstFields->clear();
            enable_table_boxes(false);
            clear_table_settings();
        });
    } else {
        const QString table = item->text();
        run_step(name, [&] {
            // lstFields is disabled on its own, so lstFields_Click, which tests own_enabled, does
            // not rewrite the key string while columns and checks are loaded.
            lstFields->setEnabled(false);
            fraBasic->setEnabled(false);
            fraAdvanced->setEnabled(false);
            lstFields->clear();
            const QString dsn = cmbODBC->currentText();
            for (const QString& column : modODBC::RetrieveColumnNames(dsn, table))
                add_checkable(lstFields, column);
        });
        // mCurTable points at the highlighted table's entry before any box is set, so the handlers
        // triggered below write into that entry.
        run_step(name, [&] { mCurTable = FindTableIndex(table, gConduit.Tables); });
        // An unchecked table loses its entry and every setting in it. Example: unchecking "Orders"
        // removes its key, sync type and SQL from gConduit.Tables.
        if (item->checkState() != Qt::Checked) {
            run_step(name, [&] {
                modConduitManipulation::RemoveTable(table, gConduit.Tables);
                mCurTable = -1;
                enable_table_boxes(false);
                cmbSyncType->setEnabled(false);
                clear_table_settings();
            });
        } else {
            run_step(name, [&] {
                // A table that already has an entry keeps its settings.
                if (mCurTable >= 0)
                    return;
                // A table checked here starts from the defaults: Do Nothing.
                modConduitManipulation::AddTableSlot(gConduit.Tables);
                mCurTable = gConduit.Tables.ubound();
                current_table(mCurTable).TableName = table;
                current_table(mCurTable).KeyFields.clear();
                cmbSyncType->setCurrentIndex(0);
            });
            run_step(name, [&] {
                cmbSyncType->setEnabled(true);
                // Marks the key's columns; lstFields is still disabled, so these checks do not
                // rewrite the key.
                key_field_list::check_key_fields(lstFields, current_table(mCurTable).KeyFields);
            });
            run_step(name, [&] {
                enable_table_boxes(true);
                const tTable& t = current_table(mCurTable);
                // Every value is read before any box is set, because each box's handler writes
                // into this same entry as soon as it changes.
                const bool archives = t.DiscardArchives, conflicts = t.DiscardConflicts;
                const QString host_sql = t.HostTableSQL, sync_sql = t.SyncTableSQL;
                const qint32 sync_type = t.SyncType;
                chkDiscardArchives->setChecked(archives);
                chkDiscardConflicts->setChecked(conflicts);
                txtDSNSQL->setPlainText(host_sql);
                txtSyncSQL->setPlainText(sync_sql);
                cmbSyncType->setCurrentIndex(sync_type);
            });
        }
        run_step(name, [&] {
            fraBasic->setEnabled(true);
            fraAdvanced->setEnabled(true);
        });
    }
    // Showing a checked table rewrites its key-field string from the checks.
    run_step(name, [&] {
        // Leaves the Sync Key list's cursor on its first column.
        if (lstFields->count() > 0)
            set_cursor(lstFields, 0, [this] { lstFields_Click(); });
    });
}

void frmEdit::RefreshEnglish() {
    run_step(procedure("RefreshEnglish"), [&] {
        // With no highlighted table, the sentence is built for an empty name; index -1 gives ""
        // per wizard_logic.
        const QString t = lstPDBs->currentItem() ? lstPDBs->currentItem()->text() : QString();
        const QString caption = wizard_logic::sync_type_sentence(cmbSyncType->currentIndex(), t);
        lblEnglish->setText(caption);
    });
}

// ---- Change handlers -----------------------------------------------------

void frmEdit::txtConduitName_Change() {
    // Each edit writes the box's whole text into gConduit at once.
    run_step(procedure("txtConduitName_Change"), [&] { gConduit.Name = txtConduitName->text(); });
}

void frmEdit::txtCreatorID_Change() {
    run_step(procedure("txtCreatorID_Change"), [&] { gConduit.CreatorID = txtCreatorID->text(); });
}

void frmEdit::txtLogFile_Change() {
    run_step(procedure("txtLogFile_Change"), [&] {
        gConduit.LogFile = txtLogFile->text();
        // The tooltip repeats the full path, which may be wider than the box.
        txtLogFile->setToolTip(txtLogFile->text());
    });
}

void frmEdit::txtBeforeAction_Change() {
    run_step(procedure("txtBeforeAction_Change"),
             [&] { gConduit.BeforeAction = txtBeforeAction->text(); });
}

void frmEdit::txtAfterAction_Change() {
    run_step(procedure("txtAfterAction_Change"),
             [&] { gConduit.AfterAction = txtAfterAction->text(); });
}

void frmEdit::txtDSNSQL_Change() {
    run_step(procedure("txtDSNSQL_Change"), [&] {
        // Ignored while no checked table is highlighted (mCurTable is -1).
        if (mCurTable >= 0)
            current_table(mCurTable).HostTableSQL = txtDSNSQL->toPlainText();
    });
}

void frmEdit::txtSyncSQL_Change() {
    run_step(procedure("txtSyncSQL_Change"), [&] {
        if (mCurTable >= 0)
            current_table(mCurTable).SyncTableSQL = txtSyncSQL->toPlainText();
    });
}

void frmEdit::cmbSyncType_Click() {
    run_step(procedure("cmbSyncType_Click"), [&] {
        // No table, or a cleared box (-1): nothing is written and the caption is left as it is.
        if (mCurTable < 0 || cmbSyncType->currentIndex() < 0)
            return;
        current_table(mCurTable).SyncType = cmbSyncType->currentIndex();
        RefreshEnglish();
    });
}

// Shared by both discard boxes through a pointer to the tTable flag. Example: unchecking Discard
// Archived records while the table's Sync SQL is empty shows the note; isVisible keeps the note
// from appearing while the window is hidden.
void frmEdit::discard_flag_changed(QCheckBox* box, bool tTable::*flag, const char* name) {
    run_step(procedure(name), [&] {
        if (mCurTable < 0)
            return;
        tTable& t = current_table(mCurTable);
        t.*flag = box->isChecked();
        if (isVisible() && !(t.*flag) && t.SyncTableSQL.isEmpty())
            warn("If Conflicting or Archive records are encountered during synchronization "
                 "they\r\ncould be lost if an SQL command to re-create the Sync table is not "
                 "defined.",
                 ui::Icon::Information, this);
    });
}

void frmEdit::chkDiscardArchives_Click() {
    discard_flag_changed(chkDiscardArchives, &tTable::DiscardArchives, "chkDiscardArchives_Click");
}

void frmEdit::chkDiscardConflicts_Click() {
    discard_flag_changed(chkDiscardConflicts, &tTable::DiscardConflicts,
                         "chkDiscardConflicts_Click");
}

void frmEdit::lstPDBs_Click() {
    const QString name = procedure("lstPDBs_Click");
    run_step(name, [&] {
        // While the list is disabled, for example during RefreshTableList's filling, only the
        // caption is refreshed.
        if (own_enabled(lstPDBs))
            RefreshFieldsList();
    });
    run_step(name, [&] { RefreshEnglish(); });
}

// A check box clicked on a row that is not highlighted: the row takes the
// highlight first, as a click anywhere else on it does, so the check applies
// to its own table (the highlight's click handling runs then).
void frmEdit::lstPDBs_check_changed(QListWidgetItem* item) {
    // Example: row 2 is highlighted and row 4's box is ticked. The highlight moves to row 4, whose
    // currentRowChanged runs lstPDBs_Click, and that sees row 4 checked and adds its entry. While
    // the list is disabled, the click handling runs for the highlighted row instead.
    if (own_enabled(lstPDBs) && item && item != lstPDBs->currentItem()) {
        lstPDBs->setCurrentItem(item);
        return;
    }
    lstPDBs_Click();
}

void frmEdit::lstFields_Click() {
    const QString name = procedure("lstFields_Click");
    run_step(name, [&] {
        // The key string is rebuilt from every check, so removing one check drops that column from
        // the key.
        if (own_enabled(lstFields) && mCurTable >= 0)
            current_table(mCurTable).KeyFields = key_field_list::key_fields_of(lstFields);
    });
    run_step(name, [&] { RefreshEnglish(); });
}

void frmEdit::cmbODBC_Click() {
    const QString name = procedure("cmbODBC_Click");
    // Nothing happens while EditEntry sets the box (disabled) or when the source is unchanged.
    // Example: picking another source than gConduit.DSN goes on.
    if (!own_enabled(cmbODBC) || cmbODBC->currentText() == gConduit.DSN)
        return;
    // Another data source: every table setting is dropped.
    run_step(name, [&] { gConduit.DSN = cmbODBC->currentText(); });
    run_step(name, [&] {
        lstPDBs->clear();
        lstFields->clear();
        cmbSyncType->setEnabled(false);
        cmbSyncType->setCurrentIndex(-1);
    });
    // Erasing the entries must come before RefreshTableList, otherwise the old source's tables
    // would be checked or pruned against the new list.
    run_step(name, [&] { gConduit.Tables.erase(); });
    // Closed so that listing the tables works against the newly chosen source.
    run_step(name, [&] { modODBC::CloseDatabase(); });
    run_step(name, [&] { RefreshTableList(); });
    run_step(name, [&] { RefreshFieldsList(); });
    // Row -1 runs lstPDBs_Click with no item, which empties and disables the table boxes.
    run_step(name, [&] { lstPDBs->setCurrentRow(-1); });
}

void frmEdit::tabMain_Click() {
    run_step(procedure("tabMain_Click"), [&] {
        const QString caption = tabMain->tabText(tabMain->currentIndex());
        // The tabs are matched by caption, so these strings must stay the same as in build().
        if (caption == "Basic settings") {
            fraAdvanced->hide();
            fraBasic->show();
        } else if (caption == "Advanced settings") {
            fraBasic->hide();
            fraAdvanced->show();
        }
    });
}

void frmEdit::btnBrowseforLogFile_Click() {
    run_step(procedure("btnBrowseforLogFile_Click"), [&] {
        // The log file need not exist yet; a cancel keeps the box as it is.
        const QString file = ui::save_file_dialog("Select a log file.", QString(),
                                                  "Log Files(*.log);;All Files(*)", this, false);
        // An empty result, from a cancelled dialog, keeps the box's text.
        if (!file.isEmpty())
            txtLogFile->setText(file);
    });
}

// ---- OK, Cancel, closing -------------------------------------------------

// A table the user can show here that synchronises without a sync key: it
// is highlighted and named. Tables with the sync type Do Nothing need none.
bool frmEdit::keys_missing() {
    // Only tables present in lstPDBs are tested; the first one without a key is highlighted, which
    // loads it, and the focus goes to its field list. Example: a Two-way table "Orders" with an
    // empty key stops OK.
    if (gConduit.Tables.is_empty())
        return false;
    for (const tTable& t : gConduit.Tables) {
        if (t.TableName.isEmpty() || t.SyncType == mdlTypes::sync_do_nothing ||
            !t.KeyFields.isEmpty())
            continue;
        const auto items =
            lstPDBs->findItems(t.TableName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (items.isEmpty())
            continue;
        lstPDBs->setCurrentItem(items.first());
        warn("Table " + t.TableName +
                 " has no Sync Key. Select one or more fields to define the Sync Key for "
                 "each Table.",
             ui::Icon::Exclamation, this);
        lstFields->setFocus();
        return true;
    }
    return false;
}

// A box whose value the batch file could not carry: it is named, selected
// and given the focus.
bool frmEdit::batch_value_refused() {
    // Tested in this order; the first refused box stops the check, so one message is shown at a
    // time.
    const std::pair<QLineEdit*, QString> boxes[] = {{txtCreatorID, "Creator ID"},
                                                    {txtLogFile, "Log File"},
                                                    {txtBeforeAction, "Before Action"},
                                                    {txtAfterAction, "After Action"}};
    for (const auto& [box, what] : boxes) {
        // CheckValue gives a refusal only for a value the batch file cannot carry.
        if (auto refused = batch_file::CheckValue(what, box->text())) {
            warn(refused->entry_message(what), ui::Icon::Exclamation, this);
            box->selectAll();
            box->setFocus();
            return true;
        }
    }
    return false;
}

void frmEdit::btnOK_Click() {
    const QString name = procedure("btnOK_Click");
    // Checks run in this order, and any failure returns with the editor still open: name, batch
    // values, creator ID, sync keys, then the save.
    if (txtConduitName->text().isEmpty()) {
        txtConduitName->setCursorPosition(0);
        txtConduitName->setFocus();
        warn("A valid Conduit Name must be specified", ui::Icon::Exclamation, this);
        return;
    }
    if (batch_value_refused())
        return;
    bool valid = false;
    run_step(name, [&] {
        valid = modConduitManipulation::ValidCreatorID(txtCreatorID->text(), true, gConduit.Name);
    });
    // Here only the box is selected and focused; no message is shown in this method.
    if (!valid) {
        txtCreatorID->selectAll();
        txtCreatorID->setFocus();
        return;
    }
    if (keys_missing())
        return;
    // A save that failed has been reported; the editor stays open with the edits.
    bool saved = false;
    run_step(name, [&] { saved = modConduitManipulation::SaveConduit(gConduit); });
    if (!saved)
        return;
    // The window goes before the list refreshes, and the list window is only refreshed if it
    // exists.
    unload();
    run_step(name, [&] {
        if (frmMain::exists())
            frmMain::instance().RefreshConduits();
    });
}

void frmEdit::btnCancel_Click() {
    run_step(procedure("btnCancel_Click"), [&] {
        // Cancel and a window close do the same thing: unload, then show the list window.
        unload();
        show_list_window();
    });
}

void frmEdit::Form_QueryUnload() {
    run_step(procedure("Form_QueryUnload"), [&] {
        unload();
        show_list_window();
    });
}

void frmEdit::btnHelp_Click() {
    run_step(procedure("btnHelp_Click"), [] { handover::ShowHelp(); });
}

// ---- Batch file ----------------------------------------------------------

void frmEdit::cmdGenerateBatch_Click() {
    const QString folder = modFileManagement::BrowseForFolder(QString(), this);
    // An empty folder means the dialog was cancelled; nothing is written.
    if (folder.isEmpty())
        return;
    // The lines are built from the current gConduit and the clock's current time; a refused value
    // stops before any file is created.
    const batch_file::Text text = batch_file::BatchLines(gConduit, clock_seam::now());
    if (text.refused) {
        warn(text.refused->message(), ui::Icon::Exclamation, this);
        return;
    }
    const QString path = batch_file::BatchPath(folder, gConduit.Name);
    // A failed write names the path and adds the error text.
    if (auto error = batch_file::WriteBatchFile(path, text.lines))
        warn("The batch file " + path + " could not be written.\r\n" + *error, ui::Icon::Critical,
             this);
}
