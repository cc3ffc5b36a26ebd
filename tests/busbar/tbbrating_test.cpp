/*
 * Drives the busbar rating window the way a user does, opening it through the main window's
 * command and pressing keys and clicking switches. It checks the presets, hints, help contexts,
 * tab order, unit conversions, range refusals, and when the two ratings are cleared and
 * recalculated. Each slot gets fresh windows from init and loses them in cleanup, so no field
 * value or switch state carries between tests. Message boxes and beeps are recorded in platform_,
 * which the tests read to check errors. Entering a field clears both ratings; the key release of
 * Enter or Tab, or a direct calc_rating call, fills them again.
 */
#include "app/tform1.h"
#include "app/windows.h"
#include "busbar/tbbrating.h"
#include "support/windowtest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace kelvara;
using kelvara::test::pressKey;

// w_ points at the window owned by windows_; init sets it again for each test, and cleanup leaves
// it dangling until the next init.
class TBBRatingTest : public test::WindowTest {
    Q_OBJECT

    TBBRating *w_ = nullptr;

    // Opens the window through the main window's command, the same path the menu uses.
    void openFromMenu()
    {
        QVERIFY(openByCommand(mainCommand("Rating1"), w_));
    }
    // These read the displayed text, so comparisons include the formatting, such as one decimal
    // place and thousands separators.
    QString al() const { return test::field(w_, "AlRating")->text(); }
    QString cu() const { return test::field(w_, "CuRating")->text(); }

private slots:
    // Qt Test runs init before every test slot and cleanup after it.
    void init()
    {
        createWindows();
        w_ = &windows_->get<TBBRating>();
    }
    void cleanup() { destroyWindows(); }

    void firstOpeningShowsPresetsAndRatings()
    {
        // The window already exists but stays hidden until the command shows it.
        QVERIFY(w_->isHidden());
        openFromMenu();
        QCOMPARE(w_->windowTitle(), QStringLiteral("Busbar Rating"));
        QCOMPARE(test::field(w_, "bwidth")->text(), QStringLiteral("12.0"));
        QCOMPARE(test::field(w_, "bThickness")->text(), QStringLiteral("3.0"));
        QCOMPARE(test::field(w_, "bAmbTemp")->text(), QStringLiteral("45"));
        // For 12 × 3 mm, √(12²·3 + 12·3²) = √540 ≈ 23.24. At 45 °C, aluminium is 5.03 × 23.24 ×
        // √(45/60) ≈ 101.2 and copper is 8.1 × 23.24 × √(60/75) ≈ 168.4, matching the formula used
        // in the sizing test.
        QCOMPARE(al(), QStringLiteral("101.2"));
        QCOMPARE(cu(), QStringLiteral("168.4"));
        QVERIFY(test::checkBox(w_, "MetricCheckBox1")->isChecked());
        QVERIFY(test::checkBox(w_, "MetricCheckBox2")->isChecked());
        // The window opens at a fixed size.
        QCOMPARE(w_->size(), QSize(473, 263));
        // Opening with the presets raises no message and no error.
        QVERIFY(platform_.messages.isEmpty());
    }

    void controlsCarryHintsHelpContextsAndNames()
    {
        QCOMPARE(test::field(w_, "bwidth")->toolTip(), QStringLiteral("Busbar Width"));
        QCOMPARE(test::field(w_, "bAmbTemp")->toolTip(), QStringLiteral("Ambient Temperature around busbar"));
        QCOMPARE(test::field(w_, "CuRating")->toolTip(), QStringLiteral("Current Rating of Copper Bar"));
        // Help contexts are numbered in field order: width, thickness, ambient, aluminium, copper.
        QCOMPARE(helpContext(test::field(w_, "bwidth")), 2);
        QCOMPARE(helpContext(test::field(w_, "bThickness")), 3);
        QCOMPARE(helpContext(test::field(w_, "bAmbTemp")), 4);
        QCOMPARE(helpContext(test::field(w_, "AlRating")), 5);
        QCOMPARE(helpContext(test::field(w_, "CuRating")), 6);
        QCOMPARE(test::field(w_, "bwidth")->accessibleName(), QStringLiteral("Width (mm)"));
        QCOMPARE(test::field(w_, "AlRating")->accessibleName(), QStringLiteral("Aluminium (A)"));
        // The rating fields are read-only and take focus only on a click, which is why the tab
        // order below never visits them.
        QVERIFY(test::field(w_, "AlRating")->isReadOnly());
        QCOMPARE(test::field(w_, "AlRating")->focusPolicy(), Qt::ClickFocus);
    }

    void tabOrderRunsThroughInputsExitAndSwitches()
    {
        openFromMenu();
        test::focus(test::field(w_, "bwidth"));
        // Tab leaves the ambient field for Exit, then the two switches, and wraps back to the
        // width.
        const QList<QWidget *> expected{test::field(w_, "bThickness"),         test::field(w_, "bAmbTemp"),
                                        test::button(w_, "Exit"),              test::checkBox(w_, "MetricCheckBox1"),
                                        test::checkBox(w_, "MetricCheckBox2"), test::field(w_, "bwidth")};
        for (QWidget *next : expected) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void focusEntryClearsAndTabReleaseRecalculates()
    {
        openFromMenu();
        // Focus first moves away, so that focusing the width counts as a fresh entry.
        test::focus(test::button(w_, "Exit")); // the window opened with the focus in the width
        test::focus(test::field(w_, "bwidth"));
        // Entering any input field blanks both ratings until the next recalculation.
        QCOMPARE(al(), QString());
        QCOMPARE(cu(), QString());
        pressKey(Qt::Key_Tab); // released in the thickness field, which recalculates
        QCOMPARE(QApplication::focusWidget(), test::field(w_, "bThickness"));
        QCOMPARE(al(), QStringLiteral("101.2"));
        QCOMPARE(cu(), QStringLiteral("168.4"));
    }

    void enterReleaseRecalculates()
    {
        openFromMenu();
        test::focus(test::field(w_, "bThickness"));
        QCOMPARE(al(), QString());
        // The release of Return, not the press, brings the ratings back.
        pressKey(Qt::Key_Return);
        QCOMPARE(al(), QStringLiteral("101.2"));
    }

    // Tab confirms the last field as Enter does, although its release lands on Exit: the
    // ratings are those Enter gives for the same entry.
    void tabFromTemperatureToExitRecalculates()
    {
        openFromMenu();
        test::focus(test::field(w_, "bAmbTemp"));
        test::typeText(QStringLiteral("35"));
        pressKey(Qt::Key_Return);
        // Enter's result for 35 °C is kept as the reference that Tab must reproduce.
        const QString aluminium = al(), copper = cu();
        QVERIFY(!aluminium.isEmpty());

        test::focus(test::field(w_, "bAmbTemp"));
        test::typeText(QStringLiteral("35"));
        // Coming back into the field clears the ratings again, so the equality below cannot come
        // from stale text.
        QCOMPARE(al(), QString());
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), test::button(w_, "Exit"));
        // The value holds 35, so Tab committed the typed text even though focus left the field.
        QCOMPARE(test::field(w_, "bAmbTemp")->Value(), 35.0L);
        QCOMPARE(al(), aluminium);
        QCOMPARE(cu(), copper);
        QVERIFY2(al() != QStringLiteral("101.2"), "the rating at 35 degrees, not at 30");
    }

    void ambientNinetyGivesNoAluminiumRating()
    {
        openFromMenu();
        // At 90 °C the aluminium factor is √((90 − 90)/60) = 0, giving 0.0. Copper keeps 188.2 ×
        // √(15/75) ≈ 84.2.
        test::field(w_, "bAmbTemp")->setValue(90);
        // Setting a value does not recalculate by itself here, so the rating is recomputed by a
        // direct call.
        w_->calc_rating();
        QCOMPARE(al(), QStringLiteral("0.0"));
        QCOMPARE(cu(), QStringLiteral("84.2"));
    }

    void metricSwitchConvertsStoredValues()
    {
        openFromMenu();
        // Switching to inches converts the stored values: 12/25.4 ≈ 0.472 and 3/25.4 ≈ 0.118. The
        // bar is physically the same, so both ratings stay as they were.
        test::checkBox(w_, "MetricCheckBox1")->click();
        QCOMPARE(test::field(w_, "bwidth")->text(), QStringLiteral("0.472"));
        QCOMPARE(test::field(w_, "bThickness")->text(), QStringLiteral("0.118"));
        // The visible labels are padded with blanks to one width, while the accessible name
        // carries the unpadded text.
        QCOMPARE(test::label(w_, "Label1")->text(), QStringLiteral("Width (inches)    "));
        QCOMPARE(test::label(w_, "Label2")->text(), QStringLiteral("Thickness (inches)"));
        QCOMPARE(test::field(w_, "bwidth")->accessibleName(), QStringLiteral("Width (inches)"));
        QCOMPARE(al(), QStringLiteral("101.2"));
        QCOMPARE(cu(), QStringLiteral("168.4"));

        // In inch mode, 12 and 3 mean a 12 × 3 inch bar, so its ratings run into the thousands
        // with separators.
        test::field(w_, "bwidth")->setValue(12);
        test::field(w_, "bThickness")->setValue(3);
        w_->calc_rating();
        QCOMPARE(al(), QStringLiteral("12,960.0"));
        QCOMPARE(cu(), QStringLiteral("21,550.0"));

        // These inch values equal 12 and 3 mm, so switching back shows 12.0 and 3.0 and the metric
        // rating again.
        test::field(w_, "bwidth")->setValue(12.0L / 25.4L);
        test::field(w_, "bThickness")->setValue(3.0L / 25.4L);
        test::checkBox(w_, "MetricCheckBox1")->click();
        QCOMPARE(test::field(w_, "bwidth")->text(), QStringLiteral("12.0"));
        QCOMPARE(test::field(w_, "bThickness")->text(), QStringLiteral("3.0"));
        // The metric labels are padded with blanks to the same width as the inch labels.
        QCOMPARE(test::label(w_, "Label1")->text(), QStringLiteral("Width (mm)        "));
        QCOMPARE(test::label(w_, "Label2")->text(), QStringLiteral("Thickness (mm)    "));
        QCOMPARE(al(), QStringLiteral("101.2"));
    }

    void presetsAreBareNumbersInImperialMode()
    {
        openFromMenu();
        test::checkBox(w_, "MetricCheckBox1")->click();
        // Running the command again restores the presets as the bare numbers 12 and 3, now read as
        // inches and shown with three decimals. It leaves the metric switch off.
        mainCommand("Rating1")->trigger();
        QCOMPARE(test::field(w_, "bwidth")->text(), QStringLiteral("12.000"));
        QCOMPARE(al(), QStringLiteral("12,960.0"));
        QVERIFY(!test::checkBox(w_, "MetricCheckBox1")->isChecked());
    }

    // Each row gives a Celsius value, the Fahrenheit text it should become, and the ratings. For
    // example, 89 °C is 192.2 °F and shows as 192. The 20 °C row shows 86, which is 30 °C, and its
    // ratings are the 30 °C ones.
    void fahrenheitSwitchKeepsThePhysicalTemperature_data()
    {
        QTest::addColumn<long double>("celsius");
        QTest::addColumn<QString>("fahrenheitText");
        QTest::addColumn<QString>("aluminium");
        QTest::addColumn<QString>("copper");
        QTest::newRow("45 C") << 45.0L << "113" << "101.2" << "168.4";
        QTest::newRow("89 C") << 89.0L << "192" << "15.1" << "86.9";
        QTest::newRow("20 C, raised to 86 F") << 20.0L << "86" << "116.9" << "188.2";
    }
    void fahrenheitSwitchKeepsThePhysicalTemperature()
    {
        QFETCH(long double, celsius);
        QFETCH(QString, fahrenheitText);
        QFETCH(QString, aluminium);
        QFETCH(QString, copper);
        openFromMenu();
        test::field(w_, "bAmbTemp")->setValue(celsius);
        test::checkBox(w_, "MetricCheckBox2")->click();
        // The switch must raise no message, even at 89 °C, which lies just under the 194 °F
        // maximum.
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));
        QCOMPARE(test::label(w_, "Label5")->text(), QStringLiteral("Ambient Temp (F)"));
        // The maximum follows the unit: 90 °C becomes 194 °F.
        QCOMPARE(test::field(w_, "bAmbTemp")->MaximumAllowedValue(), 194.0L);
        QCOMPARE(test::field(w_, "bAmbTemp")->text(), fahrenheitText);
        QCOMPARE(al(), aluminium);
        QCOMPARE(cu(), copper);
    }

    void fahrenheitUsesTheCelsiusLimits()
    {
        openFromMenu();
        test::checkBox(w_, "MetricCheckBox2")->click();
        // A Fahrenheit value of 20 is below the 30 °C floor, so the recalculation raises it to 86
        // °F and rates at 30 °C.
        test::field(w_, "bAmbTemp")->setValue(20);
        w_->calc_rating();
        QCOMPARE(test::field(w_, "bAmbTemp")->text(), QStringLiteral("86"));
        QCOMPARE(al(), QStringLiteral("116.9"));
        QCOMPARE(cu(), QStringLiteral("188.2"));
        // 194 °F, which is exactly 90 °C, is accepted. One more degree is refused with an error,
        // and the field keeps 194.
        test::field(w_, "bAmbTemp")->setValue(194);
        QCOMPARE(test::field(w_, "bAmbTemp")->Value(), 194.0L);
        QVERIFY(platform_.messages.isEmpty());
        test::field(w_, "bAmbTemp")->setValue(195);
        QCOMPARE(test::lastMessage(platform_), QStringLiteral("Error|Number out of range"));
        QCOMPARE(test::field(w_, "bAmbTemp")->Value(), 194.0L);

        test::checkBox(w_, "MetricCheckBox2")->click(); // back to Celsius: 194 F is 90 C
        QCOMPARE(test::label(w_, "Label5")->text(), QStringLiteral("Ambient Temp (C)"));
        QCOMPARE(test::field(w_, "bAmbTemp")->text(), QStringLiteral("90"));
        QCOMPARE(test::field(w_, "bAmbTemp")->MaximumAllowedValue(), 90.0L);
    }

    void outOfRangeTemperatureIsRefused()
    {
        openFromMenu();
        // 95 is above the 90 °C limit. It gives one beep and an error box, and the field keeps its
        // previous 45.
        test::field(w_, "bAmbTemp")->setValue(95);
        QCOMPARE(platform_.beeps, 1);
        QCOMPARE(test::lastMessage(platform_), QStringLiteral("Error|Number out of range"));
        QCOMPARE(platform_.messages.back().icon, MessageIcon::Error);
        QCOMPARE(test::field(w_, "bAmbTemp")->Value(), 45.0L);
        QCOMPARE(test::field(w_, "bAmbTemp")->text(), QStringLiteral("45"));
    }

    void invalidCrossSectionShowsTheApplicationErrorBox()
    {
        openFromMenu();
        test::focus(test::field(w_, "bwidth"));
        // A negative width makes the recalculation fail. The application's error box appears with
        // a Stop icon, the ratings stay blank, and the window stays open.
        test::field(w_, "bwidth")->setValue(-2); // W × T × (W + T) = -6
        pressKey(Qt::Key_Return);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Invalid floating point operation."));
        QCOMPARE(platform_.messages.back().icon, MessageIcon::Stop);
        QCOMPARE(al(), QString());
        QCOMPARE(cu(), QString());
        QVERIFY(w_->isVisible());
    }

    // The Enter that closes the error box is pressed in the box; its release then reaches the
    // field, which must not take it for a key-up of its own and open the box again.
    void enterThatClosesTheErrorBoxDoesNotReopenIt()
    {
        openFromMenu();
        test::focus(test::field(w_, "bwidth"));
        test::field(w_, "bwidth")->setValue(-1);
        pressKey(Qt::Key_Return);
        QCOMPARE(platform_.messages.size(), 1);

        // The press goes to another widget and only the release reaches the focused field. The
        // count staying at one shows that a release without the field's own press is ignored.
        QWidget errorBox;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(&errorBox, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier,
                          QStringLiteral("\r"));
        QApplication::sendEvent(QApplication::focusWidget(), &release);
        QCOMPARE(platform_.messages.size(), 1);

        test::field(w_, "bwidth")->setValue(12); // a later Enter in the window recalculates as ever
        pressKey(Qt::Key_Return);
        QCOMPARE(al(), QStringLiteral("101.2"));
    }

    void typedTemperatureBelowThirtyIsRaisedOnEnter()
    {
        openFromMenu();
        test::focus(test::field(w_, "bAmbTemp"));
        // The typed 20 shows as typed until Enter, which raises it to 30. At 30 °C both
        // temperature factors are 1, so the ratings are 5.03 × 23.24 ≈ 116.9 and 8.1 × 23.24 ≈
        // 188.2.
        test::typeText(QStringLiteral("20"));
        QCOMPARE(test::field(w_, "bAmbTemp")->text(), QStringLiteral("20"));
        QCOMPARE(al(), QString());
        pressKey(Qt::Key_Return);
        QCOMPARE(test::field(w_, "bAmbTemp")->text(), QStringLiteral("30"));
        QCOMPARE(al(), QStringLiteral("116.9"));
        QCOMPARE(cu(), QStringLiteral("188.2"));
    }

    void keyTakingTheTemperatureAboveNinetyIsRefused()
    {
        openFromMenu();
        test::focus(test::field(w_, "bAmbTemp"));
        // Typing 9 and then 5: the key that would make 95 is refused with one beep and an error
        // box. The field keeps "9" as both its text and its value.
        test::typeText(QStringLiteral("95"));
        QCOMPARE(test::lastMessage(platform_), QStringLiteral("Error|Number out of range"));
        QCOMPARE(platform_.beeps, 1);
        QCOMPARE(test::field(w_, "bAmbTemp")->text(), QStringLiteral("9"));
        QCOMPARE(test::field(w_, "bAmbTemp")->Value(), 9.0L);
    }

    void typedImperialBarRatesInInches()
    {
        openFromMenu();
        // A user reaches the switch with the focus, away from the width the window opened in.
        test::focus(test::checkBox(w_, "MetricCheckBox1"));
        test::checkBox(w_, "MetricCheckBox1")->click();
        test::focus(test::field(w_, "bwidth"));
        test::typeText(QStringLiteral("12"));
        // Tab from the width releases in the thickness field, where the next typing goes.
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), test::field(w_, "bThickness"));
        test::typeText(QStringLiteral("3"));
        pressKey(Qt::Key_Return);
        // Typed in inch mode, the width shows three decimals and rates as a 12 × 3 inch bar.
        QCOMPARE(test::field(w_, "bwidth")->text(), QStringLiteral("12.000"));
        QCOMPARE(al(), QStringLiteral("12,960.0"));
        QCOMPARE(cu(), QStringLiteral("21,550.0"));
    }

    void exitHidesAndKeepsValues()
    {
        openFromMenu();
        test::field(w_, "bAmbTemp")->setValue(60);
        // Exit only hides the window, so reopening it shows the values as they were left.
        test::button(w_, "Exit")->click();
        QVERIFY(w_->isHidden());
        QCOMPARE(test::field(w_, "bAmbTemp")->text(), QStringLiteral("60"));
    }
};

// The macro supplies main for this fixture. The .moc include is needed because a Q_OBJECT class is
// declared in this .cpp file.
KELVARA_WINDOW_TEST_MAIN(TBBRatingTest)
#include "tbbrating_test.moc"
