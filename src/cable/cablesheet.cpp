#include "cable/cablesheet.h"

#include "core/circuit.h"
#include "core/textmatch.h"

namespace kelvara {

const char *cableCircuitCaption(Circuit circuit)
{
    return circuitCaption(circuit, "Single Cable");
}

ResultSheet cableRatingSheet(const std::string &size, AmbientChoice ambient,
                             Installation installation, const std::string &rating)
{
    ResultSheet sheet;
    sheet.title = kCableRatingTitle;
    sheet.inputs = {{"Cable Size", std::string(trimBlanks(size)), "", ""},
                    {"Ambient temperature",
                     kCableAmbientCaptions.at(static_cast<std::size_t>(ambient)), "", ""},
                    {"Installation",
                     kCableInstallationCaptions.at(static_cast<std::size_t>(installation)), "",
                     ""}};
    sheet.results = {{"Current Rating (Ampacity)", rating, "A", ""}};
    return sheet;
}

ResultSheet cableDropSheet(const CableDropSheetInputs &inputs, const std::string &drop,
                           bool negative)
{
    ResultSheet sheet;
    sheet.title = kCableVoltageDropTitle;
    sheet.inputs = {labelledRow("Cable Size", std::string(trimBlanks(inputs.size))),
                    labelledRow("Cable Length (M)", inputs.length),
                    labelledRow("Current (Amp)", inputs.current),
                    {"Circuit", cableCircuitCaption(inputs.circuit), "", ""}};
    SheetRow result = labelledRow("Voltage Drop (mV)", drop);
    if (negative)
        result.warning = kNegativeDropMark;
    sheet.results = {result};
    return sheet;
}

} // namespace kelvara
