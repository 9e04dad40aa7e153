/*
 * Tests the course editor's field rules as plain functions. Each data function lists the input
 * texts, the language flag and the expected Check, and the paired test calls the rule once and
 * compares the result. A Check is one of three things: no refusal (accepted), a refusal with no
 * message text (silent), or a refusal that carries a message in the chosen language. Numbers are
 * rounded half to even before any limit is checked, and every number must first fit the signed
 * 16-bit range.
 */
#include "desktop/reference/core/course_rules.h"

#include <QtTest>

using course_rules::Check;
using course_rules::Refusal;

// Check must be registered with Qt's meta-type system, or addColumn<Check> and QFETCH(Check, ...)
// would not compile.
Q_DECLARE_METATYPE(Check)

namespace {

// An empty optional means the rule let the value through.
const Check accepted = std::nullopt;
// A refusal with no message: the value is refused but the user is told nothing, as happens for
// text that is not a number.
const Check silent = Refusal{};
// Builds the refusal a rule gives with a visible message, read as UTF-8 so the accented French
// texts compare correctly.
Check says(const char* message) {
    return Refusal{QString::fromUtf8(message)};
}

} // namespace

// The course editor's value rules, without a window.
class TestCourseRules : public QObject {
    Q_OBJECT
private slots:
    void hole_yards_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("french");
        QTest::addColumn<Check>("expected");
        QTest::newRow("400") << "400" << true << accepted;
        QTest::newRow("0") << "0" << true << accepted;
        // 32767.5 rounds half to even to 32768, one above the 16-bit maximum, so the French range
        // message is expected rather than acceptance.
        QTest::newRow("decimals rounded, half to even") << "32767.5" << true
                                                        << says("La valeur doit être comprise "
                                                                "entre -32768 et 32767.");
        QTest::newRow("32767") << "32767" << false << accepted;
        QTest::newRow("-32768") << "-32768" << false << accepted;
        QTest::newRow("32768, English")
            << "32768" << false << says("The value must be between -32768 and 32767.");
        // Text that does not parse is refused silently in either language.
        QTest::newRow("letters") << "abc" << true << silent;
        QTest::newRow("empty") << "" << false << silent;
    }
    void hole_yards() {
        QFETCH(QString, text);
        QFETCH(bool, french);
        QFETCH(Check, expected);
        QCOMPARE(course_rules::check_hole_yards(text, french), expected);
    }

    void hole_handicap_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<bool>("french");
        QTest::addColumn<Check>("expected");
        // Seventeen other holes' texts, with 7 as the twelfth entry, index 11.
        const QStringList seven_on_hole_12 = {"0", "0", "0", "0", "0", "0", "0", "0", "0",
                                              "0", "0", "7", "0", "0", "0", "0", "0"};
        // Seventeen zeros: 0 is not treated as a taken handicap, as the row "0 on several holes"
        // shows.
        const QStringList empty(17, "0");
        QTest::newRow("7 taken, English") << "7" << seven_on_hole_12 << false
                                          << says("This handicap is associated to another hole.");
        // 7.4 rounds to 7, so the rounded value, not the typed text, is compared with the other
        // holes.
        QTest::newRow("7.4 rounds to the taken 7, French")
            << "7.4" << seven_on_hole_12 << true
            << says("Cette handicap est attri1buée à un autre trou");
        QTest::newRow("0 on several holes") << "0" << empty << true << accepted;
        QTest::newRow("-2") << "-2" << empty << false << accepted;
        QTest::newRow("18") << "18" << empty << false << accepted;
        QTest::newRow("19") << "19" << empty << false << says("The handicap must be under 19.");
        QTest::newRow("19, French")
            << "19" << empty << true << says("La valeur de l'Handicap doit être inférieure à 19.");
        // -40000 is below 19 yet gets the range message, so the 16-bit range is checked apart from
        // the handicap limit.
        QTest::newRow("below the 16-bit range")
            << "-40000" << empty << false << says("The value must be between -32768 and 32767.");
        // Unparsable text stays silent even though the list holds a taken handicap.
        QTest::newRow("not a number") << "x" << seven_on_hole_12 << true << silent;
        // None of these texts counts as a taken 5, so 5 passes; the list also need not hold
        // seventeen entries.
        QTest::newRow("another hole's text is no number")
            << "5" << QStringList{"abc", "", "5.5"} << false << accepted;
    }
    void hole_handicap() {
        QFETCH(QString, text);
        QFETCH(QStringList, others);
        QFETCH(bool, french);
        QFETCH(Check, expected);
        QCOMPARE(course_rules::check_hole_handicap(text, others, french), expected);
    }

    void hole_par_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Check>("expected");
        // 0 passes although the allowed par otherwise runs from 3 to 5.
        QTest::newRow("0") << "0" << accepted;
        QTest::newRow("3") << "3" << accepted;
        QTest::newRow("5") << "5" << accepted;
        QTest::newRow("4.4 rounds to 4") << "4.4" << accepted;
        // 2.5 rounds half to even to 2, below the lowest par of 3, so it is refused.
        QTest::newRow("2.5 rounds to 2") << "2.5" << says("The par must be under 6 and above 2.");
        QTest::newRow("6") << "6" << says("The par must be under 6 and above 2.");
        QTest::newRow("-4") << "-4" << says("The par must be under 6 and above 2.");
        QTest::newRow("blank") << " " << silent;
    }
    void hole_par() {
        QFETCH(QString, text);
        QFETCH(Check, expected);
        QCOMPARE(course_rules::check_hole_par(text, false), expected);
        // Only rows whose refusal carries a message are also run in French; accepted and silent
        // rows give the same result in both languages.
        if (expected && !expected->message.isEmpty())
            QCOMPARE(course_rules::check_hole_par(text, true),
                     says("La Normale doit être inférieure à 6 et supérieur à 2."));
    }

    void course_header_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("slope");
        QTest::addColumn<bool>("french");
        QTest::addColumn<Check>("expected");
        // One required-field message per language, shared by every row with a blank or empty
        // field.
        const Check required_fr =
            says("Attention : Il faut entrer le nom, la moyenne, et la difficulté du terrain.");
        const Check required_en =
            says("Attention : Attention: Please enter golf course's name, rating and Slop.");
        QTest::newRow("complete") << "Pine Valley"
                                  << "72.5"
                                  << "113" << true << accepted;
        // A name of spaces counts as missing, so fields are trimmed before the required check.
        QTest::newRow("blank name") << "   "
                                    << "72.5"
                                    << "113" << true << required_fr;
        QTest::newRow("no rating") << "Pine"
                                   << ""
                                   << "113" << false << required_en;
        QTest::newRow("blank slope") << "Pine"
                                     << "70"
                                     << "  " << false << required_en;
        // A rating that cannot be read as a number gives the numbers message, not the required
        // one.
        QTest::newRow("two points in the rating")
            << "Pine"
            << "7..2"
            << "113" << false << says("Attention : Rating and Slope must be numbers.");
        QTest::newRow("pasted letters in the slope")
            << "Pine"
            << "70"
            << "abc" << true
            << says("Attention : La moyenne et la difficulté doivent être des nombres.");
        // Spaces around rating and slope are ignored when they are read as numbers.
        QTest::newRow("blanks around numbers") << "Pine"
                                               << " 70 "
                                               << " 113 " << true << accepted;
    }
    void course_header() {
        QFETCH(QString, name);
        QFETCH(QString, rating);
        QFETCH(QString, slope);
        QFETCH(bool, french);
        QFETCH(Check, expected);
        QCOMPARE(course_rules::check_course_header(name, rating, slope, french), expected);
    }
};

// QTEST_MAIN supplies main() and runs every private slot; the .moc include carries the Q_OBJECT
// code for a class defined in a .cpp file.
QTEST_MAIN(TestCourseRules)
#include "test_course_rules.moc"
