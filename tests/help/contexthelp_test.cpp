// Help as the program asks for it through the platform seam: the help commands, the help key in
// the calculator windows and in a window marked for pop-up help, the request that closes the
// viewer at the end, and the About box.

#include "app/application.h"
#include "app/help.h"
#include "app/taboutbox.h"
#include "app/tform1.h"
#include "app/windows.h"
#include "support/windowtest.h"
#include "ui/radiogroup.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace kelvara;

namespace {

const QString kStartup = QString::fromLatin1(kStartupHelpFile);

QString currentHelpFile()
{
    return KelvaraApplication::instance()->helpFile();
}

// The help key as a keyboard sends it, to the active window's focused control.
void pressHelpKey(QWidget *window)
{
    QTest::keyClick(window->windowHandle(), Qt::Key_F1);
}

// A window laid out as the motor-starting window's rating side, with its help contexts, marked
// for pop-up help as that window is.
class MotorStandIn : public QWidget {
public:
    MotorStandIn()
    {
        setObjectName(QStringLiteral("StartCurrent"));
        setGeometry(120, 90, 607, 435);
        markForPopupHelp(this);
        setHelpContext(this, 1701);
        Panel1 = new QFrame(this);
        Panel1->setGeometry(rect());
        setHelpContext(Panel1, 1701);
        Power = field(Panel1, {20, 30, 60, 22}, 1701);
        Panel3 = new QFrame(Panel1);
        Panel3->setGeometry(16, 90, 120, 150);
        setHelpContext(Panel3, 1702);
        Select2Pole = new QRadioButton(QStringLiteral("2 Pole"), Panel3);
        Select2Pole->setGeometry(8, 24, 90, 20);
        setHelpContext(Select2Pole, 1701);
        // A control inside the speed panel with no number of its own.
        Spare = new QRadioButton(QStringLiteral("spare"), Panel3);
        Spare->setGeometry(8, 120, 90, 20);
        freq = field(Panel1, {112, 262, 40, 22}, 1702);
        Edit1 = field(Panel1, {150, 300, 50, 22}, 1703);
        MI0 = field(Panel1, {250, 60, 50, 20}, 1704);
        MT0 = field(Panel1, {310, 60, 50, 20}, 1705);
        LT0 = field(Panel1, {370, 60, 50, 20}, 21);
    }

    QFrame *Panel1;
    QLineEdit *Power;
    QFrame *Panel3;
    QRadioButton *Select2Pole;
    QRadioButton *Spare;
    QLineEdit *freq;
    QLineEdit *Edit1;
    QLineEdit *MI0;
    QLineEdit *MT0;
    QLineEdit *LT0;

private:
    static QLineEdit *field(QWidget *parent, QRect geometry, int context)
    {
        auto *edit = new QLineEdit(parent);
        edit->setGeometry(geometry);
        setHelpContext(edit, context);
        return edit;
    }
};

// One help-key case in the calculator windows: the command that opens the window, the control
// that has the focus, and what the viewer is asked.
struct HelpKeyCase {
    const char *name;
    const char *command; // in the main window
    const char *window;
    std::function<QWidget *(QWidget &window)> control;
    QStringList requests;
};

// The control of `window` named `name`.
std::function<QWidget *(QWidget &)> named(const char *name)
{
    return [name](QWidget &window) { return test::control(&window, QString::fromLatin1(name)); };
}

const QList<HelpKeyCase> &helpKeyCases()
{
    static const QList<HelpKeyCase> cases{
        {"busbar rating, thickness", "Rating1", "BBRating", named("bThickness"),
         {"Context 3 Kelvara.HLP"}},
        {"busbar rating, aluminium result", "Rating1", "BBRating", named("AlRating"),
         {"Context 5 Kelvara.HLP"}},
        {"dissipation, aluminium result", "Dissipation1", "Dissipation", named("AlDissipation"),
         {"Context 9 Kelvara.HLP"}},
        {"voltage drop, length", "VoltageDrop1", "bbVoltDrop", named("ddlength"),
         {"Context 7 Kelvara.HLP"}},
        {"voltage drop, circuit button: none up to the window", "VoltageDrop1", "bbVoltDrop",
         named("SinglePhase"), {}},
        {"cable rating, exit button: the window's", "Cable_Rating", "CableRating",
         named("ExitButton"), {"Context 19 Kelvara.HLP"}},
        {"cable rating, ambient button: its group's", "Cable_Rating", "CableRating",
         [](QWidget &window) -> QWidget * {
             return test::control<RadioGroup>(&window, QStringLiteral("amb_temp"))->item(2);
         },
         {"Context 22 Kelvara.HLP"}},
        {"cable voltage drop, size list", "VoltageDrop2", "CabVoltDrop", named("CableSize"),
         {"Context 21 Kelvara.HLP"}},
        {"power factor, magnetising current", "Calculate2", "PowerFactor", named("magcurrent"),
         {"Context 13 Kelvara.HLP"}},
        {"length conversion: none", "Linear1", "LinConvert", named("LinInput"), {}},
    };
    return cases;
}

} // namespace

class ContextHelpTest : public QObject {
    Q_OBJECT

    RecordingPlatform platform_;
    std::unique_ptr<Windows> windows_;

private slots:
    void init()
    {
        KelvaraApplication::instance()->setHelpFile(kStartup);
        windows_ = std::make_unique<Windows>(windowRoster());
        platform_.clear();
        platform_.modalWindows.clear();
    }
    void cleanup() { windows_.reset(); }

    QAction *command(const char *name) const
    {
        return test::control<QAction>(&windows_->get<TForm1>(), QString::fromLatin1(name));
    }

    void helpCommandsSetTheNameThenAskTheViewer_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("request");
        QTest::newRow("Help, Contents right after start-up") << "Contents1" << "Finder 0 Kelvara.Hlp";
        QTest::newRow("Help, Introduction") << "Introduction1" << "Context 1 Kelvara.Hlp";
        QTest::newRow("PowerFactor, About pf correction") << "About2" << "Context 13 Kelvara.Hlp";
    }
    void helpCommandsSetTheNameThenAskTheViewer()
    {
        QFETCH(QString, item);
        QFETCH(QString, request);
        TForm1 &main = windows_->get<TForm1>();
        QVERIFY(test::showAndActivate(&main));
        auto *action = main.findChild<QAction *>(item);
        QVERIFY(action->isEnabled());
        action->trigger();
        QCOMPARE(platform_.helpRequestTexts(), QStringList{request});
        QCOMPARE(currentHelpFile(), QStringLiteral("Kelvara.Hlp"));
        QVERIFY(platform_.modalWindows.isEmpty());
    }

    void motorWindowHelpCommandsSetTheirNameToo()
    {
        command("Rating1")->trigger();
        QCOMPARE(currentHelpFile(), QStringLiteral("Kelvara.HLP"));
        showHelpTopic(1023);
        QCOMPARE(currentHelpFile(), QStringLiteral("Kelvara.Hlp"));
        command("Rating1")->trigger();
        showHelpContents();
        QCOMPARE(platform_.helpRequestTexts(),
                 (QStringList{"Context 1023 Kelvara.Hlp", "Finder 0 Kelvara.Hlp"}));
    }

    void helpKeyAsksForTheFocusedControlsTopic_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < helpKeyCases().size(); ++i)
            QTest::newRow(helpKeyCases()[i].name) << i;
    }
    void helpKeyAsksForTheFocusedControlsTopic()
    {
        QFETCH(int, index);
        const HelpKeyCase &c = helpKeyCases()[index];
        command(c.command)->trigger();
        QWidget *control =
            c.control(windows_->window(QString::fromLatin1(c.window)));
        QVERIFY(test::showAndActivate(control->window()));
        test::focus(control, Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), control);
        platform_.clear();
        pressHelpKey(control->window());
        QCOMPARE(platform_.helpRequestTexts(), c.requests);
        QVERIFY(platform_.helpPopupControls.isEmpty()); // no pop-up, no control to place it by
        QVERIFY(platform_.messages.isEmpty());
    }

    void helpKeyInTheMainWindowAsksNothing()
    {
        TForm1 &main = windows_->get<TForm1>();
        QVERIFY(test::showAndActivate(&main));
        pressHelpKey(&main);
        main.menuBar()->setFocus();
        pressHelpKey(&main);
        QCOMPARE(platform_.helpRequestTexts(), QStringList());
    }

    void helpKeyInAPopupHelpWindowPlacesThePopupAtTheControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("corner"); // the control whose top-left corner is asked for
        QTest::addColumn<int>("context");
        QTest::newRow("frequency") << "freq" << "freq" << 1702;
        QTest::newRow("pole button: its own number, not its panel's")
            << "Select2Pole" << "Select2Pole" << 1701;
        QTest::newRow("unnumbered control: its panel's number and corner")
            << "Spare" << "Panel3" << 1702;
        QTest::newRow("full-load current") << "Edit1" << "Edit1" << 1703;
        QTest::newRow("current curve") << "MI0" << "MI0" << 1704;
        QTest::newRow("torque curve") << "MT0" << "MT0" << 1705;
        QTest::newRow("load curve") << "LT0" << "LT0" << 21;
    }
    void helpKeyInAPopupHelpWindowPlacesThePopupAtTheControl()
    {
        QFETCH(QString, control);
        QFETCH(QString, corner);
        QFETCH(int, context);
        KelvaraApplication::instance()->setHelpFile(QStringLiteral("Kelvara.HLP"));
        MotorStandIn window;
        const QMap<QString, QWidget *> controls{
            {"freq", window.freq},   {"Select2Pole", window.Select2Pole},
            {"Spare", window.Spare}, {"Panel3", window.Panel3},
            {"Edit1", window.Edit1}, {"MI0", window.MI0},
            {"MT0", window.MT0},     {"LT0", window.LT0}};
        QVERIFY(test::showAndActivate(&window));
        test::focus(controls[control], Qt::OtherFocusReason);
        pressHelpKey(&window);

        const QPoint expected =
            window.geometry().topLeft() + controls[corner]->mapTo(&window, QPoint(0, 0));
        QCOMPARE(platform_.helpRequestTexts(),
                 (QStringList{QStringLiteral("SetPopupPos %1 Kelvara.HLP").arg(packHelpPoint(expected)),
                              QStringLiteral("ContextPopup %1 Kelvara.HLP").arg(context)}));
        QCOMPARE(unpackHelpPoint(platform_.helpRequests.front().data), expected);
        // The viewer is told the whole control, so that it can put the pop-up beside it.
        QCOMPARE(platform_.helpPopupControls,
                 QList<QRect>{QRect(expected, controls[corner]->size())});
    }

    void programEndAsksTheViewerToCloseTheCurrentFile_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("right after start-up") << QString() << kStartup;
        QTest::newRow("after Help, Contents") << "Contents1" << "Kelvara.Hlp";
        QTest::newRow("after Busbar, Rating") << "Rating1" << "Kelvara.HLP";
    }
    void programEndAsksTheViewerToCloseTheCurrentFile()
    {
        QFETCH(QString, item);
        QFETCH(QString, name);
        TForm1 &main = windows_->get<TForm1>();
        main.show();
        if (!item.isEmpty())
            main.findChild<QAction *>(item)->trigger();
        platform_.clear();
        QTimer::singleShot(0, &main, [&main] { test::control<QAction>(&main, QStringLiteral("Exit1"))->trigger(); });
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(platform_.helpRequestTexts(), QStringList{"Quit 0 " + name});
    }

    void aboutBoxShowsNameVersionAndDate()
    {
        command("About1")->trigger();
        QCOMPARE(platform_.modalWindows, QStringList{"AboutBox"});
        QCOMPARE(currentHelpFile(), QStringLiteral("Kelvara.HLP"));
        QVERIFY(platform_.helpRequests.isEmpty());
        TAboutBox &box = windows_->get<TAboutBox>();
        QVERIFY(box.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QCOMPARE(box.windowTitle(), QStringLiteral("About Kelvara"));
        QCOMPARE(box.size(), QSize(298, 216));
        QCOMPARE(box.minimumSize(), box.maximumSize());
        QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(test::control<QLabel>(&box, QStringLiteral("ProductName"))->text(), QStringLiteral("Kelvara Calculations"));
        QVERIFY(test::control<QLabel>(&box, QStringLiteral("ProductName"))->font().bold());
        QCOMPARE(test::control<QLabel>(&box, QStringLiteral("Version"))->text(), QStringLiteral("Version  2.21"));
        QCOMPARE(test::control<QLabel>(&box, QStringLiteral("RelDate"))->text(), QStringLiteral("April 1999"));
        QVERIFY(test::control<QLabel>(&box, QStringLiteral("RelDate"))->geometry().top() > test::control<QLabel>(&box, QStringLiteral("Version"))->geometry().top());
        QCOMPARE(test::control<QLabel>(&box, QStringLiteral("ProductName"))->parentWidget(), test::control<QFrame>(&box, QStringLiteral("Panel1")));
        QCOMPARE(test::control<QLabel>(&box, QStringLiteral("RelDate"))->parentWidget(), test::control<QFrame>(&box, QStringLiteral("Panel1")));
        QCOMPARE(QApplication::focusWidget(), test::control<QPushButton>(&box, QStringLiteral("OKButton")));
        QVERIFY(test::control<QPushButton>(&box, QStringLiteral("OKButton"))->isDefault());
    }

    void aboutBoxClosesWithItsOkButton_data()
    {
        QTest::addColumn<int>("key"); // 0: a mouse click
        QTest::newRow("click") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void aboutBoxClosesWithItsOkButton()
    {
        QFETCH(int, key);
        command("About1")->trigger();
        TAboutBox &box = windows_->get<TAboutBox>();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        if (key == 0)
            QTest::mouseClick(test::control<QPushButton>(&box, QStringLiteral("OKButton")), Qt::LeftButton);
        else
            QTest::keyClick(box.windowHandle(), static_cast<Qt::Key>(key));
        QVERIFY(!box.isVisible());
        // Its texts stay for the next opening.
        command("About1")->trigger();
        QCOMPARE(test::control<QLabel>(&box, QStringLiteral("Version"))->text(), QStringLiteral("Version  2.21"));
    }
};

KELVARA_WINDOW_TEST_MAIN(ContextHelpTest)
#include "contexthelp_test.moc"
