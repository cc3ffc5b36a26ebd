// Saves a picture of every window of the roster, as its command first shows it, into the folder
// named on the command line: <window's object name, lower case>.png. The desktop is replaced by the
// recorder so that the modal windows are shown without waiting for the user to close them.
//
// The motor-starting window is first given a realistic drive through its own File commands, a
// 37 kW 4-pole motor on a fan, so that it and its graph show what an engineer would see; a
// second picture of the graph shows a soft starter set too low, which stalls the motor
// (graphmincurrent-stall.png).

#include "app/application.h"
#include "app/windowroster.h"
#include "app/windows.h"
#include "motor/motorfiles.h"
#include "support/recordingplatform.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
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

// A 37 kW, 4-pole, 50 Hz motor of 68 A full-load current, with its direct-on-line current and
// torque and a fan's torque, in % of full-load current and torque at 0 % to 90 % speed.
MotorData fanMotor()
{
    MotorData motor;
    motor.Power = "37";
    motor.poles = 4;
    motor.frequency = "50";
    motor.fullLoadCurrent = "68";
    motor.currents = {"650", "640", "630", "620", "600", "580", "550", "500", "420", "300"};
    motor.torques = {"200", "190", "185", "185", "190", "200", "220", "250", "280", "260"};
    return motor;
}

LoadData fanLoad()
{
    LoadData load;
    load.torques = {"15", "5", "5", "8", "14", "22", "32", "44", "57", "72"};
    return load;
}

// Opens the fan drive in the motor-starting window with its File commands.
void openFanDrive(Windows &windows, RecordingPlatform &recorder, const QTemporaryDir &files)
{
    const QString motorFile = files.filePath(QStringLiteral("fan.mot"));
    const QString loadFile = files.filePath(QStringLiteral("fan.lod"));
    saveMotorFile(QFile::encodeName(motorFile).toStdString(), fanMotor());
    saveLoadFile(QFile::encodeName(loadFile).toStdString(), fanLoad());
    QWidget &motorStarting = windows.window(QStringLiteral("StartCurrent"));
    recorder.chosenFiles = {motorFile, loadFile};
    motorStarting.findChild<QAction *>(QStringLiteral("OpenMotor1"))->trigger();
    motorStarting.findChild<QAction *>(QStringLiteral("OpenLoad1"))->trigger();
}

bool save(QWidget *window, const QDir &folder, const QString &name = {})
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
    const QString path = folder.filePath((name.isEmpty() ? window->objectName().toLower() : name)
                                         + QStringLiteral(".png"));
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
    bool ok = true;
    {
        Windows windows(windowRoster());
        const QTemporaryDir files;
        openFanDrive(windows, recorder, files);
        ok = recorder.messages.isEmpty() && ok;
        for (const WindowRole &role : windowRoster()) {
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
        // The same drive on a soft starter limited to 200 %: the motor stalls part way up.
        QWidget &motorStarting = windows.window(QStringLiteral("StartCurrent"));
        motorStarting.show();
        motorStarting.findChild<QAction *>(QStringLiteral("N2001"))->trigger();
        QWidget &graph = windows.window(QStringLiteral("GraphMinCurrent"));
        ok = save(&graph, folder, QStringLiteral("graphmincurrent-stall")) && ok;
        graph.hide();
        motorStarting.hide();
        for (const RecordingPlatform::Message &message : recorder.messages)
            std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        ok = recorder.messages.isEmpty() && ok;
    }
    setPlatform(nullptr);
    return ok ? 0 : 1;
}
