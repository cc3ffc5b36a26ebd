// The help viewer and the help file: finding the file by name, the contents page and topics,
// pop-ups, the viewer's own reports, and a topic for every context number the program uses;
// the finder's Contents, Index and Find used from the keyboard, Escape, and the window's place.

#include "app/windowroster.h"
#include "app/windows.h"
#include "convert/conversionmodel.h"
#include "core/colourscheme.h"
#include "motor/motorfiles.h"
#include "helpviewer/helpfile.h"
#include "helpviewer/helpviewer.h"
#include "support/focusmark.h"
#include "support/windowtest.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextTable>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <optional>

using namespace kelvara;

namespace {

// The folder the program's files are installed in, fixed when the tests are built; init() points
// every new viewer at it, and installedHelpFile() and the file-copying tests look for the help
// file there.
const QString kProgramFolder = QStringLiteral(KELVARA_PROGRAM_FOLDER);
// The name the tests usually ask for, spelled as the file is installed; other spellings
// ("Kelvara.Hlp", "kelvara.hlp", "KELVARA.HLP") are written out where a test depends on letter
// case.
const QString kHelpFile = QStringLiteral("Kelvara.HLP");

// The browser's text without markup, which is what the phrase checks search and what
// topicRequestShowsThatTopicOnly compares with a section of the file.
QString shownText(const HelpViewer &viewer)
{
    return viewer.browser()->toPlainText();
}

// Reads the installed file anew on each call and returns it by value; qFatal ends the whole run at
// once, because nearly every check here needs the file and could only fail for the same reason.
HelpFile installedHelpFile()
{
    // locateHelpFile gives an empty path when no file of that name is in the folder, and that is
    // the case refused here.
    const QString path = locateHelpFile(kHelpFile, kProgramFolder);
    if (path.isEmpty())
        qFatal("no help file beside the program in %s", qPrintable(kProgramFolder));
    // An empty optional means the file was found but could not be read or parsed.
    std::optional<HelpFile> file = HelpFile::read(path);
    if (!file)
        qFatal("the help file %s cannot be read", qPrintable(path));
    return *file;
}

// A page's text as the viewer shows it, blanks and line breaks folded into single blanks.
QString plainPageText(const HelpFile::Page &page)
{
    // A QTextDocument lays the HTML out as the browser would, so that the text compared matches
    // the text shown rather than the source with its tags and entities.
    QTextDocument document;
    document.setHtml(page.html);
    // simplified() folds runs of blanks and line breaks into one blank, so "Line\n   frequency"
    // becomes "Line frequency" and a phrase matches wherever the source breaks its lines.
    return document.toPlainText().simplified();
}

// The targets of the links in a piece of HTML, in order.
QStringList linkTargets(const QString &html)
{
    // Only links inside the help file, of the form href="#id", are matched; the capture is the id
    // without the hash. The expression is static so that it is compiled once.
    static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
    QStringList targets;
    // globalMatch gives the links in the order they stand in the HTML, repeats included.
    for (auto it = link.globalMatch(html); it.hasNext();)
        targets << it.next().captured(1);
    return targets;
}

// The motor-starting window's numbers and the topics the menu commands open, for the windows
// that are not among those created here.
const QList<int> kListedContexts{1,  2,  3,  4,  5,  6,    7,    8,    9,    10,   13,
                                 19, 21, 22, 23, 1023, 1701, 1702, 1703, 1704, 1705};

// Rows hidden by a list's filter are skipped, so the result is what the user sees, in list order.
QStringList shownItems(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        if (!list->item(row)->isHidden())
            texts << list->item(row)->text();
    }
    return texts;
}

// The texts of the page on show that stand out less than 4.5:1 from what they are drawn on: the
// page, a paragraph's shading (a formula, a note) or a table cell's (a table's head); each as
// "text: colour on background".
QStringList faintTexts(const QTextBrowser *browser)
{
    // Base is taken as the page colour, Text as the ink of plain text and Link as the ink of
    // links, unless a format sets its own colour.
    const QPalette &palette = browser->palette();
    // A brush with no style means the format leaves that colour unset, so the colour from the
    // enclosing level applies instead.
    const auto set = [](const QBrush &brush) { return brush.style() != Qt::NoBrush; };
    QStringList faint;
    // Every block of the page on show is checked, table cells and shaded paragraphs included.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        // Each block starts again from the page colour, so shading from an earlier block never
        // carries over.
        QColor background = palette.color(QPalette::Base);
        // A cursor at the block's start is what lets currentTable() tell whether the block lies
        // inside a table cell.
        const QTextCursor at(block);
        if (const QTextTable *table = at.currentTable()) {
            const QTextCharFormat cell = table->cellAt(at).format();
            // A cell's own background replaces the page colour for the blocks inside it, as in a
            // table's head row.
            if (set(cell.background()))
                background = cell.background().color();
        }
        // The paragraph's shading is applied after the cell's, so a shaded paragraph inside a cell
        // is judged against its own shading.
        if (set(block.blockFormat().background()))
            background = block.blockFormat().background().color();
        // Each fragment is a run of text with one character format, so it has a single ink and
        // background.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Runs of blanks only are skipped, since they show no ink whose contrast could matter.
            if (!fragment.isValid() || fragment.text().trimmed().isEmpty())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            // A background on the run itself, such as a marked word, wins over the block's.
            const QColor ground = set(format.background()) ? format.background().color()
                                                           : background;
            // An explicit foreground wins; otherwise a link takes the palette's Link colour and
            // other text the palette's Text colour.
            const QColor ink = set(format.foreground()) ? format.foreground().color()
                               : format.isAnchor()      ? palette.color(QPalette::Link)
                                                        : palette.color(QPalette::Text);
            // contrastRatio returns the ratio read as N:1, so 4.5 here stands for a contrast of
            // 4.5:1.
            const double ratio = contrastRatio(rgbOf(ink), rgbOf(ground));
            // Each faint run is listed as its first 40 characters, the ink and the background by
            // colour name, and the ratio to two decimals, so a failure names the text to fix.
            if (ratio < 4.5)
                faint << QStringLiteral("%1: %2 on %3, %4:1")
                             .arg(fragment.text().left(40), ink.name(), ground.name())
                             .arg(ratio, 0, 'f', 2);
        }
    }
    return faint;
}

QString titleOf(const QString &id)
{
    // The temporary HelpFile lives to the end of the statement, so the pointer page() returns is
    // read only within it; an id with no page would make the pointer null.
    return installedHelpFile().page(id)->title;
}

// A factor as the help writes it: 10 significant digits at most, no exponent, no trailing zeros
// ("0.0000001", "29.52999", "100").
QString factorText(long double x)
{
    // Rounding through 10 significant digits drops the noise of the long double, e.g.
    // 25.4000000000001 becomes 25.4, and 1e-7 turns back into the plain number 0.0000001.
    const double rounded = QString::number(static_cast<double>(x), 'g', 10).toDouble();
    // Twelve fixed decimals write the number with no exponent: 25.4 becomes "25.400000000000", 100
    // becomes "100.000000000000". A factor below 0.0000000000005 comes out as "0".
    QString text = QString::number(rounded, 'f', 12);
    // Only zeros after the decimal point are removed, because the loop halts at the point:
    // "100.000000000000" stops at "100.", never eating into "100".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    // A number with no fraction left loses its point: "100." becomes "100".
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

const UnitTable &unitTable(const QString &quantity)
{
    // Only four quantities are known: length, mass, torque and pressure; any other name ends the
    // run with qFatal, naming the table asked for.
    if (quantity == QLatin1String("length"))
        return lengthUnits();
    if (quantity == QLatin1String("mass"))
        return massUnits();
    if (quantity == QLatin1String("torque"))
        return torqueUnits();
    if (quantity == QLatin1String("pressure"))
        return pressureUnits();
    qFatal("no unit table %s", qPrintable(quantity));
}

} // namespace

// Tests the help viewer in the program's own process, one new HelpViewer per test; platform_
// outlives every test and records what the program itself shows or announces, which some tests
// read or clear.
class HelpViewerTest : public QObject {
    Q_OBJECT

    RecordingPlatform platform_;
    // Owned here and replaced for each test, so no window state, history, pop-up or folder carries
    // over from one test to the next.
    std::unique_ptr<HelpViewer> viewer_;

private slots:
    void init()
    {
        // A new viewer before each test, so every test begins with no page and no history.
        viewer_ = std::make_unique<HelpViewer>();
        // Tests that need a missing or copied file set another folder afterwards; the next init()
        // restores this one.
        viewer_->setHelpFolder(kProgramFolder);
    }
    // Destroying the viewer closes its window and pop-up, so none is left on screen for the next
    // test.
    void cleanup() { viewer_.reset(); }

    // Opens the viewer on its contents and shows finder tab `tab` with the keyboard, from the
    // tab bar; the tab's first control then has the focus.
    bool openFinderTab(int tab)
    {
        // A Finder request opens the window on the contents page, which gives the finder tabs
        // something to show.
        viewer_->request(kHelpFile, HelpCommand::Finder, 0);
        // The window must be active before keys are pressed, or they would go to another window.
        if (!test::showAndActivate(viewer_.get()))
            return false;
        // Right moves one tab on from the current one; the loop only goes right, so a tab left of
        // the current one is never reached and the function then returns false. From tab 0, tab 2
        // takes two presses.
        QTabBar *tabs = viewer_->finder()->tabBar();
        test::focus(tabs);
        while (tabs->currentIndex() < tab)
            test::pressKey(Qt::Key_Right);
        // Tab leaves the tab bar for the first control of the tab on show, which is where the
        // tests expect the focus next.
        test::pressKey(Qt::Key_Tab);
        return tabs->currentIndex() == tab;
    }

    void topicRequestShowsThatTopicOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("phrase");
        // Rows ask for "Kelvara.Hlp" and "Kelvara.HLP" alike, so both spellings must reach the
        // installed file.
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
        // HelpFile::topicId gives the page id of a context number, as "topic-3" for 3.
        QCOMPARE(viewer_->currentPage(), HelpFile::topicId(context));
        QVERIFY2(shownText(*viewer_).contains(phrase), qPrintable(shownText(*viewer_)));
        // That section and nothing more of the file.
        QTextDocument section;
        // The topic's own HTML is laid out alone; if the viewer showed more of the file or less of
        // the topic, the two plain texts would differ.
        section.setHtml(installedHelpFile().topic(context)->html);
        QCOMPARE(shownText(*viewer_), section.toPlainText());
    }

    void contentsLeadToTopicsAndBack()
    {
        viewer_->request(kHelpFile, HelpCommand::Finder, 0);
        QVERIFY(viewer_->isVisible());
        QCOMPARE(viewer_->currentPage(), HelpFile::contentsId());
        QVERIFY(shownText(*viewer_).contains(QStringLiteral("Free air or enclosed")));

        // The signal is emitted directly, as a click on the link would emit it, so no link
        // position on screen is needed.
        emit viewer_->browser()->anchorClicked(QUrl(QStringLiteral("#topic-23")));
        QCOMPARE(viewer_->currentPage(), QStringLiteral("topic-23"));
        emit viewer_->browser()->anchorClicked(QUrl(QStringLiteral("#topic-19")));
        QCOMPARE(viewer_->currentPage(), QStringLiteral("topic-19"));

        // Looked up by object name; a renamed button would give a null pointer and end the test
        // with a crash rather than a failed check.
        auto *back = viewer_->findChild<QToolButton *>(QStringLiteral("BackButton"));
        auto *forward = viewer_->findChild<QToolButton *>(QStringLiteral("ForwardButton"));
        // History is contents, topic-23, topic-19; two steps back reach the contents, the start of
        // history, where Back is disabled.
        back->click();
        back->click();
        QCOMPARE(viewer_->currentPage(), HelpFile::contentsId());
        QVERIFY(!back->isEnabled());
        // Forward moves one step on again, to topic-23.
        forward->click();
        QCOMPARE(viewer_->currentPage(), QStringLiteral("topic-23"));
        // A new topic after going back drops the pages that were ahead.
        emit viewer_->browser()->anchorClicked(QUrl(QStringLiteral("#topic-22")));
        // Opening topic-22 from topic-23 drops topic-19 from ahead, so Forward has nothing left to
        // go to.
        QVERIFY(!forward->isEnabled());
    }

    void theFileIsFoundWhicheverLetterCaseANameUses_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        // Each row copies the file under one spelling and asks for it under another, so the lookup
        // must ignore letter case.
        QTest::newRow("stored lower, asked .HLP") << "kelvara.hlp" << "Kelvara.HLP";
        QTest::newRow("stored lower, asked .Hlp") << "kelvara.hlp" << "Kelvara.Hlp";
        QTest::newRow("stored upper, asked .Hlp") << "KELVARA.HLP" << "Kelvara.Hlp";
    }
    void theFileIsFoundWhicheverLetterCaseANameUses()
    {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        // The folder and the copy in it are removed when the test ends.
        QTemporaryDir folder;
        // The installed file is the source, so the copy holds the same topics and topic-3 is found
        // in it.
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
        // The three rows give three reports: the Finder without a file, a topic without a file,
        // and a name with its own folder, whose report names that folder.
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
        // An empty folder holds no help file, so every request below must end in a report.
        QTemporaryDir empty;
        viewer_->setHelpFolder(empty.path());
        // The data 3 goes with each command; for Context it names the topic that cannot be found.
        viewer_->request(name, static_cast<HelpCommand>(command), 3);
        QVERIFY(viewer_->isVisible());
        QVERIFY2(shownText(*viewer_).contains(report), qPrintable(shownText(*viewer_)));
        // A report is no page of the file, so no page id is set.
        QCOMPARE(viewer_->currentPage(), QString());
        // The program itself shows nothing.
        QVERIFY(platform_.messages.isEmpty());
    }

    // The menus ask for "Kelvara.Hlp"; the file is installed as "Kelvara.HLP", the name a user
    // looks for when the report says it is missing.
    void aMissingFileIsNamedAsItIsInstalled()
    {
        QTemporaryDir empty;
        viewer_->setHelpFolder(empty.path());
        // Asked as "Kelvara.Hlp", the report must name "Kelvara.HLP", the installed spelling.
        viewer_->request(QStringLiteral("Kelvara.Hlp"), HelpCommand::Finder, 0);
        QVERIFY2(shownText(*viewer_).contains(
                     QStringLiteral("The help file \"Kelvara.HLP\" is not in the folder")),
                 qPrintable(shownText(*viewer_)));
        // A pop-up asked for under a lower-case name must also name the installed spelling and
        // never the asked one.
        viewer_->request(QStringLiteral("kelvara.hlp"), HelpCommand::ContextPopup, 1702);
        const QString popup = viewer_->popup()->html();
        QVERIFY2(popup.contains(QStringLiteral("Kelvara.HLP")), qPrintable(popup));
        QVERIFY2(!popup.contains(QStringLiteral("kelvara.hlp")), qPrintable(popup));
        // Closed here so that the pop-up does not stay on screen until cleanup.
        viewer_->popup()->close();
    }

    void unknownTopicIsReported()
    {
        // 999 is chosen as a number the file has no topic for, so the report must give it back.
        viewer_->request(kHelpFile, HelpCommand::Context, 999);
        QVERIFY(shownText(*viewer_).contains(
            QStringLiteral("has no topic for context number 999")));
    }

    void popupShowsTheTopicAtThePointWithoutTheWindow_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QPoint>("shownAt");
        // The available geometry leaves out panels and docks, so it is the room the pop-up may
        // use.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("inside the screen") << QPoint(200, 150) << QPoint(200, 150);
        // (-1, -1) marks a place that depends on the screen and the pop-up's size; the test works
        // it out instead of comparing a point.
        QTest::newRow("at the bottom right corner")
            << screen.bottomRight() << QPoint(-1, -1); // moved in, worked out below
    }
    void popupShowsTheTopicAtThePointWithoutTheWindow()
    {
        QFETCH(QPoint, point);
        QFETCH(QPoint, shownAt);
        // SetPopupPos only records where the next pop-up goes; ContextPopup then shows it. The
        // point travels packed into the 32-bit data.
        viewer_->request(kHelpFile, HelpCommand::SetPopupPos, packHelpPoint(point));
        viewer_->request(kHelpFile, HelpCommand::ContextPopup, 1702);
        HelpPopup *popup = viewer_->popup();
        QVERIFY(popup->isVisible());
        // A pop-up shows without opening the viewer window.
        QVERIFY(!viewer_->isVisible());
        QVERIFY(popup->html().contains(QStringLiteral("Line frequency")));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // At the corner the pop-up cannot start at the point, so it is moved in: it must lie
        // wholly on the screen and end exactly at its bottom-right corner.
        if (shownAt == QPoint(-1, -1)) {
            QVERIFY(screen.contains(popup->frameGeometry()));
            QCOMPARE(popup->frameGeometry().bottomRight(), screen.bottomRight());
        } else {
            QCOMPARE(popup->frameGeometry().topLeft(), shownAt);
        }
        // The key goes to the pop-up itself, which must close on it.
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
    }

    void popupPointsKeepTheirSignThroughTheRequest()
    {
        // x takes the low 16 bits and y the high 16: (0x1234, 0x56) packs to 0x00561234.
        QCOMPARE(packHelpPoint(QPoint(0x1234, 0x56)), 0x00561234u);
        // The points test a negative x, a negative y and 32767, the largest 16-bit value; each
        // must come back unchanged, so unpacking must restore the sign of each half.
        for (const QPoint point : {QPoint(-1280, 40), QPoint(300, -20), QPoint(32767, 0)})
            QCOMPARE(unpackHelpPoint(packHelpPoint(point)), point);
    }

    // Shows topic 1702 as the help key in the motor-starting window asks for it: the control's
    // rectangle, then the pop-up position at its top-left corner, then the topic.
    HelpPopup *showPopupBeside(const QRect &control)
    {
        // The control's rectangle must be set before the point and the topic, in the order the
        // program sends them.
        viewer_->setPopupControl(control);
        viewer_->request(kHelpFile, HelpCommand::SetPopupPos, packHelpPoint(control.topLeft()));
        viewer_->request(kHelpFile, HelpCommand::ContextPopup, 1702);
        // The pop-up the viewer shows the topic in, so the caller can read its place and close it.
        return viewer_->popup();
    }

    void popupGoesBesideTheControlOnTheScreen()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The pop-up's size for this topic, wherever it is shown.
        const QSize size = showPopupBeside(QRect(100, 100, 60, 20))->frameGeometry().size();
        viewer_->popup()->close();
        // These bounds make the cases meaningful: the pop-up is taller than a control and its
        // room, and, being less than half the screen wide, it fits beside a control on at least
        // one side.
        QVERIFY(size.height() > 60 && size.width() > 200);
        QVERIFY(2 * size.width() < screen.width());

        // MostRoomAbove covers a control that leaves no room on any side, where only the pop-up's
        // top edge is checked.
        enum Side { Below, Above, Right, Left, MostRoomAbove };
        struct Case {
            const char *name;
            QRect control;
            Side side;
        };
        // The control starts half a pop-up below the screen's top, so the room above it is half
        // the pop-up's height.
        const int tallTop = screen.top() + size.height() / 2;
        // The room below is then about half a pop-up too: with a screen 1000 high and a pop-up
        // 300, the control runs 150 to 849, leaving 150 above and 150 below.
        const int tallHeight = screen.height() - size.height(); // too little room below and above
        // "just room below" ends the control exactly one pop-up height above the screen's bottom,
        // so a pop-up below it ends on the bottom row; one pixel lower and it would run one row
        // off, so it goes above.
        const QList<Case> cases{
            {"room below", QRect(screen.left() + 100, screen.top() + 100, 120, 22), Below},
            {"just room below", QRect(screen.left() + 100, screen.bottom() - size.height() - 21,
                                      120, 22), Below},
            {"one pixel short of room below: above",
             QRect(screen.left() + 100, screen.bottom() - size.height() - 20, 120, 22), Above},
            {"no room below: above",
             QRect(screen.left() + 100, screen.bottom() - 30, 120, 22), Above},
            {"on the bottom edge: above", QRect(screen.left() + 5, screen.bottom() - 21, 50, 22),
             Above},
            {"at the right edge: below, moved in",
             QRect(screen.right() - 59, screen.top() + 100, 60, 22), Below},
            {"at the right edge with no room below: above, moved in",
             QRect(screen.right() - 59, screen.bottom() - 25, 60, 22), Above},
            {"partly off the left edge: below, moved in",
             QRect(screen.left() - 30, screen.top() + 40, 60, 22), Below},
            {"taller than the room below and above, more room right",
             QRect(screen.left() + 20, tallTop, 100, tallHeight), Right},
            {"taller than the room below and above, more room left",
             QRect(screen.right() - 119, tallTop, 100, tallHeight), Left},
            {"as wide as the screen and taller than both rooms, more above",
             QRect(screen.left(), screen.top() + size.height() / 2 + 10, screen.width(),
                   tallHeight - 10),
             MostRoomAbove},
        };
        // Each case shows the pop-up anew beside its control and checks the side chosen.
        for (const Case &c : cases) {
            const HelpPopup *popup = showPopupBeside(c.control);
            const QRect frame = popup->frameGeometry();
            // The case's name and both rectangles go into every failure message, so a failing case
            // can be told apart without a debugger.
            const QString why = QStringLiteral("%1: control %2,%3 %4x%5, pop-up %6,%7 %8x%9")
                                    .arg(QString::fromLatin1(c.name))
                                    .arg(c.control.x()).arg(c.control.y())
                                    .arg(c.control.width()).arg(c.control.height())
                                    .arg(frame.x()).arg(frame.y())
                                    .arg(frame.width()).arg(frame.height());
            QVERIFY2(popup->isVisible(), qPrintable(why));
            // Whatever side is chosen, the pop-up stays wholly on the screen.
            QVERIFY2(screen.contains(frame), qPrintable(why));
            switch (c.side) {
            case Below:
                // Below means the pop-up's top is the row just under the control, touching it
                // without overlap.
                QVERIFY2(frame.top() == c.control.bottom() + 1, qPrintable(why));
                break;
            case Above:
                QVERIFY2(frame.bottom() == c.control.top() - 1, qPrintable(why));
                break;
            case Right:
                QVERIFY2(frame.left() == c.control.right() + 1, qPrintable(why));
                break;
            case Left:
                QVERIFY2(frame.right() == c.control.left() - 1, qPrintable(why));
                break;
            // With no side free, the pop-up goes above, pinned to the screen's top: with a control
            // starting 10 rows lower than in the tall cases, it overlaps the control by about 10
            // rows less than a pop-up pinned to the bottom would. It must overlap, so the checks
            // below are skipped.
            case MostRoomAbove: // no room anywhere: on the screen, as little over it as it can
                QVERIFY2(frame.top() == screen.top(), qPrintable(why));
                continue;
            }
            // On any free side the pop-up must not cover the control it explains.
            QVERIFY2(!frame.intersects(c.control), qPrintable(why));
            // The pop-up's left edge follows the control's, held on screen: a control 30 pixels
            // off the left edge gives a pop-up at the screen's left, one at the right edge a
            // pop-up ending at the screen's right.
            if (c.side == Below || c.side == Above) // kept under or over the control's left edge
                QVERIFY2(frame.left() == std::clamp(c.control.left(), screen.left(),
                                                    screen.right() - frame.width() + 1),
                         qPrintable(why));
            // Closed between cases so that the next case shows a pop-up anew rather than moving
            // one on show.
            viewer_->popup()->close();
        }

        // The control serves one pop-up only: the next, asked for by its point alone as an older
        // program asks, goes at that point again.
        viewer_->popup()->close();
        // No control is set for this request; a pop-up placed at this very point shows that the
        // last case's control was not used again.
        viewer_->request(kHelpFile, HelpCommand::SetPopupPos, packHelpPoint(QPoint(150, 120)));
        viewer_->request(kHelpFile, HelpCommand::ContextPopup, 1702);
        QCOMPARE(viewer_->popup()->frameGeometry().topLeft(), QPoint(150, 120));
    }

    void popupIsReadByAScreenReader()
    {
        // The topic is read from the installed file to compare the pop-up's accessible texts with
        // it.
        const HelpFile file = installedHelpFile();
        const HelpFile::Page *topic = file.topic(1702);
        QVERIFY(topic);
        HelpPopup *popup = showPopupBeside(QRect(100, 100, 60, 20));
        // Only an active pop-up can hold the focus, which the checks below need.
        QVERIFY(QTest::qWaitForWindowActive(popup));
        // It has the focus, so a screen reader says what it is about at once.
        QCOMPARE(QApplication::focusWidget(), popup);

        QAccessibleInterface *balloon = QAccessible::queryAccessibleInterface(popup);
        QVERIFY(balloon);
        // The pop-up announces itself as a help balloon, named by the topic's title and described
        // by the topic's whole plain text.
        QCOMPARE(balloon->role(), QAccessible::HelpBalloon);
        QVERIFY(balloon->state().focused);
        QCOMPARE(balloon->text(QAccessible::Name), topic->title);
        QCOMPARE(balloon->text(QAccessible::Description), plainPageText(*topic));

        // The text inside reads as plain text, without the page's markup.
        const QString body = plainPageText(*topic).mid(topic->title.size()).trimmed().left(40);
        QVERIFY(!body.isEmpty());
        QAccessibleInterface *text = nullptr;
        // The balloon's children are searched for the static text; if there are several, the last
        // one is kept.
        for (int i = 0; i < balloon->childCount(); ++i) {
            if (balloon->child(i)->role() == QAccessible::StaticText)
                text = balloon->child(i);
        }
        QVERIFY(text);
        // simplified() evens out the line breaks of the wrapped text before it is searched.
        const QString read = text->text(QAccessible::Name).simplified();
        QVERIFY2(read.contains(body), qPrintable(read));
        // No '<' in what is read shows that the markup was stripped, not passed on as text.
        QVERIFY2(!read.contains(QLatin1Char('<')), qPrintable(read));
    }

    void popupClosesOnAnyKeyOrClick_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("a letter") << "A";
        QTest::newRow("the space bar") << "Space";
        QTest::newRow("a click on it") << "click on it";
        QTest::newRow("a click outside it, on another window") << "click outside";
    }
    void popupClosesOnAnyKeyOrClick()
    {
        QFETCH(QString, how);
        QWidget other;
        // Placed to the right of where the pop-up for the control at (100, 100) appears; the check
        // below confirms they do not overlap, so a click on this window is a click outside the
        // pop-up.
        other.setGeometry(560, 40, 200, 120); // right of the pop-up below (100, 100)
        QVERIFY(test::showAndActivate(&other));
        HelpPopup *popup = showPopupBeside(QRect(100, 100, 60, 20));
        QVERIFY(popup->isVisible());
        QVERIFY(!popup->frameGeometry().intersects(other.frameGeometry()));
        // Keys go to the pop-up's window directly, as a keyboard sends them, whether or not it
        // holds the focus.
        if (how == QLatin1String("Escape"))
            QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
        else if (how == QLatin1String("A"))
            QTest::keyClick(popup->windowHandle(), Qt::Key_A);
        else if (how == QLatin1String("Space"))
            QTest::keyClick(popup->windowHandle(), Qt::Key_Space);
        else if (how == QLatin1String("click on it"))
            QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        else
            QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
        // The check is retried, because a pop-up may close on a later turn of the event loop after
        // a click outside it.
        QTRY_VERIFY(!popup->isVisible());
    }

    void quitClosesTheViewerOnlyForItsFile_data()
    {
        QTest::addColumn<QString>("quitName");
        QTest::addColumn<bool>("closed");
        QTest::newRow("the same file in other letters") << "Kelvara.Hlp" << true;
        // A name with a folder of its own counts as another file, even though its file name
        // matches apart from letter case.
        QTest::newRow("another file") << "C:\\KELVARA\\KELVARA32\\KELVARA.HLP" << false;
    }
    void quitClosesTheViewerOnlyForItsFile()
    {
        QFETCH(QString, quitName);
        QFETCH(bool, closed);
        viewer_->request(kHelpFile, HelpCommand::Context, 2);
        QVERIFY(viewer_->isVisible());
        // Quit hides the window only when its file is the one shown, letter case aside.
        viewer_->request(quitName, HelpCommand::Quit, 0);
        QCOMPARE(viewer_->isVisible(), !closed);
    }

    void theIndexNarrowsAsLettersAreTypedAndEnterOpensTheTopic_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("downs");           // Down keys in the line edit before Enter
        QTest::addColumn<QStringList>("offered"); // the topics of a shared keyword, in order
        QTest::addColumn<QString>("opened");
        // Columns: the letters typed, the index entries then on show, Down presses before Enter,
        // the ids of the topics a shared keyword offers by title, and the page opened at the end.
        QTest::newRow("one topic, other case")
            << "KV" << QStringList{"kVAr"} << 0 << QStringList{} << "topic-13";
        QTest::newRow("prefix of a longer keyword") << "auto" << QStringList{"autotransformer tap"} << 0
                                                   << QStringList{"starters", "graph"} << "starters";
        QTest::newRow("shared by three topics")
            << "voltage" << QStringList{"voltage drop"} << 0
            << QStringList{"topic-9", "topic-10", "cable-voltage-drop"} << "topic-9";
        QTest::newRow("star/delta") << "star/" << QStringList{"star/delta"} << 0
                                    << QStringList{"starters", "graph"} << "starters";
        QTest::newRow("ambient temperature") << "ambient t" << QStringList{"ambient temperature"} << 0
                                             << QStringList{"topic-4", "topic-22"} << "topic-4";
        // One Down press moves from "star/delta" to "start current graph", whose only topic opens
        // at once.
        QTest::newRow("Down to the second entry")
            << "star" << QStringList{"star/delta", "start current graph", "starters"} << 1
            << QStringList{} << "graph";
        // With nothing matching, Enter leaves the contents page on show.
        QTest::newRow("no such keyword")
            << "zz" << QStringList{} << 0 << QStringList{} << "contents";
    }
    void theIndexNarrowsAsLettersAreTypedAndEnterOpensTheTopic()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, entries);
        QFETCH(int, downs);
        QFETCH(QStringList, offered);
        QFETCH(QString, opened);
        QVERIFY(openFinderTab(1));
        auto *keyword = test::lineEdit(viewer_.get(), "IndexKeyword");
        auto *list = test::list(viewer_.get(), "IndexEntries");
        QCOMPARE(QApplication::focusWidget(), keyword);
        // The full index is on show before typing, more than 20 entries.
        qsizetype shown = shownItems(list).size();
        QVERIFY(shown > 20);
        // One letter at a time: after each, the list may only shrink, and every entry on show
        // starts with the letters typed so far, letter case aside; "KV" thus keeps only "kVAr".
        for (qsizetype typedSoFar = 1; typedSoFar <= typed.size(); ++typedSoFar) {
            test::typeText(typed.mid(typedSoFar - 1, 1));
            const QStringList now = shownItems(list);
            QVERIFY(now.size() <= shown);
            for (const QString &entry : now)
                QVERIFY2(entry.startsWith(typed.left(typedSoFar), Qt::CaseInsensitive), qPrintable(entry));
            shown = now.size();
        }
        QCOMPARE(shownItems(list), entries);
        for (int down = 0; down < downs; ++down)
            test::pressKey(Qt::Key_Down);
        // Down moves the choice in the list while the focus stays in the box.
        QCOMPARE(QApplication::focusWidget(), keyword);

        auto *topics = test::list(viewer_.get(), "IndexTopics");
        test::pressKey(Qt::Key_Return);
        // A keyword shared by topics does not open one at once: the list of their titles takes the
        // focus, in the order given, with the contents still on show; the second Enter opens the
        // first title.
        if (!offered.isEmpty()) {
            // A shared keyword offers its topics by title; Enter opens the chosen one.
            QVERIFY(topics->isVisible());
            QCOMPARE(QApplication::focusWidget(), topics);
            QStringList titles;
            for (const QString &id : offered)
                titles << titleOf(id);
            QCOMPARE(shownItems(topics), titles);
            QCOMPARE(viewer_->currentPage(), HelpFile::contentsId());
            test::pressKey(Qt::Key_Return);
        } else {
            // A keyword with one topic opens it straight away, without the list.
            QVERIFY(!topics->isVisible());
        }
        QCOMPARE(viewer_->currentPage(), opened);
        // The keywords line, joined with "; ", must not be shown in the page; the contents page is
        // skipped, as it has no keywords.
        if (opened != HelpFile::contentsId()) // shown without its keywords line
            QVERIFY(!shownText(*viewer_).contains(installedHelpFile().page(opened)->keywords.join("; ")));
    }

    void everyTopicHasKeywordsThatAreNotShown()
    {
        const HelpFile file = installedHelpFile();
        for (const QString &id : file.pageIds()) {
            if (id == HelpFile::contentsId())
                continue;
            // Every page but the contents has two keywords at least, and no trace of the
            // "keywords" paragraph is left in its HTML.
            const HelpFile::Page *page = file.page(id);
            QVERIFY2(page->keywords.size() >= 2, qPrintable(id));
            QVERIFY2(!page->html.contains(QStringLiteral("keywords")), qPrintable(id));
        }
    }

    // The topic on taking results out: in the contents, and under each word a user looks for.
    void resultsOutIsInTheContentsAndTheIndex()
    {
        const HelpFile file = installedHelpFile();
        QVERIFY(file.page(QStringLiteral("results-out")));
        // The closing quote makes the search match the id exactly, not as the start of a longer
        // id.
        QVERIFY(file.page(HelpFile::contentsId())->html.contains(QStringLiteral("#results-out\"")));
        const QList<HelpFile::IndexEntry> index = file.index();
        for (const char *keyword : {"report", "print", "copy", "export", "PDF", "CSV"}) {
            // The first index entry whose keyword equals the word, letter case aside, must list
            // the topic.
            const auto entry = std::find_if(index.begin(), index.end(), [&](const auto &e) {
                return e.keyword.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
            });
            QVERIFY2(entry != index.end(), keyword);
            QVERIFY2(entry->ids.contains(QStringLiteral("results-out")), keyword);
        }
        // It says which decimal mark the copied text uses.
        QVERIFY(file.page(QStringLiteral("results-out"))
                    ->html.contains(QStringLiteral("decimal mark of the desktop")));
    }

    // The topic on jobs: in the contents, and under the words a user looks for.
    void jobsAreInTheContentsAndTheIndex()
    {
        const HelpFile file = installedHelpFile();
        QVERIFY(file.page(QStringLiteral("jobs")));
        // The contents must link to the jobs page by its exact id.
        QVERIFY(file.page(HelpFile::contentsId())->html.contains(QStringLiteral("#jobs\"")));
        const QList<HelpFile::IndexEntry> index = file.index();
        for (const char *keyword : {"job", "job file", "add to job", "import schedule"}) {
            const auto entry = std::find_if(index.begin(), index.end(), [&](const auto &e) {
                return e.keyword.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
            });
            QVERIFY2(entry != index.end(), keyword);
            QVERIFY2(entry->ids.contains(QStringLiteral("jobs")), keyword);
        }
    }

    void keywordsAreReadOnlyRightAfterTheHeading()
    {
        // Topic 1 has its keywords paragraph right after the heading, topic 2 after other text,
        // and topic 3 repeats a keyword in capitals.
        const HelpFile file = HelpFile::parse(QStringLiteral(
            "<body><h1 id=\"topic-1\">One</h1>\n<p class=\"keywords\">Beta; alpha;; beta</p>\n<p>Text</p>"
            "<h1 id=\"topic-2\">Two</h1><p>Text</p><p class=\"keywords\">gamma</p>"
            "<h1 id=\"topic-3\">Three</h1><p class=\"keywords\">ALPHA</p></body>"));
        // The keywords are split at semicolons with blanks trimmed and empty pieces dropped:
        // "Beta; alpha;; beta" gives Beta, alpha, beta, with the two spellings of beta both kept.
        QCOMPARE(file.topic(1)->keywords, (QStringList{"Beta", "alpha", "beta"}));
        // The keywords paragraph is cut out of the page; the line break before it stays.
        QCOMPARE(file.topic(1)->html, QStringLiteral("<h1 id=\"topic-1\">One</h1>\n<p>Text</p>"));
        // A keywords paragraph that does not follow the heading directly is not read, so topic 2
        // has none and "gamma" is not indexed.
        QCOMPARE(file.topic(2)->keywords, QStringList());
        const QList<HelpFile::IndexEntry> index = file.index();
        // Keywords are merged regardless of letter case: alpha and ALPHA make one entry, Beta and
        // beta another.
        QCOMPARE(index.size(), 2);
        // Entries are sorted regardless of letter case, alpha before Beta; each keeps the spelling
        // met first in page order, and each topic is listed once under a keyword.
        QCOMPARE(index[0].keyword, QStringLiteral("alpha"));
        QCOMPARE(index[0].ids, (QStringList{"topic-1", "topic-3"}));
        QCOMPARE(index[1].keyword, QStringLiteral("Beta"));
        QCOMPARE(index[1].ids, QStringList{"topic-1"});
    }

    void findListsTopicsByTitleAndMarksTheWordsInTheOpenedPage_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("among"); // ids of topics that hold the words
        QTest::addColumn<QString>("without");   // a topic that does not
        QTest::newRow("one word, any case")
            << "AUTOTRANSFORMER" << QStringList{"starters", "graph"} << "topic-2";
        // Every word must be in a topic for it to be found: topic-13 has both words, topic-9 lacks
        // one of them.
        QTest::newRow("every word must be in the topic")
            << "capacitor kvar" << QStringList{"topic-13"} << "topic-9";
        // The pages write "Star / delta".
        QTest::newRow("a slash with or without blanks")
            << "star/delta" << QStringList{"starters", "graph"} << "topic-2";
        QTest::newRow("taking results out")
            << "export report" << QStringList{"results-out"} << "topic-2";
        QTest::newRow("a job's schedule")
            << "import schedule" << QStringList{"jobs"} << "topic-2";
    }
    void findListsTopicsByTitleAndMarksTheWordsInTheOpenedPage()
    {
        QFETCH(QString, words);
        QFETCH(QStringList, among);
        QFETCH(QString, without);
        QVERIFY(openFinderTab(2));
        QCOMPARE(QApplication::focusWidget(), test::lineEdit(viewer_.get(), "FindWords"));
        test::typeText(words);
        auto *found = test::list(viewer_.get(), "TopicsFound");
        // Found topics are listed by title, so the ids are turned into titles to compare.
        const QStringList titles = shownItems(found);
        for (const QString &id : among)
            QVERIFY2(titles.contains(titleOf(id)), qPrintable(titles.join('|')));
        QVERIFY(!titles.contains(titleOf(without)));

        // To the list, down to the last topic found, and open it.
        test::pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), found);
        // Down presses one fewer than the titles move from the first title to the last; Enter
        // opens it.
        for (qsizetype row = 1; row < titles.size(); ++row)
            test::pressKey(Qt::Key_Down);
        test::pressKey(Qt::Key_Return);
        QCOMPARE(installedHelpFile().page(viewer_->currentPage())->title, titles.last());

        const QList<QTextEdit::ExtraSelection> marks = viewer_->browser()->extraSelections();
        QSet<QString> marked;
        for (const QTextEdit::ExtraSelection &mark : marks) {
            // Each mark is compared lowercased and without blanks, so a mark on "Star / delta"
            // counts as the word "star/delta".
            marked.insert(mark.cursor.selectedText().toLower().remove(QLatin1Char(' ')));
            // Every mark is drawn with a background colour.
            QVERIFY(mark.format.hasProperty(QTextFormat::BackgroundBrush));
        }
        const QStringList wanted = words.toLower().split(' ');
        // The set of marked words must equal the set of words typed: every word is marked at least
        // once and nothing else is.
        QCOMPARE(marked, QSet<QString>(wanted.begin(), wanted.end()));
        // Another page shows no marks.
        viewer_->request(kHelpFile, HelpCommand::Context, 2);
        // The marks belong to the page opened from Find; another page starts without them.
        QVERIFY(viewer_->browser()->extraSelections().isEmpty());
    }

    // Every text of every topic keeps a contrast of 4.5:1 against what it is drawn on, its
    // headings and links included, on a light desktop and on one that turned dark while the
    // contents were on show; a pop-up topic takes the colours of the tool tips it is shown in.
    void topicTextsStandOutFromTheirBackground_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light palette") << false;
        QTest::newRow("dark palette") << true;
    }
    void topicTextsStandOutFromTheirBackground()
    {
        QFETCH(bool, dark);
        viewer_->request(kHelpFile, HelpCommand::Finder, 0);
        QVERIFY(test::showAndActivate(viewer_.get()));
        // The dark palette is put in place only after the contents are on show, so the page must
        // follow a change of palette.
        std::optional<test::ApplicationPalette> palette;
        if (dark)
            palette.emplace(test::darkPalette());
        QTextBrowser *browser = viewer_->browser();
        QCOMPARE(viewer_->currentPage(), HelpFile::contentsId());
        // The contents page is checked first, then every page of the file by its id.
        QCOMPARE(faintTexts(browser), QStringList());
        for (const QString &id : installedHelpFile().pageIds()) {
            // The page is opened as its link would open it, "#" and its id.
            emit browser->anchorClicked(QUrl(QLatin1Char('#') + id));
            QCOMPARE(viewer_->currentPage(), id);
            const QStringList faint = faintTexts(browser);
            QVERIFY2(faint.isEmpty(), qPrintable(id + QStringLiteral(": ") + faint.join('|')));
        }

        viewer_->request(kHelpFile, HelpCommand::SetPopupPos, packHelpPoint(QPoint(100, 100)));
        viewer_->request(kHelpFile, HelpCommand::ContextPopup, 1702);
        // The pop-up's HTML must carry the help text colour of the scheme matching the palette in
        // use and none of the other's.
        const ColourScheme &shown = dark ? kDarkScheme : kLightScheme;
        const ColourScheme &other = dark ? kLightScheme : kDarkScheme;
        const QString popup = viewer_->popup()->html();
        QVERIFY(popup.contains(QString::fromStdString(hexName(shown.help.text))));
        QVERIFY(!popup.contains(QString::fromStdString(hexName(other.help.text))));
        viewer_->popup()->close();
    }

    // Typing in the Index or Find box keeps the focus there and leaves the list's current
    // item where it was, so that a screen reader stays with the letters typed; the first match
    // is marked, and Enter opens it.
    void typingStaysInTheBox_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        // Each row names the finder tab, the box typed into, the list it filters and the text
        // typed; "zz" matches no keyword.
        QTest::newRow("index") << 1 << "IndexKeyword"
                               << "IndexEntries"
                               << "kv";
        QTest::newRow("find") << 2 << "FindWords"
                              << "TopicsFound"
                              << "capacitor kvar";
        QTest::newRow("index, no such keyword") << 1 << "IndexKeyword"
                                                << "IndexEntries"
                                                << "zz";
    }
    void typingStaysInTheBox()
    {
        QFETCH(int, tab);
        QFETCH(QString, box);
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QVERIFY(openFinderTab(tab));
        auto *edit = test::control<QLineEdit>(viewer_.get(), box);
        auto *results = test::control<QListWidget>(viewer_.get(), list);
        QCOMPARE(QApplication::focusWidget(), edit);
        // The list's current item before typing; it must not move while letters are typed.
        const QListWidgetItem *current = results->currentItem();
        for (const QChar c : typed) {
            // After each letter the focus is still in the box and the current item unchanged.
            test::typeText(QString(c));
            QCOMPARE(QApplication::focusWidget(), edit);
            QCOMPARE(results->currentItem(), current);
        }
        QCOMPARE(edit->text(), typed);
        const QStringList shown = shownItems(results);
        // The selection is read before Enter, since opening a topic may change it.
        const QList<QListWidgetItem *> marked = results->selectedItems();
        test::pressKey(Qt::Key_Return);
        // With nothing on show, nothing is marked and Enter leaves the contents page on show.
        if (shown.isEmpty()) {
            QVERIFY(marked.isEmpty());
            QCOMPARE(viewer_->currentPage(), HelpFile::contentsId());
            return;
        }
        // Exactly one entry is marked, the first one on show, and Enter opens it.
        QCOMPARE(marked.size(), 1);
        QCOMPARE(marked.front()->text(), shown.front());
        // Find lists titles, so the page opened is compared by title; in the index "kv" leaves
        // only kVAr, whose topic is topic-13.
        if (tab == 2)
            QCOMPARE(installedHelpFile().page(viewer_->currentPage())->title, shown.front());
        else
            QCOMPARE(viewer_->currentPage(), QStringLiteral("topic-13"));
    }

    // A finder tab's key puts the focus in that tab's box, from the page or from the tab bar,
    // so that the letters typed next land there; the arrow keys on the tab bar stay on it.
    void aTabsKeyPutsTheFocusInItsBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("box");
        // Alt with I, D and N takes the focus to the index box, the find box and the contents
        // tree.
        QTest::newRow("Alt+I") << int(Qt::Key_I) << "IndexKeyword";
        QTest::newRow("Alt+D") << int(Qt::Key_D) << "FindWords";
        QTest::newRow("Alt+N") << int(Qt::Key_N) << "ContentsTree";
    }
    void aTabsKeyPutsTheFocusInItsBox()
    {
        QFETCH(int, key);
        QFETCH(QString, box);
        QVERIFY(openFinderTab(0));
        QTabBar *tabs = viewer_->finder()->tabBar();
        // The key is pressed twice, once with the focus in the page and once on the tab bar; both
        // must end in the tab's box.
        for (QWidget *from :
             {static_cast<QWidget *>(viewer_->browser()), static_cast<QWidget *>(tabs)}) {
            test::focus(from);
            // Sent to the viewer's window, as a keyboard would send a shortcut.
            QTest::keyClick(viewer_->windowHandle(), static_cast<Qt::Key>(key), Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), box);
        }
        // Where the box is a line edit, the letters typed next must land in it; the contents tree
        // is no line edit and is skipped.
        if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            test::typeText(QStringLiteral("mo"));
            QCOMPARE(edit->text(), QStringLiteral("mo"));
        }
        test::focus(tabs);
        const int before = tabs->currentIndex();
        // An arrow on the tab bar must change the tab and keep the focus on the bar; from tab 0
        // only Right moves, otherwise Left does.
        test::pressKey(before == 0 ? Qt::Key_Right : Qt::Key_Left);
        QVERIFY(tabs->currentIndex() != before);
        QCOMPARE(QApplication::focusWidget(), tabs);
    }

    // A screen reader meets the page as a document: its text through the text interface, its
    // links as children named by their words, and a link's press action follows it.
    void theTopicIsADocumentWithItsLinks()
    {
        viewer_->request(kHelpFile, HelpCommand::Finder, 0);
        QVERIFY(test::showAndActivate(viewer_.get()));
        QTextBrowser *page = viewer_->browser();
        // The browser's accessible interface; the checks below show it is a read-only document
        // named "Help topic".
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(page);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Document);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Help topic"));
        QVERIFY(face->state().readOnly);
        QAccessibleTextInterface *text = face->textInterface();
        QVERIFY(text);
        // The text interface gives the same text the browser shows, from the first character to
        // the last.
        QCOMPARE(text->text(0, text->characterCount()), page->toPlainText());
        // The caret and the selection are the browser's, in the document's positions.
        text->setCursorPosition(5);
        QCOMPARE(page->textCursor().position(), 5);
        QCOMPARE(text->cursorPosition(), 5);
        // Selection 0 runs from 2 up to 9, the end excluded, so the browser selects seven
        // characters starting at 2.
        text->setSelection(0, 2, 9);
        QCOMPARE(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(2, 9));
        QCOMPARE(page->textCursor().selectedText(), page->toPlainText().mid(2, 7));
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        // Positions past the end are held at it.
        text->setCursorPosition(text->characterCount() + 50);
        QCOMPARE(text->cursorPosition(), text->characterCount());
        // A character on show, back at the top, is found at its place on the screen.
        text->setCursorPosition(0);
        const QRect character = text->characterRect(10);
        QVERIFY(!character.isEmpty());
        // The point at the middle of character 10 may resolve to 10 or 11; either is accepted.
        const int at = text->offsetAtPoint(character.center());
        QVERIFY2(at == 10 || at == 11, qPrintable(QString::number(at)));

        // Every link of the page on show, in order, by its words.
        const auto anchors = [page] {
            // The links in the page's own text, by target, in document order, each kept once.
            QStringList hrefs;
            for (QTextBlock block = page->document()->begin(); block.isValid();
                 block = block.next())
                for (auto it = block.begin(); !it.atEnd(); ++it)
                    if (!it.fragment().charFormat().anchorHref().isEmpty())
                        hrefs << it.fragment().charFormat().anchorHref();
            hrefs.removeDuplicates();
            return hrefs;
        };
        // The links as the document's children expose them; any child that is not a named link, or
        // whose parent or index does not match, turns the result into a single "malformed child"
        // entry, which fails the comparison.
        const auto links = [face] {
            QStringList hrefs;
            for (int i = 0; i < face->childCount(); ++i) {
                QAccessibleInterface *link = face->child(i);
                if (link->role() != QAccessible::Link
                    || link->text(QAccessible::Name).trimmed().isEmpty() || link->parent() != face
                    || face->indexOfChild(link) != i)
                    return QStringList{QStringLiteral("malformed child %1").arg(i)};
                hrefs << link->text(QAccessible::Value);
            }
            hrefs.removeDuplicates();
            return hrefs;
        };
        // The contents page has more than five links, so the comparison covers more than a trivial
        // case.
        QVERIFY(anchors().size() > 5);
        QCOMPARE(links(), anchors());

        // Pressing the second link opens its topic; the document then reads the new page.
        const QString target = face->child(1)->text(QAccessible::Value);
        QVERIFY(target.startsWith(QLatin1Char('#')));
        // The press action follows the link, as a click would.
        face->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(viewer_->currentPage(), target.mid(1));
        // After the new page opens, the text and the link children follow it.
        QCOMPARE(text->text(0, text->characterCount()), page->toPlainText());
        QCOMPARE(links(), anchors());
    }

    // Tab in the topic goes from link to link, and each link in turn takes the focus a screen
    // reader follows: a focus event on the link, which then says it is focused; Shift+Tab goes
    // back. Each link's hyperlink interface gives its words, its target and its place in the
    // document's text.
    void tabMovesTheFocusFromLinkToLink()
    {
        viewer_->request(kHelpFile, HelpCommand::Finder, 0);
        QVERIFY(test::showAndActivate(viewer_.get()));
        QTextBrowser *page = viewer_->browser();
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(page);
        QAccessibleTextInterface *text = face->textInterface();
        QVERIFY(face->childCount() > 3);
        // Each link's hyperlink interface agrees with the link: its anchor is the name, its target
        // the value, and the document's text between its start and end, blanks folded, is the
        // name.
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface *link = face->child(i);
            const QAccessibleHyperlinkInterface *hyperlink = link->hyperlinkInterface();
            QVERIFY(hyperlink && hyperlink->isValid());
            QCOMPARE(hyperlink->anchor(), link->text(QAccessible::Name));
            QCOMPARE(hyperlink->anchorTarget(), link->text(QAccessible::Value));
            QCOMPARE(text->text(hyperlink->startIndex(), hyperlink->endIndex()).simplified(),
                     link->text(QAccessible::Name));
        }

        // The recording is cleared after the focus enters the page, so only the focus events of
        // the Tab presses are heard.
        test::focus(page);
        platform_.clear();
        // The ids of the links that were sent a focus event, in the order heard.
        const auto focusedLinks = [this] {
            QList<QAccessible::Id> ids;
            for (const RecordingPlatform::Heard &event : platform_.heard(QAccessible::Focus)) {
                if (event.role == QAccessible::Link)
                    ids << event.id;
            }
            return ids;
        };
        QList<QAccessible::Id> expected;
        // Each Tab moves to the next link: the browser keeps the widget focus, the link gets a
        // focus event bearing its name and says it is focused, and no other link does.
        for (int i = 0; i < 3; ++i) {
            test::pressKey(Qt::Key_Tab);
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), page);
            QAccessibleInterface *link = face->child(i);
            expected << QAccessible::uniqueId(link);
            QCOMPARE(focusedLinks(), expected);
            QVERIFY(link->state().focused);
            QCOMPARE(platform_.heard(QAccessible::Focus).back().name,
                     link->text(QAccessible::Name));
            for (int other = 0; other < face->childCount(); ++other)
                QVERIFY(other == i || !face->child(other)->state().focused);
        }
        // Shift+Tab from the third link goes back to the second, which gets a new focus event.
        test::pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        expected << QAccessible::uniqueId(face->child(1));
        QCOMPARE(focusedLinks(), expected);
        QVERIFY(face->child(1)->state().focused);
    }

    // The flat buttons and the topic show where the focus is: a mark two pixels wide at least,
    // at a contrast of 3:1 against what it covers.
    void buttonsAndTopicShowTheFocus()
    {
        viewer_->request(kHelpFile, HelpCommand::Finder, 0);
        QVERIFY(test::showAndActivate(viewer_.get()));
        // Two topics on, one back: Back and Forward both take the focus.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(viewer_->browser());
        // The first link of the contents opens a topic, and the first link of that topic another;
        // Back then returns one step, so that Back and Forward are both enabled.
        face->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Checked between the presses: the topic opened must have a link to follow.
        QVERIFY(face->childCount() > 0);
        face->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        test::control<QToolButton>(viewer_.get(), QStringLiteral("BackButton"))->click();
        // Each named control must be enabled, so that it can take the focus whose mark is
        // measured.
        for (const char *name : {"ContentsButton", "BackButton", "ForwardButton", "HelpText"}) {
            QWidget *control = test::control(viewer_.get(), QString::fromLatin1(name));
            QVERIFY2(control->isEnabled(), name);
            // The failure message gives the measured area beside the area test::twoPixelPerimeter
            // gives for the control.
            const int area = test::focusMarkArea(control, viewer_->finder()->tabBar());
            QVERIFY2(area >= test::twoPixelPerimeter(control),
                     qPrintable(QStringLiteral("%1: %2 of %3")
                                    .arg(QLatin1String(name))
                                    .arg(area)
                                    .arg(test::twoPixelPerimeter(control))));
        }
    }

    void contentsTabOpensTheTopicWithEnter()
    {
        QVERIFY(openFinderTab(0));
        auto *tree = test::control<QTreeWidget>(viewer_.get(), QStringLiteral("ContentsTree"));
        QCOMPARE(QApplication::focusWidget(), tree);
        // The first group's heading, then its first topic.
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Getting started"));
        test::pressKey(Qt::Key_Down);
        QCOMPARE(tree->currentItem()->text(0), titleOf("topic-1"));
        test::pressKey(Qt::Key_Return);
        QCOMPARE(viewer_->currentPage(), QStringLiteral("topic-1"));
    }

    void escapeCloses_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::newRow("the viewer, from a finder control") << false;
        QTest::newRow("a pop-up") << true;
    }
    // A pop-up is shown for topic 3 at a fixed point, or else the viewer's Index tab is opened
    // with the focus in its box.
    void escapeCloses()
    {
        QFETCH(bool, popup);
        QWidget *window = viewer_.get();
        if (popup) {
            viewer_->request(kHelpFile, HelpCommand::SetPopupPos, packHelpPoint(QPoint(100, 100)));
            viewer_->request(kHelpFile, HelpCommand::ContextPopup, 3);
            window = viewer_->popup();
        } else {
            QVERIFY(openFinderTab(1));
        }
        QVERIFY(window->isVisible());
        if (popup) // a pop-up takes the keys without the focus: as a keyboard sends them
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        else
            test::pressKey(Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    void theViewerKeepsItsSizeAndPlaceAfterItIsClosed()
    {
        viewer_->request(kHelpFile, HelpCommand::Context, 2);
        QVERIFY(test::showAndActivate(viewer_.get()));
        // A place and size different from where the window first appeared.
        const QRect left(QPoint(40, 30), QSize(640, 480));
        viewer_->setGeometry(left);
        // Retried, because the window system may apply the new geometry after a turn of the event
        // loop.
        QTRY_COMPARE(viewer_->geometry(), left);
        test::pressKey(Qt::Key_Escape);
        QVERIFY(!viewer_->isVisible());
        // A request of another kind, and one after a quit, each reading the file anew.
        viewer_->request(kHelpFile, HelpCommand::Finder, 0);
        QVERIFY(viewer_->isVisible());
        QCOMPARE(viewer_->geometry(), left);
        // A Quit and then a topic under another spelling of the name show the window at the same
        // place too.
        viewer_->request(kHelpFile, HelpCommand::Quit, 0);
        viewer_->request("Kelvara.Hlp", HelpCommand::Context, 13);
        QCOMPARE(viewer_->geometry(), left);
    }

    void everyFinderControlIsReachedWithTab_data()
    {
        QTest::addColumn<int>("tab");
        // The first control of the tab, then each control Tab reaches after it.
        QTest::addColumn<QStringList>("reached"); // after the tab bar, in order
        QTest::newRow("Contents") << 0 << QStringList{"ContentsTree", "HelpText"};
        QTest::newRow("Index") << 1 << QStringList{"IndexKeyword", "IndexEntries", "HelpText"};
        QTest::newRow("Find") << 2 << QStringList{"FindWords", "TopicsFound", "HelpText"};
    }
    void everyFinderControlIsReachedWithTab()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, reached);
        QVERIFY(openFinderTab(tab));
        // openFinderTab leaves the focus on the tab's first control, the first name in the path.
        QStringList path{QApplication::focusWidget()->objectName()};
        // Tab is pressed until the path is as long as the names expected, so a wrong order shows
        // as a wrong name.
        while (path.size() < reached.size()) {
            test::pressKey(Qt::Key_Tab);
            path << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(path, reached);
        // Shift+Tab from the first control goes back to the tab bar, and before it the buttons
        // (Back and Forward are disabled with no page behind or ahead).
        test::focus(test::control(viewer_.get(), reached.front()));
        // Shift+Tab from the first control goes back to the tab bar, and once more to the Contents
        // button, as Back and Forward are disabled and skipped.
        test::pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), viewer_->finder()->tabBar());
        test::pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ContentsButton"));
        // Every control reached with Tab has an accessible name for a screen reader.
        for (const QString &name : reached)
            QVERIFY2(!test::control(viewer_.get(), name)->accessibleName().isEmpty(), qPrintable(name));
    }

    void everyContextNumberInUseHasATopic()
    {
        // The numbers the windows carry, read from the windows themselves, every one built.
        Windows windows(windowRoster());
        // Each window of the roster is built, so that every widget that carries a context number
        // exists.
        for (const WindowRole &role : windowRoster())
            windows.window(role);
        QSet<int> used(kListedContexts.begin(), kListedContexts.end());
        for (const QWidget *widget : QApplication::allWidgets()) {
            // helpContext gives 0 for a widget without a number, and those are skipped.
            if (const int context = helpContext(widget))
                used.insert(context);
        }
        // Sorted, so that failures are reported in the order of the numbers.
        QList<int> numbers = used.values();
        std::sort(numbers.begin(), numbers.end());

        const HelpFile file = installedHelpFile();
        // Each number must lead to a topic, and each such topic must have a title.
        for (const int context : numbers) {
            const HelpFile::Page *topic = file.topic(context);
            QVERIFY2(topic, qPrintable(QStringLiteral("no topic %1").arg(context)));
            QVERIFY2(!topic->title.isEmpty(), qPrintable(QStringLiteral("topic %1").arg(context)));
        }
    }

    // Values the texts once had wrong, checked against what the program does: the soft-starter
    // setting takes all ten speeds, and the middle autotransformer item is drawn for 66 %; the
    // power unit buttons stand beside the power box; paste and copy take the whole number; result
    // fields write large numbers in full; F1 serves the windows whose fields carry help. The data
    // file sizes are the program's own.
    void topicsStateTheProgramsValues_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("stated");
        // An empty refuted text skips the check that a phrase is absent.
        QTest::addColumn<QString>("refuted"); // empty: nothing to refute
        QTest::newRow("soft starter speeds")
            << "starters" << "largest minimum start current from 0 % to 90 % speed"
            << "to 80 % speed";
        QTest::newRow("autotransformer graph tap")
            << "graph" << "Autotransformer 50 %, 66 % and 80 %" << "65 %";
        QTest::newRow("graph caption")
            << "graph" << "\"Autotransformer Starter on 66% Tap\"" << "65%";
        QTest::newRow("power unit buttons")
            << "topic-1701" << "HP or KW button beside it" << "below it";
        QTest::newRow("paste")
            << "entering-numbers" << "Paste replaces the whole number" << "work as usual";
        QTest::newRow("copy") << "entering-numbers"
                              << "Copy puts the whole number on the clipboard, without thousands "
                                 "separators (\"1234.5\"), whatever part of it is selected"
                              << "";
        QTest::newRow("large results in fields")
            << "entering-numbers" << "such as a rating of \"45,690.0\""
            << "Very large results are written with a power of ten";
        QTest::newRow("where F1 helps")
            << "contents" << "In the busbar, cable rating, power factor and motor-starting windows"
            << "In any calculation window";
        // The sizes are built from the program's own record size constants, so the check follows
        // any change to them.
        QTest::newRow("data file sizes")
            << "motor-files"
            << QStringLiteral("%1 bytes for a motor, %2 bytes for a load")
                   .arg(kMotorRecordSize)
                   .arg(kLoadRecordSize)
            << "";
    }
    void topicsStateTheProgramsValues()
    {
        QFETCH(QString, page);
        QFETCH(QString, stated);
        QFETCH(QString, refuted);
        const HelpFile file = installedHelpFile();
        const HelpFile::Page *found = file.page(page);
        QVERIFY2(found, qPrintable(page));
        // The page's plain text with blanks folded, so a phrase matches across line breaks in the
        // source.
        const QString text = plainPageText(*found);
        QVERIFY2(text.contains(stated), qPrintable(text));
        if (!refuted.isEmpty())
            QVERIFY2(!text.contains(refuted), qPrintable(text));
    }

    // The factors the conversion topic gives are those the program converts with: one unit
    // converted into the other by the program's own tables. "%1" in the phrase is the factor, or
    // for a worked example what the output field shows.
    void conversionTopicGivesTheProgramsFactors_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<double>("input");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("phrase");
        // Each factor row converts one unit of the first name into the second; the unit names are
        // spelled as the tables spell them ("Millimeter", "kPA"), the phrases as the help writes
        // them.
        const auto factor = [](const char *row, const char *quantity, const char *from,
                               const char *to, const char *phrase) {
            QTest::newRow(row) << QString::fromLatin1(quantity) << 1.0 << QString::fromLatin1(from)
                               << QString::fromLatin1(to) << QString::fromUtf8(phrase);
        };
        factor("inch", "length", "Inch", "Millimeter", "inch (%1 mm)");
        factor("foot", "length", "Foot", "Millimeter", "foot (%1 mm)");
        factor("ounce", "mass", "Ounce (oz)", "Gram", "ounce (%1 g)");
        factor("pound", "mass", "Pound (lb)", "Gram", "pound (%1 g)");
        factor("dyne centimetre", "torque", "dyne centimeter", "Newton Meter",
               "dyne centimetre (%1 N\u00b7m)");
        factor("kilogram-force metre", "torque", "Kilogram-force meter", "Newton Meter",
               "kilogram-force metre (%1 N\u00b7m)");
        factor("ounce-force inch", "torque", "ounce-force inch", "Newton Meter",
               "ounce-force inch (%1 N\u00b7m)");
        factor("pound-force inch", "torque", "pound-force inch", "Newton Meter",
               "pound-force inch (%1 N\u00b7m)");
        factor("pound-force foot", "torque", "pound-force foot", "Newton Meter",
               "pound-force foot (%1 N\u00b7m)");
        factor("back from newton metres", "torque", "Newton Meter", "pound-force foot",
               "1 N\u00b7m is %1 lbf\u00b7ft");
        factor("inch mercury", "pressure", "bar", "inch mercury", "inch mercury (%1 per bar)");
        factor("kPa", "pressure", "bar", "kPA", "kPa (%1 per bar)");
        factor("mm Hg", "pressure", "bar", "mm Hg", "mm Hg (%1 per bar)");
        factor("PSI", "pressure", "bar", "PSI", "PSI (%1 per bar)");
        // A worked example: 1000 converted to the same unit, checked against what the output field
        // shows.
        QTest::newRow("torque round trip")
            << "torque" << 1000.0 << "pound-force inch" << "pound-force inch"
            << "1000 pound-force inch to pound-force inch gives %1";
    }
    void conversionTopicGivesTheProgramsFactors()
    {
        QFETCH(QString, quantity);
        QFETCH(double, input);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, phrase);
        // The program's own table for the quantity; the names are turned into indexes in it.
        const UnitTable &table = unitTable(quantity);
        const ConversionResult result = calculateConversion(
            table, {.input = input,
                    .from = unitIndex(table, from.toStdString()),
                    .to = unitIndex(table, to.toStdString())});
        // For one unit the factor is written as the help writes factors: 1 inch gives 25.4 mm, so
        // the phrase reads "inch (25.4 mm)"; for a worked example the text the output field shows
        // is used.
        const QString value = input == 1.0 ? factorText(result.output)
                                           : QString::fromStdString(result.shown);
        const QString stated = phrase.arg(value);
        // The page is found by its id, "conversions"; its plain text must hold the phrase with the
        // program's value.
        const QString text = plainPageText(*installedHelpFile().page(QStringLiteral("conversions")));
        QVERIFY2(text.contains(stated), qPrintable(stated + QLatin1String(" in: ") + text));
    }

    // Context 21 serves the cable size list and the motor-starting window's load torque and
    // result boxes: its title covers both, and its top links to each part of the page.
    void sharedTopicLeadsToBothOfItsParts()
    {
        const HelpFile file = installedHelpFile();
        const HelpFile::Page *topic = file.topic(21);
        QVERIFY(topic);
        // Context 21 serves both places, so its title names both parts.
        QCOMPARE(topic->title, QStringLiteral("Cable size; load torque and minimum start values"));

        // The links before the first part's heading.
        const qsizetype firstPart = topic->html.indexOf(QStringLiteral("<h2"));
        // The first part's heading opens with "<h2" and must come after the page's start, where
        // the links stand.
        QVERIFY(firstPart > 0);
        // Only the links before that heading are read: exactly two, one for each part, in order.
        const QStringList targets = linkTargets(topic->html.left(firstPart));
        QCOMPARE(targets.size(), 2);
        // Each leads to a heading of this page that opens the part it names.
        const QStringList partWords{QStringLiteral("Cable size"), QStringLiteral("load torque")};
        for (qsizetype i = 0; i < targets.size(); ++i) {
            // A part's target is an id inside this page, not a page of the file.
            QVERIFY2(!file.page(targets[i]), qPrintable(targets[i]));
            // Each h2 heading with an id, its tag in any letter case; the lazy match stops at the
            // first closing tag. The last heading bearing the target's id is kept.
            static const QRegularExpression heading(
                QStringLiteral("<h2\\s+id=\"([^\"]+)\"[^>]*>(.*?)</h2>"),
                QRegularExpression::CaseInsensitiveOption);
            QString headingText;
            for (auto it = heading.globalMatch(topic->html); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                if (match.captured(1) == targets[i])
                    headingText = match.captured(2);
            }
            // The first target's heading must name "Cable size" and the second's "load torque".
            QVERIFY2(headingText.contains(partWords[i], Qt::CaseInsensitive),
                     qPrintable(targets[i] + QLatin1String(": ") + headingText));
        }

        // In the viewer the links move within the topic and leave it on show.
        viewer_->request(kHelpFile, HelpCommand::Context, 21);
        for (const QString &target : targets) {
            // Following a part link stays on topic 21 and keeps its title on show.
            emit viewer_->browser()->anchorClicked(QUrl(QLatin1Char('#') + target));
            QCOMPARE(viewer_->currentPage(), HelpFile::topicId(21));
            QVERIFY2(shownText(*viewer_).contains(topic->title), qPrintable(shownText(*viewer_)));
        }
        auto *back = viewer_->findChild<QToolButton *>(QStringLiteral("BackButton"));
        // Moves within the topic add nothing to the history, so Back stays disabled.
        QVERIFY(!back->isEnabled());
    }

    void everyLinkOfTheHelpFileLeadsToAPage()
    {
        // The file's raw text, so that every link written in it is checked, not only those the
        // parsed pages keep.
        QFile raw(locateHelpFile(kHelpFile, kProgramFolder));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(raw.readAll());
        const HelpFile file = HelpFile::parse(html);
        QVERIFY(file.page(HelpFile::contentsId()));
        static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
        QStringList broken;
        // Every in-file link whose target is no page is counted as broken, once for each time it
        // is written.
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
        // Nothing may be left: each link leads to a page, or to a part of the page it stands in.
        QCOMPARE(broken, QStringList());
        // Every page can be reached from the contents page.
        const QString contents = file.page(HelpFile::contentsId())->html;
        // The contents page links to every context's topic by its exact id, "#topic-" and the
        // number followed by the closing quote.
        for (const int context : file.contexts())
            QVERIFY2(contents.contains(QStringLiteral("#topic-%1\"").arg(context)),
                     qPrintable(QString::number(context)));
    }
};

KELVARA_WINDOW_TEST_MAIN(HelpViewerTest)
#include "helpviewer_test.moc"
