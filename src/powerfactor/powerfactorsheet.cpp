#include "powerfactor/powerfactorsheet.h"

#include <utility>
#include <vector>

namespace kelvara {

namespace {

ResultSheet methodSheet(const char *method, std::vector<SheetRow> inputs, const std::string &kvar)
{
    ResultSheet sheet;
    sheet.title = kPowerFactorTitle;
    sheet.inputs = {{"Method", method, "", ""}};
    sheet.inputs.insert(sheet.inputs.end(), inputs.begin(), inputs.end());
    sheet.results = {{kCorrectionCaption, kvar, kCorrectionUnit, ""}};
    return sheet;
}

} // namespace

ResultSheet powerFactorMethod1Sheet(const std::string &magnetisingCurrent,
                                    const std::string &supplyVoltage, const std::string &kvar)
{
    return methodSheet(kPowerFactorMethod1Title,
                       {{kMagnetisingCurrentCaption, magnetisingCurrent, kMagnetisingCurrentUnit,
                         ""},
                        {kSupplyVoltageCaption, supplyVoltage, kSupplyVoltageUnit, ""}},
                       kvar);
}

ResultSheet powerFactorMethod2Sheet(const std::string &rating, const std::string &efficiency,
                                    const std::string &powerFactor, const std::string &kvar)
{
    return methodSheet(kPowerFactorMethod2Title,
                       {{kMotorRatingCaption, rating, kMotorRatingUnit, ""},
                        {kHalfLoadEfficiencyCaption, efficiency, kHalfLoadEfficiencyUnit, ""},
                        {kHalfLoadPowerFactorCaption, powerFactor, "", ""}},
                       kvar);
}

} // namespace kelvara
