#include "app/windowmodule.h"

#include "app/tform1.h"
#include "app/windowtable.h"
#include "core/errors.h"
#include "core/modulefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <cstddef>
#include <dlfcn.h>
#include <string>
#include <string_view>
#include <utility>

namespace kelvara {

namespace {

QString &moduleFile()
{
    static QString path;
    return path;
}

// Beside the program in the build tree, in the library folder installed.
QString findModule()
{
    if (!moduleFile().isEmpty())
        return moduleFile();
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral(KELVARA_WINDOW_MODULE);
    const QString installed = QDir::cleanPath(
        programFolder.filePath(QStringLiteral(KELVARA_MODULES_FROM_PROGRAM "/") + name));
    const QString beside = programFolder.filePath(name);
    return QFileInfo::exists(beside) ? beside : installed;
}

// The module's roster, loaded at the first call; checked row by row against the table the
// program was built with, so that a module of another build is refused.
WindowRoster loadedRoster()
{
    static const WindowRoster roster = [] {
        const QString path = findModule();
        std::string failure;
        void *module = openModule(QFile::encodeName(path).toStdString(), failure);
        if (!module)
            throw Error("The windows cannot be loaded: " + failure);
        using Entry = const WindowRole *(*)(std::size_t *);
        const auto entry = reinterpret_cast<Entry>(::dlsym(module, kWindowModuleEntry));
        std::size_t count = 0;
        const WindowRole *rows = entry ? entry(&count) : nullptr;
        bool matches = rows && count == kWindowCount;
        for (std::size_t i = 0; matches && i < count; ++i)
            matches = std::string_view(rows[i].name) == kWindowNames[i];
        if (!matches) {
            ::dlclose(module);
            throw Error("The windows cannot be loaded: " + path.toStdString()
                        + " is not this program's window module");
        }
        // The module stays loaded until the program ends: its windows live as long.
        return WindowRoster(rows, count);
    }();
    return roster;
}

template <std::size_t Row>
std::unique_ptr<QWidget> createFromModule(Windows &windows)
{
    return loadedRoster()[Row].create(windows);
}

template <std::size_t Row>
void openFromModule(Windows &windows)
{
    loadedRoster()[Row].open(windows);
}

template <std::size_t Row>
WindowRole moduleRole()
{
    const auto &row = windowRow<Row>();
    if constexpr (Row == 0)
        return {row.name, QString::fromUtf8(row.caption), &createMainWindow, nullptr, nullptr,
                nullptr};
    else
        return {row.name,
                QString::fromUtf8(row.caption),
                &createFromModule<Row>,
                row.commandWindow,
                row.command,
                openedFromMainWindow(row) ? &openFromModule<Row> : nullptr};
}

template <std::size_t... Row>
auto rosterOf(std::index_sequence<Row...>)
{
    return std::array{moduleRole<Row>()...};
}

} // namespace

WindowRoster moduleWindowRoster()
{
    static const auto roster = rosterOf(std::make_index_sequence<kWindowCount>());
    return roster;
}

void setWindowModuleFile(const QString &path)
{
    moduleFile() = path;
}

} // namespace kelvara
