#include "platform/report/page_access.h"

#include "platform/report/page_canvas.h"
#include "platform/report/page_item.h"
#include "platform/report/page_view.h"
#include "platform/report/report_pages.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QList>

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

    // For the page (index -1) and its items.
    const PageView& view() const { return view_; }
    int page() const { return page_; }
    const PageItem& item(int index) const { return items_.at(index); }
    int item_count() const { return int(items_.size()); }
    const QList<int>& children(int index) const { return children_.at(index + 1); }
    ItemAccess* node(int index) const;
    // The item of the cell covering row and column of the table at index
    // (-1: none).
    int cell_at(int table, int row, int column) const;
    QRect on_screen(const QRectF& on_canvas) const;

private:
    void build() const;
    void drop();

    const PageView& view_;
    mutable int page_ = -1; // -1: nothing made yet
    mutable QList<PageItem> items_;
    mutable QList<QList<int>> children_;   // by item + 1 (0: the page's own)
    mutable QList<ItemAccess*> nodes_;     // by item + 1, made when asked for
    mutable QHash<int, QList<int>> grids_; // by table: its cells' items, row by row
};

// The page (index -1) or one of its items. A table offers the table
// interface over its grid of captions and cells, each of which offers the
// cell interface: its row and column, the captions of its columns and, where
// the table's first column names its rows, that column's cell.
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
        const QRect shown(canvas_->view().viewport()->mapToGlobal(QPoint(0, 0)),
                          canvas_->view().viewport()->size());
        s.offscreen = !rect().intersects(shown);
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface && is(PageItem::Table))
            return static_cast<QAccessibleTableInterface*>(this);
        if (type == QAccessible::TableCellInterface &&
            (is(PageItem::Cell) || is(PageItem::Caption)))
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
        for (const QAccessibleInterface* caption : captions_over(index_, -1, column, 1))
            captions << caption->text(QAccessible::Name);
        return captions.join(u' ');
    }
    QString rowDescription(int row) const override {
        if (!item().named_rows)
            return {};
        const int at = canvas_->cell_at(index_, row, 0);
        return at >= 0 && canvas_->item(at).kind == PageItem::Cell && canvas_->item(at).span == 1
                   ? canvas_->item(at).text
                   : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return item().columns; }
    int rowCount() const override { return item().rows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // A cell or caption. A caption heads its own column too, so that asking
    // a table's first row for its columns' headers names every column.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        const PageItem& cell = item();
        return captions_over(cell.parent, cell.kind == PageItem::Caption ? cell.row : -1,
                             cell.column, cell.span);
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        const PageItem& cell = item();
        if (cell.kind != PageItem::Cell || cell.column == 0 ||
            !canvas_->item(cell.parent).named_rows)
            return {};
        const int at = canvas_->cell_at(cell.parent, cell.row, 0);
        if (at < 0 || canvas_->item(at).kind != PageItem::Cell || canvas_->item(at).span != 1 ||
            canvas_->item(at).text.isEmpty())
            return {};
        return {canvas_->node(at)};
    }
    int columnIndex() const override { return item().column; }
    int rowIndex() const override { return item().row; }
    int columnExtent() const override { return item().span; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return canvas_->node(item().parent); }

private:
    const PageItem& item() const { return canvas_->item(index_); }
    bool is(PageItem::Kind kind) const { return index_ >= 0 && item().kind == kind; }

    // The captions of table that cover any of the columns column to column
    // + span - 1, top to bottom, none empty and each once; down to row
    // (-1: every caption row).
    QList<QAccessibleInterface*> captions_over(int table, int row, int column, int span) const {
        QList<QAccessibleInterface*> found;
        for (int i : canvas_->children(table)) {
            const PageItem& caption = canvas_->item(i);
            if (caption.kind != PageItem::Caption || (row >= 0 && caption.row > row))
                continue;
            const bool covers =
                caption.column < column + span && column < caption.column + caption.span;
            if (covers && !caption.text.isEmpty())
                found << canvas_->node(i);
        }
        return found;
    }

    const CanvasAccess* canvas_;
    int index_;
};

QAccessibleInterface* CanvasAccess::child(int index) const {
    return index == 0 && childCount() > 0 ? node(-1) : nullptr;
}

int CanvasAccess::indexOfChild(const QAccessibleInterface* child) const {
    return child && page_ >= 0 && child == nodes_.value(0) ? 0 : -1;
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
    nodes_ = QList<ItemAccess*>(items_.size() + 1, nullptr);
    grids_.clear();
    for (int t = 0; t < items_.size(); ++t) {
        const PageItem& table = items_.at(t);
        if (table.kind != PageItem::Table)
            continue;
        QList<int>& grid = grids_[t];
        grid = QList<int>(qsizetype(table.rows) * table.columns, -1);
        for (int i : std::as_const(children_.at(t + 1))) {
            const PageItem& cell = items_.at(i);
            for (int c = cell.column; c < cell.column + cell.span && c < table.columns; ++c)
                if (cell.row < table.rows)
                    grid[qsizetype(cell.row) * table.columns + c] = i;
        }
    }
}

int CanvasAccess::cell_at(int table, int row, int column) const {
    build();
    const auto grid = grids_.constFind(table);
    if (grid == grids_.cend() || row < 0 || column < 0)
        return -1;
    const int columns = items_.at(table).columns;
    if (column >= columns || qsizetype(row) * columns + column >= grid->size())
        return -1;
    return grid->at(qsizetype(row) * columns + column);
}

ItemAccess* CanvasAccess::node(int index) const {
    build();
    ItemAccess*& made = nodes_[index + 1];
    if (!made) {
        made = new ItemAccess(this, index);
        QAccessible::registerAccessibleInterface(made);
    }
    return made;
}

QRect CanvasAccess::on_screen(const QRectF& on_canvas) const {
    const QRect r = on_canvas.toAlignedRect();
    return QRect(widget()->mapToGlobal(r.topLeft()), r.size());
}

void CanvasAccess::drop() {
    for (ItemAccess* made : std::as_const(nodes_))
        if (made)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    nodes_.clear();
    items_.clear();
    children_.clear();
    grids_.clear();
    page_ = -1;
}

void CanvasAccess::refresh() {
    if (page_ < 0)
        return; // nothing was read yet
    if (ItemAccess* old = nodes_.value(0)) {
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

} // namespace report
