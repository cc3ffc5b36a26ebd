#include "app/application.h"

#include "app/help.h"
#include "platform/guard.h"

#include <QIcon>

#include <exception>

namespace kelvara {

namespace {

// The name of the installed desktop entry, icon and software-centre description (data/).
constexpr const char *kApplicationId = "org.kelvara.Calculations";

} // namespace

KelvaraApplication::KelvaraApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QString::fromLatin1(kApplicationTitle));
    // The desktop groups the windows under the installed application entry of this name and
    // takes its icon from there; the icon set here is for the window frames and for a program
    // run without being installed.
    setDesktopFileName(QString::fromLatin1(kApplicationId));
    setWindowIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(kApplicationId))));
    kelvara::setHelpFile(QString::fromLatin1(kStartupHelpFile));
    installHelpKey();
    // A help viewer left open on the current help file closes with the program.
    connect(this, &QCoreApplication::aboutToQuit, this,
            guard([] { requestHelp(HelpCommand::Quit); }));
}

KelvaraApplication *KelvaraApplication::instance()
{
    return qobject_cast<KelvaraApplication *>(QCoreApplication::instance());
}

QString KelvaraApplication::helpFile() const
{
    return kelvara::helpFile();
}

void KelvaraApplication::setHelpFile(const QString &name)
{
    kelvara::setHelpFile(name);
}

bool KelvaraApplication::notify(QObject *receiver, QEvent *event)
{
    // Our handlers catch their own errors (platform/guard.h); this catch is the last resort for
    // one that escaped anyway, after unwinding through the toolkit's event delivery.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showHandlerError(std::current_exception());
    }
    return false;
}

} // namespace kelvara
