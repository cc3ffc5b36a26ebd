#include "app/tform1.h"
#include "app/windows.h"
#include "cable/cablesizelist.h"
#include "cable/modaltest.h"
#include "cable/tcablerating.h"
#include "support/windowtest.h"
#include "ui/radiogroup.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace kelvara;
using kelvara::test::pressKey;

class TCableRatingTest : public test::WindowTest {
    Q_OBJECT

    TCableRating *w_ = nullptr;

    QPushButton *button(const char *name) const { return test::control<QPushButton>(w_, name); }
    QLabel *label(const char *name) const { return test::control<QLabel>(w_, name); }
    QLineEdit *lineEdit(const char *name) const { return test::control<QLineEdit>(w_, name); }
    QListWidget *list(const char *name) const { return test::control<QListWidget>(w_, name); }
    RadioGroup *radioGroup(const char *name) const { return test::control<RadioGroup>(w_, name); }

    void openFromMenu()
    {
        QVERIFY(openByCommand(mainCommand("Cable_Rating"), w_));
    }
    QString rating() const { return lineEdit("Current_rate")->text(); }

    void clickSize(int row) { test::clickListRow(list("CableSize"), row); }
    static void clickChoice(RadioGroup *group, int index)
    {
        QTest::mouseClick(group->item(index), Qt::LeftButton);
    }

private slots:
    void init()
    {
        createWindows();
        w_ = &windows_->get<TCableRating>();
    }
    void cleanup() { destroyWindows(); }

    void firstOpeningShowsTheSecondSizeModal()
    {
        QVERIFY(w_->isHidden());
        QCOMPARE(list("CableSize")->count(), 0);
        QVERIFY(mainCommand("Cable_Rating")->isEnabled());
        openFromMenu();
        QCOMPARE(platform_.modalWindows, QStringList{QStringLiteral("CableRating")});
        QCOMPARE(w_->windowModality(), Qt::ApplicationModal);
        QCOMPARE(KelvaraApplication::instance()->helpFile(), QStringLiteral("Kelvara.HLP"));
        QCOMPARE(w_->windowTitle(), QStringLiteral("PVC Cable Rating"));
        QCOMPARE(w_->size(), QSize(352, 295));
        QCOMPARE(list("CableSize")->count(), 26);
        QCOMPARE(list("CableSize")->currentRow(), 1);
        QCOMPARE(list("CableSize")->currentItem()->text(), QStringLiteral(" 6 mm"));
        QVERIFY(list("CableSize")->currentItem()->isSelected());
        QCOMPARE(radioGroup("amb_temp")->itemIndex(), 1);
        QCOMPARE(radioGroup("enviro")->itemIndex(), 0);
        QCOMPARE(rating(), QStringLiteral("42"));
        QVERIFY(platform_.messages.isEmpty());
    }

    void listHoldsTheSizesInTableOrder()
    {
        openFromMenu();
        const QStringList expected{
            " 4 mm",   " 6 mm",    "10 mm",    "16 mm",    "25 mm",    "35 mm",    "50 mm",
            "70 mm",   "95 mm",    "120 mm",   "150 mm",   "185 mm",   "240 mm",   "14 AWG",
            "12 AWG",  "10 AWG",   " 8 AWG",   " 6 AWG",   " 4 AWG",   " 3 AWG",   " 2 AWG",
            " 1 AWG",  " 1/0 AWG", " 2/0 AWG", " 3/0 AWG", " 4/0 AWG"};
        QStringList shown;
        for (int row = 0; row < list("CableSize")->count(); ++row)
            shown.append(list("CableSize")->item(row)->text());
        QCOMPARE(shown, expected);
    }

    void controlsCarryCaptionsHintsHelpContextsAndNames()
    {
        QCOMPARE(label("Label1")->text(), QStringLiteral("Cable Size"));
        QCOMPARE(label("Label2")->text(), QStringLiteral("Current Rating (Ampacity)"));
        QCOMPARE(radioGroup("amb_temp")->title(), QStringLiteral("Ambient temperature"));
        QCOMPARE(radioGroup("enviro")->title(), QString());
        const QStringList ambient{"30 Degrees C (86F)", "45 Degrees C (113F)",
                                  "55 Degrees C (131F)"};
        QCOMPARE(radioGroup("amb_temp")->count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(radioGroup("amb_temp")->item(i)->text(), ambient[i]);
        QCOMPARE(radioGroup("enviro")->count(), 2);
        QCOMPARE(radioGroup("enviro")->item(0)->text(), QStringLiteral("In Free Air"));
        QCOMPARE(radioGroup("enviro")->item(1)->text(), QStringLiteral("Enclosed"));
        QCOMPARE(button("ExitButton")->text(), QStringLiteral("Exit"));

        QCOMPARE(list("CableSize")->toolTip(), QStringLiteral("Select Cable size."));
        QCOMPARE(radioGroup("amb_temp")->toolTip(), QStringLiteral("Select Ambient Temperature"));
        QCOMPARE(radioGroup("enviro")->toolTip(),
                 QStringLiteral("Cable in Free Air, or enclosed in Conduit or Trunking."));
        QCOMPARE(helpContext(w_), 19);
        QCOMPARE(helpContext(list("CableSize")), 21);
        QCOMPARE(helpContext(radioGroup("amb_temp")), 22);
        QCOMPARE(helpContext(radioGroup("enviro")), 23);

        QCOMPARE(list("CableSize")->accessibleName(), QStringLiteral("Cable Size"));
        QCOMPARE(radioGroup("amb_temp")->accessibleName(), QStringLiteral("Ambient temperature"));
        QCOMPARE(radioGroup("enviro")->accessibleName(), QStringLiteral("Installation"));
        QCOMPARE(lineEdit("Current_rate")->accessibleName(),
                 QStringLiteral("Current Rating (Ampacity)"));
        QVERIFY(lineEdit("Current_rate")->isReadOnly());
        QCOMPARE(list("CableSize")->selectionMode(), QAbstractItemView::SingleSelection);
    }

    void choicesByMouseRecalculate_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("ambient");
        QTest::addColumn<int>("installation");
        QTest::addColumn<QString>("expected");
        QTest::newRow(" 6 mm, 45 C, enclosed") << 1 << 1 << 1 << "25";
        QTest::newRow(" 4 mm, 45 C, enclosed") << 0 << 1 << 1 << "20";
        QTest::newRow(" 4 mm, 30 C, enclosed") << 0 << 0 << 1 << "25";
        QTest::newRow(" 4 mm, 55 C, enclosed") << 0 << 2 << 1 << "16";
        QTest::newRow("240 mm, 30 C, enclosed") << 12 << 0 << 1 << "319";
        QTest::newRow("240 mm, 30 C, free air") << 12 << 0 << 0 << "526";
        QTest::newRow(" 8 AWG, 30 C, free air") << 16 << 0 << 0 << "70";
        QTest::newRow(" 8 AWG, 45 C, free air") << 16 << 1 << 0 << "57";
        QTest::newRow(" 8 AWG, 55 C, free air") << 16 << 2 << 0 << "40";
        QTest::newRow(" 4/0 AWG, 55 C, enclosed") << 25 << 2 << 1 << "146";
    }
    void choicesByMouseRecalculate()
    {
        QFETCH(int, size);
        QFETCH(int, ambient);
        QFETCH(int, installation);
        QFETCH(QString, expected);
        openFromMenu();
        // Start from other choices in all three, then make each choice: each recalculates.
        clickSize((size + 1) % 26);
        clickChoice(radioGroup("amb_temp"), (ambient + 1) % 3);
        clickChoice(radioGroup("enviro"), 1 - installation);
        lineEdit("Current_rate")->clear();
        clickSize(size);
        QCOMPARE(list("CableSize")->currentRow(), size);
        QVERIFY(!rating().isEmpty());
        lineEdit("Current_rate")->clear();
        clickChoice(radioGroup("amb_temp"), ambient);
        QCOMPARE(radioGroup("amb_temp")->itemIndex(), ambient);
        QVERIFY(!rating().isEmpty());
        lineEdit("Current_rate")->clear();
        clickChoice(radioGroup("enviro"), installation);
        QCOMPARE(radioGroup("enviro")->itemIndex(), installation);
        QCOMPARE(rating(), expected);

        // Clicking the chosen item again changes nothing and does not recalculate.
        lineEdit("Current_rate")->clear();
        clickChoice(radioGroup("enviro"), installation);
        QCOMPARE(rating(), QString());
        QVERIFY(platform_.messages.isEmpty());
    }

    void keyboardSelectionRecalculates()
    {
        openFromMenu();
        test::focus(list("CableSize"));
        pressKey(Qt::Key_Down);
        QCOMPARE(list("CableSize")->currentItem()->text(), QStringLiteral("10 mm"));
        QCOMPARE(rating(), QStringLiteral("58"));
        pressKey(Qt::Key_End);
        QCOMPARE(list("CableSize")->currentItem()->text(), QStringLiteral(" 4/0 AWG"));
        QCOMPARE(rating(), QStringLiteral("295"));
        pressKey(Qt::Key_Home);
        QCOMPARE(rating(), QStringLiteral("33"));
    }

    void tabEntersEachGroupAtItsChoiceAndArrowsChange()
    {
        openFromMenu();
        test::focus(list("CableSize"));
        const QList<QWidget *> expected{radioGroup("amb_temp")->item(1),
                                        radioGroup("enviro")->item(0), lineEdit("Current_rate"),
                                        button("ExitButton"), list("CableSize")};
        for (QWidget *next : expected) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        test::focus(radioGroup("amb_temp")->item(1));
        pressKey(Qt::Key_Down);
        QCOMPARE(radioGroup("amb_temp")->itemIndex(), 2);
        QCOMPARE(rating(), QStringLiteral("33"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), radioGroup("enviro")->item(0));
        pressKey(Qt::Key_Down);
        QCOMPARE(radioGroup("enviro")->itemIndex(), 1);
        QCOMPARE(rating(), QStringLiteral("20"));
    }

    void clickingTheRatingOrItsLabelRecalculates()
    {
        openFromMenu();
        for (QWidget *target : {static_cast<QWidget *>(label("Label2")),
                                static_cast<QWidget *>(lineEdit("Current_rate"))}) {
            lineEdit("Current_rate")->clear();
            QTest::mouseClick(target, Qt::LeftButton);
            QCOMPARE(rating(), QStringLiteral("42"));
        }
        // A right click, or a press that is released outside, is not a click.
        lineEdit("Current_rate")->clear();
        QTest::mouseClick(label("Label2"), Qt::RightButton);
        QTest::mousePress(label("Label2"), Qt::LeftButton);
        QTest::mouseRelease(label("Label2"), Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(rating(), QString());
    }

    void ctrlClickKeepsTheSizeSelected()
    {
        openFromMenu();
        QListWidgetItem *item = list("CableSize")->item(1);
        QTest::mouseClick(list("CableSize")->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list("CableSize")->visualItemRect(item).center());
        QVERIFY(item->isSelected());
        QCOMPARE(list("CableSize")->currentRow(), 1);
        QCOMPARE(rating(), QStringLiteral("42"));
    }

    void reopeningResetsTheSizeAndKeepsTheChoices()
    {
        openFromMenu();
        clickChoice(radioGroup("amb_temp"), 2);
        clickChoice(radioGroup("enviro"), 1);
        clickSize(5);
        QCOMPARE(rating(), QStringLiteral("59")); // "35 mm": 97 × 0.606 = 58.782
        button("ExitButton")->click();
        QVERIFY(w_->isHidden());

        openFromMenu();
        QCOMPARE(list("CableSize")->count(), 26);
        QCOMPARE(list("CableSize")->currentRow(), 1);
        QCOMPARE(radioGroup("amb_temp")->itemIndex(), 2);
        QCOMPARE(radioGroup("enviro")->itemIndex(), 1);
        QCOMPARE(rating(), QStringLiteral("20")); // " 6 mm": 33 × 0.606 = 19.998
    }

    void everyOpeningRecalculates()
    {
        openFromMenu();
        button("ExitButton")->click();
        lineEdit("Current_rate")->setText(QStringLiteral("stale"));
        openFromMenu();
        QCOMPARE(rating(), QStringLiteral("42"));
    }

    void noSelectedSizeIsARangeCheckError()
    {
        openFromMenu();
        selectCableSize(list("CableSize"), -1);
        QCOMPARE(list("CableSize")->currentRow(), -1);
        QTest::mouseClick(label("Label2"), Qt::LeftButton);
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Range check error."));
        QCOMPARE(platform_.messages.back().icon, MessageIcon::Stop);
        QCOMPARE(rating(), QStringLiteral("42"));
        QVERIFY(w_->isVisible());

        clickChoice(radioGroup("enviro"), 1); // the choice is taken, the calculation stops again
        QCOMPARE(platform_.messages.size(), 2);
        QCOMPARE(rating(), QStringLiteral("42"));

        clickSize(3); // a size again: "16 mm" at 45 C, enclosed
        QCOMPARE(rating(), QStringLiteral("47"));
    }

    void exitEndsTheModalShowing()
    {
        const test::ModalRun run = test::runModal(mainCommand("Cable_Rating"), w_, platform_,
                                                  [this] { button("ExitButton")->click(); });
        QVERIFY(run.wasModal);
        QVERIFY(run.closedByUser);
        QVERIFY(w_->isHidden());
        QCOMPARE(rating(), QStringLiteral("42"));

        const test::ModalRun again = test::runModal(mainCommand("Cable_Rating"), w_, platform_,
                                                    [this] { w_->close(); });
        QVERIFY(again.wasModal);
        QVERIFY(again.closedByUser);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

KELVARA_WINDOW_TEST_MAIN(TCableRatingTest)
#include "tcablerating_test.moc"
