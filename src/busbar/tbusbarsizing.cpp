/*
 * Builds the busbar sizing form and computes its result sheet on demand. The constructor adds the
 * current, ambient, unit, bar and material choices and the optional run inputs. calculate reads
 * them into BusbarSizingInputs, runs sizeBusbar, marks the chosen row and builds the sheet, while
 * jobItem and openJobItem carry the same inputs as command options. The ambient box follows its
 * unit choice through a connection that converts the value, and openJobItem blocks that connection
 * so a saved ambient is taken as given.
 */
#include "busbar/tbusbarsizing.h"

#include "busbar/busbarsheet.h"
#include "busbar/busbarsizing.h"
#include "item/calculators.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

#include <array>

namespace kelvara {

namespace {

constexpr QSize kClientSize{900, 560};
constexpr int kHelpContext = 1802;

} // namespace

TBusbarSizing::TBusbarSizing(QWidget *parent)
    : FormWindow(QString::fromLatin1(kBusbarSizingTitle), kClientSize,
                 QStringLiteral("Every bar"), kHelpContext, parent)
{
    setObjectName(QStringLiteral("BusbarSizing"));
    current_ = addNumber("Current", QString::fromLatin1(kBusbarSizingCurrentCaption),
                         QStringLiteral("The current the bar must carry"), 800, 1);
    ambient_ = addNumber("AmbientTemp", QString::fromLatin1(kBusbarSizingAmbientLabel),
                         QStringLiteral("The air around the bar"), kDefaultAmbientCelsius, 0);
    // Index 0 is Celsius and index 1 is Fahrenheit, the meaning jobItem, openJobItem, calculate
    // and the conversion below all rely on.
    temperatureUnit_ = addChoice("TemperatureUnit", QStringLiteral("Temperature Unit"),
                                 {QStringLiteral("\u00b0C"), QStringLiteral("\u00b0F")});
    // Index 0 means metric bars and index 1 inch bars, as calculate, jobItem and openJobItem read
    // it.
    bars_ = addChoice("Bars", QStringLiteral("Bars"),
                      {QStringLiteral("Metric (mm)"), QStringLiteral("Inch")});
    // The entry order must match MaterialChoice, since calculate and openJobItem cast between the
    // index and MaterialChoice, and jobItem looks the index up in kMaterialOptions.
    materials_ = addChoice("Materials", QStringLiteral("Materials"),
                           {QStringLiteral("Aluminium and copper"), QStringLiteral("Aluminium"),
                            QStringLiteral("Copper")});
    run_ = addCheck("HoldDrop", QStringLiteral("Hold the voltage drop along a run"));
    length_ = addNumber("RunLength",
                        QString::fromStdString(labelWithUnit(kRunLengthLabel, "m or ft")),
                        QStringLiteral("The run's length: metres for metric bars, feet for inch "
                                       "bars"),
                        10, 1);
    // The entries follow Circuit's order, since calculate, jobItem and openJobItem cast the index
    // to and from Circuit.
    circuit_ = addChoice("Circuit", QStringLiteral("Circuit"),
                         {QString::fromLatin1(circuitCaption(Circuit::SingleConductor)),
                          QString::fromLatin1(circuitCaption(Circuit::SinglePhase)),
                          QString::fromLatin1(circuitCaption(Circuit::ThreePhase))},
                         2);
    voltage_ = addNumber("SupplyVoltage", QString::fromLatin1(kSizingVoltageCaption),
                         QStringLiteral("Line to line for a three-phase circuit"), 400, 0);
    maxDrop_ = addNumber("PermittedDrop", QString::fromLatin1(kPermittedDropCaption),
                         QStringLiteral("The largest drop allowed along the run"),
                         kDefaultMaxDropPercent, 1);
    // The ambient keeps its temperature when its unit changes.
    connect(temperatureUnit_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The value read is still in the unit just left, so it is converted into the newly chosen
        // one.
        ambient_->setValue(index == 1 ? fahrenheitFromCelsius(ambient_->Value())
                                      : celsiusFromFahrenheit(ambient_->Value()));
    });
    finishInputs();
}

JobItem TBusbarSizing::jobItem() const
{
    // The material option is found by the combo index, so kMaterialOptions must list its entries
    // in the combo's order.
    JobItem item{.command = std::string(kBusbarSize.command),
                 .options = {{"current", fieldOption(current_)},
                             {"ambient", fieldOption(ambient_)},
                             {"material", kMaterialOptions.at(static_cast<std::size_t>(
                                              materials_->currentIndex()))}}};
    if (bars_->currentIndex() == 1)
        item.options.push_back({"imperial", {}, true});
    if (temperatureUnit_->currentIndex() == 1)
        item.options.push_back({"fahrenheit", {}, true});
    // Run options are written only while the run is held, and openJobItem treats the presence of a
    // length as the run's check.
    if (run_->isChecked()) {
        item.options.push_back({"length", fieldOption(length_)});
        item.options.push_back(
            {"circuit",
             circuitOptionName(static_cast<Circuit>(circuit_->currentIndex()), "single-bar")});
        item.options.push_back({"voltage", fieldOption(voltage_)});
        item.options.push_back({"max-drop", fieldOption(maxDrop_)});
    }
    return item;
}

void TBusbarSizing::openJobItem(const JobItem &item)
{
    {
        // The unit first, without converting the ambient the item gives in it.
        const QSignalBlocker quiet(temperatureUnit_);
        temperatureUnit_->setCurrentIndex(jobOptionFlag(item, "fahrenheit") ? 1 : 0);
    }
    bars_->setCurrentIndex(jobOptionFlag(item, "imperial") ? 1 : 0);
    // What the item does not give is the tool's default, not what the window showed before.
    setFieldFromOption(current_, item, "current");
    // The unit's default goes in first because the blocked unit change did not convert the old
    // value, which may be in the other unit.
    ambient_->setValue(ambientFieldSettings(temperatureUnit_->currentIndex() == 0).value);
    setFieldFromOption(ambient_, item, "ambient");
    materials_->setCurrentIndex(static_cast<int>(itemMaterial(item)));
    // The run is held exactly when the item names a length.
    run_->setChecked(findJobOption(item, "length") != nullptr);
    setFieldFromOption(length_, item, "length");
    circuit_->setCurrentIndex(static_cast<int>(circuitOfOption(jobOptionValue(item, "circuit"))));
    setFieldFromOption(voltage_, item, "voltage");
    // The permitted drop is reset to its default before the item's own value, as the ambient was.
    maxDrop_->setValue(kDefaultMaxDropPercent);
    setFieldFromOption(maxDrop_, item, "max-drop");
    // A single recalculation runs after every input is set.
    recalculate();
}

ResultSheet TBusbarSizing::calculate(std::optional<int> &chosenRow) const
{
    const bool celsius = temperatureUnit_->currentIndex() == 0;
    BusbarSizingInputs inputs{.current = current_->Value(),
                              .ambient = ambient_->Value(),
                              .celsius = celsius,
                              .metric = bars_->currentIndex() == 0};
    // The run inputs are enabled or disabled on each calculation, so they follow the check box
    // whenever results are refreshed.
    for (QWidget *runInput :
         std::initializer_list<QWidget *>{length_, circuit_, voltage_, maxDrop_})
        runInput->setEnabled(run_->isChecked());
    // Without a run, inputs.run keeps its default, and only the current, ambient and units reach
    // sizeBusbar.
    if (run_->isChecked())
        inputs.run = BusbarSizingRun{.length = length_->Value(),
                                     .circuit = static_cast<Circuit>(circuit_->currentIndex()),
                                     .voltage = voltage_->Value(),
                                     .maxDropPercent = maxDrop_->Value()};
    const BusbarSizing sizing = sizeBusbar(inputs);
    const auto materials = static_cast<MaterialChoice>(materials_->currentIndex());
    // Copper shows copper's chosen bar; both Aluminium and Aluminium-and-copper mark aluminium's
    // row.
    const BusbarMaterialChoice &shownChoice =
        materials == MaterialChoice::Copper ? sizing.copper : sizing.aluminium;
    // When the shown material has no chosen bar, chosenRow is left as the caller passed it.
    if (shownChoice.chosen)
        chosenRow = static_cast<int>(*shownChoice.chosen);
    // The sheet gets the inputs' displayed texts together with the numeric inputs and the sizing
    // result.
    ResultSheet sheet = busbarSizingSheet({.current = current_->text().toStdString(),
                                           .ambient = ambient_->text().toStdString(),
                                           .length = length_->text().toStdString(),
                                           .voltage = voltage_->text().toStdString(),
                                           .maxDrop = maxDrop_->text().toStdString(),
                                           .materials = materials},
                                          inputs, sizing);
    sheet.title = windowTitle().toStdString();
    return sheet;
}

} // namespace kelvara
