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
    sheet.inputs = {{kCableSizeCaption, std::string(trimBlanks(size)), "", ""},
                    {kCableAmbientCaption,
                     kCableAmbientCaptions.at(static_cast<std::size_t>(ambient)), "", ""},
                    {kCableInstallationCaption,
                     kCableInstallationCaptions.at(static_cast<std::size_t>(installation)), "",
                     ""}};
    sheet.results = {{kCableRatingCaption, rating, kCableRatingUnit, ""}};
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
        result.warning = kNegativeDropMark;
    sheet.results = {result};
    return sheet;
}

} // namespace kelvara
