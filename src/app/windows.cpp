#include "app/windows.h"

#include "app/tform1.h"

#include <stdexcept>

namespace kelvara {

namespace {

std::size_t indexOf(const WindowRole &role)
{
    return static_cast<std::size_t>(&role - windowRoster().data());
}

} // namespace

Windows::Windows()
    : windows_(windowRoster().size())
{
    mainWindow();
}

// The windows go in the reverse of the roster's order, the main window last, as they were
// always destroyed.
Windows::~Windows()
{
    while (!windows_.empty())
        windows_.pop_back();
}

TForm1 &Windows::mainWindow()
{
    return get<TForm1>();
}

QWidget &Windows::window(const WindowRole &role)
{
    std::unique_ptr<QWidget> &slot = windows_.at(indexOf(role));
    if (!slot)
        slot = role.create(*this);
    return *slot;
}

QWidget *Windows::builtWindow(const WindowRole &role) const
{
    return windows_.at(indexOf(role)).get();
}

const WindowRole &Windows::role(const std::type_info &type)
{
    const WindowRole *found = findRole(type);
    if (!found)
        throw std::logic_error(std::string("no window of class ") + type.name());
    return *found;
}

} // namespace kelvara
