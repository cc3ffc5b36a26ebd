#include "app/application.h"
#include "app/tform1.h"
#include "app/windowmodule.h"
#include "app/windows.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt aborts with a plugin trace; say plainly what is missing instead.
bool displayAvailable()
{
    const auto set = [](const char *name) {
        const char *value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char **argv)
{
    if (!displayAvailable()) {
        std::fputs("Kelvara Calculations needs a graphical display, and none is available "
                    "(DISPLAY is not set).\nStart it from a desktop session, or under a virtual "
                    "display: xvfb-run scripts/run\n",
                    stderr);
        return EXIT_FAILURE;
    }
    kelvara::KelvaraApplication app(argc, argv);
    kelvara::Windows windows(kelvara::moduleWindowRoster());
    windows.get<kelvara::TForm1>().show();
    return app.exec();
}
