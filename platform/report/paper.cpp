#include "platform/report/paper.h"

#include <QLocale>
#include <QPrinterInfo>

namespace report {
namespace {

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

} // namespace

QPageSize paper_for(const QPrinterInfo& printer, const QLocale& locale) {
    if (!printer.isNull()) {
        const QPageSize own = printer.defaultPageSize();
        if (own.isValid())
            return own;
    }
    return QPageSize(letter_country(locale.territory()) ? QPageSize::Letter : QPageSize::A4);
}

QPageSize system_paper() {
    return paper_for(QPrinterInfo::defaultPrinter(), QLocale());
}

} // namespace report
