#include "app/windows.h"

#include <stdexcept>
#include <string>

namespace kelvara {

Windows::Windows(WindowRoster roster)
    : roster_(roster)
    , windows_(roster.size())
{
    window(roster_.front());
}

// The windows go in the reverse of the roster's order, the main window last, as they were
// always destroyed.
Windows::~Windows()
{
    while (!windows_.empty())
        windows_.pop_back();
}

QWidget &Windows::window(const WindowRole &role)
{
    std::unique_ptr<QWidget> &slot = windows_.at(static_cast<std::size_t>(&role - roster_.data()));
    if (!slot)
        slot = role.create(*this);
    return *slot;
}

QWidget &Windows::window(const QString &name)
{
    const WindowRole *found = findRole(roster_, name);
    if (!found)
        throw std::logic_error("no window named " + name.toStdString());
    return window(*found);
}

QWidget *Windows::builtWindow(const WindowRole &role) const
{
    return windows_.at(static_cast<std::size_t>(&role - roster_.data())).get();
}

} // namespace kelvara
