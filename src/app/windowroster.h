#pragma once
// The program's windows, one row each (app/windowrole.h): the rows of the roster's table
// (app/windowtable.h) with how each window is built and wired to the others, and what the main
// window's command that opens it does, both made from the row's class. Everything that needs the
// window set reads this roster: the owner (Windows, given it at start), the main window's menu
// wiring, the screenshot tool, the start-up benchmark and the test that opens every window. The
// program itself reads it through the window module (app/windowmodule.h), loaded the first time
// a window other than the main window is needed.

#include "app/windowrole.h"

namespace kelvara {

// In the order the program has always created them, the main window first.
WindowRoster windowRoster();

} // namespace kelvara
