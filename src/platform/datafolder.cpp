/*
 * Picks the folder file dialogs start in: home's "Kelvara" subfolder when it is a directory,
 * otherwise home.
 */
#include "platform/datafolder.h"

#include <QDir>
#include <QFileInfo>

namespace kelvara {

QString dataFolder(const QString &homeFolder)
{
    const QString folder = QDir(homeFolder).filePath(QStringLiteral("Kelvara"));
    return QFileInfo(folder).isDir() ? folder : homeFolder;
}

QString dataFolder()
{
    return dataFolder(QDir::homePath());
}

} // namespace kelvara
