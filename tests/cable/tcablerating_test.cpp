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


    void openFromMenu()
    {
        QVERIFY(openByCommand(mainCommand("Cable_Rating"), w_));
    }
    QString rating() const { return test::lineEdit(w_, "Current_rate")->text(); }

    void clickSize(int row) { test::clickListRow(test::list(w_, "CableSize"), row); }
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
        QCOMPARE(test::list(w_, "CableSize")->count(), 0);
        QVERIFY(mainCommand("Cable_Rating")->isEnabled());
        openFromMenu();
        QCOMPARE(platform_.modalWindows, QStringList{QStringLiteral("CableRating")});
        QCOMPARE(w_->windowModality(), Qt::ApplicationModal);
        QCOMPARE(KelvaraApplication::instance()->helpFile(), QStringLiteral("Kelvara.HLP"));
        QCOMPARE(w_->windowTitle(), QStringLiteral("PVC Cable Rating"));
        QCOMPARE(w_->size(), QSize(352, 295));
        QCOMPARE(test::list(w_, "CableSize")->count(), 26);
        QCOMPARE(test::list(w_, "CableSize")->currentRow(), 1);
        QCOMPARE(test::list(w_, "CableSize")->currentItem()->text(), QStringLiteral(" 6 mm"));
        QVERIFY(test::list(w_, "CableSize")->currentItem()->isSelected());
        QCOMPARE(test::radioGroup(w_, "amb_temp")->itemIndex(), 1);
        QCOMPARE(test::radioGroup(w_, "enviro")->itemIndex(), 0);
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
        for (int row = 0; row < test::list(w_, "CableSize")->count(); ++row)
            shown.append(test::list(w_, "CableSize")->item(row)->text());
        QCOMPARE(shown, expected);
    }

    void controlsCarryCaptionsHintsHelpContextsAndNames()
    {
        QCOMPARE(test::label(w_, "Label1")->text(), QStringLiteral("Cable Size"));
        QCOMPARE(test::label(w_, "Label2")->text(), QStringLiteral("Current Rating (Ampacity)"));
        QCOMPARE(test::radioGroup(w_, "amb_temp")->title(), QStringLiteral("Ambient temperature"));
        QCOMPARE(test::radioGroup(w_, "enviro")->title(), QString());
        const QStringList ambient{"30 Degrees C (86F)", "45 Degrees C (113F)",
                                  "55 Degrees C (131F)"};
        QCOMPARE(test::radioGroup(w_, "amb_temp")->count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(test::radioGroup(w_, "amb_temp")->item(i)->text(), ambient[i]);
        QCOMPARE(test::radioGroup(w_, "enviro")->count(), 2);
        QCOMPARE(test::radioGroup(w_, "enviro")->item(0)->text(), QStringLiteral("In Free Air"));
        QCOMPARE(test::radioGroup(w_, "enviro")->item(1)->text(), QStringLiteral("Enclosed"));
        QCOMPARE(test::button(w_, "ExitButton")->text(), QStringLiteral("Exit"));

        QCOMPARE(test::list(w_, "CableSize")->toolTip(), QStringLiteral("Select Cable size."));
        QCOMPARE(test::radioGroup(w_, "amb_temp")->toolTip(), QStringLiteral("Select Ambient Temperature"));
        QCOMPARE(test::radioGroup(w_, "enviro")->toolTip(),
                 QStringLiteral("Cable in Free Air, or enclosed in Conduit or Trunking."));
        QCOMPARE(helpContext(w_), 19);
        QCOMPARE(helpContext(test::list(w_, "CableSize")), 21);
        QCOMPARE(helpContext(test::radioGroup(w_, "amb_temp")), 22);
        QCOMPARE(helpContext(test::radioGroup(w_, "enviro")), 23);

        QCOMPARE(test::list(w_, "CableSize")->accessibleName(), QStringLiteral("Cable Size"));
        QCOMPARE(test::radioGroup(w_, "amb_temp")->accessibleName(), QStringLiteral("Ambient temperature"));
        QCOMPARE(test::radioGroup(w_, "enviro")->accessibleName(), QStringLiteral("Installation"));
        QCOMPARE(test::lineEdit(w_, "Current_rate")->accessibleName(),
                 QStringLiteral("Current Rating (Ampacity) (A)"));
        QVERIFY(test::lineEdit(w_, "Current_rate")->isReadOnly());
        QCOMPARE(test::list(w_, "CableSize")->selectionMode(), QAbstractItemView::SingleSelection);
    }

    void choicesByMouseRecalculate_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("ambient");
        QTest::addColumn<int>("installation");
        QTest::addColumn<QString>("expected");
        // Each ambient and each installation once; the ratings of the table are the core's.
        QTest::newRow("240 mm, 30 C, free air") << 12 << 0 << 0 << "526";
        QTest::newRow(" 6 mm, 45 C, enclosed") << 1 << 1 << 1 << "25";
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
        clickChoice(test::radioGroup(w_, "amb_temp"), (ambient + 1) % 3);
        clickChoice(test::radioGroup(w_, "enviro"), 1 - installation);
        test::lineEdit(w_, "Current_rate")->clear();
        clickSize(size);
        QCOMPARE(test::list(w_, "CableSize")->currentRow(), size);
        QVERIFY(!rating().isEmpty());
        test::lineEdit(w_, "Current_rate")->clear();
        clickChoice(test::radioGroup(w_, "amb_temp"), ambient);
        QCOMPARE(test::radioGroup(w_, "amb_temp")->itemIndex(), ambient);
        QVERIFY(!rating().isEmpty());
        test::lineEdit(w_, "Current_rate")->clear();
        clickChoice(test::radioGroup(w_, "enviro"), installation);
        QCOMPARE(test::radioGroup(w_, "enviro")->itemIndex(), installation);
        QCOMPARE(rating(), expected);

        // Clicking the chosen item again changes nothing and does not recalculate.
        test::lineEdit(w_, "Current_rate")->clear();
        clickChoice(test::radioGroup(w_, "enviro"), installation);
        QCOMPARE(rating(), QString());
        QVERIFY(platform_.messages.isEmpty());
    }

    void keyboardSelectionRecalculates()
    {
        openFromMenu();
        test::focus(test::list(w_, "CableSize"));
        pressKey(Qt::Key_Down);
        QCOMPARE(test::list(w_, "CableSize")->currentItem()->text(), QStringLiteral("10 mm"));
        QCOMPARE(rating(), QStringLiteral("58"));
        pressKey(Qt::Key_End);
        QCOMPARE(test::list(w_, "CableSize")->currentItem()->text(), QStringLiteral(" 4/0 AWG"));
        QCOMPARE(rating(), QStringLiteral("295"));
        pressKey(Qt::Key_Home);
        QCOMPARE(rating(), QStringLiteral("33"));
    }

    void tabEntersEachGroupAtItsChoiceAndArrowsChange()
    {
        openFromMenu();
        test::focus(test::list(w_, "CableSize"));
        const QList<QWidget *> expected{test::radioGroup(w_, "amb_temp")->item(1),
                                        test::radioGroup(w_, "enviro")->item(0), test::lineEdit(w_, "Current_rate"),
                                        test::button(w_, "ExitButton"), test::list(w_, "CableSize")};
        for (QWidget *next : expected) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        test::focus(test::radioGroup(w_, "amb_temp")->item(1));
        pressKey(Qt::Key_Down);
        QCOMPARE(test::radioGroup(w_, "amb_temp")->itemIndex(), 2);
        QCOMPARE(rating(), QStringLiteral("33"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), test::radioGroup(w_, "enviro")->item(0));
        pressKey(Qt::Key_Down);
        QCOMPARE(test::radioGroup(w_, "enviro")->itemIndex(), 1);
        QCOMPARE(rating(), QStringLiteral("20"));
    }

    void clickingTheRatingOrItsLabelRecalculates()
    {
        openFromMenu();
        for (QWidget *target : {static_cast<QWidget *>(test::label(w_, "Label2")),
                                static_cast<QWidget *>(test::lineEdit(w_, "Current_rate"))}) {
            test::lineEdit(w_, "Current_rate")->clear();
            QTest::mouseClick(target, Qt::LeftButton);
            QCOMPARE(rating(), QStringLiteral("42"));
        }
        // A right click, or a press that is released outside, is not a click.
        test::lineEdit(w_, "Current_rate")->clear();
        QTest::mouseClick(test::label(w_, "Label2"), Qt::RightButton);
        QTest::mousePress(test::label(w_, "Label2"), Qt::LeftButton);
        QTest::mouseRelease(test::label(w_, "Label2"), Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(rating(), QString());
    }

    void ctrlClickKeepsTheSizeSelected()
    {
        openFromMenu();
        QListWidgetItem *item = test::list(w_, "CableSize")->item(1);
        QTest::mouseClick(test::list(w_, "CableSize")->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          test::list(w_, "CableSize")->visualItemRect(item).center());
        QVERIFY(item->isSelected());
        QCOMPARE(test::list(w_, "CableSize")->currentRow(), 1);
        QCOMPARE(rating(), QStringLiteral("42"));
    }

    void reopeningResetsTheSizeAndKeepsTheChoices()
    {
        openFromMenu();
        clickChoice(test::radioGroup(w_, "amb_temp"), 2);
        clickChoice(test::radioGroup(w_, "enviro"), 1);
        clickSize(5);
        QCOMPARE(rating(), QStringLiteral("59")); // "35 mm": 97 × 0.606 = 58.782
        test::button(w_, "ExitButton")->click();
        QVERIFY(w_->isHidden());

        openFromMenu();
        QCOMPARE(test::list(w_, "CableSize")->count(), 26);
        QCOMPARE(test::list(w_, "CableSize")->currentRow(), 1);
        QCOMPARE(test::radioGroup(w_, "amb_temp")->itemIndex(), 2);
        QCOMPARE(test::radioGroup(w_, "enviro")->itemIndex(), 1);
        QCOMPARE(rating(), QStringLiteral("20")); // " 6 mm": 33 × 0.606 = 19.998
    }

    void everyOpeningRecalculates()
    {
        openFromMenu();
        test::button(w_, "ExitButton")->click();
        test::lineEdit(w_, "Current_rate")->setText(QStringLiteral("stale"));
        openFromMenu();
        QCOMPARE(rating(), QStringLiteral("42"));
    }

    void noSelectedSizeIsARangeCheckError()
    {
        openFromMenu();
        selectCableSize(test::list(w_, "CableSize"), -1);
        QCOMPARE(test::list(w_, "CableSize")->currentRow(), -1);
        QTest::mouseClick(test::label(w_, "Label2"), Qt::LeftButton);
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Range check error."));
        QCOMPARE(platform_.messages.back().icon, MessageIcon::Stop);
        QCOMPARE(rating(), QStringLiteral("42"));
        QVERIFY(w_->isVisible());

        clickChoice(test::radioGroup(w_, "enviro"), 1); // the choice is taken, the calculation stops again
        QCOMPARE(platform_.messages.size(), 2);
        QCOMPARE(rating(), QStringLiteral("42"));

        clickSize(3); // a size again: "16 mm" at 45 C, enclosed
        QCOMPARE(rating(), QStringLiteral("47"));
    }

    void exitEndsTheModalShowing()
    {
        const test::ModalRun run = test::runModal(mainCommand("Cable_Rating"), w_, platform_,
                                                  [this] { test::button(w_, "ExitButton")->click(); });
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
