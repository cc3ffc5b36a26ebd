// The dissipation and voltage-drop windows, driven through their real widgets. Behaviour the two
// windows share runs once for each (a "window" column); the rest belongs to one of them.

#include "app/tform1.h"
#include "app/windows.h"
#include "busbar/tbbvoltdrop.h"
#include "busbar/tdissipation.h"
#include "support/windowtest.h"

#include <QPushButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSet>

#include <memory>

using namespace kelvara;
using kelvara::test::pressKey;
using kelvara::test::typeText;

namespace {

const QString kNoWarning(40, QLatin1Char(' '));
const QString kAluminiumWarning = QStringLiteral("Current Too High for Aluminium");
const QString kBothWarning = QStringLiteral("Current Too high for Alum. or Copper");

TNumberEdit *numberField(const QObject *window, const char *name)
{
    return test::control<TNumberEdit>(window, name);
}
QLabel *label(const QObject *window, const char *name)
{
    return test::control<QLabel>(window, name);
}
QCheckBox *checkBox(const QObject *window, const char *name)
{
    return test::control<QCheckBox>(window, name);
}
QPushButton *button(const QObject *window, const char *name)
{
    return test::control<QPushButton>(window, name);
}
QRadioButton *radioButton(const QObject *window, const char *name)
{
    return test::control<QRadioButton>(window, name);
}

bool isRed(const QWidget *field)
{
    return field->palette().color(QPalette::Base) == QColor(Qt::red);
}

bool isNormal(const QWidget *field)
{
    return field->palette().color(QPalette::Base)
           == QApplication::palette(field).color(QPalette::Base);
}

} // namespace

class BusbarRunWindowsTest : public test::WindowTest {
    Q_OBJECT


    BusbarRunWindow *window(const QString &name) const
    {
        if (name == QLatin1String("Dissipation"))
            return &windows_->get<TDissipation>();
        return &windows_->get<TbbVoltDrop>();
    }
    QAction *command(const QString &name) const
    {
        if (name == QLatin1String("Dissipation"))
            return mainCommand("Dissipation1");
        return mainCommand("VoltageDrop1");
    }
    // Opens the window named in the current test row from the main menu.
    BusbarRunWindow *openFromMenu(const QString &name)
    {
        BusbarRunWindow *w = window(name);
        if (!openByCommand(command(name), w))
            qWarning("window did not become active");
        return w;
    }
    TbbVoltDrop *openVoltDrop()
    {
        return static_cast<TbbVoltDrop *>(openFromMenu(QStringLiteral("bbVoltDrop")));
    }
    // Types `text` over the whole of `field`: tabbing into a field selects all of it; in the
    // field that has the focus already, Ctrl+A does.
    static void typeInto(TCustomNumberEdit *field, const QString &text)
    {
        if (field->hasFocus())
            pressKey(Qt::Key_A, Qt::ControlModifier);
        else
            test::focus(field);
        typeText(text);
    }
    static void click(QWidget *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    static void addWindowColumn() { QTest::addColumn<QString>("window"); }

private slots:
    void init()
    {
        createWindows();
    }
    void cleanup() { destroyWindows(); }

    void firstOpeningShowsPresetsAndResults_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("aluminium");
        QTest::addColumn<QString>("copper");
        QTest::newRow("Dissipation") << "Dissipation" << "Busbar Dissipation" << QSize(630, 350)
                                     << "4.70" << "3.10";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop" << " Busbar Calculated Voltage Drop"
                                    << QSize(630, 348) << "0.058" << "0.038";
    }
    void firstOpeningShowsPresetsAndResults()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QString, aluminium);
        QFETCH(QString, copper);
        QVERIFY(this->window(window)->isHidden());
        KelvaraApplication::instance()->setHelpFile(QStringLiteral("other"));

        BusbarRunWindow *w = openFromMenu(window);
        QCOMPARE(KelvaraApplication::instance()->helpFile(), QStringLiteral("Kelvara.HLP"));
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), size);
        QCOMPARE(numberField(w, "ddwidth")->text(), QStringLiteral("12.0"));
        QCOMPARE(numberField(w, "ddthickness")->text(), QStringLiteral("3.0"));
        QCOMPARE(numberField(w, "ddlength")->text(), QStringLiteral("1.00"));
        QCOMPARE(numberField(w, "ddcurrent")->text(), QStringLiteral("80.0"));
        QCOMPARE(numberField(w, "ddAmbTemp")->text(), QStringLiteral("45"));
        QVERIFY(checkBox(w, "MetricCheckBox1")->isChecked());
        QVERIFY(checkBox(w, "MetricCheckBox2")->isChecked());
        QCOMPARE(numberField(w, "AlDissipation")->text(), aluminium);
        QCOMPARE(numberField(w, "CuDissipation")->text(), copper);
        QCOMPARE(label(w, "Label9")->text(), kNoWarning);
        QVERIFY(isNormal(numberField(w, "AlDissipation")));
        QVERIFY(isNormal(numberField(w, "CuDissipation")));
        QCOMPARE(QApplication::focusWidget(), button(w, "Button1"));
        QVERIFY(platform_.messages.isEmpty());
    }

    void controlsCarryHintsHelpContextsAndNames_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("aluminiumHint");
        QTest::addColumn<QString>("copperHint");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("Dissipation") << "Dissipation" << "Power dissipated in Aluminium Busbar"
                                     << "Power Dissipated in Copper Busbar" << "Watts"
                                     << QSize(233, 201);
        QTest::newRow("bbVoltDrop") << "bbVoltDrop" << "Votage Drop in Aluminium Busbar"
                                    << "Voltage Drop in Copper Busbar" << "Volts"
                                    << QSize(233, 193);
    }
    void controlsCarryHintsHelpContextsAndNames()
    {
        QFETCH(QString, window);
        QFETCH(QString, aluminiumHint);
        QFETCH(QString, copperHint);
        QFETCH(QString, unit);
        QFETCH(QSize, picture);
        BusbarRunWindow *w = this->window(window);
        const struct {
            TNumberEdit *field;
            const char *hint;
            int help;
            const char *name;
        } inputs[] = {
            {numberField(w, "ddwidth"), "Busbar Width", 2, "Width (mm)"},
            {numberField(w, "ddthickness"), "Busbar Thickness", 3, "Thickness (mm)"},
            {numberField(w, "ddlength"), "Busbar Length", 7, "Length (M)"},
            {numberField(w, "ddcurrent"), "Current through Busbar", 8, "Current (Amps)"},
            {numberField(w, "ddAmbTemp"), "Ambient Temperature around Busbar", 4,
             "Ambient Temp (C)"},
        };
        for (const auto &input : inputs) {
            QCOMPARE(input.field->toolTip(), QString::fromLatin1(input.hint));
            QCOMPARE(helpContext(input.field), input.help);
            QCOMPARE(input.field->accessibleName(), QString::fromLatin1(input.name));
            QCOMPARE(input.field->focusPolicy(), Qt::StrongFocus);
        }
        QCOMPARE(numberField(w, "ddAmbTemp")->MinimumAllowedValue(), 0.0L);
        QCOMPARE(numberField(w, "ddAmbTemp")->MaximumAllowedValue(), 90.0L);
        QCOMPARE(numberField(w, "ddwidth")->MaximumAllowedValue(),
                 numberField(w, "ddwidth")->MinimumAllowedValue());

        QCOMPARE(numberField(w, "AlDissipation")->toolTip(), aluminiumHint);
        QCOMPARE(numberField(w, "CuDissipation")->toolTip(), copperHint);
        QCOMPARE(helpContext(numberField(w, "AlDissipation")), 9);
        QCOMPARE(helpContext(numberField(w, "CuDissipation")), 10);
        for (TNumberEdit *result :
             {numberField(w, "AlDissipation"), numberField(w, "CuDissipation")}) {
            QVERIFY(result->isReadOnly());
            QCOMPARE(result->focusPolicy(), Qt::ClickFocus);
            QCOMPARE(result->text(), QString());
        }
        QCOMPARE(label(w, "Label7")->text(), unit);
        QCOMPARE(label(w, "Label8")->text(), unit);
        QCOMPARE(label(w, "Label9")->text(), QString());
        QCOMPARE(button(w, "Button1")->text(), QStringLiteral("E&xit"));
        const QLabel *image = label(w, "Image1");
        QCOMPARE(image->size(), picture);
        QVERIFY(image->rect().contains(QRect(QPoint(0, 0), image->pixmap().size())));

        // Every input, result and choice has a name of its own.
        QSet<QString> names;
        int controls = 0;
        for (QWidget *control : w->findChildren<QWidget *>()) {
            if (!qobject_cast<TCustomNumberEdit *>(control) && !qobject_cast<QAbstractButton *>(control))
                continue;
            ++controls;
            const QString name = control->accessibleName().isEmpty()
                                     ? control->property("text").toString()
                                     : control->accessibleName();
            QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
            names.insert(name);
        }
        QCOMPARE(names.size(), controls);
    }

    void tabOrderRunsThroughInputsExitAndSwitches_data()
    {
        addWindowColumn();
        QTest::newRow("Dissipation") << "Dissipation";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop";
    }
    void tabOrderRunsThroughInputsExitAndSwitches()
    {
        QFETCH(QString, window);
        BusbarRunWindow *w = openFromMenu(window);
        QList<QWidget *> expected{numberField(w, "ddthickness"), numberField(w, "ddlength"),
                                  numberField(w, "ddcurrent"),   button(w, "Button1"),
                                  numberField(w, "ddAmbTemp"),   checkBox(w, "MetricCheckBox1"),
                                  checkBox(w, "MetricCheckBox2")};
        if (auto *v = qobject_cast<TbbVoltDrop *>(w))
            expected.append(radioButton(v, "SingleBar"));
        expected.append(numberField(w, "ddwidth"));
        test::focus(numberField(w, "ddwidth"));
        for (QWidget *next : expected) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // Tab from the current field lands on Exit; only the dissipation window's Exit button takes
    // the key release and recalculates.
    void tabFromCurrentToExit_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("aluminium");
        QTest::addColumn<QString>("copper");
        QTest::newRow("Dissipation") << "Dissipation" << "4.70" << "3.10";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop" << "" << "";
    }
    void tabFromCurrentToExit()
    {
        QFETCH(QString, window);
        QFETCH(QString, aluminium);
        QFETCH(QString, copper);
        BusbarRunWindow *w = openFromMenu(window);
        typeInto(numberField(w, "ddcurrent"), QStringLiteral("80"));
        QCOMPARE(numberField(w, "AlDissipation")->text(), QString());
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(w, "Button1"));
        QCOMPARE(numberField(w, "AlDissipation")->text(), aluminium);
        QCOMPARE(numberField(w, "CuDissipation")->text(), copper);

        // Tab from Exit is released in the temperature field, an input of both windows.
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), numberField(w, "ddAmbTemp"));
        QVERIFY(!numberField(w, "AlDissipation")->text().isEmpty());
    }

    void enterInAnInputRecalculates_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("aluminium");
        QTest::newRow("Dissipation") << "Dissipation" << "5.80"; // 1.25 m
        QTest::newRow("bbVoltDrop") << "bbVoltDrop" << "0.073";
    }
    void enterInAnInputRecalculates()
    {
        QFETCH(QString, window);
        QFETCH(QString, aluminium);
        BusbarRunWindow *w = openFromMenu(window);
        typeInto(numberField(w, "ddlength"), QStringLiteral("1.25"));
        QCOMPARE(numberField(w, "AlDissipation")->text(), QString());
        QCOMPARE(numberField(w, "CuDissipation")->text(), QString());
        pressKey(Qt::Key_Return);
        QCOMPARE(numberField(w, "ddlength")->Value(), 1.25L);
        QCOMPARE(numberField(w, "AlDissipation")->text(), aluminium);
        QVERIFY(!numberField(w, "CuDissipation")->text().isEmpty());
    }

    void currentAboveARatingWarns_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("copperRed");
        QTest::addColumn<QString>("aluminium");
        QTest::addColumn<QString>("copper");
        QTest::newRow("Dissipation, 120 A")
            << "Dissipation" << "120" << kAluminiumWarning << false << "10.50" << "6.90";
        QTest::newRow("Dissipation, 200 A")
            << "Dissipation" << "200" << kBothWarning << true << "29.10" << "19.20";
        QTest::newRow("bbVoltDrop, 120 A")
            << "bbVoltDrop" << "120" << kAluminiumWarning << false << "0.087" << "0.057";
        QTest::newRow("bbVoltDrop, 200 A")
            << "bbVoltDrop" << "200" << kBothWarning << true << "0.146" << "0.096";
    }
    void currentAboveARatingWarns()
    {
        QFETCH(QString, window);
        QFETCH(QString, current);
        QFETCH(QString, warning);
        QFETCH(bool, copperRed);
        QFETCH(QString, aluminium);
        QFETCH(QString, copper);
        BusbarRunWindow *w = openFromMenu(window);
        typeInto(numberField(w, "ddcurrent"), current);
        pressKey(Qt::Key_Return);
        QCOMPARE(label(w, "Label9")->text(), warning);
        QVERIFY(isRed(numberField(w, "AlDissipation")));
        QCOMPARE(isRed(numberField(w, "CuDissipation")), copperRed);
        QCOMPARE(isNormal(numberField(w, "CuDissipation")), !copperRed);
        QCOMPARE(numberField(w, "AlDissipation")->text(), aluminium);
        QCOMPARE(numberField(w, "CuDissipation")->text(), copper);

        // Editing empties the results and restores their backgrounds; the warning stays.
        typeText(QStringLiteral("0"));
        QCOMPARE(numberField(w, "AlDissipation")->text(), QString());
        QCOMPARE(numberField(w, "CuDissipation")->text(), QString());
        QVERIFY(isNormal(numberField(w, "AlDissipation")));
        QVERIFY(isNormal(numberField(w, "CuDissipation")));
        QCOMPARE(label(w, "Label9")->text(), warning);

        // Back to 80 A: the next calculation clears the warning.
        typeInto(numberField(w, "ddcurrent"), QStringLiteral("80"));
        pressKey(Qt::Key_Return);
        QCOMPARE(label(w, "Label9")->text(), kNoWarning);
        QVERIFY(isNormal(numberField(w, "AlDissipation")));
        QVERIFY(platform_.messages.isEmpty());
    }

    void currentEqualToTheRatingDoesNotWarn_data()
    {
        addWindowColumn();
        QTest::newRow("Dissipation") << "Dissipation";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop";
    }
    void currentEqualToTheRatingDoesNotWarn()
    {
        QFETCH(QString, window);
        BusbarRunWindow *w = openFromMenu(window);
        const BusbarRatings ratings = busbar_ratings(12.0L, 3.0L, 45.0L);
        numberField(w, "ddcurrent")->setValue(ratings.aluminium);
        w->calculate();
        QCOMPARE(label(w, "Label9")->text(), kNoWarning);
        QVERIFY(isNormal(numberField(w, "AlDissipation")));
        numberField(w, "ddcurrent")->setValue(ratings.aluminium * (1.0L + 1E-15L));
        w->calculate();
        QCOMPARE(label(w, "Label9")->text(), kAluminiumWarning);
        QVERIFY(isRed(numberField(w, "AlDissipation")));
    }

    void metricSwitchConvertsStoredValues_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("aluminium");
        QTest::addColumn<QString>("copper");
        QTest::addColumn<QString>("footAluminium");
        QTest::addColumn<QString>("footCopper");
        QTest::newRow("Dissipation") << "Dissipation" << "4.70" << "3.10" << "1.40" << "0.90";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop" << "0.058" << "0.038" << "0.018" << "0.012";
    }
    void metricSwitchConvertsStoredValues()
    {
        QFETCH(QString, window);
        QFETCH(QString, aluminium);
        QFETCH(QString, copper);
        QFETCH(QString, footAluminium);
        QFETCH(QString, footCopper);
        BusbarRunWindow *w = openFromMenu(window);

        click(checkBox(w, "MetricCheckBox1"));
        QVERIFY(!checkBox(w, "MetricCheckBox1")->isChecked());
        QCOMPARE(numberField(w, "ddwidth")->text(), QStringLiteral("0.472"));
        QCOMPARE(numberField(w, "ddthickness")->text(), QStringLiteral("0.118"));
        QCOMPARE(numberField(w, "ddlength")->text(), QStringLiteral("3.28"));
        QCOMPARE(label(w, "Label1")->text(), QStringLiteral("Width (inches)     "));
        QCOMPARE(label(w, "Label2")->text(), QStringLiteral("Thickness (inches) "));
        QCOMPARE(label(w, "Label3")->text(), QStringLiteral("Length (ft)        "));
        QCOMPARE(numberField(w, "ddlength")->accessibleName(), QStringLiteral("Length (ft)"));
        QCOMPARE(numberField(w, "AlDissipation")->text(), aluminium);
        QCOMPARE(numberField(w, "CuDissipation")->text(), copper);

        click(checkBox(w, "MetricCheckBox1"));
        QCOMPARE(numberField(w, "ddwidth")->text(), QStringLiteral("12.0"));
        QCOMPARE(numberField(w, "ddthickness")->text(), QStringLiteral("3.0"));
        QCOMPARE(numberField(w, "ddlength")->text(), QStringLiteral("1.0"));
        QCOMPARE(label(w, "Label1")->text(), QStringLiteral("Width (mm)         "));
        QCOMPARE(label(w, "Label2")->text(), QStringLiteral("Thickness (mm)     "));
        QCOMPARE(label(w, "Label3")->text(), QStringLiteral("Length (M)         "));
        QCOMPARE(numberField(w, "AlDissipation")->text(), aluminium);

        // 0.472 x 0.118 in (12 x 3 mm), 1 ft, 80 A.
        click(checkBox(w, "MetricCheckBox1"));
        typeInto(numberField(w, "ddlength"), QStringLiteral("1"));
        pressKey(Qt::Key_Return);
        QCOMPARE(numberField(w, "ddlength")->Value(), 1.0L);
        QCOMPARE(numberField(w, "AlDissipation")->text(), footAluminium);
        QCOMPARE(numberField(w, "CuDissipation")->text(), footCopper);

        // The menu's presets are bare numbers: here 12 x 3 in and 1 ft.
        command(window)->trigger();
        QCOMPARE(numberField(w, "ddwidth")->text(), QStringLiteral("12.000"));
        QCOMPARE(numberField(w, "ddlength")->Value(), 1.0L);
        QVERIFY(!checkBox(w, "MetricCheckBox1")->isChecked());
        QVERIFY(platform_.messages.isEmpty());
    }

    void fahrenheitSwitchKeepsThePhysicalTemperature_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("aluminium");
        QTest::newRow("Dissipation") << "Dissipation" << "4.70";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop" << "0.058";
    }
    void fahrenheitSwitchKeepsThePhysicalTemperature()
    {
        QFETCH(QString, window);
        QFETCH(QString, aluminium);
        BusbarRunWindow *w = openFromMenu(window);
        typeInto(numberField(w, "ddcurrent"), QStringLiteral("110"));
        pressKey(Qt::Key_Return);
        QCOMPARE(label(w, "Label9")->text(), kAluminiumWarning); // 101.2 A at 45 C

        click(checkBox(w, "MetricCheckBox2"));
        QCOMPARE(label(w, "Label10")->text(), QStringLiteral("Ambient Temp (F)"));
        QCOMPARE(numberField(w, "ddAmbTemp")->accessibleName(), QStringLiteral("Ambient Temp (F)"));
        QCOMPARE(numberField(w, "ddAmbTemp")->text(), QStringLiteral("113"));
        QCOMPARE(numberField(w, "ddAmbTemp")->MaximumAllowedValue(), 194.0L);
        QCOMPARE(label(w, "Label9")->text(), kAluminiumWarning);

        // 20 F is raised to 86 F (30 C), where the aluminium rating is 116.9 A.
        typeInto(numberField(w, "ddAmbTemp"), QStringLiteral("20"));
        pressKey(Qt::Key_Return);
        QCOMPARE(numberField(w, "ddAmbTemp")->text(), QStringLiteral("86"));
        QCOMPARE(label(w, "Label9")->text(), kNoWarning);

        click(checkBox(w, "MetricCheckBox2"));
        QCOMPARE(label(w, "Label10")->text(), QStringLiteral("Ambient Temp (C)"));
        QCOMPARE(numberField(w, "ddAmbTemp")->text(), QStringLiteral("30"));
        typeInto(numberField(w, "ddcurrent"), QStringLiteral("80"));
        pressKey(Qt::Key_Return);
        // The temperature only decides warnings.
        QCOMPARE(numberField(w, "AlDissipation")->text(), aluminium);
        QVERIFY(platform_.messages.isEmpty());
    }

    void zeroWidthOrThicknessWarnsThenFails_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("field");
        QTest::addColumn<long double>("length");
        QTest::addColumn<QString>("message");
        const QString byZero = QStringLiteral("Kelvara Calculations|Floating point division by zero.");
        const QString invalid =
            QStringLiteral("Kelvara Calculations|Invalid floating point operation.");
        for (const char *name : {"Dissipation", "bbVoltDrop"}) {
            const QString w = QString::fromLatin1(name);
            QTest::addRow("%s, zero width", name) << w << "ddwidth" << 1.0L << byZero;
            QTest::addRow("%s, zero thickness", name) << w << "ddthickness" << 1.0L << byZero;
            QTest::addRow("%s, zero width and length", name) << w << "ddwidth" << 0.0L << invalid;
        }
    }
    void zeroWidthOrThicknessWarnsThenFails()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(long double, length);
        QFETCH(QString, message);
        BusbarRunWindow *w = openFromMenu(window);
        numberField(w, "ddlength")->setValue(length);
        typeInto(w->findChild<TCustomNumberEdit *>(field), QStringLiteral("0"));
        pressKey(Qt::Key_Return);

        QCOMPARE(test::lastMessage(platform_), message);
        QCOMPARE(platform_.messages.size(), 1);
        QCOMPARE(platform_.messages.back().icon, MessageIcon::Stop);
        // Both warnings were shown before the division failed; no result was written.
        QCOMPARE(label(w, "Label9")->text(), kBothWarning);
        QVERIFY(isRed(numberField(w, "AlDissipation")));
        QVERIFY(isRed(numberField(w, "CuDissipation")));
        QCOMPARE(numberField(w, "AlDissipation")->text(), QString());
        QCOMPARE(numberField(w, "CuDissipation")->text(), QString());
        QVERIFY(w->isVisible());
    }

    void negativeCrossSectionFailsBeforeAnyWarning_data()
    {
        addWindowColumn();
        QTest::newRow("Dissipation") << "Dissipation";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop";
    }
    void negativeCrossSectionFailsBeforeAnyWarning()
    {
        QFETCH(QString, window);
        BusbarRunWindow *w = openFromMenu(window);
        numberField(w, "ddcurrent")->setValue(500); // would exceed both ratings
        typeInto(numberField(w, "ddwidth"), QStringLiteral("2-")); // W x T x (W + T) = -6
        QCOMPARE(numberField(w, "ddwidth")->Value(), -2.0L);
        pressKey(Qt::Key_Return);
        QCOMPARE(test::lastMessage(platform_),
                 QStringLiteral("Kelvara Calculations|Invalid floating point operation."));
        QCOMPARE(label(w, "Label9")->text(), kNoWarning);
        QVERIFY(isNormal(numberField(w, "AlDissipation")));
        QVERIFY(isNormal(numberField(w, "CuDissipation")));
        QCOMPARE(numberField(w, "AlDissipation")->text(), QString());
    }

    void negativeLengthOrCurrent_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("aluminium");
        QTest::addColumn<QString>("copper");
        QTest::newRow("Dissipation, -1 m") << "Dissipation" << "ddlength" << "-4.70" << "-3.10";
        QTest::newRow("Dissipation, -80 A") << "Dissipation" << "ddcurrent" << "4.70" << "3.10";
        // The field shows a negative number below 1 without a "0" before the point.
        QTest::newRow("bbVoltDrop, -1 m") << "bbVoltDrop" << "ddlength" << "-.058" << "-.038";
        QTest::newRow("bbVoltDrop, -80 A") << "bbVoltDrop" << "ddcurrent" << "-.058" << "-.038";
    }
    void negativeLengthOrCurrent()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, aluminium);
        QFETCH(QString, copper);
        BusbarRunWindow *w = openFromMenu(window);
        auto *input = w->findChild<TCustomNumberEdit *>(field);
        input->setValue(-input->Value());
        w->calculate();
        QCOMPARE(numberField(w, "AlDissipation")->text(), aluminium);
        QCOMPARE(numberField(w, "CuDissipation")->text(), copper);
        QCOMPARE(label(w, "Label9")->text(), kNoWarning);
    }

    void exitHidesAndTheMenuResetsOnlyThePresets_data()
    {
        addWindowColumn();
        QTest::addColumn<QString>("aluminium");
        QTest::newRow("Dissipation") << "Dissipation" << "4.70";
        QTest::newRow("bbVoltDrop") << "bbVoltDrop" << "0.058";
    }
    void exitHidesAndTheMenuResetsOnlyThePresets()
    {
        QFETCH(QString, window);
        QFETCH(QString, aluminium);
        BusbarRunWindow *w = openFromMenu(window);
        typeInto(numberField(w, "ddwidth"), QStringLiteral("20"));
        pressKey(Qt::Key_Return);
        QVERIFY(numberField(w, "AlDissipation")->text() != aluminium);

        // Opening it again while it is open brings it to the front with the presets.
        command(window)->trigger();
        QVERIFY(w->isVisible());
        QCOMPARE(numberField(w, "ddwidth")->text(), QStringLiteral("12.0"));
        QCOMPARE(numberField(w, "AlDissipation")->text(), aluminium);

        numberField(w, "ddAmbTemp")->setValue(60);
        typeInto(numberField(w, "ddthickness"), QStringLiteral("5"));
        click(button(w, "Button1"));
        QVERIFY(w->isHidden());
        QCOMPARE(numberField(w, "ddthickness")->text(), QStringLiteral("5.0"));

        command(window)->trigger();
        QVERIFY(w->isVisible());
        QCOMPARE(numberField(w, "ddthickness")->text(), QStringLiteral("3.0"));
        QCOMPARE(numberField(w, "ddAmbTemp")->text(), QStringLiteral("60"));
        QCOMPARE(numberField(w, "AlDissipation")->text(), aluminium);
    }

    // --- Dissipation only ----------------------------------------------------------------------

    void dissipationIsFixedInSize()
    {
        BusbarRunWindow *w = openFromMenu(QStringLiteral("Dissipation"));
        QCOMPARE(w->minimumSize(), QSize(630, 350));
        QCOMPARE(w->maximumSize(), QSize(630, 350));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void largeDissipationIsGroupedInThousands()
    {
        BusbarRunWindow *w = openFromMenu(QStringLiteral("Dissipation"));
        typeInto(numberField(w, "ddlength"), QStringLiteral("10"));
        typeInto(numberField(w, "ddcurrent"), QStringLiteral("1000"));
        pressKey(Qt::Key_Return);
        QCOMPARE(numberField(w, "AlDissipation")->text(), QStringLiteral("7,278.00"));
        QCOMPARE(numberField(w, "CuDissipation")->text(), QStringLiteral("4,789.00"));
        QCOMPARE(label(w, "Label9")->text(), kBothWarning);
    }

    void lengthFieldOpensWithTwoDecimals()
    {
        const TNumberEdit *dissipationLength = numberField(&windows_->get<TDissipation>(), "ddlength");
        QCOMPARE(dissipationLength->DecimalFigures(), 2);
        QCOMPARE(numberField(&windows_->get<TbbVoltDrop>(), "ddlength")->DecimalFigures(), 2);
        QCOMPARE(dissipationLength->text(), QStringLiteral("1.00"));
    }

    // --- Voltage drop only ---------------------------------------------------------------------

    void circuitChoiceRecalculatesOnAChangeOnly()
    {
        TbbVoltDrop *w = openVoltDrop();
        QVERIFY(radioButton(w, "SingleBar")->isChecked());
        const struct {
            QRadioButton *button;
            const char *aluminium;
            const char *copper;
        } steps[] = {
            {radioButton(w, "SinglePhase"), "0.116", "0.077"},
            {radioButton(w, "ThreePhase"), "0.101", "0.066"},
            {radioButton(w, "SingleBar"), "0.058", "0.038"},
        };
        for (const auto &step : steps) {
            click(step.button);
            QVERIFY(step.button->isChecked());
            QCOMPARE(numberField(w, "AlDissipation")->text(), QString::fromLatin1(step.aluminium));
            QCOMPARE(numberField(w, "CuDissipation")->text(), QString::fromLatin1(step.copper));
        }

        // Clicking the button already checked does nothing: the emptied results stay empty.
        typeInto(numberField(w, "ddcurrent"), QStringLiteral("80"));
        QCOMPARE(numberField(w, "AlDissipation")->text(), QString());
        click(radioButton(w, "SingleBar"));
        QVERIFY(radioButton(w, "SingleBar")->isChecked());
        QCOMPARE(numberField(w, "AlDissipation")->text(), QString());

        // The menu keeps the circuit.
        click(radioButton(w, "SinglePhase"));
        mainCommand("VoltageDrop1")->trigger();
        QVERIFY(radioButton(w, "SinglePhase")->isChecked());
        QCOMPARE(numberField(w, "AlDissipation")->text(), QStringLiteral("0.116"));
        QCOMPARE(numberField(w, "CuDissipation")->text(), QStringLiteral("0.077"));
    }

    void checkedCircuitIsTheGroupsTabStop()
    {
        TbbVoltDrop *w = openVoltDrop();
        test::focus(checkBox(w, "MetricCheckBox2"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), radioButton(w, "SingleBar"));

        // An arrow key moves to the next circuit and chooses it.
        pressKey(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), radioButton(w, "SinglePhase"));
        QVERIFY(radioButton(w, "SinglePhase")->isChecked());
        QCOMPARE(numberField(w, "AlDissipation")->text(), QStringLiteral("0.116"));

        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), numberField(w, "ddwidth"));
        test::focus(checkBox(w, "MetricCheckBox2"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), radioButton(w, "SinglePhase"));
    }

    void enlargingLeavesEveryControlInPlace()
    {
        TbbVoltDrop *w = openVoltDrop();
        QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        QFrame *panel = w->findChild<QFrame *>(QStringLiteral("Panel1"));
        QVERIFY(panel);
        QHash<QWidget *, QRect> before;
        for (QWidget *control : panel->findChildren<QWidget *>())
            before.insert(control, control->geometry());

        w->resize(900, 600);
        QTRY_COMPARE(w->size(), QSize(900, 600));
        QCOMPARE(panel->geometry(), w->rect());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(it.key()->geometry(), it.value());
    }
};

KELVARA_WINDOW_TEST_MAIN(BusbarRunWindowsTest)
#include "busbarrunwindows_test.moc"
