// Saves a picture of every window of the roster, as its command first shows it, into the folder
// named on the command line: <window's object name, lower case>.png. The desktop is replaced by the
// recorder so that the modal windows are shown without waiting for the user to close them.

#include "app/application.h"
#include "app/windowroster.h"
#include "app/windows.h"
#include "motor/motorfiles.h"
#include "study/studyfile.h"
#include "support/realisticdrive.h"
#include "support/recordingplatform.h"

#include <QAction>
#include <QDir>
#include <QPixmap>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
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

// The starting study is pictured with a realistic drive (a 37 kW fan) rather than the
// motor-starting window's initial data, opened as a user opens it: Open Motor (with the study's
// inputs beside it) and Open Load.
void openRealisticDrive(Windows &windows, RecordingPlatform &recorder)
{
    const QTemporaryDir folder;
    const auto file = [&folder](const char *name) {
        return std::filesystem::path(folder.filePath(QString::fromLatin1(name)).toStdString());
    };
    saveMotorWithStudy(file("fan.mot"), test::realisticMotor(), test::realisticStudyInputs());
    saveLoadFile(file("fan.lod"), test::fanLoad());
    QWidget &motor = windows.window(QStringLiteral("StartCurrent"));
    for (const auto &[command, name] :
         {std::pair("OpenMotor1", "fan.mot"), std::pair("OpenLoad1", "fan.lod")}) {
        recorder.chosenFiles = QStringList{QString::fromStdString(file(name).string())};
        motor.findChild<QAction *>(QString::fromLatin1(command))->trigger();
    }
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
    bool ok = true;
    {
        Windows windows(windowRoster());
        for (const WindowRole &role : windowRoster()) {
            if (QString::fromLatin1(role.name) == QStringLiteral("StartingStudy"))
                openRealisticDrive(windows, recorder);
            if (role.command) {
                QWidget &opener = windows.window(QString::fromLatin1(role.commandWindow));
                opener.findChild<QAction *>(QString::fromLatin1(role.command))->trigger();
            } else {
                windows.window(role).show();
            }
            QWidget &window = windows.window(role);
            ok = save(&window, folder) && ok;
            if (role.command)
                window.hide();
        }
    }
    setPlatform(nullptr);
    return ok ? 0 : 1;
}
