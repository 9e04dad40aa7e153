/*
 * Checks how the round-entry window looks and how its temperature spinner takes input, each test
 * opening a new round through the fixture and working on the window inside the lambda it passes.
 * The layout tests gather every fault into a list while the window is open and assert on the whole
 * list after it has closed, so one run names every cut caption at once. Data rows repeat each
 * check in French and English, and the temperature tests read games2 afterwards to see what the
 * round stored.
 */
#include "tests/desktop/new_round_fixture.h"
#include "tests/support/wait_limit.h"

#include <QMenu>
#include <QScrollBar>

// What the round-entry window shows: its captions and grid whole and the
// temperature box.
class TestRoundWindowLook : public QObject, public NewRoundFixture {
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around every test function and every data row, so each row
    // starts from the fixture's fresh state.
    void init() { start(); }
    void cleanup() { stop(); }

    // Every caption of the window shows whole, beside its box and not under
    // it: labels, frame titles, the totals of the last hole and the grid's
    // headings; the temperature spinner shows only its arrows.
    void every_caption_shows_whole_data() {
        QTest::addColumn<bool>("french");
        QTest::newRow("French") << true;
        QTest::newRow("English") << false;
    }
    void every_caption_shows_whole() {
        QFETCH(bool, french);
        QStringList cut;
        run_new_round(french, [&](RoundEntryForm& w) {
            // Hole 18 is chosen so that Frame7, with the last hole's totals, is shown and its
            // captions are measured with the rest.
            QVERIFY(w.TabStrip1->select_tab(18));
            QVERIFY(w.Frame7->isVisibleTo(&w));
            // Only labels, check boxes and radio buttons yield a caption; any other widget keeps
            // an empty one and is skipped.
            for (QWidget* c : w.findChildren<QWidget*>()) {
                QString caption;
                if (auto* label = qobject_cast<QLabel*>(c))
                    caption = label->text();
                else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c))
                    caption = static_cast<QAbstractButton*>(c)->text();
                if (caption.isEmpty())
                    continue;
                // A caption is cut when its advance in the widget's own font exceeds the contents
                // width, e.g. 82 pixels of text in a 78-pixel contents rect.
                if (c->fontMetrics().horizontalAdvance(caption) > c->contentsRect().width())
                    cut << c->objectName() + ": " + caption;
                // Only siblings are compared, because geometry() is in the parent's coordinates; a
                // visible line edit or spin box whose rectangle meets the caption's means the
                // caption lies under it.
                for (QObject* o : c->parentWidget()->children()) {
                    auto* box = qobject_cast<QWidget*>(o);
                    if (box && (qobject_cast<QLineEdit*>(box) || qobject_cast<QSpinBox*>(box)) &&
                        box->isVisibleTo(&w) && box->geometry().intersects(c->geometry()))
                        cut << c->objectName() + " under " + box->objectName();
                }
            }
            // A frame title must fit with 16 pixels to spare within the group box's width.
            for (QGroupBox* frame : w.findChildren<QGroupBox*>())
                if (frame->fontMetrics().horizontalAdvance(frame->title()) + 16 > frame->width())
                    cut << frame->objectName() + ": " + frame->title();
            // The spinner's inner line edit must stay hidden, leaving only the arrows to be seen.
            QVERIFY(!w.UpDown1->findChild<QLineEdit*>()->isVisibleTo(w.UpDown1));
            // The second tab of TabStrip2 shows the details grid whose headings are measured next.
            QVERIFY(w.TabStrip2->select_tab(2));
            QHeaderView* header = w.details->horizontalHeader();
            // The header margin applies on both sides of a heading, hence twice the metric below.
            const int margin =
                header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int c = 0; c < header->count(); ++c) {
                const QString caption =
                    w.details->model()->headerData(c, Qt::Horizontal).toString();
                // Hidden columns are skipped, since their section size need not fit anything.
                if (!w.details->isColumnHidden(c) &&
                    header->fontMetrics().horizontalAdvance(caption) + 2 * margin >
                        header->sectionSize(c))
                    cut << "heading " + caption;
            }
            // No is queued as the answer to the question Command1[2] raises, so no dialog waits
            // for input while the window closes.
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
        // Asserted only after run_new_round returns, with every fault joined into one message.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" / ")));
    }

    // Detailed entry's grid shows every column within its width, without
    // scrolling, in both languages: each heading whole (bold, as the current
    // column's heading is drawn) and each item a menu puts in a cell whole.
    void every_grid_column_shows_whole_in_the_grid_data() {
        QTest::addColumn<bool>("french");
        QTest::newRow("French") << true;
        QTest::newRow("English") << false;
    }
    void every_grid_column_shows_whole_in_the_grid() {
        QFETCH(bool, french);
        QStringList cut;
        run_new_round(french, [&](RoundEntryForm& w) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w, testsupport::wait_limit_ms));
            QVERIFY(w.TabStrip2->select_tab(2));
            // Events are processed so the tab switch has laid out the grid before widths are read.
            QApplication::processEvents();
            ui::BoundGrid& g = *w.details;
            QHeaderView* header = g.horizontalHeader();
            QFont bold = header->font();
            bold.setBold(true);
            const int header_margin =
                2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            // An item needs the focus frame's horizontal margin plus one pixel on each side.
            const int item_margin =
                2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
            const auto items = [](QMenu* menu) {
                QStringList texts;
                for (const QAction* a : menu->actions())
                    texts << a->text();
                return texts;
            };
            // Menus are keyed by column; column 4 takes its two unit words directly rather than
            // from a menu, and columns 6 to 9 share the items of mon.
            QMap<int, QStringList> menus{
                {2, items(w.mSticks)},
                {4, french ? QStringList{"Pieds", "Verges"} : QStringList{"Feets", "Yards"}},
                {5, items(w.mshot)},
                {10, items(w.mAlle)},
                {11, items(w.mpen)}};
            for (int c = 6; c <= 9; ++c)
                menus[c] = items(w.mon);
            for (int c = 0; c < header->count(); ++c) {
                if (g.isColumnHidden(c))
                    continue;
                const QString caption = g.model()->headerData(c, Qt::Horizontal).toString();
                // A column whose right edge passes the viewport's width could only be seen by
                // scrolling.
                if (g.columnViewportPosition(c) + g.columnWidth(c) > g.viewport()->width())
                    cut << caption + " beyond the grid's edge";
                if (QFontMetrics(bold).horizontalAdvance(caption) + header_margin >
                    header->sectionSize(c))
                    cut << "heading " + caption;
                // The cell button's width is taken from row 0; an item fits only if text, margins
                // and button together stay within the column, e.g. 60 + 6 + 18 = 84 fails in an
                // 80-pixel column.
                const int button = g.button_rect(g.model()->index(0, c)).width();
                for (const QString& text : menus.value(c))
                    if (g.fontMetrics().horizontalAdvance(text) + item_margin + button >
                        g.columnWidth(c))
                        cut << caption + ": " + text;
            }
            // A maximum of 0 means the grid has no horizontal scrolling at all.
            QCOMPARE(g.horizontalScrollBar()->maximum(), 0);
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" / ")));
    }

    // The temperature box shows only its arrows: the first key of a number
    // typed after a click on it, or after its arrows set it, replaces the
    // value (never a digit in front of the hidden one); the box beside it
    // shows, and the round stores, what was set.
    void the_temperature_box_takes_what_the_golfer_sets_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<int>("steps"); // arrow steps before the typing
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("set");
        QTest::newRow("French, a click then 5") << true << 0 << "5" << 5;
        QTest::newRow("English, a click then 5") << false << 0 << "5" << 5;
        QTest::newRow("English, a click then 25") << false << 0 << "25" << 25;
        QTest::newRow("French, up twice then 7") << true << 2 << "7" << 7;
        QTest::newRow("English, down once then -12") << false << -1 << "-12" << -12;
        QTest::newRow("French, arrows only") << true << -4 << "" << -4;
    }
    void the_temperature_box_takes_what_the_golfer_sets() {
        QFETCH(bool, french);
        QFETCH(int, steps);
        QFETCH(QString, keys);
        QFETCH(int, set);
        run_new_round(french, [&](RoundEntryForm& w) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w, testsupport::wait_limit_ms));
            // Messages are cleared so that only those raised by this typing are compared below.
            ui::seam::clear();
            // What a click leaves: the focus, the caret before the hidden
            // number and nothing selected.
            w.UpDown1->setFocus(Qt::MouseFocusReason);
            auto* number = w.UpDown1->findChild<QLineEdit*>();
            number->deselect();
            number->setCursorPosition(0);
            // The arrows-only row expects -4 after stepping by -4, so these rows take 0 as the
            // starting value; stepBy with a negative count steps down.
            if (steps)
                w.UpDown1->stepBy(steps);
            QTest::keyClicks(w.UpDown1, keys);
            QCOMPARE(ui::seam::shown(), QStringList());
            QCOMPARE(w.UpDown1->value(), set);
            // Text1 echoes the spinner's value as signed text followed by " C".
            QCOMPARE(w.Text1->text(), text::signed_number_text(set) + " C");
            // OK stores the round and closes the window, which is why is_loaded must be false.
            w.Command1[4]->click();
            QVERIFY(!w.is_loaded());
        });
        // The stored temperature is read after the window has gone, from the single games2 row the
        // round wrote.
        QCOMPARE(rows("SELECT temperature FROM games2").value(0).value(0).toInt(), set);
    }

    // A temperature typed beyond the spinner's stops is refused with a word
    // in the window's language, not cut silently.
    void a_temperature_out_of_range_is_refused_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("told");
        QTest::newRow("99, English")
            << false << "99" << 9 << "The temperature must be between -30 and 50.";
        QTest::newRow("-45, French")
            << true << "-45" << -4 << "La température doit être entre -30 et 50.";
    }
    void a_temperature_out_of_range_is_refused() {
        QFETCH(bool, french);
        QFETCH(QString, keys);
        QFETCH(int, kept);
        QFETCH(QString, told);
        run_new_round(french, [&](RoundEntryForm& w) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w, testsupport::wait_limit_ms));
            ui::seam::clear();
            w.UpDown1->setFocus();
            // With everything selected, the first key replaces the value; "99" is taken as 9, then
            // the second 9 would give 99 above 50 and is refused, leaving 9; "-45" keeps -4, since
            // -45 is below -30.
            w.UpDown1->selectAll();
            QTest::keyClicks(w.UpDown1, keys);
            QCOMPARE(ui::seam::shown(), QStringList{told});
            QCOMPARE(w.UpDown1->value(), kept);
            QCOMPARE(w.Text1->text(), text::signed_number_text(kept) + " C");
            w.Command1[4]->click();
        });
        // The kept value, not the refused one, is what the round stores.
        QCOMPARE(rows("SELECT temperature FROM games2").value(0).value(0).toInt(), kept);
    }
};

// QTEST_MAIN supplies the main function that runs every slot of this class.
QTEST_MAIN(TestRoundWindowLook)
#include "test_round_entry_look.moc"
