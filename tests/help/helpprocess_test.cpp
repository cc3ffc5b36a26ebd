// The help viewer as a process of its own (kelvara-help) driven by the real QtPlatform: started
// at the first request, reused, started again after it died, ended by Quit, and reached while an
// application-modal window is shown. The viewer answers each request with its state.

#include "platform/helpprotocol.h"
#include "platform/qtplatform.h"

#include <QFile>
#include <QTest>
#include <QWidget>

#include <csignal>

using namespace kelvara;

namespace {

const QString kHelpFile = QStringLiteral("Kelvara.Hlp");

// True while the process runs: it exists and is no zombie.
bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype end = text.lastIndexOf(')');
    return end >= 0 && text.mid(end + 2, 1) != "Z";
}

struct State {
    qint64 pid = 0;
    bool window = false;
    bool popup = false;
    QString page;
};

State stateOf(const QtPlatform &platform)
{
    const QList<QByteArray> parts = platform.helpViewerState().split(' ');
    if (parts.size() != 4)
        return {};
    return {parts[0].toLongLong(), parts[1] == "1", parts[2] == "1", QString::fromUtf8(parts[3])};
}

class Viewer {
public:
    Viewer() { platform.setHelpViewer(QStringLiteral(KELVARA_HELP_VIEWER),
                                      QStringLiteral(KELVARA_PROGRAM_FOLDER)); }
    // Sends a request that changes what the viewer shows, and waits for its answer.
    bool request(HelpCommand command, std::uint32_t data, const QString &file = kHelpFile)
    {
        const QByteArray before = platform.helpViewerState();
        platform.help(file, command, data);
        return QTest::qWaitFor([&] { return platform.helpViewerState() != before; }, 5000);
    }

    QtPlatform platform;
};

} // namespace

class HelpProcessTest : public QObject {
    Q_OBJECT

private slots:
    void startsReusesAndRestartsTheViewer()
    {
        Viewer viewer;
        QVERIFY(viewer.request(HelpCommand::Finder, 0));
        const State first = stateOf(viewer.platform);
        QVERIFY2(running(first.pid), viewer.platform.helpViewerState().constData());
        QCOMPARE(first.pid, viewer.platform.helpViewerProcessId());
        QVERIFY(first.window);
        QCOMPARE(first.page, QStringLiteral("contents"));

        QVERIFY(viewer.request(HelpCommand::Context, 2));
        QCOMPARE(stateOf(viewer.platform).pid, first.pid);
        QCOMPARE(stateOf(viewer.platform).page, QStringLiteral("topic-2"));

        ::kill(static_cast<pid_t>(first.pid), SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(viewer.platform.helpViewerProcessId(), qint64(0), 5000);
        QVERIFY(viewer.request(HelpCommand::Context, 3));
        const State second = stateOf(viewer.platform);
        QVERIFY(second.pid != first.pid);
        QVERIFY(running(second.pid));
        QCOMPARE(second.page, QStringLiteral("topic-3"));
    }

    void quitEndsTheViewerOnlyForItsFile()
    {
        Viewer viewer;
        // Quit with no viewer starts none.
        viewer.platform.help(kHelpFile, HelpCommand::Quit, 0);
        QCOMPARE(viewer.platform.helpViewerProcessId(), qint64(0));
        QVERIFY(viewer.platform.helpViewerState().isEmpty());

        QVERIFY(viewer.request(HelpCommand::Context, 1));
        const qint64 pid = stateOf(viewer.platform).pid;
        // The two names of the help file differ in letter case only; another file keeps it.
        viewer.platform.help(QStringLiteral("Other.HLP"), HelpCommand::Quit, 0);
        QTest::qWait(300);
        QVERIFY(running(pid));
        QVERIFY(stateOf(viewer.platform).window);

        viewer.platform.help(QStringLiteral("Kelvara.HLP"), HelpCommand::Quit, 0);
        QTRY_COMPARE_WITH_TIMEOUT(viewer.platform.helpViewerProcessId(), qint64(0), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!running(pid), 5000);
        QVERIFY(!stateOf(viewer.platform).window);
    }

    void endsWhenTheProgramsConnectionCloses()
    {
        qint64 pid = 0;
        {
            Viewer viewer;
            QVERIFY(viewer.request(HelpCommand::Finder, 0));
            pid = stateOf(viewer.platform).pid;
            QVERIFY(running(pid));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!running(pid), 5000);
    }

    void aModalWindowDoesNotStopTheViewer()
    {
        QWidget modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modal));
        QCOMPARE(QApplication::activeModalWidget(), &modal);

        Viewer viewer;
        QVERIFY(viewer.request(HelpCommand::Context, 1023));
        QCOMPARE(stateOf(viewer.platform).page, QStringLiteral("topic-1023"));
        QVERIFY(stateOf(viewer.platform).window);

        // The pop-up of the help key: its control, its place, its topic.
        viewer.platform.setHelpPopupControl(QRect(40, 50, 120, 22));
        viewer.platform.help(kHelpFile, HelpCommand::SetPopupPos, packHelpPoint(QPoint(40, 50)));
        QVERIFY(viewer.request(HelpCommand::ContextPopup, 1702));
        QVERIFY(stateOf(viewer.platform).popup);
    }

    void aMissingHelpFileIsTheViewersToReport()
    {
        Viewer viewer;
        // A name with blanks travels whole; the viewer shows its report, no page.
        QVERIFY(viewer.request(HelpCommand::Context, 1, QStringLiteral("No such file.HLP")));
        QVERIFY(stateOf(viewer.platform).window);
        QCOMPARE(stateOf(viewer.platform).page, QStringLiteral("-"));
    }

    void requestLinesReadBack_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("command");
        QTest::addColumn<quint32>("data");
        QTest::newRow("contents") << kHelpFile << int(HelpCommand::Finder) << 0u;
        QTest::newRow("blanks in the name") << QStringLiteral("C:\\My Help\\Kelvara.HLP")
                                            << int(HelpCommand::Context) << 1704u;
        QTest::newRow("packed point") << kHelpFile << int(HelpCommand::SetPopupPos)
                                      << packHelpPoint(QPoint(-20, 700));
    }
    void requestLinesReadBack()
    {
        QFETCH(QString, file);
        QFETCH(int, command);
        QFETCH(quint32, data);
        const QByteArray line = helpRequestLine(file, HelpCommand(command), data);
        QVERIFY(line.endsWith('\n'));
        const std::optional<HelpLine> parsed = parseHelpLine(line.chopped(1));
        QVERIFY(parsed);
        QCOMPARE(parsed->kind, HelpLine::Kind::Request);
        QCOMPARE(int(parsed->command), command);
        QCOMPARE(parsed->data, data);
        QCOMPARE(parsed->helpFile, file);
    }

    void controlLinesReadBackAndBadLinesAreRefused()
    {
        const std::optional<HelpLine> control =
            parseHelpLine(helpControlLine(QRect(-5, 10, 80, 21)).chopped(1));
        QVERIFY(control);
        QCOMPARE(control->kind, HelpLine::Kind::Control);
        QCOMPARE(control->control, QRect(-5, 10, 80, 21));
        for (const char *bad : {"", "11", "11 0", "7 0 Kelvara.HLP", "x 0 Kelvara.HLP",
                                "control 1 2 3", "control 1 2 3 a"})
            QVERIFY2(!parseHelpLine(bad), bad);
    }
};

QTEST_MAIN(HelpProcessTest)
#include "helpprocess_test.moc"
