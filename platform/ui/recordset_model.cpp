/*
 * Exposes the rows of a data::Recordset as a Qt table model whose columns are bound to fields by
 * name. set_columns and attach both end in resolve_fields, which turns each column's field name
 * into a field position in the open recordset. positions_ is the lookup that data, setData and
 * flags use. The recordset's rows_reset and field_changed signals drive resets and cell updates.
 * An edit goes through setData, which moves the recordset to the edited row, writes with
 * write_cell and then runs the before_update hook, which may cancel the row's pending changes.
 */
#include "platform/ui/recordset_model.h"

#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/ui/dialogs.h"

namespace ui {

BooleanTexts boolean_texts(bool french) {
    return french ? BooleanTexts{QStringLiteral("Oui"), QStringLiteral("Non")}
                  : BooleanTexts{QStringLiteral("Yes"), QStringLiteral("No")};
}

namespace {

// Bools are kept as they are and anything that converts to a number is true when nonzero, so "2"
// is true. Any other text is true only when it reads "true" after trimming, ignoring case; "yes"
// is false.
bool is_true(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    bool number = false;
    const double d = value.toDouble(&number);
    if (number)
        return d != 0;
    const QString text = value.toString().trimmed();
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

RecordsetModel::RecordsetModel(QObject* parent)
    : QAbstractTableModel(parent), bool_texts_(ui::boolean_texts(true)) {}

RecordsetModel::~RecordsetModel() = default;

void RecordsetModel::set_columns(std::vector<BoundColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    // Positions are resolved inside the reset, so views never see the new columns paired with old
    // positions.
    resolve_fields();
    endResetModel();
}

int RecordsetModel::column_of_field(const QString& field) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].data_field.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int RecordsetModel::field_position(int column) const {
    return column >= 0 && size_t(column) < positions_.size() ? positions_[size_t(column)] : -1;
}

void RecordsetModel::resolve_fields() {
    // positions_ always has one entry per column, each -1 while no recordset is open; field_index
    // results are stored as returned.
    positions_.assign(columns_.size(), -1);
    if (!rs_ || !rs_->is_open())
        return;
    for (size_t i = 0; i < columns_.size(); ++i)
        positions_[i] = rs_->field_index(columns_[i].data_field);
}

void RecordsetModel::disconnect_recordset() {
    if (rs_)
        disconnect(rs_, nullptr, this, nullptr);
}

void RecordsetModel::attach(data::Recordset* rs) {
    beginResetModel();
    // The previous recordset's signals are cut first, so a detached recordset can no longer reset
    // or repaint this model.
    disconnect_recordset();
    rs_ = rs;
    try {
        if (rs_ && !rs_->is_open())
            rs_->open();
    } catch (...) {
        // The reset begun above is still ended before rethrowing, which keeps beginResetModel and
        // endResetModel paired, and the model is left detached with all positions -1.
        rs_ = nullptr;
        resolve_fields();
        endResetModel();
        throw;
    }
    if (rs_) {
        connect(rs_, &data::Recordset::rows_reset, this, &RecordsetModel::refresh);
        connect(rs_, &data::Recordset::field_changed, this, &RecordsetModel::on_field_changed);
    }
    resolve_fields();
    endResetModel();
}

void RecordsetModel::refresh() {
    beginResetModel();
    resolve_fields();
    endResetModel();
}

// position -1: every field of the row.
void RecordsetModel::on_field_changed(int index, int position) {
    // index is a model row; rows outside the visible range are ignored.
    if (index < 0 || index >= rowCount())
        return;
    for (size_t i = 0; i < positions_.size(); ++i)
        if (position < 0 || positions_[i] == position)
            emit dataChanged(this->index(index, int(i)), this->index(index, int(i)));
}

void RecordsetModel::set_boolean_texts(const BooleanTexts& texts) {
    bool_texts_ = texts;
    // With no rows, index(0, 0) would be invalid, so nothing is emitted.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !rs_ ? 0 : rs_->visible_count();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QString RecordsetModel::cell_text(int row, int column) const {
    const QVariant value = rs_ ? rs_->value_at(row, field_position(column)) : QVariant();
    if (value.isNull())
        return {};
    if (this->column(column).boolean)
        return is_true(value) ? bool_texts_.yes : bool_texts_.no;
    return value.toString();
}

// A Boolean column takes the grid's own texts and those of either language.
bool RecordsetModel::to_value(const BoundColumn& column, const QString& text,
                              QVariant& value) const {
    if (!column.boolean) {
        value = text.isEmpty() ? QVariant() : QVariant(text);
        return true;
    }
    const QString t = text.trimmed();
    // Texts are tried in order: the grid's own, then French, then English. "non" and "NO" both
    // give false, while "maybe" matches none, so the text is refused.
    for (const BooleanTexts& texts :
         {bool_texts_, ui::boolean_texts(true), ui::boolean_texts(false)}) {
        if (t.compare(texts.yes, Qt::CaseInsensitive) == 0 ||
            t.compare(texts.no, Qt::CaseInsensitive) == 0) {
            value = t.compare(texts.yes, Qt::CaseInsensitive) == 0;
            return true;
        }
    }
    return false;
}

bool RecordsetModel::write_cell(int column, const QString& text) {
    const int position = field_position(column);
    // A write needs a current row; an absolute_position below zero means the recordset has none.
    if (!rs_ || !rs_->is_open() || position < 0 || rs_->absolute_position() < 0)
        return false;
    QVariant value;
    if (!to_value(this->column(column), text, value))
        return false;
    try {
        rs_->set_field(position, value);
    } catch (const data::DataError& e) {
        report(e);
        return false;
    }
    // The repainted cell is taken at the recordset's current position, used as the model row.
    const QModelIndex cell = index(rs_->absolute_position(), column);
    emit dataChanged(cell, cell);
    return true;
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cell_text(index.row(), index.column());
    return {};
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !rs_ || !rs_->is_open())
        return false;
    const QString text = value.toString();
    try {
        // write_cell writes into the recordset's current row, so the recordset is moved to the
        // edited row first; a failed move is reported and the edit dropped.
        if (rs_->absolute_position() != index.row())
            rs_->set_absolute_position(index.row());
    } catch (const data::DataError& e) {
        report(e);
        return false;
    }
    if (!write_cell(index.column(), text))
        return false;
    bool cancel = false;
    if (before_update_)
        before_update_(cancel);
    // A cancel drops every pending change of the row, not just this cell; the refresh then rereads
    // the rows so the view stops showing the typed text.
    if (cancel) {
        try {
            rs_->cancel_update();
        } catch (const data::DataError& e) {
            report(e);
        }
        refresh();
        return false;
    }
    emit cell_edited(index.column());
    return true;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // A cell is editable only when the recordset accepts updates, its column is not locked and the
    // column's field was found.
    if (rs_ && rs_->updatable() && !column(index.column()).locked &&
        field_position(index.column()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display headers come from the captions; everything else goes to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        size_t(section) < columns_.size())
        return columns_[size_t(section)].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace ui
