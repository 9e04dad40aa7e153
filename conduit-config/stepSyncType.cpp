/*
 * Lets the user pick a sync type for each table. Form_Load lists every entry of gConduit.Tables in
 * a two-column tree, and each item holds its current code under TagRole and its table index under
 * IndexRole. Selecting an item moves the drop-down to that item's code. Changing the drop-down
 * writes the chosen code straight into gConduit.Tables, the item's text and its tag, so this page
 * has nothing left to store on Next. Each step runs through run_step under the page's procedure
 * name.
 */
#include "conduit-config/stepSyncType.h"

#include "conduit-config/core/modConduitManipulation.h"
#include "conduit-config/core/modGeneral2.h"
#include "conduit-config/core/wizard_logic.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

using modConduitManipulation::gConduit;
using modGeneral2::run_step;

stepSyncType::stepSyncType()
    : WizardPage(4, "stepSyncType", "Sync Type:", "4/8",
                 "Select the synchronization type for each Table. NOTE: \"Do nothing\" should "
                 "only be used for testing purposes.") {
    Frame1 = place(new QGroupBox("Sync types"), "Frame1", content_left, content_top, content_width,
                   3045);
    lstSyncType =
        place(new QTreeWidget(Frame1), "lstSyncType", 120, 240, content_width - 240, 2040);
    lstSyncType->setColumnCount(2);
    lstSyncType->setHeaderLabels({"Name:", "Sync Type:"});
    lstSyncType->setRootIsDecorated(false);
    lstSyncType->setSelectionMode(QAbstractItemView::SingleSelection);
    lstSyncType->header()->resizeSection(0, 180);
    Label1 = add_label("Label1", "Sync type:", 120, 2445, 1000, 255, Frame1);
    cmbSyncType = place(new QComboBox(Frame1), "cmbSyncType", 1200, 2400, 3000, 315);
    Label1->setBuddy(cmbSyncType);
    cmbSyncType->addItems(wizard_logic::sync_type_items());
    cmbSyncType->setCurrentIndex(-1);

    // The signal can carry a null item, for example when the current item goes away; the guard
    // keeps lstSyncType_Click from reading it.
    connect(lstSyncType, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            lstSyncType_Click();
    });
    // An index of -1 means no entry is chosen, so no code is written to any table.
    connect(cmbSyncType, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cmbSyncType_Click();
    });
}

void stepSyncType::Form_Load() {
    const QString name = procedure("Form_Load");
    run_step(name, [&] { lstSyncType->clear(); });
    run_step(name, [&] {
        // The loop runs from the array's lower to its upper bound and stores i itself, so
        // IndexRole always matches gConduit.Tables' own indexing, whatever base it uses.
        for (int i = gConduit.Tables.lbound(); i <= gConduit.Tables.ubound(); ++i) {
            const mdlTypes::tTable& t = gConduit.Tables[i];
            auto* item =
                new QTreeWidgetItem(QStringList{t.TableName, mdlTypes::SyncTypeName(t.SyncType)});
            item->setData(0, TagRole, t.SyncType);
            item->setData(0, IndexRole, i);
            lstSyncType->addTopLevelItem(item);
        }
    });
    // The first item is the selected one; the drop-down list follows it.
    run_step(name, [&] { lstSyncType->setCurrentItem(lstSyncType->topLevelItem(0)); });
}

void stepSyncType::lstSyncType_Click() {
    run_step(procedure("lstSyncType_Click"), [&] {
        // Setting the combo to the index it already has emits no currentIndexChanged, so the
        // handler is called directly. For example, if two tables both have code 1, moving from one
        // to the other leaves the index at 1 and still runs cmbSyncType_Click.
        int code = lstSyncType->currentItem()->data(0, TagRole).toInt();
        if (cmbSyncType->currentIndex() == code)
            cmbSyncType_Click(); // choosing the same position again
        else
            cmbSyncType->setCurrentIndex(code);
    });
}

void stepSyncType::cmbSyncType_Click() {
    run_step(procedure("cmbSyncType_Click"), [&] {
        QTreeWidgetItem* selected = lstSyncType->currentItem();
        if (!selected)
            return;
        // The drop-down position is taken as the code itself. It is written to the table, to the
        // second column's text and to the tag, so selecting this item again brings the drop-down
        // back to it.
        int code = cmbSyncType->currentIndex();
        gConduit.Tables[selected->data(0, IndexRole).toInt()].SyncType = code;
        selected->setText(1, mdlTypes::SyncTypeName(code));
        selected->setData(0, TagRole, code);
    });
}
