/*
 * Builds and runs the Busbar Rating window. createControls lays out the three inputs, two result
 * boxes and two unit switches, and connectEvents wires them. Every result passes through
 * calc_rating, which reads the stored input values and both switches and writes the aluminium and
 * copper texts. Editing an input empties the results through bwidthChange until a confirming key
 * is released. jobItem saves the inputs and unit flags, and openJobItem restores them, setting the
 * switches before the values and then recalculating once.
 */
#include "busbar/tbbrating.h"

#include "busbar/busbardrawing.h"
#include "busbar/dimensionswitch.h"
#include "busbar/busbarmodel.h"
#include "busbar/busbarsheet.h"
#include "busbar/temperatureswitch.h"
#include "numedit/tnumberedit.h"
#include "platform/guard.h"
#include "platform/keyevents.h"
#include "item/calculators.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace kelvara {

// createControls must run before connectEvents, because the connections take the control pointers
// it fills; until then every pointer is null.
TBBRating::TBBRating(QWidget *parent)
    : CalculatorWindow(QString::fromLatin1(kBusbarRatingTitle), QSize(473, 263), Border::Fixed,
                       parent)
{
    setObjectName(QStringLiteral("BBRating"));
    createControls();
    connectEvents();
    addResultCommands();
}

ResultSheet TBBRating::resultSheet() const
{
    // The sheet takes each box's displayed text rather than its stored value, so it reports
    // numbers with the decimals on screen. A rating box emptied by an edit passes an empty string.
    return busbarRatingSheet({.width = bwidth->text().toStdString(),
                              .thickness = bThickness->text().toStdString(),
                              .ambient = bAmbTemp->text().toStdString(),
                              .metric = MetricCheckBox1->isChecked(),
                              .celsius = MetricCheckBox2->isChecked()},
                             {.aluminium = AlRating->text().toStdString(),
                              .copper = CuRating->text().toStdString()});
}

JobItem TBBRating::jobItem() const
{
    // Metric and Celsius are the defaults, so only their absence is written, as the imperial and
    // fahrenheit flags that openJobItem reads back.
    JobItem item{.command = std::string(kBusbarRating.command),
                 .options = {{"width", fieldOption(bwidth)},
                             {"thickness", fieldOption(bThickness)},
                             {"ambient", fieldOption(bAmbTemp)}}};
    if (!MetricCheckBox1->isChecked())
        item.options.push_back({"imperial", {}, true});
    if (!MetricCheckBox2->isChecked())
        item.options.push_back({"fahrenheit", {}, true});
    addMaterialOption(item, material_);
    return item;
}

void TBBRating::openJobItem(const JobItem &item)
{
    material_ = itemMaterial(item);
    // The units first: switching them converts the boxes, which the item's numbers then replace.
    choose(MetricCheckBox1, !jobOptionFlag(item, "imperial"));
    choose(MetricCheckBox2, !jobOptionFlag(item, "fahrenheit"));
    setFieldFromOption(bwidth, item, "width");
    setFieldFromOption(bThickness, item, "thickness");
    // An item without an ambient gets the default for the unit just chosen. Otherwise the box
    // would keep whatever the unit switch converted it to.
    if (findJobOption(item, "ambient"))
        setFieldFromOption(bAmbTemp, item, "ambient");
    else
        bAmbTemp->setValue(ambientFieldSettings(MetricCheckBox2->isChecked()).value);
    // Setting the boxes empties the ratings through their change signals, so they are worked out
    // once at the end.
    calc_rating();
}

void TBBRating::createControls()
{
    QFrame *panel = makePanel(this, "Panel1");
    makeBusbarPicture(panel, QRect(8, 8, 145, 177));

    auto *bevel = new QFrame(panel);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(164, 8, 300, 130);

    bwidth = makeNumberField(panel, {"bwidth", QRect(292, 18, 89, 24), QStringLiteral("Busbar Width"),
                                     2, {.decimalFigures = 1, .value = 12.0L}});
    bThickness = makeNumberField(panel, {"bThickness", QRect(292, 50, 89, 24),
                                         QStringLiteral("Busbar Thickness"), 3,
                                         {.decimalFigures = 1, .value = 3.0L}});
    // The ambient starts from the Celsius settings because MetricCheckBox2 starts checked below.
    bAmbTemp = makeNumberField(panel, {"bAmbTemp", QRect(292, 96, 49, 24),
                                       QStringLiteral("Ambient Temperature around busbar"), 4,
                                       ambientFieldSettings(true)});
    AlRating = makeNumberField(panel, {"AlRating", QRect(292, 150, 89, 24),
                                       QStringLiteral("Current Rating of Aluminium Bar"), 5,
                                       resultFieldSettings(kRatingFieldDecimals), false});
    CuRating = makeNumberField(panel, {"CuRating", QRect(292, 182, 89, 24),
                                       QStringLiteral("Current Rating of Copper Bar"), 6,
                                       resultFieldSettings(kRatingFieldDecimals), false});
    // The result boxes start empty rather than showing their settings' value, so nothing appears
    // until the first calculation.
    AlRating->setText(QString());
    CuRating->setText(QString());

    const auto rating = [](const char *bar) {
        return withUnit(QString::fromLatin1(bar), QString::fromLatin1(kBusbarRatingUnit));
    };
    // Labels 1, 2 and 5 are kept as members because the unit switches rewrite their captions.
    // Label3 and Label4 never change and are not stored.
    Label1 = makeLabel(panel, "Label1", QString::fromLatin1(kBusbarWidthMmCaption), QPoint(174, 22),
                       bwidth);
    Label2 = makeLabel(panel, "Label2", QString::fromLatin1(kBusbarThicknessMmCaption),
                       QPoint(174, 54), bThickness);
    Label5 = makeLabel(panel, "Label5", QString::fromLatin1(kBusbarAmbientCelsiusCaption),
                       QPoint(174, 100), bAmbTemp);
    makeLabel(panel, "Label3", rating(kAluminiumCaption), QPoint(174, 154), AlRating);
    makeLabel(panel, "Label4", rating(kCopperCaption), QPoint(174, 186), CuRating);

    MetricCheckBox1 = new QCheckBox(QStringLiteral("Metric"), panel);
    MetricCheckBox1->setObjectName(QStringLiteral("MetricCheckBox1"));
    MetricCheckBox1->setGeometry(390, 36, 70, 20);
    // Both switches start checked, so the captions and starting values above are all in
    // millimetres and Celsius. Changing one of these defaults means changing the others to match.
    MetricCheckBox1->setChecked(true);
    MetricCheckBox1->setAccessibleName(QStringLiteral("Metric"));

    MetricCheckBox2 = new QCheckBox(QStringLiteral("Celcius"), panel);
    MetricCheckBox2->setObjectName(QStringLiteral("MetricCheckBox2"));
    MetricCheckBox2->setGeometry(350, 98, 100, 20);
    MetricCheckBox2->setChecked(true);
    MetricCheckBox2->setAccessibleName(QStringLiteral("Celcius"));

    Exit = new QPushButton(QStringLiteral("E&xit"), panel);
    Exit->setObjectName(QStringLiteral("Exit"));
    Exit->setGeometry(388, 222, 75, 28);

    // Tab order: width, thickness, temperature, Exit, then the two check boxes.
    setTabOrder(bwidth, bThickness);
    setTabOrder(bThickness, bAmbTemp);
    setTabOrder(bAmbTemp, Exit);
    setTabOrder(Exit, MetricCheckBox1);
    setTabOrder(MetricCheckBox1, MetricCheckBox2);
}

void TBBRating::connectEvents()
{
    // Each input empties the ratings on both change and entry, and recalculates on key release.
    // The check boxes recalculate in their own handlers.
    for (TNumberEdit *input : {bwidth, bThickness, bAmbTemp}) {
        connect(input, &TNumberEdit::changed, this, guard(this, &TBBRating::bwidthChange));
        connect(input, &TNumberEdit::entered, this, guard(this, &TBBRating::bwidthChange));
        connect(input, &TNumberEdit::keyReleased, this, guard(this, &TBBRating::KeyUp));
    }
    // toggled is emitted whenever the checked state changes, whether by a click or by setChecked
    // from code.
    connect(MetricCheckBox1, &QCheckBox::toggled, this, guard(this, &TBBRating::MetricCheckBox1Click));
    connect(MetricCheckBox2, &QCheckBox::toggled, this, guard(this, &TBBRating::MetricCheckBox2Click));
    connect(Exit, &QPushButton::clicked, this, guard(this, &TBBRating::ExitClick));
}

void TBBRating::applyPresets(long double width, long double thickness)
{
    // Each setValue empties the ratings, and calc_rating then fills them again.
    bwidth->setValue(width);
    bThickness->setValue(thickness);
    calc_rating();
}

void TBBRating::calc_rating()
{
    // Inputs are read as stored values, and the two switches tell the model which units those
    // values are in.
    const BusbarRatingResult result = calculateBusbarRating({.width = bwidth->Value(),
                                                             .thickness = bThickness->Value(),
                                                             .ambient = bAmbTemp->Value(),
                                                             .metric = MetricCheckBox1->isChecked(),
                                                             .celsius = MetricCheckBox2->isChecked()});
    // The first handler writes a raised ambient back into its box, whose change empties the
    // ratings. The second writes the two rating texts as the model formatted them.
    result.show([this](const RaisedAmbient &raised) { showRaisedAmbient(*bAmbTemp, raised); },
                [this](const BusbarPair &ratings) {
                    AlRating->setText(QString::fromStdString(ratings.aluminium.text));
                    CuRating->setText(QString::fromStdString(ratings.copper.text));
                });
}

void TBBRating::firstControlEntered()
{
    calc_rating();
}

void TBBRating::bwidthChange()
{
    // Any input change makes the shown ratings stale, so both are emptied rather than left showing
    // figures for another bar.
    AlRating->setText(QString());
    CuRating->setText(QString());
}

void TBBRating::KeyUp(int key)
{
    // Only keys that confirmsEntry accepts recalculate; any other release leaves the emptied
    // ratings in place.
    if (confirmsEntry(key))
        calc_rating();
}

void TBBRating::MetricCheckBox1Click()
{
    // The captions are padded with blanks to 18 characters.
    constexpr long double mmPerInch = kMillimetresPerInch;
    // Width and thickness share one factor and its inverse, with 1 decimal in millimetres and 3 in
    // inches. A width w becomes w / mmPerInch, and switching back multiplies by mmPerInch to
    // return w.
    switchDimensionUnits(
        {
            {Label1, bwidth, kBusbarWidthMmCaption, kBusbarWidthInchesCaption, mmPerInch,
             1.0L / mmPerInch, 1, 3},
            {Label2, bThickness, kBusbarThicknessMmCaption, kBusbarThicknessInchesCaption,
             mmPerInch, 1.0L / mmPerInch, 1, 3},
        },
        MetricCheckBox1->isChecked(), 18);
    // The conversions' setValue calls emptied the ratings, so they are worked out again in the new
    // units.
    calc_rating();
}

void TBBRating::MetricCheckBox2Click()
{
    // The ambient is relabelled, relimited and converted first, so the ratings that follow use the
    // new unit.
    switchTemperatureUnit(*Label5, *bAmbTemp, MetricCheckBox2->isChecked());
    calc_rating();
}

void TBBRating::ExitClick()
{
    close();
}

} // namespace kelvara
