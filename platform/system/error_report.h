#pragma once
#include <QString>
#include <exception>

// The central error reporter: shows a run-time error in a critical message
// box naming the procedure that caught it.
namespace sys {

// Four lines: where it happened (with the error's source), the number and
// description, the last system error code, and the support line.
QString error_report_text(const QString& procedure, const QString& support_line,
                          const std::exception_ptr& error);

// Shows the error; called from inside a catch block without an argument it
// reports the exception being handled. The message has no title of its own
// (the application's name shows).
void report_error(const QString& procedure, const QString& support_line,
                  const std::exception_ptr& error = std::current_exception());

} // namespace sys
