#include "app/tform1.h"
#include "app/windows.h"
#include "cable/cablesizelist.h"
#include "cable/modaltest.h"
#include "cable/tcabvoltdrop.h"
#include "support/windowtest.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace kelvara;
using kelvara::test::pressKey;
using kelvara::test::typeText;

class TCabVoltDropTest : public test::WindowTest {
    Q_OBJECT

    TCabVoltDrop *w_ = nullptr;


    void openFromMenu()
    {
        QVERIFY(openByCommand(mainCommand("VoltageDrop2"), w_));
    }
    QString drop() const { return test::field(w_, "VoltDrop")->text(); }

    void clickSize(int row) { test::clickListRow(test::list(w_, "CableSize"), row); }
    QRadioButton *circuit(const QString &name) const
    {
        return w_->findChild<QRadioButton *>(name);
    }

private slots:
    void init()
    {
        createWindows();
        w_ = &windows_->get<TCabVoltDrop>();
    }
    void cleanup() { destroyWindows(); }

    void firstOpeningShowsTheSecondSizeModal()
    {
        QVERIFY(w_->isHidden());
        QCOMPARE(test::list(w_, "CableSize")->count(), 0);
        QCOMPARE(drop(), QStringLiteral("0.00"));
        QVERIFY(mainCommand("VoltageDrop2")->isEnabled());
        openFromMenu();
        QCOMPARE(platform_.modalWindows, QStringList{QStringLiteral("CabVoltDrop")});
        QCOMPARE(w_->windowModality(), Qt::ApplicationModal);
        QCOMPARE(KelvaraApplication::instance()->helpFile(), QStringLiteral("Kelvara.HLP"));
        QCOMPARE(w_->windowTitle(), QStringLiteral(" Copper Cable Voltage Drop"));
        QVERIFY(w_->minimumSize() != w_->maximumSize()); // the user may resize it
        QCOMPARE(test::list(w_, "CableSize")->count(), 26);
        QCOMPARE(test::list(w_, "CableSize")->item(0)->text(), QStringLiteral(" 4 mm"));
        QCOMPARE(test::list(w_, "CableSize")->item(25)->text(), QStringLiteral(" 4/0 AWG"));
        QCOMPARE(test::list(w_, "CableSize")->currentRow(), 1);
        QCOMPARE(test::list(w_, "CableSize")->currentItem()->text(), QStringLiteral(" 6 mm"));
        QCOMPARE(test::field(w_, "cablength")->text(), QStringLiteral("1.00"));
        QCOMPARE(test::field(w_, "cabCurrent")->text(), QStringLiteral("10.00"));
        QVERIFY(test::radioButton(w_, "SingleBar")->isChecked());
        QVERIFY(!test::radioButton(w_, "SinglePhase")->isChecked());
        QVERIFY(!test::radioButton(w_, "ThreePhase")->isChecked());
        QCOMPARE(drop(), QStringLiteral("39.00"));
        QVERIFY(platform_.messages.isEmpty());
    }

    void controlsCarryCaptionsHintsHelpContextsAndNames()
    {
        QCOMPARE(test::label(w_, "Label1")->text(), QStringLiteral("Cable Size"));
        QCOMPARE(test::label(w_, "Label2")->text(), QStringLiteral("Cable Length (M)"));
        QCOMPARE(test::label(w_, "Label3")->text(), QStringLiteral("Current (Amp)"));
        QCOMPARE(test::label(w_, "Label4")->text(), QStringLiteral("Voltage Drop (mV)"));
        QCOMPARE(test::radioButton(w_, "ThreePhase")->text(), QStringLiteral("Three Phase"));
        QCOMPARE(test::radioButton(w_, "SinglePhase")->text(), QStringLiteral("Single Phase"));
        QCOMPARE(test::radioButton(w_, "SingleBar")->text(), QStringLiteral("Single Cable"));
        QCOMPARE(test::button(w_, "ExitButton")->text(), QStringLiteral("Exit"));

        QCOMPARE(test::list(w_, "CableSize")->toolTip(), QStringLiteral("Select Cable size."));
        QCOMPARE(test::radioButton(w_, "ThreePhase")->toolTip(),
                 QStringLiteral("Voltage Drop on Three phase circuit."));
        QCOMPARE(test::radioButton(w_, "SinglePhase")->toolTip(),
                 QStringLiteral("Voltage Drop on Single Phase circuit"));
        QCOMPARE(test::radioButton(w_, "SingleBar")->toolTip(), QStringLiteral("Voltage Drop on Single bar"));
        QCOMPARE(helpContext(test::list(w_, "CableSize")), 21);
        QCOMPARE(helpContext(w_), 0);

        QCOMPARE(test::list(w_, "CableSize")->accessibleName(), QStringLiteral("Cable Size"));
        QCOMPARE(test::field(w_, "cablength")->accessibleName(), QStringLiteral("Cable Length (M)"));
        QCOMPARE(test::field(w_, "cabCurrent")->accessibleName(), QStringLiteral("Current (Amp)"));
        QCOMPARE(test::field(w_, "VoltDrop")->accessibleName(), QStringLiteral("Voltage Drop (mV)"));
        QVERIFY(test::field(w_, "VoltDrop")->isReadOnly());
        QCOMPARE(test::field(w_, "VoltDrop")->focusPolicy(), Qt::ClickFocus);
        for (const TNumberEdit *edit : {test::field(w_, "cablength"), test::field(w_, "cabCurrent"), test::field(w_, "VoltDrop")}) {
            QCOMPARE(edit->DecimalFigures(), 2);
            QCOMPARE(edit->MinimumAllowedValue(), edit->MaximumAllowedValue());
        }
    }

    void tabOrderRunsFromTheListToTheInputs()
    {
        openFromMenu();
        test::focus(test::list(w_, "CableSize"));
        const QList<QWidget *> expected{test::radioButton(w_, "SingleBar"), test::button(w_, "ExitButton"),
                                        test::field(w_, "cablength"), test::field(w_, "cabCurrent"),
                                        test::list(w_, "CableSize")};
        for (QWidget *next : expected) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void circuitsAndSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("current");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");
        // Each circuit once, and a drop of nothing (black, as any drop not below zero); the
        // drops of the table are the core's.
        QTest::newRow("14 AWG, 30 m, 16 A, single phase") << 13 << 30.0 << 16.0 << "SinglePhase" << "9,120.00";
        QTest::newRow(" 4 mm, 100 m, 10 A, three phase") << 0 << 100.0 << 10.0 << "ThreePhase" << "10,392.00";
        QTest::newRow("240 mm, 0.5 m, 3 A, single cable") << 12 << 0.5 << 3.0 << "SingleBar" << "0.14";
        QTest::newRow("zero current") << 5 << 12.0 << 0.0 << "SinglePhase" << "0.00";
    }
    void circuitsAndSizes()
    {
        QFETCH(int, size);
        QFETCH(double, length);
        QFETCH(double, current);
        QFETCH(QString, button);
        QFETCH(QString, expected);
        openFromMenu();
        test::field(w_, "cablength")->setValue(length);
        test::field(w_, "cabCurrent")->setValue(current);
        QTest::mouseClick(circuit(button), Qt::LeftButton);
        QVERIFY(circuit(button)->isChecked());
        clickSize(size);
        QCOMPARE(test::list(w_, "CableSize")->currentRow(), size);
        QCOMPARE(drop(), expected);
        QCOMPARE(test::field(w_, "VoltDrop")->fontColor(), QColor(Qt::black));
        QVERIFY(platform_.messages.isEmpty());
    }

    void negativeDropIsShownInRed()
    {
        openFromMenu();
        test::field(w_, "cabCurrent")->setValue(-10);
        QTest::mouseClick(test::radioButton(w_, "SinglePhase"), Qt::LeftButton);
        QCOMPARE(drop(), QStringLiteral("-78.00"));
        QCOMPARE(test::field(w_, "VoltDrop")->fontColor(), QColor(0xC0, 0, 0));
        test::field(w_, "cablength")->setValue(-2);
        QTest::mouseClick(test::radioButton(w_, "ThreePhase"), Qt::LeftButton);
        QCOMPARE(drop(), QStringLiteral("135.10")); // 3.9 × -2 × -10 × 1.732 = 135.096
        QCOMPARE(test::field(w_, "VoltDrop")->fontColor(), QColor(Qt::black));
    }

    void typingAloneDoesNotRecalculate_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("Tab") << Qt::Key_Tab;
    }
    void typingAloneDoesNotRecalculate()
    {
        QFETCH(Qt::Key, key);
        openFromMenu();
        test::focus(test::field(w_, "cablength"));
        typeText(QStringLiteral("25"));
        QCOMPARE(test::field(w_, "cablength")->Value(), 25.0L);
        typeText(QStringLiteral("x"));
        QCOMPARE(drop(), QStringLiteral("39.00"));
        pressKey(key);
        QCOMPARE(drop(), QStringLiteral("975.00"));
    }

    void shiftTabIntoTheLengthRecalculates()
    {
        openFromMenu();
        test::focus(test::field(w_, "cabCurrent"));
        typeText(QStringLiteral("3"));
        QCOMPARE(drop(), QStringLiteral("39.00"));
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), test::field(w_, "cablength"));
        QCOMPARE(drop(), QStringLiteral("11.70"));
    }

    void focusEntryAndClickRecalculate()
    {
        openFromMenu();
        test::focus(test::button(w_, "ExitButton"));
        test::field(w_, "cablength")->setValue(2); // a program's change: nothing recalculates
        QCOMPARE(drop(), QStringLiteral("39.00"));
        test::focus(test::field(w_, "cabCurrent"), Qt::MouseFocusReason);
        QCOMPARE(drop(), QStringLiteral("78.00"));

        test::field(w_, "cablength")->setValue(3);
        QTest::mouseClick(test::field(w_, "cabCurrent"), Qt::LeftButton); // already focused: the click alone
        QCOMPARE(drop(), QStringLiteral("117.00"));

        test::field(w_, "cabCurrent")->setValue(20);
        QTest::mouseClick(test::field(w_, "cablength"), Qt::LeftButton);
        QCOMPARE(drop(), QStringLiteral("234.00"));

        test::field(w_, "cablength")->setValue(4);
        test::focus(test::list(w_, "CableSize"));
        QCOMPARE(drop(), QStringLiteral("312.00"));
    }

    void keysInTheList()
    {
        openFromMenu();
        test::focus(test::list(w_, "CableSize"));
        pressKey(Qt::Key_Down);
        QCOMPARE(test::list(w_, "CableSize")->currentItem()->text(), QStringLiteral("10 mm"));
        QCOMPARE(drop(), QStringLiteral("23.00"));
        test::field(w_, "cablength")->setValue(5);
        pressKey(Qt::Key_Shift);
        QCOMPARE(drop(), QStringLiteral("23.00"));
        pressKey(Qt::Key_Return);
        QCOMPARE(drop(), QStringLiteral("115.00"));
    }

    void reopeningResetsTheSizeAndKeepsTheInputs()
    {
        openFromMenu();
        test::field(w_, "cablength")->setValue(2);
        QTest::mouseClick(test::radioButton(w_, "ThreePhase"), Qt::LeftButton);
        clickSize(5);
        test::button(w_, "ExitButton")->click();
        QVERIFY(w_->isHidden());

        openFromMenu();
        QCOMPARE(test::list(w_, "CableSize")->count(), 26);
        QCOMPARE(test::list(w_, "CableSize")->currentRow(), 1);
        QCOMPARE(test::field(w_, "cablength")->text(), QStringLiteral("2.00"));
        QCOMPARE(test::field(w_, "cabCurrent")->text(), QStringLiteral("10.00"));
        QVERIFY(test::radioButton(w_, "ThreePhase")->isChecked());
        QCOMPARE(drop(), QStringLiteral("135.10")); // 3.9 × 2 × 10 × 1.732 = 135.096
    }

    void everyOpeningRecalculates()
    {
        openFromMenu();
        test::focus(test::field(w_, "cablength"));
        typeText(QStringLiteral("7")); // typed, not yet confirmed
        QCOMPARE(drop(), QStringLiteral("39.00"));
        test::button(w_, "ExitButton")->click();
        openFromMenu();
        QCOMPARE(drop(), QStringLiteral("273.00"));
    }

    void noSelectedSizeIsARangeCheckError()
    {
        openFromMenu();
        selectCableSize(test::list(w_, "CableSize"), -1);
        QTest::mouseClick(test::radioButton(w_, "ThreePhase"), Qt::LeftButton);
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Range check error."));
        QCOMPARE(platform_.messages.back().icon, MessageIcon::Stop);
        QCOMPARE(drop(), QStringLiteral("39.00"));
        QVERIFY(w_->isVisible());
    }

    void comingBackToTheWindowIsNoFocusEntry()
    {
        // After an error box the window becomes active again: that must not calculate again,
        // or the box would come back for ever.
        openFromMenu();
        test::focus(test::list(w_, "CableSize"));
        selectCableSize(test::list(w_, "CableSize"), -1);
        pressKey(Qt::Key_Return);
        QCOMPARE(platform_.messages.size(), 1);
        QVERIFY(test::showAndActivate(&windows_->get<TForm1>()));
        QVERIFY(test::showAndActivate(w_));
        QCOMPARE(QApplication::focusWidget(), test::list(w_, "CableSize"));
        QCOMPARE(platform_.messages.size(), 1);
    }

    void overflowShowsTheErrorBoxAndKeepsTheDrop()
    {
        openFromMenu();
        test::field(w_, "cablength")->setValue(1E3000L);
        test::field(w_, "cabCurrent")->setValue(1E3000L);
        QTest::mouseClick(test::radioButton(w_, "SinglePhase"), Qt::LeftButton);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Floating point overflow."));
        QCOMPARE(drop(), QStringLiteral("39.00"));

        // The same failure on focus entry into a field leaves the field as it was.
        test::field(w_, "cablength")->setValue(1E4932L); // × 3.9 is beyond the extended range
        test::field(w_, "cabCurrent")->setValue(10);
        test::focus(test::button(w_, "ExitButton"));
        platform_.clear();
        test::focus(test::field(w_, "cabCurrent"));
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Floating point overflow."));
        // A click, not a Tab: a Tab would confirm the entry and calculate again.
        test::focus(test::button(w_, "ExitButton"), Qt::MouseFocusReason);
        QCOMPARE(test::field(w_, "cabCurrent")->text(), QStringLiteral("10.00"));
        QCOMPARE(test::field(w_, "cabCurrent")->Value(), 10.0L);
        QCOMPARE(platform_.messages.size(), 1);
    }

    void exitEndsTheModalShowing()
    {
        const test::ModalRun run = test::runModal(mainCommand("VoltageDrop2"), w_, platform_,
                                                  [this] { test::button(w_, "ExitButton")->click(); });
        QVERIFY(run.wasModal);
        QVERIFY(run.closedByUser);
        QVERIFY(w_->isHidden());
        QCOMPARE(drop(), QStringLiteral("39.00"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

KELVARA_WINDOW_TEST_MAIN(TCabVoltDropTest)
#include "tcabvoltdrop_test.moc"
