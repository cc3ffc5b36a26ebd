/*
 * Builds the ResultSheet for each busbar calculation: the rating of a bar, the dissipation or
 * voltage drop along a run, and the size for a current. The rating and run sheets take the
 * window's fields as typed and its results as shown, so each sheet repeats the window's own text.
 * The sizing sheet formats its figures from a BusbarSizing that sizeBusbar has already worked out.
 * holdsMaterial decides, throughout, which of the two materials' rows appear, and inputRows lays
 * out the input rows that the rating and run sheets share. The material choice also round-trips
 * through a job item's "material" option.
 */
#include "busbar/busbarsheet.h"

#include "core/circuit.h"
#include "core/numbertext.h"
#include "core/textmatch.h"

#include <array>
#include <vector>

namespace kelvara {

namespace {

// Cuts the blanks that padded labels leave at the end. For empty or all-blank text,
// find_last_not_of gives npos, npos + 1 wraps to 0, and the result is empty; busbarRunSheet relies
// on this to drop an empty warning.
std::string withoutTrailingBlanks(const std::string &text)
{
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// A bar's rating as its field shows it, in A.
SheetRow ratingRow(const char *bar, const std::string &shown)
{
    SheetRow row = labelledRow(bar, shown);
    row.unit = kBusbarRatingUnit;
    return row;
}

} // namespace

const BusbarRunDescription &busbarRun(BusbarRunKind kind)
{
    // Built once, on first use. The index chosen below must match this order: Dissipation is at 0
    // and every other kind at 1. Each entry pairs the sheet's title and units with the model
    // function that computes the run, so callers get the calculation and its captions from one
    // place.
    static const std::array<BusbarRunDescription, 2> runs{{
        {kBusbarDissipationTitle, "Watts", "W", &calculateBusbarDissipation},
        {kBusbarVoltageDropTitle, "Volts", "V", &calculateBusbarVoltageDrop},
    }};
    return runs.at(kind == BusbarRunKind::Dissipation ? 0 : 1);
}

const char *circuitCaption(Circuit circuit)
{
    return circuitCaption(circuit, "Single Bar");
}

namespace {

bool holdsMaterial(MaterialChoice choice, BarMaterial material)
{
    // Both holds every material; otherwise the two comparisons must agree. With the Copper choice
    // and a copper bar, false == false gives true; with the Copper choice and an aluminium bar,
    // false == true gives false.
    return choice == MaterialChoice::Both
           || (choice == MaterialChoice::Aluminium) == (material == BarMaterial::Aluminium);
}

// The inputs in the windows' tab order, labelled as the windows label them; the material after
// them when the sheet is for one.
std::vector<SheetRow> inputRows(const BusbarSheetInputs &in, bool run)
{
    // Width and thickness always come first, and their captions follow the Metric switch: a metric
    // sheet reads "Width (mm)" and an inch one "Width (inches)".
    std::vector<SheetRow> rows{
        labelledRow(in.metric ? kBusbarWidthMmCaption : kBusbarWidthInchesCaption, in.width),
        labelledRow(in.metric ? kBusbarThicknessMmCaption : kBusbarThicknessInchesCaption,
                    in.thickness)};
    // Length and current exist only for the runs. They go between thickness and ambient so the
    // rows keep the windows' tab order.
    if (run) {
        rows.push_back(
            labelledRow(in.metric ? kBusbarLengthMetresCaption : kBusbarLengthFeetCaption,
                        in.length));
        rows.push_back(labelledRow(kBusbarCurrentCaption, in.current));
    }
    rows.push_back(
        labelledRow(in.celsius ? kBusbarAmbientCelsiusCaption : kBusbarAmbientFahrenheitCaption,
                    in.ambient));
    // There is no material row for Both, since both results are listed. For a single material,
    // holdsMaterial(..., Aluminium) is true only for the Aluminium choice, so the other single
    // choice is named Copper.
    if (in.material != MaterialChoice::Both)
        rows.push_back({.label = kMaterialCaption,
                        .value = holdsMaterial(in.material, BarMaterial::Aluminium)
                                     ? kAluminiumCaption
                                     : kCopperCaption});
    return rows;
}

// The rating formulas and the temperatures they allow the bars to reach.
const std::vector<std::string> kRatingBasis{
    "Current rating of a single rectangular bar: aluminium I = 5.03 \u00d7 S \u00d7 "
    "\u221a((90 \u2212 t) / 60), copper I = 8.1 \u00d7 S \u00d7 \u221a((105 \u2212 t) / 75), "
    "with S = \u221a(W \u00d7 T \u00d7 (W + T)), W and T in mm, t the ambient temperature in "
    "\u00b0C and at least 30 \u00b0C.",
    "Conductor temperatures: the formulas allow an aluminium bar to reach 90 \u00b0C and a "
    "copper bar 105 \u00b0C.",
    "The rating is an empirical figure for one bar on its own; grouped bars, enclosures and "
    "alternating-current effects in wide bars call for the bar maker's derating."};

// The resistance the losses and drops are worked out from.
const std::string kResistanceBasis =
    "Resistance: R = 0.0262 \u00d7 L / (W \u00d7 T) \u03a9 for aluminium (resistivity "
    "2.62 \u00b5\u03a9\u00b7cm), copper scaled by 1.724 / 2.62 (1.724 \u00b5\u03a9\u00b7cm), "
    "L in m. The resistivities are fixed values at 20 \u00b0C: the ambient temperature does not "
    "change the resistance, and a bar at its working temperature loses and drops somewhat more.";

std::vector<std::string> runBasis(BusbarRunKind kind)
{
    // The resistance text comes first, then the formula for this kind, then the comparison with
    // the ratings. The run sheet uses this list as its basis in that order.
    std::vector<std::string> basis{kResistanceBasis};
    if (kind == BusbarRunKind::Dissipation)
        basis.push_back("Power dissipated: P = I\u00b2 \u00d7 R.");
    else
        basis.push_back("Voltage drop: V = I \u00d7 R \u00d7 k, k = 1 for a single bar, 2 for "
                        "a single-phase circuit (the outgoing and the return bar), 1.732 between "
                        "the lines of a three-phase circuit. The drop is resistive only: the "
                        "reactance of the bars is not included, so on long alternating-current "
                        "runs the actual drop is somewhat higher.");
    basis.push_back("The current is compared with the bars' ratings at the ambient temperature, "
                    "which allow aluminium to reach 90 \u00b0C and copper 105 \u00b0C.");
    return basis;
}

} // namespace

std::optional<MaterialChoice> materialChoiceNamed(std::string_view name)
{
    // The matching index is cast straight to the enum, so kMaterialOptions must stay in
    // MaterialChoice's order. For example, "copper" at index 2 gives MaterialChoice::Copper. The
    // first match wins.
    for (std::size_t i = 0; i < kMaterialOptions.size(); ++i)
        if (equalIgnoringCase(name, kMaterialOptions[i]))
            return static_cast<MaterialChoice>(i);
    return std::nullopt;
}

MaterialChoice itemMaterial(const JobItem &item)
{
    const JobOption *material = findJobOption(item, "material");
    // A missing option and an option whose value names no choice both fall back to Both.
    return material ? materialChoiceNamed(material->value).value_or(MaterialChoice::Both)
                    : MaterialChoice::Both;
}

void addMaterialOption(JobItem &item, MaterialChoice material)
{
    // Both adds nothing, so itemMaterial reads such an item back as Both. The option's text is
    // taken from kMaterialOptions by the enum's index, the same table materialChoiceNamed
    // searches, which keeps the two in step.
    if (material != MaterialChoice::Both)
        item.options.push_back(
            {"material", kMaterialOptions.at(static_cast<std::size_t>(material))});
}

ResultSheet busbarRatingSheet(const BusbarSheetInputs &inputs, const BusbarShownResults &shown)
{
    ResultSheet sheet;
    sheet.title = kBusbarRatingTitle;
    // Passing false leaves out the length and current rows, which the rating sheet does not have.
    sheet.inputs = inputRows(inputs, false);
    // Each material's rating row is added only when the choice holds that material, aluminium
    // before copper. With Both, the sheet has two result rows.
    if (holdsMaterial(inputs.material, BarMaterial::Aluminium))
        sheet.results.push_back(ratingRow(kAluminiumCaption, shown.aluminium));
    if (holdsMaterial(inputs.material, BarMaterial::Copper))
        sheet.results.push_back(ratingRow(kCopperCaption, shown.copper));
    sheet.basis = kRatingBasis;
    return sheet;
}

ResultSheet busbarRunSheet(BusbarRunKind kind, const BusbarSheetInputs &inputs,
                           const BusbarShownResults &shown)
{
    const BusbarRunDescription &run = busbarRun(kind);
    ResultSheet sheet;
    sheet.title = run.title;
    // Passing true adds the length and current rows. The circuit row follows the inputs only when
    // a circuit is set.
    sheet.inputs = inputRows(inputs, true);
    if (inputs.circuit)
        sheet.inputs.push_back({.label = "Circuit", .value = circuitCaption(*inputs.circuit)});
    // Every result row carries the run's unit word, "Watts" or "Volts". A row the window showed
    // red becomes a failing row, with kOverRating as its reason.
    const auto result = [&run](const char *caption, const std::string &value, bool over) {
        SheetRow row{.label = caption, .value = value, .unit = run.resultUnit};
        return over ? failingRow(std::move(row), kOverRating) : row;
    };
    const bool aluminium = holdsMaterial(inputs.material, BarMaterial::Aluminium);
    const bool copper = holdsMaterial(inputs.material, BarMaterial::Copper);
    if (aluminium)
        sheet.results.push_back(result(kAluminiumCaption, shown.aluminium, shown.over.aluminium));
    if (copper)
        sheet.results.push_back(result(kCopperCaption, shown.copper, shown.over.copper));
    // For one material, the warning of its own excess only.
    const std::string line = withoutTrailingBlanks(
        inputs.material == MaterialChoice::Both
            ? shown.warningLine
            : warningLine({.aluminium = aluminium && shown.over.aluminium,
                           .copper = copper && shown.over.copper}));
    // Trimmed text that ends up empty adds no warning.
    if (!line.empty())
        sheet.warnings.push_back(line);
    sheet.basis = runBasis(kind);
    return sheet;
}

namespace {

std::vector<BarMaterial> materialsOf(MaterialChoice choice)
{
    // Both breaks out of the switch to the shared return, which lists aluminium then copper. This
    // order sets the order of the result rows and of table.chosen.
    switch (choice) {
    case MaterialChoice::Aluminium:
        return {BarMaterial::Aluminium};
    case MaterialChoice::Copper:
        return {BarMaterial::Copper};
    case MaterialChoice::Both:
        break;
    }
    return {BarMaterial::Aluminium, BarMaterial::Copper};
}

const char *materialName(BarMaterial material)
{
    return material == BarMaterial::Aluminium ? kAluminiumCaption : kCopperCaption;
}

} // namespace

ResultSheet busbarSizingSheet(const BusbarSizingSheetInputs &shown,
                              const BusbarSizingInputs &inputs, const BusbarSizing &sizing)
{
    ResultSheet sheet;
    sheet.title = kBusbarSizingTitle;
    // This is the same table sizeBusbar used, so the candidates' bar indexes point into it.
    // inputs.metric must be the value the sizing was made with.
    const std::vector<StandardBar> &bars = standardBars(inputs.metric);
    // The ambient row's unit follows the Celsius switch. The "Bars" row records which table was
    // searched.
    sheet.inputs = {labelledRow(kBusbarSizingCurrentCaption, shown.current),
                    {kBusbarSizingAmbientLabel, shown.ambient,
                     inputs.celsius ? "\u00b0C" : "\u00b0F", ""},
                    {"Bars", inputs.metric ? "metric (mm)" : "inch", "", ""}};
    // The run rows appear only when a run was sized. They show the typed text, not the parsed
    // values.
    if (inputs.run) {
        sheet.inputs.push_back({kRunLengthLabel, shown.length, inputs.metric ? "m" : "ft", ""});
        sheet.inputs.push_back({"Circuit", circuitCaption(inputs.run->circuit), "", ""});
        sheet.inputs.push_back(labelledRow(kSizingVoltageCaption, shown.voltage));
        sheet.inputs.push_back(labelledRow(kPermittedDropCaption, shown.maxDrop));
    }
    for (const BarMaterial material : materialsOf(shown.materials)) {
        const std::string name = materialName(material);
        const BusbarMaterialChoice &choice =
            material == BarMaterial::Aluminium ? sizing.aluminium : sizing.copper;
        // Without a chosen bar, the last candidate is used. The table is sorted least section
        // first, so that is the largest bar, and the rows show why even it fails.
        const BusbarCandidate &bar = sizing.candidates[choice.chosen.value_or(
            sizing.candidates.empty() ? 0 : sizing.candidates.size() - 1)];
        if (choice.chosen) {
            sheet.results.push_back({name + " Bar", bars[bar.bar].name, "", ""});
        } else {
            sheet.results.push_back({.label = name + " Bar",
                                     .value = "none",
                                     .warning = kNoSingleBar,
                                     .verdict = Verdict::failing(kNoSingleBar)});
            sheet.warnings.push_back("No single " + std::string(material == BarMaterial::Aluminium
                                                                    ? "aluminium"
                                                                    : "copper")
                                     + " bar suffices: the largest, " + bars[bar.bar].name
                                     + ", fails as " + barFailureText(bar, material, inputs)
                                     + ". Use bars in parallel.");
        }
        sheet.results.push_back({name + " Rating", ratingText(bar, material), "A", ""});
        // The dissipation is given per metre or per foot, to two decimals. The voltage-drop row
        // appears only with a run; without one, dropPercent stays at its default.
        sheet.results.push_back(
            {name + " Dissipation",
             formatNumber(dissipationPerLength(bar, material, inputs.metric), 2),
             dissipationUnit(inputs.metric), ""});
        if (inputs.run)
            sheet.results.push_back({name + " Voltage Drop",
                                     formatNumber(materialValue(bar.dropPercent, material), 2),
                                     "%", ""});
        // Present only when choose found a bar of strictly smaller section. The row's text says
        // why that bar fails.
        if (choice.smaller) {
            const BusbarCandidate &smaller = sizing.candidates[*choice.smaller];
            sheet.results.push_back({name + " Next Smaller Bar",
                                     bars[smaller.bar].name + ": "
                                         + barFailureText(smaller, material, inputs),
                                     "", ""});
        }
    }
    sheet.notes.push_back("The ratings are for one bar per phase, from the busbar rating model; "
                          "the bars are the common stock sizes of flat bar.");
    sheet.table.headers = {"Bar", "Section (" + std::string(inputs.metric ? "mm\u00b2" : "in\u00b2")
                                      + ")",
                           "Aluminium Rating (A)", "Copper Rating (A)", "Aluminium Passes",
                           "Copper Passes"};
    // Adds one table row per candidate, in table order, so a row's position equals its candidate
    // index. table.chosen relies on this.
    for (const BusbarCandidate &candidate : sizing.candidates) {
        const StandardBar &bar = bars[candidate.bar];
        sheet.table.rows.push_back(
            {.cells = {bar.name, plainText(bar.width * bar.thickness),
                       candidate.aluminiumRatingText, candidate.copperRatingText,
                       barPasses(candidate, BarMaterial::Aluminium, inputs) ? "yes" : "no",
                       barPasses(candidate, BarMaterial::Copper, inputs) ? "yes" : "no"},
             .warning = {}});
    }
    // Each material's bar, or its largest when none suffices.
    for (const BarMaterial material : materialsOf(shown.materials)) {
        const BusbarMaterialChoice &choice = material == BarMaterial::Aluminium ? sizing.aluminium
                                                                                : sizing.copper;
        // Adds one index per listed material, aluminium first. If both materials choose the same
        // bar, that index appears twice. With no candidates, nothing is marked.
        if (!sizing.candidates.empty())
            sheet.table.chosen.push_back(choice.chosen.value_or(sizing.candidates.size() - 1));
    }
    return sheet;
}

} // namespace kelvara
