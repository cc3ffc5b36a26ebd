#include "cable/cablesheet.h"

#include "core/circuit.h"
#include "core/numbertext.h"
#include "core/textmatch.h"

namespace kelvara {

const char *cableCircuitCaption(Circuit circuit)
{
    return circuitCaption(circuit, "Single Cable");
}

bool lengthInFeet(const JobItem &item)
{
    return equalIgnoringCase(jobOptionValue(item, "length-unit"), "ft");
}

namespace {

// How the rating and the drop are worked out, for the sheets that use them.
const std::vector<std::string> kRatingBasis{
    "Ratings of PVC-insulated cables in free air from the program's own table (26 sizes, "
    "4 to 240 mm\u00b2 and 14 AWG to 4/0 AWG, at 30, 45 and 55 \u00b0C), as the help lists "
    "it; no standard is named for it. There is no interpolation between the temperatures: "
    "for an ambient between two of them, the higher one keeps on the safe side.",
    "Enclosed (in conduit or trunking): the free-air rating \u00d7 0.606, the same factor for "
    "every size and temperature, rounded to the nearest ampere."};
const std::vector<std::string> kDropBasis{
    "Voltage drop (mV) = mV/A/m \u00d7 length (m) \u00d7 current (A) \u00d7 k, k = 1 for a "
    "single cable, 2 for a single-phase circuit (the outgoing and the return conductor), "
    "1.732 for a three-phase circuit.",
    "The mV/A/m figures of copper cables are the program's own table (26 sizes, 4 to "
    "240 mm\u00b2 and 14 AWG to 4/0 AWG), as the help lists it; no standard is named for it."};

} // namespace

ResultSheet cableRatingSheet(const std::string &size, AmbientChoice ambient,
                             Installation installation, const std::string &rating)
{
    ResultSheet sheet;
    sheet.title = kCableRatingTitle;
    sheet.inputs = {{kCableSizeCaption, std::string(trimBlanks(size)), "", ""},
                    {kCableAmbientCaption,
                     kCableAmbientCaptions.at(static_cast<std::size_t>(ambient)), "", ""},
                    {kCableInstallationCaption,
                     kCableInstallationCaptions.at(static_cast<std::size_t>(installation)), "",
                     ""}};
    sheet.results = {{kCableRatingCaption, rating, kCableRatingUnit, ""}};
    sheet.basis = kRatingBasis;
    return sheet;
}

ResultSheet cableDropSheet(const CableDropSheetInputs &inputs, const std::string &drop,
                           bool negative)
{
    ResultSheet sheet;
    sheet.title = kCableVoltageDropTitle;
    sheet.inputs = {labelledRow(kCableSizeCaption, std::string(trimBlanks(inputs.size))),
                    labelledRow(kCableLengthCaption, inputs.length),
                    labelledRow(kCableCurrentCaption, inputs.current),
                    {"Circuit", cableCircuitCaption(inputs.circuit), "", ""}};
    SheetRow result = labelledRow(kCableDropCaption, drop);
    if (negative)
        result = failingRow(std::move(result), kNegativeDrop);
    sheet.results = {result};
    sheet.basis = kDropBasis;
    return sheet;
}

std::string cableSizeName(int sizeIndex)
{
    return std::string(trimBlanks(cableRatingRow(sizeIndex).SizeText));
}

ResultSheet cableSizingSheet(const CableSizingSheetInputs &shown, const CableSizingInputs &inputs,
                             const CableSizing &sizing)
{
    ResultSheet sheet;
    sheet.title = kCableSizingTitle;
    SheetRow voltage = labelledRow(kSizingVoltageCaption, shown.voltage);
    if (inputs.circuit == Circuit::ThreePhase)
        voltage.label += " (line to line)";
    sheet.inputs = {labelledRow(kLoadCurrentCaption, shown.current),
                    {"Circuit", cableCircuitCaption(inputs.circuit), "", ""},
                    labelledRow(kCableRunLengthCaption, shown.length),
                    {kCableAmbientCaption,
                     kCableAmbientCaptions.at(static_cast<std::size_t>(inputs.ambient)), "", ""},
                    {kCableInstallationCaption,
                     kCableInstallationCaptions.at(static_cast<std::size_t>(inputs.installation)),
                     "", ""},
                    voltage,
                    labelledRow(kPermittedDropCaption, shown.maxDrop),
                    {"Sizes", inputs.family == CableFamily::Metric ? "mm\u00b2" : "AWG", "", ""}};
    const auto figures = [&sheet](const CableSizeCandidate &size) {
        sheet.results.push_back({kCableRatingCaption, ratingText(size.rating), kCableRatingUnit, ""});
        sheet.results.push_back({"Voltage Drop", formatNumber(size.dropMillivolts, 2), "mV", ""});
        sheet.results.push_back(
            {"Voltage Drop", formatNumber(size.dropMillivolts / 1000.0L, 2), "V", ""});
        sheet.results.push_back({"Voltage Drop", formatNumber(size.dropPercent, 2), "%", ""});
    };
    if (sizing.chosen) {
        const CableSizeCandidate &chosen = sizing.sizes[*sizing.chosen];
        sheet.results.push_back({kCableSizeCaption, cableSizeName(chosen.sizeIndex), "", ""});
        figures(chosen);
        sheet.results.push_back({"Decided by", deciderText(sizing.decidedBy), "", ""});
        if (*sizing.chosen > 0) {
            const CableSizeCandidate &smaller = sizing.sizes[*sizing.chosen - 1];
            sheet.results.push_back({"Next Smaller Size",
                                     cableSizeName(smaller.sizeIndex) + ": "
                                         + cableFailureText(smaller, inputs),
                                     "", ""});
        }
    } else {
        const CableSizeCandidate &largest = sizing.sizes.back();
        sheet.results.push_back({.label = kCableSizeCaption,
                                 .value = "none",
                                 .warning = kNoSizeSuffices,
                                 .verdict = Verdict::failing(kNoSizeSuffices)});
        sheet.warnings.push_back("No size suffices: the largest, " + cableSizeName(largest.sizeIndex)
                                 + ", fails as " + cableFailureText(largest, inputs) + ".");
        figures(largest);
    }
    sheet.basis = {"The size chosen is the smallest of the family whose rating carries the load "
                   "current and whose drop is within the permitted share of the supply voltage; "
                   "a value on its limit passes."};
    sheet.basis.insert(sheet.basis.end(), kRatingBasis.begin(), kRatingBasis.end());
    sheet.basis.insert(sheet.basis.end(), kDropBasis.begin(), kDropBasis.end());
    sheet.table.headers = {"Size", "Rating (A)", "Voltage Drop (%)", "Passes"};
    for (const CableSizeCandidate &size : sizing.sizes)
        sheet.table.rows.push_back({.cells = {cableSizeName(size.sizeIndex),
                                              ratingText(size.rating),
                                              formatNumber(size.dropPercent, 2),
                                              size.passes() ? "yes" : "no"},
                                    .warning = cableFailureText(size, inputs)});
    if (!sizing.sizes.empty())
        sheet.table.chosen.push_back(sizing.chosen.value_or(sizing.sizes.size() - 1));
    return sheet;
}

} // namespace kelvara
