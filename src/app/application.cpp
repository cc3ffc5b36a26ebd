#include "app/application.h"

#include "platform/platform.h"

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
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    } catch (...) {
        showError(QStringLiteral("Unexpected error"));
    }
    return false;
}

void KelvaraApplication::showError(const QString &message)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    platform().messageBox(activeWindow(), QString::fromLatin1(kApplicationTitle), text,
                          MessageIcon::Stop);
}

} // namespace kelvara
