#include "busbar/busbarsheet.h"

#include "core/circuit.h"

#include <array>

namespace kelvara {

namespace {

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

// The inputs in the windows' tab order, labelled as the windows label them.
std::vector<SheetRow> inputRows(const BusbarSheetInputs &in, bool run)
{
    std::vector<SheetRow> rows{
        labelledRow(in.metric ? kBusbarWidthMmCaption : kBusbarWidthInchesCaption, in.width),
        labelledRow(in.metric ? kBusbarThicknessMmCaption : kBusbarThicknessInchesCaption,
                    in.thickness)};
    if (run) {
        rows.push_back(
            labelledRow(in.metric ? kBusbarLengthMetresCaption : kBusbarLengthFeetCaption,
                        in.length));
        rows.push_back(labelledRow(kBusbarCurrentCaption, in.current));
    }
    rows.push_back(
        labelledRow(in.celsius ? kBusbarAmbientCelsiusCaption : kBusbarAmbientFahrenheitCaption,
                    in.ambient));
    return rows;
}

} // namespace

ResultSheet busbarRatingSheet(const BusbarSheetInputs &inputs, const BusbarShownResults &shown)
{
    ResultSheet sheet;
    sheet.title = kBusbarRatingTitle;
    sheet.inputs = inputRows(inputs, false);
    sheet.results = {ratingRow(kAluminiumCaption, shown.aluminium),
                     ratingRow(kCopperCaption, shown.copper)};
    return sheet;
}

ResultSheet busbarRunSheet(BusbarRunKind kind, const BusbarSheetInputs &inputs,
                           const BusbarShownResults &shown)
{
    const BusbarRunDescription &run = busbarRun(kind);
    ResultSheet sheet;
    sheet.title = run.title;
    sheet.inputs = inputRows(inputs, true);
    if (inputs.circuit)
        sheet.inputs.push_back({.label = "Circuit", .value = circuitCaption(*inputs.circuit)});
    sheet.results = {{kAluminiumCaption, shown.aluminium, run.resultUnit,
                      shown.over.aluminium ? kOverRatingMark : ""},
                     {kCopperCaption, shown.copper, run.resultUnit,
                      shown.over.copper ? kOverRatingMark : ""}};
    const std::string line = withoutTrailingBlanks(shown.warningLine);
    if (!line.empty())
        sheet.warnings.push_back(line);
    return sheet;
}

} // namespace kelvara
