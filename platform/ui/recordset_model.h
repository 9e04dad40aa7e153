#pragma once
#include "platform/data/recordset.h"
#include "platform/ui/key_filter.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace ui {

// One column of a bound grid: the recordset field it shows (by name, case
// insensitive; two columns may show the same field) and how it shows it.
struct BoundColumn {
    QString data_field;
    QString caption;
    double width_twips = 0; // 0 keeps the grid's default width
    bool visible = true;
    bool locked = false;  // refuses typing; code may still write the cell
    bool boolean = false; // shows and accepts the Boolean texts
    bool button = false;  // shows a button in the cell
    KeyFilter key_filter; // applied to keys typed into the cell
    int max_length = 0;   // most characters a typed cell takes; 0 no limit
};

// The texts a Boolean cell shows and accepts.
struct BooleanTexts {
    QString yes;
    QString no;
};
BooleanTexts boolean_texts(bool french); // "Oui"/"Non" or "Yes"/"No"

// A table model over the rows of a data::Recordset. The rows are the
// recordset's own (nothing is copied); an edited cell is written into the
// recordset's current row with set_field, where it stays pending as the
// recordset's locking decides (moving off the row writes it under
// optimistic locking, a batch update writes it under batch locking).
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr);
    ~RecordsetModel() override;

    void set_columns(std::vector<BoundColumn> columns);
    const std::vector<BoundColumn>& columns() const { return columns_; }
    BoundColumn& column(int index) { return columns_.at(size_t(index)); }
    const BoundColumn& column(int index) const { return columns_.at(size_t(index)); }
    // First grid column bound to field (case-insensitive), -1 when none.
    int column_of_field(const QString& field) const;
    // Recordset field position shown by a grid column, -1 when unbound.
    int field_position(int column) const;

    // Attaches the model to rs (nullptr detaches), opening rs when it is
    // closed; the rows are read again either way. Raises data::DataError
    // when rs cannot be opened (the model is then detached).
    void attach(data::Recordset* rs);
    data::Recordset* recordset() const { return rs_.data(); }

    void set_boolean_texts(const BooleanTexts& texts);
    const BooleanTexts& boolean_texts() const { return bool_texts_; }

    // Called after the user's edit of a cell is written into the current
    // row; setting cancel drops the row's pending changes (the recordset's
    // cancel update).
    using BeforeUpdate = std::function<void(bool& cancel)>;
    void set_before_update(BeforeUpdate hook) { before_update_ = std::move(hook); }

    // The text a cell shows.
    QString cell_text(int row, int column) const;
    // Writes the text into the bound field of the recordset's current row,
    // as a typed edit would (a Boolean column takes its two texts, an empty
    // text writes Null). Returns false when the text is refused or the
    // write fails (reported in a message box). Runs no hook.
    bool write_cell(int column, const QString& text);

    // Reads every row again.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // The user's edit of a grid column was written and not cancelled.
    void cell_edited(int column);

private:
    void resolve_fields();
    void disconnect_recordset();
    void on_field_changed(int index, int position);
    bool to_value(const BoundColumn& column, const QString& text, QVariant& value) const;

    std::vector<BoundColumn> columns_;
    std::vector<int> positions_;
    QPointer<data::Recordset> rs_;
    BooleanTexts bool_texts_;
    BeforeUpdate before_update_;
};

} // namespace ui
