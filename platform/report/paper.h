#pragma once
#include <QPageSize>

class QLocale;
class QPrinterInfo;

namespace report {

// The paper reports are laid out on: the default printer's, or without one
// the paper of the golfer's country (Letter where it is the norm, in North
// America, the Philippines and part of Latin America; A4 elsewhere).
QPageSize system_paper();

// The paper of printer (when it is a printer with a paper of its own), else
// the paper of locale's country.
QPageSize paper_for(const QPrinterInfo& printer, const QLocale& locale);

} // namespace report
