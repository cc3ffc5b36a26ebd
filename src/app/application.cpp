#include "app/application.h"

#include "app/help.h"
#include "platform/guard.h"

#include <exception>

namespace kelvara {

KelvaraApplication::KelvaraApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QString::fromLatin1(kApplicationTitle));
    helpFile_ = QString::fromLatin1(kStartupHelpFile);
    installHelpKey();
    // A help viewer left open on the current help file closes with the program.
    connect(this, &QCoreApplication::aboutToQuit, this,
            guard([] { requestHelp(HelpCommand::Quit); }));
}

KelvaraApplication *KelvaraApplication::instance()
{
    return qobject_cast<KelvaraApplication *>(QCoreApplication::instance());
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
