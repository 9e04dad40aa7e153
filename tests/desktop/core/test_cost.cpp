/*
 * Table-driven tests of round_costs, run without a window. amount_of_text reads the number at the
 * start of a box's text and keeps at most four digits. cleaned_box_text gives what a box is set to
 * after an edit, and key_refused decides which keystrokes a box rejects. total adds the per-box
 * amounts into a 64-bit sum, and total_text formats it with a leading blank. Each *_data slot
 * builds rows that the slot of the same name fetches with QFETCH and compares.
 */
#include "desktop/rounds/core/round_costs.h"

#include <QtTest>
#include <limits>

// The rules of the cost boxes and their total, without a window.
class TestCost : public QObject {
    Q_OBJECT

private slots:
    void amount_of_text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("amount");
        QTest::newRow("digits") << "125" << 125;
        QTest::newRow("four nines") << "9999" << 9999;
        // Zeros before the first other digit are skipped before the four-digit cap applies, so
        // 00009999 still reads as 9999.
        QTest::newRow("leading zeros do not count") << "00009999" << 9999;
        QTest::newRow("leading blanks") << "  42" << 42;
        QTest::newRow("letters after digits") << "12ab" << 12;
        QTest::newRow("letters only") << "abc" << 0;
        QTest::newRow("minus sign") << "-5" << 0;
        QTest::newRow("decimal comma") << "12,50" << 12;
        QTest::newRow("empty") << "" << 0;
        // Only the first four digits count: 123456789 reads as 1234, so long text cannot overflow
        // an int.
        QTest::newRow("nine digits cut to four") << "123456789" << 1234;
        QTest::newRow("digits beyond 32 bits") << "99999999999999999999" << 9999;
        // Arabic-Indic digits read as 0; only ASCII 0 to 9 count as digits here.
        QTest::newRow("non-Latin digits") << QString::fromUtf8("١٢") << 0;
    }
    void amount_of_text() {
        QFETCH(QString, text);
        QFETCH(int, amount);
        QCOMPARE(round_costs::amount_of_text(text), amount);
    }

    // What a box is put back to after a change: typed numbers stay as typed,
    // anything else becomes the number read from it.
    void cleaned_box_text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("typed number") << "125"
                                      << "125";
        QTest::newRow("typed leading zeros") << "0012"
                                             << "0012";
        // Its number has exactly four digits once the zeros are skipped, so the text stays as
        // typed.
        QTest::newRow("four digits after zeros") << "00009999"
                                                 << "00009999";
        QTest::newRow("emptied") << ""
                                 << "0";
        QTest::newRow("blanks") << "   "
                                << "0";
        QTest::newRow("pasted letters") << "abc"
                                        << "0";
        QTest::newRow("pasted amount with text") << "12 $"
                                                 << "12";
        QTest::newRow("pasted nine digits") << "123456789"
                                            << "1234";
        // The number has five digits, so the text is replaced by its first four: 90999 becomes
        // 9099.
        QTest::newRow("five digits") << "90999"
                                     << "9099";
        // The minus sign comes before any digit, so the amount is 0.
        QTest::newRow("negative") << "-40"
                                  << "0";
    }
    void cleaned_box_text() {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(round_costs::cleaned_box_text(text), cleaned);
    }

    // The key filter looks at the whole text before the key and counts the
    // digits of the number, not of the text.
    void key_refused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("refused");
        QTest::newRow("digit into 0") << "0" << int('5') << false;
        QTest::newRow("digit into three digits") << "123" << int('4') << false;
        QTest::newRow("fifth digit") << "1234" << int('5') << true;
        QTest::newRow("zero as fifth digit") << "1234" << int('0') << true;
        // The zeros are not counted, so 0001 holds a one-digit number and a second digit is
        // allowed.
        QTest::newRow("leading zeros typed") << "0001" << int('2') << false;
        // 00001234 already holds four digits after its zeros, so another digit is refused.
        QTest::newRow("four digits after zeros") << "00001234" << int('1') << true;
        // Key 8 is backspace, which is accepted even when the number is full.
        QTest::newRow("backspace on four digits") << "1234" << 8 << false;
        QTest::newRow("letter") << "12" << int('a') << true;
        QTest::newRow("comma") << "12" << int(',') << true;
        QTest::newRow("minus") << "0" << int('-') << true;
        QTest::newRow("blank") << "0" << int(' ') << true;
    }
    void key_refused() {
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(bool, refused);
        QCOMPARE(round_costs::key_refused(text, key), refused);
    }

    void total_data() {
        QTest::addColumn<QList<int>>("amounts");
        QTest::addColumn<qlonglong>("total");
        QTest::addColumn<QString>("text");
        // total_text always puts a blank before the number, even for zero.
        QTest::newRow("nothing") << QList<int>(12, 0) << 0LL << " 0";
        QTest::newRow("three amounts")
            << QList<int>{10, 0, 25, 0, 0, 0, 0, 12, 0, 0, 0, 0} << 47LL << " 47";
        // Twelve boxes at the four-digit limit give 12 × 9999 = 119988.
        QTest::newRow("every box full") << QList<int>(12, 9999) << 119988LL << " 119988";
        QTest::newRow("stored amounts beyond 16 bits")
            << QList<int>(12, 40000) << 480000LL << " 480000";
        // Twelve amounts of 2147483647 add up to 25769803764, which is past the 32-bit range, so
        // the total is compared as a qlonglong.
        QTest::newRow("largest stored amounts")
            << QList<int>(12, std::numeric_limits<qint32>::max()) << 25769803764LL
            << " 25769803764";
    }
    void total() {
        QFETCH(QList<int>, amounts);
        QFETCH(qlonglong, total);
        QFETCH(QString, text);
        // Zero-filled first, so any slots the loop does not set stay 0.
        round_costs::Amounts a{};
        for (int i = 0; i < round_costs::amount_count; ++i)
            a[i] = amounts[i];
        QCOMPARE(round_costs::total(a), total);
        QCOMPARE(round_costs::total_text(round_costs::total(a)), text);
    }
};

QTEST_APPLESS_MAIN(TestCost)
#include "test_cost.moc"
