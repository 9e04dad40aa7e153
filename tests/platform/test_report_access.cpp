#include "platform/report/page_view.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_pages.h"
#include "platform/report/report_window.h"
#include "platform/system/clock.h"
#include "tests/support/fixture_database.h"
#include "tests/support/wait_limit.h"

#include <QAccessible>
#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtPlugin>
#include <QtTest>
#include <memory>

// What the platform's accessibility bridge is told, recorded by a bridge of
// the test's own (built in, as a static plugin): Qt hands every
// accessibility event to each bridge it loads, whether or not a screen
// reader listens.
namespace {

// What the bridge is told while a listener lives: the names of the objects
// made, and each description changed with its new text.
struct Listener {
    static inline Listener* current = nullptr;
    QStringList created;
    QStringList descriptions;

    Listener() { current = this; }
    ~Listener() { current = nullptr; }
};

class RecordingBridge : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override {
        QAccessibleInterface* about = event->accessibleInterface();
        if (!Listener::current || !about)
            return;
        if (event->type() == QAccessible::ObjectCreated)
            Listener::current->created << about->text(QAccessible::Name);
        else if (event->type() == QAccessible::DescriptionChanged)
            Listener::current->descriptions << about->text(QAccessible::Description);
    }
};

} // namespace

class RecordingBridgePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "recording_bridge.json")
public:
    QAccessibleBridge* create(const QString&) override { return new RecordingBridge; }
};

Q_IMPORT_PLUGIN(RecordingBridgePlugin)

namespace {

QAccessibleTableInterface* table_of(QAccessibleInterface* node) {
    return node ? node->tableInterface() : nullptr;
}

QAccessibleTableCellInterface* cell_of(QAccessibleInterface* node) {
    return node ? node->tableCellInterface() : nullptr;
}

QStringList names(const QList<QAccessibleInterface*>& nodes) {
    QStringList out;
    for (const QAccessibleInterface* node : nodes)
        out << node->text(QAccessible::Name);
    return out;
}

} // namespace

// What assistive tools (screen readers) read of a report window: the page
// shown in reading order; its tables as tables, the captions heading their
// columns and the first column naming the rows where the layout's rows are
// named by it; and the page's number whenever another page comes into view.
class TestReportAccess : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FixtureDatabase> db_;

    // What a screen reader finds below an accessible object, in the order it
    // reads it: every name, depth first. Each child knows its parent.
    static void read_aloud(QAccessibleInterface* node, QStringList& names) {
        QVERIFY(node);
        const QString name = node->text(QAccessible::Name);
        if (!name.isEmpty())
            names << name;
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            QVERIFY(child);
            QCOMPARE(child->parent(), node);
            QCOMPARE(node->indexOfChild(child), i);
            read_aloud(child, names);
        }
    }

    static QStringList read_aloud(QWidget* widget) {
        QStringList names;
        read_aloud(QAccessible::queryAccessibleInterface(widget), names);
        return names;
    }

    // The tables below node, in reading order.
    static void tables(QAccessibleInterface* node, QList<QAccessibleInterface*>& found) {
        if (node->role() == QAccessible::Table)
            found << node;
        for (int i = 0; i < node->childCount(); ++i)
            tables(node->child(i), found);
    }
    static QList<QAccessibleInterface*> tables(QWidget* widget) {
        QList<QAccessibleInterface*> found;
        tables(QAccessible::queryAccessibleInterface(widget), found);
        return found;
    }

    static QString lines(int count) {
        QString html;
        for (int i = 1; i <= count; ++i)
            html += QString("<p>Line %1</p>").arg(i);
        return html;
    }

private slots:
    void initTestCase() {
        testsupport::use_test_seam();
        db_ = std::make_unique<testsupport::FixtureDatabase>(
            "ReportAccess", "CREATE TABLE r_cost (date VARCHAR(14), fg INTEGER, cm INTEGER, c3);"
                            "INSERT INTO r_cost VALUES ('20240102080000', 10, 5, 'x<y');"
                            "INSERT INTO r_cost VALUES ('20231231153000', 30, NULL, 2.5);"
                            "CREATE TABLE many (n INTEGER);"
                            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                            "WHERE i < 150) INSERT INTO many SELECT i FROM c;");
    }

    // A screen reader finds the page shown in reading order: the title and
    // range, the heading, the captions and every figure of the table, the
    // date printed and the page's number.
    void page_text_reaches_assistive_tools() {
        clock_seam::set_fixed(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        const QString html = report::render_layout(
            "<html><head><title>Cost Statistics</title><meta name=\"range\" content=\"From "
            "{{min r_cost.0|stamp}}\"></head><body><h2>Costs</h2><table border=\"1\"><thead><tr>"
            "<th>Date</th><th>Green fee</th><th>Cart</th></tr></thead>{{#each r_cost}}<tr><td>"
            "{{.0|stamp}}</td><td align=\"right\">{{.1}}</td><td>{{.2}}</td></tr>{{/each}}<tr><td>"
            "Total</td><td>{{sum r_cost.1}}</td><td>{{sum r_cost.2}}</td></tr></table>"
            "<p>Rounds: {{count r_cost}}</p></body></html>",
            db_->connection());
        report::ReportWindow window("Teebook International Inc.", html, false, 75);
        clock_seam::set_fixed(std::nullopt);
        const QStringList names = read_aloud(window.view);
        const QStringList expected{"Cost Statistics",
                                   "From 2023-12-31 15:30:00",
                                   "Costs",
                                   "Date",
                                   "Green fee",
                                   "Cart",
                                   "2024-01-02 08:00:00",
                                   "10",
                                   "5",
                                   "2023-12-31 15:30:00",
                                   "30",
                                   "Total",
                                   "40",
                                   "5",
                                   "Rounds: 2",
                                   "Printed 2026-03-04",
                                   "Page 1 of 1"};
        qsizetype at = 0;
        for (const QString& text : expected) {
            at = names.indexOf(text, at);
            QVERIFY2(at >= 0, qPrintable(text + " not read, in order, in: " + names.join(" | ")));
            ++at;
        }
    }

    // Moving to another page gives assistive tools that page, and tells them.
    void another_page_reaches_assistive_tools() {
        const QString html = report::render_layout(
            "<table><thead><tr><th>Caption</th></tr></thead>{{#each many}}<tr><td>Line "
            "{{.0}}</td></tr>{{/each}}</table>",
            db_->connection());
        report::ReportWindow window("T", html, false, 0);
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, testsupport::wait_limit_ms));
        const int count = window.pages().page_count();
        QVERIFY(count >= 3);
        QStringList names = read_aloud(window.view);
        QVERIFY(names.contains("Line 1"));
        QVERIFY(!names.contains("Line 150"));
        QVERIFY(names.contains(QString("Page 1 of %1").arg(count)));

        // What the tools are told.
        Listener told;
        QScrollBar* bar = window.view->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCOMPARE(window.view->current_page(), count - 1);
        const QString last = QString("Page %1 of %1").arg(count);
        names = read_aloud(window.view);
        QVERIFY(names.contains("Line 150"));
        QVERIFY(names.contains("Caption"));
        QVERIFY(!names.contains("Line 1"));
        QVERIFY(names.contains(last));
        QVERIFY2(told.created.contains(last), qPrintable(told.created.join(" | ")));
    }

    // A table offers the table interface: its rows (captions first) and
    // columns, its caption and summary; each cell its row and column, the
    // captions over it and, where the table's first column names its rows,
    // that column's cell. The first row's cells name every column's caption,
    // as a table's column headers are asked for; a cell spanning columns
    // covers them all.
    void tables_name_the_headers_of_every_cell() {
        const QString html =
            "<html><head><title>Costs</title></head><body>"
            "<table width=\"100%\" border=\"1\" summary=\"Each round's costs, then the totals\">"
            "<caption>Costs by round</caption>"
            "<thead><tr><th align=\"left\">Date</th><th>Green fees</th><th>Cart</th></tr></thead>"
            "<tr><td colspan=\"3\"><b>Winter</b></td></tr>"
            "<tr><td>2024-01-02 08:00:00</td><td>10</td><td>5</td></tr>"
            "<tr><td>2023-12-31 15:30:00</td><td>30</td><td></td></tr>"
            "<tr><td><b>Totals</b></td><td>40</td><td>5</td></tr></table>"
            "<table><tr><td>From:</td><td>2024-01-01</td></tr></table>"
            "<table border=\"1\"><tr><th>Driver</th><th>3 wood</th></tr>"
            "<tr><td>250</td><td>210</td></tr></table></body></html>";
        report::ReportWindow window("T", html, false, 0);
        const QList<QAccessibleInterface*> found = tables(window.view);
        QCOMPARE(found.size(), 3);

        QAccessibleInterface* costs = found.at(0);
        QAccessibleTableInterface* table = table_of(costs);
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 5);
        QCOMPARE(table->columnCount(), 3);
        QVERIFY(table->caption());
        QCOMPARE(table->caption()->text(QAccessible::Name), QString("Costs by round"));
        QVERIFY(table->summary());
        QCOMPARE(table->summary()->text(QAccessible::Name),
                 QString("Each round's costs, then the totals"));
        QCOMPARE(costs->text(QAccessible::Name), QString("Costs by round"));
        QCOMPARE(costs->text(QAccessible::Description),
                 QString("Each round's costs, then the totals"));
        const QStringList captions{"Date", "Green fees", "Cart"};
        for (int c = 0; c < 3; ++c) {
            QAccessibleTableCellInterface* top = cell_of(table->cellAt(0, c));
            QVERIFY(top);
            QCOMPARE(names(top->columnHeaderCells()), QStringList{captions.at(c)});
            QCOMPARE(table->columnDescription(c), captions.at(c));
            QCOMPARE(table->cellAt(0, c)->role(), QAccessible::ColumnHeader);
        }
        // Every child is the cell the table finds at its row and column.
        for (int i = 0; i < costs->childCount(); ++i) {
            QAccessibleTableCellInterface* cell = cell_of(costs->child(i));
            QVERIFY(cell);
            QCOMPARE(table->cellAt(cell->rowIndex(), cell->columnIndex()), costs->child(i));
            QCOMPARE(cell->table(), costs);
        }

        QAccessibleInterface* fee = table->cellAt(2, 1);
        QCOMPARE(fee->text(QAccessible::Name), QString("10"));
        QCOMPARE(fee->role(), QAccessible::Cell);
        QAccessibleTableCellInterface* cell = cell_of(fee);
        QCOMPARE(cell->rowIndex(), 2);
        QCOMPARE(cell->columnIndex(), 1);
        QCOMPARE(cell->columnExtent(), 1);
        QCOMPARE(cell->rowExtent(), 1);
        QCOMPARE(names(cell->columnHeaderCells()), QStringList{"Green fees"});
        QCOMPARE(names(cell->rowHeaderCells()), QStringList{"2024-01-02 08:00:00"});
        QCOMPARE(table->rowDescription(2), QString("2024-01-02 08:00:00"));
        QCOMPARE(table->cellAt(2, 0)->role(), QAccessible::RowHeader);

        QAccessibleTableCellInterface* blank = cell_of(table->cellAt(3, 2));
        QCOMPARE(table->cellAt(3, 2)->text(QAccessible::Name), QString());
        QCOMPARE(names(blank->columnHeaderCells()), QStringList{"Cart"});
        QCOMPARE(names(blank->rowHeaderCells()), QStringList{"2023-12-31 15:30:00"});
        QCOMPARE(names(cell_of(table->cellAt(4, 2))->rowHeaderCells()), QStringList{"Totals"});

        QAccessibleInterface* winter = table->cellAt(1, 2);
        QCOMPARE(winter, table->cellAt(1, 0));
        QCOMPARE(winter->text(QAccessible::Name), QString("Winter"));
        QCOMPARE(cell_of(winter)->columnExtent(), 3);
        QCOMPARE(names(cell_of(winter)->columnHeaderCells()), captions);
        QVERIFY(cell_of(winter)->rowHeaderCells().isEmpty());
        QVERIFY(!table->cellAt(5, 0));
        QVERIFY(!table->cellAt(0, 3));

        // No captions: cells without headers; no caption, no summary.
        QAccessibleTableInterface* range = table_of(found.at(1));
        QCOMPARE(range->rowCount(), 1);
        QCOMPARE(range->columnCount(), 2);
        QVERIFY(!range->caption() && !range->summary());
        QCOMPARE(range->cellAt(0, 1)->text(QAccessible::Name), QString("2024-01-01"));
        QVERIFY(cell_of(range->cellAt(0, 1))->columnHeaderCells().isEmpty());
        QVERIFY(cell_of(range->cellAt(0, 1))->rowHeaderCells().isEmpty());

        // A first row of <th> only captions the columns; without a <thead>
        // naming the first column, no row is named by it.
        QAccessibleTableInterface* clubs = table_of(found.at(2));
        QCOMPARE(clubs->rowCount(), 2);
        QAccessibleTableCellInterface* wood = cell_of(clubs->cellAt(1, 1));
        QCOMPARE(clubs->cellAt(1, 1)->text(QAccessible::Name), QString("210"));
        QCOMPARE(names(wood->columnHeaderCells()), QStringList{"3 wood"});
        QVERIFY(wood->rowHeaderCells().isEmpty());
        QCOMPARE(clubs->columnDescription(0), QString("Driver"));
    }

    // A table that goes on over pages: each page's table holds its captions
    // again and the rows of that page, their headers with them.
    void a_table_over_pages_keeps_its_headers() {
        const QString html = report::render_layout(
            "<table><thead><tr><th>Line</th><th>Twice</th></tr></thead>{{#each many}}<tr><td>"
            "Line {{.0}}</td><td>{{.0}}</td></tr>{{/each}}</table>",
            db_->connection());
        report::ReportWindow window("T", html, true, 0);
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, testsupport::wait_limit_ms));
        QScrollBar* bar = window.view->verticalScrollBar();
        bar->setValue(bar->maximum());
        const QList<QAccessibleInterface*> found = tables(window.view);
        QCOMPARE(found.size(), 1);
        QAccessibleTableInterface* table = table_of(found.at(0));
        const int rows = table->rowCount();
        QVERIFY(rows > 2);
        QAccessibleInterface* last = table->cellAt(rows - 1, 1);
        QCOMPARE(last->text(QAccessible::Name), QString("150"));
        QCOMPARE(names(cell_of(last)->columnHeaderCells()), QStringList{"Twice"});
        QCOMPARE(names(cell_of(last)->rowHeaderCells()), QStringList{"Line 150"});
        QCOMPARE(table->columnDescription(1), QString("Twice"));
    }

    // Another page under the middle of the view is announced as the view's
    // description, "Page 2 of 7" ("Page 2 de 7"), with its event: after Page
    // Down or Page Up, the scroll bar, or a zoom that brings another page
    // there.
    void another_page_is_announced_data() {
        QTest::addColumn<QString>("move");
        QTest::addColumn<bool>("french");
        QTest::newRow("Page Down, English") << "page down" << false;
        QTest::newRow("Page Down, French") << "page down" << true;
        QTest::newRow("Page Up, English") << "page up" << false;
        QTest::newRow("scroll bar, French") << "scroll bar" << true;
        QTest::newRow("zoom at the pointer, English") << "zoom" << false;
        QTest::newRow("zoom at the pointer, French") << "zoom" << true;
    }
    void another_page_is_announced() {
        QFETCH(QString, move);
        QFETCH(bool, french);
        report::ReportWindow window("T", lines(200), french, 0);
        window.resize(900, 700);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window, testsupport::wait_limit_ms));
        report::PageView* view = window.view;
        const int count = window.pages().page_count();
        QVERIFY(count >= 4);
        const auto page = [&](int n) {
            return QString(french ? "Page %1 de %2" : "Page %1 of %2").arg(n).arg(count);
        };
        QCOMPARE(view->accessibleDescription(), page(1));
        QScrollBar* bar = view->verticalScrollBar();
        int expected = 0;
        if (move == "page up" || move == "zoom") {
            // Start on a later page: the third, or just past the top of the
            // second (the end of the first still in view above the middle).
            const int start = move == "page up" ? 2 : 1;
            const qreal top = view->sheet(start).top();
            bar->setValue(
                int(top + (move == "zoom" ? 20 : 200) - view->viewport()->height() / 2.0));
            QCOMPARE(view->current_page(), start);
            expected = start - 1;
        } else {
            expected = move == "page down" ? 1 : count - 1;
        }
        Listener told;
        if (move == "page down" || move == "page up") {
            const Qt::Key key = move == "page down" ? Qt::Key_PageDown : Qt::Key_PageUp;
            for (int i = 0; i < 20 && view->current_page() != expected; ++i)
                QTest::keyClick(view, key);
        } else if (move == "scroll bar") {
            bar->setValue(bar->maximum());
        } else {
            const QPointF pointer(view->viewport()->width() / 2.0, 1);
            QWheelEvent wheel(pointer, view->viewport()->mapToGlobal(pointer), QPoint(),
                              QPoint(0, 480), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(view->viewport(), &wheel);
            QVERIFY(view->zoom() > 1.3);
        }
        QCOMPARE(view->current_page(), expected);
        QCOMPARE(view->accessibleDescription(), page(expected + 1));
        QVERIFY2(told.descriptions.contains(page(expected + 1)),
                 qPrintable(told.descriptions.join(" | ")));
        // The page object the tools find is the page announced.
        QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(view->canvas());
        QCOMPARE(canvas->child(0)->text(QAccessible::Name), page(expected + 1));
    }
};

QTEST_MAIN(TestReportAccess)
#include "test_report_access.moc"
