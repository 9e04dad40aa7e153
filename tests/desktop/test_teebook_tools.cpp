/*
 * Checks the teeBook_tools helpers against tables of cases: the formatting of date keys, padding
 * with spaces or zeros, tee colour names, name keys, the left edge of a child window, and the
 * growth of Main_module's list of round dates. Each *_data slot builds rows that Qt Test feeds one
 * by one to the slot of the same name, which fetches the columns by name and compares. cleanup
 * resets Main_module's globals after every test function, so round dates and counts added by one
 * test never reach the next.
 */
#include "desktop/shell/Main_module.h"
#include "desktop/shell/child_form_protocol.h"
#include "desktop/shell/core/teeBook_tools.h"

#include <QtTest>

using namespace teeBook_tools;

class TestTeeBookTools : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Main_module::reset_globals(); }

    void format_stamp_data() {
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QString>("expected");
        // Characters past the fourteen of a full key are ignored: "20260614083005XYZ" formats the
        // same as the full key.
        QTest::newRow("full key") << QVariant("20260614083005") << "2026-06-14 08:30:05";
        QTest::newRow("longer key") << QVariant("20260614083005XYZ") << "2026-06-14 08:30:05";
        // The key is cut at fixed places whatever its length, so a date alone keeps every
        // separator and leaves the time empty.
        QTest::newRow("date only") << QVariant("20260614") << "2026-06-14 ::";
        // "20261" splits as year 2026, month "1" and nothing further, so only the cut positions
        // that the key reaches get text.
        QTest::newRow("short") << QVariant("20261") << "2026-1- ::";
        // Empty and null keys both come back as the bare separators.
        QTest::newRow("empty") << QVariant("") << "-- ::";
        QTest::newRow("null") << QVariant() << "-- ::";
    }
    void format_stamp() {
        QFETCH(QVariant, key);
        QFETCH(QString, expected);
        QCOMPARE(teeBook_tools::format_stamp(key), expected);
    }

    void pad_spaces_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        // The trimmed "Pine Valley" has 11 characters, so 9 spaces bring it to 20.
        QTest::newRow("trimmed then padded") << "  Pine Valley  " << 20 << "Pine Valley         ";
        QTest::newRow("exact width") << "ABCDE" << 5 << "ABCDE";
        QTest::newRow("empty") << "" << 3 << "   ";
        // A name longer than the width comes back trimmed, not cut or padded.
        QTest::newRow("longer than width")
            << " Royal Montreal Golf Club " << 10 << "Royal Montreal Golf Club";
    }
    void pad_spaces() {
        QFETCH(QString, input);
        QFETCH(int, width);
        QFETCH(QString, expected);
        // pad_spaces changes its argument in place and also returns it, so both the result and the
        // copy must equal the expectation.
        QString s = input;
        QCOMPARE(teeBook_tools::pad_spaces(s, width), expected);
        QCOMPARE(s, expected);
    }

    void zero_pad_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one digit") << "7" << 2 << "07";
        // Blanks are trimmed before padding, so " 12 " already fills the width of 2.
        QTest::newRow("blanks") << " 12 " << 2 << "12";
        QTest::newRow("longer") << "123" << 2 << "123";
        QTest::newRow("empty") << "" << 2 << "00";
    }
    void zero_pad() {
        QFETCH(QString, input);
        QFETCH(int, width);
        QFETCH(QString, expected);
        // zero_pad, like pad_spaces, works on its argument in place.
        QString s = input;
        QCOMPARE(teeBook_tools::zero_pad(s, width), expected);
        QCOMPARE(s, expected);
    }

    void tee_color_name_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("french");
        QTest::addColumn<QString>("english");
        QTest::newRow("0") << "0"
                           << "BLANC"
                           << "White";
        QTest::newRow("3 with blanks") << " 3 "
                                       << "OR"
                                       << "Gold";
        QTest::newRow("4") << "4"
                           << "Bronze"
                           << "Bronze";
        QTest::newRow("7") << "7"
                           << "Noir"
                           << "Black";
        // The code is trimmed, as " 3 " shows, but "03" gets no name although it reads as 3: only
        // the single characters 0 to 7 are named here.
        QTest::newRow("two digits") << "03"
                                    << ""
                                    << "";
        QTest::newRow("8") << "8"
                           << ""
                           << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("letter") << "A"
                                << ""
                                << "";
    }
    void tee_color_name() {
        QFETCH(QString, code);
        QFETCH(QString, french);
        QFETCH(QString, english);
        // The second argument chooses the French name when true and the English one when false.
        QCOMPARE(teeBook_tools::tee_color_name(code, true), french);
        QCOMPARE(teeBook_tools::tee_color_name(code, false), english);
    }

    void name_key_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last_after");
        QTest::addColumn<QString>("first_after");
        QTest::addColumn<int>("key");
        // The expected keys add the Windows-1252 values of the trimmed, upper-cased names and 2
        // for each character: SMITH is 389, JOHN 303, and 9 letters add 18, giving 710.
        QTest::newRow("plain") << "Smith"
                               << "John"
                               << "SMITH"
                               << "JOHN" << 710;
        QTest::newRow("blanks trimmed") << "  Smith "
                                        << " John"
                                        << "SMITH"
                                        << "JOHN" << 710;
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "" << 0;
        // É is 201 in Windows-1252.
        QTest::newRow("accented") << ""
                                  << "éric"
                                  << ""
                                  << "ÉRIC" << 201 + 82 + 73 + 67 + 8;
        // œ is 0x9C, its capital Œ 0x8C: not Latin-1.
        QTest::newRow("windows-1252 only") << "œ"
                                           << ""
                                           << "Œ"
                                           << "" << 0x8C + 2;
        // The euro sign is 0x80 in Windows-1252 and has no capital, so the name stays as it is.
        QTest::newRow("euro sign") << "€"
                                   << ""
                                   << "€"
                                   << "" << 0x80 + 2;
        // ß has no one-letter capital: it stays.
        QTest::newRow("sharp s") << "ß"
                                 << ""
                                 << "ß"
                                 << "" << 0xDF + 2;
        // A letter outside the code page counts as '?'.
        QTest::newRow("outside the code page") << "ж"
                                               << ""
                                               << "ж"
                                               << "" << '?' + 2;
    }
    // name_key trims and upper-cases both names in place, which the last two comparisons check.
    void name_key() {
        QFETCH(QString, last);
        QFETCH(QString, first);
        QFETCH(QString, last_after);
        QFETCH(QString, first_after);
        QFETCH(int, key);
        QCOMPARE(teeBook_tools::name_key(last, first), key);
        QCOMPARE(last, last_after);
        QCOMPARE(first, first_after);
    }

    void child_left_edge_data() {
        QTest::addColumn<double>("main_width");
        QTest::addColumn<double>("child_width");
        QTest::addColumn<int>("left");
        // (14940 - 7500) / 2 = 3720 twips from the main window's left edge.
        QTest::newRow("even difference") << 14940.0 << 7500.0 << 3720;
        // 7439 / 2 = 3719.5 comes back as 3719.
        QTest::newRow("odd difference rounds down") << 14940.0 << 7501.0 << 3719;
        QTest::newRow("same width") << 9000.0 << 9000.0 << 0;
        // -1 / 2 = -0.5 comes back as -1, not 0: halves go down, even below zero.
        QTest::newRow("wider child, odd") << 9000.0 << 9001.0 << -1;
        QTest::newRow("wider child") << 9000.0 << 12000.0 << -1500;
    }
    void child_left_edge() {
        QFETCH(double, main_width);
        QFETCH(double, child_width);
        QFETCH(int, left);
        QCOMPARE(child_left_twips(main_width, child_width), left);
    }

    // Adds 400 dates and expects the count and the list both to reach 400, with nothing dropped or
    // refused.
    void round_dates_grow_without_a_cap() {
        for (int i = 0; i < 400; ++i)
            Main_module::add_round_date(QString("2026%1").arg(i, 10, 10, QChar('0')));
        QCOMPARE(Main_module::round_count, 400);
        QCOMPARE(Main_module::round_dates.size(), 400);
        QCOMPARE(Main_module::round_dates.at(399), QString("20260000000399"));
    }
};

QTEST_MAIN(TestTeeBookTools)
#include "test_teebook_tools.moc"
