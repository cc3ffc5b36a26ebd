// The dissipation and voltage-drop windows, driven through their real widgets. Behaviour the two
// windows share runs once for each (a "window" column); the rest belongs to one of them.

#include "app/tform1.h"
#include "app/windows.h"
#include "busbar/tbbvoltdrop.h"
#include "busbar/tdissipation.h"
#include "support/windowtest.h"

#include <QPushButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSet>

#include <memory>

using namespace kelvara;
using kelvara::test::pressKey;
using kelvara::test::typeText;

namespace {

// This is the warning label's text when no current exceeds a rating: 40 spaces, the same as the
// model's warningLine gives for no warnings.
const QString kNoWarning(40, QLatin1Char(' '));
const QString kAluminiumWarning = QStringLiteral("Current Too High for Aluminium");
const QString kBothWarning = QStringLiteral("Current Too high for Alum. or Copper");

// A result field is flagged by setting its Base palette colour to pure red; only that role is
// compared.
bool isRed(const QWidget *field)
{
    return field->palette().color(QPalette::Base) == QColor(Qt::red);
}

// Normal means the Base colour the application palette gives this widget, so a field whose red
// background was restored passes and a red one fails.
bool isNormal(const QWidget *field)
{
    return field->palette().color(QPalette::Base)
           == QApplication::palette(field).color(QPalette::Base);
}

} // namespace

// QtTest runs each private slot once per row of its _data slot. Rows named Dissipation and
// bbVoltDrop drive the same steps through both windows, and the remaining slots exercise one
// window only. init and cleanup call createWindows and destroyWindows around every run.
class BusbarRunWindowsTest : public test::WindowTest {
    Q_OBJECT


    BusbarRunWindow *window(const QString &name) const
    {
        // Any name other than Dissipation selects the voltage-drop window, which is what the
        // bbVoltDrop rows rely on.
        if (name == QLatin1String("Dissipation"))
            return &windows_->get<TDissipation>();
        return &windows_->get<TbbVoltDrop>();
    }
    QAction *command(const QString &name) const
    {
        // These are the main-window menu actions that open each window; triggering one on an open
        // window resets its presets, as the exit test shows.
        if (name == QLatin1String("Dissipation"))
            return mainCommand("Dissipation1");
        return mainCommand("VoltageDrop1");
    }
    // Opens the window named in the current test row from the main menu.
    BusbarRunWindow *openFromMenu(const QString &name)
    {
        BusbarRunWindow *w = window(name);
        // A window that does not become active is only logged, so the test continues and its later
        // focus and text checks report the failure.
        if (!openByCommand(command(name), w))
            qWarning("window did not become active");
        return w;
    }
    TbbVoltDrop *openVoltDrop()
    {
        // The static_cast matches window(): the name bbVoltDrop resolves to the TbbVoltDrop
        // instance.
        return static_cast<TbbVoltDrop *>(openFromMenu(QStringLiteral("bbVoltDrop")));
    }
    // Types `text` over the whole of `field`: tabbing into a field selects all of it; in the
    // field that has the focus already, Ctrl+A does.
    static void typeInto(TCustomNumberEdit *field, const QString &text)
    {
        if (field->hasFocus())
            pressKey(Qt::Key_A, Qt::ControlModifier);
        else
            test::focus(field);
        // typeText sends key events to the focused widget, so the focus set above decides which
        // field receives them.
        typeText(text);
    }
    static void click(QWidget *button)
    {
        // Clicks 8 pixels from the left, halfway down, rather than at the centre; for a check box
        // or radio button, that point lies near the left edge where the indicator is drawn.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    // Every data table starts with this column; QFETCH(QString, window) reads it, and window()
    // maps it to an instance.
    static void addWindowColumn() { QTest::addColumn<QString>("window"); }

private slots:
    void init()
    {
        createWindows();
    }
    void cleanup() { destroyWindows(); }

    void firstOpeningShowsPresetsAndResults_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("aluminium");
        QTest::addColumn<QString>("copper");
        // Dissipation shows 4.7 and 3.1 with two decimals; the voltage-drop caption begins with a
        // space, and that window is 2 pixels shorter.
        QTest::newRow("Dissipation") << "Dissipation" << "Busbar Dissipation" << QSize(630, 350)
                                     << "4.70" << "3.10";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop" << " Busbar Calculated Voltage Drop"
                                    << QSize(630, 348) << "0.058" << "0.038";
    }
    void firstOpeningShowsPresetsAndResults()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QString, aluminium);
        QFETCH(QString, copper);
        // The window starts hidden, and the help file is set to another name first, so the
        // comparison after opening proves that opening switches it.
        QVERIFY(this->window(window)->isHidden());
        KelvaraApplication::instance()->setHelpFile(QStringLiteral("other"));

        BusbarRunWindow *w = openFromMenu(window);
        QCOMPARE(KelvaraApplication::instance()->helpFile(), QStringLiteral("Kelvara.HLP"));
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), size);
        // The presets are in metric units: 12 x 3 mm, 1 m, 80 A and 45 C, with both unit check
        // boxes checked.
        QCOMPARE(test::field(w, "ddwidth")->text(), QStringLiteral("12.0"));
        QCOMPARE(test::field(w, "ddthickness")->text(), QStringLiteral("3.0"));
        QCOMPARE(test::field(w, "ddlength")->text(), QStringLiteral("1.00"));
        QCOMPARE(test::field(w, "ddcurrent")->text(), QStringLiteral("80.0"));
        QCOMPARE(test::field(w, "ddAmbTemp")->text(), QStringLiteral("45"));
        QVERIFY(test::checkBox(w, "MetricCheckBox1")->isChecked());
        QVERIFY(test::checkBox(w, "MetricCheckBox2")->isChecked());
        QCOMPARE(test::field(w, "AlDissipation")->text(), aluminium);
        QCOMPARE(test::field(w, "CuDissipation")->text(), copper);
        QCOMPARE(test::label(w, "Label9")->text(), kNoWarning);
        QVERIFY(isNormal(test::field(w, "AlDissipation")));
        QVERIFY(isNormal(test::field(w, "CuDissipation")));
        // Focus lands on the width field, and the first calculation raised no message box.
        QCOMPARE(QApplication::focusWidget(), test::field(w, "ddwidth"));
        QVERIFY(platform_.messages.isEmpty());
    }

    void controlsCarryHintsHelpContextsAndNames_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("aluminiumHint");
        QTest::addColumn<QString>("copperHint");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("Dissipation") << "Dissipation" << "Power dissipated in Aluminium Busbar"
                                     << "Power Dissipated in Copper Busbar" << "Watts"
                                     << QSize(233, 201);
        QTest::newRow("bbVoltDrop") << "bbVoltDrop" << "Votage Drop in Aluminium Busbar"
                                    << "Voltage Drop in Copper Busbar" << "Volts"
                                    << QSize(233, 193);
    }
    // Reads the widgets without opening the window, so only what construction sets is compared;
    // both windows use the AlDissipation and CuDissipation names for their results, whatever those
    // hold.
    void controlsCarryHintsHelpContextsAndNames()
    {
        QFETCH(QString, window);
        QFETCH(QString, aluminiumHint);
        QFETCH(QString, copperHint);
        QFETCH(QString, unit);
        QFETCH(QSize, picture);
        BusbarRunWindow *w = this->window(window);
        const struct {
            TNumberEdit *field;
            const char *hint;
            int help;
            const char *name;
        } inputs[] = {
            {test::field(w, "ddwidth"), "Busbar Width", 2, "Width (mm)"},
            {test::field(w, "ddthickness"), "Busbar Thickness", 3, "Thickness (mm)"},
            {test::field(w, "ddlength"), "Busbar Length", 7, "Length (M)"},
            {test::field(w, "ddcurrent"), "Current through Busbar", 8, "Current (Amps)"},
            {test::field(w, "ddAmbTemp"), "Ambient Temperature around Busbar", 4,
             "Ambient Temp (C)"},
        };
        for (const auto &input : inputs) {
            // Each input carries a hint, a help context number, an accessible name and
            // StrongFocus, so it takes focus from both Tab and a click.
            QCOMPARE(input.field->toolTip(), QString::fromLatin1(input.hint));
            QCOMPARE(helpContext(input.field), input.help);
            QCOMPARE(input.field->accessibleName(), QString::fromLatin1(input.name));
            QCOMPARE(input.field->focusPolicy(), Qt::StrongFocus);
        }
        // The temperature field's limits are 0 to 90 in Celsius; the Fahrenheit test shows the
        // maximum becoming 194.
        QCOMPARE(test::field(w, "ddAmbTemp")->MinimumAllowedValue(), 0.0L);
        QCOMPARE(test::field(w, "ddAmbTemp")->MaximumAllowedValue(), 90.0L);
        QCOMPARE(test::field(w, "ddwidth")->MaximumAllowedValue(),
                 test::field(w, "ddwidth")->MinimumAllowedValue());

        QCOMPARE(test::field(w, "AlDissipation")->toolTip(), aluminiumHint);
        QCOMPARE(test::field(w, "CuDissipation")->toolTip(), copperHint);
        QCOMPARE(helpContext(test::field(w, "AlDissipation")), 9);
        QCOMPARE(helpContext(test::field(w, "CuDissipation")), 10);
        // Results are read-only and take focus only by click, which keeps them out of the Tab
        // chain; they stay empty until the window is opened and calculates.
        for (TNumberEdit *result :
             {test::field(w, "AlDissipation"), test::field(w, "CuDissipation")}) {
            QVERIFY(result->isReadOnly());
            QCOMPARE(result->focusPolicy(), Qt::ClickFocus);
            QCOMPARE(result->text(), QString());
        }
        QCOMPARE(test::label(w, "Label7")->text(), unit);
        QCOMPARE(test::label(w, "Label8")->text(), unit);
        // Label9 stays empty until a calculation writes the warning line, which is 40 spaces when
        // no rating is exceeded.
        QCOMPARE(test::label(w, "Label9")->text(), QString());
        QCOMPARE(test::button(w, "Button1")->text(), QStringLiteral("E&xit"));
        const QLabel *image = test::label(w, "Image1");
        QCOMPARE(image->size(), picture);
        // The picture must fit inside the label from its origin, so a resized label cannot clip
        // it.
        QVERIFY(image->rect().contains(QRect(QPoint(0, 0), image->pixmap().size())));

        // Every input, result and choice has a name of its own.
        QSet<QString> names;
        int controls = 0;
        // Only number edits and buttons count. A control's name is its accessible name or, without
        // one, its text property, as with the Exit button and the check boxes.
        for (QWidget *control : w->findChildren<QWidget *>()) {
            if (!qobject_cast<TCustomNumberEdit *>(control) && !qobject_cast<QAbstractButton *>(control))
                continue;
            ++controls;
            const QString name = control->accessibleName().isEmpty()
                                     ? control->property("text").toString()
                                     : control->accessibleName();
            QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
            names.insert(name);
        }
        // A duplicate name collapses in the set, so the count of distinct names falls below the
        // count of controls.
        QCOMPARE(names.size(), controls);
    }

    void tabOrderRunsThroughInputsExitAndSwitches_data()
    {
        addWindowColumn();
        QTest::newRow("Dissipation") << "Dissipation";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop";
    }
    void tabOrderRunsThroughInputsExitAndSwitches()
    {
        QFETCH(QString, window);
        BusbarRunWindow *w = openFromMenu(window);
        // Starting in ddwidth, Tab visits the other inputs, Exit, the temperature, the two unit
        // boxes and, in the voltage-drop window, the checked circuit, and then wraps to ddwidth;
        // the read-only results never take Tab focus.
        QList<QWidget *> expected{test::field(w, "ddthickness"), test::field(w, "ddlength"),
                                  test::field(w, "ddcurrent"),   test::button(w, "Button1"),
                                  test::field(w, "ddAmbTemp"),   test::checkBox(w, "MetricCheckBox1"),
                                  test::checkBox(w, "MetricCheckBox2")};
        if (auto *v = qobject_cast<TbbVoltDrop *>(w))
            expected.append(test::radioButton(v, "SingleBar"));
        expected.append(test::field(w, "ddwidth"));
        test::focus(test::field(w, "ddwidth"));
        for (QWidget *next : expected) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // Tab from the current field lands on Exit, and both windows recalculate: the dissipation
    // window's Exit button takes the key release, and in the voltage-drop window the field the
    // Tab left confirms its entry, as its Exit button reports no key release.
    void tabFromCurrentToExit_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("aluminium");
        QTest::addColumn<QString>("copper");
        QTest::newRow("Dissipation") << "Dissipation" << "4.70" << "3.10";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop"
                                    << "0.058"
                                    << "0.038";
    }
    void tabFromCurrentToExit()
    {
        QFETCH(QString, window);
        QFETCH(QString, aluminium);
        QFETCH(QString, copper);
        BusbarRunWindow *w = openFromMenu(window);
        typeInto(test::field(w, "ddcurrent"), QStringLiteral("80"));
        // Typing empties the results, so text present after the Tab shows that the Tab
        // recalculated.
        QCOMPARE(test::field(w, "AlDissipation")->text(), QString());
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), test::button(w, "Button1"));
        QCOMPARE(test::field(w, "AlDissipation")->text(), aluminium);
        QCOMPARE(test::field(w, "CuDissipation")->text(), copper);

        // Tab from Exit is released in the temperature field, an input of both windows.
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), test::field(w, "ddAmbTemp"));
        // Leaving Exit does not empty the results, as no input was edited.
        QVERIFY(!test::field(w, "AlDissipation")->text().isEmpty());
    }

    void enterInAnInputRecalculates_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("aluminium");
        // At 1.25 m, 4.6578 x 1.25 = 5.822 W, rounded to one decimal and shown as 5.80; the drop
        // is 0.058222 x 1.25 = 0.0728 V, shown as 0.073.
        QTest::newRow("Dissipation") << "Dissipation" << "5.80"; // 1.25 m
        QTest::newRow("bbVoltDrop") << "bbVoltDrop" << "0.073";
    }
    void enterInAnInputRecalculates()
    {
        QFETCH(QString, window);
        QFETCH(QString, aluminium);
        BusbarRunWindow *w = openFromMenu(window);
        typeInto(test::field(w, "ddlength"), QStringLiteral("1.25"));
        // Typing alone empties both results; Enter then confirms 1.25 and recalculates.
        QCOMPARE(test::field(w, "AlDissipation")->text(), QString());
        QCOMPARE(test::field(w, "CuDissipation")->text(), QString());
        pressKey(Qt::Key_Return);
        QCOMPARE(test::field(w, "ddlength")->Value(), 1.25L);
        QCOMPARE(test::field(w, "AlDissipation")->text(), aluminium);
        QVERIFY(!test::field(w, "CuDissipation")->text().isEmpty());
    }

    void currentAboveARatingWarns_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("copperRed");
        QTest::addColumn<QString>("aluminium");
        QTest::addColumn<QString>("copper");
        QTest::newRow("Dissipation, 120 A")
            << "Dissipation" << "120" << kAluminiumWarning << false << "10.50" << "6.90";
        QTest::newRow("Dissipation, 200 A")
            << "Dissipation" << "200" << kBothWarning << true << "29.10" << "19.20";
        QTest::newRow("bbVoltDrop, 120 A")
            << "bbVoltDrop" << "120" << kAluminiumWarning << false << "0.087" << "0.057";
        QTest::newRow("bbVoltDrop, 200 A")
            << "bbVoltDrop" << "200" << kBothWarning << true << "0.146" << "0.096";
    }
    void currentAboveARatingWarns()
    {
        QFETCH(QString, window);
        QFETCH(QString, current);
        QFETCH(QString, warning);
        QFETCH(bool, copperRed);
        QFETCH(QString, aluminium);
        QFETCH(QString, copper);
        BusbarRunWindow *w = openFromMenu(window);
        typeInto(test::field(w, "ddcurrent"), current);
        pressKey(Qt::Key_Return);
        QCOMPARE(test::label(w, "Label9")->text(), warning);
        // Aluminium turns red in every row; copper turns red only when both ratings are exceeded.
        QVERIFY(isRed(test::field(w, "AlDissipation")));
        QCOMPARE(isRed(test::field(w, "CuDissipation")), copperRed);
        QCOMPARE(isNormal(test::field(w, "CuDissipation")), !copperRed);
        QCOMPARE(test::field(w, "AlDissipation")->text(), aluminium);
        QCOMPARE(test::field(w, "CuDissipation")->text(), copper);

        // Editing empties the results and restores their backgrounds; the warning stays.
        typeText(QStringLiteral("0"));
        QCOMPARE(test::field(w, "AlDissipation")->text(), QString());
        QCOMPARE(test::field(w, "CuDissipation")->text(), QString());
        QVERIFY(isNormal(test::field(w, "AlDissipation")));
        QVERIFY(isNormal(test::field(w, "CuDissipation")));
        QCOMPARE(test::label(w, "Label9")->text(), warning);

        // Back to 80 A: the next calculation clears the warning.
        typeInto(test::field(w, "ddcurrent"), QStringLiteral("80"));
        pressKey(Qt::Key_Return);
        QCOMPARE(test::label(w, "Label9")->text(), kNoWarning);
        QVERIFY(isNormal(test::field(w, "AlDissipation")));
        QVERIFY(platform_.messages.isEmpty());
    }

    void currentEqualToTheRatingDoesNotWarn_data()
    {
        addWindowColumn();
        QTest::newRow("Dissipation") << "Dissipation";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop";
    }
    // Sets the values directly and calls calculate, so the exact long double rating reaches the
    // comparison without being rounded through the field's text. Equality must not warn. A
    // relative step of 1E-15 is larger than the long double epsilon, so it makes the current
    // strictly greater and must warn.
    void currentEqualToTheRatingDoesNotWarn()
    {
        QFETCH(QString, window);
        BusbarRunWindow *w = openFromMenu(window);
        const BusbarRatings ratings = busbar_ratings(12.0L, 3.0L, 45.0L);
        test::field(w, "ddcurrent")->setValue(ratings.aluminium);
        w->calculate();
        QCOMPARE(test::label(w, "Label9")->text(), kNoWarning);
        QVERIFY(isNormal(test::field(w, "AlDissipation")));
        test::field(w, "ddcurrent")->setValue(ratings.aluminium * (1.0L + 1E-15L));
        w->calculate();
        QCOMPARE(test::label(w, "Label9")->text(), kAluminiumWarning);
        QVERIFY(isRed(test::field(w, "AlDissipation")));
    }

    void metricSwitchConvertsStoredValues_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("aluminium");
        QTest::addColumn<QString>("copper");
        QTest::addColumn<QString>("footAluminium");
        QTest::addColumn<QString>("footCopper");
        QTest::newRow("Dissipation") << "Dissipation" << "4.70" << "3.10" << "1.40" << "0.90";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop" << "0.058" << "0.038" << "0.018" << "0.012";
    }
    void metricSwitchConvertsStoredValues()
    {
        QFETCH(QString, window);
        QFETCH(QString, aluminium);
        QFETCH(QString, copper);
        QFETCH(QString, footAluminium);
        QFETCH(QString, footCopper);
        BusbarRunWindow *w = openFromMenu(window);

        // Unchecking converts the stored values: 12 mm / 25.4 = 0.472 in, 3 mm = 0.118 in, and 1 m
        // x 3.2808 = 3.28 ft. The labels are padded with spaces to one width, and the results are
        // unchanged because the bar is the same.
        click(test::checkBox(w, "MetricCheckBox1"));
        QVERIFY(!test::checkBox(w, "MetricCheckBox1")->isChecked());
        QCOMPARE(test::field(w, "ddwidth")->text(), QStringLiteral("0.472"));
        QCOMPARE(test::field(w, "ddthickness")->text(), QStringLiteral("0.118"));
        QCOMPARE(test::field(w, "ddlength")->text(), QStringLiteral("3.28"));
        QCOMPARE(test::label(w, "Label1")->text(), QStringLiteral("Width (inches)     "));
        QCOMPARE(test::label(w, "Label2")->text(), QStringLiteral("Thickness (inches) "));
        QCOMPARE(test::label(w, "Label3")->text(), QStringLiteral("Length (ft)        "));
        QCOMPARE(test::field(w, "ddlength")->accessibleName(), QStringLiteral("Length (ft)"));
        QCOMPARE(test::field(w, "AlDissipation")->text(), aluminium);
        QCOMPARE(test::field(w, "CuDissipation")->text(), copper);

        // Converting back shows 12.0 x 3.0 mm and 1.0 m, the length now with one decimal rather
        // than the two it opened with.
        click(test::checkBox(w, "MetricCheckBox1"));
        QCOMPARE(test::field(w, "ddwidth")->text(), QStringLiteral("12.0"));
        QCOMPARE(test::field(w, "ddthickness")->text(), QStringLiteral("3.0"));
        QCOMPARE(test::field(w, "ddlength")->text(), QStringLiteral("1.0"));
        QCOMPARE(test::label(w, "Label1")->text(), QStringLiteral("Width (mm)         "));
        QCOMPARE(test::label(w, "Label2")->text(), QStringLiteral("Thickness (mm)     "));
        QCOMPARE(test::label(w, "Label3")->text(), QStringLiteral("Length (M)         "));
        QCOMPARE(test::field(w, "AlDissipation")->text(), aluminium);

        // 0.472 x 0.118 in (12 x 3 mm), 1 ft, 80 A.
        click(test::checkBox(w, "MetricCheckBox1"));
        // In imperial mode a typed 1 is one foot: 4.6578 / 3.2808 = 1.4197 W, shown as 1.40, and
        // 0.058222 / 3.2808 = 0.0177 V, shown as 0.018.
        typeInto(test::field(w, "ddlength"), QStringLiteral("1"));
        pressKey(Qt::Key_Return);
        QCOMPARE(test::field(w, "ddlength")->Value(), 1.0L);
        QCOMPARE(test::field(w, "AlDissipation")->text(), footAluminium);
        QCOMPARE(test::field(w, "CuDissipation")->text(), footCopper);

        // The menu's presets are bare numbers: here 12 x 3 in and 1 ft.
        command(window)->trigger();
        // The menu resets the presets in the current units without converting them, so the width
        // becomes 12 inches shown with three decimals, and the metric box stays unchecked.
        QCOMPARE(test::field(w, "ddwidth")->text(), QStringLiteral("12.000"));
        QCOMPARE(test::field(w, "ddlength")->Value(), 1.0L);
        QVERIFY(!test::checkBox(w, "MetricCheckBox1")->isChecked());
        QVERIFY(platform_.messages.isEmpty());
    }

    void fahrenheitSwitchKeepsThePhysicalTemperature_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("aluminium");
        QTest::newRow("Dissipation") << "Dissipation" << "4.70";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop" << "0.058";
    }
    void fahrenheitSwitchKeepsThePhysicalTemperature()
    {
        QFETCH(QString, window);
        QFETCH(QString, aluminium);
        BusbarRunWindow *w = openFromMenu(window);
        // 110 A lies between the aluminium ratings at 45 C and at 30 C, so whether it warns
        // depends on the temperature alone.
        typeInto(test::field(w, "ddcurrent"), QStringLiteral("110"));
        pressKey(Qt::Key_Return);
        QCOMPARE(test::label(w, "Label9")->text(), kAluminiumWarning); // 101.2 A at 45 C

        // Switching to Fahrenheit converts the shown temperature (45 C = 113 F) and the maximum
        // (90 C = 194 F). The warning stays because the physical temperature is unchanged.
        click(test::checkBox(w, "MetricCheckBox2"));
        QCOMPARE(test::label(w, "Label10")->text(), QStringLiteral("Ambient Temp (F)"));
        QCOMPARE(test::field(w, "ddAmbTemp")->accessibleName(), QStringLiteral("Ambient Temp (F)"));
        QCOMPARE(test::field(w, "ddAmbTemp")->text(), QStringLiteral("113"));
        QCOMPARE(test::field(w, "ddAmbTemp")->MaximumAllowedValue(), 194.0L);
        QCOMPARE(test::label(w, "Label9")->text(), kAluminiumWarning);

        // 20 F is raised to 86 F (30 C), where the aluminium rating is 116.9 A.
        typeInto(test::field(w, "ddAmbTemp"), QStringLiteral("20"));
        pressKey(Qt::Key_Return);
        QCOMPARE(test::field(w, "ddAmbTemp")->text(), QStringLiteral("86"));
        QCOMPARE(test::label(w, "Label9")->text(), kNoWarning);

        click(test::checkBox(w, "MetricCheckBox2"));
        QCOMPARE(test::label(w, "Label10")->text(), QStringLiteral("Ambient Temp (C)"));
        // 86 F converts back to 30 C.
        QCOMPARE(test::field(w, "ddAmbTemp")->text(), QStringLiteral("30"));
        typeInto(test::field(w, "ddcurrent"), QStringLiteral("80"));
        pressKey(Qt::Key_Return);
        // The temperature only decides warnings.
        QCOMPARE(test::field(w, "AlDissipation")->text(), aluminium);
        QVERIFY(platform_.messages.isEmpty());
    }

    void zeroWidthOrThicknessWarnsThenFails_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("field");
        QTest::addColumn<long double>("length");
        QTest::addColumn<QString>("message");
        // Messages appear as title|text. Zero width or thickness under a 1 m length divides by
        // zero; zero width with zero length is 0 / 0, an invalid operation.
        const QString byZero = QStringLiteral("Kelvara Calculations|Floating point division by zero.");
        const QString invalid =
            QStringLiteral("Kelvara Calculations|Invalid floating point operation.");
        for (const char *name : {"Dissipation", "bbVoltDrop"}) {
            const QString w = QString::fromLatin1(name);
            QTest::addRow("%s, zero width", name) << w << "ddwidth" << 1.0L << byZero;
            QTest::addRow("%s, zero thickness", name) << w << "ddthickness" << 1.0L << byZero;
            QTest::addRow("%s, zero width and length", name) << w << "ddwidth" << 0.0L << invalid;
        }
    }
    void zeroWidthOrThicknessWarnsThenFails()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(long double, length);
        QFETCH(QString, message);
        BusbarRunWindow *w = openFromMenu(window);
        // The length is set directly, so typing only the zero and pressing Enter starts the
        // calculation.
        test::field(w, "ddlength")->setValue(length);
        typeInto(w->findChild<TCustomNumberEdit *>(field), QStringLiteral("0"));
        pressKey(Qt::Key_Return);

        // A zero cross-section rates 0 A in both metals, which is why the preset 80 A exceeds both
        // ratings before the resistance fails.
        QCOMPARE(test::lastMessage(platform_), message);
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(platform_.messages.back().icon, MessageIcon::Stop);
        // Both warnings were shown before the division failed; no result was written.
        QCOMPARE(test::label(w, "Label9")->text(), kBothWarning);
        QVERIFY(isRed(test::field(w, "AlDissipation")));
        QVERIFY(isRed(test::field(w, "CuDissipation")));
        QCOMPARE(test::field(w, "AlDissipation")->text(), QString());
        QCOMPARE(test::field(w, "CuDissipation")->text(), QString());
        QVERIFY(w->isVisible());
    }

    void negativeCrossSectionFailsBeforeAnyWarning_data()
    {
        addWindowColumn();
        QTest::newRow("Dissipation") << "Dissipation";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop";
    }
    void negativeCrossSectionFailsBeforeAnyWarning()
    {
        QFETCH(QString, window);
        BusbarRunWindow *w = openFromMenu(window);
        test::field(w, "ddcurrent")->setValue(500); // would exceed both ratings
        typeInto(test::field(w, "ddwidth"), QStringLiteral("2-")); // W x T x (W + T) = -6
        QCOMPARE(test::field(w, "ddwidth")->Value(), -2.0L);
        // The ratings fail first with an invalid operation, so no warning or red field appears
        // even though 500 A would exceed both; no result is written.
        pressKey(Qt::Key_Return);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Invalid floating point operation."));
        QCOMPARE(test::label(w, "Label9")->text(), kNoWarning);
        QVERIFY(isNormal(test::field(w, "AlDissipation")));
        QVERIFY(isNormal(test::field(w, "CuDissipation")));
        QCOMPARE(test::field(w, "AlDissipation")->text(), QString());
    }

    void negativeLengthOrCurrent_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("aluminium");
        QTest::addColumn<QString>("copper");
        // Dissipation squares the current, so -80 A gives the same watts while -1 m negates them;
        // the voltage drop is linear in both, so either sign change negates it.
        QTest::newRow("Dissipation, -1 m") << "Dissipation" << "ddlength" << "-4.70" << "-3.10";
        QTest::newRow("Dissipation, -80 A") << "Dissipation" << "ddcurrent" << "4.70" << "3.10";
        // The field shows a negative number below 1 without a "0" before the point.
        QTest::newRow("bbVoltDrop, -1 m") << "bbVoltDrop" << "ddlength" << "-.058" << "-.038";
        QTest::newRow("bbVoltDrop, -80 A") << "bbVoltDrop" << "ddcurrent" << "-.058" << "-.038";
    }
    void negativeLengthOrCurrent()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, aluminium);
        QFETCH(QString, copper);
        BusbarRunWindow *w = openFromMenu(window);
        auto *input = w->findChild<TCustomNumberEdit *>(field);
        // Negates the preset, 1 m or 80 A, and calculates directly without typing.
        input->setValue(-input->Value());
        w->calculate();
        QCOMPARE(test::field(w, "AlDissipation")->text(), aluminium);
        QCOMPARE(test::field(w, "CuDissipation")->text(), copper);
        // A negative current is never above a rating, and the -1 m rows keep 80 A, so no row
        // warns.
        QCOMPARE(test::label(w, "Label9")->text(), kNoWarning);
    }

    void exitHidesAndTheMenuResetsOnlyThePresets_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("aluminium");
        QTest::newRow("Dissipation") << "Dissipation" << "4.70";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop" << "0.058";
    }
    void exitHidesAndTheMenuResetsOnlyThePresets()
    {
        QFETCH(QString, window);
        QFETCH(QString, aluminium);
        BusbarRunWindow *w = openFromMenu(window);
        // Changing the width moves the result away from the preset value, so the later 4.70 proves
        // that a reset happened.
        typeInto(test::field(w, "ddwidth"), QStringLiteral("20"));
        pressKey(Qt::Key_Return);
        QVERIFY(test::field(w, "AlDissipation")->text() != aluminium);

        // Opening it again while it is open brings it to the front with the presets.
        command(window)->trigger();
        QVERIFY(w->isVisible());
        // The trigger resets the width and recalculates, giving the preset result again.
        QCOMPARE(test::field(w, "ddwidth")->text(), QStringLiteral("12.0"));
        QCOMPARE(test::field(w, "AlDissipation")->text(), aluminium);

        // The temperature is set directly and the thickness is typed without Enter; Exit hides the
        // window, which keeps the typed 5 and shows it as 5.0.
        test::field(w, "ddAmbTemp")->setValue(60);
        typeInto(test::field(w, "ddthickness"), QStringLiteral("5"));
        click(test::button(w, "Button1"));
        QVERIFY(w->isHidden());
        QCOMPARE(test::field(w, "ddthickness")->text(), QStringLiteral("5.0"));

        // Reopening resets the thickness to 3.0 but keeps the 60 C temperature; the result matches
        // the preset because the temperature affects only the warnings.
        command(window)->trigger();
        QVERIFY(w->isVisible());
        QCOMPARE(test::field(w, "ddthickness")->text(), QStringLiteral("3.0"));
        QCOMPARE(test::field(w, "ddAmbTemp")->text(), QStringLiteral("60"));
        QCOMPARE(test::field(w, "AlDissipation")->text(), aluminium);
    }

    // --- Dissipation only ----------------------------------------------------------------------

    void dissipationIsFixedInSize()
    {
        // The minimum and maximum sizes are both 630 x 350, and there is no maximise button; the
        // voltage-drop window, by contrast, can be maximised.
        BusbarRunWindow *w = openFromMenu(QStringLiteral("Dissipation"));
        QCOMPARE(w->minimumSize(), QSize(630, 350));
        QCOMPARE(w->maximumSize(), QSize(630, 350));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void largeDissipationIsGroupedInThousands()
    {
        // 10 m at 1000 A gives 7277.8 W, rounded to 4 significant digits as 7278 and shown with a
        // group separator and two decimals.
        BusbarRunWindow *w = openFromMenu(QStringLiteral("Dissipation"));
        typeInto(test::field(w, "ddlength"), QStringLiteral("10"));
        typeInto(test::field(w, "ddcurrent"), QStringLiteral("1000"));
        pressKey(Qt::Key_Return);
        QCOMPARE(test::field(w, "AlDissipation")->text(), QStringLiteral("7,278.00"));
        QCOMPARE(test::field(w, "CuDissipation")->text(), QStringLiteral("4,789.00"));
        QCOMPARE(test::label(w, "Label9")->text(), kBothWarning);
    }

    void lengthFieldOpensWithTwoDecimals()
    {
        // Read without opening: both length fields are built with two decimals, though after a
        // metric round trip the length shows one.
        const TNumberEdit *dissipationLength = test::field(&windows_->get<TDissipation>(), "ddlength");
        QCOMPARE(dissipationLength->DecimalFigures(), 2);
        QCOMPARE(test::field(&windows_->get<TbbVoltDrop>(), "ddlength")->DecimalFigures(), 2);
        QCOMPARE(dissipationLength->text(), QStringLiteral("1.00"));
    }

    // --- Voltage drop only ---------------------------------------------------------------------

    void circuitChoiceRecalculatesOnAChangeOnly()
    {
        // Each click on a different circuit recalculates: 0.058222 V doubled gives 0.116, and
        // multiplied by 1.732 gives 0.101.
        TbbVoltDrop *w = openVoltDrop();
        QVERIFY(test::radioButton(w, "SingleBar")->isChecked());
        const struct {
            QRadioButton *button;
            const char *aluminium;
            const char *copper;
        } steps[] = {
            {test::radioButton(w, "SinglePhase"), "0.116", "0.077"},
            {test::radioButton(w, "ThreePhase"), "0.101", "0.066"},
            {test::radioButton(w, "SingleBar"), "0.058", "0.038"},
        };
        for (const auto &step : steps) {
            click(step.button);
            QVERIFY(step.button->isChecked());
            QCOMPARE(test::field(w, "AlDissipation")->text(), QString::fromLatin1(step.aluminium));
            QCOMPARE(test::field(w, "CuDissipation")->text(), QString::fromLatin1(step.copper));
        }

        // Clicking the button already checked does nothing: the emptied results stay empty.
        typeInto(test::field(w, "ddcurrent"), QStringLiteral("80"));
        QCOMPARE(test::field(w, "AlDissipation")->text(), QString());
        click(test::radioButton(w, "SingleBar"));
        QVERIFY(test::radioButton(w, "SingleBar")->isChecked());
        QCOMPARE(test::field(w, "AlDissipation")->text(), QString());

        // The menu keeps the circuit.
        click(test::radioButton(w, "SinglePhase"));
        mainCommand("VoltageDrop1")->trigger();
        QVERIFY(test::radioButton(w, "SinglePhase")->isChecked());
        QCOMPARE(test::field(w, "AlDissipation")->text(), QStringLiteral("0.116"));
        QCOMPARE(test::field(w, "CuDissipation")->text(), QStringLiteral("0.077"));
    }

    void checkedCircuitIsTheGroupsTabStop()
    {
        // Tabbing into the circuit group lands on whichever button is checked: first SingleBar,
        // then SinglePhase after the arrow key chooses it. Tab out of the group goes on to
        // ddwidth.
        TbbVoltDrop *w = openVoltDrop();
        test::focus(test::checkBox(w, "MetricCheckBox2"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), test::radioButton(w, "SingleBar"));

        // An arrow key moves to the next circuit and chooses it.
        pressKey(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), test::radioButton(w, "SinglePhase"));
        QVERIFY(test::radioButton(w, "SinglePhase")->isChecked());
        QCOMPARE(test::field(w, "AlDissipation")->text(), QStringLiteral("0.116"));

        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), test::field(w, "ddwidth"));
        test::focus(test::checkBox(w, "MetricCheckBox2"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), test::radioButton(w, "SinglePhase"));
    }

    void enlargingLeavesEveryControlInPlace()
    {
        // Only the voltage-drop window can be maximised. QTRY_COMPARE waits because the resize may
        // take effect through the event loop; the panel must then fill the client area while every
        // child keeps its earlier geometry.
        TbbVoltDrop *w = openVoltDrop();
        QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        QFrame *panel = w->findChild<QFrame *>(QStringLiteral("Panel1"));
        QVERIFY(panel);
        QHash<QWidget *, QRect> before;
        for (QWidget *control : panel->findChildren<QWidget *>())
            before.insert(control, control->geometry());

        w->resize(900, 600);
        QTRY_COMPARE(w->size(), QSize(900, 600));
        QCOMPARE(panel->geometry(), w->rect());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(it.key()->geometry(), it.value());
    }
};

// The moc output included below is needed because the Q_OBJECT class is declared in this source
// file.
KELVARA_WINDOW_TEST_MAIN(BusbarRunWindowsTest)
#include "busbarrunwindows_test.moc"
