/*
 * Step 2 of the wizard: lists the ODBC data sources, preselects the one in gConduit and stores the
 * chosen name back. Next follows whether a row is selected. Changing the source, cancelling or
 * going back closes the open database, so it is reopened later for the right source.
 */
#include "conduit-config/stepODBC.h"

#include "conduit-config/core/modConduitManipulation.h"
#include "conduit-config/core/modGeneral2.h"
#include "conduit-config/core/modODBC.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using modConduitManipulation::gConduit;
using modGeneral2::run_step;

stepODBC::stepODBC()
    : WizardPage(2, "stepODBC", "ODBC Data Source Name:", "2/8",
                 "Select the ODBC Data Source Name that will be synchronized with the Palm "
                 "application.") {
    Label1 = add_label("Label1", "ODBC Data Source Name:", content_left, content_top, content_width,
                       255);
    List1 = place(new QListWidget, "List1", content_left, 1590, content_width, 2760);
    Label1->setBuddy(List1);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(List1, &QListWidget::itemSelectionChanged, this, &stepODBC::List1_Click);
}

void stepODBC::Form_Load() {
    const QString name = procedure("Form_Load");
    run_step(name, [&] { List1->clear(); });
    run_step(name, [&] {
        const BasedArray<QString> sources = modODBC::GetDSNList();
        // No data source at all: asking for the bounds fails and is reported.
        for (int i = sources.lbound(); i <= sources.ubound(); ++i) {
            List1->addItem(sources[i]);
            if (sources[i] == gConduit.DSN)
                List1->setCurrentRow(List1->count() - 1);
        }
    });
}

void stepODBC::List1_Click() {
    run_step(procedure("List1_Click"),
             [&] { cmdNav[Next]->setEnabled(!List1->selectedItems().isEmpty()); });
}

bool stepODBC::store_step() {
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    // With nothing selected, the page and gConduit stay as they are.
    if (selected.isEmpty())
        return false;
    const QString chosen = selected.first()->text();
    // The connection is closed only when the source changes, so keeping the same source reuses the
    // open connection.
    if (chosen != gConduit.DSN)
        modODBC::CloseDatabase();
    gConduit.DSN = chosen;
    return true;
}

void stepODBC::after_cancel_or_back() {
    modODBC::CloseDatabase();
}
