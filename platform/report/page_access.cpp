#include "platform/report/page_access.h"

#include "platform/report/page_canvas.h"
#include "platform/report/page_item.h"
#include "platform/report/page_view.h"
#include "platform/report/report_pages.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <algorithm>

namespace report {
namespace {

class ItemAccess;

// The canvas: a document holding the page shown. The page and its items
// are made when a tool first asks for them, and dropped when the view moves
// to another page.
class CanvasAccess : public QAccessibleWidget {
public:
    explicit CanvasAccess(PageCanvas* canvas)
        : QAccessibleWidget(canvas, QAccessible::Document), view_(canvas->view()) {}
    ~CanvasAccess() override { drop(); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return view_.pages().title();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return view_.pages().page_count() > 0 ? 1 : 0; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The page shown changed, or its layout.
    void refresh();

    // The page takes the tools' focus.
    void focus_page();

    // For the page (index -1) and its items.
    const PageView& view() const { return view_; }
    int page() const { return page_; }
    const PageItem& item(int index) const { return items_.at(index); }
    int item_count() const { return int(items_.size()); }
    const QList<int>& children(int index) const { return children_.at(index + 1); }
    ItemAccess* node(int index) const;
    // The interface made for the page or an item and still alive, if any.
    ItemAccess* made_node(int index) const;

    // A table's grid: the rows of its table interface, its innermost
    // caption row first.
    int grid_rows(int table) const;
    // The grid row of a caption or cell (negative: a caption row above the
    // grid).
    int grid_row(int index) const;
    // The item of the caption or cell covering row and column of the grid
    // of the table at index (-1: none).
    int cell_at(int table, int row, int column) const;
    // The item that names a row of the grid: the caption or cell of the
    // first column, where the table's first column names its rows and that
    // item shows a text (-1: none).
    int row_header(int table, int row) const;
    // The captions of table with text that cover any of the columns column
    // to column + span - 1, on its caption rows down to the page row last:
    // the nearest row first, each row from left to right.
    QList<int> captions_over(int table, int last, int column, int span) const;

    QRect on_screen(const QRectF& on_canvas) const;

private:
    struct Grid {
        QList<int> cells; // by row, then column: the item covering it (-1: none)
        int rows = 0;
        int above = 0; // caption rows over the grid's first
    };

    void build() const;
    void drop();

    const PageView& view_;
    mutable int page_ = -1; // -1: nothing made yet
    mutable QList<PageItem> items_;
    mutable QList<QList<int>> children_; // by item + 1 (0: the page's own)
    // By item + 1, made when asked for: the ids the accessibility layer
    // gave them (it may delete them before the canvas, as when the program
    // ends, so a pointer kept here could dangle).
    mutable QList<QAccessible::Id> nodes_;
    mutable QHash<int, Grid> grids_; // by table
};

// The page (index -1) or one of its items. A table offers the table
// interface over its grid of captions and cells, each of which offers the
// cell interface: its row and column, the captions of its columns and, where
// the table's first column names its rows, that column's caption or cell.
class ItemAccess : public QAccessibleInterface,
                   public QAccessibleTableInterface,
                   public QAccessibleTableCellInterface {
public:
    ItemAccess(const CanvasAccess* canvas, int index) : canvas_(canvas), index_(index) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return canvas_->window(); }
    QAccessibleInterface* parent() const override {
        if (index_ < 0)
            return const_cast<CanvasAccess*>(canvas_);
        return canvas_->node(item().parent);
    }
    int childCount() const override { return int(canvas_->children(index_).size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<int>& children = canvas_->children(index_);
        return index >= 0 && index < children.size() ? canvas_->node(children.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            if (index_ < 0)
                return canvas_->view().pages().page_number(canvas_->page());
            return item().text;
        }
        if (t == QAccessible::Description && is(PageItem::Table))
            if (const QAccessibleInterface* about = summary())
                return about->text(QAccessible::Name);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const PageView& view = canvas_->view();
        if (index_ < 0)
            return canvas_->on_screen(view.sheet(canvas_->page()));
        return canvas_->on_screen(view.on_canvas(canvas_->page(), item().rect));
    }
    QAccessible::Role role() const override {
        if (index_ < 0)
            return QAccessible::Section;
        switch (item().kind) {
        case PageItem::Line:
        case PageItem::Summary:
            return QAccessible::StaticText;
        case PageItem::Heading:
            return QAccessible::Heading;
        case PageItem::Paragraph:
            return QAccessible::Paragraph;
        case PageItem::Table:
            return QAccessible::Table;
        case PageItem::Caption:
            return QAccessible::ColumnHeader;
        case PageItem::Cell:
            break;
        }
        const bool names_row =
            canvas_->item(item().parent).named_rows && item().column == 0 && item().span == 1;
        return names_row ? QAccessible::RowHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (index_ < 0) {
            // The page is where the view's keyboard focus is, for the tools.
            s.focusable = true;
            s.focused = canvas_->view().hasFocus();
        }
        const QRect shown(canvas_->view().viewport()->mapToGlobal(QPoint(0, 0)),
                          canvas_->view().viewport()->size());
        s.offscreen = !rect().intersects(shown);
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface && is(PageItem::Table))
            return static_cast<QAccessibleTableInterface*>(this);
        if (type == QAccessible::TableCellInterface && in_grid())
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // The table.
    QAccessibleInterface* caption() const override {
        return item().caption >= 0 ? canvas_->node(item().caption) : nullptr;
    }
    QAccessibleInterface* summary() const override {
        for (int i = index_ + 1; i < canvas_->item_count(); ++i)
            if (canvas_->item(i).parent == index_ && canvas_->item(i).kind == PageItem::Summary)
                return canvas_->node(i);
        return nullptr;
    }
    QAccessibleInterface* cellAt(int row, int column) const override {
        const int at = canvas_->cell_at(index_, row, column);
        return at >= 0 ? canvas_->node(at) : nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    // The captions of the column, top to bottom.
    QString columnDescription(int column) const override {
        QStringList captions;
        for (int caption : canvas_->captions_over(index_, item().rows, column, 1))
            captions.prepend(canvas_->item(caption).text);
        return captions.join(u' ');
    }
    QString rowDescription(int row) const override {
        const int at = canvas_->row_header(index_, row);
        return at >= 0 ? canvas_->item(at).text : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return item().columns; }
    int rowCount() const override { return canvas_->grid_rows(index_); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // A cell or a caption of the grid. A caption heads its own column, and
    // the first column's cell (or caption) its own row, so that the bridge,
    // asking the first row's cells for their columns' headers and the first
    // column's for their rows', finds the header of every column and row.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        const PageItem& cell = item();
        const int last = cell.kind == PageItem::Caption ? cell.row : cell.row - 1;
        QList<QAccessibleInterface*> found;
        for (int caption : canvas_->captions_over(cell.parent, last, cell.column, cell.span))
            found << canvas_->node(caption);
        return found;
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        const int at = canvas_->row_header(item().parent, rowIndex());
        return at >= 0 ? QList<QAccessibleInterface*>{canvas_->node(at)}
                       : QList<QAccessibleInterface*>{};
    }
    int columnIndex() const override { return item().column; }
    int rowIndex() const override { return canvas_->grid_row(index_); }
    int columnExtent() const override { return item().span; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return canvas_->node(item().parent); }

private:
    const PageItem& item() const { return canvas_->item(index_); }
    bool is(PageItem::Kind kind) const { return index_ >= 0 && item().kind == kind; }
    bool in_grid() const {
        return is(PageItem::Cell) || (is(PageItem::Caption) && canvas_->grid_row(index_) >= 0);
    }

    const CanvasAccess* canvas_;
    int index_;
};

QAccessibleInterface* CanvasAccess::child(int index) const {
    return index == 0 && childCount() > 0 ? node(-1) : nullptr;
}

int CanvasAccess::indexOfChild(const QAccessibleInterface* child) const {
    return child && page_ >= 0 && child == made_node(-1) ? 0 : -1;
}

QAccessibleInterface* CanvasAccess::childAt(int x, int y) const {
    QAccessibleInterface* page = child(0);
    return page && page->rect().contains(x, y) ? page : nullptr;
}

void CanvasAccess::build() const {
    if (page_ >= 0)
        return;
    page_ = view_.current_page();
    items_ = view_.pages().page_items(page_);
    children_ = QList<QList<int>>(items_.size() + 1);
    for (int i = 0; i < items_.size(); ++i)
        if (items_.at(i).kind != PageItem::Summary) // read with its table, not in it
            children_[items_.at(i).parent + 1].append(i);
    nodes_ = QList<QAccessible::Id>(items_.size() + 1, 0);
    grids_.clear();
    for (int t = 0; t < items_.size(); ++t) {
        const PageItem& table = items_.at(t);
        if (table.kind != PageItem::Table)
            continue;
        Grid& grid = grids_[t];
        for (int i : std::as_const(children_.at(t + 1)))
            if (items_.at(i).kind == PageItem::Caption)
                grid.above = std::max(grid.above, items_.at(i).row);
        grid.rows = std::max(table.rows - grid.above, 0);
        grid.cells = QList<int>(qsizetype(grid.rows) * table.columns, -1);
        for (int i : std::as_const(children_.at(t + 1))) {
            const PageItem& cell = items_.at(i);
            const int row = cell.row - grid.above;
            if (row < 0 || row >= grid.rows)
                continue;
            for (int c = cell.column; c < cell.column + cell.span && c < table.columns; ++c)
                grid.cells[qsizetype(row) * table.columns + c] = i;
        }
    }
}

int CanvasAccess::grid_rows(int table) const {
    build();
    return grids_.value(table).rows;
}

int CanvasAccess::grid_row(int index) const {
    build();
    const PageItem& cell = items_.at(index);
    return cell.row - grids_.value(cell.parent).above;
}

int CanvasAccess::cell_at(int table, int row, int column) const {
    build();
    const auto grid = grids_.constFind(table);
    if (grid == grids_.cend() || row < 0 || row >= grid->rows || column < 0)
        return -1;
    const int columns = items_.at(table).columns;
    return column < columns ? grid->cells.at(qsizetype(row) * columns + column) : -1;
}

int CanvasAccess::row_header(int table, int row) const {
    build();
    if (!items_.value(table).named_rows)
        return -1;
    const int at = cell_at(table, row, 0);
    return at >= 0 && !items_.at(at).text.isEmpty() ? at : -1;
}

QList<int> CanvasAccess::captions_over(int table, int last, int column, int span) const {
    build();
    QList<int> found;
    for (int row = std::min(last, grids_.value(table).above); row >= 0; --row)
        for (int i : children_.at(table + 1)) {
            const PageItem& caption = items_.at(i);
            const bool covers =
                caption.column < column + span && column < caption.column + caption.span;
            if (caption.kind == PageItem::Caption && caption.row == row && covers &&
                !caption.text.isEmpty())
                found << i;
        }
    return found;
}

void CanvasAccess::focus_page() {
    if (childCount() == 0)
        return;
    QAccessibleEvent focus(node(-1), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

ItemAccess* CanvasAccess::made_node(int index) const {
    const QAccessible::Id id = nodes_.value(index + 1);
    return id ? static_cast<ItemAccess*>(QAccessible::accessibleInterface(id)) : nullptr;
}

ItemAccess* CanvasAccess::node(int index) const {
    build();
    if (ItemAccess* made = made_node(index))
        return made;
    auto* made = new ItemAccess(this, index);
    nodes_[index + 1] = QAccessible::registerAccessibleInterface(made);
    return made;
}

QRect CanvasAccess::on_screen(const QRectF& on_canvas) const {
    const QRect r = on_canvas.toAlignedRect();
    return QRect(widget()->mapToGlobal(r.topLeft()), r.size());
}

void CanvasAccess::drop() {
    for (QAccessible::Id id : std::as_const(nodes_))
        if (id)
            QAccessible::deleteAccessibleInterface(id); // nothing if deleted already
    nodes_.clear();
    items_.clear();
    children_.clear();
    grids_.clear();
    page_ = -1;
}

void CanvasAccess::refresh() {
    if (page_ < 0)
        return; // nothing was read yet
    if (ItemAccess* old = made_node(-1)) {
        QAccessibleEvent gone(old, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
    }
    drop();
    if (childCount() > 0) {
        QAccessibleEvent shown(node(-1), QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&shown);
    }
    QAccessibleEvent reordered(widget(), QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
}

QAccessibleInterface* canvas_factory(const QString&, QObject* object) {
    if (auto* canvas = qobject_cast<PageCanvas*>(object))
        return new CanvasAccess(canvas);
    return nullptr;
}

} // namespace

void install_page_access() {
    static const bool installed = [] {
        QAccessible::installFactory(canvas_factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void refresh_page_access(QWidget* canvas) {
    if (auto* access = dynamic_cast<CanvasAccess*>(QAccessible::queryAccessibleInterface(canvas)))
        access->refresh();
}

void focus_page_access(QWidget* canvas) {
    if (auto* access = dynamic_cast<CanvasAccess*>(QAccessible::queryAccessibleInterface(canvas)))
        access->focus_page();
}

} // namespace report
