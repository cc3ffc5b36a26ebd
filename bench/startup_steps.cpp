// Where the program's start-up time goes, and what each window costs when it is first needed:
// the application, the first text measured (which loads the font database), the main window
// built and shown until the event loop first falls idle, the motor-starting window's first
// showing from its menu command, then every other window of the roster built on its own, in the
// roster's order, and destroying them all. Prints one "step milliseconds" line per step;
// scripts/bench runs it several times and prints the medians.

#include "app/application.h"
#include "app/tform1.h"
#include "app/windowmodule.h"
#include "app/windows.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <cstdio>

namespace {

class Steps {
public:
    Steps() { clock_.start(); }
    void done(const char *step)
    {
        const qint64 now = clock_.nsecsElapsed();
        std::printf("%s %.3f\n", step, static_cast<double>(now - last_) / 1e6);
        last_ = now;
    }
    // Starts the next step now: what happened since the last one is not measured.
    void reset() { last_ = clock_.nsecsElapsed(); }

private:
    QElapsedTimer clock_;
    qint64 last_ = 0;
};

// Runs the event loop until it first falls idle.
void untilIdle()
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    using namespace kelvara;
    Steps steps;
    KelvaraApplication app(argc, argv);
    steps.done("application");
    QLabel(QStringLiteral("Busbar Current Rating")).sizeHint();
    steps.done("first-text");
    {
        setWindowModuleFile(QStringLiteral(KELVARA_BENCH_WINDOW_MODULE));
        Windows windows(moduleWindowRoster());
        windows.get<TForm1>().show();
        untilIdle();
        steps.done("main-window");

        // The command shows the window modal; the timer runs inside that modal loop, once the
        // window is shown, and closes it again.
        QTimer::singleShot(0, &app, [&] {
            steps.done("motor-starting-first-showing");
            windows.window(QStringLiteral("StartCurrent")).close();
        });
        windows.get<TForm1>().findChild<QAction *>(QStringLiteral("MotorStarting1"))->trigger();
        steps.reset();

        for (const WindowRole &role : windows.roster()) {
            if (windows.builtWindow(role))
                continue;
            windows.window(role);
            steps.done(role.name);
        }
    }
    steps.done("destroying-them");
    return 0;
}
