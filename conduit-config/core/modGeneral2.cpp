/*
 * Holds the error reporter, which adds a support request to each report, and the help file path,
 * kept in a function-local static.
 */
#include "conduit-config/core/modGeneral2.h"

#include "platform/system/error_report.h"

namespace modGeneral2 {

void ReportError(const QString& procedure, const std::exception_ptr& error) {
    sys::report_error(
        procedure, "Please contact Mobilux Technical Support and give them the text above.", error);
}

QString& AppHelpFile() {
    static QString file;
    return file;
}

} // namespace modGeneral2
