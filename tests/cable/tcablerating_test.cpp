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
        QVERIFY(openByCommand(windows_->Form1->Cable_Rating, w_));
    }
    QString rating() const { return w_->Current_rate->text(); }

    void clickSize(int row) { test::clickListRow(w_->CableSize, row); }
    static void clickChoice(RadioGroup *group, int index)
    {
        QTest::mouseClick(group->item(index), Qt::LeftButton);
    }

private slots:
    void init()
    {
        createWindows();
        w_ = windows_->CableRating.get();
    }
    void cleanup() { destroyWindows(); }

    void firstOpeningShowsTheSecondSizeModal()
    {
        QVERIFY(w_->isHidden());
        QCOMPARE(w_->CableSize->count(), 0);
        QVERIFY(windows_->Form1->Cable_Rating->isEnabled());
        openFromMenu();
        QCOMPARE(platform_.modalWindows, QStringList{QStringLiteral("CableRating")});
        QCOMPARE(w_->windowModality(), Qt::ApplicationModal);
        QCOMPARE(KelvaraApplication::instance()->helpFile(), QStringLiteral("Kelvara.HLP"));
        QCOMPARE(w_->windowTitle(), QStringLiteral("PVC Cable Rating"));
        QCOMPARE(w_->size(), QSize(352, 295));
        QCOMPARE(w_->CableSize->count(), 26);
        QCOMPARE(w_->CableSize->currentRow(), 1);
        QCOMPARE(w_->CableSize->currentItem()->text(), QStringLiteral(" 6 mm"));
        QVERIFY(w_->CableSize->currentItem()->isSelected());
        QCOMPARE(w_->amb_temp->itemIndex(), 1);
        QCOMPARE(w_->enviro->itemIndex(), 0);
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
        for (int row = 0; row < w_->CableSize->count(); ++row)
            shown.append(w_->CableSize->item(row)->text());
        QCOMPARE(shown, expected);
    }

    void controlsCarryCaptionsHintsHelpContextsAndNames()
    {
        QCOMPARE(w_->Label1->text(), QStringLiteral("Cable Size"));
        QCOMPARE(w_->Label2->text(), QStringLiteral("Current Rating (Ampacity)"));
        QCOMPARE(w_->amb_temp->title(), QStringLiteral("Ambient temperature"));
        QCOMPARE(w_->enviro->title(), QString());
        const QStringList ambient{"30 Degrees C (86F)", "45 Degrees C (113F)",
                                  "55 Degrees C (131F)"};
        QCOMPARE(w_->amb_temp->count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w_->amb_temp->item(i)->text(), ambient[i]);
        QCOMPARE(w_->enviro->count(), 2);
        QCOMPARE(w_->enviro->item(0)->text(), QStringLiteral("In Free Air"));
        QCOMPARE(w_->enviro->item(1)->text(), QStringLiteral("Enclosed"));
        QCOMPARE(w_->ExitButton->text(), QStringLiteral("Exit"));

        QCOMPARE(w_->CableSize->toolTip(), QStringLiteral("Select Cable size."));
        QCOMPARE(w_->amb_temp->toolTip(), QStringLiteral("Select Ambient Temperature"));
        QCOMPARE(w_->enviro->toolTip(),
                 QStringLiteral("Cable in Free Air, or enclosed in Conduit or Trunking."));
        QCOMPARE(helpContext(w_), 19);
        QCOMPARE(helpContext(w_->CableSize), 21);
        QCOMPARE(helpContext(w_->amb_temp), 22);
        QCOMPARE(helpContext(w_->enviro), 23);

        QCOMPARE(w_->CableSize->accessibleName(), QStringLiteral("Cable Size"));
        QCOMPARE(w_->amb_temp->accessibleName(), QStringLiteral("Ambient temperature"));
        QCOMPARE(w_->enviro->accessibleName(), QStringLiteral("Installation"));
        QCOMPARE(w_->Current_rate->accessibleName(), QStringLiteral("Current Rating (Ampacity)"));
        QVERIFY(w_->Current_rate->isReadOnly());
        QCOMPARE(w_->CableSize->selectionMode(), QAbstractItemView::SingleSelection);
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
        clickChoice(w_->amb_temp, (ambient + 1) % 3);
        clickChoice(w_->enviro, 1 - installation);
        w_->Current_rate->clear();
        clickSize(size);
        QCOMPARE(w_->CableSize->currentRow(), size);
        QVERIFY(!rating().isEmpty());
        w_->Current_rate->clear();
        clickChoice(w_->amb_temp, ambient);
        QCOMPARE(w_->amb_temp->itemIndex(), ambient);
        QVERIFY(!rating().isEmpty());
        w_->Current_rate->clear();
        clickChoice(w_->enviro, installation);
        QCOMPARE(w_->enviro->itemIndex(), installation);
        QCOMPARE(rating(), expected);

        // Clicking the chosen item again changes nothing and does not recalculate.
        w_->Current_rate->clear();
        clickChoice(w_->enviro, installation);
        QCOMPARE(rating(), QString());
        QVERIFY(platform_.messages.isEmpty());
    }

    void keyboardSelectionRecalculates()
    {
        openFromMenu();
        test::focus(w_->CableSize);
        pressKey(Qt::Key_Down);
        QCOMPARE(w_->CableSize->currentItem()->text(), QStringLiteral("10 mm"));
        QCOMPARE(rating(), QStringLiteral("58"));
        pressKey(Qt::Key_End);
        QCOMPARE(w_->CableSize->currentItem()->text(), QStringLiteral(" 4/0 AWG"));
        QCOMPARE(rating(), QStringLiteral("295"));
        pressKey(Qt::Key_Home);
        QCOMPARE(rating(), QStringLiteral("33"));
    }

    void tabEntersEachGroupAtItsChoiceAndArrowsChange()
    {
        openFromMenu();
        test::focus(w_->CableSize);
        const QList<QWidget *> expected{w_->amb_temp->item(1), w_->enviro->item(0),
                                        w_->Current_rate, w_->ExitButton, w_->CableSize};
        for (QWidget *next : expected) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        test::focus(w_->amb_temp->item(1));
        pressKey(Qt::Key_Down);
        QCOMPARE(w_->amb_temp->itemIndex(), 2);
        QCOMPARE(rating(), QStringLiteral("33"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w_->enviro->item(0));
        pressKey(Qt::Key_Down);
        QCOMPARE(w_->enviro->itemIndex(), 1);
        QCOMPARE(rating(), QStringLiteral("20"));
    }

    void clickingTheRatingOrItsLabelRecalculates()
    {
        openFromMenu();
        for (QWidget *target : {static_cast<QWidget *>(w_->Label2),
                                static_cast<QWidget *>(w_->Current_rate)}) {
            w_->Current_rate->clear();
            QTest::mouseClick(target, Qt::LeftButton);
            QCOMPARE(rating(), QStringLiteral("42"));
        }
        // A right click, or a press that is released outside, is not a click.
        w_->Current_rate->clear();
        QTest::mouseClick(w_->Label2, Qt::RightButton);
        QTest::mousePress(w_->Label2, Qt::LeftButton);
        QTest::mouseRelease(w_->Label2, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(rating(), QString());
    }

    void ctrlClickKeepsTheSizeSelected()
    {
        openFromMenu();
        QListWidgetItem *item = w_->CableSize->item(1);
        QTest::mouseClick(w_->CableSize->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          w_->CableSize->visualItemRect(item).center());
        QVERIFY(item->isSelected());
        QCOMPARE(w_->CableSize->currentRow(), 1);
        QCOMPARE(rating(), QStringLiteral("42"));
    }

    void reopeningResetsTheSizeAndKeepsTheChoices()
    {
        openFromMenu();
        clickChoice(w_->amb_temp, 2);
        clickChoice(w_->enviro, 1);
        clickSize(5);
        QCOMPARE(rating(), QStringLiteral("59")); // "35 mm": 97 × 0.606 = 58.782
        w_->ExitButton->click();
        QVERIFY(w_->isHidden());

        openFromMenu();
        QCOMPARE(w_->CableSize->count(), 26);
        QCOMPARE(w_->CableSize->currentRow(), 1);
        QCOMPARE(w_->amb_temp->itemIndex(), 2);
        QCOMPARE(w_->enviro->itemIndex(), 1);
        QCOMPARE(rating(), QStringLiteral("20")); // " 6 mm": 33 × 0.606 = 19.998
    }

    void everyOpeningRecalculates()
    {
        openFromMenu();
        w_->ExitButton->click();
        w_->Current_rate->setText(QStringLiteral("stale"));
        openFromMenu();
        QCOMPARE(rating(), QStringLiteral("42"));
    }

    void noSelectedSizeIsARangeCheckError()
    {
        openFromMenu();
        selectCableSize(w_->CableSize, -1);
        QCOMPARE(w_->CableSize->currentRow(), -1);
        QTest::mouseClick(w_->Label2, Qt::LeftButton);
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Range check error."));
        QCOMPARE(platform_.messages.back().icon, MessageIcon::Stop);
        QCOMPARE(rating(), QStringLiteral("42"));
        QVERIFY(w_->isVisible());

        clickChoice(w_->enviro, 1); // the choice is taken, the calculation stops again
        QCOMPARE(platform_.messages.size(), 2);
        QCOMPARE(rating(), QStringLiteral("42"));

        clickSize(3); // a size again: "16 mm" at 45 C, enclosed
        QCOMPARE(rating(), QStringLiteral("47"));
    }

    void exitEndsTheModalShowing()
    {
        const test::ModalRun run = test::runModal(windows_->Form1->Cable_Rating, w_, platform_,
                                                  [this] { w_->ExitButton->click(); });
        QVERIFY(run.wasModal);
        QVERIFY(run.closedByUser);
        QVERIFY(w_->isHidden());
        QCOMPARE(rating(), QStringLiteral("42"));

        const test::ModalRun again = test::runModal(windows_->Form1->Cable_Rating, w_, platform_,
                                                    [this] { w_->close(); });
        QVERIFY(again.wasModal);
        QVERIFY(again.closedByUser);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

KELVARA_WINDOW_TEST_MAIN(TCableRatingTest)
#include "tcablerating_test.moc"
