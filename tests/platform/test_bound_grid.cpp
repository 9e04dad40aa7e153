/*
 * Tests a grid bound by name to a recordset over a small fixture table. Each test gets a fresh
 * database and an unopened recordset from init, binds a grid through make_grid, and then drives it
 * through its model, through code, or with simulated keys and mouse clicks. Each test then checks
 * the recordset's position and fields, and what the database really holds through direct queries.
 * The grid and the recordset follow each other's current row. Edits reach the database only when
 * the recordset leaves the edited row (optimistic locking) or on update_batch (batch locking).
 */
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/ui/bound_grid.h"
#include "platform/ui/dialogs.h"
#include "tests/support/fixture_database.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

// A bound grid over a small fixture table: three items with a Boolean flag,
// a quantity and a note.
class TestBoundGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::FixtureDatabase> fixture;
    // Points into the fixture's connection, so it is valid only between init and cleanup.
    data::Connection* conn = nullptr;
    std::unique_ptr<data::Recordset> rs;

    // Indexes into fixture_columns. The last two cover a field the table lacks and a second column
    // on the name field spelled in another case.
    enum { c_name, c_flag, c_qty, c_note, c_missing, c_name_again };

    // Each column is assigned at its enum index. The test expects both "NAME" and "name" to read
    // the name field, so field names are matched without regard to case.
    std::vector<ui::BoundColumn> fixture_columns() {
        const auto column = [](const char* field, const char* caption) {
            ui::BoundColumn c;
            c.data_field = field;
            c.caption = caption;
            return c;
        };
        std::vector<ui::BoundColumn> columns(6);
        columns[c_name] = column("NAME", "Name");
        columns[c_flag] = column("flag", "Flag");
        // Makes the cells show language texts instead of the stored 1 or 0.
        columns[c_flag].boolean = true;
        columns[c_qty] = column("qty", "Quantity");
        columns[c_note] = column("note", "Note");
        // A column on an absent field is expected to show empty text and to refuse edits.
        columns[c_missing] = column("nosuchfield", "Missing");
        columns[c_name_again] = column("name", "Name again");
        return columns;
    }

    // A grid bound to rs through the data member "items", shown and active.
    std::unique_ptr<ui::BoundGrid> make_grid() {
        auto grid = std::make_unique<ui::BoundGrid>();
        grid->set_columns(fixture_columns());
        // The member name is resolved case-insensitively. Any other name yields no recordset,
        // which the detach test relies on.
        grid->set_data_source([this](const QString& name) {
            return name.compare("items", Qt::CaseInsensitive) == 0 ? rs.get() : nullptr;
        });
        grid->set_data_member("items");
        grid->resize(600, 300);
        grid->show();
        // The grid must be active and focused so that simulated keys reach it and any editor it
        // opens.
        QApplication::setActiveWindow(grid.get());
        grid->setFocus();
        return grid;
    }

    // Reads straight from the database, not through the recordset, so a test sees only what was
    // really written. An empty result gives an invalid QVariant.
    QVariant stored(const QString& sql) {
        const auto rows = conn->query(sql);
        return rows.isEmpty() ? QVariant() : rows.first().value(0);
    }

    // The target is taken again for each character: the first key opens an editor, which takes
    // focus, and the remaining characters go into it.
    static void type(QWidget* fallback, const QString& text) {
        for (QChar ch : text) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
            QTest::keyClick(target, ch.toLatin1());
        }
    }
    static void press(QWidget* fallback, Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : fallback, key);
        QCoreApplication::processEvents(); // the editor commits on a queued call
    }

    // A static, client-side cursor ordered by name puts alpha, bravo and charlie at rows 0, 1 and
    // 2. The lock type decides when edits are written.
    void make_recordset(data::LockType lock) {
        rs = std::make_unique<data::Recordset>(*conn, "items", "select * from items order by name",
                                               data::CursorType::Static, lock,
                                               data::CursorLocation::Client);
    }

private slots:
    // The seam is needed because a later test reads the shown icon and text from ui::seam. The
    // trigger aborts any update that sets note to 'refuse', and charlie's flag and bravo's note
    // start as Null.
    void init() {
        testsupport::use_test_seam();
        fixture = std::make_unique<testsupport::FixtureDatabase>(
            "GridFixture",
            "CREATE TABLE items (name VARCHAR(50), flag BOOLEAN, qty INTEGER, note VARCHAR(50));"
            "INSERT INTO items VALUES ('alpha', 1, 10, 'first');"
            "INSERT INTO items VALUES ('bravo', 0, 20, NULL);"
            "INSERT INTO items VALUES ('charlie', NULL, 30, 'third');"
            "CREATE TRIGGER refuse BEFORE UPDATE ON items WHEN NEW.note = 'refuse' "
            "BEGIN SELECT RAISE(ABORT, 'note refused'); END;");
        conn = &fixture->connection();
        // Optimistic by default. The batch test replaces this recordset before binding.
        make_recordset(data::LockType::Optimistic);
    }
    // The recordset goes first, because it works on the connection the fixture owns.
    void cleanup() {
        rs.reset();
        fixture.reset();
    }

    // Binding alone opens the recordset, and the model then reads every row and the column
    // captions.
    void binding_opens_the_recordset_and_shows_its_rows() {
        QVERIFY(!rs->is_open());
        auto grid = make_grid();
        QVERIFY(rs->is_open());
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->model()->headerData(c_qty, Qt::Horizontal).toString(), QString("Quantity"));
        const auto* m = grid->bound_model();
        QCOMPARE(m->cell_text(1, c_name), QString("bravo"));
        QCOMPARE(m->cell_text(2, c_qty), QString("30"));
        QCOMPARE(m->cell_text(1, c_note), QString()); // Null
        QCOMPARE(m->cell_text(2, c_name_again), QString("charlie"));
        // The absent field reads as empty and is not editable.
        QCOMPARE(m->cell_text(0, c_missing), QString());
        QVERIFY(!(m->flags(m->index(0, c_missing)) & Qt::ItemIsEditable));
    }

    // With no texts set, the grid shows Oui and Non. boolean_texts(false) switches it to Yes and
    // No.
    void boolean_cells_show_the_language_texts() {
        auto grid = make_grid();
        const auto* m = grid->bound_model();
        QCOMPARE(m->cell_text(0, c_flag), QString("Oui"));
        QCOMPARE(m->cell_text(1, c_flag), QString("Non"));
        QCOMPARE(m->cell_text(2, c_flag), QString()); // Null shows nothing
        grid->set_boolean_texts(ui::boolean_texts(false));
        QCOMPARE(m->cell_text(0, c_flag), QString("Yes"));
        QCOMPARE(m->cell_text(1, c_flag), QString("No"));
    }

    // Texts of either language are taken whatever the grid shows, and without regard to case, as
    // the "no" row shows.
    void boolean_cells_take_their_texts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("Oui") << "Oui" << QVariant(1);
        QTest::newRow("Non") << "Non" << QVariant(0);
        QTest::newRow("Yes in a French grid") << "Yes" << QVariant(1);
        QTest::newRow("no, lower case") << "no" << QVariant(0);
    }
    void boolean_cells_take_their_texts() {
        QFETCH(QString, text);
        QFETCH(QVariant, stored);
        auto grid = make_grid();
        rs->move_last(); // charlie, flag Null
        QVERIFY(grid->set_cell_text(c_flag, text));
        // Leaving charlie writes the optimistic edit, so the query sees it.
        rs->move_first();
        // this-> is needed because the fetched local named stored hides the member function.
        QCOMPARE(this->stored("select flag from items where name = 'charlie'").toInt(),
                 stored.toInt());
    }

    // Text that is no Boolean word is refused, and the cell keeps its old value.
    void boolean_cell_refuses_other_text() {
        auto grid = make_grid();
        rs->move_first();
        QVERIFY(!grid->set_cell_text(c_flag, "Peut-être"));
        QCOMPARE(grid->cell_text(c_flag), QString("Oui"));
    }

    void current_row_follows_the_recordset() {
        auto grid = make_grid();
        rs->move_first();
        QCOMPARE(grid->current_row(), 0);
        QCOMPARE(grid->currentIndex().row(), 0);
        rs->move_next();
        QCOMPARE(grid->currentIndex().row(), 1);
        rs->move_last();
        QCOMPARE(grid->currentIndex().row(), 2);
        // Past the last row, the grid has no current cell and current_row gives -1.
        rs->move_next(); // EOF: no current cell
        QVERIFY(!grid->currentIndex().isValid());
        QCOMPARE(grid->current_row(), -1);
    }

    // Moving in the grid moves the recordset: setting the index to row 2 lands on charlie, and Up
    // from there lands on bravo.
    void recordset_follows_the_grid() {
        auto grid = make_grid();
        rs->move_first();
        grid->setCurrentIndex(grid->model()->index(2, c_qty));
        QCOMPARE(rs->absolute_position(), 2);
        QCOMPARE(rs->field("name").toString(), QString("charlie"));
        QCOMPARE(grid->current_column(), int(c_qty));
        QTest::keyClick(grid.get(), Qt::Key_Up);
        QCOMPARE(rs->field("name").toString(), QString("bravo"));
    }

    // The first typed key opens the editor and Return commits it, raising cell_edited once with
    // the column. The quote in O'Neil checks that it reaches the database intact.
    void typed_edit_is_written_into_the_current_row() {
        auto grid = make_grid();
        rs->move_first();
        grid->setCurrentIndex(grid->model()->index(1, c_note));
        QSignalSpy edited(grid.get(), &ui::BoundGrid::cell_edited);
        type(grid.get(), "O'Neil");
        press(grid.get(), Qt::Key_Return);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).toInt(), int(c_note));
        QCOMPARE(rs->field("note").toString(), QString("O'Neil"));
        // The database still holds Null, because under optimistic locking the row is written only
        // on leaving it.
        QCOMPARE(stored("select note from items where name = 'bravo'"), QVariant());
        // Optimistic locking: moving off the row writes it.
        rs->move_first();
        QCOMPARE(stored("select note from items where name = 'bravo'").toString(),
                 QString("O'Neil"));
    }

    // A window may move the recordset from its cell_edited handler (as the
    // shot grid does after a distance is typed): the grid follows.
    void handler_may_move_the_recordset_after_an_edit() {
        // The handler moves to row 1 and column name while the edit is being committed. The test
        // checks that the editor is closed, that the grid's current cell follows, and that leaving
        // alpha wrote 55.
        auto grid = make_grid();
        rs->move_first();
        connect(grid.get(), &ui::BoundGrid::cell_edited, this, [&](int) {
            rs->move_next();
            grid->set_current_column(c_name);
        });
        grid->setCurrentIndex(grid->model()->index(0, c_qty));
        type(grid.get(), "55");
        press(grid.get(), Qt::Key_Return);
        QVERIFY(!grid->editing());
        QCOMPARE(rs->absolute_position(), 1);
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, c_name));
        QCOMPARE(stored("select qty from items where name = 'alpha'").toInt(), 55);
    }

    // Quotes of both kinds and accented letters go through set_cell_text, the recordset and the
    // database unchanged.
    void programmatic_text_keeps_quotes_and_accents() {
        auto grid = make_grid();
        rs->move_first();
        QVERIFY(grid->set_cell_text(c_note, "L'Été \"chaud\""));
        QCOMPARE(grid->cell_text(c_note), QString("L'Été \"chaud\""));
        rs->move_next();
        QCOMPARE(stored("select note from items where name = 'alpha'").toString(),
                 QString("L'Été \"chaud\""));
    }

    // An empty string is stored as Null, not as an empty text.
    void empty_text_writes_null() {
        auto grid = make_grid();
        rs->move_first();
        QVERIFY(grid->set_cell_text(c_note, ""));
        QVERIFY(rs->field("note").isNull());
    }

    // The hook runs once per setData, after the edit is in the row. It sets qty to the length of
    // the new name ("alphabet" gives 8), and the grid shows that change at once.
    void before_update_hook_sees_the_edit_and_may_change_the_row() {
        auto grid = make_grid();
        int calls = 0;
        grid->set_before_update([&](bool&) {
            ++calls;
            rs->set_field("qty", rs->field("name").toString().size());
        });
        rs->move_first();
        QVERIFY(grid->model()->setData(grid->model()->index(0, c_name), "alphabet"));
        QCOMPARE(calls, 1);
        QCOMPARE(rs->field("qty").toInt(), 8);
        QCOMPARE(grid->bound_model()->cell_text(0, c_qty), QString("8"));
    }

    // Setting cancel makes setData return false and raise no cell_edited. The field and the cell
    // keep "first", and leaving the row writes nothing.
    void cancelled_update_drops_the_edit() {
        auto grid = make_grid();
        grid->set_before_update([](bool& cancel) { cancel = true; });
        QSignalSpy edited(grid.get(), &ui::BoundGrid::cell_edited);
        rs->move_first();
        QVERIFY(!grid->model()->setData(grid->model()->index(0, c_note), "changed"));
        QCOMPARE(edited.count(), 0);
        QCOMPARE(rs->field("note").toString(), QString("first"));
        QCOMPARE(grid->bound_model()->cell_text(0, c_note), QString("first"));
        rs->move_next();
        QCOMPARE(stored("select note from items where name = 'alpha'").toString(),
                 QString("first"));
    }

    // A locked column refuses typed edits but not set_cell_text. The later part rebinds, with
    // set_columns and then set_data_member, to check that hidden, locked and width settings are
    // applied on binding. 1500 twips gives 100 pixels.
    void hidden_and_locked_columns() {
        auto grid = make_grid();
        grid->set_column_visible(c_qty, false);
        QVERIFY(grid->isColumnHidden(c_qty));
        QVERIFY(!grid->column_visible(c_qty));
        grid->set_column_locked(c_note, true);
        const auto* m = grid->bound_model();
        QVERIFY(!(m->flags(m->index(0, c_note)) & Qt::ItemIsEditable));
        QVERIFY(m->flags(m->index(0, c_name)) & Qt::ItemIsEditable);
        rs->move_first();
        grid->setCurrentIndex(grid->model()->index(0, c_note));
        type(grid.get(), "xyz");
        press(grid.get(), Qt::Key_Return);
        QCOMPARE(rs->field("note").toString(), QString("first"));
        // Code still writes a locked cell.
        QVERIFY(grid->set_cell_text(c_note, "by code"));
        QCOMPARE(rs->field("note").toString(), QString("by code"));
        // Settings made before binding hold after it.
        std::vector<ui::BoundColumn> columns = fixture_columns();
        columns[c_flag].visible = false;
        columns[c_qty].locked = true;
        columns[c_note].width_twips = 1500;
        grid->set_columns(columns);
        grid->set_data_member("items");
        QVERIFY(grid->isColumnHidden(c_flag));
        QVERIFY(!(m->flags(m->index(0, c_qty)) & Qt::ItemIsEditable));
        QCOMPARE(grid->columnWidth(c_note), 100);
    }

    // The expected numbers fit 15 twips per pixel, rounded: 2000 becomes 133, 700 becomes 46.7 and
    // so 47, and reading 47 pixels back gives 705 twips.
    void column_width_in_twips() {
        auto grid = make_grid();
        grid->set_column_width_twips(c_name, 2000);
        QCOMPARE(grid->columnWidth(c_name), 133);
        grid->set_column_width_twips(c_qty, 700);
        QCOMPARE(grid->columnWidth(c_qty), 47);
        QCOMPARE(grid->column_width_twips(c_qty), 705.0);
    }

    void key_filter_refuses_keys_in_its_column() {
        // Trace for the qty column: "a" is refused, so no editor opens. Then "4" opens one, "x" is
        // refused and "2" is taken, giving "42". Backspace leaves "4", and "7" makes "47".
        auto grid = make_grid();
        grid->set_column_key_filter(c_qty, ui::digits_only);
        rs->move_first();
        grid->setCurrentIndex(grid->model()->index(0, c_qty));
        type(grid.get(), "a"); // refused: no editor opens, nothing changes
        QVERIFY(!grid->editing());
        type(grid.get(), "4x2");
        press(grid.get(), Qt::Key_Backspace);
        type(grid.get(), "7");
        press(grid.get(), Qt::Key_Return);
        QCOMPARE(rs->field("qty").toString(), QString("47"));
        // Other columns are not filtered.
        grid->setCurrentIndex(grid->model()->index(0, c_note));
        type(grid.get(), "x1");
        press(grid.get(), Qt::Key_Return);
        QCOMPARE(rs->field("note").toString(), QString("x1"));
    }

    // A limit of 3 keeps only the first three typed characters, so "12345" stores "123".
    void max_length_stops_typing_at_the_limit() {
        auto grid = make_grid();
        grid->set_column_max_length(c_qty, 3);
        rs->move_first();
        grid->setCurrentIndex(grid->model()->index(0, c_qty));
        type(grid.get(), "12345");
        press(grid.get(), Qt::Key_Return);
        QCOMPARE(rs->field("qty").toString(), QString("123"));
    }

    // Only the flag column has a button, so a cell of the name column has an empty button rect.
    // Clicking the button's centre reports its column and makes row 1 current without opening an
    // editor.
    void cell_button_reports_its_column() {
        auto grid = make_grid();
        grid->set_column_button(c_flag, true);
        QSignalSpy clicked(grid.get(), &ui::BoundGrid::button_clicked);
        rs->move_first();
        const QModelIndex cell = grid->model()->index(1, c_flag);
        const QRect button = grid->button_rect(cell);
        QVERIFY(!button.isEmpty());
        QVERIFY(grid->button_rect(grid->model()->index(1, c_name)).isEmpty());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, button.center());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), int(c_flag));
        QCOMPARE(rs->absolute_position(), 1); // the clicked row became current
        QVERIFY(!grid->editing());
    }

    // A blank member name (" " here, and "" at the end) unbinds the grid and empties its model.
    // Rebinding reopens the recordset, which was closed and given a new command. Its filter qty >=
    // 20 leaves bravo and charlie, 2 rows, and a row added by add_new shows at once as a third
    // row.
    void detach_and_reattach_read_the_rows_again() {
        auto grid = make_grid();
        grid->set_data_member(" ");
        QCOMPARE(grid->model()->rowCount(), 0);
        QVERIFY(grid->recordset() == nullptr);
        rs->close();
        rs->set_command_text("select * from items where qty >= 20 order by name");
        grid->set_data_member("items");
        QVERIFY(rs->is_open());
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->bound_model()->cell_text(0, c_name), QString("bravo"));
        // Rows added by the recordset show at once.
        rs->add_new();
        QCOMPARE(grid->model()->rowCount(), 3);
        grid->set_data_member("");
        QCOMPARE(grid->model()->rowCount(), 0);
    }

    // The trigger refuses the write made on leaving row 0. The test expects a critical message
    // that carries the driver's text, the recordset and the grid to stay on row 0, and the unsaved
    // edit to remain in the row.
    void refused_write_on_move_is_reported_and_keeps_the_row() {
        auto grid = make_grid();
        rs->move_first();
        QVERIFY(grid->set_cell_text(c_note, "refuse"));
        grid->setCurrentIndex(grid->model()->index(2, c_name));
        QCOMPARE(ui::seam::shown_icons().value(0), ui::Icon::Critical);
        QVERIFY(ui::seam::last_shown().contains("note refused"));
        QCOMPARE(rs->absolute_position(), 0);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(rs->field("note").toString(), QString("refuse")); // the edit is kept
    }

    // Under batch locking, moving off an edited row writes nothing, and the cell still shows the
    // pending value. update_batch is what stores it.
    void batch_edits_stay_pending_until_batch_update() {
        make_recordset(data::LockType::BatchOptimistic);
        auto grid = make_grid();
        rs->move_first();
        QVERIFY(grid->model()->setData(grid->model()->index(0, c_note), "pending"));
        grid->setCurrentIndex(grid->model()->index(1, c_note));
        QCOMPARE(stored("select note from items where name = 'alpha'").toString(),
                 QString("first"));
        QCOMPARE(grid->bound_model()->cell_text(0, c_note), QString("pending"));
        rs->update_batch();
        QCOMPARE(stored("select note from items where name = 'alpha'").toString(),
                 QString("pending"));
    }
};

QTEST_MAIN(TestBoundGrid)
#include "test_bound_grid.moc"
