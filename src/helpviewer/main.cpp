// kelvara-help: the program's help viewer in a process of its own, so that it takes input
// whatever window of the program is modal. The program starts it at its first help request with
//   kelvara-help --connection <descriptor> --program-folder <folder>
// handing it one end of a connected pair of local sockets at that descriptor, and sends its
// requests over it (platform/helpprotocol.h). The viewer looks help files up from the program's
// folder, as the program would. It ends when the connection closes, which happens however the
// program ends; on a Quit for its file that leaves nothing shown; and, told by the system, when
// the program that started it dies.

#include "platform/guard.h"
#include "platform/helpprotocol.h"
#include "helpviewer/helpviewer.h"
#include "platform/lineconnection.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

#include <cstdio>

namespace kelvara {
namespace {

QByteArray stateLine(const HelpViewer &viewer, int served)
{
    const QString page = viewer.currentPage();
    const QRect popup = viewer.popup()->frameGeometry();
    return QStringLiteral("%1 %2 %3 %4 %5,%6,%7,%8 %9\n")
        .arg(QCoreApplication::applicationPid())
        .arg(served)
        .arg(viewer.isVisible() ? 1 : 0)
        .arg(viewer.popup()->isVisible() ? 1 : 0)
        .arg(popup.x())
        .arg(popup.y())
        .arg(popup.width())
        .arg(popup.height())
        .arg(page.isEmpty() ? QStringLiteral("-") : page)
        .toUtf8();
}

void serve(LineConnection &connection, HelpViewer &viewer)
{
    static int served = 0;
    while (connection.canReadLine()) {
        const QByteArray line = connection.readLine().chopped(1);
        const std::optional<HelpLine> parsed = parseHelpLine(line);
        if (!parsed) {
            connection.write("? " + line + '\n');
            continue;
        }
        if (parsed->kind == HelpLine::Kind::Control)
            viewer.setPopupControl(parsed->control);
        else
            viewer.request(parsed->helpFile, parsed->command, parsed->data);
        connection.write(stateLine(viewer, ++served));
        if (parsed->kind == HelpLine::Kind::Request && parsed->command == HelpCommand::Quit
            && !viewer.isVisible() && !viewer.popup()->isVisible()) {
            QCoreApplication::quit();
            return;
        }
    }
}

} // namespace
} // namespace kelvara

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvara Calculations"));
    QApplication::setDesktopFileName(QStringLiteral("org.kelvara.Calculations"));
    // Closing the viewer hides it; it stays ready for the next request while the program runs.
    QApplication::setQuitOnLastWindowClosed(false);
    QIcon icon;
    for (const QFileInfo &picture : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
        icon.addFile(picture.filePath());
    QApplication::setWindowIcon(icon);

    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("The help viewer of Kelvara Calculations, started by the program."));
    options.addHelpOption();
    const QCommandLineOption connectionOption(
        QStringLiteral("connection"),
        QStringLiteral("The descriptor of the local socket connected to the program."),
        QStringLiteral("descriptor"));
    const QCommandLineOption programFolder(QStringLiteral("program-folder"),
                                           QStringLiteral("The folder of the program."),
                                           QStringLiteral("folder"));
    options.addOption(connectionOption);
    options.addOption(programFolder);
    options.process(app);
    bool numbered = false;
    const int descriptor = options.value(connectionOption).toInt(&numbered);
    if (!numbered || !options.isSet(programFolder)) {
        std::fprintf(stderr, "kelvara-help: --connection and --program-folder are needed; the "
                             "program starts its help viewer by itself\n");
        return 2;
    }

    kelvara::LineConnection connection(descriptor);
    if (!connection.isOpen()) {
        std::fprintf(stderr, "kelvara-help: descriptor %d is no connection to the program\n",
                     descriptor);
        return 2;
    }
    kelvara::HelpViewer viewer;
    viewer.setHelpFolder(options.value(programFolder));
    connection.onReadyRead = kelvara::guard(
        [&connection, &viewer] { kelvara::serve(connection, viewer); });
    connection.onDisconnected = [] { QCoreApplication::quit(); };
    return app.exec();
}
