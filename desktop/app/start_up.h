#pragma once

// The program's start-up, on top of every window.
namespace Main_module {

// Start-up: opens the database, settles the language (asking when the
// stored value is neither 1 nor 2), loads club names and round keys and
// shows the main window. Returns false when start-up stopped (the program
// then ends with exit_status()); every failure has been shown to the user
// by then, with what to do about it.
bool Main();
// The status the program ends with after Main returned false: 0 when the
// golfer left the language chooser, 1 after a failure.
int exit_status();

} // namespace Main_module
