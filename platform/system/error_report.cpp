/*
 * Turns a caught exception into the four-line report text and shows it in a critical message box.
 * details_of rethrows the exception to sort it by type, filling in the number, description, source
 * and last system error code. error_report_text joins the four lines with CRLF.
 */
#include "platform/system/error_report.h"

#include "platform/data/data_error.h"
#include "platform/system/runtime_error.h"
#include "platform/ui/dialogs.h"

#include <QCoreApplication>

namespace sys {
namespace {

struct Details {
    int number = 0;
    QString description;
    QString source;
    int last_system_error = 0;
};

Details details_of(const std::exception_ptr& error) {
    Details d;
    d.source = QCoreApplication::applicationName();
    // RuntimeError is caught before Error, which it derives from; the other order would lose its
    // number, source and system error code.
    try {
        // A null exception_ptr skips the rethrow and gives the unknown-error text, with number 0
        // and the application name as source.
        if (error)
            std::rethrow_exception(error);
        d.description = "Unknown error";
    } catch (const RuntimeError& e) {
        d.number = e.number();
        d.description = e.description();
        // An empty source keeps the application name set above.
        if (!e.source().isEmpty())
            d.source = e.source();
        d.last_system_error = e.last_system_error();
    } catch (const Error& e) {
        // Data errors get the data_access number (3146); every other error of our own gets 51.
        d.number = dynamic_cast<const data::DataError*>(&e) ? errors::data_access : 51;
        d.description = e.description();
    } catch (const std::bad_alloc&) {
        d.number = 7;
        d.description = "Out of memory";
    } catch (const std::exception& e) {
        d.number = 51;
        d.description = QString::fromLocal8Bit(e.what());
    } catch (...) {
        d.number = 51;
        d.description = "Internal error";
    }
    return d;
}

} // namespace

QString error_report_text(const QString& procedure, const QString& support_line,
                          const std::exception_ptr& error) {
    Details d = details_of(error);
    return QStringList{QString("An Error Has Occurred in %1 (%2)").arg(procedure, d.source),
                       QString("Error: [%1] %2").arg(d.number).arg(d.description),
                       QString("LastDllError: %1").arg(d.last_system_error), support_line}
        .join("\r\n");
}

void report_error(const QString& procedure, const QString& support_line,
                  const std::exception_ptr& error) {
    ui::message_box(error_report_text(procedure, support_line, error), ui::Buttons::Ok,
                    ui::Icon::Critical);
}

} // namespace sys
