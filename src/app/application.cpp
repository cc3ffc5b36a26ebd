#include "app/application.h"

#include "platform/guard.h"

#include <exception>

namespace kelvara {

KelvaraApplication::KelvaraApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QString::fromLatin1(kApplicationTitle));
    helpFile_ = QString::fromLatin1(kStartupHelpFile);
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
