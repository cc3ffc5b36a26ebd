// The program's own start-up (application, all sixteen windows in their order, the main window
// shown), ended as soon as the event loop first falls idle.

#include "app/application.h"
#include "app/tform1.h"
#include "app/windows.h"

#include <QTimer>

int main(int argc, char **argv)
{
    kelvara::KelvaraApplication app(argc, argv);
    kelvara::Windows windows;
    windows.Form1->show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
