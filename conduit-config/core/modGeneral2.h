#pragma once
#include "conduit-config/core/based_array.h"
#include "conduit-config/core/program_end.h"

#include <QString>
#include <exception>

// Shared helpers of the utility's windows: the error reporter, the error
// convention of the handlers, the test for an array without elements.
namespace modGeneral2 {

// The title of the utility's own message boxes.
inline const QString message_title = "Mobilux Synqora Configuration";

// Shows a run-time error naming the procedure ("SQConfig.frmMain.btnOK_Click").
// Called in a catch block without an error, it reports the one being handled.
void ReportError(const QString& procedure,
                 const std::exception_ptr& error = std::current_exception());

// The handlers' convention: runs one step; a run-time error in it is
// reported under the procedure's name and the handler goes on with its next
// step. The end of the program passes through.
template <class Step> void run_step(const QString& procedure, Step&& step) {
    try {
        step();
    } catch (const program_end::ProgramEnded&) {
        throw;
    } catch (...) {
        ReportError(procedure);
    }
}

template <class T> bool IsArrayEmpty(const BasedArray<T>& array) {
    return array.is_empty();
}

// The help file of the application (set by the list window when it loads).
QString& AppHelpFile();

} // namespace modGeneral2
