// Size for a Load through the real windows: the size it chooses for a load carries in the Rating
// window exactly the current it shows, drops in the Voltage Drop window exactly the millivolts it
// shows, and the size before it in its table fails.

#include "app/tform1.h"
#include "app/windows.h"
#include "cable/tcablerating.h"
#include "cable/tcablesizing.h"
#include "cable/tcabvoltdrop.h"
#include "support/windowtest.h"
#include "ui/radiogroup.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>

using namespace kelvara;

class TCableSizingTest : public test::WindowTest {
    Q_OBJECT

    TCableSizing *w_ = nullptr;

    QString shown(const QString &name) const { return test::labelNamed(w_, name); }

private slots:
    void init()
    {
        createWindows();
        w_ = &windows_->get<TCableSizing>();
        QVERIFY(openByCommand(mainCommand("CableSize1"), w_));
    }
    void cleanup() { destroyWindows(); }

    void theSizeChosenIsTheOtherWindowsFigures_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("length");
        QTest::addColumn<int>("circuit"); // single cable, single phase, three phase
        QTest::addColumn<int>("ambient"); // 30, 45, 55 °C
        QTest::addColumn<int>("installation");
        QTest::addColumn<QString>("size");
        QTest::newRow("rating decides") << "150" << "20" << 2 << 0 << 0 << "35 mm";
        QTest::newRow("drop decides") << "150" << "200" << 2 << 0 << 0 << "70 mm";
        QTest::newRow("enclosed at 45 °C") << "60" << "30" << 1 << 1 << 1 << "25 mm";
        QTest::newRow("55 °C single cable") << "100" << "10" << 0 << 2 << 0 << "50 mm";
    }
    void theSizeChosenIsTheOtherWindowsFigures()
    {
        QFETCH(QString, current);
        QFETCH(QString, length);
        QFETCH(int, circuit);
        QFETCH(int, ambient);
        QFETCH(int, installation);
        QFETCH(QString, size);
        test::typeInto(w_, "LoadCurrent", current);
        test::typeInto(w_, "CableLength", length);
        test::control<QComboBox>(w_, QStringLiteral("Circuit"))->setCurrentIndex(circuit);
        test::control<QComboBox>(w_, QStringLiteral("Ambient"))->setCurrentIndex(ambient);
        test::control<QComboBox>(w_, QStringLiteral("Installation"))->setCurrentIndex(installation);
        QCOMPARE(shown(QStringLiteral("Cable Size")), size);
        // The report names every input as the window labels it.
        QCOMPARE(test::inputsLabelledApart(*w_), QStringList());
        const QString rating = shown(QStringLiteral("Current Rating (Ampacity) (A)"));
        const QString drop = shown(QStringLiteral("Voltage Drop (mV)"));

        // The size before it in the table fails, and says why.
        auto *table = test::control<QTableWidget>(w_, QStringLiteral("Sizes"));
        const QList<QTableWidgetItem *> chosen = table->selectedItems();
        QVERIFY(!chosen.isEmpty());
        QCOMPARE(chosen.front()->text(), size);
        const int row = chosen.front()->row();
        QVERIFY(row > 0);
        QCOMPARE(table->item(row - 1, 3)->text(), QStringLiteral("no"));
        QVERIFY(!table->item(row - 1, 0)->toolTip().isEmpty());

        // The Rating window, given the same size, ambient and installation.
        const auto sizeRow = [](QListWidget *list, const QString &wanted) {
            for (int r = 0; r < list->count(); ++r)
                if (list->item(r)->text().trimmed() == wanted)
                    return r;
            return -1;
        };
        auto &ratingWindow = windows_->get<TCableRating>();
        QVERIFY(openByCommand(mainCommand("Cable_Rating"), &ratingWindow));
        auto *ratingSizes = test::list(&ratingWindow, "CableSize");
        test::clickListRow(ratingSizes, sizeRow(ratingSizes, size));
        test::radioGroup(&ratingWindow, "amb_temp")->item(ambient)->click();
        test::radioGroup(&ratingWindow, "enviro")->item(installation)->click();
        QCOMPARE(test::lineEdit(&ratingWindow, "Current_rate")->text(), rating);
        ratingWindow.hide();

        // The Voltage Drop window, given the same size, length, current and circuit.
        auto &dropWindow = windows_->get<TCabVoltDrop>();
        QVERIFY(openByCommand(mainCommand("VoltageDrop2"), &dropWindow));
        auto *dropSizes = test::list(&dropWindow, "CableSize");
        test::clickListRow(dropSizes, sizeRow(dropSizes, size));
        const char *circuits[] = {"SingleBar", "SinglePhase", "ThreePhase"};
        test::radioButton(&dropWindow, circuits[circuit])->click();
        test::typeInto(&dropWindow, "cablength", length);
        test::typeInto(&dropWindow, "cabCurrent", current);
        QCOMPARE(test::field(&dropWindow, "VoltDrop")->text(), drop);
        QVERIFY(platform_.messages.isEmpty());
    }

    // A load no size carries: said in words, with the largest size's figures.
    void noSizeSufficesIsSaid()
    {
        test::typeInto(w_, "LoadCurrent", QStringLiteral("900"));
        QCOMPARE(shown(QStringLiteral("Cable Size")), QStringLiteral("none"));
        const QLabel *status = test::label(w_, "Status");
        QVERIFY(status->isVisible());
        QVERIFY2(status->text().startsWith(QStringLiteral("No size suffices: the largest, 240 mm")),
                 qPrintable(status->text()));
        // An input the calculation refuses shows why, not a message box.
        test::typeInto(w_, "LoadCurrent", QStringLiteral("0"));
        QCOMPARE(status->text(), QStringLiteral("The load current must be above 0 A"));
        QVERIFY(platform_.messages.isEmpty());
    }
};

KELVARA_WINDOW_TEST_MAIN(TCableSizingTest)
#include "tcablesizing_test.moc"
