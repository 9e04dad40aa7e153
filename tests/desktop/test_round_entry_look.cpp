#include "tests/desktop/new_round_fixture.h"

// What the round-entry window shows: its captions whole and the
// temperature box.
class TestRoundWindowLook : public QObject, public NewRoundFixture {
    Q_OBJECT

private slots:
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
            QVERIFY(w.TabStrip1->select_tab(18));
            QVERIFY(w.Frame7->isVisibleTo(&w));
            for (QWidget* c : w.findChildren<QWidget*>()) {
                QString caption;
                if (auto* label = qobject_cast<QLabel*>(c))
                    caption = label->text();
                else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c))
                    caption = static_cast<QAbstractButton*>(c)->text();
                if (caption.isEmpty())
                    continue;
                if (c->fontMetrics().horizontalAdvance(caption) > c->contentsRect().width())
                    cut << c->objectName() + ": " + caption;
                for (QObject* o : c->parentWidget()->children()) {
                    auto* box = qobject_cast<QWidget*>(o);
                    if (box && (qobject_cast<QLineEdit*>(box) || qobject_cast<QSpinBox*>(box)) &&
                        box->isVisibleTo(&w) && box->geometry().intersects(c->geometry()))
                        cut << c->objectName() + " under " + box->objectName();
                }
            }
            for (QGroupBox* frame : w.findChildren<QGroupBox*>())
                if (frame->fontMetrics().horizontalAdvance(frame->title()) + 16 > frame->width())
                    cut << frame->objectName() + ": " + frame->title();
            QVERIFY(!w.UpDown1->findChild<QLineEdit*>()->isVisibleTo(w.UpDown1));
            QVERIFY(w.TabStrip2->select_tab(2));
            QHeaderView* header = w.details->horizontalHeader();
            const int margin =
                header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int c = 0; c < header->count(); ++c) {
                const QString caption =
                    w.details->model()->headerData(c, Qt::Horizontal).toString();
                if (!w.details->isColumnHidden(c) &&
                    header->fontMetrics().horizontalAdvance(caption) + 2 * margin >
                        header->sectionSize(c))
                    cut << "heading " + caption;
            }
            ui::seam::set_next_answer(ui::Answer::No);
            w.Command1[2]->click();
        });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" / ")));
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
            QVERIFY(QTest::qWaitForWindowActive(&w));
            ui::seam::clear();
            w.UpDown1->setFocus();
            w.UpDown1->selectAll();
            QTest::keyClicks(w.UpDown1, keys);
            QCOMPARE(ui::seam::shown(), QStringList{told});
            QCOMPARE(w.UpDown1->value(), kept);
            QCOMPARE(w.Text1->text(), text::signed_number_text(kept) + " C");
            w.Command1[4]->click();
        });
        QCOMPARE(rows("SELECT temperature FROM games2").value(0).value(0).toInt(), kept);
    }
};

QTEST_MAIN(TestRoundWindowLook)
#include "test_round_entry_look.moc"
