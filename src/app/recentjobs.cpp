#include "app/recentjobs.h"

#include "ui/programsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kelvara {

namespace {

constexpr const char *kRecentJobsKey = "RecentJobs/files";

// The file's one spelling in the list: absolute, with no "." or ".." and no doubled "/".
QString listedPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

QStringList withRecentJob(QStringList list, const QString &path)
{
    const QString listed = listedPath(path);
    list = withoutRecentJob(std::move(list), listed);
    list.prepend(listed);
    if (list.size() > kRecentJobsListed)
        list.resize(kRecentJobsListed);
    return list;
}

QStringList withoutRecentJob(QStringList list, const QString &path)
{
    const QString listed = listedPath(path);
    list.removeIf(
        [&listed](const QString &entry) { return entry.isEmpty() || listedPath(entry) == listed; });
    return list;
}

QStringList storedRecentJobs()
{
    if (!settingsFileUsable())
        return {};
    const QSettings stored(settingsFile(), QSettings::IniFormat);
    QStringList list;
    // Each file once, as a list edited by hand might not have it.
    const QStringList read = stored.value(QLatin1String(kRecentJobsKey)).toStringList();
    for (auto entry = read.crbegin(); entry != read.crend(); ++entry)
        if (!entry->isEmpty())
            list = withRecentJob(std::move(list), *entry);
    return list;
}

bool storeRecentJobs(const QStringList &list)
{
    if (!settingsFileUsable())
        return false;
    QSettings stored(settingsFile(), QSettings::IniFormat);
    stored.setValue(QLatin1String(kRecentJobsKey), list);
    stored.sync();
    return stored.status() == QSettings::NoError;
}

QString recentJobText(qsizetype index, const QString &path)
{
    // A "&" of the name is shown, not taken as the entry's key.
    QString name = QFileInfo(path).fileName();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(QString::number(index + 1), name);
}

} // namespace kelvara
