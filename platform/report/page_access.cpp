#include "platform/report/page_access.h"

#include "platform/report/page_canvas.h"
#include "platform/report/page_item.h"
#include "platform/report/page_view.h"
#include "platform/report/report_pages.h"

#include <QAccessibleWidget>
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
    const QList<int>& children(int index) const { return children_.at(index + 1); }
    ItemAccess* node(int index) const;
    QRect on_screen(const QRectF& on_canvas) const;

private:
    void build() const;
    void drop();

    const PageView& view_;
    mutable int page_ = -1; // -1: nothing made yet
    mutable QList<PageItem> items_;
    mutable QList<QList<int>> children_; // by item + 1 (0: the page's own)
    mutable QList<ItemAccess*> nodes_;   // by item + 1, made when asked for
};

// The page (index -1) or one of its items.
class ItemAccess : public QAccessibleInterface {
public:
    ItemAccess(const CanvasAccess* canvas, int index) : canvas_(canvas), index_(index) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return canvas_->window(); }
    QAccessibleInterface* parent() const override {
        if (index_ < 0)
            return const_cast<CanvasAccess*>(canvas_);
        return canvas_->node(canvas_->item(index_).parent);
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
        if (t != QAccessible::Name)
            return {};
        if (index_ < 0)
            return canvas_->view().pages().page_number(canvas_->page());
        return canvas_->item(index_).text;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const PageView& view = canvas_->view();
        if (index_ < 0)
            return canvas_->on_screen(view.sheet(canvas_->page()));
        return canvas_->on_screen(view.on_canvas(canvas_->page(), canvas_->item(index_).rect));
    }
    QAccessible::Role role() const override {
        if (index_ < 0)
            return QAccessible::Section;
        switch (canvas_->item(index_).kind) {
        case PageItem::Line:
            return QAccessible::StaticText;
        case PageItem::Heading:
            return QAccessible::Heading;
        case PageItem::Paragraph:
            return QAccessible::Paragraph;
        case PageItem::Table:
            return QAccessible::Table;
        case PageItem::Row:
            return QAccessible::Row;
        case PageItem::Caption:
            return QAccessible::ColumnHeader;
        case PageItem::Cell:
            break;
        }
        return QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        const QRect shown(canvas_->view().viewport()->mapToGlobal(QPoint(0, 0)),
                          canvas_->view().viewport()->size());
        s.offscreen = !rect().intersects(shown);
        return s;
    }

private:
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
        children_[items_.at(i).parent + 1].append(i);
    nodes_ = QList<ItemAccess*>(items_.size() + 1, nullptr);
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
