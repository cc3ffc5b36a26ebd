// Taking results out of the windows: "Copy Results" in both clipboard formats in every
// calculator window, the report printed and exported as PDF and HTML, the graph window's
// picture copied, saved and printed, and the commands' names, shortcuts and context menus.

#include "graph/graphpictures.h"
#include "graph/tgraphmincurrent.h"
#include "item/calculators.h"
#include "app/jobwindow.h"
#include "motor/motorfiles.h"
#include "motor/tstartcurrent.h"
#include "ui/reportdetailsdialog.h"
#include "support/realisticdrive.h"
#include "study/startingstudy.h"
#include "study/studysheet.h"
#include "study/tstartingstudy.h"
#include "support/windowtest.h"
#include "ui/calculatorwindow.h"
#include "ui/resultcommands.h"
#include "core/utf8.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include <functional>
#include <set>

#include <sys/stat.h>

using namespace kelvara;

namespace {

// The text of a PDF as pdftotext reads it, or an empty string when the tool is missing.
QString pdfText(const QByteArray &pdf, const QString &folder)
{
    const QString file = folder + QStringLiteral("/read.pdf");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size())
        return QStringLiteral("<the PDF could not be written for reading>");
    out.close();
    return test::pdfText(file);
}

// A word of a PDF page as pdftotext places it, in points from the page's top left.
struct PdfWord {
    QString text;
    QRectF box;
};
struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;
};

// The pages of a PDF with the place of each word, or none when pdftotext is missing.
QList<PdfPage> pdfWords(const QByteArray &pdf, const QString &folder)
{
    const QString file = folder + QStringLiteral("/words.pdf");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size())
        return {};
    out.close();
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    process.waitForFinished();
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression item(QStringLiteral(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" "
        "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfPage> pages;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.append({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!pages.isEmpty()) {
            const QPointF from(m.captured(3).toDouble(), m.captured(4).toDouble());
            const QPointF to(m.captured(5).toDouble(), m.captured(6).toDouble());
            pages.last().words.append({m.captured(7), QRectF(from, to)});
        }
    }
    return pages;
}

// The title row Copy Results starts with: the window's title and the date and time.
void verifyTitleRow(const QString &line, const QString &title)
{
    const QRegularExpression row(QRegularExpression::escape(title)
                                 + QStringLiteral("\t\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}"));
    QVERIFY2(row.match(line).hasMatch() && row.match(line).capturedLength() == line.size(),
             qPrintable(line));
}

// A motor with ordinary curves: current and torque as a data sheet gives them, a fan-like load.
const char *const kCurrents[] = {"600", "590", "580", "570", "550",
                                 "520", "480", "420", "320", "200"};
const char *const kTorques[] = {"150", "145", "140", "140", "145",
                                "155", "175", "200", "230", "200"};
const char *const kLoads[] = {"40", "20", "18", "20", "25", "30", "38", "48", "60", "75"};

// A cell of the HTML as the text writes it: the same, or the number the HTML shows with its unit
// ("310%", "4.81 s") while the text names the unit in its heading ("Speed (%)" over "Speed").
bool sameCell(const QString &text, const QString &html)
{
    static const QRegularExpression unitAfterNumber(QStringLiteral("^ ?(%|s|A)$"));
    static const QRegularExpression unitInBrackets(QStringLiteral("^ \\([^()]+\\)$"));
    if (text == html)
        return true;
    if (!text.isEmpty() && html.startsWith(text) && text.back().isDigit())
        return unitAfterNumber.match(html.mid(text.size())).hasMatch();
    return text.startsWith(html) && unitInBrackets.match(text.mid(html.size())).hasMatch();
}

// Each line of the tab-separated text is a row of the HTML table, cell for cell; the HTML keeps
// the thousands separators and the units the window shows, the text drops them.
void verifyHtmlMatchesText(const QString &text, const QString &html)
{
    QVERIFY2(html.startsWith(QStringLiteral("<table")), qPrintable(html));
    QStringList rows;
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<t[dh]>(.*?)</t[dh]>"));
    for (auto match = row.globalMatch(html); match.hasNext();) {
        QStringList cells;
        static const QRegularExpression grouped(
            QStringLiteral("^(-?\\d{1,3})((,\\d{3})+)(\\.\\d+)?$"));
        for (auto c = cell.globalMatch(match.next().captured(1)); c.hasNext();) {
            QString shown = c.next().captured(1).replace(QStringLiteral("&amp;"),
                                                         QStringLiteral("&"));
            if (const QRegularExpressionMatch g = grouped.match(shown); g.hasMatch())
                shown = g.captured(1) + g.captured(2).remove(QLatin1Char(',')) + g.captured(4);
            cells << shown;
        }
        rows << cells.join(QLatin1Char('\t'));
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), rows.size() + 1);
    QVERIFY(lines.back().isEmpty());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList shown = rows[i].split(QLatin1Char('\t'));
        const QStringList copied = lines[i].split(QLatin1Char('\t'));
        QVERIFY2(shown.size() == copied.size(), qPrintable(rows[i] + QStringLiteral(" | ") + lines[i]));
        for (qsizetype c = 0; c < shown.size(); ++c)
            QVERIFY2(sameCell(copied[c], shown[c]),
                     qPrintable(copied[c] + QStringLiteral(" for ") + shown[c]));
    }
}

// The commands of the menu a mouse's right click opens over `window`; closed again after.
QList<QAction *> contextMenuCommands(QWidget *window)
{
    const bool active = window->isActiveWindow();
    QContextMenuEvent click(QContextMenuEvent::Mouse, window->rect().center(),
                            window->mapToGlobal(window->rect().center()));
    QApplication::sendEvent(window, &click);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return {};
    const QList<QAction *> commands = menu->actions();
    menu->close();
    QApplication::processEvents();
    if (active) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return {};
    }
    return commands;
}

} // namespace

class ResultCommandsTest : public test::WindowTest {
    Q_OBJECT

private slots:
    // The report details a test saves go to a folder of its own, never the user's settings.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.path())); }
    void init() { createWindows(); }
    void cleanup() { destroyWindows(); }

    void copyResultsPutsATableInBothFormats_data();
    void copyResultsPutsATableInBothFormats();
    void everyCalculatorHasTheCommandsNamedInItsContextMenu();
    void motorFileMenuHasTheReportCommandsBeforeExit();
    void copyKeyOfANumericFieldStillCopiesTheField();
    void redStatesAndWarningsAreCopiedInWords();
    void redMotorRowsAndStartersAreCopiedInWords();
    void motorReportHoldsTheWholeStudy();
    void reportExportsAsHtmlWithItsPictures();
    void cancelledExportWritesNothing();
    void graphWindowCopiesSavesAndPrintsItsPicture();
    void saveDialogsSuggestANameAndStartInTheFolderLastUsed();
    void fileNamesFromCaptions();
    void copiedBusbarRatingAboveAThousandIsAPlainDecimal();
    void reportPicturesPrintTheirTextsAtEightPointsAtLeast();
    void longTablesBreakBetweenRowsUnderTheirHeadingRow();
    void reportNamesTheFilesTheDataCameFrom();
    void reportDetailsAreKeptAndHeadEveryPage();
    void headerAndFooterTextsNeverOverlap();
    void motorReportWithItsStudyIsDrawnWholeOnFivePages();
    void reportDetailsRefuseWhatTheyCannotTakeInWords();
    void aSettingsFileThatIsNoRegularFileIsNotRead();

private:
    TStartCurrent &motorWithCurves();
    QTemporaryDir folder_;
};

void ResultCommandsTest::copyResultsPutsATableInBothFormats_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("text");
    const auto row = [](const char *command, const char *window, const char *text) {
        QTest::newRow(window) << QString::fromLatin1(command) << QString::fromLatin1(window)
                              << QString::fromUtf8(text);
    };
    row("Rating1", "BBRating",
        "Width\t12.0\tmm\nThickness\t3.0\tmm\nAmbient Temp\t45\tC\n"
        "Aluminium\t101.2\tA\nCopper\t168.4\tA\n");
    row("Dissipation1", "Dissipation",
        "Width\t12.0\tmm\nThickness\t3.0\tmm\nLength\t1.00\tM\nCurrent\t80.0\tAmps\n"
        "Ambient Temp\t45\tC\nAluminium\t4.70\tWatts\nCopper\t3.10\tWatts\n");
    row("VoltageDrop1", "bbVoltDrop",
        "Width\t12.0\tmm\nThickness\t3.0\tmm\nLength\t1.00\tM\nCurrent\t80.0\tAmps\n"
        "Ambient Temp\t45\tC\nCircuit\tSingle Bar\t\nAluminium\t0.058\tVolts\n"
        "Copper\t0.038\tVolts\n");
    row("Cable_Rating", "CableRating",
        "Cable Size\t6 mm\t\nAmbient temperature\t45 Degrees C (113F)\t\n"
        "Installation\tIn Free Air\t\nCurrent Rating (Ampacity)\t42\tA\n");
    row("VoltageDrop2", "CabVoltDrop",
        "Cable Size\t6 mm\t\nCable Length\t1.00\tM\nCurrent\t10.00\tAmp\n"
        "Circuit\tSingle Cable\t\nVoltage Drop\t39.00\tmV\n");
    row("Calculate2", "PowerFactor",
        "Method\tMethod 1 (recommended)\t\nMagnetising Current\t0\tAmps\n"
        "Supply Voltage\t400\tVolts\nPower Factor Correction\t\tKVAR\n");
    row("Linear1", "LinConvert", "Input value\t1.0000\tInch\nOutput value\t25.4000\tMillimeter\n");
    row("Area", "AreaConvert",
        "Input value\t1.0000\tSquare Inch\nOutput value\t645.1600\tSquare Millimeter\n");
    row("Volume", "VolConvert",
        "Input value\t1.0000\tCubic Inch\nOutput value\t16.387064\tCubic Centimeter\n");
    row("Mass1", "MassConvert", "Input value\t1.0000\tOunce (oz)\nOutput value\t28.3495\tGram\n");
    row("Torque1", "TorqueConvert",
        "Input value\t1.0000\tNewton Meter\nOutput value\t8.850746\tpound-force inch\n");
    row("Pressure1", "PressureConvert", "Input value\t1.0000\tPSI\nOutput value\t6.894783\tkPA\n");
    row("MotorStarting1", "StartCurrent",
        "Motor Capacity\t10\tKW\nMotor Speed\t2 Pole\t\nLine Frequency\t50\tHz\n"
        "Motor Full Load Current\t20\tAmp\n"
        "Speed (%)\tDOL Current (%)\tDOL Torque (%)\tLoad Torque (%)\t"
        "Minimum Start Current (%)\tMinimum Start Voltage (%)\n"
        "0\t600\t150\t40\t310\t52\n10\t0\t0\t0\t0\t0\n20\t0\t0\t0\t0\t0\n"
        "30\t0\t0\t0\t0\t0\n40\t0\t0\t0\t0\t0\n50\t0\t0\t0\t0\t0\n60\t0\t0\t0\t0\t0\n"
        "70\t0\t0\t0\t0\t0\n80\t0\t0\t0\t0\t0\n90\t0\t0\t0\t0\t0\n"
        "Full Load Torque\t32.0\tNM\nFull Load Current\t20\tAmp\n"
        "Soft starter\tConstant Current Soft Starter\t\nStar / delta\t\t\n"
        "Autotransformer\tAutotransformer Starter\t\n");
}

// The shortcut from wherever the window's focus is, as a keyboard gives it.
void ResultCommandsTest::copyResultsPutsATableInBothFormats()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, text);
    QWidget &w = windows_->window(window);
    QVERIFY(openByCommand(mainCommand(command.toLatin1().constData()), &w));
    QTest::keyClick(w.windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const qsizetype titleEnd = platform_.clipboard.indexOf(QLatin1Char('\n')) + 1;
    verifyTitleRow(platform_.clipboard.left(titleEnd - 1), w.windowTitle().trimmed());
    QCOMPARE(platform_.clipboard.mid(titleEnd), text);
    verifyHtmlMatchesText(platform_.clipboard, platform_.clipboardHtml);
    QVERIFY(platform_.messages.isEmpty());
    w.close();
}

void ResultCommandsTest::everyCalculatorHasTheCommandsNamedInItsContextMenu()
{
    const struct {
        const char *name;
        const char *text;
        QKeySequence keys;
    } commands[] = {
        {"CopyResults", "Copy Results", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {"PrintReport", "Print\u2026", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"ExportReport", "Export Report\u2026", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"ReportDetails", "Report Details\u2026", QKeySequence()},
    };
    std::set<QString> windows;
    for (const WindowRole &role : windowRoster()) {
        auto *w = qobject_cast<CalculatorWindow *>(&windows_->window(role));
        // The graph has picture commands; the Job window lists calculations, it is none.
        if (!w || w->metaObject() == &TGraphMinCurrent::staticMetaObject
            || w->metaObject() == &JobWindow::staticMetaObject)
            continue;
        windows.insert(w->objectName());
        const QString where = QString::fromLatin1(role.name);
        QCOMPARE(contextMenuCommands(w), w->actions());
        for (const auto &c : commands) {
            auto *action = w->findChild<QAction *>(QString::fromLatin1(c.name));
            QVERIFY2(action, qPrintable(where + QLatin1Char(' ') + QLatin1String(c.name)));
            QVERIFY2(w->actions().contains(action), qPrintable(where));
            QCOMPARE(action->text(), QString::fromUtf8(c.text));
            QCOMPARE(action->shortcut(), c.keys);
            QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
            QVERIFY2(!action->toolTip().isEmpty() && action->toolTip() != action->text(),
                     qPrintable(where));
        }
    }
    // Every calculator's window but the graph's.
    std::set<QString> calculators = test::calculatorWindowNames();
    calculators.erase(QString::fromLatin1(kStartCurrentGraph.window.data()));
    QVERIFY(windows == calculators);
}

void ResultCommandsTest::motorFileMenuHasTheReportCommandsBeforeExit()
{
    auto &motor = windows_->get<TStartCurrent>();
    auto *file = test::control<QMenu>(&motor, QStringLiteral("File1"));
    QStringList items;
    for (const QAction *a : file->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // After the curve-table commands, in the same group; the report's details after them, in a
    // group of their own.
    QCOMPARE(items, (QStringList{"Open Load", "Open Motor", "Save Load", "Save Motor", "-",
                                 QString::fromUtf8("Import Curves\u2026"),
                                 QString::fromUtf8("Export Table (CSV)\u2026"), "Copy Results",
                                 QString::fromUtf8("Export Report\u2026"),
                                 QString::fromUtf8("Print\u2026"), "-",
                                 QString::fromUtf8("Report Details\u2026"), "-",
                                 QString::fromUtf8("Add to Job\u2026"), "-", "Exit"}));
    // The menu's items are the window's commands, so the shortcuts run them once.
    QCOMPARE(file->actions().at(7), test::control<QAction>(&motor, QStringLiteral("CopyResults")));
    QCOMPARE(file->actions().at(8), test::control<QAction>(&motor, QStringLiteral("ExportReport")));
    QCOMPARE(file->actions().at(9), test::control<QAction>(&motor, QStringLiteral("PrintReport")));
    QCOMPARE(file->actions().at(11),
             test::control<QAction>(&motor, QStringLiteral("ReportDetails")));
}

void ResultCommandsTest::copyKeyOfANumericFieldStillCopiesTheField()
{
    QWidget &w = windows_->window(QStringLiteral("BBRating"));
    QVERIFY(openByCommand(mainCommand("Rating1"), &w));
    TNumberEdit *width = test::field(&w, "bwidth");
    test::focus(width);
    width->selectAll();
    width->copy();
    const QString fieldCopy = platform_.clipboard;
    QVERIFY(!fieldCopy.isEmpty());
    platform_.clipboard.clear();
    test::pressKey(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(platform_.clipboard, fieldCopy);
    QVERIFY(platform_.clipboardHtml.isEmpty());
    // Copy Results from the same field.
    test::pressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(platform_.clipboard.section(QLatin1Char('\n'), 1)
                .startsWith(QStringLiteral("Width\t12.0\tmm")));
    QVERIFY(!platform_.clipboardHtml.isEmpty());
    // The field's text stays as it was: the window's shortcuts typed nothing into it.
    QCOMPARE(width->text(), QStringLiteral("12.0"));
    w.close();
}

void ResultCommandsTest::redStatesAndWarningsAreCopiedInWords()
{
    QWidget &w = windows_->window(QStringLiteral("Dissipation"));
    QVERIFY(openByCommand(mainCommand("Dissipation1"), &w));
    TNumberEdit *current = test::field(&w, "ddcurrent");
    test::focus(current);
    current->selectAll();
    test::typeText(QStringLiteral("150"));
    test::pressKey(Qt::Key_Return);
    test::control<QAction>(&w, QStringLiteral("CopyResults"))->trigger();
    const QStringList lines = platform_.clipboard.split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QStringLiteral("Current\t150.0\tAmps")),
             qPrintable(platform_.clipboard));
    // Over the aluminium bar's rating, under the copper bar's.
    QVERIFY2(
        lines
                .filter(QRegularExpression(QStringLiteral(
                    "^Aluminium\t[0-9.]+\tWatts\tred: the current exceeds this bar's rating$")))
                .size()
            == 1,
        qPrintable(platform_.clipboard));
    QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^Copper\t[0-9.]+\tWatts$"))).size()
                 == 1,
             qPrintable(platform_.clipboard));
    QVERIFY2(lines.contains(QStringLiteral("Warning\tCurrent Too High for Aluminium")),
             qPrintable(platform_.clipboard));
    w.close();
}

// A red row of the motor grid and a starter that does not suit, in words.
void ResultCommandsTest::redMotorRowsAndStartersAreCopiedInWords()
{
    TStartCurrent &motor = motorWithCurves();
    test::lineEdit(&motor, "LT5")->setText(QStringLiteral("200"));
    QCOMPARE(test::lineEdit(&motor, "SVolt5")->palette().color(QPalette::Base), QColor(Qt::red));
    test::pressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QStringList lines = platform_.clipboard.split(QLatin1Char('\n'));
    const QStringList row5 = lines.filter(QRegularExpression(QStringLiteral("^50\t")));
    QCOMPARE(row5.size(), 1);
    QVERIFY2(row5[0].endsWith(
                 QStringLiteral("\tred: the load torque exceeds the motor torque at full voltage")),
             qPrintable(row5[0]));
    // A row that is not red has its Note cell too, empty: a cell under every heading.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^40\t")))
                 .value(0)
                 .count(QLatin1Char('\t')),
             6);
    QVERIFY(lines.contains(QStringLiteral("Speed (%)\tDOL Current (%)\tDOL Torque (%)\t"
                                          "Load Torque (%)\tMinimum Start Current (%)\t"
                                          "Minimum Start Voltage (%)\tNote")));
    const QStringList starters = lines.filter(
        QRegularExpression(QStringLiteral("\tnot suitable$")));
    QVERIFY2(!starters.isEmpty(), qPrintable(platform_.clipboard));
    for (const QString &line : starters)
        QVERIFY2(line.contains(QStringLiteral("not suitable\t")), qPrintable(line));
}

TStartCurrent &ResultCommandsTest::motorWithCurves()
{
    auto &motor = windows_->get<TStartCurrent>();
    mainCommand("MotorStarting1")->trigger();
    [&] { QVERIFY(test::showAndActivate(&motor)); }();
    for (int i = 0; i < 10; ++i) {
        test::lineEdit(&motor, QStringLiteral("MI%1").arg(i).toLatin1().constData())
            ->setText(QString::fromLatin1(kCurrents[i]));
        test::lineEdit(&motor, QStringLiteral("MT%1").arg(i).toLatin1().constData())
            ->setText(QString::fromLatin1(kTorques[i]));
        test::lineEdit(&motor, QStringLiteral("LT%1").arg(i).toLatin1().constData())
            ->setText(QString::fromLatin1(kLoads[i]));
    }
    return motor;
}

// The report as printed and as exported: the same text, read back from the PDF.
void ResultCommandsTest::motorReportHoldsTheWholeStudy()
{
    if (!test::havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF cannot be read back");
    TStartCurrent &motor = motorWithCurves();
    const QString starters[] = {test::resultLabel(&motor, "Label32")->text(),
                                test::resultLabel(&motor, "Label34")->text(),
                                test::resultLabel(&motor, "Label33")->text()};
    QVERIFY2(starters[0].startsWith(QStringLiteral("Constant Current Soft Starter at ")),
             qPrintable(starters[0]));

    const QString file = folder_.filePath(QStringLiteral("motor.pdf"));
    platform_.chosenFiles << file;
    test::pressKey(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(platform_.fileDialogs.size(), 1);
    QVERIFY(platform_.fileDialogs[0].save);
    QVERIFY(platform_.messages.isEmpty());
    const QByteArray pdf = test::fileContents(file);
    QVERIFY(pdf.startsWith("%PDF"));

    test::pressKey(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(platform_.printed.size(), 1);
    QCOMPARE(platform_.printed[0].documentName, QStringLiteral("Calculate Start Current"));

    for (const QByteArray &bytes : {pdf, platform_.printed[0].pdf}) {
        const QString text = pdfText(bytes, folder_.path());
        const auto holds = [&text](const QString &expected) {
            if (!text.contains(expected))
                qWarning().noquote() << "missing" << expected << "in" << text;
            return text.contains(expected);
        };
        QVERIFY(holds(QStringLiteral("Kelvara Calculations 2.21")));
        QVERIFY(holds(QStringLiteral("Calculate Start Current")));
        QVERIFY(holds(QStringLiteral("Motor Full Load Current")));
        QVERIFY(holds(QStringLiteral("Full Load Torque")));
        QVERIFY(holds(QStringLiteral("DOL Current")));
        QVERIFY(holds(QStringLiteral("Load Torque")));
        for (int i = 0; i < 10; ++i) {
            const QString results = test::lineEdit(
                                        &motor,
                                        QStringLiteral("SC%1").arg(i).toLatin1().constData())
                                        ->text();
            const QRegularExpression rowLine(
                QStringLiteral("%1%\\s+%2\\s+%3\\s+%4\\s+%5")
                    .arg(10 * i)
                    .arg(QString::fromLatin1(kCurrents[i]), QString::fromLatin1(kTorques[i]),
                         QString::fromLatin1(kLoads[i]), QRegularExpression::escape(results)));
            QVERIFY2(text.contains(rowLine), qPrintable(rowLine.pattern()));
        }
        for (const QString &line : starters)
            if (!line.isEmpty())
                QVERIFY(holds(line));
        QVERIFY(holds(QStringLiteral("Direct On Line")));
    }
}

void ResultCommandsTest::reportExportsAsHtmlWithItsPictures()
{
    motorWithCurves();
    const QString file = folder_.filePath(QStringLiteral("motor.html"));
    platform_.chosenFiles << file;
    test::control<QAction>(&windows_->get<TStartCurrent>(), QStringLiteral("ExportReport"))
        ->trigger();
    const QString html = QString::fromUtf8(test::fileContents(file));
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(html.contains(QStringLiteral("<title>Calculate Start Current</title>")));
    // Each graph's picture inside the file, as an SVG drawing.
    const int pictures =
        int(html.count(QStringLiteral("src=\"data:image/svg+xml;base64,PD94bWwg")));
    QVERIFY2(pictures >= 2, qPrintable(QString::number(pictures)));
    QCOMPARE(html.count(QStringLiteral("<img ")), pictures);
}

void ResultCommandsTest::cancelledExportWritesNothing()
{
    QWidget &w = windows_->window(QStringLiteral("BBRating"));
    QVERIFY(openByCommand(mainCommand("Rating1"), &w));
    const QStringList before = QDir(folder_.path()).entryList(QDir::Files);
    test::control<QAction>(&w, QStringLiteral("ExportReport"))->trigger();
    QCOMPARE(platform_.fileDialogs.size(), 1);
    QCOMPARE(platform_.fileDialogs[0].options.filters,
             (QStringList{"PDF document (*.pdf)", "HTML document (*.html *.htm)"}));
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), before);
    QVERIFY(platform_.messages.isEmpty());
    w.close();
}

void ResultCommandsTest::graphWindowCopiesSavesAndPrintsItsPicture()
{
    motorWithCurves();
    test::control<QAction>(&windows_->get<TStartCurrent>(), QStringLiteral("StarDelta1"))
        ->trigger();
    auto &graph = windows_->get<TGraphMinCurrent>();
    QVERIFY(test::showAndActivate(&graph));
    QCOMPARE(contextMenuCommands(&graph), graph.actions());
    QStringList texts;
    for (const QAction *a : graph.actions())
        texts << a->text() + QLatin1Char(' ') + a->shortcut().toString();
    QCOMPARE(texts,
             (QStringList{"Copy Picture Ctrl+C", QString::fromUtf8("Save Picture\u2026 Ctrl+S"),
                          QString::fromUtf8("Print\u2026 Ctrl+P"), " ",
                          QString::fromUtf8("Add to Job\u2026 ")}));

    QTest::keyClick(graph.windowHandle(), Qt::Key_C, Qt::ControlModifier);
    // The window's client area under a band for the starter's name and the axis titles.
    QCOMPARE(platform_.clipboardImage.size(), QSize(656, 462));
    const QImage copied = platform_.clipboardImage;
    // On white, whatever the desktop's window colour; the band holds the starter's name (dark
    // pixels in its middle, where no axis title reaches).
    QCOMPARE(copied.pixel(copied.width() / 2, copied.height() - 2) & 0xffffff, 0xffffffu);
    QCOMPARE(copied.pixel(2, 2) & 0xffffff, 0xffffffu);
    int named = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 200; x < 432; ++x)
            named += qGray(copied.pixel(x, y)) < 128;
    QVERIFY2(named > 50, qPrintable(QString::number(named)));
    // The picture holds the curves: the current in red, the motor torque in blue.
    const auto pixels = [](const QImage &image, QRgb colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
        return count;
    };
    QVERIFY(pixels(platform_.clipboardImage, qRgb(255, 0, 0)) > 100);
    QVERIFY(pixels(platform_.clipboardImage, qRgb(0, 0, 255)) > 100);

    const QString png = folder_.filePath(QStringLiteral("graph.png"));
    const QString svg = folder_.filePath(QStringLiteral("graph.svg"));
    platform_.chosenFiles << png << svg;
    QTest::keyClick(graph.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(graph.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(QImage(png), copied);
    const QByteArray svgBytes = test::fileContents(svg);
    QVERIFY(svgBytes.contains("<svg"));
    QVERIFY(svgBytes.contains("<title>Star / Delta Starter</title>"));
    // The name is drawn in the picture too, not only its title.
    QVERIFY(svgBytes.count("Star / Delta Starter") >= 2);

    QTest::keyClick(graph.windowHandle(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(platform_.printed.size(), 1);
    QVERIFY(platform_.printed[0].pdf.startsWith("%PDF"));
    if (test::havePdfToText())
        QVERIFY(
            pdfText(platform_.printed[0].pdf, folder_.path()).contains(QStringLiteral("Speed")));
    QVERIFY(platform_.messages.isEmpty());
    graph.close();
}

// Export Report…, Export Table (CSV)… and Save Picture… offer a name from the window (with the
// motor file's name where the motor window, or the graph or study it opened, has one) and start
// in the folder a file was last saved in by any of them.
void ResultCommandsTest::saveDialogsSuggestANameAndStartInTheFolderLastUsed()
{
    QWidget &rating = windows_->window(QStringLiteral("BBRating"));
    QVERIFY(openByCommand(mainCommand("Rating1"), &rating));
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("reports")));
    const QString reports = folder_.filePath(QStringLiteral("reports"));
    platform_.chosenFiles << reports + QStringLiteral("/rating.pdf");
    test::control<QAction>(&rating, QStringLiteral("ExportReport"))->trigger();
    QVERIFY(QFileInfo::exists(reports + QStringLiteral("/rating.pdf")));
    QCOMPARE(platform_.fileDialogs.last().options.suggestedName,
             QStringLiteral("Busbar Rating.pdf"));
    rating.close();

    TStartCurrent &motor = motorWithCurves();
    MotorData data;
    data.fullLoadCurrent = "20";
    saveMotorFile(std::filesystem::path(folder_.filePath(QStringLiteral("pump.mot")).toStdString()),
                  data);
    platform_.chosenFiles << folder_.filePath(QStringLiteral("pump.mot"));
    test::control<QAction>(&motor, QStringLiteral("OpenMotor1"))->trigger();
    const int before = int(platform_.fileDialogs.size());
    test::control<QAction>(&motor, QStringLiteral("ExportReport"))->trigger(); // cancelled
    test::control<QAction>(&motor, QStringLiteral("ExportTable1"))->trigger(); // cancelled
    QCOMPARE(platform_.fileDialogs.size(), before + 2);
    const RecordingPlatform::FileDialog &report = platform_.fileDialogs[before];
    const RecordingPlatform::FileDialog &table = platform_.fileDialogs[before + 1];
    QCOMPARE(report.options.suggestedName, QStringLiteral("pump - Calculate Start Current.pdf"));
    QCOMPARE(report.options.initialFolder, reports);
    QCOMPARE(table.options.suggestedName, QStringLiteral("pump - Calculate Start Current.csv"));
    QCOMPARE(table.options.initialFolder, reports);

    test::control<QAction>(&motor, QStringLiteral("StarDelta1"))->trigger();
    auto &graph = windows_->get<TGraphMinCurrent>();
    QVERIFY(test::showAndActivate(&graph));
    QTest::keyClick(graph.windowHandle(), Qt::Key_S, Qt::ControlModifier); // cancelled
    // "Star / Delta Starter" without the slash, which would make a folder of "Star ".
    QCOMPARE(graph.windowTitle().trimmed(), QStringLiteral("Star / Delta Starter"));
    QCOMPARE(platform_.fileDialogs.last().options.suggestedName,
             QStringLiteral("pump - Star Delta Starter.png"));
    QCOMPARE(platform_.fileDialogs.last().options.initialFolder, reports);
    graph.close();

    test::control<QAction>(&motor, QStringLiteral("StartingStudy1"))->trigger();
    auto &study = windows_->get<TStartingStudy>();
    QVERIFY(test::showAndActivate(&study));
    test::control<QAction>(&study, QStringLiteral("ExportReport"))->trigger(); // cancelled
    QCOMPARE(platform_.fileDialogs.last().options.suggestedName,
             QStringLiteral("pump - Starting Study.pdf"));
    study.close();
    QVERIFY(platform_.messages.isEmpty());
}

// A window's caption becomes a file name without what a file name cannot hold.
void ResultCommandsTest::fileNamesFromCaptions()
{
    const struct {
        const char *caption;
        const char *name;
    } rows[] = {
        {"Busbar Current Rating", "Busbar Current Rating"},
        {"  Star / Delta Starter  ", "Star Delta Starter"},
        {"a:b*c?d\"e<f>g|h\\i", "a b c d e f g h i"},
        {"tab\there\nnewline", "tab here newline"},
        {"..", "Results"},
        {"", "Results"},
    };
    for (const auto &row : rows)
        QCOMPARE(fileNameFrom(QString::fromUtf8(row.caption)), QString::fromUtf8(row.name));
}

// A rating above a thousand amperes: the window shows it with its thousands separator, the
// copied text as a plain decimal a spreadsheet reads as a number.
void ResultCommandsTest::copiedBusbarRatingAboveAThousandIsAPlainDecimal()
{
    QWidget &w = windows_->window(QStringLiteral("BBRating"));
    QVERIFY(openByCommand(mainCommand("Rating1"), &w));
    for (const auto &[name, text] : {std::pair{"bwidth", "200"}, std::pair{"bThickness", "10"}}) {
        TNumberEdit *field = test::field(&w, name);
        test::focus(field);
        field->selectAll();
        test::typeText(QString::fromLatin1(text));
        test::pressKey(Qt::Key_Tab);
    }
    const QString shown = test::field(&w, "CuRating")->text();
    QVERIFY2(shown.contains(QLatin1Char(',')), qPrintable(shown));
    QString plain = shown;
    plain.remove(QLatin1Char(','));
    bool number = false;
    QVERIFY(plain.toDouble(&number) > 1000.0 && number);

    test::control<QAction>(&w, QStringLiteral("CopyResults"))->trigger();
    const QStringList lines = platform_.clipboard.split(QLatin1Char('\n'));
    verifyTitleRow(lines.value(0), QStringLiteral("Busbar Rating"));
    QVERIFY2(lines.contains(QStringLiteral("Copper\t") + plain + QStringLiteral("\tA")),
             qPrintable(platform_.clipboard));
    // The HTML form keeps the text the window shows.
    QVERIFY2(platform_.clipboardHtml.contains(QStringLiteral("<td>") + shown
                                              + QStringLiteral("</td>")),
             qPrintable(platform_.clipboardHtml));

    // On a desktop that writes a decimal comma, the text takes it; the window and the HTML keep
    // the program's own point.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    test::control<QAction>(&w, QStringLiteral("CopyResults"))->trigger();
    QLocale::setDefault(before);
    QString comma = plain;
    comma.replace(QLatin1Char('.'), QLatin1Char(','));
    QVERIFY2(platform_.clipboard.split(QLatin1Char('\n'))
                 .contains(QStringLiteral("Copper\t") + comma + QStringLiteral("\tA")),
             qPrintable(platform_.clipboard));
    QVERIFY(
        platform_.clipboardHtml.contains(QStringLiteral("<td>") + shown + QStringLiteral("</td>")));
    QCOMPARE(test::field(&w, "CuRating")->text(), shown);
    w.close();
}

// A report's picture is laid out smaller than it is drawn: its texts, drawn in the pictures' own
// font, still print at 8 points (of 1/72 inch) at least, the report's pixels being 1/96 inch.
void ResultCommandsTest::reportPicturesPrintTheirTextsAtEightPointsAtLeast()
{
    const QFont font = reportGraphFont();
    QVERIFY(font.pixelSize() > 0);
    const double printedPoints = font.pixelSize() * double(kReportPictureWidth) / kGraphPictureWidth
                                 * 72.0 / 96.0;
    QVERIFY2(printedPoints >= 8.0, qPrintable(QString::number(printedPoints)));
    // The report's HTML lays the picture out at that width.
    ResultSheet sheet;
    sheet.graphs = {{"Star / Delta Starter", "graph25.png"}};
    const std::string html = reportHtml(sheet, {},
                                        [](const SheetGraph &graph) { return graph.image; });
    QVERIFY(html.find("width=\"" + std::to_string(kReportPictureWidth) + "\"")
            != std::string::npos);
}

// A table longer than a page, its cells wrapping over lines: each row whole on one page, each
// page it goes on to under its heading row again, at least two rows there, and no heading at
// the foot of a page.
void ResultCommandsTest::longTablesBreakBetweenRowsUnderTheirHeadingRow()
{
    if (!test::havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF cannot be read back");
    ResultSheet sheet{.title = "Long table"};
    sheet.table.headers = {"Starter", "Remark"};
    constexpr int kRows = 70;
    for (int row = 1; row <= kRows; ++row) {
        const std::string n = std::to_string(row);
        // Every third remark runs over three lines of its cell.
        const std::string remark = row % 3 == 0 ? "begins" + n + " " + std::string(60, 'x') + " "
                                                      + std::string(60, 'y') + " "
                                                      + std::string(60, 'z') + " ends" + n
                                                : "begins" + n + " ends" + n;
        sheet.table.rows.push_back({{"row" + n, remark}, ""});
    }
    sheet.results = {{"After the table", "1", "", ""}};
    ReportHeader header{kProgramName, kProgramVersion, "2026-01-02 03:04", {}};
    const QString html = QString::fromStdString(
        reportHtml(sheet, header, [](const SheetGraph &graph) { return graph.image; }));
    const QByteArray pdf = reportPdf(html, {}, QStringLiteral("Long table"),
                                     QPageSize(QPageSize::A4), header);
    QStringList pages = pdfText(pdf, folder_.path()).split(QLatin1Char('\f'));
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    int seen = 0;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        const QString page = pages[k].simplified();
        const QString where = QStringLiteral("page %1: %2").arg(k + 1).arg(page);
        QVERIFY2(page.contains(QStringLiteral("Page %1 of %2").arg(k + 1).arg(pages.size())),
                 qPrintable(where));
        // Every row, and every remark, that starts on this page ends on it.
        int rowsHere = 0;
        for (int row = 1; row <= kRows; ++row) {
            const bool begins = page.contains(QStringLiteral("begins%1 ").arg(row));
            QCOMPARE(begins, page.contains(QStringLiteral("ends%1 ").arg(row))
                                 || page.endsWith(QStringLiteral("ends%1").arg(row)));
            seen += begins;
            rowsHere += page.contains(QStringLiteral("row%1 ").arg(row));
        }
        if (k > 0 && rowsHere > 0) {
            // The table goes on under its heading row, with two rows at least.
            static const QRegularExpression head(QStringLiteral("^Starter Remark row"));
            QVERIFY2(head.match(page).hasMatch(), qPrintable(where));
            QVERIFY2(rowsHere >= 2, qPrintable(where));
        }
        // A heading is never the last text before the footer.
        QVERIFY2(!page.contains(QStringLiteral("Table 2026-01-02")), qPrintable(where));
        QVERIFY2(!page.contains(QStringLiteral("Results 2026-01-02")), qPrintable(where));
    }
    QCOMPARE(seen, kRows);
}

// The files opened in the motor-starting window are the report's sources, by name; the
// study's inputs, typed in its window, say so.
void ResultCommandsTest::reportNamesTheFilesTheDataCameFrom()
{
    TStartCurrent &motor = motorWithCurves();
    const QString motorFile = folder_.filePath(QStringLiteral("pump.mot"));
    const QString loadFile = folder_.filePath(QStringLiteral("pump fan.lod"));
    saveMotorFile(QFile::encodeName(motorFile).toStdString(), test::realisticMotor());
    saveLoadFile(QFile::encodeName(loadFile).toStdString(), test::fanLoad());
    const QString report = folder_.filePath(QStringLiteral("sources.html"));
    platform_.chosenFiles << motorFile << loadFile << report;
    test::control<QAction>(&motor, QStringLiteral("OpenMotor1"))->trigger();
    test::control<QAction>(&motor, QStringLiteral("OpenLoad1"))->trigger();
    test::control<QAction>(&motor, QStringLiteral("ExportReport"))->trigger();
    QVERIFY2(platform_.messages.isEmpty(), qPrintable(platform_.messages.value(0).text));
    const QString html = QString::fromUtf8(test::fileContents(report));
    const qsizetype study = html.indexOf(QStringLiteral("<h2>Starting Study</h2>"));
    QVERIFY(study > 0);
    QVERIFY2(html.indexOf(
                 QStringLiteral("<p>Sources: Motor data: pump.mot; Load data: pump fan.lod</p>"))
                 < study,
             qPrintable(html));
    QVERIFY(html.indexOf(QStringLiteral("<p>Sources: typed in the window</p>"), study) > study);
    // The folder is the user's, not the report's.
    QVERIFY(!html.contains(folder_.path()));
}

// Report Details… from a window: typed once, kept in the settings, and on the motor's report
// with its study: a header and "Page k of N" on every page, the title block on the first, SI
// units, the sources, no page that holds only a table's tail, and five A4 pages at most.
void ResultCommandsTest::reportDetailsAreKeptAndHeadEveryPage()
{
    if (!test::havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF cannot be read back");
    TStartCurrent &motor = motorWithCurves();
    const QList<std::pair<const char *, QString>> details{
        {"project", QStringLiteral("Pump Station 4")},
        {"document", QStringLiteral("E-2231")},
        {"tag", QStringLiteral("P-101A")},
        {"preparedBy", QStringLiteral("R. Okafor")},
        {"checkedBy", QStringLiteral("J. Lindqvist")},
        {"revision", QStringLiteral("C2")},
        {"note", QStringLiteral("Issued for tender")}};
    test::control<QAction>(&motor, QStringLiteral("ReportDetails"))->trigger();
    auto *dialog = motor.findChild<QDialog *>(QStringLiteral("ReportDetails"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QStringList names;
    for (const auto &[name, text] : details) {
        auto *edit = test::lineEdit(dialog, name);
        QVERIFY2(!edit->accessibleName().isEmpty(), name);
        names << edit->accessibleName();
        edit->setText(text);
    }
    QCOMPARE(names, (QStringList{"Project", "Document number", "Equipment tag", "Prepared by",
                                 "Checked by", "Revision", "Note"}));
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!dialog->isVisible());
    const ReportDetails saved = savedReportDetails();
    QCOMPARE(saved.checkedBy, std::string("J. Lindqvist"));
    QCOMPARE(saved.note, std::string("Issued for tender"));
    // A change cancelled is not kept: the dialog opens again on the saved details.
    test::control<QAction>(&motor, QStringLiteral("ReportDetails"))->trigger();
    QVERIFY(dialog->isVisible());
    test::lineEdit(dialog, "revision")->setText(QStringLiteral("D"));
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!dialog->isVisible());
    test::control<QAction>(&motor, QStringLiteral("ReportDetails"))->trigger();
    QCOMPARE(test::lineEdit(dialog, "revision")->text(), QStringLiteral("C2"));
    QCOMPARE(motor.findChildren<QDialog *>(QStringLiteral("ReportDetails")).size(), 1);
    dialog->reject();

    const QString file = folder_.filePath(QStringLiteral("motor.pdf"));
    platform_.chosenFiles << file;
    test::control<QAction>(&motor, QStringLiteral("ExportReport"))->trigger();
    QVERIFY(platform_.messages.isEmpty());
    const QString text = pdfText(test::fileContents(file), folder_.path());
    QStringList pages = text.split(QLatin1Char('\f'));
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    QVERIFY2(pages.size() >= 2 && pages.size() <= 5, qPrintable(QString::number(pages.size())));
    const QString all = pages.join(QLatin1Char('\n')).simplified();
    for (qsizetype k = 0; k < pages.size(); ++k) {
        const QString page = pages[k].simplified();
        const QString where = QStringLiteral("page %1: %2").arg(k + 1).arg(page);
        QVERIFY2(page.startsWith(QStringLiteral("Project: Pump Station 4 Tag: P-101A "
                                                "Document: E-2231 Revision: C2")),
                 qPrintable(where));
        QVERIFY2(page.contains(QStringLiteral("Kelvara Calculations 2.21 | ")), qPrintable(where));
        QVERIFY2(page.contains(QStringLiteral("Page %1 of %2").arg(k + 1).arg(pages.size())),
                 qPrintable(where));
        // Every page holds more than a table's tail: a heading of the report on each.
        static const QRegularExpression heading(QStringLiteral(
            "(Inputs|Table|Results|Suitable Starters|Recommendation|Starting Study|Sources:|"
            "Speed against time|Starter curves|Starter on| Starter )"));
        QVERIFY2(page.contains(heading), qPrintable(where));
    }
    // The title block, on the first page, holds every detail.
    const QString first = pages[0].simplified();
    for (const auto &[label, detail] :
         {std::pair{"Project", "Pump Station 4"}, std::pair{"Document", "E-2231"},
          std::pair{"Equipment tag", "P-101A"}, std::pair{"Revision", "C2"},
          std::pair{"Prepared by", "R. Okafor"}, std::pair{"Checked by", "J. Lindqvist"},
          std::pair{"Note", "Issued for tender"}})
        QVERIFY2(first.contains(QString::fromUtf8(label) + QLatin1Char(' ')
                                + QString::fromUtf8(detail)),
                 label);
    QVERIFY(first.contains(QStringLiteral("Date ")));
    // Units as SI writes them; the window's own captions stay off the report.
    QVERIFY2(all.contains(QStringLiteral("Motor Capacity 10 kW")), qPrintable(all));
    QVERIFY(all.contains(QString::fromUtf8("Full Load Torque 32.0 N\u00b7m")));
    QVERIFY(all.contains(QStringLiteral("Motor Full Load Current 20 A")));
    for (const char *caption : {" KW ", " NM ", " Amp ", "(Amp)", "(NM)"})
        QVERIFY2(!all.contains(QLatin1String(caption)), caption);
    QVERIFY(all.contains(QStringLiteral("Sources: typed in the window")));
    // The rule under the starters, and the study's limits whole on one page.
    QVERIFY(all.contains(QStringLiteral("each raised by a 5 % margin")));
    const QStringList limits =
        QString::fromUtf8(kStudyLimitsNote).simplified().split(QLatin1Char(' '));
    QVERIFY(limits.size() > 8);
    const QString opening = limits.mid(0, 4).join(QLatin1Char(' '));
    const QString closing = limits.mid(limits.size() - 2).join(QLatin1Char(' '));
    const auto limitsPage = std::find_if(pages.begin(), pages.end(), [&](const QString &page) {
        return page.simplified().contains(opening);
    });
    QVERIFY2(limitsPage != pages.end(), qPrintable(opening));
    QVERIFY2(limitsPage->simplified().contains(closing), qPrintable(closing));
}

// The page header and footer from measured widths: with 60 characters of project, document and
// tag each text stays inside its band and clear of the others, and one that does not fit is
// shortened with "…" from its whole text.
void ResultCommandsTest::headerAndFooterTextsNeverOverlap()
{
    const std::string sixty = "Cooling water pump house north, phase three, bay 7 of 9 (A1)";
    QCOMPARE(sixty.size(), 60u);
    const struct {
        const char *name;
        ReportDetails details;
    } cases[] = {
        {"all at their longest",
         {.project = sixty, .document = sixty, .tag = sixty, .revision = sixty}},
        {"long words", {.project = std::string(60, 'W'), .document = std::string(60, 'M'),
                        .tag = std::string(60, 'Q'), .revision = "C"}},
        {"short", {.project = "Mill 7", .document = "E-400", .tag = "FAN-2", .revision = "B"}},
        {"tag alone", {.tag = sixty}},
    };
    for (const auto &c : cases) {
        const ReportHeader header{kProgramName, kProgramVersion, "2026-12-14 01:00", c.details};
        const std::array<PageBandLine, 2> lines = pageHeaderLines(header);
        const QRectF band(0, 0, 680, 36);
        std::vector<BandText> texts = bandLayout({lines.begin(), lines.end()}, band, true);
        const QRectF foot(0, 1000, 680, 22);
        for (const BandText &text : bandLayout({pageFooterLine(header, 12, 12)}, foot, false))
            texts.push_back(text);
        QFont font = bandFont();
        font.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF metrics(font);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const BandText &t = texts[i];
            const QString where = QString::fromLatin1(c.name) + QStringLiteral(": ") + t.text;
            QVERIFY2(band.contains(t.box) || foot.contains(t.box), qPrintable(where));
            QVERIFY2(metrics.horizontalAdvance(t.text) <= t.box.width() + 0.5, qPrintable(where));
            // Shortened inside the detail's isolate, which still closes after the "…".
            const QString shown = QString(t.text).remove(QChar(0x2069));
            const QString whole = QString(t.whole).remove(QChar(0x2069));
            QVERIFY2(shown == whole
                         || (shown.endsWith(QChar(0x2026)) && whole.startsWith(shown.chopped(1))),
                     qPrintable(where));
            for (std::size_t j = 0; j < i; ++j)
                QVERIFY2(!t.box.intersects(texts[j].box),
                         qPrintable(where + QStringLiteral(" over ") + texts[j].text));
        }
        if (std::string_view(c.name) == "short")
            for (const BandText &t : texts)
                QCOMPARE(t.text, t.whole);
    }
}

// The report of the motor with its study as the reviewer reads it: at most five A4 pages, none
// but the last more than half empty; the page header's words clear of one another with the
// longest details; the graphs drawn as lines, not images; every word of the study's table whole.
void ResultCommandsTest::motorReportWithItsStudyIsDrawnWholeOnFivePages()
{
    if (!test::havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF cannot be read back");
    TStartCurrent &motor = motorWithCurves();
    const std::string sixty = "Cooling water pump house north, phase three, bay 7 of 9 (A1)";
    saveReportDetails({.project = sixty, .document = sixty, .tag = sixty, .revision = "A"});
    const QString file = folder_.filePath(QStringLiteral("motor.pdf"));
    platform_.chosenFiles << file;
    test::control<QAction>(&motor, QStringLiteral("ExportReport"))->trigger();
    QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));
    const QByteArray pdf = test::fileContents(file);
    // No picture in the file: the graphs are lines and texts.
    QVERIFY(!pdf.contains("/Subtype /Image"));
    QVERIFY(!pdf.contains("/Subtype/Image"));

    const QList<PdfPage> pages = pdfWords(pdf, folder_.path());
    QVERIFY2(pages.size() >= 2 && pages.size() <= 5, qPrintable(QString::number(pages.size())));
    QString all;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        const PdfPage &page = pages[k];
        QVERIFY(page.size.height() > page.size.width()); // A4 upright
        // The header: the words of the top band clear of each other.
        QList<QRectF> header;
        qreal lowest = 0; // the foot of the page's body, above the footer
        for (const PdfWord &word : page.words) {
            if (word.box.bottom() < 0.1 * page.size.height())
                header.append(word.box);
            else if (word.box.top() < 0.93 * page.size.height())
                lowest = std::max(lowest, word.box.bottom());
            all += word.text + QLatin1Char(' ');
        }
        for (qsizetype i = 0; i < header.size(); ++i)
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY2(!header[i].adjusted(0.5, 0.5, -0.5, -0.5).intersects(header[j]),
                         qPrintable(QStringLiteral("page %1").arg(k + 1)));
        if (k + 1 < pages.size())
            QVERIFY2(lowest > 0.5 * page.size.height(),
                     qPrintable(QStringLiteral("page %1 ends at %2 of %3")
                                    .arg(k + 1)
                                    .arg(lowest)
                                    .arg(page.size.height())));
    }
    // Each word of the study's table as a word of the page, not broken over two lines.
    const std::optional<ReportSection> study =
        windows_->get<TStartingStudy>().reportSection();
    QVERIFY(study.has_value());
    const QStringList words = all.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QSet<QString> printed(words.begin(), words.end());
    const auto check = [&printed](const std::string &text) {
        for (const QString &word :
             QString::fromStdString(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (word.size() > 2 && !printed.contains(word))
                return word;
        return QString();
    };
    for (const std::string &heading : study->sheet.table.headers)
        QVERIFY2(check(heading).isEmpty(), qPrintable(check(heading)));
    for (const SheetTable::Row &row : study->sheet.table.rows)
        for (const std::string &cell : row.cells)
            if (characterCount(cell) <= kLongestReportCell)
                QVERIFY2(check(cell).isEmpty(), qPrintable(check(cell)));
}

// A detail longer than it may be, and settings that cannot be written (a folder, a link to
// nowhere), are each refused in a sentence; the dialog stays open and nothing is stored.
void ResultCommandsTest::reportDetailsRefuseWhatTheyCannotTakeInWords()
{
    QWidget &window = windows_->window(QStringLiteral("BBRating"));
    QVERIFY(test::showAndActivate(&window));
    const QString settings = settingsFile();
    QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
    QFile::remove(settings);
    saveReportDetails({.project = "Kept"});
    const auto openDialog = [&window] {
        test::control<QAction>(&window, QStringLiteral("ReportDetails"))->trigger();
        return window.findChild<QDialog *>(QStringLiteral("ReportDetails"));
    };
    const auto clickOk = [](QDialog *dialog) {
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    };
    const QString unwritable = QStringLiteral("Kelvara Calculations|The report details could "
                                              "not be stored: the settings file '%1' cannot be "
                                              "written.")
                                   .arg(settings);
    const struct {
        const char *name;
        const char *field;
        QString text;
        std::function<void()> settingsAre;
        QString says;
    } rows[] = {
        {"a project of 101 characters", "project", QString(101, QLatin1Char('W')), [] {},
         QStringLiteral("Kelvara Calculations|The report detail 'Project' is 101 characters "
                        "long; it may be at most 100.")},
        {"a note of 501 characters", "note", QString(501, QLatin1Char('n')), [] {},
         QStringLiteral("Kelvara Calculations|The report detail 'Note' is 501 characters long; "
                        "it may be at most 500.")},
        {"settings that are a folder", "project", QStringLiteral("New"),
         [&settings] {
             QFile::rename(settings, settings + QStringLiteral(".kept"));
             QDir().mkdir(settings);
         },
         unwritable},
        {"settings that are a link to nowhere", "project", QStringLiteral("New"),
         [&settings] {
             QFile::rename(settings, settings + QStringLiteral(".kept"));
             QFile::link(QFileInfo(settings).path() + QStringLiteral("/none/x.conf"), settings);
         },
         unwritable},
    };
    for (const auto &row : rows) {
        QDialog *dialog = openDialog();
        QVERIFY2(dialog && dialog->isVisible(), row.name);
        QCOMPARE(test::lineEdit(dialog, "project")->text(), QStringLiteral("Kept"));
        row.settingsAre();
        test::lineEdit(dialog, row.field)->setText(row.text);
        platform_.clear();
        clickOk(dialog);
        QVERIFY2(dialog->isVisible(), row.name);
        QCOMPARE(test::lastMessage(platform_), row.says);
        dialog->reject();
        // The settings as they were.
        if (QFile::exists(settings + QStringLiteral(".kept"))) {
            QDir().rmdir(settings);
            QFile::remove(settings);
            QFile::rename(settings + QStringLiteral(".kept"), settings);
        }
        QCOMPARE(savedReportDetails().project, std::string("Kept"));
    }
}

// A settings file that is a FIFO would make reading it wait for ever: it is not read, the user
// is told so, and the details are empty, in the dialog and in the reports. Details written
// longer into the file by hand are cut to the longest each may be.
void ResultCommandsTest::aSettingsFileThatIsNoRegularFileIsNotRead()
{
    QWidget &window = windows_->window(QStringLiteral("BBRating"));
    QVERIFY(test::showAndActivate(&window));
    const QString settings = settingsFile();
    QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
    QFile::remove(settings);
    QVERIFY(::mkfifo(QFile::encodeName(settings).constData(), 0600) == 0);
    const QString notRead = QStringLiteral("Report Details|The settings file '%1' is not a "
                                           "regular file, so it is not read: the report details "
                                           "are left empty.")
                                .arg(settings);
    test::control<QAction>(&window, QStringLiteral("ReportDetails"))->trigger();
    auto *dialog = window.findChild<QDialog *>(QStringLiteral("ReportDetails"));
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(test::lastMessage(platform_), notRead);
    QCOMPARE(platform_.messages.back().icon, MessageIcon::Warning);
    QCOMPARE(test::lineEdit(dialog, "project")->text(), QString());
    dialog->reject();

    platform_.clear();
    const QString file = folder_.filePath(QStringLiteral("fifo-settings.html"));
    platform_.chosenFiles << file;
    test::control<QAction>(&window, QStringLiteral("ExportReport"))->trigger();
    QCOMPARE(test::lastMessage(platform_), notRead);
    QVERIFY(test::fileContents(file).contains("<td><b>Project</b></td><td>\u2068\u2069</td>"));
    QFile::remove(settings);

    const QByteArray written = "[ReportDetails]\nproject=" + QByteArray(150, 'W')
                               + "\nnote=" + QByteArray(600, 'n') + "\n";
    test::writeFile(settings, written);
    const ReportDetails read = savedReportDetails();
    QCOMPARE(read.project, std::string(100, 'W'));
    QCOMPARE(read.note, std::string(500, 'n'));
    QFile::remove(settings);
}

KELVARA_WINDOW_TEST_MAIN(ResultCommandsTest)
#include "resultcommands_test.moc"
