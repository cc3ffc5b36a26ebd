// Saves a picture of every window of the roster, as its command first shows it, into the folder
// named on the command line: <window's object name, lower case>.png; with --whole-screen, of the
// whole screen as each window opens, and with --point-size N, at a desktop font of N points; with
// --controls, also <name>.controls.txt: every control's and command's name, texts and place, so
// that two builds can be compared for a change no picture shows. The desktop is replaced by the
// recorder so that the modal windows are shown without waiting for the user to close them.
//
// The motor-starting window is first given a realistic drive through its own File commands, a
// 37 kW 4-pole motor on a fan, so that it and its graph show what an engineer would see; a
// second picture of the graph shows a soft starter set too low, which stalls the motor
// (graphmincurrent-stall.png). The motor is opened with its starting-study inputs beside it, so
// the Starting Study window shows the same drive.

#include "app/application.h"
#include "app/windowroster.h"
#include "app/windows.h"
#include "app/jobwindow.h"
#include "motor/motorfiles.h"
#include "study/studyfile.h"
#include "study/tstartingstudy.h"
#include "support/realisticdrive.h"
#include "support/recordingplatform.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTextStream>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include <cstdio>
#include <utility>

using namespace kelvara;

namespace {

void runEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Opens the fan drive in the motor-starting window as a user opens it, with its File commands:
// Open Motor (with the starting study's inputs beside it) and Open Load.
void openFanDrive(Windows &windows, RecordingPlatform &recorder, const QTemporaryDir &files)
{
    const QString motorFile = files.filePath(QStringLiteral("fan.mot"));
    const QString loadFile = files.filePath(QStringLiteral("fan.lod"));
    saveMotorWithStudy(QFile::encodeName(motorFile).toStdString(), test::realisticMotor(),
                       test::realisticStudyInputs());
    saveLoadFile(QFile::encodeName(loadFile).toStdString(), test::fanLoad());
    QWidget &motorStarting = windows.window(QStringLiteral("StartCurrent"));
    recorder.chosenFiles = {motorFile, loadFile};
    motorStarting.findChild<QAction *>(QStringLiteral("OpenMotor1"))->trigger();
    motorStarting.findChild<QAction *>(QStringLiteral("OpenLoad1"))->trigger();
}

// Whole-screen pictures (--whole-screen): where each window opens, its frame included, as a
// window manager places it.
bool wholeScreen = false;
// Lists of the windows' controls beside the pictures (--controls).
bool listControls = false;

// What a control shows and says: its text, caption or title, whichever it has.
QString shownText(const QObject *object)
{
    if (const auto *action = qobject_cast<const QAction *>(object))
        return action->text();
    if (const auto *label = qobject_cast<const QLabel *>(object))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(object))
        return button->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(object))
        return edit->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(object))
        return group->title();
    if (const auto *widget = qobject_cast<const QWidget *>(object); widget && widget->isWindow())
        return widget->windowTitle();
    return {};
}

// One line per control and command of `window`, itself first, in the order of creation.
void writeControls(QWidget *window, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&file);
    QList<QObject *> objects{window};
    objects += window->findChildren<QObject *>();
    for (const QObject *object : objects) {
        const auto *widget = qobject_cast<const QWidget *>(object);
        if (!widget && !qobject_cast<const QAction *>(object))
            continue;
        out << object->metaObject()->className() << " " << object->objectName() << " | "
            << shownText(object).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        if (widget) {
            const QRect place = widget->geometry();
            out << " | " << widget->accessibleName() << " | "
                << widget->accessibleDescription().replace(QLatin1Char('\n'), QStringLiteral("\\n"))
                << " | " << widget->toolTip().replace(QLatin1Char('\n'), QStringLiteral("\\n"))
                << " | " << place.x() << ',' << place.y() << ' ' << place.width() << 'x'
                << place.height() << (widget->isVisibleTo(window) ? "" : " hidden");
        } else {
            const auto *action = static_cast<const QAction *>(object);
            out << " | " << action->toolTip() << " | " << action->shortcut().toString()
                << (action->isSeparator() ? " separator" : "");
        }
        out << '\n';
    }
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
    const bool saved = (wholeScreen ? window->screen()->grabWindow(0) : window->grab()).save(path);
    if (listControls)
        writeControls(window, path.chopped(4) + QStringLiteral(".controls.txt"));
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    KelvaraApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // --point-size N: the desktop's font at N points, as a user's large-text setting gives it.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--point-size"));
        at >= 0 && at + 1 < arguments.size()) {
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), arguments.at(at + 1).toInt()));
        arguments.remove(at, 2);
    }
    wholeScreen = arguments.removeAll(QStringLiteral("--whole-screen")) > 0;
    listControls = arguments.removeAll(QStringLiteral("--controls")) > 0;
    if (arguments.size() != 1) {
        std::fputs("usage: kelvara-screenshots [--point-size N] [--whole-screen] [--controls] "
                   "<folder>\n",
                   stderr);
        return 2;
    }
    const QDir folder(arguments.front());
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;

    RecordingPlatform recorder;
    setPlatform(&recorder);
    bool ok = true;
    {
        Windows windows(windowRoster());
        const QTemporaryDir files;
        // The settings the windows keep (report details, recent jobs) are the run's own rather
        // than the user's.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(files.path()));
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
        // The study with the supply as transformer and cable and a class 10 relay.
        auto &study = dynamic_cast<TStartingStudy &>(
            windows.window(QStringLiteral("StartingStudy")));
        StudyInputs supplied = test::realisticStudyInputs();
        supplied.supply = StudySupply{.transformerKva = 250.0,
                                      .transformerImpedance = 4.5,
                                      .supplyVoltage = 400.0,
                                      .cableSize = "25 mm",
                                      .cableLength = 80.0};
        supplied.dipLimit = 8.0;
        supplied.motorDipLimit = 20.0;
        supplied.relayClass = RelayClass::Class10;
        study.setInputs(supplied);
        motorStarting.findChild<QAction *>(QStringLiteral("StartingStudy1"))->trigger();
        ok = save(&study, folder, QStringLiteral("startingstudy-supply")) && ok;
        study.hide();
        motorStarting.hide();
        // A job of a few items, added from their windows as "Add to Job…" adds them.
        auto &job = dynamic_cast<JobWindow &>(windows.window(QStringLiteral("JobWindow")));
        const std::pair<const char *, const char *> items[] = {
            {"BBRating", "MCC-1 main busbar"},   {"bbVoltDrop", "MCC-1 busbar run"},
            {"CabVoltDrop", "F3 feeder to P-101"}, {"PowerFactor", "P-101 power factor"},
            {"StartCurrent", "FAN-201 motor"},     {"StartingStudy", "FAN-201 starting"}};
        for (const auto &[window, name] : items) {
            JobItem item = dynamic_cast<CalculatorWindow &>(
                               windows.window(QString::fromLatin1(window)))
                               .jobItem();
            item.name = name;
            job.addItem(std::move(item));
        }
        job.show();
        job.selectItem(2);
        ok = save(&job, folder, QStringLiteral("jobwindow-items")) && ok;
        // The job saved under two names, which the File menu then lists as recent jobs.
        for (const char *name : {"Pump station \u00d8st.kjob", "MCC-1 & feeders.kjob"}) {
            recorder.chosenFiles = {files.filePath(QString::fromUtf8(name))};
            job.findChild<QAction *>(QStringLiteral("SaveJobAs"))->trigger();
        }
        if (auto *menu = job.findChild<QMenu *>(QStringLiteral("JobFile"))) {
            menu->popup(job.mapToGlobal(QPoint(0, 0)));
            ok = save(menu, folder, QStringLiteral("jobwindow-filemenu")) && ok;
            menu->hide();
        } else {
            ok = false;
        }
        // The job's own report details.
        job.findChild<QAction *>(QStringLiteral("JobReportDetails"))->trigger();
        if (auto *details = job.findChild<QDialog *>(QStringLiteral("JobReportDetails"))) {
            ok = save(details, folder, QStringLiteral("jobreportdetails")) && ok;
            details->reject();
        } else {
            ok = false;
        }
        job.hide();
        // The report details every report carries, typed as an engineer would.
        QWidget &rating = windows.window(QStringLiteral("BBRating"));
        rating.show();
        rating.findChild<QAction *>(QStringLiteral("ReportDetails"))->trigger();
        if (auto *details = rating.findChild<QDialog *>(QStringLiteral("ReportDetails"))) {
            const std::pair<const char *, const char *> typed[] = {
                {"project", "Cooling tower 2"}, {"document", "E-2231"},        {"tag", "FAN-201"},
                {"preparedBy", "R. Okafor"},    {"checkedBy", "J. Lindqvist"}, {"revision", "C"},
                {"note", "Issued for tender"}};
            for (const auto &[name, text] : typed)
                if (auto *edit = details->findChild<QLineEdit *>(QString::fromLatin1(name)))
                    edit->setText(QString::fromLatin1(text));
            ok = save(details, folder, QStringLiteral("reportdetails")) && ok;
            details->reject();
        } else {
            ok = false;
        }
        rating.hide();
        for (const RecordingPlatform::Message &message : recorder.messages)
            std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        ok = recorder.messages.isEmpty() && ok;
    }
    setPlatform(nullptr);
    return ok ? 0 : 1;
}
