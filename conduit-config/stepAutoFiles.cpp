/*
 * Lets the user choose, in two parallel checkbox lists built from the descriptor's tables, which
 * tables get a PDB file and which get a code module, then writes them into a folder the user
 * picks. Form_Load fills both lists in the same table order, so row i names the same table in
 * each. The tick handlers keep Create enabled only while some box is ticked. cmdCreate_Click
 * checks the folder and the shared ODBC connection, locks the page through set_busy, and calls
 * create_files once for each table ticked in either list.
 */
#include "conduit-config/stepAutoFiles.h"

#include "conduit-config/core/modCodeModule.h"
#include "conduit-config/core/modConduitManipulation.h"
#include "conduit-config/core/modExportTable.h"
#include "conduit-config/core/modFileManagement.h"
#include "conduit-config/core/modGeneral2.h"
#include "conduit-config/core/modODBC.h"
#include "conduit-config/core/modPDBExport.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/ui/button_keys.h"
#include "platform/ui/dialogs.h"

#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>

using modConduitManipulation::gConduit;
using modGeneral2::run_step;

namespace {

// Every message of this page has a single OK button and the application's shared title.
void show_message(const QString& text, ui::Icon icon, QWidget* parent) {
    ui::message_box(text, ui::Buttons::Ok, icon, modGeneral2::message_title, parent);
}

// An index at or past the end counts as unticked instead of reaching item(), which returns null
// there.
bool is_checked(const QListWidget* list, int i) {
    return i < list->count() && list->item(i)->checkState() == Qt::Checked;
}

int checked_count(const QListWidget* list) {
    int n = 0;
    for (int i = 0; i < list->count(); ++i)
        n += is_checked(list, i) ? 1 : 0;
    return n;
}

// Each item whose state changes emits itemChanged, which reaches check_changes through that list's
// handler, so Create follows the new ticks.
void check_all(QListWidget* list, bool checked) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// What a file looked like before it was (re)written, to tell whether the
// writer made it.
struct FileStamp {
    explicit FileStamp(const QString& path) : info(path) {
        existed = info.exists();
        modified = info.lastModified();
        size = info.size();
    }
    // refresh() drops the cached status so the disk is read again. A file that was absent before
    // and exists now counts as written. One that existed before counts only if its time or size
    // moved, so an unchanged or still missing file yields false.
    bool rewritten() {
        info.refresh();
        return info.exists() &&
               (!existed || info.lastModified() != modified || info.size() != size);
    }
    QFileInfo info;
    bool existed;
    QDateTime modified;
    qint64 size;
};

// The hourglass over the page while Create works.
class BusyPointer {
public:
    // The cursor is pushed in the constructor and popped in the destructor, so the wait cursor
    // ends however the holding scope is left.
    BusyPointer() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

stepAutoFiles::stepAutoFiles()
    : WizardPage(6, "stepAutoFiles", "Automated File Creation (optional):", "6/8",
                 "This optional step offers automated creation of Palm databases and code "
                 "modules. See the sidebar for details.") {
    Text2 = place(new QPlainTextEdit, "Text2", 120, 1320, 1575, 3045);
    Text2->setReadOnly(true);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2->setPlainText(
        "1) From the left column, select the tables for which you want to create .PDB files.\n\n"
        "2) From the right column, select tables for which you want to create Basic code modules "
        "(.BAS files).  These files simplify adding PDB record access to your Mobilux project.\n\n"
        "3) Select the \"Create\u2026\" button to create the files. You will be prompted to select "
        "a target directory for the files.");

    const int column = 2520;
    // The right column ends at the content's right edge. Each Clear all button sits 1320 right of
    // its column, and 1320 + 1200 = 2520, so it ends flush with the 2520-wide list above it, with
    // 120 between the two buttons.
    const int right = content_left + content_width - column;
    Label4[0] = add_label("Label4_0", "Create PDB file:", content_left, content_top, column, 255);
    lstTablesforPDB = place(new QListWidget, "lstTablesforPDB", content_left, 1575, column, 2040);
    cmdSelAllPDB =
        place(new QPushButton("Select all"), "cmdSelAllPDB", content_left, 3660, 1200, 312);
    cmdClearAllPDB =
        place(new QPushButton("Clear all"), "cmdClearAllPDB", content_left + 1320, 3660, 1200, 312);
    Label4[1] = add_label("Label4_1", "Create code module:", right, content_top, column, 255);
    lstTablesforCode = place(new QListWidget, "lstTablesforCode", right, 1575, column, 2040);
    cmdSelAllCode = place(new QPushButton("Select all"), "cmdSelAllCode", right, 3660, 1200, 312);
    cmdClearAllCode =
        place(new QPushButton("Clear all"), "cmdClearAllCode", right + 1320, 3660, 1200, 312);
    Label1 =
        add_label("Label1", "Click Create to generate the files:", content_left, 4095, 3000, 255);
    cmdCreate = place(new QPushButton("Create..."), "cmdCreate", right + 1320, 4035, 1200, 312);
    Label4[0]->setBuddy(lstTablesforPDB);
    Label4[1]->setBuddy(lstTablesforCode);
    Label1->setBuddy(cmdCreate);
    // With auto-default off, a focused button does not become a default button that Enter would
    // press on its own.
    for (QPushButton* b :
         {cmdSelAllPDB, cmdClearAllPDB, cmdSelAllCode, cmdClearAllCode, cmdCreate}) {
        b->setAutoDefault(false);
        ui::press_on_enter(b);
    }

    // itemChanged fires on each tick or untick, so both lists re-evaluate Create whenever a box
    // changes.
    connect(lstTablesforPDB, &QListWidget::itemChanged, this,
            &stepAutoFiles::lstTablesforPDB_Click);
    connect(lstTablesforCode, &QListWidget::itemChanged, this,
            &stepAutoFiles::lstTablesforCode_Click);
    connect(cmdSelAllPDB, &QPushButton::clicked, this, &stepAutoFiles::cmdSelAllPDB_Click);
    connect(cmdClearAllPDB, &QPushButton::clicked, this, &stepAutoFiles::cmdClearAllPDB_Click);
    connect(cmdSelAllCode, &QPushButton::clicked, this, &stepAutoFiles::cmdSelAllCode_Click);
    connect(cmdClearAllCode, &QPushButton::clicked, this, &stepAutoFiles::cmdClearAllCode_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &stepAutoFiles::cmdCreate_Click);
}

void stepAutoFiles::Form_Load() {
    const QString name = procedure("Form_Load");
    run_step(name, [&] {
        lstTablesforPDB->clear();
        lstTablesforCode->clear();
    });
    run_step(name, [&] {
        // Each table gets one row in both lists, in the same order, so row r of either list is the
        // table at lbound + r; UserRole keeps that table index.
        for (int i = gConduit.Tables.lbound(); i <= gConduit.Tables.ubound(); ++i) {
            for (QListWidget* list : {lstTablesforPDB, lstTablesforCode}) {
                auto* item = new QListWidgetItem(gConduit.Tables[i].TableName);
                item->setData(Qt::UserRole, i);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // The tick is set before addItem, so no itemChanged fires while the lists are
                // filled.
                item->setCheckState(Qt::Unchecked);
                list->addItem(item);
            }
        }
    });
    run_step(name, [&] {
        lstTablesforPDB->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        lstTablesforCode->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    });
    // Every row starts unticked and no itemChanged fired while loading, so Create is switched off
    // here directly.
    run_step(name, [&] { cmdCreate->setEnabled(false); });
}

void stepAutoFiles::check_changes() {
    // Create is enabled while at least one box is ticked in either list; for example, 0 PDB ticks
    // and 1 module tick enables it.
    cmdCreate->setEnabled(checked_count(lstTablesforPDB) >= 1 ||
                          checked_count(lstTablesforCode) >= 1);
}

void stepAutoFiles::lstTablesforPDB_Click() {
    run_step(procedure("lstTablesforPDB_Click"), [&] { check_changes(); });
}

void stepAutoFiles::lstTablesforCode_Click() {
    run_step(procedure("lstTablesforCode_Click"), [&] { check_changes(); });
}

void stepAutoFiles::cmdSelAllPDB_Click() {
    run_step(procedure("cmdSelAllPDB_Click"), [&] { check_all(lstTablesforPDB, true); });
}

void stepAutoFiles::cmdClearAllPDB_Click() {
    run_step(procedure("cmdClearAllPDB_Click"), [&] { check_all(lstTablesforPDB, false); });
}

void stepAutoFiles::cmdSelAllCode_Click() {
    run_step(procedure("cmdSelAllCode_Click"), [&] { check_all(lstTablesforCode, true); });
}

void stepAutoFiles::cmdClearAllCode_Click() {
    run_step(procedure("cmdClearAllCode_Click"), [&] { check_all(lstTablesforCode, false); });
}

void stepAutoFiles::set_busy(bool busy) {
    creating_ = busy;
    if (busy) {
        // Every button and list that could act on the page while the export
        // lets the window repaint.
        disabled_while_creating_.clear();
        QList<QWidget*> controls{lstTablesforPDB, lstTablesforCode, cmdSelAllPDB, cmdClearAllPDB,
                                 cmdSelAllCode,   cmdClearAllCode,  cmdCreate};
        for (QPushButton* b : cmdNav)
            if (b)
                controls << b;
        // Only controls enabled at this moment are disabled and remembered, so one already off,
        // such as Create or a nav button, stays off afterwards.
        for (QWidget* w : controls) {
            if (w->isEnabled()) {
                w->setEnabled(false);
                disabled_while_creating_ << w;
            }
        }
    } else {
        // Only the remembered set is restored, so any control that was disabled before Create
        // stays as it was.
        for (QWidget* w : disabled_while_creating_)
            w->setEnabled(true);
        disabled_while_creating_.clear();
    }
}

void stepAutoFiles::cmdCreate_Click() {
    // A second click that arrives while the export lets events through is ignored.
    if (creating_)
        return;
    const QString name = procedure("cmdCreate_Click");
    QString folder;
    run_step(name, [&] { folder = modFileManagement::BrowseForFolder(QString(), this); });
    // An empty folder name from the dialog ends the click with no message and nothing written.
    if (folder.isEmpty())
        return;
    QFileInfo target(folder);
    if (!target.isDir() || !target.isWritable()) {
        show_message(QString("The folder %1 cannot be written to. No files were created; "
                             "choose another folder.")
                         .arg(folder),
                     ui::Icon::Exclamation, this);
        return;
    }
    run_step(name, [&] {
        if (!modODBC::gDB)
            modODBC::GetTableList(gConduit.DSN); // opens the descriptor's data source
    });
    // The local copy of the shared pointer keeps the connection alive for the whole loop, even if
    // gDB is reset meanwhile. A null pointer means the data source did not open.
    std::shared_ptr<data::Connection> db = modODBC::gDB;
    if (!db) {
        show_message(QString("The data source %1 could not be opened. No files were created.")
                         .arg(gConduit.DSN),
                     ui::Icon::Exclamation, this);
        return;
    }

    // The QPointer turns null if the page is destroyed while messages and exports run, and
    // set_busy(false) is then skipped.
    QPointer<stepAutoFiles> self(this);
    BusyPointer pointer;
    set_busy(true);
    bool all_made = true;
    const int count = lstTablesforPDB->count();
    for (int i = 0; i < count; ++i) {
        if (!is_checked(lstTablesforPDB, i) && !is_checked(lstTablesforCode, i))
            continue;
        // create_files comes first in the &&, so it runs for every ticked table even after an
        // earlier failure; all_made only records that some table failed.
        run_step(name, [&] { all_made = create_files(*db, i, folder) && all_made; });
    }
    if (all_made)
        show_message("Finished Creating Files", ui::Icon::Information, this);
    else
        show_message("Finished Creating Files, but some of the files could not be created: see "
                     "the messages shown before.",
                     ui::Icon::Exclamation, this);
    if (self)
        set_busy(false);
}

bool stepAutoFiles::create_files(data::Connection& db, int i, const QString& folder) {
    tExportParams params;
    params.CreatorID = gConduit.CreatorID;
    params.DbOpen = true;
    params.DSN = gConduit.DSN;
    // The name is read from the PDB list; row i of the module list holds the same text.
    params.TableName = lstTablesforPDB->item(i)->text();
    // Sets the output paths inside the folder, including BASPath, which the module check below
    // stamps.
    modPDBExport::SetExportPaths(params, folder);

    // The table by its name, then under the owner "dbo".
    QString error;
    if (!modExportTable::OpenExportTable(params, db, error)) {
        show_message("Error opening table " + params.TableName + "\r\n" + "Error: " + error,
                     ui::Icon::Exclamation, this);
        return false;
    }

    bool made = true;
    // When a field type is unknown the user decides, and the default answer is No. A No writes
    // nothing for this table, yet made stays true, so it is not counted as a failure.
    if (AllFieldsKnown(params) ||
        ui::message_box("Some of the Fields in Table \"" + params.TableName +
                            "\" are unknown.  Would you like to convert anyway?",
                        ui::Buttons::YesNo, ui::Icon::None, modGeneral2::message_title, this,
                        ui::Answer::No) == ui::Answer::Yes) {
        if (is_checked(lstTablesforPDB, i))
            made = modPDBExport::ExportTableToPDB(params) && made;
        if (is_checked(lstTablesforCode, i)) {
            // WriteCodeModule returns nothing, so its success is judged by whether BASPath changed
            // on disk across the call.
            FileStamp module(params.BASPath);
            modCodeModule::WriteCodeModule(params);
            made = module.rewritten() && made;
        }
    }
    return made;
}

bool stepAutoFiles::AllFieldsKnown(const tExportParams& params) {
    for (const tFieldDef& def : params.FieldDefs)
        if (!IsKnownFieldType(def.Type))
            return false;
    return true;
}

bool stepAutoFiles::IsKnownFieldType(qint16 type_code) {
    return IsKnownType(type_code);
}
