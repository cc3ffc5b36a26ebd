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
        QVERIFY(openByCommand(mainCommand("Rating1"), w_));
    }
    TNumberEdit *field(const char *name) const { return test::control<TNumberEdit>(w_, name); }
    QLabel *label(const char *name) const { return test::control<QLabel>(w_, name); }
    QCheckBox *checkBox(const char *name) const { return test::control<QCheckBox>(w_, name); }
    QPushButton *button(const char *name) const { return test::control<QPushButton>(w_, name); }
    QString al() const { return field("AlRating")->text(); }
    QString cu() const { return field("CuRating")->text(); }

private slots:
    void init()
    {
        createWindows();
        w_ = &windows_->get<TBBRating>();
    }
    void cleanup() { destroyWindows(); }

    void firstOpeningShowsPresetsAndRatings()
    {
        QVERIFY(w_->isHidden());
        openFromMenu();
        QCOMPARE(w_->windowTitle(), QStringLiteral("Busbar Rating"));
        QCOMPARE(field("bwidth")->text(), QStringLiteral("12.0"));
        QCOMPARE(field("bThickness")->text(), QStringLiteral("3.0"));
        QCOMPARE(field("bAmbTemp")->text(), QStringLiteral("45"));
        QCOMPARE(al(), QStringLiteral("101.2"));
        QCOMPARE(cu(), QStringLiteral("168.4"));
        QVERIFY(checkBox("MetricCheckBox1")->isChecked());
        QVERIFY(checkBox("MetricCheckBox2")->isChecked());
        QCOMPARE(w_->size(), QSize(473, 263));
        QVERIFY(platform_.messages.isEmpty());
    }

    void controlsCarryHintsHelpContextsAndNames()
    {
        QCOMPARE(field("bwidth")->toolTip(), QStringLiteral("Busbar Width"));
        QCOMPARE(field("bAmbTemp")->toolTip(), QStringLiteral("Ambient Temperature around busbar"));
        QCOMPARE(field("CuRating")->toolTip(), QStringLiteral("Current Rating of Copper Bar"));
        QCOMPARE(helpContext(field("bwidth")), 2);
        QCOMPARE(helpContext(field("bThickness")), 3);
        QCOMPARE(helpContext(field("bAmbTemp")), 4);
        QCOMPARE(helpContext(field("AlRating")), 5);
        QCOMPARE(helpContext(field("CuRating")), 6);
        QCOMPARE(field("bwidth")->accessibleName(), QStringLiteral("Width (mm)"));
        QCOMPARE(field("AlRating")->accessibleName(), QStringLiteral("Aluminium (A)"));
        QVERIFY(field("AlRating")->isReadOnly());
        QCOMPARE(field("AlRating")->focusPolicy(), Qt::ClickFocus);
    }

    void tabOrderRunsThroughInputsExitAndSwitches()
    {
        openFromMenu();
        test::focus(field("bwidth"));
        const QList<QWidget *> expected{field("bThickness"),         field("bAmbTemp"),
                                        button("Exit"),              checkBox("MetricCheckBox1"),
                                        checkBox("MetricCheckBox2"), field("bwidth")};
        for (QWidget *next : expected) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void focusEntryClearsAndTabReleaseRecalculates()
    {
        openFromMenu();
        test::focus(field("bwidth"));
        QCOMPARE(al(), QString());
        QCOMPARE(cu(), QString());
        pressKey(Qt::Key_Tab); // released in the thickness field, which recalculates
        QCOMPARE(QApplication::focusWidget(), field("bThickness"));
        QCOMPARE(al(), QStringLiteral("101.2"));
        QCOMPARE(cu(), QStringLiteral("168.4"));
    }

    void enterReleaseRecalculates()
    {
        openFromMenu();
        test::focus(field("bThickness"));
        QCOMPARE(al(), QString());
        pressKey(Qt::Key_Return);
        QCOMPARE(al(), QStringLiteral("101.2"));
    }

    void tabFromTemperatureToExitDoesNotRecalculate()
    {
        openFromMenu();
        test::focus(field("bAmbTemp"));
        QCOMPARE(al(), QString());
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("Exit"));
        QCOMPARE(al(), QString());
    }

    void lowAmbientIsRaisedToThirtyCelsius()
    {
        openFromMenu();
        field("bAmbTemp")->setValue(20);
        w_->calc_rating();
        QCOMPARE(field("bAmbTemp")->text(), QStringLiteral("30"));
        QCOMPARE(al(), QStringLiteral("116.9"));
        QCOMPARE(cu(), QStringLiteral("188.2"));
    }

    void ambientNinetyGivesNoAluminiumRating()
    {
        openFromMenu();
        field("bAmbTemp")->setValue(90);
        w_->calc_rating();
        QCOMPARE(al(), QStringLiteral("0.0"));
        QCOMPARE(cu(), QStringLiteral("84.2"));
    }

    void metricSwitchConvertsStoredValues()
    {
        openFromMenu();
        checkBox("MetricCheckBox1")->click();
        QCOMPARE(field("bwidth")->text(), QStringLiteral("0.472"));
        QCOMPARE(field("bThickness")->text(), QStringLiteral("0.118"));
        QCOMPARE(label("Label1")->text(), QStringLiteral("Width (inches)    "));
        QCOMPARE(label("Label2")->text(), QStringLiteral("Thickness (inches)"));
        QCOMPARE(field("bwidth")->accessibleName(), QStringLiteral("Width (inches)"));
        QCOMPARE(al(), QStringLiteral("101.2"));
        QCOMPARE(cu(), QStringLiteral("168.4"));

        field("bwidth")->setValue(12);
        field("bThickness")->setValue(3);
        w_->calc_rating();
        QCOMPARE(al(), QStringLiteral("12,960.0"));
        QCOMPARE(cu(), QStringLiteral("21,550.0"));

        field("bwidth")->setValue(12.0L / 25.4L);
        field("bThickness")->setValue(3.0L / 25.4L);
        checkBox("MetricCheckBox1")->click();
        QCOMPARE(field("bwidth")->text(), QStringLiteral("12.0"));
        QCOMPARE(field("bThickness")->text(), QStringLiteral("3.0"));
        QCOMPARE(label("Label1")->text(), QStringLiteral("Width (mm)        "));
        QCOMPARE(label("Label2")->text(), QStringLiteral("Thickness (mm)    "));
        QCOMPARE(al(), QStringLiteral("101.2"));
    }

    void presetsAreBareNumbersInImperialMode()
    {
        openFromMenu();
        checkBox("MetricCheckBox1")->click();
        mainCommand("Rating1")->trigger();
        QCOMPARE(field("bwidth")->text(), QStringLiteral("12.000"));
        QCOMPARE(al(), QStringLiteral("12,960.0"));
        QVERIFY(!checkBox("MetricCheckBox1")->isChecked());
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
        field("bAmbTemp")->setValue(celsius);
        checkBox("MetricCheckBox2")->click();
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));
        QCOMPARE(label("Label5")->text(), QStringLiteral("Ambient Temp (F)"));
        QCOMPARE(field("bAmbTemp")->MaximumAllowedValue(), 194.0L);
        QCOMPARE(field("bAmbTemp")->text(), fahrenheitText);
        QCOMPARE(al(), aluminium);
        QCOMPARE(cu(), copper);
    }

    void fahrenheitUsesTheCelsiusLimits()
    {
        openFromMenu();
        checkBox("MetricCheckBox2")->click();
        for (long double f : {20.0L, 77.0L, 86.0L}) {
            field("bAmbTemp")->setValue(f);
            w_->calc_rating();
            QCOMPARE(al(), QStringLiteral("116.9"));
            QCOMPARE(cu(), QStringLiteral("188.2"));
        }
        field("bAmbTemp")->setValue(100);
        w_->calc_rating();
        QCOMPARE(al(), QStringLiteral("109.0"));
        QCOMPARE(cu(), QStringLiteral("178.2"));
        field("bAmbTemp")->setValue(194);
        QCOMPARE(field("bAmbTemp")->Value(), 194.0L);
        QVERIFY(platform_.messages.isEmpty());
        field("bAmbTemp")->setValue(195);
        QCOMPARE(test::lastMessage(platform_), QStringLiteral("Error|Number out of range"));
        QCOMPARE(field("bAmbTemp")->Value(), 194.0L);

        checkBox("MetricCheckBox2")->click(); // back to Celsius: 194 F is 90 C
        QCOMPARE(label("Label5")->text(), QStringLiteral("Ambient Temp (C)"));
        QCOMPARE(field("bAmbTemp")->text(), QStringLiteral("90"));
        QCOMPARE(field("bAmbTemp")->MaximumAllowedValue(), 90.0L);
    }

    void outOfRangeTemperatureIsRefused()
    {
        openFromMenu();
        field("bAmbTemp")->setValue(95);
        QCOMPARE(platform_.beeps, 1);
        QCOMPARE(test::lastMessage(platform_), QStringLiteral("Error|Number out of range"));
        QCOMPARE(platform_.messages.back().icon, MessageIcon::Error);
        QCOMPARE(field("bAmbTemp")->Value(), 45.0L);
        QCOMPARE(field("bAmbTemp")->text(), QStringLiteral("45"));
    }

    void invalidCrossSectionShowsTheApplicationErrorBox()
    {
        openFromMenu();
        test::focus(field("bwidth"));
        field("bwidth")->setValue(-2); // W × T × (W + T) = -6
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
        test::focus(field("bwidth"));
        field("bwidth")->setValue(-1);
        pressKey(Qt::Key_Return);
        QCOMPARE(platform_.messages.size(), 1);

        QWidget errorBox;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(&errorBox, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier,
                          QStringLiteral("\r"));
        QApplication::sendEvent(QApplication::focusWidget(), &release);
        QCOMPARE(platform_.messages.size(), 1);

        field("bwidth")->setValue(12); // a later Enter in the window recalculates as ever
        pressKey(Qt::Key_Return);
        QCOMPARE(al(), QStringLiteral("101.2"));
    }

    void typedTemperatureBelowThirtyIsRaisedOnEnter()
    {
        openFromMenu();
        test::focus(field("bAmbTemp"));
        test::typeText(QStringLiteral("20"));
        QCOMPARE(field("bAmbTemp")->text(), QStringLiteral("20"));
        QCOMPARE(al(), QString());
        pressKey(Qt::Key_Return);
        QCOMPARE(field("bAmbTemp")->text(), QStringLiteral("30"));
        QCOMPARE(al(), QStringLiteral("116.9"));
        QCOMPARE(cu(), QStringLiteral("188.2"));
    }

    void keyTakingTheTemperatureAboveNinetyIsRefused()
    {
        openFromMenu();
        test::focus(field("bAmbTemp"));
        test::typeText(QStringLiteral("95"));
        QCOMPARE(test::lastMessage(platform_), QStringLiteral("Error|Number out of range"));
        QCOMPARE(platform_.beeps, 1);
        QCOMPARE(field("bAmbTemp")->text(), QStringLiteral("9"));
        QCOMPARE(field("bAmbTemp")->Value(), 9.0L);
    }

    void typedImperialBarRatesInInches()
    {
        openFromMenu();
        checkBox("MetricCheckBox1")->click();
        test::focus(field("bwidth"));
        test::typeText(QStringLiteral("12"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field("bThickness"));
        test::typeText(QStringLiteral("3"));
        pressKey(Qt::Key_Return);
        QCOMPARE(field("bwidth")->text(), QStringLiteral("12.000"));
        QCOMPARE(al(), QStringLiteral("12,960.0"));
        QCOMPARE(cu(), QStringLiteral("21,550.0"));
    }

    void typingInTemperatureThenTabToExitLeavesResultsEmpty()
    {
        openFromMenu();
        test::focus(field("bAmbTemp"));
        test::typeText(QStringLiteral("50"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("Exit"));
        QCOMPARE(al(), QString());
        QCOMPARE(field("bAmbTemp")->Value(), 50.0L);
    }

    void largeBarShowsGroupedResults()
    {
        openFromMenu();
        field("bwidth")->setValue(1000);
        field("bThickness")->setValue(100);
        w_->calc_rating();
        QCOMPARE(al(), QStringLiteral("45,690.0"));
        QCOMPARE(cu(), QStringLiteral("75,980.0"));
    }

    void exitHidesAndKeepsValues()
    {
        openFromMenu();
        field("bAmbTemp")->setValue(60);
        button("Exit")->click();
        QVERIFY(w_->isHidden());
        QCOMPARE(field("bAmbTemp")->text(), QStringLiteral("60"));
    }
};

KELVARA_WINDOW_TEST_MAIN(TBBRatingTest)
#include "tbbrating_test.moc"
