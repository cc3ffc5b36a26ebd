#pragma once
// The program's windows other than the main window, with printing, SVG and CSV, live in a module
// of their own (kelvara-windows), loaded the first time one of them is needed, so that start-up
// loads and relocates only what the main window uses. The roster that the program gives its
// window owner has the rows of app/windowtable.h; building a window or running a command of its
// row loads the module and does what the module's roster row (app/windowroster.h) does.

#include "app/windowrole.h"

#include <QString>

namespace kelvara {

// The roster of the program: its first row, the main window, is built without the module.
WindowRoster moduleWindowRoster();

// The module file; unless set, kelvara-windows beside the program or in the library folder.
void setWindowModuleFile(const QString &path);

// The name of the module's one entry point: `const WindowRole *entry(std::size_t *rowCount)`
// gives the module's roster.
inline constexpr const char *kWindowModuleEntry = "kelvara_window_roster";

} // namespace kelvara
