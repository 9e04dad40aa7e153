#pragma once
#include <QPageSize>
#include <QString>
#include <optional>

class QLocale;

namespace report {

// The paper reports are laid out on: the default printer's own paper; where
// no default printer names one, the paper of the C library's LC_PAPER
// category (LC_ALL over LC_PAPER over LANG, as the C library ranks them);
// where that locale is not installed, the paper of its country.
QPageSize system_paper();

// The paper the default printer names; invalid when there is no default
// printer or it names none.
QPageSize default_printer_paper();

// The paper of the LC_PAPER category of the environment, as the C library
// has it (its paper height and width); invalid when the locale that names
// it is not installed.
QPageSize locale_paper();

// The name of the locale that decides the paper: the first of LC_ALL,
// LC_PAPER and LANG that is set and not empty; "C" when none is.
QString paper_locale_name();

// The paper of locale's country: Letter where it is the norm (North
// America, the Philippines, part of Latin America), A4 elsewhere.
QPageSize country_paper(const QLocale& locale);

// The test side: a default printer that names a paper of its own.
namespace paper_seam {

// From now on the default printer names paper (an invalid size: no default
// printer names a paper); std::nullopt asks the system's printers again.
void set_default_printer_paper(std::optional<QPageSize> paper);

} // namespace paper_seam

} // namespace report
