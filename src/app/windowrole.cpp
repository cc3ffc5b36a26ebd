#include "app/windowrole.h"

#include <algorithm>
#include <string_view>

namespace kelvara {

const WindowRole *findRoleOfClass(WindowRoster roster, const char *className)
{
    const auto found = std::find_if(roster.begin(), roster.end(),
                                    [className](const WindowRole &role) {
                                        return std::string_view(role.className) == className;
                                    });
    return found == roster.end() ? nullptr : &*found;
}

const WindowRole *findRole(WindowRoster roster, const QString &name)
{
    const auto found = std::find_if(roster.begin(), roster.end(), [&name](const WindowRole &role) {
        return name == QLatin1String(role.name);
    });
    return found == roster.end() ? nullptr : &*found;
}

} // namespace kelvara
