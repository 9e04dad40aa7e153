#pragma once
#include "platform/ui/recordset_model.h"

#include <QStringList>
#include <QTableView>
#include <functional>

namespace ui {

// A data grid bound to a recordset named by its data member. It opens the
// recordset when bound (when closed), shows its rows, and keeps its current
// row and the recordset's current row the same both ways. Cell edits go into
// the recordset's current row; each committed edit runs the before-update
// hook and then emits cell_edited. Setting the data member again (or to a
// name that resolves to nothing and back) re-reads the rows.
class BoundGrid : public QTableView {
    Q_OBJECT
public:
    // Resolves a data member (a named command) to its recordset; nullptr for
    // a name that names none.
    using DataSource = std::function<data::Recordset*(const QString& name)>;

    explicit BoundGrid(QWidget* parent = nullptr);
    ~BoundGrid() override;

    // The resolver grids use unless given their own; the program sets it once.
    static void set_default_data_source(DataSource source);
    void set_data_source(DataSource source) { source_ = std::move(source); }

    // Binds (or, with a name that resolves to nothing, detaches) the grid.
    // Raises data::DataError when the recordset cannot be opened.
    void set_data_member(const QString& name);
    QString data_member() const { return member_; }
    // Binds to a recordset directly.
    void bind(data::Recordset* rs);
    data::Recordset* recordset() const { return model_->recordset(); }
    RecordsetModel* bound_model() const { return model_; }

    void set_columns(std::vector<BoundColumn> columns);
    int column_count() const { return model_->columnCount(); }
    int column_of_field(const QString& field) const { return model_->column_of_field(field); }
    void set_column_caption(int column, const QString& caption);
    void set_column_width_twips(int column, double twips);
    double column_width_twips(int column) const;
    void set_column_visible(int column, bool visible);
    bool column_visible(int column) const { return !isColumnHidden(column); }
    void set_column_locked(int column, bool locked);
    bool column_locked(int column) const { return model_->column(column).locked; }
    void set_column_button(int column, bool button);
    void set_column_key_filter(int column, KeyFilter filter);
    void set_column_max_length(int column, int length); // 0: no limit
    void set_boolean_texts(const BooleanTexts& texts) { model_->set_boolean_texts(texts); }
    void set_before_update(RecordsetModel::BeforeUpdate hook) {
        model_->set_before_update(std::move(hook));
    }

    // The grid's current row (the recordset's absolute position; -1 when the
    // recordset is at either end or the grid is unbound) and column.
    int current_row() const;
    int current_column() const { return current_column_; }
    void set_current_column(int column);
    // Opens the editor on the current cell with its whole text selected, so
    // typing replaces it; false when the cell takes no typing.
    bool edit_current_cell();
    // True while a cell editor is open.
    bool editing() const { return state() == EditingState; }

    // The text of a cell of the current row, and writing it from code (as
    // the user's typing would, without the hook or cell_edited).
    QString cell_text(int column) const;
    bool set_cell_text(int column, const QString& text);

    // Where the button of a cell sits, in viewport coordinates. It is drawn
    // only on the current cell and on the cell under the mouse, so the other
    // cells show their whole text.
    QRect button_rect(const QModelIndex& index) const;
    bool button_shown(const QModelIndex& index, bool hovered) const;
    // The width a column needs to show the widest of texts whole, beside its
    // button.
    int needed_width(int column, const QStringList& texts) const;
    // Widens a column to show the widest of texts whole, beside its button.
    void fit_column(int column, const QStringList& texts);

signals:
    // Announced after the cell editor has closed, so a handler may move the
    // recordset or the current cell.
    void cell_edited(int column);
    // The button of a cell of the current row was clicked; the window
    // answers, typically with a popup menu at the cursor.
    void button_clicked(int column);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void follow_recordset(int index);
    void apply_column_settings();
    void show_current();
    void edited(int column);

    RecordsetModel* model_;
    DataSource source_;
    QString member_;
    int current_column_ = 0;
    bool syncing_ = false;
    bool committing_ = false;
    int pending_edit_ = -1; // column whose edit is announced once its editor closes
    QMetaObject::Connection current_connection_;
};

} // namespace ui
