/*
 * Lets the user check the data source's tables to synchronize. Form_Load lists the names
 * modODBC::GetTableList returns for gConduit.DSN and checks those already in gConduit.Tables. Each
 * check change first runs the internal-table confirmation and then works out again whether Next is
 * enabled. On Next, store_step rebuilds gConduit.Tables from the checked names and always lets the
 * wizard move on.
 */
#include "conduit-config/stepTables.h"

#include "conduit-config/core/modConduitManipulation.h"
#include "conduit-config/core/modGeneral2.h"
#include "conduit-config/core/modODBC.h"
#include "conduit-config/core/wizard_logic.h"
#include "platform/ui/dialogs.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using modConduitManipulation::gConduit;
using modGeneral2::run_step;

stepTables::stepTables()
    : WizardPage(3, "stepTables", "Tables to Synchronize:", "3/8",
                 "Select the tables to be synchronized from the specified ODBC DSN. At least one "
                 "table must be selected.") {
    Label1 = add_label("Label1", "Select tables to synchronize:", content_left, content_top,
                       content_width, 255);
    lstTables = place(new QListWidget, "lstTables", content_left, 1590, content_width, 2760);
    Label1->setBuddy(lstTables);
    // Each item change runs both handlers in this order. The confirmation comes first, so a No
    // answer unchecks the item before lstTables_Click decides whether Next is enabled.
    connect(lstTables, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        lstTables_ItemCheck(lstTables->row(item));
        lstTables_Click();
    });
}

void stepTables::Form_Load() {
    const QString name = procedure("Form_Load");
    BasedArray<QString> names;
    // An empty table list leaves names empty. The list is still cleared, the method returns with
    // no entries, and Next stays disabled, as WizardPage sets it for step 3.
    run_step(name, [&] { names = modODBC::GetTableList(gConduit.DSN); });
    run_step(name, [&] { lstTables->clear(); });
    if (modGeneral2::IsArrayEmpty(names))
        return;
    for (const QString& table : names) {
        run_step(name, [&] {
            auto* item = new QListWidgetItem(table);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            lstTables->addItem(item);
            // A table already in gConduit.Tables starts checked, so coming back to this page keeps
            // earlier choices. The name match is exact and case-sensitive.
            for (const mdlTypes::tTable& t : gConduit.Tables) {
                if (t.TableName == table) {
                    item->setCheckState(Qt::Checked);
                    break;
                }
            }
        });
    }
}

void stepTables::lstTables_Click() {
    run_step(procedure("lstTables_Click"), [&] {
        bool any = false;
        for (int i = 0; i < lstTables->count(); ++i)
            any = any || lstTables->item(i)->checkState() == Qt::Checked;
        cmdNav[Next]->setEnabled(any);
    });
}

void stepTables::lstTables_ItemCheck(int index) {
    run_step(procedure("lstTables_ItemCheck"), [&] {
        if (index < 0 || index >= lstTables->count())
            return;
        QListWidgetItem* item = lstTables->item(index);
        // Only a newly checked internal sync table is questioned; unchecking an entry, or checking
        // an ordinary table, passes without a prompt.
        if (item->checkState() != Qt::Checked ||
            !wizard_logic::is_internal_sync_table(item->text()))
            return;
        // Answering No unchecks the item, which fires itemChanged again. The nested call returns
        // at the check-state test above.
        if (ui::message_box("This is an internal sync table, are you sure you want to select it?",
                            ui::Buttons::YesNo, ui::Icon::Question, modGeneral2::message_title,
                            this) == ui::Answer::No)
            item->setCheckState(Qt::Unchecked);
    });
}

void stepTables::SaveTables() {
    QStringList checked;
    for (int i = 0; i < lstTables->count(); ++i)
        if (lstTables->item(i)->checkState() == Qt::Checked)
            checked << lstTables->item(i)->text();
    // gConduit.Tables is replaced by whatever wizard_logic::new_tables builds from the checked
    // names, taken in list order.
    gConduit.Tables = wizard_logic::new_tables(checked);
}

bool stepTables::store_step() {
    // Storing cannot refuse here, so Next always advances; Next itself is only enabled while a
    // table is checked.
    SaveTables();
    return true;
}
