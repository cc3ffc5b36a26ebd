// Prints, one per line, what the program in whose folder it is placed would find: the help file
// a bare name stands for, the page its help viewer process opens on a contents request, where
// that viewer ran ("process" for kelvara-help found and started, "in-process" otherwise), the
// desktop entry the windows are grouped under, and the class and caption of the busbar-rating
// window as the window module it loads builds it.

#include "app/application.h"
#include "app/windowmodule.h"
#include "app/windows.h"
#include "helpviewer/helpfile.h"
#include "platform/qtplatform.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    kelvara::KelvaraApplication app(argc, argv);
    const QString programFolder = QCoreApplication::applicationDirPath();
    QString page;
    QString where = QStringLiteral("in-process");
    {
        kelvara::QtPlatform platform;
        platform.help(QStringLiteral("Kelvara.HLP"), kelvara::HelpCommand::Finder, 0);
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()
               && (platform.helpViewerState().isEmpty() || !platform.helpViewerAnsweredAll())
               && !platform.inProcessViewer()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(10);
        }
        // "<process id> <lines served> <window shown> <pop-up shown> <pop-up frame> <page>"
        const QList<QByteArray> state = platform.helpViewerState().split(' ');
        if (platform.helpViewerProcessId() > 0 && state.size() == 6) {
            where = QStringLiteral("process");
            page = QString::fromUtf8(state[5]);
        }
    }
    QString window;
    {
        kelvara::Windows windows(kelvara::moduleWindowRoster());
        const QWidget &rating = windows.window(QStringLiteral("BBRating"));
        window = QLatin1String(rating.metaObject()->className()) + QLatin1Char(' ')
                 + rating.windowTitle();
    }
    std::printf("%s\n%s\n%s\n%s\n%s\n",
                qPrintable(kelvara::locateHelpFile(QStringLiteral("Kelvara.HLP"), programFolder)),
                qPrintable(page), qPrintable(where), qPrintable(QGuiApplication::desktopFileName()),
                qPrintable(window));
    return 0;
}
