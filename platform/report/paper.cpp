/*
 * Works out which paper size reports use. It tries a default printer's paper first, then the C
 * library's LC_PAPER dimensions, then Letter or A4 by the locale's territory. system_paper takes
 * the first valid QPageSize in that chain. default_printer_paper first checks a process-wide
 * override that paper_seam::set_default_printer_paper replaces, so tests can fake a printer
 * without asking the system's printers.
 */
#include "platform/report/paper.h"

#include <QLocale>
#include <QPrinterInfo>
#include <langinfo.h>
#include <locale.h>

namespace report {
namespace {

// Any territory not listed here, including one the locale leaves unnamed, gets A4.
bool letter_country(QLocale::Territory territory) {
    switch (territory) {
    case QLocale::UnitedStates:
    case QLocale::UnitedStatesOutlyingIslands:
    case QLocale::UnitedStatesVirginIslands:
    case QLocale::PuertoRico:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Guatemala:
    case QLocale::ElSalvador:
    case QLocale::Nicaragua:
    case QLocale::CostaRica:
    case QLocale::Panama:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::Bolivia:
    case QLocale::Chile:
    case QLocale::Philippines:
        return true;
    default:
        return false;
    }
}

// The override is a function-local static, made on first use and shared by default_printer_paper
// and the seam setter.
std::optional<QPageSize>& named_printer_paper() {
    static std::optional<QPageSize> paper;
    return paper;
}

} // namespace

QPageSize country_paper(const QLocale& locale) {
    return QPageSize(letter_country(locale.territory()) ? QPageSize::Letter : QPageSize::A4);
}

QPageSize default_printer_paper() {
    // An engaged override wins even when it holds an invalid size, so a test can make the printer
    // name no paper at all.
    if (named_printer_paper())
        return *named_printer_paper();
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return printer.isNull() ? QPageSize() : printer.defaultPageSize();
}

QString paper_locale_name() {
    // A variable set to the empty string counts as unset, and the search moves on to the next one.
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("C");
}

QPageSize locale_paper() {
    // Read through a locale object of its own: the program's locale stays
    // as it is.
    const locale_t paper = newlocale(LC_PAPER_MASK, "", locale_t(nullptr));
    // newlocale fails when the LC_PAPER locale is not installed; the invalid size lets
    // system_paper fall back to the country.
    if (paper == locale_t(nullptr))
        return {};
    // The C library gives the millimetres as a word in the place of a text.
    union {
        const char* text;
        unsigned int word;
    } height{}, width{};
    height.text = nl_langinfo_l(_NL_PAPER_HEIGHT, paper);
    width.text = nl_langinfo_l(_NL_PAPER_WIDTH, paper);
    freelocale(paper);
    if (height.word == 0 || width.word == 0)
        return {};
    return QPageSize(QSizeF(width.word, height.word), QPageSize::Millimeter);
}

QPageSize system_paper() {
    if (const QPageSize printer = default_printer_paper(); printer.isValid())
        return printer;
    if (const QPageSize locale = locale_paper(); locale.isValid())
        return locale;
    // With only LANG=en_US.UTF-8 set this gives Letter; with de_DE.UTF-8 it gives A4.
    return country_paper(QLocale(paper_locale_name()));
}

namespace paper_seam {

void set_default_printer_paper(std::optional<QPageSize> paper) {
    named_printer_paper() = std::move(paper);
}

} // namespace paper_seam

} // namespace report
