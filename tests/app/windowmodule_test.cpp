// The program's own way of building its windows: the main window from what start-up loads, every
// other window from the window module, loaded the first time one of them is needed. This test
// is linked as the program is (the base only; the windows come from the module file).

#include "app/application.h"
#include "app/tform1.h"
#include "app/windowmodule.h"
#include "app/windows.h"
#include "core/errors.h"
#include "support/recordingplatform.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <link.h>

#include <string>
#include <vector>

namespace kelvara {
namespace {

// The file names of every library mapped into this process.
std::vector<std::string> loadedLibraries()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info *info, std::size_t, void *data) {
            static_cast<std::vector<std::string> *>(data)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

bool loaded(const char *part)
{
    for (const std::string &name : loadedLibraries())
        if (name.find(part) != std::string::npos)
            return true;
    return false;
}

// What start-up must not load: the main window uses none of it.
constexpr const char *kNotAtStart[] = {"libQt6PrintSupport", "libQt6Network", "libcsv",
                                       "kelvara-windows"};

} // namespace

class WindowModuleTest : public QObject {
    Q_OBJECT

    RecordingPlatform platform_;

    QString shownMessages() const
    {
        QStringList texts;
        for (const auto &message : platform_.messages)
            texts << message.text;
        return texts.join(QLatin1Char('\n'));
    }

private slots:
    void init() { setPlatform(&platform_); }
    void cleanup()
    {
        setPlatform(nullptr);
        platform_.messages.clear();
    }

    void startUpLoadsNothingOfTheOtherWindows()
    {
        Windows windows(moduleWindowRoster());
        TForm1 &main = windows.get<TForm1>();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        for (const char *library : kNotAtStart)
            QVERIFY2(!loaded(library), library);
    }

    // A module that cannot be loaded is said so, and is tried again at the next need.
    void aMissingModuleIsAnErrorWithItsReason()
    {
        Windows windows(moduleWindowRoster());
        setWindowModuleFile(QStringLiteral(KELVARA_TEST_WINDOW_MODULE ".missing"));
        try {
            windows.window(QStringLiteral("BBRating"));
            QFAIL("a window was built without its module");
        } catch (const Error &e) {
            const QString text = QString::fromUtf8(e.what());
            QVERIFY2(text.startsWith(QStringLiteral("The windows cannot be loaded: ")), e.what());
            QVERIFY2(text.contains(QStringLiteral(".missing")), e.what());
        }
        QVERIFY(!loaded("kelvara-windows"));
    }

    // A module cut short (a copy that stopped, a full disk) would end the program with a bus
    // error where its missing part is touched: it is refused as any damaged module is.
    void aModuleCutShortIsRefusedInWords()
    {
        QFile whole(QStringLiteral(KELVARA_TEST_WINDOW_MODULE));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QTemporaryDir folder;
        const QString cut = folder.filePath(QFileInfo(whole.fileName()).fileName());
        QFile copy(cut);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        QCOMPARE(copy.write(whole.read(64 * 1024)), qint64(64 * 1024));
        copy.close();
        Windows windows(moduleWindowRoster());
        setWindowModuleFile(cut);
        try {
            windows.window(QStringLiteral("BBRating"));
            QFAIL("a window was built from a module cut short");
        } catch (const Error &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("The windows cannot be loaded: %1: file too short").arg(cut));
        }
        QVERIFY(!loaded("kelvara-windows"));
    }

    // The main window's command runs its row's opening from the module: the window is built
    // there, given its presets and shown; the module brings printing along.
    void aCommandLoadsTheModuleAndOpensItsWindow()
    {
        setWindowModuleFile(QStringLiteral(KELVARA_TEST_WINDOW_MODULE));
        Windows windows(moduleWindowRoster());
        TForm1 &main = windows.get<TForm1>();
        main.show();
        auto *rating = main.findChild<QAction *>(QStringLiteral("Rating1"));
        QVERIFY(rating);
        rating->trigger();
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(shownMessages()));
        QVERIFY(loaded("kelvara-windows"));
        QVERIFY(loaded("libQt6PrintSupport"));
        const WindowRole *role = findRole(windows.roster(), QStringLiteral("BBRating"));
        QVERIFY(role);
        QWidget *window = windows.builtWindow(*role);
        QVERIFY(window && window->isVisible());
        QCOMPARE(QLatin1String(window->metaObject()->className()),
                 QLatin1String("kelvara::TBBRating"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Busbar Rating"));
        auto *width = window->findChild<QLineEdit *>(QStringLiteral("bwidth"));
        QVERIFY(width);
        QCOMPARE(width->text(), QStringLiteral("12.0"));
        // Every other row builds its window from the module too, named as the roster names it.
        for (const WindowRole &row : windows.roster()) {
            QWidget &built = windows.window(row);
            QCOMPARE(built.objectName(), QLatin1String(row.name));
            QCOMPARE(built.windowTitle(), row.caption);
            built.close();
        }
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(shownMessages()));
    }
};

} // namespace kelvara

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kelvara::KelvaraApplication app(argc, argv);
    kelvara::WindowModuleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "windowmodule_test.moc"
