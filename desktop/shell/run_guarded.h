#pragma once
#include "platform/data/data_access.h"

#include <QString>
#include <exception>
#include <functional>

// Event handlers run their work through run_guarded: a data-access or
// conversion error that the work leaves uncaught is shown to the user with
// its description (critical icon, the program's title) and the program goes
// on with the next event. Returns false when an error was shown.
bool run_guarded(const std::function<void()>& work);

// run_guarded for an action that needs the database: when the connection to
// the server was lost, a new one is made first
// (DataEnvironment::connect_again_if_lost); access says what the action does
// (a failure to connect is told as nothing stored, or as nothing read).
bool run_connected(data::Access access, const std::function<void()>& work);

// The text shown for an error: for a data::DataError what happened and what
// to do in the current language, then its description; the description of
// our other errors; else what().
QString error_description(const std::exception& e);
