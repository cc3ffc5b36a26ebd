/*
 * Drives the six conversion windows through the application's window roster and a test platform
 * that records messages, modal showings and the clipboard. Each test function gets freshly created
 * windows, opens one through its main-menu command, and works it with simulated keys, mouse clicks
 * and clipboard pastes. Entry ties a roster name to its ConversionWindow, its menu command and the
 * object names of its two number fields, and static helpers find fields and unit lists by object
 * name. The checks cover first opening, layout, tab order, accessible names, what converts and
 * what does not, overflow reports, and values kept across closing and reopening.
 */
#include "app/tform1.h"
#include "app/windows.h"
#include "busbar/tbbrating.h"
#include "convert/tareaconvert.h"
#include "convert/tlinconvert.h"
#include "convert/tmassconvert.h"
#include "convert/tpressureconvert.h"
#include "convert/ttorqueconvert.h"
#include "convert/tvolconvert.h"
#include "core/real48.h"
#include "support/windowtest.h"
#include "ui/radiogroup.h"

#include <QAction>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QSet>

#include <memory>

using namespace kelvara;
using kelvara::test::pressKey;
using kelvara::test::typeText;

// Qt Test class based on WindowTest, which supplies windows_, platform_, the create and destroy
// calls and openByCommand. Data-driven functions take one row per window, named after it in the
// roster.
class ConversionWindowsTest : public test::WindowTest {
    Q_OBJECT


    struct Entry {
        // The window as found in the roster, the main-menu action that opens it, and the object
        // names of its input and output fields.
        ConversionWindow *window;
        QAction *command;
        const char *inputName;
        const char *outputName;
    };
    // Resolves a window name through the roster. qFatal stops the whole run if the roster does not
    // know the name or it is not one of the six conversion windows.
    Entry entry(const QString &name) const
    {
        // The field object names differ from the window names (VolConvert has VolumeInput), so
        // they are listed here.
        static const QMap<QString, std::pair<const char *, const char *>> fields{
            {"LinConvert", {"LinInput", "LinOutput"}},
            {"AreaConvert", {"AreaInput", "AreaOutput"}},
            {"VolConvert", {"VolumeInput", "VolumeOutput"}},
            {"MassConvert", {"MassInput", "MassOutput"}},
            {"TorqueConvert", {"TorqueInput", "TorqueOutput"}},
            {"PressureConvert", {"PressureInput", "PressureOutput"}},
        };
        const WindowRole *role = findRole(windows_->roster(), name);
        if (!role || !fields.contains(name))
            qFatal("no conversion window %s", qPrintable(name));
        // qobject_cast yields null for a window that is not a ConversionWindow.
        auto *window = qobject_cast<ConversionWindow *>(&windows_->window(*role));
        const auto [input, output] = fields.value(name);
        return {window, mainCommand(role->command), input, output};
    }

    static TNumberEdit *field(const QObject *window, const char *name)
    {
        return test::control<TNumberEdit>(window, name);
    }
    static TNumberEdit *inputOf(const Entry &e) { return field(e.window, e.inputName); }
    static TNumberEdit *outputOf(const Entry &e) { return field(e.window, e.outputName); }
    // "InputGroup" (From) or "OutputGroup" (To).
    static RadioGroup *group(const QObject *window, const char *name)
    {
        return test::control<RadioGroup>(window, name);
    }

    // Chooses the conversion command from the menu and waits until its window is active.
    static bool open(const Entry &e) { return openByCommand(e.command, e.window); }

    // Matches the button text exactly and case-sensitively, unlike unitIndex. An unknown caption
    // aborts the run through qFatal.
    static QRadioButton *unit(RadioGroup *group, const QString &caption)
    {
        for (int i = 0; i < group->count(); ++i)
            if (group->item(i)->text() == caption)
                return group->item(i);
        qFatal("no unit %s", qPrintable(caption));
    }

    // A real mouse click, so focus moves and the window reacts as it would to a user; a
    // programmatic check would skip that.
    static void clickUnit(RadioGroup *group, const QString &caption)
    {
        QTest::mouseClick(unit(group, caption), Qt::LeftButton);
    }

    // The caption of the button at the group's itemIndex, that is, the chosen unit.
    static QString chosen(RadioGroup *group)
    {
        return group->item(group->itemIndex())->text();
    }

    static void addWindowColumn() { QTest::addColumn<QString>("name"); }
    // Adds the name column and one row for each of the six windows.
    static void addRowPerWindow()
    {
        addWindowColumn();
        for (const char *name : {"LinConvert", "AreaConvert", "VolConvert", "MassConvert",
                                 "TorqueConvert", "PressureConvert"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

private slots:
    // Windows are created afresh for each test function, so values typed or units chosen in one
    // test do not carry over to the next.
    void init()
    {
        createWindows();
    }
    void cleanup() { destroyWindows(); }

    // Captions are the exact window titles; the area and volume titles begin with a space. modal
    // is true only for torque and pressure.
    void firstOpeningConverts_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("inputName");
        QTest::addColumn<QString>("outputName");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("modal");
        QTest::newRow("length") << "LinConvert" << "Linear Conversions" << "LinInput" << "LinOutput"
                                << "Inch" << "Millimeter" << "0.0000" << "25.4000" << false;
        QTest::newRow("area") << "AreaConvert" << " Area Conversions" << "AreaInput"
                              << "AreaOutput" << "Square Inch" << "Square Millimeter" << "0.0000"
                              << "645.1600" << false;
        QTest::newRow("volume") << "VolConvert" << " Volume Conversions" << "VolumeInput"
                                << "VolumeOutput" << "Cubic Inch" << "Cubic Centimeter"
                                << "0.000000" << "16.387064" << false;
        QTest::newRow("mass") << "MassConvert" << " Mass Conversions" << "MassInput" << "MassOutput"
                              << "Ounce (oz)" << "Gram" << "0.0000" << "28.3495" << false;
        QTest::newRow("torque") << "TorqueConvert" << "Torque Conversions" << "TorqueInput"
                                << "TorqueOutput" << "Newton Meter" << "pound-force inch"
                                << "0.000000" << "8.850746" << true;
        QTest::newRow("pressure") << "PressureConvert" << "Pressure Conversions"
                                  << "PressureInput" << "PressureOutput" << "PSI" << "kPA"
                                  << "0.000000" << "6.894783" << true;
    }
    // Before the first opening the window is hidden, its input already shows 1.0000 and its output
    // a formatted zero. The output changes to after only when the window is opened, so the first
    // conversion happens on opening.
    void firstOpeningConverts()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, inputName);
        QFETCH(QString, outputName);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, modal);
        const Entry e = entry(name);
        QVERIFY(e.window->isHidden());
        QCOMPARE(e.window->windowTitle(), caption);
        TNumberEdit *input = test::control<TNumberEdit>(e.window, inputName);
        TNumberEdit *output = test::control<TNumberEdit>(e.window, outputName);
        QCOMPARE(input->accessibleName(), QStringLiteral("Input value (%1)").arg(from));
        QCOMPARE(output->accessibleName(), QStringLiteral("Output value (%1)").arg(to));
        QCOMPARE(input->text(), QStringLiteral("1.0000"));
        QCOMPARE(output->text(), before);
        QCOMPARE(chosen(group(e.window, "InputGroup")), from);
        QCOMPARE(chosen(group(e.window, "OutputGroup")), to);

        // The help file is set to another name first, so the later check shows that opening sets
        // Kelvara.HLP.
        KelvaraApplication::instance()->setHelpFile(QStringLiteral("other.hlp"));
        QVERIFY(open(e));
        QCOMPARE(KelvaraApplication::instance()->helpFile(), QStringLiteral("Kelvara.HLP"));
        QCOMPARE(QApplication::focusWidget(), input);
        QCOMPARE(output->text(), after);
        // The platform records each window shown modally, and the window's own isModal must agree
        // with that record.
        QCOMPARE(platform_.modalWindows.contains(name), modal);
        QCOMPARE(e.window->isModal(), modal);
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));
    }

    // The window's two number fields are the ones its names give: the input on the left, the
    // output on the right.
    void namedControlsAreTheFields_data() { addRowPerWindow(); }
    // Exactly two TNumberEdit children, the two named ones, with the input's right edge left of
    // the output's left edge.
    void namedControlsAreTheFields()
    {
        QFETCH(QString, name);
        const Entry e = entry(name);
        const QList<TNumberEdit *> fields = e.window->findChildren<TNumberEdit *>();
        QCOMPARE(fields.size(), 2);
        QVERIFY(fields.contains(inputOf(e)));
        QVERIFY(fields.contains(outputOf(e)));
        QVERIFY(inputOf(e)->geometry().right() < outputOf(e)->geometry().left());
    }

    void sizesBordersAndPlaces_data()
    {
        addWindowColumn();
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("sizeable");
        QTest::newRow("length") << "LinConvert" << QSize(343, 238) << false;
        QTest::newRow("area") << "AreaConvert" << QSize(375, 254) << false;
        QTest::newRow("volume") << "VolConvert" << QSize(367, 279) << false;
        QTest::newRow("mass") << "MassConvert" << QSize(367, 246) << false;
        QTest::newRow("torque") << "TorqueConvert" << QSize(418, 265) << true;
        QTest::newRow("pressure") << "PressureConvert" << QSize(417, 273) << true;
    }
    // A window counts as sizeable when its minimum and maximum sizes differ, and then it must also
    // have a maximize button. The pressure window sits at a fixed point. The others are centred on
    // the primary screen's available area, within 2 pixels.
    void sizesBordersAndPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, sizeable);
        const Entry e = entry(name);
        QVERIFY(open(e));
        QCOMPARE(e.window->size(), size);
        QCOMPARE(e.window->minimumSize() != e.window->maximumSize(), sizeable);
        QCOMPARE(bool(e.window->windowFlags() & Qt::WindowMaximizeButtonHint), sizeable);
        QVERIFY(e.window->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(e.window->windowFlags() & Qt::WindowSystemMenuHint);
        if (name == QLatin1String("PressureConvert")) {
            QCOMPARE(e.window->frameGeometry().topLeft(), QPoint(215, 125));
        } else {
            const QPoint screenCentre =
                QGuiApplication::primaryScreen()->availableGeometry().center();
            QVERIFY((e.window->frameGeometry().center() - screenCentre).manhattanLength() <= 2);
        }

        // Every unit shows in full inside its list, and the lists lie inside the window.
        for (RadioGroup *group : {group(e.window, "InputGroup"), group(e.window, "OutputGroup")}) {
            QVERIFY(e.window->rect().contains(group->geometry()));
            // An empty QRect intersects nothing, so the first item passes the overlap check and
            // each later item is checked against the one before it.
            QRect previous;
            for (int i = 0; i < group->count(); ++i) {
                const QRect item = group->item(i)->geometry();
                QVERIFY2(group->contentsRect().contains(item), qPrintable(group->item(i)->text()));
                QVERIFY(item.width() >= group->item(i)->sizeHint().width());
                QVERIFY(!item.intersects(previous));
                previous = item;
            }
        }
        QVERIFY(e.window->rect().contains(inputOf(e)->geometry()));
        QVERIFY(e.window->rect().contains(outputOf(e)->geometry()));
    }

    void tabOrder_data()
    {
        addWindowColumn();
        QTest::addColumn<bool>("outputIsTabStop");
        QTest::newRow("length") << "LinConvert" << false;
        QTest::newRow("area") << "AreaConvert" << false;
        QTest::newRow("volume") << "VolConvert" << false;
        QTest::newRow("mass") << "MassConvert" << false;
        QTest::newRow("torque") << "TorqueConvert" << true;
        QTest::newRow("pressure") << "PressureConvert" << true;
    }
    // Tabbing starts from the input, where opening puts the focus. An enabled output, as in torque
    // and pressure, comes next. Then come the checked button of From, then the checked button of
    // To, and then the input again.
    void tabOrder()
    {
        QFETCH(QString, name);
        QFETCH(bool, outputIsTabStop);
        const Entry e = entry(name);
        QVERIFY(open(e));
        const RadioGroup *from = group(e.window, "InputGroup");
        const RadioGroup *to = group(e.window, "OutputGroup");
        // Whether the output is enabled decides whether it is a tab stop, which sets the expected
        // order below.
        QCOMPARE(outputOf(e)->isEnabled(), outputIsTabStop);
        QList<QWidget *> expected;
        if (outputIsTabStop)
            expected << outputOf(e);
        expected << from->item(from->itemIndex()) << to->item(to->itemIndex()) << inputOf(e);
        for (QWidget *next : expected) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void accessibleNamesAreUnique_data() { addRowPerWindow(); }
    // The field names carry the chosen unit, the lists have fixed names, and no two children with
    // a non-empty accessible name share it. A "From <unit>" name for the chosen input unit must
    // also exist.
    void accessibleNamesAreUnique()
    {
        QFETCH(QString, name);
        const Entry e = entry(name);
        const ConversionWindow *w = e.window;
        QCOMPARE(inputOf(e)->accessibleName(),
                 QStringLiteral("Input value (%1)").arg(chosen(group(w, "InputGroup"))));
        QCOMPARE(outputOf(e)->accessibleName(),
                 QStringLiteral("Output value (%1)").arg(chosen(group(w, "OutputGroup"))));
        QCOMPARE(group(w, "InputGroup")->accessibleName(), QStringLiteral("From unit"));
        QCOMPARE(group(w, "OutputGroup")->accessibleName(), QStringLiteral("To unit"));
        QSet<QString> names;
        for (const QWidget *control : w->findChildren<QWidget *>()) {
            if (control->accessibleName().isEmpty())
                continue;
            QVERIFY2(!names.contains(control->accessibleName()),
                     qPrintable(control->accessibleName()));
            names.insert(control->accessibleName());
        }
        QVERIFY(names.contains(QStringLiteral("From ") + chosen(group(w, "InputGroup"))));
    }

    // Typing sets the input's Value but converts nothing. Return converts 5 inches to 127.0000 mm
    // and leaves the focus in the input, and other keys do not convert.
    void typingAloneDoesNotConvertEnterDoes()
    {
        const Entry e = entry(QStringLiteral("LinConvert"));
        QVERIFY(open(e));
        TNumberEdit *input = inputOf(e);
        TNumberEdit *output = outputOf(e);
        QCOMPARE(output->text(), QStringLiteral("25.4000"));
        typeText(QStringLiteral("5"));
        QCOMPARE(input->Value(), 5.0L);
        QCOMPARE(output->text(), QStringLiteral("25.4000"));
        pressKey(Qt::Key_Return);
        QCOMPARE(output->text(), QStringLiteral("127.0000"));
        QCOMPARE(QApplication::focusWidget(), input); // Enter does not move on
        pressKey(Qt::Key_A);                         // other keys do nothing
        QCOMPARE(output->text(), QStringLiteral("127.0000"));
    }

    // Opening converted 1 oz to 28.3495 g. Typing 2 alone changes nothing, but tabbing away
    // converts 2 oz to 56.6990 g.
    void leavingTheInputConverts()
    {
        QVERIFY(open(entry(QStringLiteral("MassConvert"))));
        TMassConvert *w = &windows_->get<TMassConvert>();
        typeText(QStringLiteral("2"));
        QCOMPARE(field(w, "MassOutput")->text(), QStringLiteral("28.3495"));
        // The Tab is released in the list the focus moved to: it is the focus exit that converts.
        pressKey(Qt::Key_Tab);
        const RadioGroup *from = group(w, "InputGroup");
        QCOMPARE(QApplication::focusWidget(), from->item(from->itemIndex()));
        QCOMPARE(field(w, "MassOutput")->text(), QStringLiteral("56.6990"));
    }

    // One row per window. Each picks a unit in both lists, and output is the conversion of input
    // with those units.
    void choosingUnitsConverts_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("output");
        // A choice of both units in each window; the conversions are worked in the model's test.
        QTest::newRow("12 Foot to Meter")
            << "LinConvert" << "12" << "Foot" << "Meter" << "3.6576";
        QTest::newRow("1 Square Foot to Square Inch")
            << "AreaConvert" << "1" << "Square Foot" << "Square Inch" << "144.0000";
        QTest::newRow("1 Cubic Foot to Cubic Meter")
            << "VolConvert" << "1" << "Cubic Foot" << "Cubic Meter" << "0.028317";
        QTest::newRow("3 Pound to Kilogram")
            << "MassConvert" << "3" << "Pound (lb)" << "Kilogram" << "1.3608";
        QTest::newRow("1000 pound-force inch to itself")
            << "TorqueConvert" << "1000" << "pound-force inch" << "pound-force inch"
            << "999.999767";
        QTest::newRow("-2 bar to kPA") // "-" after the digit: it toggles the sign
            << "PressureConvert" << "2-" << "bar" << "kPA" << "-200.000000";
    }
    // Return converts the typed input first. Each click that changes a unit converts again, so the
    // output checked is the one from the final pair.
    void choosingUnitsConverts()
    {
        QFETCH(QString, name);
        QFETCH(QString, input);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, output);
        const Entry e = entry(name);
        QVERIFY(open(e));
        typeText(input);
        pressKey(Qt::Key_Return);
        clickUnit(group(e.window, "InputGroup"), from);
        clickUnit(group(e.window, "OutputGroup"), to);
        QCOMPARE(chosen(group(e.window, "InputGroup")), from);
        QCOMPARE(chosen(group(e.window, "OutputGroup")), to);
        QCOMPARE(outputOf(e)->text(), output);
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));
    }

    // The input is still 1 from the first opening, so choosing Foot by arrow key converts 1 foot
    // to 304.8000 mm.
    void arrowKeysChooseAndConvert()
    {
        QVERIFY(open(entry(QStringLiteral("LinConvert"))));
        TLinConvert *w = &windows_->get<TLinConvert>();
        pressKey(Qt::Key_Tab); // into "From", on "Inch"
        pressKey(Qt::Key_Down);
        QCOMPARE(chosen(group(w, "InputGroup")), QStringLiteral("Foot"));
        QCOMPARE(field(w, "LinOutput")->text(), QStringLiteral("304.8000"));
    }

    // Only a real change of unit converts. setValue(2) converts nothing, and clicking a unit that
    // is already chosen converts nothing, so 25.4000 stays until Meter is chosen and 2 inches
    // gives 0.0508.
    void onlyAnotherUnitConverts()
    {
        QVERIFY(open(entry(QStringLiteral("LinConvert"))));
        TLinConvert *w = &windows_->get<TLinConvert>();
        // The focus leaves the input.
        clickUnit(group(w, "OutputGroup"), QStringLiteral("Millimeter"));
        QCOMPARE(field(w, "LinOutput")->text(), QStringLiteral("25.4000"));
        field(w, "LinInput")->setValue(2);
        clickUnit(group(w, "OutputGroup"), QStringLiteral("Millimeter")); // already chosen: nothing
        clickUnit(group(w, "InputGroup"), QStringLiteral("Inch"));
        QCOMPARE(field(w, "LinOutput")->text(), QStringLiteral("25.4000"));
        clickUnit(group(w, "OutputGroup"), QStringLiteral("Meter"));
        QCOMPARE(field(w, "LinOutput")->text(), QStringLiteral("0.0508"));
    }

    void clickInTheInput_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("afterClick");
        QTest::newRow("length") << "LinConvert" << "25.4000";
        QTest::newRow("area") << "AreaConvert" << "1,290.3200";
        QTest::newRow("volume") << "VolConvert" << "32.774128";
        QTest::newRow("mass") << "MassConvert" << "28.3495";
        QTest::newRow("torque") << "TorqueConvert" << "8.850746";
        QTest::newRow("pressure") << "PressureConvert" << "6.894783";
    }
    // After typing 2, a click in the input that already has focus converts in the area and volume
    // windows, giving twice their opening outputs. In the other four it leaves the output from
    // opening, the conversion of 1.
    void clickInTheInput()
    {
        QFETCH(QString, name);
        QFETCH(QString, afterClick);
        const Entry e = entry(name);
        QVERIFY(open(e));
        typeText(QStringLiteral("2"));
        QTest::mouseClick(inputOf(e), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), inputOf(e));
        QCOMPARE(outputOf(e)->text(), afterClick);
    }

    // The volume output is disabled and takes no focus, so a click on it changes nothing. It still
    // shows 16.387064, the conversion of 1 from opening, because setValue converted nothing.
    void volumeOutputTakesNoClicks()
    {
        QVERIFY(open(entry(QStringLiteral("VolConvert"))));
        TVolConvert *w = &windows_->get<TVolConvert>();
        field(w, "VolumeInput")->setValue(2); // the program's own change converts nothing
        QTest::mouseClick(field(w, "VolumeOutput"), Qt::LeftButton);
        QCOMPARE(field(w, "VolumeOutput")->text(), QStringLiteral("16.387064"));
        QVERIFY(!field(w, "VolumeOutput")->isEnabled());
        QCOMPARE(field(w, "VolumeOutput")->focusPolicy(), Qt::NoFocus);
    }

    void torqueAndPressureOutputsTakeTyping_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("converted");
        QTest::newRow("torque") << "TorqueConvert" << "pound-force foot" << "0.737562";
        QTest::newRow("pressure") << "PressureConvert" << "bar" << "0.068948";
    }
    // In torque and pressure the output is enabled and is the first tab stop, so typed text goes
    // into it. Choosing another To unit then converts the input, still 1, and overwrites the 7;
    // for torque this gives 0.737562 pound-force foot.
    void torqueAndPressureOutputsTakeTyping()
    {
        QFETCH(QString, name);
        QFETCH(QString, to);
        QFETCH(QString, converted);
        const Entry e = entry(name);
        QVERIFY(open(e));
        TNumberEdit *output = outputOf(e);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), output);
        typeText(QStringLiteral("7"));
        QCOMPARE(output->Value(), 7.0L);
        clickUnit(group(e.window, "OutputGroup"), to);
        QCOMPARE(output->text(), converted);
    }

    // Choosing Cubic Meter converts 1 to 1,000,000 cubic centimetres. Pasting 1E30 changes only
    // the input, and Return then reports one overflow with a Stop icon. The output and the window
    // stay as they were, and the next conversion of 2 works without a second message.
    void overflowIsReportedAndKeepsTheOutput()
    {
        QVERIFY(open(entry(QStringLiteral("VolConvert"))));
        TVolConvert *w = &windows_->get<TVolConvert>();
        clickUnit(group(w, "InputGroup"), QStringLiteral("Cubic Meter"));
        QCOMPARE(field(w, "VolumeOutput")->text(), QStringLiteral("1,000,000.000000"));
        test::focus(field(w, "VolumeInput"));
        platform_.clipboard = QStringLiteral("1E30"); // 1E39 cubic millimetres
        pressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field(w, "VolumeInput")->Value(), 1E30L);
        QVERIFY(platform_.messages.isEmpty());

        pressKey(Qt::Key_Return);
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Floating point overflow."));
        QCOMPARE(platform_.messages.back().icon, MessageIcon::Stop);
        QCOMPARE(field(w, "VolumeOutput")->text(), QStringLiteral("1,000,000.000000"));
        QVERIFY(w->isVisible());

        // The window goes on working.
        platform_.clipboard = QStringLiteral("2");
        pressKey(Qt::Key_V, Qt::ControlModifier);
        pressKey(Qt::Key_Return);
        QCOMPARE(field(w, "VolumeOutput")->text(), QStringLiteral("2,000,000.000000"));
        QCOMPARE(platform_.messages.size(), 1);
    }

    // 1E38 newton metres converts to dyne centimetres without error, because only the base value
    // is limited. Making Kilogram-force meter the input unit pushes the base past the range: the
    // overflow is reported, the new unit stays chosen and the output keeps its last text.
    void overflowFromAUnitChoice()
    {
        QVERIFY(open(entry(QStringLiteral("TorqueConvert"))));
        TTorqueConvert *w = &windows_->get<TTorqueConvert>();
        field(w, "TorqueInput")->setValue(1E38L); // in range as newton metres
        clickUnit(group(w, "OutputGroup"), QStringLiteral("dyne centimeter"));
        QVERIFY2(platform_.messages.isEmpty(), qPrintable(test::lastMessage(platform_)));
        QCOMPARE(field(w, "TorqueOutput")->Value(), toReal48(1E38L) * 10000000.0L);
        const QString shown = field(w, "TorqueOutput")->text();
        clickUnit(group(w, "InputGroup"), QStringLiteral("Kilogram-force meter")); // 9.8E38 N·m
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Floating point overflow."));
        QCOMPARE(chosen(group(w, "InputGroup")), QStringLiteral("Kilogram-force meter"));
        QCOMPARE(field(w, "TorqueOutput")->text(), shown);
        // The list is left in a sound state: the next choice converts.
        platform_.clear();
        // setValue does not convert, so only the click on Newton Meter converts 1 to 10,000,000
        // dyne centimetres.
        field(w, "TorqueInput")->setValue(1);
        clickUnit(group(w, "InputGroup"), QStringLiteral("Newton Meter"));
        QCOMPARE(field(w, "TorqueOutput")->text(), QStringLiteral("10,000,000.000000"));
        QVERIFY(platform_.messages.isEmpty());
    }

    // With dyne centimetre on both sides, 1E-31 comes back within 1 %, but 1E-33 falls below the
    // base range and shows zero without any message.
    void tinyBaseValuesBecomeZero()
    {
        QVERIFY(open(entry(QStringLiteral("TorqueConvert"))));
        TTorqueConvert *w = &windows_->get<TTorqueConvert>();
        clickUnit(group(w, "InputGroup"), QStringLiteral("dyne centimeter"));
        clickUnit(group(w, "OutputGroup"), QStringLiteral("dyne centimeter"));
        test::focus(field(w, "TorqueInput"));
        platform_.clipboard = QStringLiteral("1E-31"); // 1E-38 newton metres: kept
        pressKey(Qt::Key_V, Qt::ControlModifier);
        pressKey(Qt::Key_Return);
        const TNumberEdit *output = field(w, "TorqueOutput");
        QVERIFY(output->Value() > 0.99E-31L && output->Value() < 1.01E-31L);
        platform_.clipboard = QStringLiteral("1E-33"); // 1E-40 newton metres: below the range
        pressKey(Qt::Key_V, Qt::ControlModifier);
        pressKey(Qt::Key_Return);
        QCOMPARE(output->Value(), 0.0L);
        QCOMPARE(output->text(), QStringLiteral("0.000000"));
        QVERIFY(platform_.messages.isEmpty());
    }

    void valuesAreKeptBetweenShowings_data() { addRowPerWindow(); }
    // Types 3, converts it, and chooses the first From unit and the second To unit. After closing
    // and reopening, the texts and both choices are unchanged.
    void valuesAreKeptBetweenShowings()
    {
        QFETCH(QString, name);
        const Entry e = entry(name);
        ConversionWindow *w = e.window;
        QVERIFY(open(e));
        typeText(QStringLiteral("3"));
        pressKey(Qt::Key_Return);
        clickUnit(group(w, "InputGroup"), group(w, "InputGroup")->item(0)->text());
        clickUnit(group(w, "OutputGroup"), group(w, "OutputGroup")->item(1)->text());
        const QString input = inputOf(e)->text();
        const QString output = outputOf(e)->text();
        QVERIFY(w->close());
        QVERIFY(w->isHidden());

        // Clears the record of modal showings, so the check below sees only the reopening.
        platform_.modalWindows.clear();
        QVERIFY(open(e));
        QCOMPARE(inputOf(e)->text(), input);
        QCOMPARE(outputOf(e)->text(), output);
        QCOMPARE(group(w, "InputGroup")->itemIndex(), 0);
        QCOMPARE(group(w, "OutputGroup")->itemIndex(), 1);
        const bool modal = name == QLatin1String("TorqueConvert")
                           || name == QLatin1String("PressureConvert");
        QCOMPARE(platform_.modalWindows, modal ? QStringList{name} : QStringList{});
        QVERIFY(w->close());
        QVERIFY(w->isHidden());
    }

    // Opening a conversion window leaves the busbar-rating window, its width and its results,
    // as they were.
    void conversionCommandsLeaveTheBusbarRatingAlone_data()
    {
        // Each window is tried with a width of 20, and the mass window also with 12.
        addWindowColumn();
        QTest::addColumn<long double>("width");
        for (const char *name : {"LinConvert", "AreaConvert", "VolConvert", "MassConvert",
                                 "TorqueConvert", "PressureConvert"})
            QTest::newRow(name) << QString::fromLatin1(name) << 20.0L;
        QTest::newRow("MassConvert, width already 12") << QStringLiteral("MassConvert") << 12.0L;
    }
    // Opens the busbar-rating window through its Rating1 command, sets the width and calculates,
    // then records the texts and counts changed signals from the width field. Opening a conversion
    // window must leave these texts the same, emit no changed signal, and keep the rating window
    // visible.
    void conversionCommandsLeaveTheBusbarRatingAlone()
    {
        QFETCH(QString, name);
        QFETCH(long double, width);
        TBBRating *rating = &windows_->get<TBBRating>();
        mainCommand("Rating1")->trigger();
        field(rating, "bwidth")->setValue(width);
        rating->calc_rating();
        const QString widthText = field(rating, "bwidth")->text();
        const QString al = field(rating, "AlRating")->text();
        const QString cu = field(rating, "CuRating")->text();
        QVERIFY(!al.isEmpty());
        QVERIFY(!cu.isEmpty());
        int changes = 0;
        connect(field(rating, "bwidth"), &TNumberEdit::changed, this, [&changes] { ++changes; });

        QVERIFY(open(entry(name)));
        QCOMPARE(field(rating, "bwidth")->Value(), width);
        QCOMPARE(field(rating, "bwidth")->text(), widthText);
        QCOMPARE(field(rating, "AlRating")->text(), al);
        QCOMPARE(field(rating, "CuRating")->text(), cu);
        QCOMPARE(changes, 0);
        QVERIFY(rating->isVisible());
    }
};

// Builds the test executable's main for this class through the project's macro; the moc include
// supplies the meta-object code that Q_OBJECT needs.
KELVARA_WINDOW_TEST_MAIN(ConversionWindowsTest)
#include "conversionwindows_test.moc"
