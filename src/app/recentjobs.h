#pragma once
// The job files opened or saved lately, most recent first, kept in the program's settings
// (ui/programsettings.h) so that the Job window's File menu lists them from one run to the next.
// A file is listed once, by its absolute path; the list holds at most kRecentJobsListed files.

#include <QString>
#include <QStringList>

namespace kelvara {

inline constexpr qsizetype kRecentJobsListed = 6;

// `list` with `path` first and nowhere else, cut to kRecentJobsListed files.
QStringList withRecentJob(QStringList list, const QString &path);
// `list` without `path`.
QStringList withoutRecentJob(QStringList list, const QString &path);

// The list as last stored; empty before the first time, and while the settings file is not a
// regular file (which is not opened).
QStringList storedRecentJobs();
// Stores `list`; false when the settings file is not a regular file or cannot be written.
bool storeRecentJobs(const QStringList &list);

// The menu entry's text of the list's file number `index` (from 0): "&1 plant.kjob".
QString recentJobText(qsizetype index, const QString &path);

} // namespace kelvara
