// Saves a picture of every window, as each menu command first shows it, into the folder named
// on the command line: <window's object name, lower case>.png. The desktop is replaced by the
// recorder so that the modal windows are shown without waiting for the user to close them.

#include "app/application.h"
#include "app/taboutbox.h"
#include "app/tform1.h"
#include "app/windows.h"
#include "busbar/tbbrating.h"
#include "busbar/tbbvoltdrop.h"
#include "busbar/tdissipation.h"
#include "cable/tcablerating.h"
#include "cable/tcabvoltdrop.h"
#include "convert/tareaconvert.h"
#include "convert/tlinconvert.h"
#include "convert/tmassconvert.h"
#include "convert/tpressureconvert.h"
#include "convert/ttorqueconvert.h"
#include "convert/tvolconvert.h"
#include "graph/tgraphmincurrent.h"
#include "motor/tstartcurrent.h"
#include "powerfactor/tpowerfactor.h"
#include "support/recordingplatform.h"

#include <QAction>
#include <QDir>
#include <QPixmap>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include <cstdio>

using namespace kelvara;

namespace {

void runEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(QWidget *window, const QDir &folder)
{
    window->raise();
    window->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed())) {
        if (waited.elapsed() > 5000) {
            std::fprintf(stderr, "never shown: %s\n", qPrintable(window->objectName()));
            return false;
        }
        runEventsFor(10);
    }
    // Lets the window finish painting after it became active (the graph redraws then).
    runEventsFor(200);
    const QString path = folder.filePath(window->objectName().toLower() + QStringLiteral(".png"));
    const bool saved = window->grab().save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    KelvaraApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: kelvara-screenshots <folder>\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;

    RecordingPlatform recorder;
    setPlatform(&recorder);
    Windows windows;
    TForm1 &main = *windows.Form1;
    main.show();
    bool ok = save(&main, folder);

    const auto shoot = [&](QAction *command, QWidget *window) {
        command->trigger();
        ok = save(window, folder) && ok;
        window->hide();
    };
    shoot(main.Rating1, windows.BBRating.get());
    shoot(main.Dissipation1, windows.Dissipation.get());
    shoot(main.VoltageDrop1, windows.bbVoltDrop.get());
    shoot(main.Cable_Rating, windows.CableRating.get());
    shoot(main.VoltageDrop2, windows.CabVoltDrop.get());
    shoot(main.Calculate2, windows.PowerFactor.get());
    shoot(main.Linear1, windows.LinConvert.get());
    shoot(main.Area, windows.AreaConvert.get());
    shoot(main.Volume, windows.VolConvert.get());
    shoot(main.Mass1, windows.MassConvert.get());
    shoot(main.Torque1, windows.TorqueConvert.get());
    shoot(main.Pressure1, windows.PressureConvert.get());
    shoot(main.About1, windows.AboutBox.get());
    main.MotorStarting1->trigger();
    ok = save(windows.StartCurrent.get(), folder) && ok;
    shoot(windows.StartCurrent->MinimumStartCurrent1, windows.GraphMinCurrent.get());
    setPlatform(nullptr);
    return ok ? 0 : 1;
}
