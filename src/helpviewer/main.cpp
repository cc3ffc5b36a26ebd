// kelvara-help: the program's help viewer in a process of its own, so that it takes input
// whatever window of the program is modal. The program starts it at its first help request with
//   kelvara-help --server <name> --program-folder <folder>
// and sends its requests over a local socket (platform/helpprotocol.h). The viewer looks help
// files up from the program's folder, as the program would. It ends on a Quit for its file that
// leaves nothing shown, and when the program's connection closes.

#include "platform/guard.h"
#include "platform/helpprotocol.h"
#include "platform/helpviewer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocalServer>
#include <QLocalSocket>

#include <cstdio>

namespace kelvara {
namespace {

QByteArray stateLine(const HelpViewer &viewer)
{
    const QString page = viewer.currentPage();
    return QStringLiteral("%1 %2 %3 %4\n")
        .arg(QCoreApplication::applicationPid())
        .arg(viewer.isVisible() ? 1 : 0)
        .arg(viewer.popup()->isVisible() ? 1 : 0)
        .arg(page.isEmpty() ? QStringLiteral("-") : page)
        .toUtf8();
}

// Answers the lines of one connection; the first connection is the program's, and the viewer
// ends with it.
void serve(QLocalSocket *connection, HelpViewer &viewer, bool program)
{
    QObject::connect(connection, &QLocalSocket::readyRead, connection,
                     guard([connection, &viewer] {
                         while (connection->canReadLine()) {
                             const QByteArray line = connection->readLine().chopped(1);
                             const std::optional<HelpLine> parsed = parseHelpLine(line);
                             if (!parsed) {
                                 connection->write("? " + line + '\n');
                                 continue;
                             }
                             if (parsed->kind == HelpLine::Kind::Control)
                                 viewer.setPopupControl(parsed->control);
                             else
                                 viewer.request(parsed->helpFile, parsed->command, parsed->data);
                             connection->write(stateLine(viewer));
                             if (parsed->kind == HelpLine::Kind::Request
                                 && parsed->command == HelpCommand::Quit && !viewer.isVisible()
                                 && !viewer.popup()->isVisible()) {
                                 connection->flush();
                                 QCoreApplication::quit();
                             }
                         }
                     }));
    QObject::connect(connection, &QLocalSocket::disconnected, connection,
                     guard([connection, program] {
                         connection->deleteLater();
                         if (program)
                             QCoreApplication::quit();
                     }));
    if (connection->canReadLine())
        emit connection->readyRead();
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
    options.setApplicationDescription(QStringLiteral("The help viewer of Kelvara Calculations."));
    options.addHelpOption();
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("The local server name to listen on."),
                                    QStringLiteral("name"));
    const QCommandLineOption programFolder(QStringLiteral("program-folder"),
                                           QStringLiteral("The folder of the program."),
                                           QStringLiteral("folder"));
    options.addOption(server);
    options.addOption(programFolder);
    options.process(app);
    if (!options.isSet(server) || !options.isSet(programFolder)) {
        std::fprintf(stderr, "kelvara-help: --server and --program-folder are needed\n");
        return 2;
    }

    kelvara::HelpViewer viewer;
    viewer.setHelpFolder(options.value(programFolder));

    QLocalServer listener;
    listener.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(options.value(server));
    if (!listener.listen(options.value(server))) {
        std::fprintf(stderr, "kelvara-help: cannot listen on %s: %s\n",
                     qPrintable(options.value(server)), qPrintable(listener.errorString()));
        return 1;
    }
    bool first = true;
    QObject::connect(&listener, &QLocalServer::newConnection, &listener,
                     kelvara::guard([&listener, &viewer, &first] {
                         while (QLocalSocket *connection = listener.nextPendingConnection()) {
                             kelvara::serve(connection, viewer, first);
                             first = false;
                         }
                     }));
    return app.exec();
}
