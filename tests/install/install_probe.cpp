// Prints, one per line, what the program in whose folder it is placed would find: the help file
// a bare name stands for, the page the help viewer opens on a contents request, and the desktop
// entry the windows are grouped under.

#include "app/application.h"
#include "platform/helpfile.h"
#include "platform/helpviewer.h"

#include <cstdio>

int main(int argc, char **argv)
{
    kelvara::KelvaraApplication app(argc, argv);
    const QString programFolder = QCoreApplication::applicationDirPath();
    kelvara::HelpViewer viewer;
    viewer.request(QStringLiteral("Kelvara.HLP"), kelvara::HelpCommand::Finder, 0);
    std::printf("%s\n%s\n%s\n",
                qPrintable(kelvara::locateHelpFile(QStringLiteral("Kelvara.HLP"), programFolder)),
                qPrintable(viewer.currentPage()), qPrintable(QGuiApplication::desktopFileName()));
    return 0;
}
