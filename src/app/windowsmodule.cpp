// The window module's entry point (app/windowmodule.h): the roster of the windows it holds.

#include "app/windowmodule.h"
#include "app/windowroster.h"

#include <cstddef>

extern "C" __attribute__((visibility("default"))) const kelvara::WindowRole *
kelvara_window_roster(std::size_t *rowCount)
{
    const kelvara::WindowRoster roster = kelvara::windowRoster();
    *rowCount = roster.size();
    return roster.data();
}
