#include "app/windowrole.h"

#include <algorithm>

namespace kelvara {

const WindowRole *findRole(WindowRoster roster, const QString &name)
{
    const auto found = std::find_if(roster.begin(), roster.end(), [&name](const WindowRole &role) {
        return name == QLatin1String(role.name);
    });
    return found == roster.end() ? nullptr : &*found;
}

} // namespace kelvara
