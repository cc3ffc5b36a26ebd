// The motor-starting window's curve-table commands, worked as a user works them: File, Import
// Curves… and Export Table (CSV)… reached with the keyboard, the file chosen in the recorded
// dialog, the boxes, unit lists and results read from the window's own controls.

#include "core/spline.h"
#include "motor/tstartcurrent.h"
#include "support/windowtest.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using namespace kelvara;

namespace {

// A data sheet of 14 points: current in A, motor torque in N·m, load torque in lbf·ft.
// Only 0 % is one of the window's speeds: every other box lies between two points.
const std::vector<double> kSpeeds{0, 4, 12, 18, 25, 33, 41, 50, 58, 66, 73, 81, 88, 100};
// One entry per speed in kSpeeds: dataSheet and splineAtWindowSpeeds read the four vectors at the
// same index, so each must keep 14 entries.
const std::vector<double> kAmps{120,   119.6, 118.5, 117.6, 116.1, 113.9, 111.2,
                                107.6, 103.5, 98.2,  92.4,  83,    68.5,  8};
const std::vector<double> kNm{48,   47.1, 45, 44,   43.1, 42.4, 42.2,
                              42.6, 44.2, 47, 51.2, 58,   63.5, 0};
// The load torque is in lbf·ft, so the import is expected to set the LTorqueUnits list to lbft
// from the heading alone.
const std::vector<double> kLbft{3.8, 3.2, 2.9, 3, 3.2, 3.7, 4.3, 5, 5.9, 6.9, 7.9, 9.3, 10.6, 13.4};

// Writes the sheet as a European spreadsheet would: semicolons between values, decimal commas, CR
// LF line ends and UTF-8 headings. The import must recognise all of these in one file.
QByteArray dataSheet()
{
    // The literal is split after \xC2\xB7 because a hex escape takes every hex digit that follows,
    // and "\xB7ft" would draw the f of "ft" into the escape.
    QByteArray text = "Speed (%);Current (A);Motor torque (N\xC2\xB7m);Load torque (lbf\xC2\xB7"
                      "ft)\r\n";
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
        QStringList values;
        // QString::number gives the shortest form, so 119.6 becomes "119.6" and then "119,6",
        // while whole values such as 120 carry no decimal mark at all.
        for (const double v : {kSpeeds[i], kAmps[i], kNm[i], kLbft[i]})
            values << QString::number(v).replace(QLatin1Char('.'), QLatin1Char(','));
        // Values are joined with ';' because ',' already marks the decimals, and each row ends in
        // CR LF like the heading.
        text += values.join(QLatin1Char(';')).toUtf8() + "\r\n";
    }
    return text;
}

// The natural cubic spline through the sheet's points at 0 % to 90 %, from the spline routine.
QList<double> splineAtWindowSpeeds(const std::vector<double> &values)
{
    // The spline routine's arrays are used from index 1, with index 0 left at zero. X and Y hold
    // the sheet's knots, XE the speeds to evaluate and YE the results.
    SplineArray X{}, Y{}, XE{}, YE{};
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
        X[i + 1] = kSpeeds[i];
        Y[i + 1] = values[i];
    }
    // XE[1] to XE[10] become 0, 10, … 90 %, the window's ten rows.
    for (int k = 0; k < 10; ++k)
        XE[static_cast<std::size_t>(k) + 1] = 10.0 * k;
    // A failure here lies in the test's own sheet, so the run stops instead of comparing the boxes
    // against values that were never worked out.
    if (CubicSplineInterpolate(static_cast<int>(kSpeeds.size()), 10, X, Y, XE, YE) != kSplineOk)
        qFatal("the test's data sheet does not make a spline");
    // Returns YE[1] to YE[10], the ten values in row order with 0 % first.
    return QList<double>(YE.begin() + 1, YE.begin() + 11);
}

// Builds the expected text of a message captioned with the application's name, in the caption|text
// form that test::lastMessage returns, as the "Import Curves|…" warning below shows.
QString app(const QString &text)
{
    return QStringLiteral("Kelvara Calculations|") + text;
}

// The QSignalBlocker holds back the box's signals while its text is set and releases them when it
// goes out of scope. The window's handlers on the box therefore do not run, and the new text shows
// only through a later recalculation or import.
void setQuietly(QLineEdit *box, const QString &text)
{
    const QSignalBlocker quiet(box);
    box->setText(text);
}

} // namespace

class CurveCommandsTest : public test::WindowTest {
    Q_OBJECT

    TStartCurrent *w_ = nullptr;
    // Held by pointer so that init can make a fresh, empty folder for each test function and
    // cleanup can delete it together with its files.
    std::unique_ptr<QTemporaryDir> dir_;

    template <class T = QWidget>
    T *control(const QString &name) const
    {
        // Looks the control up by object name inside w_, so init must set w_ before any lookup.
        return test::control<T>(w_, name);
    }
    // Boxes are named by a prefix and the row number, so row 3 of the current column is "MI3".
    // Rows run from 0 to kCurveRowCount - 1.
    QLineEdit *rowBox(const char *prefix, int row) const
    {
        return control<QLineEdit>(QLatin1String(prefix) + QString::number(row));
    }
    QListWidget *unitList(const char *name) const
    {
        return control<QListWidget>(QLatin1String(name));
    }
    QMenu *fileMenu() const { return control<QMenu>(QStringLiteral("File1")); }

    // Every file a test writes or chooses lies in that test's own folder.
    QString path(const QString &name) const { return dir_->filePath(name); }

    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        return test::writeFile(path(name), bytes);
    }
    static QByteArray contents(const QString &fileName) { return test::fileContents(fileName); }

    // Opens the File menu and walks down to the command named `name` with the arrow keys,
    // then presses Enter, answering the command's dialog with `fileName` (empty: cancelled).
    void chooseFromFileMenu(const QString &name, const QString &fileName)
    {
        // The recording platform answers the next file dialog with this list. The check at the
        // end, that the list has been used up, proves the command actually opened its dialog.
        platform_.chosenFiles = QStringList{fileName};
        QMenu *menu = fileMenu();
        // The menu pops up at the window's top-left corner, and the wait makes sure it is on
        // screen before any key goes to it.
        menu->popup(w_->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // Down is pressed until the wanted item is active, at most once per item, so a missing
        // name ends the loop instead of spinning. QMenu's arrow keys pass over separators.
        for (int step = 0; step < menu->actions().size()
                           && (!menu->activeAction() || menu->activeAction()->objectName() != name);
             ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        // If the loop ran out, no item or the wrong one is active, and the test stops here rather
        // than triggering some other command.
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->objectName(), name);
        // Return triggers the active item as a user's Enter would, and the menu then closes.
        QTest::keyClick(menu, Qt::Key_Return);
        QVERIFY(!menu->isVisible());
        QVERIFY(platform_.chosenFiles.isEmpty());
    }

    // A click on the window's background: the full recalculation.
    void recalculate()
    {
        // Panel1 is the window's background, where a click runs the full recalculation.
        QWidget *panel = control(QStringLiteral("Panel1"));
        // The point lies inside the panel. The next check makes sure no child control sits under
        // it, so the click reaches the panel itself and not a box or list.
        const QPoint spot(176, 200);
        QCOMPARE(panel->childAt(spot), nullptr);
        QTest::mouseClick(panel, Qt::LeftButton, {}, spot);
    }

    // Everything the window shows or remembers of its curves and results.
    QStringList snapshot() const
    {
        // Each entry pairs a name with a value, so when two snapshots differ the failure names the
        // control that changed.
        QStringList s;
        for (const char *name : {"MCurrentUnits", "MTorqueUnits", "LTorqueUnits"})
            s << QString::fromLatin1(name) + QLatin1Char('=')
                     + QString::number(unitList(name)->currentRow());
        // The units the window's state remembers are recorded apart from the lists' rows, because
        // the two can differ.
        const MotorStarting &state = w_->state();
        s << QStringLiteral("remembered units=%1,%2,%3")
                 .arg(state.LastCurrentUnits)
                 .arg(state.LastMotorTorqueUnits)
                 .arg(state.LastLoadTorqueUnits);
        // Each row has five boxes: the three curve inputs and the two result columns.
        for (int row = 0; row < kCurveRowCount; ++row)
            for (const char *prefix : {"MI", "MT", "LT", "SC", "SVolt"})
                s << rowBox(prefix, row)->objectName() + QLatin1Char('=')
                         + rowBox(prefix, row)->text();
        // The result labels are compared by their text only.
        for (const char *name : {"OutTorque", "Label32", "Label34", "Label33"})
            s << control<QLabel>(QLatin1String(name))->text();
        return s;
    }

    QStringList column(const char *prefix) const
    {
        QStringList texts;
        for (int row = 0; row < kCurveRowCount; ++row)
            texts << rowBox(prefix, row)->text();
        return texts;
    }

    // The tolerance of 0.005 is half of the last of the two decimals a box shows, plus 1e-9 for
    // floating-point error. A spline value of 119.254 shown as "119.25" passes, but "119.26" would
    // fail, being 0.006 away.
    static void compareNear(const QStringList &texts, const QList<double> &expected)
    {
        QCOMPARE(texts.size(), expected.size());
        for (qsizetype i = 0; i < texts.size(); ++i) {
            bool ok = false;
            // A text that is not a number fails, and the text itself becomes the message.
            const double value = texts[i].toDouble(&ok);
            QVERIFY2(ok, qPrintable(texts[i]));
            QVERIFY2(qAbs(value - expected[i]) <= 0.005 + 1e-9,
                     qPrintable(QStringLiteral("row %1: %2, the spline gives %3")
                                    .arg(i)
                                    .arg(texts[i])
                                    .arg(expected[i], 0, 'f', 6)));
        }
    }

private slots:
    // Each test starts from freshly made windows, with the motor-starting window opened through
    // the main window's command as a user would reach it.
    void init()
    {
        createWindows();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        w_ = &windows_->get<TStartCurrent>();
        QVERIFY(openByCommand(mainCommand("MotorStarting1"), w_));
    }
    void cleanup()
    {
        // The windows are destroyed first, and then the folder is deleted with every file the test
        // wrote.
        destroyWindows();
        dir_.reset();
    }

    // After the file commands and a separator, before the separator above Exit; each item is
    // named for a screen reader by its caption.
    void theFileMenuHoldsTheCurveCommands()
    {
        // Object names and captions are gathered side by side, so both the order and the wording
        // of the items are checked.
        QStringList names, captions;
        for (const QAction *item : fileMenu()->actions()) {
            names << item->objectName();
            // A separator has no caption, so "-" stands for it in the list.
            captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
            // Every item is required to be enabled, separators included.
            QVERIFY(item->isEnabled());
        }
        // The report commands follow them in the same group, the report's details after a
        // separator.
        QCOMPARE(names, (QStringList{"OpenLoad1", "OpenMotor1", "SaveLoadData1", "SaveMotorData1",
                                     "N2", "ImportCurves1", "ExportTable1", "CopyResults",
                                     "ExportReport", "PrintReport", "N4", "ReportDetails", "JobSeparator1",
                              "AddToJob", "N1",
                                     "Exit1"}));
        QCOMPARE(captions, (QStringList{"Open Load", "Open Motor", "Save Load", "Save Motor", "-",
                                        QStringLiteral("Import Curves\u2026"),
                                        QStringLiteral("Export Table (CSV)\u2026"), "Copy Results",
                                        QStringLiteral("Export Report\u2026"),
                                        QStringLiteral("Print\u2026"), "-",
                                        QStringLiteral("Report Details\u2026"), "-",
                              QStringLiteral("Add to Job\u2026"), "-", "Exit"}));

        // The menu's accessible children give the names a screen reader speaks.
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(fileMenu());
        QVERIFY(menu);
        QStringList spoken;
        for (int i = 0; i < menu->childCount(); ++i)
            spoken << menu->child(i)->text(QAccessible::Name);
        QVERIFY(spoken.contains(QStringLiteral("Import Curves\u2026")));
        QVERIFY(spoken.contains(QStringLiteral("Export Table (CSV)\u2026")));
        // Each of the two curve commands must also carry a tooltip.
        for (const char *name : {"ImportCurves1", "ExportTable1"})
            QVERIFY(!control<QAction>(QLatin1String(name))->toolTip().isEmpty());
    }

    // The data sheet's three curves go into their boxes as the spline through its points gives
    // them at 0 % to 90 %, the unit lists with them, and the table is worked out from them.
    void importFillsTheBoxesFromTheSplineAndRecalculates()
    {
        const QString sheet = writeFile(QStringLiteral("motor sheet.csv"), dataSheet());

        chooseFromFileMenu(QStringLiteral("ImportCurves1"), sheet);

        // The command opens exactly one dialog, an open dialog rather than a save dialog, filtered
        // to CSV files in either letter case.
        QCOMPARE(platform_.fileDialogs.size(), 1);
        const RecordingPlatform::FileDialog &dialog = platform_.fileDialogs[0];
        QCOMPARE(dialog.save, false);
        QCOMPARE(dialog.options.title, QStringLiteral("Import Curves"));
        QCOMPARE(dialog.options.filters.value(0), QStringLiteral("CSV Tables (*.csv *.CSV)"));
        QCOMPARE(dialog.options.defaultSuffix, QStringLiteral("csv"));
        // A good sheet reads without raising any message or question.
        QCOMPARE(platform_.messages.size(), 0);
        QCOMPARE(platform_.questions.size(), 0);

        // Each column is checked row by row against the spline worked out here, within the
        // two-decimal tolerance.
        compareNear(column("MI"), splineAtWindowSpeeds(kAmps));
        compareNear(column("MT"), splineAtWindowSpeeds(kNm));
        compareNear(column("LT"), splineAtWindowSpeeds(kLbft));
        // At 0 % the spline passes through the sheet's own point, so the box holds exactly 120,
        // written without decimals.
        QCOMPARE(rowBox("MI", 0)->text(), QStringLiteral("120"));
        QCOMPARE(rowBox("MT", 0)->text(), QStringLiteral("48"));
        // The lists take their units from the sheet's headings: A, N·m and lbf·ft.
        QCOMPARE(unitList("MCurrentUnits")->currentItem()->text(), QStringLiteral("Amp"));
        QCOMPARE(unitList("MTorqueUnits")->currentItem()->text(), QStringLiteral("NM"));
        QCOMPARE(unitList("LTorqueUnits")->currentItem()->text(), QStringLiteral("lbft"));
        // 120 A of 20 A, 48 N·m of 32 N·m, 3.8 lbf·ft: the first row is worked out from them.
        QVERIFY(qAbs(w_->state().SpeedPoints[0].MotorCurrent - 600.0) < 1e-9);
        QVERIFY(qAbs(w_->state().SpeedPoints[0].MotorTorque - 150.0) < 1e-9);
        // Row 9 is 90 %. A positive minimum start current there shows that the results were worked
        // out once the boxes were filled.
        QVERIFY(w_->state().SpeedPoints[9].MinStartCurrent > 0.0);

        // Nothing is left to recalculate, and nothing to ask: the lists are remembered.
        const QStringList imported = snapshot();
        // A full recalculation after the import must ask nothing and must change nothing the
        // snapshot holds.
        recalculate();
        QCOMPARE(platform_.questions.size(), 0);
        QCOMPARE(snapshot(), imported);
    }

    // A table in amperes that cannot belong to the 20 A motor is still read, and a warning
    // names its locked-rotor current; measured against a 200 A motor the same table is quiet.
    void aTableInAmperesFarFromTheFullLoadCurrentWarns()
    {
        // The rows sit at exactly the window's ten speeds, so the spline passes through each value
        // and the boxes hold the values unchanged.
        const QString table = writeFile(
            QStringLiteral("fan37.csv"),
            "Speed (%),Current (A)\r\n0,435.4\r\n10,430\r\n20,425\r\n30,420\r\n"
            "40,410\r\n50,400\r\n60,380\r\n70,340\r\n80,280\r\n90,200\r\n");
        // Edit1 holds the motor's full-load current, which is 20 A when the window opens.
        QCOMPARE(control<QLineEdit>(QStringLiteral("Edit1"))->text(), QStringLiteral("20"));
        chooseFromFileMenu(QStringLiteral("ImportCurves1"), table);
        QCOMPARE(rowBox("MI", 0)->text(), QStringLiteral("435.4"));
        QCOMPARE(rowBox("MI", 9)->text(), QStringLiteral("200"));
        QCOMPARE(unitList("MCurrentUnits")->currentItem()->text(), QStringLiteral("Amp"));
        // The table is still taken, with exactly one warning.
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(platform_.messages.front().icon, MessageIcon::Warning);
        // 435.4 A against 20 A is 21.77 times, or 2,177 %, which is above the 1,500 % bound.
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Import Curves|The curve table's locked-rotor current of 435.4 A "
                                "is 2,177 % of the motor's full-load current of 20 A, more than "
                                "1,500 %: check that the table belongs to this motor."));
        // The first row is stored in per cent of 20 A: 435.4 / 20 × 100 = 2177.
        QVERIFY(qAbs(w_->state().SpeedPoints[0].MotorCurrent - 2177.0) < 1e-9);

        // Drops the recorded dialogs and messages so that the second import is judged on its own.
        platform_.clear();
        // The text is set without blocking signals, unlike setQuietly.
        control<QLineEdit>(QStringLiteral("Edit1"))->setText(QStringLiteral("200"));
        chooseFromFileMenu(QStringLiteral("ImportCurves1"), table);
        // 435.4 A of 200 A is 217.7 %, inside the bounds, so no message is given.
        QCOMPARE(platform_.messages.size(), 0);
        QCOMPARE(rowBox("MI", 0)->text(), QStringLiteral("435.4"));
    }

    // A table holding only the load's curve leaves the motor's boxes and lists alone.
    void aLoadCurveAloneChangesOnlyTheLoad()
    {
        // Keeps the motor's columns as the window opened, to compare them after the import.
        const QStringList motorCurrents = column("MI");
        const QStringList motorTorques = column("MT");
        // The table holds only a speed column and a load torque in per cent.
        chooseFromFileMenu(QStringLiteral("ImportCurves1"),
                           writeFile(QStringLiteral("fan.csv"),
                                     "Speed (%),Load torque (%)\n0,10\n50,30\n100,100\n"));
        QCOMPARE(platform_.messages.size(), 0);
        QCOMPARE(column("MI"), motorCurrents);
        QCOMPARE(column("MT"), motorTorques);
        // Both motor lists stay at their first row.
        QCOMPARE(unitList("MCurrentUnits")->currentRow(), 0);
        QCOMPARE(unitList("MTorqueUnits")->currentRow(), 0);
        // Rows 0 and 5 are 0 % and 50 %, two of the file's own points, so the spline gives exactly
        // 10 and 30 there.
        QCOMPARE(rowBox("LT", 0)->text(), QStringLiteral("10"));
        QCOMPARE(rowBox("LT", 5)->text(), QStringLiteral("30"));
    }

    // Exported and imported again, every box, list and result is as it was.
    void exportThenImportGivesTheSameBoxes()
    {
        // Amp and lbft chosen without converting, and rows typed by hand.
        platform_.answers = {false};
        // Each queued answer replies to one question the window asks when a list row is clicked.
        // Answering false declines the conversion, so only the list moves, here to Amp, and to
        // lbft below.
        test::clickListRow(unitList("MCurrentUnits"), 1);
        platform_.answers = {false};
        test::clickListRow(unitList("LTorqueUnits"), 2);
        // Ten texts per column, one for each row from 0 % to 90 %.
        const QStringList currents{"120", "118.5", "117", "115", "112",
                                   "108", "103",   "96",  "85",  "66"};
        const QStringList torques{"150", "140", "132", "130", "131",
                                  "137", "150", "175", "220", "240"};
        const QStringList loads{"4", "3", "3.25", "3.5", "4", "5", "6.2", "7.5", "9", "11"};
        // The rows are set quietly and then worked out by a single recalculation, so the results
        // match the typed rows.
        for (int row = 0; row < kCurveRowCount; ++row) {
            setQuietly(rowBox("MI", row), currents[row]);
            setQuietly(rowBox("MT", row), torques[row]);
            setQuietly(rowBox("LT", row), loads[row]);
        }
        recalculate();
        QCOMPARE(platform_.messages.size(), 0);
        // Holds everything the export must leave alone and the later import must bring back.
        const QStringList shown = snapshot();
        // The file is not created here: the export writes it.
        const QString table = path(QStringLiteral("grid.csv"));

        chooseFromFileMenu(QStringLiteral("ExportTable1"), table);

        // This time the command opens a save dialog, titled after the command.
        QCOMPARE(platform_.fileDialogs.size(), 1);
        QCOMPARE(platform_.fileDialogs[0].save, true);
        QCOMPARE(platform_.fileDialogs[0].options.title, QStringLiteral("Export Table (CSV)"));
        QCOMPARE(platform_.fileDialogs[0].options.defaultSuffix, QStringLiteral("csv"));
        QCOMPARE(platform_.messages.size(), 0);
        const QByteArray written = contents(table);
        // The heading follows the lists: A and lbf·ft as chosen, motor torque left at %, and then
        // the two result columns. The first row starts with the typed values at 0 %.
        QVERIFY(written.startsWith("Speed (%),Current (A),Motor torque (%),"
                                   "Load torque (lbf\xC2\xB7"
                                   "ft),Minimum start current (%),"
                                   "Minimum start voltage (%)\r\n0,120,150,4,"));
        // Exporting leaves the window exactly as it was.
        QCOMPARE(snapshot(), shown);

        // Everything changed, a list chosen without its remembered unit included.
        for (int row = 0; row < kCurveRowCount; ++row)
            for (const char *prefix : {"MI", "MT", "LT"})
                setQuietly(rowBox(prefix, row), QStringLiteral("7"));
        // The lists are moved directly, without any question, so the snapshot now differs in its
        // list rows as well as in its boxes.
        unitList("MCurrentUnits")->setCurrentRow(0);
        unitList("MTorqueUnits")->setCurrentRow(1);
        recalculate();
        QVERIFY(snapshot() != shown);
        platform_.clear();

        // Reading the exported table back restores the boxes, lists, remembered units and results,
        // with no message and no question.
        chooseFromFileMenu(QStringLiteral("ImportCurves1"), table);

        QCOMPARE(platform_.messages.size(), 0);
        QCOMPARE(platform_.questions.size(), 0);
        QCOMPARE(snapshot(), shown);
    }

    // Each row pairs the file's bytes with the message the import must give for them.
    void aFileThatDoesNotReadChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // null: no such file
        QTest::addColumn<QString>("message");  // %1: the file's path
        const QByteArray head = "Speed (%),Current (A),Motor torque (%),Load torque (%)\n";
        // A null byte array writes no file at all, and the message then names no path.
        QTest::newRow("no such file") << QByteArray() << QStringLiteral("File not found.");
        // This array is empty but not null, so the file exists and holds no bytes.
        QTest::newRow("empty") << QByteArray("")
                               << QStringLiteral("Line 1 of '%1': the file is empty; its first "
                                                 "line names the columns, such as Speed (%),"
                                                 "Current (A),Motor torque (N\u00b7m),Load "
                                                 "torque (N\u00b7m).");
        QTest::newRow("one point") << head + "0,120,150,40\n"
                                   << QStringLiteral("Line 2 of '%1': only one speed point; a "
                                                     "curve needs two at least.");
        QTest::newRow("decreasing speed")
            << head + "0,120,150,40\n50,100,140,30\n40,90,150,20\n100,10,0,50\n"
            << QStringLiteral("Line 4, column 1 of '%1': the speed '40' is not above the speed "
                              "of line 3: speeds rise from each row to the next.");
        QTest::newRow("a letter in a number")
            << head + "0,120,150,40\n50,l00,140,30\n100,10,0,50\n"
            << QStringLiteral("Line 3, column 2 of '%1': 'l00' is not a number.");
        // The heading line has no speed column.
        QTest::newRow("a missing column")
            << QByteArray("Current (A),Motor torque (%)\n120,150\n10,0\n")
            << QStringLiteral("Line 1 of '%1': no column is headed Speed (%); the first line "
                              "names the columns, such as Speed (%),Current (A),Motor torque "
                              "(N\u00b7m),Load torque (N\u00b7m).");
        QTest::newRow("a value missing in a row")
            << head + "0,120,150,40\n50,100,140\n100,10,0,50\n"
            << QStringLiteral("Line 3, column 4 of '%1': the Load torque value is missing.");
    }
    void aFileThatDoesNotReadChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // Every box off its default, and a list chosen without its remembered unit: a box
        // written or a recalculation run would show.
        for (int row = 0; row < kCurveRowCount; ++row)
            for (const char *prefix : {"MI", "MT", "LT"})
                setQuietly(rowBox(prefix, row), QStringLiteral("7"));
        // The list row is set directly, so the list and its remembered unit already differ before
        // the import is tried.
        unitList("MTorqueUnits")->setCurrentRow(2);
        const QStringList before = snapshot();
        const QString fileName = path(QStringLiteral("curves.csv"));
        // Only rows with bytes write a file, so for the "no such file" row the path stays empty.
        if (!bytes.isNull())
            writeFile(QStringLiteral("curves.csv"), bytes);

        chooseFromFileMenu(QStringLiteral("ImportCurves1"), fileName);

        QCOMPARE(platform_.messages.size(), 1);
        // The path is filled in only where the message holds %1, because QString::arg on a text
        // without a placeholder gives a warning instead of substituting.
        QCOMPARE(test::lastMessage(platform_),
                 app(message.contains(QLatin1String("%1")) ? message.arg(fileName) : message));
        // A file that does not read gives a Stop message, not a warning.
        QCOMPARE(platform_.messages[0].icon, MessageIcon::Stop);
        QCOMPARE(platform_.questions.size(), 0);
        // Nothing the window shows or remembers has changed.
        QCOMPARE(snapshot(), before);
    }

    void cancelledDialogsChangeAndWriteNothing()
    {
        // One box is changed quietly, so a cancelled import that wrote to the boxes would show in
        // the snapshot.
        setQuietly(rowBox("MI", 3), QStringLiteral("400"));
        const QStringList before = snapshot();
        // An empty path stands for a cancelled dialog.
        chooseFromFileMenu(QStringLiteral("ImportCurves1"), {});
        chooseFromFileMenu(QStringLiteral("ExportTable1"), {});
        // Both dialogs were shown, and both were cancelled.
        QCOMPARE(platform_.fileDialogs.size(), 2);
        QCOMPARE(snapshot(), before);
        QCOMPARE(platform_.messages.size(), 0);
        // The cancelled export wrote no file into the test's folder.
        QVERIFY(QDir(dir_->path()).isEmpty());
    }

    // A box that holds no number cannot be written: an existing file stays as it was.
    void anExportOfABoxWithoutANumberWritesNothing()
    {
        // An existing file whose contents must survive the refused export.
        const QString table = writeFile(QStringLiteral("kept.csv"), "earlier");
        // Row 4 is 40 %, and "4o" ends with the letter o.
        setQuietly(rowBox("LT", 4), QStringLiteral("4o"));

        chooseFromFileMenu(QStringLiteral("ExportTable1"), table);

        QCOMPARE(test::lastMessage(platform_),
                 app(QStringLiteral("The load torque at 40 % '4o' is not a number: the table is "
                                    "not written.")));
        // The old contents are untouched.
        QCOMPARE(contents(table), QByteArray("earlier"));
        // No other file, such as a partly written one, is left beside it.
        QCOMPARE(
            QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("kept.csv")});
    }
};

// Builds the test program around the class. The moc include supplies the Q_OBJECT code for a class
// that is defined in a .cpp file.
KELVARA_WINDOW_TEST_MAIN(CurveCommandsTest)
#include "curvecommands_test.moc"
