// The help viewer and the help file: finding the file by name, the contents page and topics,
// pop-ups, the viewer's own reports, and a topic for every context number the program uses.

#include "app/windowroster.h"
#include "app/windows.h"
#include "platform/helpfile.h"
#include "platform/helpviewer.h"
#include "support/windowtest.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace kelvara;

namespace {

const QString kProgramFolder = QStringLiteral(KELVARA_PROGRAM_FOLDER);
const QString kHelpFile = QStringLiteral("Kelvara.HLP");

QString shownText(const HelpViewer &viewer)
{
    return viewer.browser()->toPlainText();
}

HelpFile installedHelpFile()
{
    const QString path = locateHelpFile(kHelpFile, kProgramFolder);
    if (path.isEmpty())
        qFatal("no help file beside the program in %s", qPrintable(kProgramFolder));
    std::optional<HelpFile> file = HelpFile::read(path);
    if (!file)
        qFatal("the help file %s cannot be read", qPrintable(path));
    return *file;
}

// A page's text as the viewer shows it, blanks and line breaks folded into single blanks.
QString plainPageText(const HelpFile::Page &page)
{
    QTextDocument document;
    document.setHtml(page.html);
    return document.toPlainText().simplified();
}

// The targets of the links in a piece of HTML, in order.
QStringList linkTargets(const QString &html)
{
    static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
    QStringList targets;
    for (auto it = link.globalMatch(html); it.hasNext();)
        targets << it.next().captured(1);
    return targets;
}

// The motor-starting window's numbers and the topics the menu commands open, for the windows
// that are not among those created here.
const QList<int> kListedContexts{1,  2,  3,  4,  5,  6,    7,    8,    9,    10,   13,
                                 19, 21, 22, 23, 1023, 1701, 1702, 1703, 1704, 1705};

} // namespace

class HelpViewerTest : public QObject {
    Q_OBJECT

    RecordingPlatform platform_;
    std::unique_ptr<HelpViewer> viewer_;

private slots:
    void init()
    {
        viewer_ = std::make_unique<HelpViewer>();
        viewer_->setHelpFolder(kProgramFolder);
    }
    void cleanup() { viewer_.reset(); }

    void topicRequestShowsThatTopicOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("introduction") << "Kelvara.Hlp" << 1 << "Kelvara Calculations is a set";
        QTest::newRow("busbar thickness") << kHelpFile << 3 << "The thickness of the bar";
        QTest::newRow("ambient minimum")
            << kHelpFile << 4 << "minimum is 86 \u00b0F, the same 30 \u00b0C";
        QTest::newRow("enclosed factor") << kHelpFile << 23 << "free-air rating \u00d7 0.606";
        QTest::newRow("power factor methods") << "Kelvara.Hlp" << 13 << "Which method to use";
        QTest::newRow("motor introduction") << "Kelvara.Hlp" << 1023 << "Introduction to motor starting";
    }
    void topicRequestShowsThatTopicOnly()
    {
        QFETCH(QString, name);
        QFETCH(int, context);
        QFETCH(QString, phrase);
        viewer_->request(name, HelpCommand::Context, static_cast<std::uint32_t>(context));
        QVERIFY(viewer_->isVisible());
        QCOMPARE(viewer_->windowTitle(), QStringLiteral("Kelvara Calculations Help"));
        QCOMPARE(viewer_->currentPage(), HelpFile::topicId(context));
        QVERIFY2(shownText(*viewer_).contains(phrase), qPrintable(shownText(*viewer_)));
        // That section and nothing more of the file.
        QTextDocument section;
        section.setHtml(installedHelpFile().topic(context)->html);
        QCOMPARE(shownText(*viewer_), section.toPlainText());
    }

    void contentsLeadToTopicsAndBack()
    {
        viewer_->request(kHelpFile, HelpCommand::Finder, 0);
        QVERIFY(viewer_->isVisible());
        QCOMPARE(viewer_->currentPage(), HelpFile::contentsId());
        QVERIFY(shownText(*viewer_).contains(QStringLiteral("Free air or enclosed")));

        emit viewer_->browser()->anchorClicked(QUrl(QStringLiteral("#topic-23")));
        QCOMPARE(viewer_->currentPage(), QStringLiteral("topic-23"));
        emit viewer_->browser()->anchorClicked(QUrl(QStringLiteral("#topic-19")));
        QCOMPARE(viewer_->currentPage(), QStringLiteral("topic-19"));

        auto *back = viewer_->findChild<QToolButton *>(QStringLiteral("BackButton"));
        auto *forward = viewer_->findChild<QToolButton *>(QStringLiteral("ForwardButton"));
        back->click();
        back->click();
        QCOMPARE(viewer_->currentPage(), HelpFile::contentsId());
        QVERIFY(!back->isEnabled());
        forward->click();
        QCOMPARE(viewer_->currentPage(), QStringLiteral("topic-23"));
        // A new topic after going back drops the pages that were ahead.
        emit viewer_->browser()->anchorClicked(QUrl(QStringLiteral("#topic-22")));
        QVERIFY(!forward->isEnabled());
    }

    void theFileIsFoundWhicheverLetterCaseANameUses_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        QTest::newRow("stored lower, asked .HLP") << "kelvara.hlp" << "Kelvara.HLP";
        QTest::newRow("stored lower, asked .Hlp") << "kelvara.hlp" << "Kelvara.Hlp";
        QTest::newRow("stored upper, asked .Hlp") << "KELVARA.HLP" << "Kelvara.Hlp";
    }
    void theFileIsFoundWhicheverLetterCaseANameUses()
    {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        QTemporaryDir folder;
        QVERIFY(QFile::copy(locateHelpFile(kHelpFile, kProgramFolder), folder.filePath(stored)));
        viewer_->setHelpFolder(folder.path());
        viewer_->request(asked, HelpCommand::Context, 3);
        QCOMPARE(viewer_->currentPage(), QStringLiteral("topic-3"));
    }

    void missingFileOrTopicIsReportedByTheViewer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("report");
        QTest::newRow("contents, no file")
            << "Kelvara.Hlp" << int(HelpCommand::Finder) << "Help file not found";
        QTest::newRow("topic, no file")
            << kHelpFile << int(HelpCommand::Context) << "The help file \"Kelvara.HLP\" is not";
        // The start-up name names a folder of its own, which this computer does not have.
        QTest::newRow("start-up name")
            << "C:\\KELVARA\\KELVARA32\\KELVARA.HLP" << int(HelpCommand::Context)
            << "is not in the folder C:\\KELVARA\\KELVARA32";
    }
    void missingFileOrTopicIsReportedByTheViewer()
    {
        QFETCH(QString, name);
        QFETCH(int, command);
        QFETCH(QString, report);
        QTemporaryDir empty;
        viewer_->setHelpFolder(empty.path());
        viewer_->request(name, static_cast<HelpCommand>(command), 3);
        QVERIFY(viewer_->isVisible());
        QVERIFY2(shownText(*viewer_).contains(report), qPrintable(shownText(*viewer_)));
        QCOMPARE(viewer_->currentPage(), QString());
        // The program itself shows nothing.
        QVERIFY(platform_.messages.isEmpty());
    }

    void unknownTopicIsReported()
    {
        viewer_->request(kHelpFile, HelpCommand::Context, 999);
        QVERIFY(shownText(*viewer_).contains(
            QStringLiteral("has no topic for context number 999")));
    }

    void popupShowsTheTopicAtThePointWithoutTheWindow_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QPoint>("shownAt");
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("inside the screen") << QPoint(200, 150) << QPoint(200, 150);
        QTest::newRow("at the bottom right corner")
            << screen.bottomRight() << QPoint(-1, -1); // moved in, worked out below
    }
    void popupShowsTheTopicAtThePointWithoutTheWindow()
    {
        QFETCH(QPoint, point);
        QFETCH(QPoint, shownAt);
        viewer_->request(kHelpFile, HelpCommand::SetPopupPos, packHelpPoint(point));
        viewer_->request(kHelpFile, HelpCommand::ContextPopup, 1702);
        HelpPopup *popup = viewer_->popup();
        QVERIFY(popup->isVisible());
        QVERIFY(!viewer_->isVisible());
        QVERIFY(popup->html().contains(QStringLiteral("Line frequency")));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        if (shownAt == QPoint(-1, -1)) {
            QVERIFY(screen.contains(popup->frameGeometry()));
            QCOMPARE(popup->frameGeometry().bottomRight(), screen.bottomRight());
        } else {
            QCOMPARE(popup->frameGeometry().topLeft(), shownAt);
        }
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
    }

    void popupPointsKeepTheirSignThroughTheRequest()
    {
        QCOMPARE(packHelpPoint(QPoint(0x1234, 0x56)), 0x00561234u);
        for (const QPoint point : {QPoint(-1280, 40), QPoint(300, -20), QPoint(32767, 0)})
            QCOMPARE(unpackHelpPoint(packHelpPoint(point)), point);
    }

    void quitClosesTheViewerOnlyForItsFile_data()
    {
        QTest::addColumn<QString>("quitName");
        QTest::addColumn<bool>("closed");
        QTest::newRow("the same file in other letters") << "Kelvara.Hlp" << true;
        QTest::newRow("another file") << "C:\\KELVARA\\KELVARA32\\KELVARA.HLP" << false;
    }
    void quitClosesTheViewerOnlyForItsFile()
    {
        QFETCH(QString, quitName);
        QFETCH(bool, closed);
        viewer_->request(kHelpFile, HelpCommand::Context, 2);
        QVERIFY(viewer_->isVisible());
        viewer_->request(quitName, HelpCommand::Quit, 0);
        QCOMPARE(viewer_->isVisible(), !closed);
    }

    void everyContextNumberInUseHasATopic()
    {
        // The numbers the windows carry, read from the windows themselves, every one built.
        Windows windows(windowRoster());
        for (const WindowRole &role : windowRoster())
            windows.window(role);
        QSet<int> used(kListedContexts.begin(), kListedContexts.end());
        for (const QWidget *widget : QApplication::allWidgets()) {
            if (const int context = helpContext(widget))
                used.insert(context);
        }
        QList<int> numbers = used.values();
        std::sort(numbers.begin(), numbers.end());

        const HelpFile file = installedHelpFile();
        for (const int context : numbers) {
            const HelpFile::Page *topic = file.topic(context);
            QVERIFY2(topic, qPrintable(QStringLiteral("no topic %1").arg(context)));
            QVERIFY2(!topic->title.isEmpty(), qPrintable(QStringLiteral("topic %1").arg(context)));
        }
    }

    // Values the texts once had wrong, checked against what the program does: the soft-starter
    // setting takes all ten speeds, and the middle autotransformer item is drawn for 66 %.
    void motorTopicsStateTheProgramsValues_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("stated");
        QTest::addColumn<QString>("refuted");
        QTest::newRow("soft starter speeds")
            << "starters" << "largest minimum start current from 0 % to 90 % speed"
            << "to 80 % speed";
        QTest::newRow("autotransformer graph tap")
            << "graph" << "Autotransformer 50 %, 66 % and 80 %" << "65 %";
        QTest::newRow("graph caption")
            << "graph" << "\"Autotransformer Starter on 66% Tap\"" << "65%";
    }
    void motorTopicsStateTheProgramsValues()
    {
        QFETCH(QString, page);
        QFETCH(QString, stated);
        QFETCH(QString, refuted);
        const HelpFile file = installedHelpFile();
        const HelpFile::Page *found = file.page(page);
        QVERIFY2(found, qPrintable(page));
        const QString text = plainPageText(*found);
        QVERIFY2(text.contains(stated), qPrintable(text));
        QVERIFY2(!text.contains(refuted), qPrintable(text));
    }

    // Context 21 serves the cable size list and the motor-starting window's load torque and
    // result boxes: its title covers both, and its top links to each part of the page.
    void sharedTopicLeadsToBothOfItsParts()
    {
        const HelpFile file = installedHelpFile();
        const HelpFile::Page *topic = file.topic(21);
        QVERIFY(topic);
        QCOMPARE(topic->title, QStringLiteral("Cable size; load torque and minimum start values"));

        // The links before the first part's heading.
        const qsizetype firstPart = topic->html.indexOf(QStringLiteral("<h2"));
        QVERIFY(firstPart > 0);
        const QStringList targets = linkTargets(topic->html.left(firstPart));
        QCOMPARE(targets.size(), 2);
        // Each leads to a heading of this page that opens the part it names.
        const QStringList partWords{QStringLiteral("Cable size"), QStringLiteral("load torque")};
        for (qsizetype i = 0; i < targets.size(); ++i) {
            QVERIFY2(!file.page(targets[i]), qPrintable(targets[i]));
            static const QRegularExpression heading(
                QStringLiteral("<h2\\s+id=\"([^\"]+)\"[^>]*>(.*?)</h2>"),
                QRegularExpression::CaseInsensitiveOption);
            QString headingText;
            for (auto it = heading.globalMatch(topic->html); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                if (match.captured(1) == targets[i])
                    headingText = match.captured(2);
            }
            QVERIFY2(headingText.contains(partWords[i], Qt::CaseInsensitive),
                     qPrintable(targets[i] + QLatin1String(": ") + headingText));
        }

        // In the viewer the links move within the topic and leave it on show.
        viewer_->request(kHelpFile, HelpCommand::Context, 21);
        for (const QString &target : targets) {
            emit viewer_->browser()->anchorClicked(QUrl(QLatin1Char('#') + target));
            QCOMPARE(viewer_->currentPage(), HelpFile::topicId(21));
            QVERIFY2(shownText(*viewer_).contains(topic->title), qPrintable(shownText(*viewer_)));
        }
        auto *back = viewer_->findChild<QToolButton *>(QStringLiteral("BackButton"));
        QVERIFY(!back->isEnabled());
    }

    void everyLinkOfTheHelpFileLeadsToAPage()
    {
        QFile raw(locateHelpFile(kHelpFile, kProgramFolder));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(raw.readAll());
        const HelpFile file = HelpFile::parse(html);
        QVERIFY(file.page(HelpFile::contentsId()));
        static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
        QStringList broken;
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString id = it.next().captured(1);
            if (!file.page(id))
                broken << id;
        }
        // A link to a part of a page leads there from that page only.
        for (const int context : file.contexts()) {
            const QString &page = file.topic(context)->html;
            for (const QString &id : linkTargets(page)) {
                if (page.contains(QStringLiteral("id=\"%1\"").arg(id)))
                    broken.removeOne(id);
            }
        }
        QCOMPARE(broken, QStringList());
        // Every page can be reached from the contents page.
        const QString contents = file.page(HelpFile::contentsId())->html;
        for (const int context : file.contexts())
            QVERIFY2(contents.contains(QStringLiteral("#topic-%1\"").arg(context)),
                     qPrintable(QString::number(context)));
    }
};

KELVARA_WINDOW_TEST_MAIN(HelpViewerTest)
#include "helpviewer_test.moc"
