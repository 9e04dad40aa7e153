/*
 * Step 5 of the wizard: chooses the sync key fields for each table of gConduit. Choosing a table
 * rebuilds the field list from the data source's columns and ticks the stored key fields. Ticking
 * fields rewrites that table's KeyFields, and Next is allowed only while every table has a key.
 * current_table_ ties the field list to the table it shows and is set only when the chosen name is
 * found in gConduit.Tables.
 */
#include "conduit-config/stepSyncKeys.h"

#include "conduit-config/core/modConduitManipulation.h"
#include "conduit-config/core/modGeneral2.h"
#include "conduit-config/core/modODBC.h"
#include "conduit-config/core/wizard_logic.h"
#include "conduit-config/key_field_list.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using modConduitManipulation::gConduit;
using modGeneral2::run_step;

stepSyncKeys::stepSyncKeys()
    : WizardPage(5, "stepSyncKeys", "Sync Keys:", "5/8",
                 "Select one or more fields to define the Sync Key for each Table. If a primary "
                 "key has been defined for a table, the Sync Key MUST match the primary key.") {
    Frame1 = place(new QGroupBox("Sync key settings"), "Frame1", content_left, content_top,
                   content_width, 3045);
    // Three 120-twip gaps (left, middle and right) and two equal lists share the frame. With
    // content_width 5000, half is 2320, the left list spans 120 to 2440 and the right one 2560 to
    // 4880.
    const int half = (content_width - 360) / 2;
    Label1 = add_label("Label1", "Select table:", 120, 240, half, 255, Frame1);
    lstTables = place(new QListWidget(Frame1), "lstTables", 120, 510, half, 2415);
    Label2 = add_label("Label2", "Select Sync Key field(s):", 240 + half, 240, half, 255, Frame1);
    lstFields = place(new QListWidget(Frame1), "lstFields", 240 + half, 510, half, 2415);
    Label1->setBuddy(lstTables);
    Label2->setBuddy(lstFields);
    lstTables->setSelectionMode(QAbstractItemView::SingleSelection);

    // clear() makes the current row -1, and the guard keeps that from running the handlers on an
    // empty list.
    connect(lstTables, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstTables_Click();
    });
    connect(lstFields, &QListWidget::itemChanged, this, &stepSyncKeys::lstFields_Click);
    connect(lstFields, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstFields_Click();
    });
}

void stepSyncKeys::Form_Load() {
    const QString name = procedure("Form_Load");
    run_step(name, [&] { lstTables->clear(); });
    run_step(name, [&] {
        for (const mdlTypes::tTable& t : gConduit.Tables)
            lstTables->addItem(t.TableName);
    });
    // Making row 0 current emits currentRowChanged, which loads that table's fields.
    run_step(name, [&] { lstTables->setCurrentRow(0); });
}

void stepSyncKeys::lstTables_Click() {
    run_step(procedure("lstTables_Click"), [&] { RefreshFieldsList(); });
}

void stepSyncKeys::RefreshFieldsList() {
    const QString name = procedure("RefreshFieldsList");
    QListWidgetItem* selected = lstTables->currentItem();
    if (selected && !selected->text().isEmpty()) {
        const QString table = selected->text();
        // The page's own check marks below must not rebuild the key string.
        run_step(name, [&] {
            // While the list is disabled, the itemChanged signals from clearing, adding and
            // ticking still reach lstFields_Click, which then only refreshes Next.
            lstFields->setEnabled(false);
            lstFields->clear();
        });
        BasedArray<QString> columns;
        run_step(name, [&] { columns = modODBC::RetrieveColumnNames(gConduit.DSN, table); });
        if (!modGeneral2::IsArrayEmpty(columns)) {
            run_step(name, [&] {
                for (const QString& column : columns) {
                    auto* item = new QListWidgetItem(column);
                    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                    item->setCheckState(Qt::Unchecked);
                    lstFields->addItem(item);
                }
            });
        }
        bool found = false;
        try {
            // An empty Tables array makes the bound calls throw, which counts as not found. The
            // field list then stays disabled and current_table_ keeps its old value.
            for (int i = gConduit.Tables.lbound(); i <= gConduit.Tables.ubound() && !found; ++i) {
                if (gConduit.Tables[i].TableName == table) {
                    current_table_ = i;
                    found = true;
                }
            }
        } catch (const sys::RuntimeError&) {
            found = false;
        }
        if (found) {
            run_step(name, [&] {
                key_field_list::check_key_fields(lstFields,
                                                 gConduit.Tables[current_table_].KeyFields);
            });
            run_step(name, [&] { lstFields->setEnabled(true); });
        }
    }
    run_step(name, [&] {
        if (lstFields->count() > 0) {
            // setCurrentRow(0) emits nothing when row 0 is already current, so lstFields_Click is
            // then called directly; either way it runs once the list is fully loaded.
            if (lstFields->currentRow() == 0)
                lstFields_Click();
            else
                lstFields->setCurrentRow(0);
        }
    });
}

void stepSyncKeys::lstFields_Click() {
    run_step(procedure("lstFields_Click"), [&] {
        // Only an enabled list, one whose table was found, writes KeyFields.
        if (lstFields->isEnabled())
            gConduit.Tables[current_table_].KeyFields = key_field_list::key_fields_of(lstFields);
        cmdNav[Next]->setEnabled(wizard_logic::all_tables_keyed(gConduit.Tables));
    });
}
