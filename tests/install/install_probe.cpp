// Prints, one per line, what the program in whose folder it is placed would find: the help file
// a bare name stands for, the page its help viewer process opens on a contents request, where
// that viewer ran ("process" for kelvara-help found and started, "in-process" otherwise), and the
// desktop entry the windows are grouped under.

#include "app/application.h"
#include "platform/helpfile.h"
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
    std::printf("%s\n%s\n%s\n%s\n",
                qPrintable(kelvara::locateHelpFile(QStringLiteral("Kelvara.HLP"), programFolder)),
                qPrintable(page), qPrintable(where), qPrintable(QGuiApplication::desktopFileName()));
    return 0;
}
