#pragma once
// The program's settings: one INI file (QSettings, IniFormat) where the desktop keeps a user's
// settings. The report details and the recent jobs are kept there. Only a regular file is read
// or written: opening a FIFO would wait for a writer for ever, and a folder or a device is no
// settings file.

#include <QString>

namespace kelvara {

// The settings file's path.
QString settingsFile();
// True when the settings file is a regular file (a link followed) or not there yet.
bool settingsFileUsable();
// The settings file's path as a message names it.
QString shownSettingsFile();

} // namespace kelvara
