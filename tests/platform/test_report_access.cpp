#include "platform/report/page_view.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_pages.h"
#include "platform/report/report_window.h"
#include "platform/system/clock.h"
#include "tests/platform/report_bridge.h"
#include "tests/support/fixture_database.h"
#include "tests/support/wait_limit.h"

#include <QAccessible>
#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QPushButton>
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
// made; the name of each object given the focus, in order, and of these the
// pages; the objects whose name or description changed. Qt's bridge to the
// desktop's screen readers sends a name or description change as a mere
// reference to the object, which they cannot speak; the object given the
// focus they read.
struct Listener {
    static inline Listener* current = nullptr;
    QStringList created;
    QStringList focused;
    QStringList pages;
    QStringList renamed;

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
        const QString name = about->text(QAccessible::Name);
        switch (event->type()) {
        case QAccessible::ObjectCreated:
            Listener::current->created << name;
            break;
        case QAccessible::Focus:
            Listener::current->focused << name;
            if (about->role() == QAccessible::Section)
                Listener::current->pages << name;
            break;
        case QAccessible::NameChanged:
        case QAccessible::DescriptionChanged:
            Listener::current->renamed << name;
            break;
        default:
            break;
        }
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

using report_bridge::column_header;
using report_bridge::header_faults;
using report_bridge::name;
using report_bridge::names;
using report_bridge::row_header;

QAccessibleTableInterface* table_of(QAccessibleInterface* node) {
    return node ? node->tableInterface() : nullptr;
}

QAccessibleTableCellInterface* cell_of(QAccessibleInterface* node) {
    return node ? node->tableCellInterface() : nullptr;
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

    static QList<QAccessibleInterface*> tables(QWidget* widget) {
        return report_bridge::tables(widget);
    }

    // A report window of lines enough for several pages, shown and active:
    // its view has the keyboard. Nothing it has still to tell the tools is
    // left for later.
    static std::unique_ptr<report::ReportWindow> shown_window(bool french, int page_zoom = 0) {
        auto window = std::make_unique<report::ReportWindow>(
            "T", "<html><head><title>Lines</title></head><body>" + lines(200) + "</body></html>",
            french, page_zoom);
        window->resize(900, 700);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get(), testsupport::wait_limit_ms))
            return nullptr;
        QCoreApplication::processEvents();
        return window;
    }

    // The page the tools find in the view.
    static QString page_read(report::PageView* view) {
        return name(QAccessible::queryAccessibleInterface(view->canvas())->child(0));
    }

    // Puts the middle of the view just past the top of a page (by above
    // pixels of the view: the end of the page before may be in view above
    // the middle).
    static void scroll_to(report::PageView* view, int page, int above) {
        view->verticalScrollBar()->setValue(
            int(view->sheet(page).top() + above - view->viewport()->height() / 2.0));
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

    // The accessibility layer deletes every interface it holds when the
    // program ends, in an order of its own: a window that goes after its
    // page's interfaces were deleted leaves them alone, and a page asked for
    // again after its interface was deleted is made anew.
    void page_interfaces_deleted_first_are_left_alone() {
        const QString html = report::render_layout("<p>One line</p>", db_->connection());
        auto window = std::make_unique<report::ReportWindow>("T", html, false, 0);
        QAccessibleInterface* canvas =
            QAccessible::queryAccessibleInterface(window->view->canvas());
        QAccessibleInterface* page = canvas->child(0);
        QVERIFY(page);
        QVERIFY(page->childCount() > 0);
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(page->child(0)));
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(page));
        page = canvas->child(0);
        QVERIFY(page);
        QCOMPARE(canvas->indexOfChild(page), 0);
        QVERIFY(read_aloud(window->view).contains("One line"));
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(canvas->child(0)));
        window.reset();
    }

    // A table offers the table interface: its rows (captions first) and
    // columns, its caption and summary; each cell its row and column, the
    // captions over it and, where the table's first column names its rows,
    // that column's cell (or caption). The first row's cells name every
    // column's caption and the first column's cells their own rows, as Qt's
    // bridge asks for a table's headers; a cell spanning columns covers them
    // all.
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

        // A band across the table names its own row.
        QAccessibleInterface* winter = table->cellAt(1, 2);
        QCOMPARE(winter, table->cellAt(1, 0));
        QCOMPARE(winter->text(QAccessible::Name), QString("Winter"));
        QCOMPARE(winter->role(), QAccessible::Cell);
        QCOMPARE(cell_of(winter)->columnExtent(), 3);
        QCOMPARE(names(cell_of(winter)->columnHeaderCells()), captions);
        QCOMPARE(names(cell_of(winter)->rowHeaderCells()), QStringList{"Winter"});
        QVERIFY(!table->cellAt(5, 0));
        QVERIFY(!table->cellAt(0, 3));

        // As the bridge asks: each column's caption, each row's first cell,
        // the first column's cells their own rows' headers, the caption
        // row's first caption its row's.
        for (int c = 0; c < 3; ++c)
            QCOMPARE(name(column_header(table, c)), captions.at(c));
        const QStringList rows{"Date", "Winter", "2024-01-02 08:00:00", "2023-12-31 15:30:00",
                               "Totals"};
        for (int r = 0; r < rows.size(); ++r) {
            QCOMPARE(name(row_header(table, r)), rows.at(r));
            QCOMPARE(table->rowDescription(r), rows.at(r));
        }
        QCOMPARE(names(cell_of(table->cellAt(2, 0))->rowHeaderCells()),
                 QStringList{"2024-01-02 08:00:00"});
        QCOMPARE(names(cell_of(table->cellAt(0, 2))->rowHeaderCells()), QStringList{"Date"});
        for (QAccessibleInterface* found_table : found)
            QVERIFY2(header_faults(table_of(found_table)).isEmpty(),
                     qPrintable(header_faults(table_of(found_table)).join('\n')));

        // No captions: cells without headers; no caption, no summary.
        QAccessibleTableInterface* range = table_of(found.at(1));
        QCOMPARE(range->rowCount(), 1);
        QCOMPARE(range->columnCount(), 2);
        QVERIFY(!range->caption() && !range->summary());
        QCOMPARE(range->cellAt(0, 1)->text(QAccessible::Name), QString("2024-01-01"));
        QVERIFY(cell_of(range->cellAt(0, 1))->columnHeaderCells().isEmpty());
        QVERIFY(cell_of(range->cellAt(0, 1))->rowHeaderCells().isEmpty());
        QVERIFY(!row_header(range, 0) && !column_header(range, 1));

        // A first row of <th> only captions the columns; without a <thead>
        // naming the first column, no row is named by it.
        QAccessibleTableInterface* clubs = table_of(found.at(2));
        QCOMPARE(clubs->rowCount(), 2);
        QAccessibleTableCellInterface* wood = cell_of(clubs->cellAt(1, 1));
        QCOMPARE(clubs->cellAt(1, 1)->text(QAccessible::Name), QString("210"));
        QCOMPARE(names(wood->columnHeaderCells()), QStringList{"3 wood"});
        QVERIFY(wood->rowHeaderCells().isEmpty());
        QVERIFY(!row_header(clubs, 1));
        QCOMPARE(clubs->columnDescription(0), QString("Driver"));
    }

    // Two caption rows, a caption over the figures' own (the putt
    // matrices'): the table's rows are its innermost caption row and the
    // rows of figures, so that the bridge gives each column its own header;
    // the caption above is read before and heads the captions and cells
    // below it, in no row of its own. Every row is named by its first cell.
    void two_caption_rows_head_every_column() {
        const QString html =
            "<table border=\"1\"><thead>"
            "<tr><th></th><th colspan=\"3\">Ball-To-Hole Distance (feet)</th></tr>"
            "<tr><th>Putts</th><th>20 +</th><th>10 - 19</th><th>under 10</th></tr></thead>"
            "<tr><td>1 putt</td><td>4</td><td>28</td><td>2</td></tr>"
            "<tr><td>2 putts</td><td>3</td><td>5</td><td>1</td></tr>"
            "<tr><td colspan=\"4\">All</td></tr></table>"
            "<table border=\"1\"><thead>"
            "<tr><th>Before</th><th colspan=\"2\">After (feet)</th></tr>"
            "<tr><th>(feet)</th><th>10 +</th><th>under 10</th></tr></thead>"
            "<tr><td>50 ft +</td><td>7</td><td>9</td></tr></table>";
        report::ReportWindow window("T", html, false, 0);
        const QList<QAccessibleInterface*> found = tables(window.view);
        QCOMPARE(found.size(), 2);

        QAccessibleInterface* putts = found.at(0);
        QAccessibleTableInterface* table = table_of(putts);
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->columnCount(), 4);
        const QStringList bands{"Putts", "20 +", "10 - 19", "under 10"};
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(name(table->cellAt(0, c)), bands.at(c));
            QCOMPARE(name(column_header(table, c)), bands.at(c));
        }
        QCOMPARE(table->columnDescription(2), QString("Ball-To-Hole Distance (feet) 10 - 19"));
        QCOMPARE(table->columnDescription(0), QString("Putts"));

        // The caption above: read first, a column header of no row.
        QStringList read;
        for (int i = 0; i < putts->childCount(); ++i)
            read << name(putts->child(i));
        QCOMPARE(read.mid(0, 3), (QStringList{"", "Ball-To-Hole Distance (feet)", "Putts"}));
        QAccessibleInterface* above = putts->child(1);
        QCOMPARE(above->role(), QAccessible::ColumnHeader);
        QCOMPARE(above->parent(), putts);
        QVERIFY(!above->tableCellInterface());

        // A figure: its band, then the caption above; its row's first cell.
        QAccessibleInterface* figure = table->cellAt(1, 2);
        QCOMPARE(name(figure), QString("28"));
        QCOMPARE(cell_of(figure)->rowIndex(), 1);
        QCOMPARE(names(cell_of(figure)->columnHeaderCells()),
                 (QStringList{"10 - 19", "Ball-To-Hole Distance (feet)"}));
        QCOMPARE(names(cell_of(figure)->rowHeaderCells()), QStringList{"1 putt"});
        QCOMPARE(names(cell_of(table->cellAt(0, 2))->columnHeaderCells()),
                 (QStringList{"10 - 19", "Ball-To-Hole Distance (feet)"}));
        QCOMPARE(names(cell_of(table->cellAt(1, 0))->columnHeaderCells()), QStringList{"Putts"});
        QCOMPARE(table->cellAt(1, 0)->role(), QAccessible::RowHeader);
        const QStringList rows{"Putts", "1 putt", "2 putts", "All"};
        for (int r = 0; r < 4; ++r)
            QCOMPARE(name(row_header(table, r)), rows.at(r));
        QVERIFY2(header_faults(table).isEmpty(), qPrintable(header_faults(table).join('\n')));

        // Captions over the first column too.
        QAccessibleTableInterface* moves = table_of(found.at(1));
        QCOMPARE(moves->rowCount(), 2);
        QCOMPARE(names(cell_of(moves->cellAt(1, 0))->columnHeaderCells()),
                 (QStringList{"(feet)", "Before"}));
        QCOMPARE(names(cell_of(moves->cellAt(1, 2))->columnHeaderCells()),
                 (QStringList{"under 10", "After (feet)"}));
        QCOMPARE(name(row_header(moves, 1)), QString("50 ft +"));
        QVERIFY2(header_faults(moves).isEmpty(), qPrintable(header_faults(moves).join('\n')));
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

    // Another page under the middle of the view takes the tools' focus, so
    // that a screen reader speaks its name, "Page 2 of 7" ("Page 2 de 7"),
    // once: after Page Down or Page Up, the scroll bar, a zoom that brings
    // another page there, Home or End (Ctrl+Home, Ctrl+End) that go to the
    // first or the last page (zoomed out too, where the middle of the view
    // at the top or the bottom shows another page). Nothing is renamed: the
    // bridge would send a reference that screen readers cannot speak.
    void another_page_is_announced_data() {
        QTest::addColumn<QString>("move");
        QTest::addColumn<bool>("french");
        QTest::addColumn<int>("page_zoom");
        QTest::newRow("Page Down, English") << "page down" << false << 0;
        QTest::newRow("Page Down, French") << "page down" << true << 0;
        QTest::newRow("Page Up, English") << "page up" << false << 0;
        QTest::newRow("scroll bar, French") << "scroll bar" << true << 0;
        QTest::newRow("zoom at the pointer, English") << "zoom" << false << 0;
        QTest::newRow("zoom at the pointer, French") << "zoom" << true << 0;
        QTest::newRow("Home, English") << "home" << false << 0;
        QTest::newRow("Ctrl+Home, French") << "ctrl home" << true << 0;
        QTest::newRow("End, French") << "end" << true << 0;
        QTest::newRow("Ctrl+End, English") << "ctrl end" << false << 0;
        QTest::newRow("Home zoomed out, French") << "home" << true << 25;
        QTest::newRow("End zoomed out, English") << "end" << false << 25;
    }
    void another_page_is_announced() {
        QFETCH(QString, move);
        QFETCH(bool, french);
        QFETCH(int, page_zoom);
        const auto window = shown_window(french, page_zoom);
        QVERIFY(window);
        report::PageView* view = window->view;
        const int count = window->pages().page_count();
        QVERIFY(count >= 4);
        const auto page = [&](int n) {
            return QString(french ? "Page %1 de %2" : "Page %1 of %2").arg(n).arg(count);
        };
        QCOMPARE(page_read(view), page(1));
        QScrollBar* bar = view->verticalScrollBar();
        int expected = 0;
        if (move == "page up" || move == "zoom" || move.endsWith("home")) {
            // Start on a later page: the third, or just past the top of the
            // second (the end of the first still in view above the middle).
            const int start = move == "zoom" ? 1 : 2;
            scroll_to(view, start, move == "zoom" ? 20 : 200);
            QCOMPARE(view->current_page(), start);
            expected = move.endsWith("home") ? 0 : start - 1;
        } else {
            expected = move == "page down" ? 1 : count - 1;
        }
        QCoreApplication::processEvents();
        Listener told;
        if (move == "page down" || move == "page up") {
            const Qt::Key key = move == "page down" ? Qt::Key_PageDown : Qt::Key_PageUp;
            for (int i = 0; i < 20 && view->current_page() != expected; ++i)
                QTest::keyClick(view, key);
        } else if (move == "scroll bar") {
            bar->setValue(bar->maximum());
        } else if (move == "zoom") {
            const QPointF pointer(view->viewport()->width() / 2.0, 1);
            QWheelEvent wheel(pointer, view->viewport()->mapToGlobal(pointer), QPoint(),
                              QPoint(0, 480), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(view->viewport(), &wheel);
            QVERIFY(view->zoom() > 1.3);
        } else {
            QTest::keyClick(view, move.endsWith("home") ? Qt::Key_Home : Qt::Key_End,
                            move.startsWith("ctrl") ? Qt::ControlModifier : Qt::NoModifier);
        }
        QCoreApplication::processEvents();
        QCOMPARE(view->current_page(), expected);
        QCOMPARE(told.pages, QStringList{page(expected + 1)});
        QVERIFY2(told.renamed.isEmpty(), qPrintable(told.renamed.join(" | ")));
        // The page object the tools find is the page announced, and it is
        // where the view's focus is.
        QCOMPARE(page_read(view), page(expected + 1));
        QAccessibleInterface* shown =
            QAccessible::queryAccessibleInterface(view->canvas())->child(0);
        QVERIFY(shown->state().focusable && shown->state().focused);
        if (move.contains("end")) {
            // The last page from its top, or as near as the view scrolls.
            QVERIFY(bar->value() == bar->maximum() || bar->value() <= view->sheet(count - 1).top());
            QVERIFY(bar->value() + view->viewport()->height() > view->sheet(count - 1).top());
        }
        if (move.endsWith("home"))
            QCOMPARE(bar->value(), 0);
    }

    // Nothing is announced where the page under the middle stays (a zoom
    // key passes over another page on its way back to its own), nor where
    // the view does not have the keyboard: the tools' focus stays where the
    // golfer is.
    void no_announcement_without_a_page_change_data() {
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end"); // -1: the last page
        QTest::newRow("arrow down within a page") << "down" << 0 << 0;
        QTest::newRow("zoom key back on its page") << "zoom in" << 2 << 2;
        QTest::newRow("Home on the first page") << "home" << 0 << 0;
        QTest::newRow("End on the last page") << "end" << -1 << -1;
        QTest::newRow("keyboard elsewhere") << "elsewhere" << 0 << -1;
    }
    void no_announcement_without_a_page_change() {
        QFETCH(QString, move);
        QFETCH(int, start);
        QFETCH(int, end);
        const auto window = shown_window(false);
        QVERIFY(window);
        report::PageView* view = window->view;
        const int last = window->pages().page_count() - 1;
        QScrollBar* bar = view->verticalScrollBar();
        if (start < 0)
            bar->setValue(bar->maximum());
        else if (start > 0)
            scroll_to(view, start, 300);
        QCOMPARE(view->current_page(), start < 0 ? last : start);
        if (move == "elsewhere") {
            window->closeButton->setFocus();
            QVERIFY(!view->hasFocus());
        }
        QCoreApplication::processEvents();
        Listener told;
        if (move == "down")
            QTest::keyClick(view, Qt::Key_Down);
        else if (move == "zoom in")
            view->zoomInAction->trigger();
        else if (move == "home" || move == "end")
            QTest::keyClick(view, move == "home" ? Qt::Key_Home : Qt::Key_End);
        else
            bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        QCOMPARE(view->current_page(), end < 0 ? last : end);
        QVERIFY2(told.pages.isEmpty(), qPrintable(told.pages.join(" | ")));
        QVERIFY2(told.renamed.isEmpty(), qPrintable(told.renamed.join(" | ")));
        if (move != "elsewhere") // the page object stays
            QVERIFY2(told.created.isEmpty(), qPrintable(told.created.join(" | ")));
    }

    // The view taking the keyboard gives the tools its page after itself:
    // the page is what a screen reader reads last.
    void the_page_is_told_when_the_view_takes_the_keyboard() {
        const auto window = shown_window(true);
        QVERIFY(window);
        window->printButton->setFocus();
        QCoreApplication::processEvents();
        QAccessibleInterface* canvas =
            QAccessible::queryAccessibleInterface(window->view->canvas());
        QVERIFY(!canvas->child(0)->state().focused);
        Listener told;
        window->view->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QString first = QString("Page 1 de %1").arg(window->pages().page_count());
        QCOMPARE(told.pages, QStringList{first});
        QVERIFY(told.focused.size() >= 2);
        QCOMPARE(told.focused.last(), first);
        QCOMPARE(told.focused.at(told.focused.size() - 2), QString("Lines"));
        QVERIFY(canvas->child(0)->state().focused);
    }
};

QTEST_MAIN(TestReportAccess)
#include "test_report_access.moc"
