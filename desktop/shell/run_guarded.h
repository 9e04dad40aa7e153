#pragma once
#include "desktop/shell/core/data_failure.h"
#include "platform/data/data_access.h"

#include <QString>
#include <exception>
#include <functional>
#include <optional>

// Event handlers run their work through run_guarded: a data-access or
// conversion error that the work leaves uncaught is shown to the user with
// its description (critical icon, the program's title), a data-access error
// in the terms of the window the handler belongs to, and the program goes on
// with the next event. Returns false when an error was shown.
bool run_guarded(const data_failure::WindowTerms& terms, const std::function<void()>& work);
// For work that belongs to no window (terms that claim nothing of one).
bool run_guarded(const std::function<void()>& work);

// run_guarded for an action that needs the database from its first step:
// when the connection to the server was lost, a new one is made first
// (DataEnvironment::connect_again_if_lost); access says what the action does
// (a failure to connect is told as nothing stored, or as nothing read, in
// the window's terms). An action that may end without the database (a
// question whose No leaves the window) connects again only where it needs
// it, inside run_guarded.
bool run_connected(const data_failure::WindowTerms& terms, data::Access access,
                   const std::function<void()>& work);

// A window's command: run_connected when it needs the database from its
// first step (access given), run_guarded when it does not (a command that
// closes the window works while the server does not answer).
bool run_command(const data_failure::WindowTerms& terms, std::optional<data::Access> access,
                 const std::function<void()>& work);

// The text shown for an error: for a data::DataError what happened and what
// to do in the current language and the window's terms, then its
// description; the description of our other errors; else what().
QString error_description(const std::exception& e,
                          const data_failure::WindowTerms& terms = data_failure::general_terms());
