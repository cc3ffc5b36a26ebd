#pragma once
// Where the program's file dialogs start: the folder "Kelvara" in the user's home directory,
// which users create to keep their motor and load files together, or the home directory itself
// while there is no such folder.

#include <QString>

namespace kelvara {

// The data folder under `homeFolder`. Only a folder counts: a file named "Kelvara" does not.
QString dataFolder(const QString &homeFolder);
// The data folder under the user's home directory.
QString dataFolder();

} // namespace kelvara
