#pragma once
#include <QIcon>

// The main window's toolbar images, drawn here: position 1 New Round (a
// flag with a plus), 2 round management (a list of rounds), 3 course
// management (a green with its flag), 4 Save (a disk), 5 Close (a cross),
// 6 partners (two golfers), 7 clubs (a club and a ball), 8 scorecard (a
// card with its grid). Any other position gives a null icon.
QIcon toolbar_icon(int position);
