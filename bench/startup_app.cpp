// The program's own start-up (the application, the main window built and shown; every other
// window waits until it is first needed), ended as soon as the event loop first falls idle.

#include "app/application.h"
#include "app/tform1.h"
#include "app/windowmodule.h"
#include "app/windows.h"

#include <QTimer>

int main(int argc, char **argv)
{
    kelvara::KelvaraApplication app(argc, argv);
    kelvara::setWindowModuleFile(QStringLiteral(KELVARA_BENCH_WINDOW_MODULE));
    kelvara::Windows windows(kelvara::moduleWindowRoster());
    windows.get<kelvara::TForm1>().show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
