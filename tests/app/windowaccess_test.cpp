// Every window from the keyboard alone and through a screen reader: the focus a window opens
// with and gets back, Escape, the menus' keys, the roles and modal state a screen reader reads,
// the contrast of coloured texts, and names that say their units.

#include "app/taboutbox.h"
#include "app/tform1.h"
#include "app/windows.h"
#include "busbar/tbbrating.h"
#include "busbar/tbbvoltdrop.h"
#include "busbar/tdissipation.h"
#include "graph/graphgeometry.h"
#include "graph/tgraphmincurrent.h"
#include "motor/tstartcurrent.h"
#include "numedit/numbereditmodel.h"
#include "helpviewer/helpviewer.h"
#include "support/contrast.h"
#include "support/windowtest.h"
#include "ui/calculatorwindow.h"
#include "platform/windowaccess.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>
#include <QTextDocument>

#include <cmath>
#include <optional>

using namespace kelvara;
using test::contrast;

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    if (!face)
        throw std::runtime_error("no accessible interface for " + object->objectName().toStdString());
    return face;
}

QString accessibleName(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

// A key through the window, as a keyboard sends it: shortcuts see it before any control.
void keyThroughWindow(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
    QApplication::processEvents();
}

} // namespace

class WindowAccessTest : public test::WindowTest {
    Q_OBJECT

    const WindowRole &role(const QString &name) const
    {
        const WindowRole *found = findRole(windows_->roster(), name);
        if (!found)
            throw std::runtime_error("no window " + name.toStdString());
        return *found;
    }

    // Opens the window named `name` by its menu command, in the window that has the command.
    QWidget *open(const QString &name)
    {
        const WindowRole &r = role(name);
        QWidget &window = windows_->window(r);
        const QString commandWindow = QString::fromLatin1(r.commandWindow);
        if (commandWindow != QLatin1String("Form1") && !windows_->window(commandWindow).isVisible())
            open(commandWindow);
        auto *command = test::control<QAction>(&windows_->window(commandWindow),
                                               QString::fromLatin1(r.command));
        return openByCommand(command, &window) ? &window : nullptr;
    }

    TForm1 &main() { return windows_->get<TForm1>(); }

    QMenu *openMenu() const
    {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return popup && popup->isVisible() ? popup : nullptr;
    }
    static void closeMenus()
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QApplication::processEvents();
    }

private slots:
    void init() { createWindows(); }
    void cleanup()
    {
        closeMenus();
        destroyWindows();
    }

    // Each window the first time: the focus on its first control in tab order. Moved on and
    // the window shown again: the focus where it was left. Escape then hides the window, as
    // its Exit or close button does.
    void firstFocusReturnAndEscape_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("first");  // empty: a window without controls
        QTest::addColumn<QString>("second"); // another control that takes the focus
        QTest::newRow("busbar rating") << "BBRating" << "bwidth" << "bThickness";
        QTest::newRow("dissipation") << "Dissipation" << "ddwidth" << "ddthickness";
        QTest::newRow("voltage drop") << "bbVoltDrop" << "ddwidth" << "ddthickness";
        QTest::newRow("power factor") << "PowerFactor" << "magcurrent" << "suppvolt";
        QTest::newRow("cable rating") << "CableRating" << "CableSize" << "ExitButton";
        QTest::newRow("cable voltage drop") << "CabVoltDrop" << "CableSize" << "cablength";
        QTest::newRow("length") << "LinConvert" << "LinInput" << "";
        QTest::newRow("area") << "AreaConvert" << "AreaInput" << "";
        QTest::newRow("volume") << "VolConvert" << "VolumeInput" << "";
        QTest::newRow("mass") << "MassConvert" << "MassInput" << "";
        QTest::newRow("torque") << "TorqueConvert" << "TorqueInput" << "";
        QTest::newRow("pressure") << "PressureConvert" << "PressureInput" << "";
        QTest::newRow("motor starting") << "StartCurrent" << "Power" << "SelectKW";
        QTest::newRow("starting study") << "StartingStudy" << "Inertia" << "HotStallTime";
        QTest::newRow("graph") << "GraphMinCurrent"
                               << "GraphPicture"
                               << "";
        QTest::newRow("about") << "AboutBox" << "OKButton" << "";
    }
    void firstFocusReturnAndEscape()
    {
        QFETCH(QString, window);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QWidget *w = open(window);
        QVERIFY(w);
        QWidget *focus = QApplication::focusWidget();
        if (first.isEmpty()) {
            QVERIFY(!focus || focus == w);
        } else {
            QVERIFY2(focus, "no focus");
            QCOMPARE(focus->objectName(), first);
        }

        if (!second.isEmpty()) {
            test::focus(test::control(w, second));
            QCOMPARE(QApplication::focusWidget()->objectName(), second);
            w->close();
            QVERIFY(w->isHidden());
            QVERIFY(open(window));
            QCOMPARE(QApplication::focusWidget()->objectName(), second);
        }

        keyThroughWindow(w, Qt::Key_Escape);
        QVERIFY2(w->isHidden(), "Escape left the window open");
        QVERIFY(platform_.messages.isEmpty());
    }

    // Busbar › Rating: the digits typed at once go into the width, and Enter recalculates.
    void ratingTakesTypingAtOnce()
    {
        QWidget *w = open(QStringLiteral("BBRating"));
        QVERIFY(w);
        const QString before = test::field(w, "AlRating")->text();
        test::typeText(QStringLiteral("20"));
        test::pressKey(Qt::Key_Return);
        QCOMPARE(test::field(w, "bwidth")->Value(), 20.0L);
        QVERIFY(test::field(w, "AlRating")->text() != before);
        QVERIFY(w->isVisible());
    }

    // The main window stays: Escape is no way to end the program.
    void escapeLeavesTheMainWindow()
    {
        QVERIFY(test::showAndActivate(&main()));
        keyThroughWindow(&main(), Qt::Key_Escape);
        QVERIFY(main().isVisible());
    }

    // While a message box is open over a window, Escape closes the box, not the window.
    void escapeBelongsToAnOpenMessageBox()
    {
        QWidget *w = open(QStringLiteral("BBRating"));
        QVERIFY(w);
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Error"), QStringLiteral("Test"),
                        QMessageBox::Ok, w);
        box.open();
        QTest::keyClick(&box, Qt::Key_Escape);
        QVERIFY(box.isHidden());
        QVERIFY(w->isVisible());
    }

    // The help viewer opens on its first control and closes on Escape like the others.
    void helpViewerFirstFocusAndEscape()
    {
        HelpViewer viewer;
        viewer.request(QStringLiteral("none.hlp"), HelpCommand::Finder, 0);
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        // Without a file the buttons have nothing to do: the finder's tabs come first.
        QVERIFY(!test::control(&viewer, QStringLiteral("ContentsButton"))->isEnabled());
        QCOMPARE(QApplication::focusWidget(), viewer.finder()->tabBar());
        keyThroughWindow(&viewer, Qt::Key_Escape);
        QVERIFY(viewer.isHidden());
        QCOMPARE(accessible(&viewer)->role(), QAccessible::Window);
    }

    // F10 opens the first menu; Alt with a caption's first letter opens that menu, the captions
    // staying as they are; Alt with the letter of a command of the bar runs it.
    void mainMenusByKeyboard()
    {
        QVERIFY(test::showAndActivate(&main()));
        const auto menu = [this](const char *name) {
            return test::control<QMenu>(&main(), QString::fromLatin1(name));
        };
        keyThroughWindow(&main(), Qt::Key_F10);
        QCOMPARE(openMenu(), menu("Calculate1"));
        closeMenus();

        for (const auto &[key, name] : {std::pair{Qt::Key_B, "Calculate1"},
                                        std::pair{Qt::Key_P, "PowerFactor1"},
                                        std::pair{Qt::Key_H, "Help1"}}) {
            QVERIFY(test::showAndActivate(&main()));
            keyThroughWindow(&main(), key, Qt::AltModifier);
            QCOMPARE(openMenu(), menu(name));
            closeMenus();
        }
        // Cable has its C underlined and keeps it, at every press; Conversions takes the next
        // letter of its caption that no entry has.
        for (const auto &[key, name] :
             {std::pair{Qt::Key_C, "Cable1"}, std::pair{Qt::Key_C, "Cable1"},
              std::pair{Qt::Key_O, "Conversion"}}) {
            QVERIFY(test::showAndActivate(&main()));
            keyThroughWindow(&main(), key, Qt::AltModifier);
            QCOMPARE(openMenu(), menu(name));
            closeMenus();
        }
        QCOMPARE(menuKeyLetters({"&Busbar", "&Cable", "PowerFactor", "Motor Starting",
                                 "Conversions", "&Help"}),
                 (QList<QChar>{'B', 'C', 'P', 'M', 'O', 'H'}));
        // A caption whose every letter is taken has no key; "&&" is no key.
        QCOMPARE(menuKeyLetters({"&Ab", "ab", "R&&D"}), (QList<QChar>{'A', 'B', 'R'}));
        QCOMPARE(menuKeyLetters({"&Ab", "&Ba", "ab"}), (QList<QChar>{'A', 'B', QChar()}));

        QCOMPARE(menu("PowerFactor1")->title(), QStringLiteral("PowerFactor"));
        QCOMPARE(menu("Conversion")->title(), QStringLiteral("Conversions"));

        QVERIFY(test::showAndActivate(&main()));
        keyThroughWindow(&main(), Qt::Key_M, Qt::AltModifier);
        QCOMPARE(platform_.modalWindows, QStringList{QStringLiteral("StartCurrent")});
        QCOMPARE(mainCommand("MotorStarting1")->text(), QStringLiteral("Motor Starting"));
    }

    void motorMenusByKeyboardAndAltTypesNothing()
    {
        QWidget *motor = open(QStringLiteral("StartCurrent"));
        QVERIFY(motor);
        const auto menu = [motor](const char *name) {
            return test::control<QMenu>(motor, QString::fromLatin1(name));
        };
        keyThroughWindow(motor, Qt::Key_F10);
        QCOMPARE(openMenu(), menu("File1"));
        // Opened by a key, the menu has its first command chosen: Enter runs it.
        QCOMPARE(menu("File1")->activeAction(), test::control<QAction>(motor, QStringLiteral("OpenLoad1")));
        closeMenus();

        auto *freq = test::control<QLineEdit>(motor, QStringLiteral("freq"));
        test::focus(freq);
        for (const auto &[key, name] : {std::pair{Qt::Key_F, "File1"}, std::pair{Qt::Key_G, "Graph1"},
                                        std::pair{Qt::Key_H, "Help1"}}) {
            QVERIFY(test::showAndActivate(motor));
            keyThroughWindow(motor, key, Qt::AltModifier);
            QCOMPARE(openMenu(), menu(name));
            QVERIFY(menu(name)->activeAction());
            closeMenus();
            QCOMPARE(freq->text(), QStringLiteral("50"));
        }
        QCOMPARE(menu("File1")->title(), QStringLiteral("File"));
        QCOMPARE(menu("Graph1")->title(), QStringLiteral("Graph"));

        // An Alt combination that opens nothing types nothing either.
        QVERIFY(test::showAndActivate(motor));
        test::focus(freq);
        keyThroughWindow(motor, Qt::Key_X, Qt::AltModifier);
        QCOMPARE(freq->text(), QStringLiteral("50"));
        QVERIFY(platform_.messages.isEmpty());
    }

    // Alt+letter in the numeric field types nothing and raises nothing; the field still takes
    // the digits typed after it.
    void numericFieldIgnoresAltKeys()
    {
        QWidget *w = open(QStringLiteral("BBRating"));
        QVERIFY(w);
        TNumberEdit *width = test::field(w, "bwidth");
        QCOMPARE(QApplication::focusWidget(), width);
        const QString before = width->text();
        keyThroughWindow(w, Qt::Key_F, Qt::AltModifier);
        keyThroughWindow(w, Qt::Key_5, Qt::AltModifier);
        QCOMPARE(width->text(), before);
        QVERIFY(platform_.messages.isEmpty());
        QVERIFY(platform_.beeps == 0);
    }

    // Shift+F10 opens the focused field's own context menu.
    void shiftF10OpensTheContextMenu()
    {
        QWidget *w = open(QStringLiteral("BBRating"));
        QVERIFY(w);
        keyThroughWindow(w, Qt::Key_F10, Qt::ShiftModifier);
        QMenu *menu = openMenu();
        QVERIFY(menu);
        QCOMPARE(menu->parentWidget(), test::field(w, "bwidth"));
    }

    // The main window is a frame; every other window a dialog, modal while it is shown modal.
    void rolesAndModalState()
    {
        for (const WindowRole &r : windows_->roster()) {
            QWidget &window = windows_->window(r);
            const QAccessible::Role expected =
                &window == &main() ? QAccessible::Window : QAccessible::Dialog;
            QVERIFY2(accessible(&window)->role() == expected, r.name);
        }
        QWidget *about = open(QStringLiteral("AboutBox"));
        QVERIFY(about);
        QVERIFY(accessible(about)->state().modal);
        QWidget *rating = open(QStringLiteral("BBRating"));
        QVERIFY(rating);
        QVERIFY(!accessible(rating)->state().modal);
    }

    // Coloured texts meet a contrast of 4.5:1 on what they are drawn on, on a light desktop and
    // on one that switched to dark colours while the windows were open: the main window's
    // titles, the starter lines that say "not suitable", negative numbers, the graph's legends,
    // the text of a red result.
    void colouredTextsAreReadable_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light palette") << false;
        QTest::newRow("dark palette") << true;
    }
    void colouredTextsAreReadable()
    {
        QFETCH(bool, dark);
        const auto check = [](const QColor &text, const QColor &background, const char *what) {
            QVERIFY2(contrast(text, background) >= 4.5,
                     qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                    .arg(QLatin1String(what), text.name(), background.name())
                                    .arg(contrast(text, background), 0, 'f', 2)));
        };

        // A load above the motor's torque: every starter line red, the row's results on red.
        QWidget *motor = open(QStringLiteral("StartCurrent"));
        QVERIFY(motor);
        const auto box = [motor](const char *name) {
            return test::control<QLineEdit>(motor, QString::fromLatin1(name));
        };
        box("MI2")->setText(QStringLiteral("500"));
        box("MT2")->setText(QStringLiteral("100"));
        box("LT2")->setText(QStringLiteral("150"));
        TNumberEdit negative;
        negative.setValue(-12.5L);
        // Over the aluminium bar's rating: its result turns red.
        auto &dissipation = windows_->get<TDissipation>();
        dissipation.applyPresets(12, 3, 1, 120);

        std::optional<test::ApplicationPalette> palette;
        if (dark)
            palette.emplace(test::darkPalette());

        auto &form = windows_->get<TForm1>();
        for (const char *title : {"Label1", "Label2"})
            check(test::label(&form, title)->palette().color(QPalette::WindowText),
                  form.palette().color(QPalette::Window), title);

        auto *line = test::control<QLabel>(motor, QStringLiteral("Label32"));
        QVERIFY(line->text().endsWith(QLatin1String("not suitable")));
        QVERIFY(shownRed(line, QPalette::WindowText));
        QVERIFY(line->palette().color(QPalette::WindowText)
                != line->palette().color(QPalette::Window));
        check(line->palette().color(QPalette::WindowText), line->palette().color(QPalette::Window),
              "starter line");
        for (const char *result : {"SC2", "SVolt2"}) {
            QVERIFY2(shownRed(box(result), QPalette::Base), result);
            check(box(result)->palette().color(QPalette::Text),
                  box(result)->palette().color(QPalette::Base), result);
        }

        if (!dark)
            QCOMPARE(negative.fontColor(),
                     QColor(kNegativeRed.red, kNegativeRed.green, kNegativeRed.blue));
        QVERIFY(negative.fontColor() != negative.palette().color(QPalette::WindowText));
        check(negative.fontColor(), negative.palette().color(QPalette::Base), "negative number");
        check(negative.fontColor(), QApplication::palette().color(QPalette::Button),
              "negative number on the button face");

        auto &graph = windows_->get<TGraphMinCurrent>();
        for (const GraphFixedText &fixed : kGraphFixedTexts) {
            auto *legend = test::control<QLabel>(
                &graph, QString::fromLatin1(fixed.name.data(),
                                            static_cast<qsizetype>(fixed.name.size())));
            check(legend->palette().color(QPalette::WindowText),
                  graph.palette().color(QPalette::Window), fixed.name.data());
        }

        TNumberEdit *aluminium = test::field(&dissipation, "AlDissipation");
        if (!dark)
            QCOMPARE(aluminium->palette().color(QPalette::Base), QColor(Qt::red));
        QVERIFY(shownRed(aluminium, QPalette::Base));
        check(aluminium->fontColor(), aluminium->palette().color(QPalette::Base), "red result");
    }

    // A name says the unit shown beside its control or chosen for it, after the words it had.
    void namesSayTheirUnits_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("dissipation aluminium") << "Dissipation" << "AlDissipation" << "Aluminium (W)";
        QTest::newRow("dissipation copper") << "Dissipation" << "CuDissipation" << "Copper (W)";
        QTest::newRow("voltage drop aluminium") << "bbVoltDrop" << "AlDissipation" << "Aluminium (V)";
        QTest::newRow("voltage drop copper") << "bbVoltDrop" << "CuDissipation" << "Copper (V)";
        QTest::newRow("magnetising current")
            << "PowerFactor" << "magcurrent" << "Magnetising Current (A)";
        QTest::newRow("supply voltage") << "PowerFactor" << "suppvolt" << "Supply Voltage (V)";
        QTest::newRow("motor rating") << "PowerFactor" << "motor_rate" << "Motor Rating (kW)";
        QTest::newRow("efficiency") << "PowerFactor" << "motor_eff" << "1/2 Load Efficiency (%)";
        QTest::newRow("motor power") << "StartCurrent" << "Power" << "Motor Capacity (kW)";
        QTest::newRow("frequency") << "StartCurrent" << "freq" << "Line Frequency (Hz)";
        QTest::newRow("full-load current")
            << "StartCurrent" << "Edit1" << "Motor Full Load Current (A)";
        QTest::newRow("curve current") << "StartCurrent" << "MI1" << "DOL Current 10% (%)";
        QTest::newRow("curve torque") << "StartCurrent" << "MT9" << "DOL Torque 90% (%)";
        QTest::newRow("length input") << "LinConvert" << "LinInput" << "Input value (Inch)";
        QTest::newRow("minimum start current") << "StartCurrent"
                                               << "SC0"
                                               << "Minimum Start Current 0% (%)";
        QTest::newRow("minimum start voltage") << "StartCurrent"
                                               << "SVolt8"
                                               << "Minimum Start Voltage 80% (%)";
        QTest::newRow("cable rating") << "CableRating"
                                      << "Current_rate"
                                      << "Current Rating (Ampacity) (A)";
    }
    void namesSayTheirUnits()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QWidget *w = open(window);
        QVERIFY(w);
        QCOMPARE(accessibleName(test::control(w, control)), name);
    }

    // Names follow the units chosen: the motor's rating buttons and unit lists, a conversion
    // window's unit lists.
    void namesFollowTheChosenUnits()
    {
        QWidget *motor = open(QStringLiteral("StartCurrent"));
        QVERIFY(motor);
        test::radioButton(motor, "SelectHP")->click();
        QCOMPARE(accessibleName(test::control(motor, QStringLiteral("Power"))),
                 QStringLiteral("Motor Capacity (HP)"));
        platform_.answers = {false, false};
        test::clickListRow(test::list(motor, "MCurrentUnits"), 1);
        QCOMPARE(accessibleName(test::control(motor, QStringLiteral("MI1"))),
                 QStringLiteral("DOL Current 10% (A)"));
        test::clickListRow(test::list(motor, "LTorqueUnits"), 1);
        QCOMPARE(accessibleName(test::control(motor, QStringLiteral("LT3"))),
                 QStringLiteral("Load Torque 30% (Nm)"));
        motor->close();

        QWidget *length = open(QStringLiteral("LinConvert"));
        QVERIFY(length);
        RadioGroup *outputUnits = test::radioGroup(length, "OutputGroup");
        QRadioButton *to = outputUnits->item((outputUnits->itemIndex() + 1) % outputUnits->count());
        const QString before = accessibleName(test::control(length, QStringLiteral("LinOutput")));
        test::focus(to);
        to->click();
        QCOMPARE(outputUnits->item(outputUnits->itemIndex()), to);
        QVERIFY(!before.endsWith(QStringLiteral("(%1)").arg(to->text())));
        QCOMPARE(accessibleName(test::control(length, QStringLiteral("LinOutput"))),
                 QStringLiteral("Output value (%1)").arg(to->text()));
    }

    // Every window: no two labels or named controls a screen reader reads share a name (a
    // label and the control it names count once), and no empty label is read out under its
    // group's title.
    void noDoubledOrPhantomNames()
    {
        for (const WindowRole &r : windows_->roster()) {
            QWidget &window = windows_->window(r);
            if (!qobject_cast<CalculatorWindow *>(&window))
                continue;
            QSet<QString> names;
            for (QWidget *control : window.findChildren<QWidget *>()) {
                if (control->isHidden() || qobject_cast<QMenu *>(control))
                    continue;
                auto *label = qobject_cast<QLabel *>(control);
                const QString name = accessibleName(control);
                if (label && label->text().isEmpty() && label->accessibleName().isEmpty()
                    && label->pixmap().isNull())
                    QVERIFY2(name.isEmpty() || !qobject_cast<QGroupBox *>(control->parentWidget()),
                             qPrintable(QString::fromLatin1(r.name) + QLatin1Char('.')
                                        + control->objectName() + QStringLiteral(" reads ")
                                        + name));
                // A label with a buddy names its control; the control carries the name.
                if (name.isEmpty() || (label && label->buddy())
                    || !(label || control->focusPolicy() != Qt::NoFocus
                         || !control->accessibleName().isEmpty()))
                    continue;
                QVERIFY2(!names.contains(name),
                         qPrintable(QString::fromLatin1(r.name) + QStringLiteral(": ") + name));
                names << name;
            }
        }
    }

    // A red busbar result says which rating the current exceeds; an edit takes it away with
    // the colour.
    void redResultsSayWhy()
    {
        auto &rating = windows_->get<TBBRating>();
        rating.applyPresets(12, 3);
        const QString aluminiumRating = test::field(&rating, "AlRating")->text();

        auto &dissipation = windows_->get<TDissipation>();
        dissipation.applyPresets(12, 3, 1, 120);
        TNumberEdit *aluminium = test::field(&dissipation, "AlDissipation");
        TNumberEdit *copper = test::field(&dissipation, "CuDissipation");
        QCOMPARE(aluminium->palette().color(QPalette::Base), QColor(Qt::red));
        QCOMPARE(accessible(aluminium)->text(QAccessible::Description),
                 QStringLiteral("current above the aluminium bar's rating of %1 A")
                     .arg(aluminiumRating));
        // A result that is not red is described by its hint.
        QCOMPARE(accessible(copper)->text(QAccessible::Description), copper->toolTip());

        dissipation.applyPresets(12, 3, 1, 1000);
        QVERIFY(accessible(copper)->text(QAccessible::Description)
                    .startsWith(QLatin1String("current above the copper bar's rating of ")));

        QVERIFY(test::showAndActivate(&dissipation));
        test::focus(test::field(&dissipation, "ddcurrent"));
        test::typeText(QStringLiteral("5"));
        QCOMPARE(accessible(aluminium)->text(QAccessible::Description), aluminium->toolTip());
        QCOMPARE(accessible(copper)->text(QAccessible::Description), copper->toolTip());
    }

    // The graph's picture takes the focus as the window opens, with the picture's summary as
    // its description; Shift+F10 on it opens the window's commands with the first chosen.
    void graphPictureTakesTheFocusAndItsMenuKey()
    {
        QWidget *graph = open(QStringLiteral("GraphMinCurrent"));
        QVERIFY(graph);
        QWidget *picture = QApplication::focusWidget();
        QVERIFY(picture);
        QCOMPARE(picture->objectName(), QStringLiteral("GraphPicture"));
        const QString summary = accessible(picture)->text(QAccessible::Description);
        QVERIFY2(summary.contains(QLatin1String("Starter curves")), qPrintable(summary));
        QCOMPARE(summary, accessible(graph)->text(QAccessible::Description));
        QCOMPARE(accessibleName(picture), QStringLiteral("Graph"));

        keyThroughWindow(graph, Qt::Key_F10, Qt::ShiftModifier);
        QMenu *menu = openMenu();
        QVERIFY(menu);
        QCOMPARE(menu->activeAction(),
                 test::control<QAction>(graph, QStringLiteral("CopyPicture")));
        // Enter runs it, and the user is told in words.
        QTest::keyClick(menu, Qt::Key_Return);
        QVERIFY(!platform_.clipboardImage.isNull());
        QCOMPARE(platform_.told.size(), 1);
        QCOMPARE(platform_.told.front().text, QStringLiteral("Picture copied to the clipboard"));
    }

    // The legend names the curve, not the line drawn before it.
    void graphLegendsAreNamedByTheirWords()
    {
        auto &graph = windows_->get<TGraphMinCurrent>();
        const QStringList expected{"Start Current", "Start Torque", "Load Torque"};
        for (int i = 0; i < 3; ++i) {
            QLabel *legend = test::label(&graph, ("Label" + std::to_string(i + 1)).c_str());
            QVERIFY(legend->text().startsWith(QLatin1String("________ ")));
            QCOMPARE(accessibleName(legend), expected[i]);
        }
    }

    // A window whose focus is on a control without a menu of its own: Shift+F10 opens the
    // window's commands with the first chosen. A numeric field's own menu has them too, after
    // its editing commands, and a menu opened by a key has its first command chosen.
    void resultsCommandsAreInAMenuOfEveryWindow()
    {
        QWidget *cable = open(QStringLiteral("CableRating"));
        QVERIFY(cable);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CableSize"));
        keyThroughWindow(cable, Qt::Key_F10, Qt::ShiftModifier);
        QMenu *menu = openMenu();
        QVERIFY(menu);
        QCOMPARE(menu->activeAction(),
                 test::control<QAction>(cable, QStringLiteral("CopyResults")));
        QStringList texts;
        for (const QAction *item : menu->actions())
            texts << item->text();
        QCOMPARE(texts, (QStringList{"Copy Results", "Print\u2026", "Export Report\u2026",
                                     "Report Details\u2026", "", "Add to Job\u2026"}));
        // A letter chooses its command: E runs Export Report…, here cancelled.
        QTest::keyClick(menu, Qt::Key_E);
        QCOMPARE(platform_.fileDialogs.size(), 1);
        QVERIFY(platform_.told.isEmpty());
        closeMenus();
        cable->close();

        QWidget *rating = open(QStringLiteral("BBRating"));
        QVERIFY(rating);
        keyThroughWindow(rating, Qt::Key_F10, Qt::ShiftModifier);
        menu = openMenu();
        QVERIFY(menu);
        QCOMPARE(menu->parentWidget(), test::field(rating, "bwidth"));
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction(), menu->actions().front());
        for (const char *command : {"CopyResults", "PrintReport", "ExportReport"})
            QVERIFY2(menu->actions().contains(
                         test::control<QAction>(rating, QString::fromLatin1(command))),
                     command);
        closeMenus();
        rating->close();

        // The motor window's text boxes keep their editing menu and add the commands too.
        QWidget *motor = open(QStringLiteral("StartCurrent"));
        QVERIFY(motor);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Power"));
        keyThroughWindow(motor, Qt::Key_F10, Qt::ShiftModifier);
        menu = openMenu();
        QVERIFY(menu);
        QVERIFY(menu->activeAction());
        QVERIFY(menu->activeAction()->isEnabled());
        QVERIFY(
            menu->actions().contains(test::control<QAction>(motor, QStringLiteral("CopyResults"))));
        QVERIFY(menu->actions().size() > 3);
    }

    // Copying and exporting say in words that they are done; a cancelled export says nothing.
    void copyAndExportAreConfirmedInWords()
    {
        QWidget *rating = open(QStringLiteral("BBRating"));
        QVERIFY(rating);
        test::control<QAction>(rating, QStringLiteral("CopyResults"))->trigger();
        QVERIFY(!platform_.clipboard.isEmpty());
        QCOMPARE(platform_.told, (QList<RecordingPlatform::Note>{
                                     {"BBRating", "Results copied to the clipboard as a table"}}));
        // Told again for a second copy, though nothing changed.
        test::control<QAction>(rating, QStringLiteral("CopyResults"))->trigger();
        QCOMPARE(platform_.told.size(), 2);

        platform_.told.clear();
        test::control<QAction>(rating, QStringLiteral("ExportReport"))->trigger();
        QVERIFY(platform_.told.isEmpty());

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("rating.html"));
        platform_.chosenFiles = {file};
        test::control<QAction>(rating, QStringLiteral("ExportReport"))->trigger();
        QVERIFY(QFile::exists(file));
        QCOMPARE(platform_.told,
                 (QList<RecordingPlatform::Note>{
                     {"BBRating", "Report saved as " + QDir::toNativeSeparators(file)}}));
    }

    // A command done is told in a note at the foot of its window, which a screen reader hears
    // as an alert: laid over the window's bottom-left corner, it takes neither the focus nor a
    // control's place, goes after a few seconds, says its words again when the command runs
    // again, and goes with the window.
    void commandsDoneAreAnnouncedAndShownAtTheFoot_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file"); // the file chosen to save in; empty: none asked
        QTest::addColumn<QString>("words");
        QTest::newRow("copy results") << "BBRating" << "CopyResults" << ""
                                      << "Results copied to the clipboard as a table";
        QTest::newRow("export report") << "PowerFactor" << "ExportReport" << "power factor.pdf"
                                       << "Report saved as ";
        QTest::newRow("export report (wrapped in a narrow window)")
            << "LinConvert" << "ExportReport"
            << "a report of the length conversion with a long name.pdf" << "Report saved as ";
        QTest::newRow("copy picture") << "GraphMinCurrent" << "CopyPicture" << ""
                                      << "Picture copied to the clipboard";
        QTest::newRow("save picture")
            << "GraphMinCurrent" << "SavePicture" << "start.png" << "Picture saved as ";
        QTest::newRow("export table") << "StartCurrent" << "ExportTable1" << "curves.csv"
                                      << "Table saved as ";
    }
    void commandsDoneAreAnnouncedAndShownAtTheFoot()
    {
        QFETCH(QString, window);
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, words);
        QTemporaryDir dir;
        QString path;
        if (!file.isEmpty()) {
            path = QDir::toNativeSeparators(dir.filePath(file));
            words += path;
        }
        QWidget *shown = open(window);
        QVERIFY(shown);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QList<QWidget *> controls = shown->findChildren<QWidget *>();
        QList<QRect> places;
        for (const QWidget *control : controls)
            places << control->geometry();

        for (int time = 1; time <= 2; ++time) {
            if (!path.isEmpty())
                platform_.chosenFiles = {path};
            test::control<QAction>(shown, command)->trigger();
            QLabel *note = test::label(shown, "StatusNote");
            QVERIFY(note->isVisible());
            QCOMPARE(note->text(), words);
            QCOMPARE(accessibleName(note), words);
            QCOMPARE(accessible(note)->role(), QAccessible::Notification);
            const QList<RecordingPlatform::Heard> alerts = platform_.heard(QAccessible::Alert);
            QCOMPARE(alerts.size(), time);
            QCOMPARE(alerts.back().object.data(), note);
            QCOMPARE(alerts.back().name, words);
            // At the foot, within the window, every word on show (wrapped in a narrow window).
            QCOMPARE(note->geometry().bottom(), shown->rect().bottom());
            QCOMPARE(note->x(), 0);
            QVERIFY(shown->rect().contains(note->geometry()));
            const QRect room = note->contentsRect();
            const QRect needed = note->fontMetrics().boundingRect(room, Qt::TextWordWrap, words);
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(room.width())
                                    .arg(room.height())));
            QCOMPARE(QApplication::focusWidget(), focused);
            for (qsizetype i = 0; i < controls.size(); ++i)
                QCOMPARE(controls[i]->geometry(), places[i]);
            // Its time: a few seconds, then it goes.
            auto *timer = note->findChild<QTimer *>();
            QVERIFY(timer && timer->isActive());
            QVERIFY(timer->interval() >= 3000 && timer->interval() <= 10000);
            if (time == 1) {
                QTimerEvent due(timer->timerId());
                QCoreApplication::sendEvent(timer, &due);
                QVERIFY(note->isHidden());
            }
        }
        shown->close();
        QVERIFY(test::label(shown, "StatusNote")->isHidden());
        QVERIFY(test::showAndActivate(shown));
        QVERIFY(test::label(shown, "StatusNote")->isHidden());
    }

    // The motor window's File menu has Report Details… too, after a separator of its own above
    // the one before Exit; a screen reader reads it there, and R in the open menu runs it.
    void motorFileMenuOpensTheReportDetails()
    {
        QWidget *motor = open(QStringLiteral("StartCurrent"));
        QVERIFY(motor);
        auto *file = test::control<QMenu>(motor, QStringLiteral("File1"));
        QAccessibleInterface *menu = accessible(file);
        QStringList read;
        for (int i = 0; i < menu->childCount(); ++i)
            read << (menu->child(i)->role() == QAccessible::Separator
                         ? QStringLiteral("-")
                         : menu->child(i)->text(QAccessible::Name));
        QCOMPARE(read.mid(read.indexOf(QStringLiteral("Print\u2026"))),
                 (QStringList{QStringLiteral("Print\u2026"), "-",
                              QStringLiteral("Report Details\u2026"), "-",
                              QStringLiteral("Add to Job\u2026"), "-", "Exit"}));

        platform_.modalWindows.clear();
        keyThroughWindow(motor, Qt::Key_F, Qt::AltModifier);
        QCOMPARE(openMenu(), file);
        QTest::keyClick(file, Qt::Key_R);
        QCOMPARE(platform_.modalWindows, QStringList{"ReportDetails"});
        auto *dialog = motor->findChild<QDialog *>(QStringLiteral("ReportDetails"));
        QVERIFY(dialog && dialog->isVisible());
        dialog->reject();
    }

    // In the motor window's menus a letter runs the command whose caption starts with it
    // (Alt+F, I: Import Curves…); several starting alike are chosen in turn, and a submenu's
    // letter opens it with its first command chosen. The File menu has Copy Results too.
    void menuItemsRunByTheirFirstLetter()
    {
        QWidget *motor = open(QStringLiteral("StartCurrent"));
        QVERIFY(motor);
        const auto menu = [motor](const char *name) {
            return test::control<QMenu>(motor, QString::fromLatin1(name));
        };
        const auto item = [motor](const char *name) {
            return test::control<QAction>(motor, QString::fromLatin1(name));
        };
        keyThroughWindow(motor, Qt::Key_F, Qt::AltModifier);
        QCOMPARE(openMenu(), menu("File1"));
        QTest::keyClick(menu("File1"), Qt::Key_I);
        QCOMPARE(platform_.fileDialogs.size(), 1);
        QCOMPARE(platform_.fileDialogs.front().options.title, QStringLiteral("Import Curves"));
        QVERIFY(!openMenu());
        QVERIFY(menu("File1")->actions().contains(item("CopyResults")));

        // Export Table (CSV)…, Export Report…, Exit: E chooses each in turn, Enter runs it.
        QVERIFY(test::showAndActivate(motor));
        keyThroughWindow(motor, Qt::Key_F, Qt::AltModifier);
        QTest::keyClick(menu("File1"), Qt::Key_E);
        QCOMPARE(menu("File1")->activeAction(), item("ExportTable1"));
        QTest::keyClick(menu("File1"), Qt::Key_E);
        QCOMPARE(menu("File1")->activeAction(), item("ExportReport"));
        QTest::keyClick(menu("File1"), Qt::Key_E);
        QCOMPARE(menu("File1")->activeAction(), item("Exit1"));
        QTest::keyClick(menu("File1"), Qt::Key_E);
        QCOMPARE(menu("File1")->activeAction(), item("ExportTable1"));
        QVERIFY(motor->isVisible());
        closeMenus();

        QVERIFY(test::showAndActivate(motor));
        keyThroughWindow(motor, Qt::Key_G, Qt::AltModifier);
        QCOMPARE(openMenu(), menu("Graph1"));
        QTest::keyClick(menu("Graph1"), Qt::Key_A);
        QTRY_VERIFY(menu("Autotransformer1")->isVisible());
        QCOMPARE(menu("Autotransformer1")->activeAction(), item("N501"));
        closeMenus();

        // S is Soft Starter (a submenu), Star / Delta and Starting Study…: choosing the submenu's
        // command in turn leaves its submenu shut, so the next S still reaches the Graph menu.
        QVERIFY(test::showAndActivate(motor));
        keyThroughWindow(motor, Qt::Key_G, Qt::AltModifier);
        QTest::keyClick(menu("Graph1"), Qt::Key_S);
        QCOMPARE(menu("Graph1")->activeAction(), menu("SoftStarter1")->menuAction());
        // A submenu that opens after a delay does so on a timer of the menu's: once the menu has
        // no timer left to fire, whatever it would open is open.
        QTRY_VERIFY(
            QAbstractEventDispatcher::instance()->registeredTimers(menu("Graph1")).isEmpty());
        QVERIFY(!menu("SoftStarter1")->isVisible());
        QTest::keyClick(menu("Graph1"), Qt::Key_S);
        QTest::keyClick(menu("Graph1"), Qt::Key_S);
        QCOMPARE(menu("Graph1")->activeAction(), item("StartingStudy1"));
        closeMenus();
        // Captions stay as they are.
        QCOMPARE(item("ImportCurves1")->text(), QStringLiteral("Import Curves\u2026"));
        QCOMPARE(item("N501")->text(), QStringLiteral("50%"));
    }

    // Every label that shows words gives them to a screen reader, in its name or description;
    // a line of blanks is not read as a name.
    void everyShownTextIsReadable()
    {
        QStringList unread;
        for (const WindowRole &r : windows_->roster()) {
            QWidget &window = windows_->window(r);
            for (QLabel *label : window.findChildren<QLabel *>()) {
                if (!label->isVisibleTo(&window))
                    continue;
                QString shown = label->text();
                if (Qt::mightBeRichText(shown)) {
                    QTextDocument document;
                    document.setHtml(shown);
                    shown = document.toPlainText();
                }
                if (label->buddy())
                    shown.remove(QLatin1Char('&'));
                // A legend's line drawn with underscores is no word to read.
                while (shown.startsWith(QLatin1Char('_')))
                    shown.remove(0, 1);
                shown = shown.simplified();
                QAccessibleInterface *face = accessible(label);
                const QString name = face->text(QAccessible::Name);
                if (!name.isEmpty() && name.trimmed().isEmpty())
                    unread << QString::fromLatin1(r.name) + '.' + label->objectName()
                                  + " (blank name)";
                if (shown.isEmpty())
                    continue;
                if (!name.simplified().contains(shown)
                    && !face->text(QAccessible::Description).simplified().contains(shown))
                    unread << QString::fromLatin1(r.name) + '.' + label->objectName() + ": "
                                  + shown;
            }
        }
        QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QStringLiteral(" | "))));
    }

    // The busbar voltage-drop window blanks its warning line with blanks: its name is the
    // warning's words, or "No warning", never the blanks.
    void warningLineIsNamedByItsWords()
    {
        auto &drop = windows_->get<TbbVoltDrop>();
        drop.applyPresets(12, 3, 1, 80);
        QLabel *line = test::label(&drop, "Label9");
        QVERIFY(line->text().trimmed().isEmpty());
        QCOMPARE(accessibleName(line), QStringLiteral("No warning"));
        drop.applyPresets(12, 3, 1, 1000);
        QVERIFY(!line->text().trimmed().isEmpty());
        QCOMPARE(accessibleName(line), line->text().trimmed());
    }
};

KELVARA_WINDOW_TEST_MAIN(WindowAccessTest)
#include "windowaccess_test.moc"
