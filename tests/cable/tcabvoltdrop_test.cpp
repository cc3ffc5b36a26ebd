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

    QPushButton *button(const char *name) const { return test::control<QPushButton>(w_, name); }
    TNumberEdit *field(const char *name) const { return test::control<TNumberEdit>(w_, name); }
    QLabel *label(const char *name) const { return test::control<QLabel>(w_, name); }
    QListWidget *list(const char *name) const { return test::control<QListWidget>(w_, name); }
    QRadioButton *radioButton(const char *name) const
    {
        return test::control<QRadioButton>(w_, name);
    }

    void openFromMenu()
    {
        QVERIFY(openByCommand(mainCommand("VoltageDrop2"), w_));
    }
    QString drop() const { return field("VoltDrop")->text(); }

    void clickSize(int row) { test::clickListRow(list("CableSize"), row); }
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
        QCOMPARE(list("CableSize")->count(), 0);
        QCOMPARE(drop(), QStringLiteral("0.00"));
        QVERIFY(mainCommand("VoltageDrop2")->isEnabled());
        openFromMenu();
        QCOMPARE(platform_.modalWindows, QStringList{QStringLiteral("CabVoltDrop")});
        QCOMPARE(w_->windowModality(), Qt::ApplicationModal);
        QCOMPARE(KelvaraApplication::instance()->helpFile(), QStringLiteral("Kelvara.HLP"));
        QCOMPARE(w_->windowTitle(), QStringLiteral(" Copper Cable Voltage Drop"));
        QVERIFY(w_->minimumSize() != w_->maximumSize()); // the user may resize it
        QCOMPARE(list("CableSize")->count(), 26);
        QCOMPARE(list("CableSize")->item(0)->text(), QStringLiteral(" 4 mm"));
        QCOMPARE(list("CableSize")->item(25)->text(), QStringLiteral(" 4/0 AWG"));
        QCOMPARE(list("CableSize")->currentRow(), 1);
        QCOMPARE(list("CableSize")->currentItem()->text(), QStringLiteral(" 6 mm"));
        QCOMPARE(field("cablength")->text(), QStringLiteral("1.00"));
        QCOMPARE(field("cabCurrent")->text(), QStringLiteral("10.00"));
        QVERIFY(radioButton("SingleBar")->isChecked());
        QVERIFY(!radioButton("SinglePhase")->isChecked());
        QVERIFY(!radioButton("ThreePhase")->isChecked());
        QCOMPARE(drop(), QStringLiteral("39.00"));
        QVERIFY(platform_.messages.isEmpty());
    }

    void controlsCarryCaptionsHintsHelpContextsAndNames()
    {
        QCOMPARE(label("Label1")->text(), QStringLiteral("Cable Size"));
        QCOMPARE(label("Label2")->text(), QStringLiteral("Cable Length (M)"));
        QCOMPARE(label("Label3")->text(), QStringLiteral("Current (Amp)"));
        QCOMPARE(label("Label4")->text(), QStringLiteral("Voltage Drop (mV)"));
        QCOMPARE(radioButton("ThreePhase")->text(), QStringLiteral("Three Phase"));
        QCOMPARE(radioButton("SinglePhase")->text(), QStringLiteral("Single Phase"));
        QCOMPARE(radioButton("SingleBar")->text(), QStringLiteral("Single Cable"));
        QCOMPARE(button("ExitButton")->text(), QStringLiteral("Exit"));

        QCOMPARE(list("CableSize")->toolTip(), QStringLiteral("Select Cable size."));
        QCOMPARE(radioButton("ThreePhase")->toolTip(),
                 QStringLiteral("Voltage Drop on Three phase circuit."));
        QCOMPARE(radioButton("SinglePhase")->toolTip(),
                 QStringLiteral("Voltage Drop on Single Phase circuit"));
        QCOMPARE(radioButton("SingleBar")->toolTip(), QStringLiteral("Voltage Drop on Single bar"));
        QCOMPARE(helpContext(list("CableSize")), 21);
        QCOMPARE(helpContext(w_), 0);

        QCOMPARE(list("CableSize")->accessibleName(), QStringLiteral("Cable Size"));
        QCOMPARE(field("cablength")->accessibleName(), QStringLiteral("Cable Length (M)"));
        QCOMPARE(field("cabCurrent")->accessibleName(), QStringLiteral("Current (Amp)"));
        QCOMPARE(field("VoltDrop")->accessibleName(), QStringLiteral("Voltage Drop (mV)"));
        QVERIFY(field("VoltDrop")->isReadOnly());
        QCOMPARE(field("VoltDrop")->focusPolicy(), Qt::ClickFocus);
        for (const TNumberEdit *edit : {field("cablength"), field("cabCurrent"), field("VoltDrop")}) {
            QCOMPARE(edit->DecimalFigures(), 2);
            QCOMPARE(edit->MinimumAllowedValue(), edit->MaximumAllowedValue());
        }
    }

    void tabOrderRunsFromTheListToTheInputs()
    {
        openFromMenu();
        test::focus(list("CableSize"));
        const QList<QWidget *> expected{radioButton("SingleBar"), button("ExitButton"),
                                        field("cablength"), field("cabCurrent"),
                                        list("CableSize")};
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
        QTest::newRow(" 6 mm, 1 m, 10 A, single cable") << 1 << 1.0 << 10.0 << "SingleBar" << "39.00";
        QTest::newRow(" 6 mm, 1 m, 10 A, single phase") << 1 << 1.0 << 10.0 << "SinglePhase" << "78.00";
        QTest::newRow(" 6 mm, 1 m, 10 A, three phase") << 1 << 1.0 << 10.0 << "ThreePhase" << "67.55";
        QTest::newRow("14 AWG, 30 m, 16 A, single phase") << 13 << 30.0 << 16.0 << "SinglePhase" << "9,120.00";
        QTest::newRow(" 4 mm, 100 m, 10 A, single cable") << 0 << 100.0 << 10.0 << "SingleBar" << "6,000.00";
        QTest::newRow(" 4 mm, 100 m, 10 A, three phase") << 0 << 100.0 << 10.0 << "ThreePhase" << "10,392.00";
        QTest::newRow("240 mm, 0.5 m, 3 A, single cable") << 12 << 0.5 << 3.0 << "SingleBar" << "0.14";
        QTest::newRow("zero length") << 5 << 0.0 << 10.0 << "ThreePhase" << "0.00";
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
        field("cablength")->setValue(length);
        field("cabCurrent")->setValue(current);
        QTest::mouseClick(circuit(button), Qt::LeftButton);
        QVERIFY(circuit(button)->isChecked());
        clickSize(size);
        QCOMPARE(list("CableSize")->currentRow(), size);
        QCOMPARE(drop(), expected);
        QCOMPARE(field("VoltDrop")->fontColor(), QColor(Qt::black));
        QVERIFY(platform_.messages.isEmpty());
    }

    void negativeDropIsShownInRed()
    {
        openFromMenu();
        field("cabCurrent")->setValue(-10);
        QTest::mouseClick(radioButton("SinglePhase"), Qt::LeftButton);
        QCOMPARE(drop(), QStringLiteral("-78.00"));
        QCOMPARE(field("VoltDrop")->fontColor(), QColor(Qt::red));
        field("cablength")->setValue(-2);
        QTest::mouseClick(radioButton("ThreePhase"), Qt::LeftButton);
        QCOMPARE(drop(), QStringLiteral("135.10")); // 3.9 × -2 × -10 × 1.732 = 135.096
        QCOMPARE(field("VoltDrop")->fontColor(), QColor(Qt::black));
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
        test::focus(field("cablength"));
        typeText(QStringLiteral("25"));
        QCOMPARE(field("cablength")->Value(), 25.0L);
        typeText(QStringLiteral("x"));
        QCOMPARE(drop(), QStringLiteral("39.00"));
        pressKey(key);
        QCOMPARE(drop(), QStringLiteral("975.00"));
    }

    void shiftTabIntoTheLengthRecalculates()
    {
        openFromMenu();
        test::focus(field("cabCurrent"));
        typeText(QStringLiteral("3"));
        QCOMPARE(drop(), QStringLiteral("39.00"));
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), field("cablength"));
        QCOMPARE(drop(), QStringLiteral("11.70"));
    }

    void focusEntryAndClickRecalculate()
    {
        openFromMenu();
        test::focus(button("ExitButton"));
        field("cablength")->setValue(2); // a program's change: nothing recalculates
        QCOMPARE(drop(), QStringLiteral("39.00"));
        test::focus(field("cabCurrent"), Qt::MouseFocusReason);
        QCOMPARE(drop(), QStringLiteral("78.00"));

        field("cablength")->setValue(3);
        QTest::mouseClick(field("cabCurrent"), Qt::LeftButton); // already focused: the click alone
        QCOMPARE(drop(), QStringLiteral("117.00"));

        field("cabCurrent")->setValue(20);
        QTest::mouseClick(field("cablength"), Qt::LeftButton);
        QCOMPARE(drop(), QStringLiteral("234.00"));

        field("cablength")->setValue(4);
        test::focus(list("CableSize"));
        QCOMPARE(drop(), QStringLiteral("312.00"));
    }

    void keysInTheList()
    {
        openFromMenu();
        test::focus(list("CableSize"));
        pressKey(Qt::Key_Down);
        QCOMPARE(list("CableSize")->currentItem()->text(), QStringLiteral("10 mm"));
        QCOMPARE(drop(), QStringLiteral("23.00"));
        field("cablength")->setValue(5);
        pressKey(Qt::Key_Shift);
        QCOMPARE(drop(), QStringLiteral("23.00"));
        pressKey(Qt::Key_Return);
        QCOMPARE(drop(), QStringLiteral("115.00"));
    }

    void reopeningResetsTheSizeAndKeepsTheInputs()
    {
        openFromMenu();
        field("cablength")->setValue(2);
        QTest::mouseClick(radioButton("ThreePhase"), Qt::LeftButton);
        clickSize(5);
        button("ExitButton")->click();
        QVERIFY(w_->isHidden());

        openFromMenu();
        QCOMPARE(list("CableSize")->count(), 26);
        QCOMPARE(list("CableSize")->currentRow(), 1);
        QCOMPARE(field("cablength")->text(), QStringLiteral("2.00"));
        QCOMPARE(field("cabCurrent")->text(), QStringLiteral("10.00"));
        QVERIFY(radioButton("ThreePhase")->isChecked());
        QCOMPARE(drop(), QStringLiteral("135.10")); // 3.9 × 2 × 10 × 1.732 = 135.096
    }

    void everyOpeningRecalculates()
    {
        openFromMenu();
        test::focus(field("cablength"));
        typeText(QStringLiteral("7")); // typed, not yet confirmed
        QCOMPARE(drop(), QStringLiteral("39.00"));
        button("ExitButton")->click();
        openFromMenu();
        QCOMPARE(drop(), QStringLiteral("273.00"));
    }

    void noSelectedSizeIsARangeCheckError()
    {
        openFromMenu();
        selectCableSize(list("CableSize"), -1);
        QTest::mouseClick(radioButton("ThreePhase"), Qt::LeftButton);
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
        test::focus(list("CableSize"));
        selectCableSize(list("CableSize"), -1);
        pressKey(Qt::Key_Return);
        QCOMPARE(platform_.messages.size(), 1);
        QVERIFY(test::showAndActivate(&windows_->get<TForm1>()));
        QVERIFY(test::showAndActivate(w_));
        QCOMPARE(QApplication::focusWidget(), list("CableSize"));
        QCOMPARE(platform_.messages.size(), 1);
    }

    void overflowShowsTheErrorBoxAndKeepsTheDrop()
    {
        openFromMenu();
        field("cablength")->setValue(1E3000L);
        field("cabCurrent")->setValue(1E3000L);
        QTest::mouseClick(radioButton("SinglePhase"), Qt::LeftButton);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Floating point overflow."));
        QCOMPARE(drop(), QStringLiteral("39.00"));

        // The same failure on focus entry into a field leaves the field as it was.
        field("cablength")->setValue(1E4932L); // × 3.9 is beyond the extended range
        field("cabCurrent")->setValue(10);
        test::focus(button("ExitButton"));
        platform_.clear();
        test::focus(field("cabCurrent"));
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Floating point overflow."));
        test::focus(button("ExitButton"));
        QCOMPARE(field("cabCurrent")->text(), QStringLiteral("10.00"));
        QCOMPARE(field("cabCurrent")->Value(), 10.0L);
        QCOMPARE(platform_.messages.size(), 1);
    }

    void exitEndsTheModalShowing()
    {
        const test::ModalRun run = test::runModal(mainCommand("VoltageDrop2"), w_, platform_,
                                                  [this] { button("ExitButton")->click(); });
        QVERIFY(run.wasModal);
        QVERIFY(run.closedByUser);
        QVERIFY(w_->isHidden());
        QCOMPARE(drop(), QStringLiteral("39.00"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

KELVARA_WINDOW_TEST_MAIN(TCabVoltDropTest)
#include "tcabvoltdrop_test.moc"
