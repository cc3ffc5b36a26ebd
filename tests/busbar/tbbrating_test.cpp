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

class TBBRatingTest : public test::WindowTest {
    Q_OBJECT

    TBBRating *w_ = nullptr;

    void openFromMenu()
    {
        QVERIFY(openByCommand(windows_->Form1->Rating1, w_));
    }
    QString al() const { return w_->AlRating->text(); }
    QString cu() const { return w_->CuRating->text(); }

private slots:
    void init()
    {
        createWindows();
        w_ = windows_->BBRating.get();
    }
    void cleanup() { destroyWindows(); }

    void firstOpeningShowsPresetsAndRatings()
    {
        QVERIFY(w_->isHidden());
        openFromMenu();
        QCOMPARE(w_->windowTitle(), QStringLiteral("Busbar Rating"));
        QCOMPARE(w_->bwidth->text(), QStringLiteral("12.0"));
        QCOMPARE(w_->bThickness->text(), QStringLiteral("3.0"));
        QCOMPARE(w_->bAmbTemp->text(), QStringLiteral("45"));
        QCOMPARE(al(), QStringLiteral("101.2"));
        QCOMPARE(cu(), QStringLiteral("168.4"));
        QVERIFY(w_->MetricCheckBox1->isChecked());
        QVERIFY(w_->MetricCheckBox2->isChecked());
        QCOMPARE(w_->size(), QSize(473, 263));
        QVERIFY(platform_.messages.isEmpty());
    }

    void controlsCarryHintsHelpContextsAndNames()
    {
        QCOMPARE(w_->bwidth->toolTip(), QStringLiteral("Busbar Width"));
        QCOMPARE(w_->bAmbTemp->toolTip(), QStringLiteral("Ambient Temperature around busbar"));
        QCOMPARE(w_->CuRating->toolTip(), QStringLiteral("Current Rating of Copper Bar"));
        QCOMPARE(helpContext(w_->bwidth), 2);
        QCOMPARE(helpContext(w_->bThickness), 3);
        QCOMPARE(helpContext(w_->bAmbTemp), 4);
        QCOMPARE(helpContext(w_->AlRating), 5);
        QCOMPARE(helpContext(w_->CuRating), 6);
        QCOMPARE(w_->bwidth->accessibleName(), QStringLiteral("Width (mm)"));
        QCOMPARE(w_->AlRating->accessibleName(), QStringLiteral("Aluminium (A)"));
        QVERIFY(w_->AlRating->isReadOnly());
        QCOMPARE(w_->AlRating->focusPolicy(), Qt::ClickFocus);
    }

    void tabOrderRunsThroughInputsExitAndSwitches()
    {
        openFromMenu();
        test::focus(w_->bwidth);
        const QList<QWidget *> expected{w_->bThickness, w_->bAmbTemp, w_->Exit,
                                        w_->MetricCheckBox1, w_->MetricCheckBox2, w_->bwidth};
        for (QWidget *next : expected) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void focusEntryClearsAndTabReleaseRecalculates()
    {
        openFromMenu();
        test::focus(w_->bwidth);
        QCOMPARE(al(), QString());
        QCOMPARE(cu(), QString());
        pressKey(Qt::Key_Tab); // released in the thickness field, which recalculates
        QCOMPARE(QApplication::focusWidget(), w_->bThickness);
        QCOMPARE(al(), QStringLiteral("101.2"));
        QCOMPARE(cu(), QStringLiteral("168.4"));
    }

    void enterReleaseRecalculates()
    {
        openFromMenu();
        test::focus(w_->bThickness);
        QCOMPARE(al(), QString());
        pressKey(Qt::Key_Return);
        QCOMPARE(al(), QStringLiteral("101.2"));
    }

    void tabFromTemperatureToExitDoesNotRecalculate()
    {
        openFromMenu();
        test::focus(w_->bAmbTemp);
        QCOMPARE(al(), QString());
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w_->Exit);
        QCOMPARE(al(), QString());
    }

    void lowAmbientIsRaisedToThirtyCelsius()
    {
        openFromMenu();
        w_->bAmbTemp->setValue(20);
        w_->calc_rating();
        QCOMPARE(w_->bAmbTemp->text(), QStringLiteral("30"));
        QCOMPARE(al(), QStringLiteral("116.9"));
        QCOMPARE(cu(), QStringLiteral("188.2"));
    }

    void ambientNinetyGivesNoAluminiumRating()
    {
        openFromMenu();
        w_->bAmbTemp->setValue(90);
        w_->calc_rating();
        QCOMPARE(al(), QStringLiteral("0.0"));
        QCOMPARE(cu(), QStringLiteral("84.2"));
    }

    void metricSwitchConvertsStoredValues()
    {
        openFromMenu();
        w_->MetricCheckBox1->click();
        QCOMPARE(w_->bwidth->text(), QStringLiteral("0.472"));
        QCOMPARE(w_->bThickness->text(), QStringLiteral("0.118"));
        QCOMPARE(w_->Label1->text(), QStringLiteral("Width (inches)    "));
        QCOMPARE(w_->Label2->text(), QStringLiteral("Thickness (inches)"));
        QCOMPARE(w_->bwidth->accessibleName(), QStringLiteral("Width (inches)"));
        QCOMPARE(al(), QStringLiteral("101.2"));
        QCOMPARE(cu(), QStringLiteral("168.4"));

        w_->bwidth->setValue(12);
        w_->bThickness->setValue(3);
        w_->calc_rating();
        QCOMPARE(al(), QStringLiteral("12,960.0"));
        QCOMPARE(cu(), QStringLiteral("21,550.0"));

        w_->bwidth->setValue(12.0L / 25.4L);
        w_->bThickness->setValue(3.0L / 25.4L);
        w_->MetricCheckBox1->click();
        QCOMPARE(w_->bwidth->text(), QStringLiteral("12.0"));
        QCOMPARE(w_->bThickness->text(), QStringLiteral("3.0"));
        QCOMPARE(w_->Label1->text(), QStringLiteral("Width (mm)        "));
        QCOMPARE(w_->Label2->text(), QStringLiteral("Thickness (mm)    "));
        QCOMPARE(al(), QStringLiteral("101.2"));
    }

    void presetsAreBareNumbersInImperialMode()
    {
        openFromMenu();
        w_->MetricCheckBox1->click();
        windows_->Form1->Rating1->trigger();
        QCOMPARE(w_->bwidth->text(), QStringLiteral("12.000"));
        QCOMPARE(al(), QStringLiteral("12,960.0"));
        QVERIFY(!w_->MetricCheckBox1->isChecked());
    }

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
        w_->bAmbTemp->setValue(celsius);
        w_->MetricCheckBox2->click();
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));
        QCOMPARE(w_->Label5->text(), QStringLiteral("Ambient Temp (F)"));
        QCOMPARE(w_->bAmbTemp->MaximumAllowedValue(), 194.0L);
        QCOMPARE(w_->bAmbTemp->text(), fahrenheitText);
        QCOMPARE(al(), aluminium);
        QCOMPARE(cu(), copper);
    }

    void fahrenheitUsesTheCelsiusLimits()
    {
        openFromMenu();
        w_->MetricCheckBox2->click();
        for (long double f : {20.0L, 77.0L, 86.0L}) {
            w_->bAmbTemp->setValue(f);
            w_->calc_rating();
            QCOMPARE(al(), QStringLiteral("116.9"));
            QCOMPARE(cu(), QStringLiteral("188.2"));
        }
        w_->bAmbTemp->setValue(100);
        w_->calc_rating();
        QCOMPARE(al(), QStringLiteral("109.0"));
        QCOMPARE(cu(), QStringLiteral("178.2"));
        w_->bAmbTemp->setValue(194);
        QCOMPARE(w_->bAmbTemp->Value(), 194.0L);
        QVERIFY(platform_.messages.isEmpty());
        w_->bAmbTemp->setValue(195);
        QCOMPARE(test::lastMessage(platform_), QStringLiteral("Error|Number out of range"));
        QCOMPARE(w_->bAmbTemp->Value(), 194.0L);

        w_->MetricCheckBox2->click(); // back to Celsius: 194 F is 90 C
        QCOMPARE(w_->Label5->text(), QStringLiteral("Ambient Temp (C)"));
        QCOMPARE(w_->bAmbTemp->text(), QStringLiteral("90"));
        QCOMPARE(w_->bAmbTemp->MaximumAllowedValue(), 90.0L);
    }

    void outOfRangeTemperatureIsRefused()
    {
        openFromMenu();
        w_->bAmbTemp->setValue(95);
        QCOMPARE(platform_.beeps, 1);
        QCOMPARE(test::lastMessage(platform_), QStringLiteral("Error|Number out of range"));
        QCOMPARE(platform_.messages.back().icon, MessageIcon::Error);
        QCOMPARE(w_->bAmbTemp->Value(), 45.0L);
        QCOMPARE(w_->bAmbTemp->text(), QStringLiteral("45"));
    }

    void invalidCrossSectionShowsTheApplicationErrorBox()
    {
        openFromMenu();
        test::focus(w_->bwidth);
        w_->bwidth->setValue(-2); // W × T × (W + T) = -6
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
        test::focus(w_->bwidth);
        w_->bwidth->setValue(-1);
        pressKey(Qt::Key_Return);
        QCOMPARE(platform_.messages.size(), 1);

        QWidget errorBox;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(&errorBox, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier,
                          QStringLiteral("\r"));
        QApplication::sendEvent(QApplication::focusWidget(), &release);
        QCOMPARE(platform_.messages.size(), 1);

        w_->bwidth->setValue(12); // a later Enter in the window recalculates as ever
        pressKey(Qt::Key_Return);
        QCOMPARE(al(), QStringLiteral("101.2"));
    }

    void typedTemperatureBelowThirtyIsRaisedOnEnter()
    {
        openFromMenu();
        test::focus(w_->bAmbTemp);
        test::typeText(QStringLiteral("20"));
        QCOMPARE(w_->bAmbTemp->text(), QStringLiteral("20"));
        QCOMPARE(al(), QString());
        pressKey(Qt::Key_Return);
        QCOMPARE(w_->bAmbTemp->text(), QStringLiteral("30"));
        QCOMPARE(al(), QStringLiteral("116.9"));
        QCOMPARE(cu(), QStringLiteral("188.2"));
    }

    void keyTakingTheTemperatureAboveNinetyIsRefused()
    {
        openFromMenu();
        test::focus(w_->bAmbTemp);
        test::typeText(QStringLiteral("95"));
        QCOMPARE(test::lastMessage(platform_), QStringLiteral("Error|Number out of range"));
        QCOMPARE(platform_.beeps, 1);
        QCOMPARE(w_->bAmbTemp->text(), QStringLiteral("9"));
        QCOMPARE(w_->bAmbTemp->Value(), 9.0L);
    }

    void typedImperialBarRatesInInches()
    {
        openFromMenu();
        w_->MetricCheckBox1->click();
        test::focus(w_->bwidth);
        test::typeText(QStringLiteral("12"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w_->bThickness);
        test::typeText(QStringLiteral("3"));
        pressKey(Qt::Key_Return);
        QCOMPARE(w_->bwidth->text(), QStringLiteral("12.000"));
        QCOMPARE(al(), QStringLiteral("12,960.0"));
        QCOMPARE(cu(), QStringLiteral("21,550.0"));
    }

    void typingInTemperatureThenTabToExitLeavesResultsEmpty()
    {
        openFromMenu();
        test::focus(w_->bAmbTemp);
        test::typeText(QStringLiteral("50"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w_->Exit);
        QCOMPARE(al(), QString());
        QCOMPARE(w_->bAmbTemp->Value(), 50.0L);
    }

    void largeBarShowsGroupedResults()
    {
        openFromMenu();
        w_->bwidth->setValue(1000);
        w_->bThickness->setValue(100);
        w_->calc_rating();
        QCOMPARE(al(), QStringLiteral("45,690.0"));
        QCOMPARE(cu(), QStringLiteral("75,980.0"));
    }

    void exitHidesAndKeepsValues()
    {
        openFromMenu();
        w_->bAmbTemp->setValue(60);
        w_->Exit->click();
        QVERIFY(w_->isHidden());
        QCOMPARE(w_->bAmbTemp->text(), QStringLiteral("60"));
    }
};

KELVARA_WINDOW_TEST_MAIN(TBBRatingTest)
#include "tbbrating_test.moc"
