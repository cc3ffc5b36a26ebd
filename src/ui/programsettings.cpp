#include "ui/programsettings.h"

#include "core/messagetext.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace kelvara {

namespace {

// The settings' folder and file name, as the desktop's settings of this program have them.
constexpr const char *kSettingsOrganisation = "Kelvara";
constexpr const char *kSettingsApplication = "Kelvara Calculations";

} // namespace

QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1Char('/') + QLatin1String(kSettingsOrganisation) + QLatin1Char('/')
           + QLatin1String(kSettingsApplication) + QStringLiteral(".conf");
}

bool settingsFileUsable()
{
    struct stat status {};
    if (::stat(QFile::encodeName(settingsFile()).constData(), &status) != 0)
        return true;
    return S_ISREG(status.st_mode);
}

QString shownSettingsFile()
{
    return QString::fromStdString(
        messageText(QDir::toNativeSeparators(settingsFile()).toStdString()));
}

} // namespace kelvara
