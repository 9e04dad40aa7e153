/*
 * Implements BoundGrid, a table view over a RecordsetModel, and the delegate that edits and draws
 * its cells. Position is kept in step both ways: show_current moves the grid to the recordset, and
 * currentChanged moves the recordset to the grid, with syncing_ keeping each from setting off the
 * other. An edit the delegate commits reaches the model, whose cell_edited signal arrives at
 * edited. During commitData that announcement is held in pending_edit_ and sent from closeEditor
 * once the editor is gone. Data members resolve through the grid's own DataSource or, when it has
 * none, through a shared default held in a function-local static.
 */
#include "platform/ui/bound_grid.h"

#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <utility>

namespace ui {
namespace {

// One resolver shared by all grids. It starts empty, so set_data_member binds nothing until a
// source is set.
BoundGrid::DataSource& default_source() {
    static BoundGrid::DataSource source;
    return source;
}

// The button is square, as high as the cell but never wider than 18 pixels: a 22-pixel row gets an
// 18-pixel button, a 15-pixel row a 15-pixel one.
int button_width(const QRect& cell) {
    return std::min(cell.height(), 18);
}

// Edits cells in a line edit with the column's key filter, draws the cell
// buttons, and writes only edits that changed the text.
class BoundDelegate : public QStyledItemDelegate {
public:
    BoundDelegate(RecordsetModel* model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        // The editor is frameless so it fits inside the cell. The key filter and length limit are
        // read here, so a change to them reaches only editors opened later.
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        const BoundColumn& column = model_->column(index.column());
        if (column.key_filter)
            install_key_filter(edit, column.key_filter);
        if (column.max_length > 0)
            edit->setMaxLength(column.max_length);
        return edit;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        const QString text = static_cast<QLineEdit*>(editor)->text();
        // Compares with the model's current text, so an editor closed without a change never calls
        // setData and leaves the row untouched.
        if (text != model->data(index, Qt::EditRole).toString())
            model->setData(index, text, Qt::EditRole);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* grid = qobject_cast<const BoundGrid*>(option.widget);
        // Without a BoundGrid behind the option, or when no button is shown, the cell paints as
        // usual.
        if (!grid || !grid->button_shown(index, option.state & QStyle::State_MouseOver)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The text is drawn in a rectangle narrowed by the button's width, so it never runs under
        // the button.
        QStyleOptionViewItem text_option = option;
        text_option.rect.setRight(option.rect.right() - button_width(option.rect));
        QStyledItemDelegate::paint(painter, text_option, index);
        QStyleOptionButton button;
        // Taking right - width + 1 puts the button's last pixel on the cell's right edge. This is
        // the same rectangle that button_rect gives, which is what mousePressEvent tests.
        button.rect = QRect(option.rect.right() - button_width(option.rect) + 1, option.rect.top(),
                            button_width(option.rect), option.rect.height());
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.text = QStringLiteral("▾");
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    }

private:
    RecordsetModel* model_;
};

} // namespace

void BoundGrid::set_default_data_source(DataSource source) {
    default_source() = std::move(source);
}

// The model and the delegate are both parented to the grid, so both are deleted with it.
BoundGrid::BoundGrid(QWidget* parent) : QTableView(parent), model_(new RecordsetModel(this)) {
    setModel(model_);
    setItemDelegate(new BoundDelegate(model_, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setDefaultSectionSize(to_pixels(285));
    setMouseTracking(true); // the cell under the mouse shows its button
    connect(model_, &RecordsetModel::cell_edited, this, &BoundGrid::edited);
    // A model reset drops the view's current index, so the current cell is set again from the
    // recordset's position.
    connect(model_, &QAbstractItemModel::modelReset, this, &BoundGrid::show_current);
}

BoundGrid::~BoundGrid() = default;

void BoundGrid::set_data_member(const QString& name) {
    member_ = name;
    // The grid's own source takes precedence over the default. A blank or all-whitespace name, or
    // a missing source, binds nullptr, which detaches the grid.
    const DataSource& source = source_ ? source_ : default_source();
    bind(source && !name.trimmed().isEmpty() ? source(name) : nullptr);
}

void BoundGrid::bind(data::Recordset* rs) {
    // The old recordset's current_changed connection is dropped first, so a recordset that is no
    // longer shown cannot move the grid. Disconnecting a default-constructed Connection does
    // nothing.
    disconnect(current_connection_);
    model_->attach(rs);
    if (rs)
        current_connection_ =
            connect(rs, &data::Recordset::current_changed, this, &BoundGrid::follow_recordset);
    // Visibility and widths are applied to whatever columns the model now has, and then the
    // current cell follows the recordset's position.
    apply_column_settings();
    show_current();
}

void BoundGrid::set_columns(std::vector<BoundColumn> columns) {
    model_->set_columns(std::move(columns));
    apply_column_settings();
    show_current();
}

void BoundGrid::apply_column_settings() {
    for (int c = 0; c < model_->columnCount(); ++c) {
        const BoundColumn& column = model_->column(c);
        setColumnHidden(c, !column.visible);
        // A width of 0 or less keeps the view's present width.
        if (column.width_twips > 0)
            setColumnWidth(c, to_pixels(column.width_twips));
    }
}

void BoundGrid::set_column_caption(int column, const QString& caption) {
    model_->column(column).caption = caption;
    // The caption lives in the model's column settings, so the header is told to repaint that one
    // section.
    emit model_->headerDataChanged(Qt::Horizontal, column, column);
}

void BoundGrid::set_column_width_twips(int column, double twips) {
    model_->column(column).width_twips = twips;
    setColumnWidth(column, to_pixels(twips));
}

double BoundGrid::column_width_twips(int column) const {
    // Read back from the view, so the result reflects any resizing by the user rather than the
    // stored width_twips.
    return to_twips(columnWidth(column));
}

void BoundGrid::set_column_visible(int column, bool visible) {
    model_->column(column).visible = visible;
    setColumnHidden(column, !visible);
}

void BoundGrid::set_column_locked(int column, bool locked) {
    model_->column(column).locked = locked;
}

void BoundGrid::set_column_button(int column, bool button) {
    model_->column(column).button = button;
    // Repaints so that buttons appear or disappear at once.
    viewport()->update();
}

void BoundGrid::set_column_max_length(int column, int length) {
    model_->column(column).max_length = length;
}

void BoundGrid::set_column_key_filter(int column, KeyFilter filter) {
    model_->column(column).key_filter = std::move(filter);
}

int BoundGrid::current_row() const {
    data::Recordset* rs = recordset();
    // The recordset's absolute position doubles as the model row. A missing or closed recordset
    // gives -1.
    return rs && rs->is_open() ? rs->absolute_position() : -1;
}

void BoundGrid::set_current_column(int column) {
    // Out-of-range columns are ignored.
    if (column < 0 || column >= model_->columnCount())
        return;
    current_column_ = column;
    show_current();
}

bool BoundGrid::edit_current_cell() {
    const QModelIndex index = currentIndex();
    // Passing AllEditTriggers opens the editor whatever triggers the grid has set; edit returns
    // false when the cell refuses editing.
    if (!index.isValid() || !edit(index, AllEditTriggers, nullptr))
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index)))
        line->selectAll();
    return true;
}

QString BoundGrid::cell_text(int column) const {
    const int row = current_row();
    // With no current row the text is empty.
    return row < 0 ? QString() : model_->cell_text(row, column);
}

bool BoundGrid::set_cell_text(int column, const QString& text) {
    return model_->write_cell(column, text);
}

bool BoundGrid::button_shown(const QModelIndex& index, bool hovered) const {
    return index.isValid() && model_->column(index.column()).button &&
           (hovered || index == currentIndex());
}

int BoundGrid::needed_width(int column, const QStringList& texts) const {
    if (column < 0 || column >= model_->columnCount())
        return 0;
    // The margin is the style's focus-frame margin plus one pixel, on each side. The button width
    // is taken from a cell as wide as the column and as high as a default row. For example, text
    // 60 wide, a style margin of 1 (giving 4) and an 18-pixel button need 82.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const QRect cell(0, 0, columnWidth(column), verticalHeader()->defaultSectionSize());
    const int button = model_->column(column).button ? button_width(cell) : 0;
    int needed = 0;
    for (const QString& text : texts)
        needed = std::max(needed, fontMetrics().horizontalAdvance(text) + margin + button);
    return needed;
}

void BoundGrid::fit_column(int column, const QStringList& texts) {
    const int needed = needed_width(column, texts);
    // Only ever widens a column; it never narrows one.
    if (columnWidth(column) < needed)
        setColumnWidth(column, needed);
}

QRect BoundGrid::button_rect(const QModelIndex& index) const {
    const QRect cell = visualRect(index);
    // An invalid index, a column without a button, or a cell with an empty visual rectangle gives
    // an empty rect, which contains no point.
    if (!index.isValid() || !model_->column(index.column()).button || cell.isEmpty())
        return {};
    return QRect(cell.right() - button_width(cell) + 1, cell.top(), button_width(cell),
                 cell.height());
}

void BoundGrid::edited(int column) {
    // While commitData runs, the editor is still open. The announcement therefore waits for
    // closeEditor, so handlers that move the recordset or the current cell act after the editor
    // has closed.
    if (committing_)
        pending_edit_ = column;
    else
        emit cell_edited(column);
}

void BoundGrid::commitData(QWidget* editor) {
    // The flag spans the base call, which runs the delegate's setModelData and so any cell_edited
    // the model sends.
    committing_ = true;
    QTableView::commitData(editor);
    committing_ = false;
}

void BoundGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // The exchange resets pending_edit_ before emitting, so an edit started by a handler begins
    // clean. If several edits arrive during one commit, only the last column is announced.
    const int column = std::exchange(pending_edit_, -1);
    if (column >= 0)
        emit cell_edited(column);
}

// The recordset moved: the grid follows.
void BoundGrid::follow_recordset(int) {
    show_current();
}

void BoundGrid::show_current() {
    // setCurrentIndex below calls currentChanged, and the flag keeps that call from writing the
    // row back to the recordset.
    if (syncing_)
        return;
    syncing_ = true;
    const int row = current_row();
    // Any position outside the model's rows, including -1, clears the current index instead.
    if (row >= 0 && row < model_->rowCount())
        setCurrentIndex(model_->index(row, current_column_));
    else
        selectionModel()->clearCurrentIndex();
    syncing_ = false;
}

// The grid moved: the recordset follows (writing a changed row first, as
// its locking decides). A refused write keeps both on the old row.
void BoundGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!current.isValid() || syncing_)
        return;
    // The column is remembered even when the row does not change, so show_current restores it.
    current_column_ = current.column();
    data::Recordset* rs = recordset();
    // Nothing is written when the recordset already sits on that row.
    if (!rs || !rs->is_open() || rs->absolute_position() == current.row())
        return;
    syncing_ = true;
    try {
        // A DataError from the move is shown to the user through report rather than passed on.
        rs->set_absolute_position(current.row());
    } catch (const data::DataError& e) {
        report(e);
    }
    syncing_ = false;
    // Puts the grid back on the recordset's actual row, whether the move succeeded or not.
    show_current();
}

void BoundGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex index = currentIndex();
    // Keys are filtered here only before editing starts, on an editable cell. Once the editor is
    // open, the filter installed on it applies instead.
    if (state() != EditingState && index.isValid() && (model_->flags(index) & Qt::ItemIsEditable)) {
        QString replacement;
        const KeyVerdict verdict =
            filter_key_event(model_->column(index.column()).key_filter, *event, replacement);
        if (verdict == KeyVerdict::Refuse) {
            event->accept();
            return;
        }
        if (verdict == KeyVerdict::Replace) {
            // The replacement is sent on as a new press whose key code is its upper-cased first
            // character and whose text is the replacement. The edit trigger then opens the editor
            // with that character typed.
            QKeyEvent changed(QEvent::KeyPress, replacement.at(0).toUpper().unicode(),
                              event->modifiers(), replacement);
            QTableView::keyPressEvent(&changed);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void BoundGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton &&
        button_rect(index).contains(event->position().toPoint())) {
        // Making the cell current moves the recordset first. The signal fires only if the move
        // landed on that row, so a refused write leaves the click unanswered.
        setCurrentIndex(index);
        if (current_row() == index.row())
            emit button_clicked(index.column());
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

} // namespace ui
