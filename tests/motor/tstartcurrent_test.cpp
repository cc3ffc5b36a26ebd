/*
 * Drives the motor-starting window through its main-menu command and checks what the user sees:
 * box texts, label texts, palette colours, tooltips, accessible names and descriptions, and what a
 * recording platform object collected (messages, Confirm questions, modal windows, file dialogs,
 * help requests). Each test slot runs between init, which builds a fresh set of windows and points
 * w_ at the TStartCurrent in it, and cleanup, which destroys them, so no slot sees another's
 * typing. Input reaches the window the way a user's would: focus, select-all, then one key at a
 * time, so the window's handler runs on every partial text. The answers queued in
 * platform_.answers are handed out, in order, to the Confirm questions the window asks.
 */
#include "app/tform1.h"
#include "app/windows.h"
#include "graph/tgraphmincurrent.h"
#include "cable/modaltest.h"
#include "motor/tstartcurrent.h"
#include "support/windowtest.h"
#include "ui/radiogroup.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

#include <memory>
#include <stdexcept>
#include <string>

using namespace kelvara;
using kelvara::test::pressKey;
using kelvara::test::typeText;

namespace {

// The rows' boxes by column, as the table columns name them.
enum Column { MI, MT, LT, SC, SVolt };

// Separators become "-" so a menu's whole layout, separators included, compares as one flat list.
QStringList captions(const QList<QAction *> &actions)
{
    QStringList out;
    for (const QAction *a : actions)
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Separators keep their slot here too, under their own object names (N2, N4, JobSeparator1, N1 in
// the File menu), so the name list lines up with the caption list item for item.
QStringList names(const QList<QAction *> &actions)
{
    QStringList out;
    for (const QAction *a : actions)
        out << a->objectName();
    return out;
}

// A result box flagged red has pure Qt::red as its Base colour; any other shade counts as not red.
bool isRed(const QWidget *box)
{
    return box->palette().color(QPalette::Base) == QColor(Qt::red);
}

// The unflagged state of a result box: its Base colour equals the application's active Button
// colour, not white, which is why tests check this rather than just "not red".
bool onButtonFace(const QWidget *box)
{
    return box->palette().color(QPalette::Base)
           == QApplication::palette().color(QPalette::Active, QPalette::Button);
}

// Starter lines show "not suitable" through their WindowText colour, compared with the light
// scheme's warning text colour rather than a fixed colour.
bool textIsRed(const QWidget *label)
{
    return label->palette().color(QPalette::WindowText) == colourOf<QColor>(kLightScheme.warningText);
}

// With no accessible interface this gives an empty string, so a comparison fails instead of
// dereferencing null.
QString accessibleText(QWidget *widget, QAccessible::Text which)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(which) : QString();
}

} // namespace

// Fixture for every slot below; w_ is set in init and points into windows_, so it is valid only
// until cleanup destroys the windows.
class TStartCurrentTest : public test::WindowTest {
    Q_OBJECT

    TStartCurrent *w_ = nullptr;

    // A failed QVERIFY returns only from this helper; the failure is recorded, but the calling
    // slot goes on running its own checks.
    void openFromMenu()
    {
        QVERIFY(openByCommand(mainCommand("MotorStarting1"), w_));
    }

    // The window's control named `name`, of kind T.
    template <class T = QWidget>
    T *control(const QString &name) const
    {
        // Every lookup is by object name under w_, which is how the menus' QActions are found as
        // well as the widgets.
        return test::control<T>(w_, name);
    }
    // Typed shortcuts for the lookups; names are plain ASCII, so Latin-1 is enough.
    QLineEdit *edit(const char *name) const { return control<QLineEdit>(QLatin1String(name)); }
    QLabel *label(const char *name) const { return control<QLabel>(QLatin1String(name)); }
    QListWidget *unitList(const char *name) const { return control<QListWidget>(QLatin1String(name)); }
    QMenu *menu(const char *name) const { return control<QMenu>(QLatin1String(name)); }
    QAction *action(const char *name) const { return control<QAction>(QLatin1String(name)); }
    QRadioButton *radio(const char *name) const { return control<QRadioButton>(QLatin1String(name)); }
    // The pole buttons from the top: Select2Pole … Select12Pole.
    QRadioButton *poleAt(int index) const
    {
        // Index 0 gives Select2Pole and index 5 gives Select12Pole, following the six pole counts
        // 2, 4, …, 12.
        return control<QRadioButton>(QStringLiteral("Select%1Pole").arg(2 * (index + 1)));
    }
    QLineEdit *box(Column column, int row) const
    {
        // Indexed by the Column value, so this array must stay in the enum's order MI, MT, LT, SC,
        // SVolt.
        static const char *const prefixes[] = {"MI", "MT", "LT", "SC", "SVolt"};
        // The box name is prefix plus row, with no separator: box(SVolt, 9) looks up "SVolt9".
        return control<QLineEdit>(QLatin1String(prefixes[column]) + QString::number(row));
    }
    // The speed label in front of row `row`: the label level with its current box, left of it.
    QLabel *speedLabel(int row) const
    {
        // The label is found by layout alone, not by name: among Panel1's direct children, one
        // whose centre is at the same height as the row's current box and which ends left of it.
        // If several qualify, the last one found wins.
        const QLineEdit *current = box(MI, row);
        QLabel *found = nullptr;
        for (QLabel *l : control(QStringLiteral("Panel1"))->findChildren<QLabel *>(
                 Qt::FindDirectChildrenOnly))
            if (l->geometry().center().y() == current->geometry().center().y()
                && l->geometry().right() < current->x())
                found = l;
        // Throws rather than returning null, so a row whose label has moved fails the check loudly
        // instead of crashing on a null pointer.
        if (!found)
            throw std::runtime_error("no speed label in row " + std::to_string(row));
        return found;
    }
    QStringList column(Column c) const
    {
        QStringList texts;
        // One text per row; the opening test's expected columns ("600" plus nine zeros) show
        // kCurveRowCount as ten.
        for (int row = 0; row < kCurveRowCount; ++row)
            texts << box(c, row)->text();
        return texts;
    }

    // Tabs into `input` (which selects its text) and types `text` over it, key by key.
    static void typeInto(QLineEdit *input, const QString &text)
    {
        // Focus first so the box's focus-in handling runs, then select all so the first key
        // replaces the old text; the window therefore sees each partial text, "1", "12", "123" and
        // so on.
        test::focus(input);
        input->selectAll();
        typeText(text);
    }
    void typeRow(int row, const QString &current, const QString &motorTorque,
                 const QString &loadTorque)
    {
        // Filled current, motor torque, load torque in that order; each keystroke can recalculate
        // the row from a mix of new and old values on the way.
        typeInto(box(MI, row), current);
        typeInto(box(MT, row), motorTorque);
        typeInto(box(LT, row), loadTorque);
    }
    void clickBackground()
    {
        // A point in Panel1 coordinates; the QCOMPARE makes sure no child widget sits there, so
        // the click reaches the panel itself. The tests rely on this click to run the window's
        // full recalculation.
        const QPoint spot(176, 200); // between the motor-speed panel and the speed labels
        QWidget *panel = control(QStringLiteral("Panel1"));
        QCOMPARE(panel->childAt(spot), nullptr);
        QTest::mouseClick(panel, Qt::LeftButton, {}, spot);
    }
    QStringList shownStarterLines() const
    {
        // Read in the order soft starter (Label32), star/delta (Label34), autotransformer
        // (Label33), which is the order every expected list below uses.
        return {label("Label32")->text(), label("Label34")->text(), label("Label33")->text()};
    }

private slots:
    void init()
    {
        // A new window set for every slot, so state such as remembered units or a reported text
        // never carries over between slots.
        createWindows();
        w_ = &windows_->get<TStartCurrent>();
    }
    void cleanup() { destroyWindows(); }

    // Opening must show the design-time texts and leave the model uncalculated; only the row-0
    // defaults are non-zero.
    void openingShowsTheDesignTimeTextsModalWithoutCalculating()
    {
        QVERIFY(mainCommand("MotorStarting1")->isEnabled());
        QVERIFY(w_->isHidden());
        openFromMenu();
        // The recording platform logs each modal showing by window name; exactly one is expected
        // here.
        QCOMPARE(platform_.modalWindows, QStringList{QStringLiteral("StartCurrent")});
        QCOMPARE(w_->windowModality(), Qt::ApplicationModal);
        QCOMPARE(KelvaraApplication::instance()->helpFile(), QStringLiteral("Kelvara.HLP"));
        QCOMPARE(w_->windowTitle(), QStringLiteral("Calculate Start Current "));
        QCOMPARE(control(QStringLiteral("Panel1"))->size(), QSize(607, 435));
        // Equal minimum and maximum size means the dialog cannot be resized.
        QCOMPARE(w_->minimumSize(), w_->maximumSize());
        QCOMPARE(helpContext(w_), 1701);

        QCOMPARE(edit("Power")->text(), QStringLiteral("10"));
        QVERIFY(radio("SelectKW")->isChecked());
        QVERIFY(poleAt(0)->isChecked());
        QCOMPARE(edit("freq")->text(), QStringLiteral("50"));
        QCOMPARE(edit("Edit1")->text(), QStringLiteral("20"));
        const QStringList zeros(9, QStringLiteral("0"));
        QCOMPARE(column(MI), QStringList{"600"} + zeros);
        QCOMPARE(column(MT), QStringList{"150"} + zeros);
        QCOMPARE(column(LT), QStringList{"40"} + zeros);
        QCOMPARE(column(SC), QStringList{"310%"} + zeros);
        QCOMPARE(column(SVolt), QStringList{"52%"} + zeros);
        // The expected torques here and in the rating rows all fit 9600 × power in kW ÷
        // synchronous speed (120 × f ÷ poles): 10 kW at 2 pole and 50 Hz gives 9600 × 10 ÷ 3000 =
        // 32.0.
        QCOMPARE(label("OutTorque")->text(), QStringLiteral("32.0 NM"));
        // Before any recalculation the lines carry no setting, and the star/delta line is empty.
        QCOMPARE(shownStarterLines(), (QStringList{"Constant Current Soft Starter", "",
                                              "Autotransformer Starter"}));
        QCOMPARE(label("Label35")->text(), QString());
        // A sum of zero for each point shows that opening did not run the calculation.
        for (const TSpeedPoint &point : w_->state().SpeedPoints)
            QCOMPARE(point.MinStartCurrent + point.MotorCurrent + point.Speed, 0.0);
        QVERIFY(platform_.messages.isEmpty());
        QVERIFY(platform_.questions.isEmpty());

        // The current row is appended as a last item, so one comparison covers both the items and
        // the selection.
        const auto items = [](const QListWidget *list) {
            QStringList texts;
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
            return texts + QStringList{QString::number(list->currentRow())};
        };
        QCOMPARE(items(unitList("MCurrentUnits")), (QStringList{"%", "Amp", "0"}));
        QCOMPARE(items(unitList("MTorqueUnits")), (QStringList{"%", "NM", "lbft", "0"}));
        QCOMPARE(items(unitList("LTorqueUnits")), (QStringList{"%", "NM", "lbft", "0"}));

        // The lists are filled once: a second opening neither adds items nor resets a choice.
        unitList("MTorqueUnits")->setCurrentRow(2);
        w_->close();
        openFromMenu();
        QCOMPARE(items(unitList("MTorqueUnits")), (QStringList{"%", "NM", "lbft", "2"}));
    }

    // Row 0 defaults are 600 % current, 150 % motor torque and 40 % load torque: the minimum start
    // current is 600 × √(40 / 150) = 309.84 % and the start voltage √(40 / 150) = 51.64 %.
    void defaultsRecalculateToTheDesignTimeResults()
    {
        openFromMenu();
        // The background click runs the full recalculation that opening skipped.
        clickBackground();
        QCOMPARE(label("OutTorque")->text(), QStringLiteral("32.0 NM"));
        QCOMPARE(accessibleText(label("OutTorque"), QAccessible::Description),
                 QStringLiteral("32.0 NM"));
        QCOMPARE(box(SC, 0)->text(), QStringLiteral("310%"));
        QCOMPARE(box(SVolt, 0)->text(), QStringLiteral("52%"));
        QVERIFY(onButtonFace(box(SC, 0)) && onButtonFace(box(SVolt, 0)));
        // Soft starter 309.84 × 1.05 = 325.3 % shown as 325 %; voltage 51.64 × 1.05 = 54.2 %,
        // which fits star/delta and puts the autotransformer on the 66 % tap, the lowest above
        // 54.2.
        QCOMPARE(shownStarterLines(), (QStringList{"Constant Current Soft Starter at 325%",
                                              "Star / Delta (Wye / Delta) starter",
                                              "Auto Transformer on the 66% tap"}));
        for (QWidget *line : {label("Label32"), label("Label34"), label("Label33")})
            QVERIFY(!textIsRed(line));
        // A line is named by the words it shows and described by why.
        QCOMPARE(accessibleText(label("Label33"), QAccessible::Name),
                 QStringLiteral("Auto Transformer on the 66% tap"));
        QCOMPARE(accessibleText(label("Label33"), QAccessible::Description),
                 QStringLiteral("suitable: needs 54.2 % voltage, the 66 % tap is the lowest above "
                                "it"));
        const TSpeedPoints &points = w_->state().SpeedPoints;
        // Stored unrounded: ×100 and rounded, 309.84 gives 30984 and 51.64 gives 5164.
        QCOMPARE(qRound(points[0].MinStartCurrent * 100), 30984);
        QCOMPARE(qRound(points[0].MinStartVolt * 100), 5164);
        // Each row's speed is ten times its index, so row 9 is 90 %.
        QCOMPARE(points[9].Speed, 90.0);
        // Index 10 lies past the ten table rows and stays zero after a recalculation.
        QCOMPARE(points[10].Speed + points[10].MotorCurrent + points[10].MinStartVolt, 0.0);
        QVERIFY(platform_.messages.isEmpty());
        QVERIFY(platform_.questions.isEmpty());
    }

    void ratingControlsRecalculateTheFullLoadTorque_data()
    {
        QTest::addColumn<QString>("power");
        QTest::addColumn<bool>("horsepower");
        QTest::addColumn<int>("poleButton");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("torque");
        // 10 HP is about 7.46 kW; at 4 pole and 60 Hz the synchronous speed is 1800, so 9600 ×
        // 7.46 ÷ 1800 ≈ 39.8.
        QTest::newRow("10 HP, 4 pole, 60 Hz") << "10" << true << 1 << "60" << "39.8 NM";
        QTest::newRow("20 KW, 2 pole, 50 Hz") << "20" << false << 0 << "50" << "64.0 NM";
        QTest::newRow("10 KW, 12 pole, 50 Hz") << "10" << false << 5 << "50" << "192.0 NM";
        QTest::newRow("15 KW, 6 pole, 60 Hz") << "15" << false << 2 << "60" << "120.0 NM";
    }
    void ratingControlsRecalculateTheFullLoadTorque()
    {
        QFETCH(QString, power);
        QFETCH(bool, horsepower);
        QFETCH(int, poleButton);
        QFETCH(QString, frequency);
        QFETCH(QString, torque);
        openFromMenu();
        typeInto(edit("Power"), power);
        // Only the horsepower rows click a radio button; KW is already checked when the window
        // opens.
        if (horsepower)
            QTest::mouseClick(radio("SelectHP"), Qt::LeftButton);
        QTest::mouseClick(poleAt(poleButton),
                          Qt::LeftButton);
        typeInto(edit("freq"), frequency);
        QCOMPARE(label("OutTorque")->text(), torque);
        QVERIFY(platform_.messages.isEmpty());
        // Torques in per cent of the full-load torque give the same row whatever the rating.
        QCOMPARE(box(SC, 0)->text(), QStringLiteral("310%"));
    }

    // Each row chooses a unit in one column's list and answers the single Confirm question: yes
    // rewrites the column in the new unit, no leaves the numbers and reads them in it.
    void choosingAUnitAsksWhetherToConvert_data()
    {
        QTest::addColumn<int>("list"); // the column the list stands under
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("converted"); // the column's first two boxes after
        QTest::addColumn<QString>("startCurrent");
        // 150 % of 32 N m is 48 N m; converted texts take two decimals, zeros included.
        QTest::newRow("% to NM, yes") << int(MT) << 1 << true << QStringList{"48.00", "0.00"}
                                      << "310%";
        // 150 N m is 468.75 % of 32 N m, so 600 × √(40 / 468.75) = 175 %.
        QTest::newRow("% to NM, no: 150 read as N m")
            << int(MT) << 1 << false << QStringList{"150", "0"} << "175%";
        // 48 N m × 0.738 = 35.42 lb ft.
        QTest::newRow("% to lbft, yes") << int(MT) << 2 << true << QStringList{"35.42", "0.00"}
                                        << "310%";
        // 600 % of the 20 A full-load current is 120 A.
        QTest::newRow("% to Amp, yes") << int(MI) << 1 << true
                                       << QStringList{"120.00", "0.00"} << "310%";
        // 600 A is 3000 % of 20 A, and 3000 × √(40 / 150) = 1549 %.
        QTest::newRow("% to Amp, no: 600 read as A")
            << int(MI) << 1 << false << QStringList{"600", "0"} << "1549%";
        // 40 % of 32 N m is 12.8 N m, × 0.738 = 9.45 lb ft.
        QTest::newRow("load % to lbft, yes") << int(LT) << 2 << true
                                             << QStringList{"9.45", "0.00"} << "310%";
        // 40 N m is 125 % of 32 N m, and 600 × √(125 / 150) = 548 %.
        QTest::newRow("load % to NM, no: 40 read as N m")
            << int(LT) << 1 << false << QStringList{"40", "0"} << "548%";
    }
    void choosingAUnitAsksWhetherToConvert()
    {
        QFETCH(int, list);
        QFETCH(int, unit);
        QFETCH(bool, answer);
        QFETCH(QStringList, converted);
        QFETCH(QString, startCurrent);
        openFromMenu();
        QListWidget *units = list == MI   ? unitList("MCurrentUnits")
                             : list == MT ? unitList("MTorqueUnits")
                                          : unitList("LTorqueUnits");
        // One answer queued for the one question the click should raise.
        platform_.answers = {answer};
        test::clickListRow(units, unit);

        QCOMPARE(platform_.questions.size(), 1);
        QCOMPARE(platform_.questions[0].title, QStringLiteral("Confirm"));
        QCOMPARE(platform_.questions[0].text, QStringLiteral("Convert Units?"));
        QCOMPARE(column(static_cast<Column>(list)).mid(0, 2), converted);
        QCOMPARE(box(SC, 0)->text(), startCurrent);
        QVERIFY(platform_.messages.isEmpty());
        const MotorStarting &state = w_->state();
        // The window remembers the list row it last converted to, per column.
        QCOMPARE(list == MI   ? state.LastCurrentUnits
                 : list == MT ? state.LastMotorTorqueUnits
                              : state.LastLoadTorqueUnits,
                 unit);

        // The unit is remembered: clicking it again asks nothing; moving off it by key asks.
        test::clickListRow(units, unit);
        QCOMPARE(platform_.questions.size(), 1);
        test::focus(units);
        pressKey(Qt::Key_Up);
        QCOMPARE(units->currentRow(), unit - 1);
        QCOMPARE(platform_.questions.size(), 2);
    }

    // The load column is made N m without converting, so a value typed in N m can then be
    // converted to lb ft.
    void aChangeBetweenNmAndLbftPassesThroughPerCentText()
    {
        // 2.1875 KW at 2 pole and 50 Hz: 7 N m.
        openFromMenu();
        typeInto(edit("Power"), QStringLiteral("2.1875"));
        QCOMPARE(label("OutTorque")->text(), QStringLiteral("7.0 NM"));
        // No: the 40 in load row 0 is kept and read as 40 N m rather than converted.
        platform_.answers = {false};
        test::clickListRow(unitList("LTorqueUnits"), 1);
        typeInto(box(LT, 0), QStringLiteral("123.4"));
        platform_.clear(); // whatever the half-typed numbers gave on the way
        platform_.answers = {true};
        // N m to lb ft: the expected 91.08 is not the direct product 123.4 × 0.738, which this
        // slot's name puts down to the path through per-cent text.
        test::clickListRow(unitList("LTorqueUnits"), 2);
        QCOMPARE(box(LT, 0)->text(), QStringLiteral("91.08")); // 123.4 × 0.738 is 91.07
        QCOMPARE(box(LT, 1)->text(), QStringLiteral("0.00"));
        QCOMPARE(platform_.questions.size(), 1);
        QVERIFY(platform_.messages.isEmpty());
    }

    // Lists changed from code ask nothing at once; the next full recalculation asks for each
    // changed list, load first, then motor torque, then current, taking the queued answers in that
    // order.
    void changedListsAreAskedAboutInOrderLoadMotorCurrent()
    {
        openFromMenu();
        // A program (a data file, say) may change all three lists before a recalculation.
        unitList("MCurrentUnits")->setCurrentRow(1);
        unitList("MTorqueUnits")->setCurrentRow(1);
        unitList("LTorqueUnits")->setCurrentRow(1);
        QVERIFY(platform_.questions.isEmpty());
        // Yes for load, no for motor torque, yes for current, matching the three comments below.
        platform_.answers = {true, false, true};
        clickBackground();
        QCOMPARE(platform_.questions.size(), 3);
        // Yes: 40 % of 32 N m written as 12.80.
        QCOMPARE(box(LT, 0)->text(), QStringLiteral("12.80"));  // yes
        QCOMPARE(box(MT, 0)->text(), QStringLiteral("150"));    // no
        QCOMPARE(box(MI, 0)->text(), QStringLiteral("120.00")); // yes
        const MotorStarting &state = w_->state();
        QCOMPARE(state.LastLoadTorqueUnits, 1);
        QCOMPARE(state.LastMotorTorqueUnits, 1);
        QCOMPARE(state.LastCurrentUnits, 1);
        // 120 A is 600 %; 150 N m is 468.75 %, 12.8 N m 40 %.
        QCOMPARE(box(SC, 0)->text(), QStringLiteral("175%"));

        // Each answer was remembered, so a second recalculation asks nothing.
        clickBackground();
        QCOMPARE(platform_.questions.size(), 3);
    }

    // Where an unreadable box stops a motor-torque conversion, and how many rows were converted
    // before it stopped.
    void aFailedConversionStopsThereAndIsAskedAgain_data()
    {
        QTest::addColumn<int>("spoiledColumn");
        QTest::addColumn<int>("convertedRows");
        // The converter itself cannot read row 3's torque.
        QTest::newRow("in the converted box") << int(MT) << 3;
        // Row 5's handler, run by writing its converted torque, cannot read its load torque: the
        // conversion stops after that box.
        QTest::newRow("in the row the converted box runs") << int(LT) << 6;
    }
    void aFailedConversionStopsThereAndIsAskedAgain()
    {
        QFETCH(int, spoiledColumn);
        QFETCH(int, convertedRows);
        openFromMenu();
        // The spoiled box is MT3 in the first case and LT5 in the second.
        const int spoiledRow = spoiledColumn == MT ? 3 : 5;
        // Typing the bad text already raises messages of its own; they are cleared so only the
        // conversion's message is counted.
        typeInto(box(static_cast<Column>(spoiledColumn), spoiledRow), QStringLiteral("abc"));
        platform_.clear();

        platform_.answers = {true};
        test::clickListRow(unitList("MTorqueUnits"), 1);
        QCOMPARE(platform_.questions.size(), 1);
        QCOMPARE(platform_.messages.size(), 1);
        // lastMessage gives title and text joined by "|".
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|'abc' is not a valid floating point value."));
        QCOMPARE(platform_.messages[0].icon, MessageIcon::Stop);
        QStringList expected = column(MT);
        // Rows before the stop show converted texts and the rest their old ones. The MT case
        // converts rows 0 to 2 and leaves "abc" in row 3; the LT case converts rows 0 to 5, row 5
        // included.
        for (int row = 0; row < kCurveRowCount; ++row) {
            const QString before = row == 0 ? QStringLiteral("150")
                                   : row == spoiledRow && spoiledColumn == MT
                                       ? QStringLiteral("abc")
                                       : QStringLiteral("0");
            const QString after = row == 0 ? QStringLiteral("48.00") : QStringLiteral("0.00");
            expected[row] = row < convertedRows ? after : before;
        }
        QCOMPARE(column(MT), expected);
        // The stopped conversion does not record the new unit, which is why the next recalculation
        // asks again.
        QCOMPARE(w_->state().LastMotorTorqueUnits, 0);

        // Mended, the next recalculation asks again and converts the rest of the column.
        typeInto(box(static_cast<Column>(spoiledColumn), spoiledRow), QStringLiteral("0"));
        platform_.clear();
        platform_.answers = {true};
        clickBackground();
        QCOMPARE(platform_.questions.size(), 1);
        QVERIFY(platform_.messages.isEmpty());
        QCOMPARE(w_->state().LastMotorTorqueUnits, 1);
    }

    // A bad load torque in row 4 must stop the full recalculation at row 4 and keep rows 0 to 3.
    void anErrorInTheFullRecalculationKeepsTheRowsBeforeIt()
    {
        openFromMenu();
        // The per-keystroke row handler reports "y" at once.
        typeInto(box(LT, 4), QStringLiteral("y"));
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|'y' is not a valid floating point value."));
        // The failed row wrote the full-load torque, nothing else.
        QCOMPARE(w_->state().SpeedPoints[4].Speed, 0.0);
        // The row failure alone does not redraw the starter lines.
        QCOMPARE(label("Label32")->text(), QStringLiteral("Constant Current Soft Starter"));
        platform_.clear();

        // The full recalculation meets the same bad box and reports it once, not once per later
        // row.
        clickBackground();
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|'y' is not a valid floating point value."));
        const TSpeedPoints &points = w_->state().SpeedPoints;
        // Rows 0 to 3 were recalculated: row 0's current is in place and row 3 has speed 30.
        QCOMPARE(points[0].MotorCurrent, 600.0);
        QCOMPARE(points[3].Speed, 30.0);
        for (int row = 4; row < kCurveRowCount; ++row)
            QCOMPARE(points[static_cast<std::size_t>(row)].Speed, 0.0);
        // The lines still come from the rows before the error; row 0 alone gives the 325 %.
        QCOMPARE(label("Label32")->text(), QStringLiteral("Constant Current Soft Starter at 325%"));
    }

    // Rating boxes that cannot be read stop the recalculation, and the torque label keeps what the
    // last readable keystroke gave.
    void ratingErrorsStopTheRecalculation_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("torque"); // as the last keystroke that could be read left it
        // "5" alone gives 2-pole, 5 Hz, 300 rpm, so 9600 × 10 ÷ 300 = 320.0; "5." then fails as an
        // integer.
        QTest::newRow("frequency not an integer")
            << "freq" << "5.0" << "'5.' is not a valid integer value." << "320.0 NM";
        // A frequency of 0 is read but divides by zero, so the torque stays at 32.0.
        QTest::newRow("frequency 0") << "freq" << "0" << "Floating point division by zero."
                                     << "32.0 NM";
        QTest::newRow("power not a number")
            << "Power" << "x" << "'x' is not a valid floating point value." << "32.0 NM";
    }
    void ratingErrorsStopTheRecalculation()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, torque);
        openFromMenu();
        typeInto(w_->findChild<QLineEdit *>(boxName), typed);
        QVERIFY(!platform_.messages.isEmpty());
        QCOMPARE(platform_.messages[0].text, message);
        QCOMPARE(platform_.messages[0].title, QStringLiteral("Kelvara Calculations"));
        // Every keystroke recalculates: one box per failing keystroke, never one per row.
        QVERIFY(platform_.messages.size() <= typed.size());
        QCOMPARE(label("OutTorque")->text(), torque);
    }

    // With the power also 0 the torque is 0 ÷ 0, reported as an invalid operation, where 10 ÷ 0 in
    // the rows above gave division by zero.
    void zeroPowerAtZeroFrequencyIsAnInvalidOperation()
    {
        openFromMenu();
        typeInto(edit("Power"), QStringLiteral("0"));
        platform_.clear();
        typeInto(edit("freq"), QStringLiteral("0"));
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Invalid floating point operation."));
    }

    // Row inputs and the results, with and without the red flag, that row 2 must show.
    void rowResultsAndTheirColours_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("motorTorque");
        QTest::addColumn<QString>("loadTorque");
        QTest::addColumn<QString>("startCurrent");
        QTest::addColumn<QString>("startVolt");
        QTest::addColumn<bool>("red");
        // 500 × √(150 / 100) = 612.4 %, voltage √1.5 = 122 %: load above motor torque turns both
        // result boxes red.
        QTest::newRow("load above motor torque") << "500" << "100" << "150" << "612%" << "122%"
                                                 << true;
        // With equal torques the voltage is exactly 100 % and the row is not flagged.
        QTest::newRow("load equal to motor torque") << "500" << "100" << "100" << "500%"
                                                    << "100%" << false;
        // A row of no motor torque shows "0" without the sign; the other zero rows are the
        // model's (CalculateSpeedPoint.WorkedRows).
        QTest::newRow("no motor torque") << "600" << "0" << "40" << "0" << "0" << false;
    }
    void rowResultsAndTheirColours()
    {
        QFETCH(QString, current);
        QFETCH(QString, motorTorque);
        QFETCH(QString, loadTorque);
        QFETCH(QString, startCurrent);
        QFETCH(QString, startVolt);
        QFETCH(bool, red);
        openFromMenu();
        // A red result first, so that a row which should reset it shows that it does.
        typeRow(2, QStringLiteral("500"), QStringLiteral("100"), QStringLiteral("150"));
        QVERIFY(isRed(box(SC, 2)));
        typeRow(2, current, motorTorque, loadTorque);
        QVERIFY(platform_.messages.isEmpty());
        QCOMPARE(box(SC, 2)->text(), startCurrent);
        QCOMPARE(box(SVolt, 2)->text(), startVolt);
        for (Column c : {SC, SVolt}) {
            QCOMPARE(isRed(box(c, 2)), red);
            QCOMPARE(onButtonFace(box(c, 2)), !red);
        }
        const TSpeedPoint &point = w_->state().SpeedPoints[2];
        // Row 2's speed is 20 %, whatever was typed.
        QCOMPARE(point.Speed, 20.0);
        // Only the no-motor-torque case shows "0"; there the model's two results must be zero as
        // well.
        if (startCurrent.startsWith(QLatin1Char('0')))
            QCOMPARE(point.MinStartCurrent + point.MinStartVolt, 0.0);
        // The other rows are untouched.
        QCOMPARE(box(SC, 0)->text(), QStringLiteral("310%"));
        // Row 1 was never typed in and keeps its unflagged face.
        QVERIFY(onButtonFace(box(SC, 1)));
    }

    // Rows typed over the defaults, then the three starter lines and their red flags after a full
    // recalculation.
    void starterLines_data()
    {
        QTest::addColumn<QStringList>("rows"); // "row,current,motor torque,load torque"
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<bool>>("red");
        // Motor torque 0 in row 0 and every other row already 0: no row needs anything, so the
        // soft starter shows 0 % and the autotransformer its lowest tap, 50 %.
        QTest::newRow("every motor torque 0")
            << QStringList{"0,600,0,40"}
            << QStringList{"Constant Current Soft Starter at 0%",
                           "Star / Delta (Wye / Delta) starter",
                           "Auto Transformer on the 50% tap"}
            << QList<bool>{false, false, false};
        // Needs 122.47 × 1.05 = 128.6 % voltage: above full voltage, the star/delta 58 % and the
        // highest 80 % tap, so all three are red.
        QTest::newRow("load above motor torque at 20%")
            << QStringList{"2,500,100,150"}
            << QStringList{"Constant Current Soft Starter not suitable",
                           "Star / Delta (Wye / Delta) starter not suitable",
                           "Autotransformer not suitable"}
            << QList<bool>{true, true, true};
        // The soft starter's setting covers the 90% point too: 853.8 % × 1.05.
        QTest::newRow("greatest need at 90%")
            << QStringList{"9,900,100,90"}
            << QStringList{"Constant Current Soft Starter at 897%",
                           "Star / Delta (Wye / Delta) starter not suitable",
                           "Autotransformer not suitable"}
            << QList<bool>{false, true, true};
        // 600 × sqrt(30 / 150) = 268.3 %, voltage 44.7 % × 1.05 = 47.0 %.
        QTest::newRow("start voltage below 50%")
            << QStringList{"0,600,150,30"}
            << QStringList{"Constant Current Soft Starter at 282%",
                           "Star / Delta (Wye / Delta) starter",
                           "Auto Transformer on the 50% tap"}
            << QList<bool>{false, false, false};
    }
    void starterLines()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, lines);
        QFETCH(QList<bool>, red);
        openFromMenu();
        // Each entry is "row,current,motor torque,load torque"; the first field picks the row.
        for (const QString &row : rows) {
            const QStringList f = row.split(QLatin1Char(','));
            typeRow(f[0].toInt(), f[1], f[2], f[3]);
        }
        // Lines are only brought up to date by the full recalculation the background click runs.
        clickBackground();
        QVERIFY(platform_.messages.isEmpty());
        QCOMPARE(shownStarterLines(), lines);
        QCOMPARE((QList<bool>{textIsRed(label("Label32")), textIsRed(label("Label34")),
                              textIsRed(label("Label33"))}),
                 red);
    }

    // A number typed over a box passes through texts that are no number yet: none of them is an
    // error, the row shows no result until the number is complete, and the starter lines say
    // that they wait for it.
    void typingANumberShowsNoErrorOnTheWay_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("waitsFor"); // the box in words, as the starter lines say it
        QTest::addColumn<QString>("startCurrent");
        QTest::addColumn<QString>("startVolt");
        // 650 × √(40 / 150) = 335.7, shown as 336 %.
        QTest::newRow("DOL current 650") << "MI0" << "650" << "the DOL current at 0 % (empty)"
                                         << "336%" << "52%";
        // Passes through "1" and "1e"; 1e2 is 100, so 600 × √(40 / 100) = 379 % and √0.4 = 63 %.
        QTest::newRow("DOL torque 1e2") << "MT0" << "1e2" << "the DOL torque at 0 % (empty)"
                                        << "379%" << "63%";
        // Passes through ".", ".4", ".4e" and ".4e+"; .4e+2 is 40, the default.
        QTest::newRow("load torque .4e+2") << "LT0" << ".4e+2" << "the load torque at 0 % (empty)"
                                           << "310%" << "52%";
        // A load of minus zero needs no torque: 0 % current and 0 % voltage.
        QTest::newRow("load torque -0") << "LT0" << "-0" << "the load torque at 0 % (empty)"
                                        << "0%" << "0%";
        // The rows are in per cent, so a new rating leaves them unchanged.
        QTest::newRow("power 15") << "Power" << "15" << "the power (empty)" << "310%" << "52%";
        QTest::newRow("frequency 60") << "freq" << "60" << "the line frequency (empty)" << "310%"
                                      << "52%";
    }
    void typingANumberShowsNoErrorOnTheWay()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, waitsFor);
        QFETCH(QString, startCurrent);
        QFETCH(QString, startVolt);
        openFromMenu();
        // Recalculates first, so the starter lines hold settings that the waiting state must keep.
        clickBackground();
        // Snapshot of row 0's point, to show that an emptied box leaves the model untouched.
        const TSpeedPoint before = w_->state().SpeedPoints[0];
        QLineEdit *input = edit(boxName.toLatin1().constData());
        test::focus(input);
        input->selectAll();
        // Backspace over the selection leaves the box empty, an unfinished number that raises no
        // message.
        pressKey(Qt::Key_Backspace);

        QCOMPARE(input->text(), QString());
        QVERIFY(platform_.messages.isEmpty());
        QCOMPARE(box(SC, 0)->text(), QString());
        QCOMPARE(box(SVolt, 0)->text(), QString());
        QVERIFY(onButtonFace(box(SC, 0)));
        // Emptying one of row 0's boxes blanks its results on screen but keeps the model's values.
        QCOMPARE(w_->state().SpeedPoints[0].MotorCurrent, before.MotorCurrent);
        QCOMPARE(w_->state().SpeedPoints[0].MinStartCurrent, before.MinStartCurrent);
        QVERIFY(accessibleText(box(SC, 0), QAccessible::Description)
                    .startsWith(QStringLiteral("no result yet: ") + waitsFor));
        // The lines keep what the rows last gave and say, in italics and in words, what they
        // wait for.
        QCOMPARE(label("Label32")->text(), QStringLiteral("Constant Current Soft Starter at 325%"));
        for (QLabel *line : {label("Label32"), label("Label34"), label("Label33")}) {
            QVERIFY(line->font().italic());
            QVERIFY2(accessibleText(line, QAccessible::Description)
                         .contains(QStringLiteral("Waiting for ") + waitsFor),
                     qPrintable(accessibleText(line, QAccessible::Description)));
            QVERIFY(line->toolTip().contains(QStringLiteral("Waiting for ") + waitsFor));
        }

        typeText(typed);
        // Tab moves focus out; a complete number must then clear the waiting state of all three
        // lines.
        pressKey(Qt::Key_Tab);
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));
        QCOMPARE(box(SC, 0)->text(), startCurrent);
        QCOMPARE(box(SVolt, 0)->text(), startVolt);
        for (QLabel *line : {label("Label32"), label("Label34"), label("Label33")}) {
            QVERIFY(!line->font().italic());
            QVERIFY(!accessibleText(line, QAccessible::Description).contains(QLatin1String("Waiting")));
        }
    }

    // Texts that no further typing can make a number, for which the message comes on the keystroke
    // itself.
    void aTextThatCanNeverBeANumberGivesTheMessageAtOnce_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("current 12a") << "MI0" << "12a" << "'12a' is not a valid floating point value.";
        QTest::newRow("torque 1e5e") << "MT3" << "1e5e" << "'1e5e' is not a valid floating point value.";
        QTest::newRow("power x") << "Power" << "x" << "'x' is not a valid floating point value.";
        // A dot can never make an integer, so "5." in the frequency fails at once.
        QTest::newRow("frequency 5.") << "freq" << "5." << "'5.' is not a valid integer value.";
    }
    void aTextThatCanNeverBeANumberGivesTheMessageAtOnce()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        openFromMenu();
        QLineEdit *input = edit(boxName.toLatin1().constData());
        test::focus(input);
        input->selectAll();
        pressKey(Qt::Key_Backspace);
        typeText(typed);
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(test::lastMessage(platform_), QStringLiteral("Kelvara Calculations|") + message);
        // The message leaves focus in the box, so the user can correct it.
        QCOMPARE(QApplication::focusWidget(), input);
        // Leaving the box adds nothing: the message was given.
        pressKey(Qt::Key_Tab);
        QCOMPARE(platform_.messages.size(), 1);
    }

    // A number left unfinished gives its message when the focus leaves the box, once.
    void leavingAnUnfinishedNumberGivesTheMessageOnce_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // An emptied box counts as unfinished and is reported, as '', when focus leaves.
        QTest::newRow("current emptied") << "MI3" << "" << "'' is not a valid floating point value.";
        QTest::newRow("torque 1e") << "MT0" << "1e" << "'1e' is not a valid floating point value.";
        QTest::newRow("load -") << "LT9" << "-" << "'-' is not a valid floating point value.";
        QTest::newRow("power .") << "Power" << "." << "'.' is not a valid floating point value.";
        QTest::newRow("frequency -") << "freq" << "-" << "'-' is not a valid integer value.";
        QTest::newRow("full-load current emptied") << "Edit1" << "" << "'' is not a valid floating point value.";
    }
    void leavingAnUnfinishedNumberGivesTheMessageOnce()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        openFromMenu();
        QLineEdit *input = edit(boxName.toLatin1().constData());
        test::focus(input);
        input->selectAll();
        pressKey(Qt::Key_Backspace);
        typeText(typed);
        QVERIFY(platform_.messages.isEmpty());
        pressKey(Qt::Key_Tab);
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(test::lastMessage(platform_), QStringLiteral("Kelvara Calculations|") + message);
        QVERIFY(QApplication::focusWidget() != input);
        // Back into the box and out again with the same text: the message is not repeated.
        test::focus(input, Qt::BacktabFocusReason);
        pressKey(Qt::Key_Tab);
        QCOMPARE(platform_.messages.size(), 1);
        // A new text that is still unfinished is a new entry.
        test::focus(input);
        input->selectAll();
        // A different unfinished text is reported again; the box must remember only the last text
        // it reported.
        typeText(QStringLiteral("+"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(platform_.messages.size(), 2);
        QVERIFY(test::lastMessage(platform_).contains(QLatin1String("'+' is not a valid")));
    }

    // A menu command run while a box holds an unfinished number gives the message first and
    // stops; run again, it does its work.
    void aCommandWithAnUnfinishedNumberGivesTheMessageOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Graph, Direct On Line") << "MinimumStartCurrent1";
        QTest::newRow("Graph, Star / Delta") << "StarDelta1";
        QTest::newRow("File, Save Load") << "SaveLoadData1";
        QTest::newRow("File, Open Motor") << "OpenMotor1";
        QTest::newRow("Help, Contents") << "Contents1";
    }
    void aCommandWithAnUnfinishedNumberGivesTheMessageOnce()
    {
        QFETCH(QString, command);
        openFromMenu();
        typeInto(box(LT, 2), QStringLiteral("1e"));
        QVERIFY(platform_.messages.isEmpty());
        // Did the command run: a second modal window beside this one, a file dialog, or a help
        // request.
        const auto ran = [this] {
            return platform_.modalWindows.size() > 1 || !platform_.fileDialogs.isEmpty()
                   || !platform_.helpRequests.isEmpty();
        };
        // The first trigger finds the unfinished "1e" in LT2, reports it and does nothing else.
        action(command.toLatin1().constData())->trigger();
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|'1e' is not a valid floating point value."));
        QVERIFY(!ran());
        // The second trigger does its work and does not report "1e" again, since that text was
        // already reported.
        action(command.toLatin1().constData())->trigger();
        QCOMPARE(platform_.messages.size(), 1);
        QVERIFY(ran());
    }

    // What a screen reader hears on each result box and starter line: the result, why the row
    // is red, why a starter suits or not, with the currents in amperes.
    void resultsAndStartersSayWhyInWords()
    {
        openFromMenu();
        typeRow(2, QStringLiteral("500"), QStringLiteral("100"), QStringLiteral("150"));
        clickBackground();
        QVERIFY(platform_.messages.isEmpty());

        const QString startCurrentHint =
            QStringLiteral("Start Current to develop torque equal to load Torque.");
        const QString red = QString::fromLatin1(kRedRowReason);
        const struct {
            Column column;
            int row;
            QString reason;
            QString hint;
        } boxes[] = {
            {SC, 0, QStringLiteral("310 %: 62 A at 20 A full-load current"), startCurrentHint},
            {SVolt, 0, QStringLiteral("52 % of rated voltage develops the load torque at 0 % speed"),
             QStringLiteral("Start Voltage to develop Torque equal to load Torque.")},
            {SC, 2, QStringLiteral("612 %: 122 A at 20 A full-load current; ") + red,
             startCurrentHint},
            {SC, 5, QStringLiteral("no result: the motor develops no torque at 50 % speed"),
             startCurrentHint},
        };
        for (const auto &b : boxes) {
            QLineEdit *result = box(b.column, b.row);
            // The tooltip puts the hint first, the accessible description puts the reason first;
            // both must agree with the same two texts.
            QCOMPARE(result->toolTip(), b.hint + QLatin1Char('\n') + b.reason);
            QCOMPARE(accessibleText(result, QAccessible::Description),
                     b.reason + QStringLiteral(". ") + b.hint);
        }
        QVERIFY(isRed(box(SC, 2)));

        const struct {
            const char *name;
            QString text;
            QString reason;
        } lines[] = {
            {"Label32", QStringLiteral("Constant Current Soft Starter not suitable"),
             QStringLiteral("not suitable: needs 128.6 % voltage, more than the full voltage a "
                            "soft starter can give")},
            {"Label34", QStringLiteral("Star / Delta (Wye / Delta) starter not suitable"),
             QStringLiteral("not suitable: needs 128.6 % voltage, a star/delta starter gives 58 %")},
            {"Label33", QStringLiteral("Autotransformer not suitable"),
             QStringLiteral("not suitable: needs 128.6 % voltage, the highest tap gives 80 %")},
        };
        for (const auto &line : lines) {
            QLabel *l = label(line.name);
            QCOMPARE(l->text(), line.text);
            QVERIFY(textIsRed(l));
            QCOMPARE(l->toolTip(), line.reason);
            // The verdict is said once: the line's words end with it, the description says why.
            QCOMPARE(accessibleText(l, QAccessible::Name), line.text);
            // The description drops "not suitable: ", since the line's name already ends with that
            // verdict.
            QCOMPARE(accessibleText(l, QAccessible::Description),
                     line.reason.mid(QStringLiteral("not suitable: ").size()));
        }

        // A suitable soft starter gives its setting in amperes.
        typeRow(2, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
        QCOMPARE(label("Label32")->toolTip(),
                 QStringLiteral("setting 325 % = 65.1 A: the largest start current needed, with "
                                "a 5 % margin"));
    }

    // While the power is retyped the full-load torque and every row wait for it; the unit
    // question waits too.
    void aRatingBeingTypedLeavesTheRowsWaiting()
    {
        openFromMenu();
        clickBackground();
        // An empty typeInto just focuses and selects; the Backspace below then empties the box.
        typeInto(edit("Power"), QString());
        pressKey(Qt::Key_Backspace);
        QVERIFY(platform_.messages.isEmpty());
        QCOMPARE(label("OutTorque")->text(), QString());
        QCOMPARE(accessibleText(label("OutTorque"), QAccessible::Description),
                 QStringLiteral("no result yet: the power (empty) is still being typed"));
        // All ten result boxes are blank, while the stored rated torque keeps its last value of
        // 32.
        QCOMPARE(column(SC), QStringList(kCurveRowCount, QString()));
        QCOMPARE(w_->state().RatedTorque, 32.0);
        QVERIFY(label("Label33")->toolTip().contains(QLatin1String("Waiting for the power (empty)")));

        // Choosing a unit takes the focus from the power, which gives its message; nothing can
        // be converted before the power is known.
        platform_.answers = {true};
        // The click moves focus off the empty power box, so the empty power is reported and no
        // question is asked.
        test::clickListRow(unitList("MTorqueUnits"), 1);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|'' is not a valid floating point value."));
        QVERIFY(platform_.questions.isEmpty());
        // The motor-torque column is not converted while the power is unknown.
        QCOMPARE(box(MT, 0)->text(), QStringLiteral("150"));

        test::focus(edit("Power"));
        // Typing "5" makes the power known: the held question is asked then, and the torque is
        // 9600 × 5 ÷ 3000 = 16.0.
        typeText(QStringLiteral("5"));
        QCOMPARE(platform_.questions.size(), 1);
        QCOMPARE(label("OutTorque")->text(), QStringLiteral("16.0 NM"));
        // Converted against the new rating: 150 % of 16 N m = 24.00.
        QCOMPARE(box(MT, 0)->text(), QStringLiteral("24.00"));
        QCOMPARE(box(SC, 0)->text(), QStringLiteral("310%"));
        QCOMPARE(platform_.messages.size(), 1);
        QVERIFY(!label("Label33")->font().italic());
    }

    // The full-load current is read only when focus leaves its box, not on each keystroke.
    void fullLoadCurrentTakesEffectWhenTheFocusLeaves()
    {
        openFromMenu();
        // The 600 stays and is read as 600 A, 3000 % of 20 A, giving 1549 %.
        platform_.answers = {false}; // 600 now read as 600 A, 3000 % of 20 A
        test::clickListRow(unitList("MCurrentUnits"), 1);
        QCOMPARE(box(SC, 0)->text(), QStringLiteral("1549%"));
        typeInto(edit("Edit1"), QStringLiteral("40"));
        // Typing 40 alone changes nothing.
        QCOMPARE(box(SC, 0)->text(), QStringLiteral("1549%"));
        pressKey(Qt::Key_Tab);
        // Tab order puts the current-units list after the full-load current box.
        QCOMPARE(QApplication::focusWidget(), unitList("MCurrentUnits"));
        // 600 A is 1500 % of 40 A, and 1500 × √(40 / 150) = 775 %.
        QCOMPARE(box(SC, 0)->text(), QStringLiteral("775%"));
        // Moving focus into the list does not ask a second question.
        QCOMPARE(platform_.questions.size(), 1);
    }

    void namesHintsAndHelpContexts()
    {
        // Without opening, the radio buttons have no layout, and the HP-above-KW check below
        // depends on their positions.
        openFromMenu(); // lays the radio buttons out
        // One check per control: accessible name, tooltip and help context together.
        const auto check = [](QWidget *control, const QString &name, const QString &hint,
                              int context) {
            QCOMPARE(control->accessibleName(), name);
            QCOMPARE(control->toolTip(), hint);
            QCOMPARE(helpContext(control), context);
        };
        check(edit("Power"), "Motor Capacity (kW)", "Rated Motor Power", 1701);
        check(edit("freq"), "Line Frequency (Hz)", "50/60Hz", 1702);
        check(edit("Edit1"), "Motor Full Load Current (A)", "Rated Motor Current", 1703);
        check(unitList("MCurrentUnits"), "DOL Current Units", "Full Voltage Start Current Units.", 1704);
        check(unitList("MTorqueUnits"), "DOL Torque Units", "Full Voltage Start Torque Units.", 1705);
        check(unitList("LTorqueUnits"), "Load Torque Units", "Load Torque Units.", 21);
        QCOMPARE(label("OutTorque")->accessibleName(), QStringLiteral("Full Load Torque (Nm)"));
        QCOMPARE(helpContext(control(QStringLiteral("Panel3"))), 1702);

        const QStringList captions{"2 Pole", "4 Pole", "6 Pole", "8 Pole", "10 Pole", "12 Pole"};
        const QList<QRadioButton *> poles =
            control(QStringLiteral("Poles"))->findChildren<QRadioButton *>();
        QCOMPARE(poles.size(), captions.size());
        for (qsizetype i = 0; i < captions.size(); ++i) {
            QCOMPARE(poles[i]->text(), captions[i]);
            // Each pole button's name is "Select" plus its caption without the space, e.g.
            // "Select12Pole".
            QCOMPARE(poles[i]->objectName(), QStringLiteral("Select") + QString(captions[i]).remove(' '));
            QCOMPARE(helpContext(poles[i]), 1701);
        }
        QCOMPARE(radio("SelectHP")->text(), QStringLiteral("HP"));
        QCOMPARE(radio("SelectKW")->text(), QStringLiteral("KW"));
        QVERIFY(radio("SelectHP")->y() < radio("SelectKW")->y());
        QCOMPARE(control<QGroupBox>(QStringLiteral("SuitStarter"))->title(), QStringLiteral("Suitable Starters"));

        // Column prefixes and the headings that start each box's accessible name, in Column order.
        const std::array<std::pair<const char *, const char *>, 5> columns{{
            {"MI", "DOL Current"},
            {"MT", "DOL Torque"},
            {"LT", "Load Torque"},
            {"SC", "Minimum Start Current"},
            {"SVolt", "Minimum Start Voltage"},
        }};
        const QStringList hints{"Full Voltage Start Current Curve.",
                                "Full Voltage Start Torque Curve.", "Load Torque Curve.",
                                "Start Current to develop torque equal to load Torque.",
                                "Start Voltage to develop Torque equal to load Torque."};
        // Help contexts by column; the load column and both result columns share 21.
        const QList<int> contexts{1704, 1705, 21, 21, 21};
        for (int row = 0; row < kCurveRowCount; ++row) {
            for (int c = 0; c < 5; ++c) {
                QLineEdit *b = box(static_cast<Column>(c), row);
                const auto &[prefix, heading] = columns[static_cast<std::size_t>(c)];
                QCOMPARE(b->objectName(), QString::fromLatin1(prefix) + QString::number(row));
                // The inputs say the unit chosen in their column's list, per cent at first;
                // the results are always in per cent.
                check(b, QString::fromLatin1(heading) + QStringLiteral(" %1% (%)").arg(row * 10),
                      hints[c], contexts[c]);
                // Result columns are read-only and cannot take focus, which keeps them out of the
                // tab order checked below; input columns are bold.
                QCOMPARE(b->isReadOnly(), c >= SC);
                QCOMPARE(b->focusPolicy(), c >= SC ? Qt::NoFocus : Qt::StrongFocus);
                QCOMPARE(b->font().bold(), c < SC);
                // No validator blocks keys; bad texts reach the window and are reported by the
                // messages the typing tests check.
                QVERIFY(!b->validator());
            }
            QCOMPARE(speedLabel(row)->text(),
                     QStringLiteral("%1%").arg(row * 10));
        }
        // Each box's name is its own.
        QCOMPARE(w_->findChildren<QLineEdit *>(QStringLiteral("SVolt9")).size(), 1);
    }

    // Starting from the power box, Tab must visit each input once in this order and skip the
    // read-only result columns.
    void tabVisitsTheInputsInOrder()
    {
        openFromMenu();
        // Only the checked radio button of each group is a tab stop, so KW and 2 Pole stand for
        // their groups.
        QStringList expected{"SelectKW", "Select2Pole", "freq", "Edit1", "MCurrentUnits"};
        for (int row = 0; row < kCurveRowCount; ++row)
            expected << QStringLiteral("MI%1").arg(row);
        expected << "MTorqueUnits";
        for (int row = 0; row < kCurveRowCount; ++row)
            expected << QStringLiteral("MT%1").arg(row);
        expected << "LTorqueUnits";
        for (int row = 0; row < kCurveRowCount; ++row)
            expected << QStringLiteral("LT%1").arg(row);

        test::focus(edit("Power"));
        QStringList visited;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            pressKey(Qt::Key_Tab);
            // Assumes some widget has focus after every Tab.
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
        QVERIFY(platform_.messages.isEmpty());
        QVERIFY(platform_.questions.isEmpty());
    }

    // Every menu item's caption, object name and enabled state.
    void menusHoldEveryItem()
    {
        const QMenuBar *bar = control<QMenuBar>(QStringLiteral("MainMenu1"));
        QCOMPARE(captions(bar->actions()), (QStringList{"File", "Graph", "Help"}));
        // The curve-table and report commands follow the file commands after a separator of
        // their own, then the report's details after another, before N1 and Exit.
        QCOMPARE(captions(menu("File1")->actions()),
                 (QStringList{"Open Load", "Open Motor", "Save Load", "Save Motor", "-",
                              QStringLiteral("Import Curves\u2026"),
                              QStringLiteral("Export Table (CSV)\u2026"), "Copy Results",
                              QStringLiteral("Export Report\u2026"), QStringLiteral("Print\u2026"),
                              "-", QStringLiteral("Report Details\u2026"), "-",
                              QStringLiteral("Add to Job\u2026"), "-", "Exit"}));
        QCOMPARE(names(menu("File1")->actions()),
                 (QStringList{"OpenLoad1", "OpenMotor1", "SaveLoadData1", "SaveMotorData1", "N2",
                              "ImportCurves1", "ExportTable1", "CopyResults", "ExportReport",
                              "PrintReport", "N4", "ReportDetails", "JobSeparator1",
                              "AddToJob", "N1", "Exit1"}));
        // The graph commands, then the starting study after a separator.
        QCOMPARE(captions(menu("Graph1")->actions()).mid(0, 4),
                 (QStringList{"Direct On Line", "Soft Starter", "Autotransformer",
                              "Star / Delta"}));
        // Only items 0 and 3 are checked by name, since items 1 and 2 open the soft-starter and
        // autotransformer submenus checked below.
        QCOMPARE(names(menu("Graph1")->actions()).mid(0, 1)
                     + names(menu("Graph1")->actions()).mid(3, 1),
                 (QStringList{"MinimumStartCurrent1", "StarDelta1"}));
        QCOMPARE(captions(menu("Graph1")->actions()).mid(4),
                 (QStringList{"-", QString::fromUtf8("Starting Study\u2026")}));
        QCOMPARE(names(menu("Graph1")->actions()).mid(5), QStringList{"StartingStudy1"});
        QCOMPARE(menu("SoftStarter1")->objectName(), QStringLiteral("SoftStarter1"));
        QCOMPARE(captions(menu("SoftStarter1")->actions()),
                 (QStringList{"200%", "250%", "300%", "350%", "400%", "450%", "500%", "550%",
                              "600%"}));
        // Each soft-starter item is named "N", its percent and "1", which the graph test builds
        // from the percent.
        QCOMPARE(names(menu("SoftStarter1")->actions()),
                 (QStringList{"N2001", "N2501", "N3001", "N3501", "N4001", "N4501", "N5001",
                              "N5501", "N6001"}));
        QCOMPARE(menu("Autotransformer1")->objectName(), QStringLiteral("Autotransformer1"));
        QCOMPARE(captions(menu("Autotransformer1")->actions()), (QStringList{"50%", "66%", "80%"}));
        QCOMPARE(names(menu("Autotransformer1")->actions()), (QStringList{"N501", "N661", "N801"}));
        QCOMPARE(captions(menu("Help1")->actions()), (QStringList{"Contents", "Introduction"}));
        QCOMPARE(names(menu("Help1")->actions()), (QStringList{"Contents1", "Introduction1"}));
        for (QMenu *m : {menu("File1"), menu("Graph1"), menu("SoftStarter1"),
                         menu("Autotransformer1"), menu("Help1")})
            for (const QAction *item : m->actions())
                QVERIFY2(item->isEnabled(), qPrintable(item->text()));
        // The menu bar sits above the 607 by 435 client area, not over it.
        QCOMPARE(control(QStringLiteral("Panel1"))->y(), bar->height());
        QCOMPARE(w_->height(), bar->height() + 435);
    }

    // Each Graph command hands the speed points to the graph window with its starter and shows
    // it modal under the starter's caption.
    void graphCommandsOpenTheGraphForTheirStarter_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("caption");
        // Captions start with two spaces, as the starter table's captions do.
        QTest::newRow("direct on line") << "MinimumStartCurrent1" << 1
                                        << "  Direct On Line Starter curves";
        // Nine soft starters from 200 % to 600 % in steps of 50, coded 2 to 10: i = 4 gives 400 %
        // and code 6.
        for (int i = 0; i < 9; ++i) {
            const int percent = 200 + 50 * i;
            QTest::addRow("soft starter %d%%", percent)
                << QStringLiteral("N") + QString::number(percent) + QStringLiteral("1") << 2 + i
                << QStringLiteral("  Constant Current Soft Starter at %1% current").arg(percent);
        }
        QTest::newRow("autotransformer 50%") << "N501" << 20 << "  Autotransformer Starter on 50% Tap";
        QTest::newRow("autotransformer 66%") << "N661" << 21 << "  Autotransformer Starter on 66% Tap";
        QTest::newRow("autotransformer 80%") << "N801" << 22 << "  Autotransformer Starter on 80% Tap";
        // Star/delta has code 25, after the three autotransformer codes 20 to 22.
        QTest::newRow("star / delta") << "StarDelta1" << 25 << "  Star / Delta Starter";
    }
    void graphCommandsOpenTheGraphForTheirStarter()
    {
        QFETCH(QString, command);
        QFETCH(int, code);
        QFETCH(QString, caption);
        openFromMenu();
        clickBackground(); // the defaults' speed points, as the first recalculation gives them
        // Found by name, because a data row's command may be a submenu item.
        auto *action = w_->findChild<QAction *>(command);
        QVERIFY(action);
        action->trigger();
        const TGraphMinCurrent &graph = windows_->get<TGraphMinCurrent>();
        QCOMPARE(platform_.modalWindows.last(), QStringLiteral("GraphMinCurrent"));
        QVERIFY(graph.isVisible());
        QCOMPARE(graph.windowTitle(), caption);
        QCOMPARE(graph.graphState().StartMethod, code);
        // The graph must hold a copy of every point, index 10 included, field by field through
        // pointers to members.
        for (int i = 0; i < kSpeedPointCount; ++i) {
            const TSpeedPoint &given = w_->state().SpeedPoints[static_cast<std::size_t>(i)];
            const TSpeedPoint &copied = graph.graphState().GraphSpeedPoints[static_cast<std::size_t>(i)];
            for (double TSpeedPoint::*field :
                 {&TSpeedPoint::Speed, &TSpeedPoint::MotorCurrent, &TSpeedPoint::MotorTorque,
                  &TSpeedPoint::LoadTorque, &TSpeedPoint::MinStartCurrent,
                  &TSpeedPoint::MinStartVolt})
                QCOMPARE(copied.*field, given.*field);
        }
        QCOMPARE(graph.graphState().GraphSpeedPoints[0].MotorCurrent, 600.0); // the defaults
        // The rating goes along, for reading the curves in amperes and newton metres.
        QCOMPARE(graph.graphState().rating.current, 20.0);
        QCOMPARE(graph.graphState().rating.torque, 32.0);
        // The graph's description starts with its caption without the leading spaces, followed by
        // a full stop.
        QVERIFY(graph.accessibleDescription().startsWith(caption.trimmed() + QLatin1Char('.')));
    }

    // The recording platform logs each help request as a command, number and file text.
    void helpMenuAndHelpKeyAskTheViewer()
    {
        openFromMenu();
        action("Contents1")->trigger();
        action("Introduction1")->trigger();
        QCOMPARE(platform_.helpRequestTexts(),
                 (QStringList{QStringLiteral("Finder 0 Kelvara.Hlp"),
                              QStringLiteral("Context 1023 Kelvara.Hlp")}));
        platform_.helpRequests.clear();

        // The help key comes as a pop-up at the control's corner.
        auto *freq = w_->findChild<QLineEdit *>(QStringLiteral("freq"));
        test::focus(freq);
        // F1 on a control gives a pop-up at the control's own help context, 1702 for the frequency
        // box.
        QTest::keyClick(freq, Qt::Key_F1);
        QCOMPARE(platform_.helpRequestTexts().size(), 2);
        QCOMPARE(platform_.helpRequestTexts().last(), QStringLiteral("ContextPopup 1702 Kelvara.Hlp"));
        // The pop-up request also carries a position: the box's top-left corner in global
        // coordinates.
        QCOMPARE(unpackHelpPoint(platform_.helpRequests.front().data), freq->mapToGlobal(QPoint(0, 0)));
    }

    // Exit hides the window and ends its modal run; reopening finds texts, units and results as
    // they were.
    void exitHidesAndReopeningKeepsEverything()
    {
        openFromMenu();
        platform_.answers = {true};
        test::clickListRow(unitList("MTorqueUnits"), 1);
        typeInto(box(LT, 1), QStringLiteral("25"));
        const QStringList torques = column(MT);
        const QStringList results = column(SC);

        // Opens the window through the main command as a modal run and triggers Exit from inside
        // it.
        const test::ModalRun run = test::runModal(mainCommand("MotorStarting1"), w_,
                                                  platform_, [this] { action("Exit1")->trigger(); });
        QVERIFY(run.wasModal);
        QVERIFY(run.closedByUser);
        QVERIFY(w_->isHidden());

        openFromMenu();
        QCOMPARE(column(MT), torques);
        QCOMPARE(column(SC), results);
        QCOMPARE(box(LT, 1)->text(), QStringLiteral("25"));
        QCOMPARE(unitList("MTorqueUnits")->currentRow(), 1);
        QCOMPARE(w_->state().LastMotorTorqueUnits, 1);
        // Reopening asks no new question: the remembered unit still matches the list's row.
        QCOMPARE(platform_.questions.size(), 1);
        QVERIFY(platform_.messages.isEmpty());
    }
};

// Provides the test executable's entry point for this fixture.
KELVARA_WINDOW_TEST_MAIN(TStartCurrentTest)
#include "tstartcurrent_test.moc"
