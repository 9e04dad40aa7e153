/*
 * Checks the text and number conversions against expected values in data tables. Each `_data` slot
 * fills a table, and QTest then calls the slot of the same name once per row, reading the columns
 * back with QFETCH. The areas covered are number formatting, the `val` and whole-text parsers,
 * half-even rounding, and 16- and 32-bit conversions that raise ConversionError. One test changes
 * the process-wide LC_NUMERIC setting and sets it back afterwards.
 */
#include "platform/text/conversions.h"
#include "platform/text/number_text.h"

#include <QtTest>
#include <clocale>
#include <cmath>

class TestTextConversions : public QObject {
    Q_OBJECT
private slots:
    // In the signed form a non-negative value starts with a blank and -0 prints as " 0". Both
    // forms stop at 15 significant digits: 2/3 becomes .666666666666667, and a 16-digit whole
    // number goes to E+15 form. The signed form drops the zero before the point and the plain form
    // keeps it. 0.0001 stays plain, but 0.00001 switches to 1E-05.
    void number_forms_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("signed_form");
        QTest::addColumn<QString>("plain_form");
        QTest::newRow("zero") << 0.0 << " 0"
                              << "0";
        QTest::newRow("negative zero") << -0.0 << " 0"
                                       << "0";
        QTest::newRow("whole") << 710.0 << " 710"
                               << "710";
        QTest::newRow("negative whole") << -5.0 << "-5"
                                        << "-5";
        QTest::newRow("decimal") << 12.3 << " 12.3"
                                 << "12.3";
        QTest::newRow("half") << 0.5 << " .5"
                              << "0.5";
        QTest::newRow("negative fraction") << -0.25 << "-.25"
                                           << "-0.25";
        QTest::newRow("15 significant digits") << 2.0 / 3.0 << " .666666666666667"
                                               << "0.666666666666667";
        QTest::newRow("15 digits whole") << 123456789012345.0 << " 123456789012345"
                                         << "123456789012345";
        QTest::newRow("16 digits rounds") << 1234567890123456.0 << " 1.23456789012346E+15"
                                          << "1.23456789012346E+15";
        QTest::newRow("small stays plain") << 0.0001 << " .0001"
                                           << "0.0001";
        QTest::newRow("tiny exponent") << 0.00001 << " 1E-05"
                                       << "1E-05";
        QTest::newRow("no trailing zeros") << 3.5 << " 3.5"
                                           << "3.5";
    }
    // Both forms are checked on the same value so that a row covers the signed and the plain
    // formatter together.
    void number_forms() {
        QFETCH(double, value);
        QFETCH(QString, signed_form);
        QFETCH(QString, plain_form);
        QCOMPARE(text::signed_number_text(value), signed_form);
        QCOMPARE(text::number_text(value), plain_form);
    }

    void number_text_ignores_a_comma_locale() {
        // A null locale argument only queries the setting. The result is copied because the
        // standard lets a later setlocale call overwrite the string it points to.
        const char* old = std::setlocale(LC_NUMERIC, nullptr);
        QByteArray saved = old ? QByteArray(old) : QByteArray("C");
        // A failed setlocale leaves the setting unchanged, so the second locale is tried only when
        // the first is missing. If neither is installed, the test is skipped with the locale
        // untouched.
        if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") &&
            !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            QSKIP("no locale with a decimal comma installed");
        // Under a decimal-comma locale, the formatter, `val` and the rounding are all still
        // expected to use a point.
        QCOMPARE(text::signed_number_text(12.5), QString(" 12.5"));
        QCOMPARE(text::val("12.5"), 12.5);
        QCOMPARE(text::round_half_even(12.25, 1), 12.2);
        // Restores the saved setting so the tests that run after this one in the same process see
        // the original locale.
        std::setlocale(LC_NUMERIC, saved.constData());
    }

    // `val` reads from the start of the text and skips blanks anywhere, so "1 2 3" gives 123. It
    // stops at the first character that cannot continue the number, such as a second point or a
    // comma. With no number at all, including a lone sign, the result is 0. D works as an exponent
    // letter like E: 2d3 is 2×10³. "&H" reads hex and "&O" reads octal: &O17 = 1×8+7 = 15. Hex
    // wraps to 16 bits, so &HFFFF (65535) reads as -1.
    void val_reads_the_leading_number_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<double>("expected");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("leading blanks") << "   42" << 42.0;
        QTest::newRow("trailing words") << "12.5 yards" << 12.5;
        QTest::newRow("blanks inside") << "1 2 3" << 123.0;
        QTest::newRow("sign") << "-7" << -7.0;
        QTest::newRow("plus sign") << "+7" << 7.0;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("negative point first") << "-.5" << -0.5;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("comma stops") << "12,5" << 12.0;
        QTest::newRow("exponent") << "1.5E2" << 150.0;
        QTest::newRow("D exponent") << "2d3" << 2000.0;
        QTest::newRow("bare E") << "3E" << 3.0;
        QTest::newRow("hex") << "&H1F" << 31.0;
        QTest::newRow("hex 16-bit wraps") << "&HFFFF" << -1.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("only a sign") << "-" << 0.0;
    }
    void val_reads_the_leading_number() {
        QFETCH(QString, input);
        QFETCH(double, expected);
        QCOMPARE(text::val(input), expected);
    }

    // Unlike `val`, the whole text must be one number. Blanks are allowed around it but not inside
    // it, and empty text, blank text or a lone point are not numbers.
    void parse_number_needs_the_whole_text_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("value");
        QTest::newRow("digits") << "123" << true << 123.0;
        QTest::newRow("blanks around") << " 12.5 " << true << 12.5;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << " " << false << 0.0;
        QTest::newRow("trailing letter") << "12a" << false << 0.0;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("inner blank") << "1 2" << false << 0.0;
        QTest::newRow("negative") << "-3" << true << -3.0;
    }
    void parse_number_needs_the_whole_text() {
        QFETCH(QString, input);
        QFETCH(bool, numeric);
        QFETCH(double, value);
        // `is_numeric` and `parse_number` must agree on every row.
        QCOMPARE(text::is_numeric(input), numeric);
        auto n = text::parse_number(input);
        QCOMPARE(n.has_value(), numeric);
        // The value is compared only when one is expected, because an empty optional has nothing
        // to dereference.
        if (numeric)
            QCOMPARE(*n, value);
    }

    // Ties go to the even neighbour at the requested number of decimals. 2.5 gives 2, 3.5 gives 4,
    // and 12.25 at one decimal gives 12.2. A value just past the tie, like 2.51, rounds away from
    // it.
    void round_half_even_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        QTest::newRow("2.5") << 2.5 << 0 << 2.0;
        QTest::newRow("3.5") << 3.5 << 0 << 4.0;
        QTest::newRow("-2.5") << -2.5 << 0 << -2.0;
        QTest::newRow("-3.5") << -3.5 << 0 << -4.0;
        QTest::newRow("2.51") << 2.51 << 0 << 3.0;
        QTest::newRow("12.25 one decimal") << 12.25 << 1 << 12.2;
        QTest::newRow("12.75 one decimal") << 12.75 << 1 << 12.8;
        QTest::newRow("0.285 two decimals") << 0.285 << 2 << 0.28;
        QTest::newRow("12.34 one decimal") << 12.34 << 1 << 12.3;
        QTest::newRow("whole at one decimal") << 12.0 << 1 << 12.0;
        QTest::newRow("whole, no decimals") << -7.0 << 0 << -7.0;
    }
    void round_half_even() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        QCOMPARE(text::round_half_even(value, decimals), expected);
    }

    // INT_MIN in an expected column marks a row whose conversion must raise, and "error" gives the
    // description it must carry. Text and doubles round half-even (12.5 to 12, 13.5 to 14), and
    // True converts to -1. 32768 overflows only the 16-bit conversion, while 3e9 overflows both. A
    // typed null and an invalid QVariant both raise "Invalid use of Null".
    void whole_number_conversions_data() {
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("expected16"); // INT_MIN: raises
        QTest::addColumn<qint64>("expected32");
        QTest::addColumn<QString>("error");
        const int raises = INT_MIN;
        QTest::newRow("text") << QVariant("12") << 12 << qint64(12) << "";
        QTest::newRow("text half even") << QVariant("12.5") << 12 << qint64(12) << "";
        QTest::newRow("double half even") << QVariant(13.5) << 14 << qint64(14) << "";
        QTest::newRow("16-bit top") << QVariant(32767) << 32767 << qint64(32767) << "";
        QTest::newRow("16-bit bottom") << QVariant(-32768) << -32768 << qint64(-32768) << "";
        QTest::newRow("beyond 16-bit") << QVariant(32768) << raises << qint64(32768) << "Overflow";
        QTest::newRow("beyond 32-bit") << QVariant(3e9) << raises << qint64(INT_MIN) << "Overflow";
        QTest::newRow("64-bit whole") << QVariant(qint64(-7)) << -7 << qint64(-7) << "";
        QTest::newRow("64-bit beyond 32-bit")
            << QVariant(qint64(3000000000)) << raises << qint64(INT_MIN) << "Overflow";
        QTest::newRow("typed null") << QVariant(QMetaType::fromType<qlonglong>()) << raises
                                    << qint64(INT_MIN) << "Invalid use of Null";
        QTest::newRow("True") << QVariant(true) << -1 << qint64(-1) << "";
        QTest::newRow("null") << QVariant() << raises << qint64(INT_MIN) << "Invalid use of Null";
        QTest::newRow("empty text") << QVariant("") << raises << qint64(INT_MIN) << "Type mismatch";
        QTest::newRow("word") << QVariant("abc") << raises << qint64(INT_MIN) << "Type mismatch";
    }
    void whole_number_conversions() {
        QFETCH(QVariant, input);
        QFETCH(int, expected16);
        QFETCH(qint64, expected32);
        QFETCH(QString, error);
        // Each conversion has its own try block, so a raise from the 16-bit one still leaves the
        // 32-bit one checked.
        try {
            qint16 v = text::to_int16(input);
            // This line is reached only when nothing was raised, so it fails a row that expected a
            // raise.
            QVERIFY2(expected16 != INT_MIN, "16-bit conversion should have raised");
            QCOMPARE(int(v), expected16);
        } catch (const text::ConversionError& e) {
            QCOMPARE(expected16, INT_MIN);
            QCOMPARE(e.description(), error);
        }
        try {
            qint32 v = text::to_int32(input);
            QVERIFY2(expected32 != INT_MIN, "32-bit conversion should have raised");
            QCOMPARE(qint64(v), expected32);
        } catch (const text::ConversionError& e) {
            QCOMPARE(expected32, qint64(INT_MIN));
            QCOMPARE(e.description(), error);
        }
    }

    void checked_sums() {
        QCOMPARE(text::checked_int16(32767), qint16(32767));
        QVERIFY_THROWS_EXCEPTION(text::ConversionError, text::checked_int16(32768));
        // The expected minimum is written as -2147483647 - 1 because 2147483648 does not fit an
        // int literal.
        QCOMPARE(text::checked_int32(-2147483648LL), qint32(-2147483647 - 1));
        QVERIFY_THROWS_EXCEPTION(text::ConversionError, text::checked_int32(2147483648LL));
    }
};

QTEST_MAIN(TestTextConversions)
#include "test_text_conversions.moc"
