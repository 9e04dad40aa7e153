/*
 * Tests key filters on line edits and the twips helpers. A filter sees each typed key as an int
 * and can let it through, change it, or set it to key_bell so that it is not typed. Installing a
 * filter again replaces the previous one, and an empty one removes filtering. Twips convert to
 * pixels at fifteen per pixel.
 */
#include "platform/ui/key_filter.h"
#include "platform/ui/twips.h"

#include <QLineEdit>
#include <QtTest>

class TestKeyFilter : public QObject {
    Q_OBJECT
private slots:
    void digits_filter_refuses_letters_and_keeps_backspace() {
        QLineEdit edit;
        ui::install_key_filter(&edit, ui::digits_only);
        // The letter, the minus sign and the space are refused, so only the digits reach the text.
        QTest::keyClicks(&edit, "1a2-3 ");
        QCOMPARE(edit.text(), QString("123"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QString("12"));
    }

    void filter_can_change_a_character() {
        QLineEdit edit;
        ui::install_key_filter(&edit, [](int& key) {
            // Subtracting 32 turns ASCII a–z into A–Z. Other keys, including the accented é sent
            // below, pass unchanged.
            if (key >= 'a' && key <= 'z')
                key -= 32;
        });
        QTest::keyClicks(&edit, "ab1");
        // A key press that carries only text, with key code 0.
        QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QString("é"));
        QCoreApplication::sendEvent(&edit, &accented);
        QCOMPARE(edit.text(), QString("AB1é"));
    }

    void second_install_replaces_the_first() {
        QLineEdit edit;
        ui::install_key_filter(&edit, ui::digits_only);
        // Replaces digits_only, so the letter a now gets through while x is turned into the bell
        // and dropped.
        ui::install_key_filter(&edit, [](int& key) {
            if (key == 'x')
                key = ui::key_bell;
        });
        QTest::keyClicks(&edit, "ax1");
        QCOMPARE(edit.text(), QString("a1"));
        // An empty filter lets every key through.
        ui::install_key_filter(&edit, {});
        QTest::keyClicks(&edit, "x");
        QCOMPARE(edit.text(), QString("a1x"));
    }

    void twips_convert_at_fifteen_to_the_pixel_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("exact") << 12000.0 << 800;
        // 40 / 15 ≈ 2.67 gives 3 and 23 / 15 ≈ 1.53 gives 2, so the conversion rounds to the
        // nearest pixel. -1500 / 15 gives -100.
        QTest::newRow("rounds down") << 40.0 << 3;
        QTest::newRow("rounds up") << 23.0 << 2;
        QTest::newRow("negative") << -1500.0 << -100;
    }
    void twips_convert_at_fifteen_to_the_pixel() {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(ui::to_pixels(twips), pixels);
    }

    void widget_geometry_in_twips() {
        QWidget w;
        // 150, 600, 12000 and 5700 twips divided by 15 give 10, 40, 800 and 380 pixels.
        ui::set_geometry_twips(&w, 150, 600, 12000, 5700);
        QCOMPARE(w.geometry(), QRect(10, 40, 800, 380));
        // Read back from the 800 and 40 pixel values, the width and top come out at 12000 and 600
        // twips again.
        QCOMPARE(ui::width_twips(&w), 12000.0);
        QCOMPARE(ui::top_twips(&w), 600.0);
    }
};

QTEST_MAIN(TestKeyFilter)
#include "test_key_filter.moc"
