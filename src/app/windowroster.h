#pragma once
// The program's windows, one row each (app/windowrole.h): the instance name, the class, the
// caption, how the window is built and wired to the others, and the command that opens it.
// Everything that needs the window set reads this table: the owner (Windows, given it at
// start), the main window's menu wiring, the screenshot tool, the start-up benchmark and the test
// that opens every window.

#include "app/windowrole.h"

namespace kelvara {

// In the order the program has always created them, the main window first.
WindowRoster windowRoster();

} // namespace kelvara
