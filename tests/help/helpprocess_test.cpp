// The help viewer as a process of its own (kelvara-help) driven by the real QtPlatform: started
// at the first request, reused, started again after it died, ended by Quit, by the end of its
// connection and by the death of the program that started it, reached while an
// application-modal window is shown, and replaced by the viewer in the program's own process
// when it cannot be started. The viewer answers each line with its state. Every test ends the
// viewers it starts. The viewer window's finder (Contents, Index, Find) is the one of
// helpviewer_test, the same window in either process.

#include "app/help.h"
#include "helpviewer/helpviewer.h"
#include "platform/helpprotocol.h"
#include "platform/qtplatform.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/prctl.h>
#include <sys/wait.h>

using namespace kelvara;

namespace {

const QString kHelpFile = QStringLiteral("Kelvara.Hlp");
const QString kViewerProgram = QStringLiteral(KELVARA_HELP_VIEWER);
const QString kProgramFolder = QStringLiteral(KELVARA_PROGRAM_FOLDER);
// Run with this argument, the test program acts as a program that starts a viewer, prints the
// viewer's process id and waits to be killed.
const char *const kProgramRole = "--start-a-viewer-and-wait";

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

void killProcess(qint64 pid)
{
    if (pid > 0)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
}

struct State {
    qint64 pid = 0;
    bool window = false;
    bool popup = false;
    QRect popupFrame;
    QString page;
};

State stateOf(const QtPlatform &platform)
{
    const QList<QByteArray> parts = platform.helpViewerState().split(' ');
    if (parts.size() != 6)
        return {};
    const QList<QByteArray> frame = parts[4].split(',');
    if (frame.size() != 4)
        return {};
    return {parts[0].toLongLong(), parts[2] == "1", parts[3] == "1",
            QRect(frame[0].toInt(), frame[1].toInt(), frame[2].toInt(), frame[3].toInt()),
            QString::fromUtf8(parts[5])};
}

class Viewer {
public:
    explicit Viewer(const QString &program = kViewerProgram)
    {
        platform.setHelpViewer(program, kProgramFolder);
    }
    // Ends the viewer process; a test that fails on the way leaves none behind either.
    ~Viewer()
    {
        const qint64 pid = platform.helpViewerProcessId();
        platform.setHelpViewer({}, {});
        if (running(pid)) {
            std::fprintf(stderr, "the viewer %lld outlived its program\n", pid);
            killProcess(pid);
        }
    }
    Viewer(const Viewer &) = delete;
    Viewer &operator=(const Viewer &) = delete;

    // Sends a request and waits for the viewer's answer to it and to every line before it.
    bool request(HelpCommand command, std::uint32_t data, const QString &file = kHelpFile)
    {
        const QByteArray before = platform.helpViewerState();
        platform.help(file, command, data);
        return QTest::qWaitFor(
            [&] {
                return platform.helpViewerState() != before && platform.helpViewerAnsweredAll();
            },
            10000);
    }

    QtPlatform platform;
};

// The test program in its role of a program that starts a viewer and then waits.
int startAViewerAndWait(int argc, char **argv)
{
    QApplication app(argc, argv);
    Viewer viewer;
    if (!viewer.request(HelpCommand::Finder, 0))
        return 1;
    std::printf("%lld\n", static_cast<long long>(viewer.platform.helpViewerProcessId()));
    std::fflush(stdout);
    return app.exec();
}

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
        QVERIFY(!viewer.platform.inProcessViewer());

        // A second request goes to the viewer already open.
        QVERIFY(viewer.request(HelpCommand::Context, 2));
        QCOMPARE(stateOf(viewer.platform).pid, first.pid);
        QCOMPARE(stateOf(viewer.platform).page, QStringLiteral("topic-2"));

        // A viewer that has died is started again by the next request.
        killProcess(first.pid);
        QTRY_COMPARE_WITH_TIMEOUT(viewer.platform.helpViewerProcessId(), qint64(0), 5000);
        QVERIFY(viewer.request(HelpCommand::Context, 3));
        const State second = stateOf(viewer.platform);
        QVERIFY(second.pid != first.pid);
        QVERIFY(running(second.pid));
        QCOMPARE(second.page, QStringLiteral("topic-3"));
        QVERIFY(!viewer.platform.inProcessViewer());
    }

    void aRequestSentToAViewerThatDiedUnnoticedReachesANewOne()
    {
        Viewer viewer;
        QVERIFY(viewer.request(HelpCommand::Finder, 0));
        const qint64 first = stateOf(viewer.platform).pid;
        QVERIFY(first > 0);
        // The viewer dies while the program handles no events, so the program has not noticed
        // when it sends the next request.
        killProcess(first);
        for (int wait = 0; wait < 500 && running(first); ++wait)
            QThread::msleep(10);
        QVERIFY(!running(first));
        QVERIFY(viewer.request(HelpCommand::Context, 1702));
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(viewer.platform).page, QStringLiteral("topic-1702"),
                                  10000);
        QVERIFY(stateOf(viewer.platform).pid != first);
        QVERIFY(!viewer.platform.inProcessViewer());
    }

    void quitEndsTheViewerOnlyForItsFile()
    {
        Viewer viewer;
        // Quit with no viewer starts none.
        viewer.platform.help(kHelpFile, HelpCommand::Quit, 0);
        QCOMPARE(viewer.platform.helpViewerProcessId(), qint64(0));
        QVERIFY(viewer.platform.helpViewerState().isEmpty());
        QVERIFY(!viewer.platform.inProcessViewer());

        QVERIFY(viewer.request(HelpCommand::Context, 1));
        const qint64 pid = stateOf(viewer.platform).pid;
        // The two names of the help file differ in letter case only; another file keeps it.
        QVERIFY(viewer.request(HelpCommand::Quit, 0, QStringLiteral("Other.HLP")));
        QVERIFY(running(pid));
        QVERIFY(stateOf(viewer.platform).window);

        QVERIFY(viewer.request(HelpCommand::Quit, 0, QStringLiteral("Kelvara.HLP")));
        QVERIFY(!stateOf(viewer.platform).window);
        QTRY_COMPARE_WITH_TIMEOUT(viewer.platform.helpViewerProcessId(), qint64(0), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!running(pid), 5000);
    }

    void endsWhenTheProgramsConnectionCloses()
    {
        qint64 pid = 0;
        {
            QtPlatform platform;
            platform.setHelpViewer(kViewerProgram, kProgramFolder);
            platform.help(kHelpFile, HelpCommand::Finder, 0);
            QTRY_VERIFY_WITH_TIMEOUT(stateOf(platform).window, 10000);
            pid = platform.helpViewerProcessId();
            QVERIFY(running(pid));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!running(pid), 5000);
    }

    void endsWhenTheProgramThatStartedItDies()
    {
        QProcess program;
        program.setProgram(QCoreApplication::applicationFilePath());
        program.setArguments({QString::fromLatin1(kProgramRole)});
        program.setStandardInputFile(QProcess::nullDevice());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start();
        QVERIFY(program.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine(), 15000);
        const qint64 pid = program.readLine().trimmed().toLongLong();
        QVERIFY2(running(pid), "the program's viewer does not run");
        program.kill(); // no chance to close anything itself
        QVERIFY(program.waitForFinished(5000));
        // The orphaned viewer is this process's to reap (main()), so that it is seen to end and
        // leaves nothing behind.
        const bool ended = QTest::qWaitFor(
            [pid] { return ::waitpid(static_cast<pid_t>(pid), nullptr, WNOHANG) == pid; }, 5000);
        if (!ended) {
            killProcess(pid);
            ::waitpid(static_cast<pid_t>(pid), nullptr, 0);
        }
        QVERIFY2(ended, "the viewer outlived the program that started it");
    }

    void aModalWindowDoesNotStopTheViewerNorItsPopup()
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

        // The help key's pop-up: the control, the point, the topic. It opens beside the control.
        const QRect control(40, 50, 120, 22);
        viewer.platform.setHelpPopupControl(control);
        viewer.platform.help(kHelpFile, HelpCommand::SetPopupPos, packHelpPoint(control.topLeft()));
        QVERIFY(viewer.request(HelpCommand::ContextPopup, 1702));
        const State shown = stateOf(viewer.platform);
        QVERIFY(shown.popup);
        QVERIFY(shown.popupFrame.isValid());
        QVERIFY2(!shown.popupFrame.intersects(control), viewer.platform.helpViewerState().constData());
        QCOMPARE(shown.popupFrame.top(), control.bottom() + 1);
    }

    void aMissingHelpFileIsTheViewersToReport()
    {
        Viewer viewer;
        // A name with blanks travels whole; the viewer shows its report, no page.
        QVERIFY(viewer.request(HelpCommand::Context, 1, QStringLiteral("No such file.HLP")));
        QVERIFY(stateOf(viewer.platform).window);
        QCOMPARE(stateOf(viewer.platform).page, QStringLiteral("-"));
    }

    void aViewerThatCannotRunLeavesHelpToTheProgramsOwn_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("no such program") << QStringLiteral("/nonexistent/kelvara-help");
        QTest::newRow("no program") << QString();
        QTest::newRow("ends before it answers") << QStringLiteral("/bin/true");
        // Starts, and then answers nothing: it is given a few seconds, then ended.
        static QTemporaryDir folder;
        const QString hangs = folder.filePath(QStringLiteral("answers-nothing"));
        QFile script(hangs);
        if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\nexec sleep 600\n") < 0)
            qFatal("cannot write %s", qPrintable(hangs));
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                              | QFileDevice::ExeOwner);
        QTest::newRow("starts but never answers") << hangs;
    }
    void aViewerThatCannotRunLeavesHelpToTheProgramsOwn()
    {
        QFETCH(QString, program);
        Viewer viewer(program);
        viewer.platform.help(kHelpFile, HelpCommand::Context, 1702);
        QTRY_VERIFY_WITH_TIMEOUT(viewer.platform.inProcessViewer(), 10000);
        auto *own = qobject_cast<HelpViewer *>(viewer.platform.inProcessViewer());
        QVERIFY(own);
        QTRY_VERIFY(own->isVisible());
        QCOMPARE(own->currentPage(), QStringLiteral("topic-1702"));
        QCOMPARE(viewer.platform.helpViewerProcessId(), qint64(0));

        // Later requests, the pop-up's control among them, go to the same viewer.
        viewer.platform.help(kHelpFile, HelpCommand::Finder, 0);
        QCOMPARE(own->currentPage(), QStringLiteral("contents"));
        const QRect control(60, 80, 100, 20);
        viewer.platform.setHelpPopupControl(control);
        viewer.platform.help(kHelpFile, HelpCommand::SetPopupPos, packHelpPoint(control.topLeft()));
        viewer.platform.help(kHelpFile, HelpCommand::ContextPopup, 1702);
        QVERIFY(own->popup()->isVisible());
        QVERIFY(!own->popup()->frameGeometry().intersects(control));
        own->popup()->close();
        QCOMPARE(viewer.platform.helpViewerProcessId(), qint64(0));
        QCOMPARE(viewer.platform.inProcessViewer(), own);

        viewer.platform.help(QStringLiteral("KELVARA.HLP"), HelpCommand::Quit, 0);
        QVERIFY(!own->isVisible());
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

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], kProgramRole) == 0)
        return startAViewerAndWait(argc, argv);
    // Processes orphaned by the death of a program this test starts come here, not to init.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    QApplication app(argc, argv);
    installLocalHelpViewer();
    HelpProcessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "helpprocess_test.moc"
