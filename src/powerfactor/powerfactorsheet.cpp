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
    SheetRow correction{kCorrectionCaption, kvar, kCorrectionUnit, ""};
    // No capacitor bank has a negative rating: the inputs lie outside what the method takes
    // (an efficiency or power factor above 100 % or below 0, a negative current or rating).
    if (kvar.starts_with('-'))
        correction = failingRow(std::move(correction), kNegativeCorrection);
    sheet.results = {std::move(correction)};
    return sheet;
}

} // namespace

ResultSheet powerFactorMethod1Sheet(const std::string &magnetisingCurrent,
                                    const std::string &supplyVoltage, const std::string &kvar)
{
    ResultSheet sheet = methodSheet(
        kPowerFactorMethod1Title,
        {{kMagnetisingCurrentCaption, magnetisingCurrent, kMagnetisingCurrentUnit, ""},
         {kSupplyVoltageCaption, supplyVoltage, kSupplyVoltageUnit, ""}},
        kvar);
    sheet.basis = {"Q = \u221a3 \u00d7 0.8 \u00d7 I_m \u00d7 V / 1000 kvar: the capacitor "
                   "supplies 80 % of the motor's no-load reactive power, staying below it so "
                   "that a motor running down after switch-off is not kept excited."};
    return sheet;
}

ResultSheet powerFactorMethod2Sheet(const std::string &rating, const std::string &efficiency,
                                    const std::string &powerFactor, const std::string &kvar)
{
    ResultSheet sheet = methodSheet(
        kPowerFactorMethod2Title,
        {{kMotorRatingCaption, rating, kMotorRatingUnit, ""},
         {kHalfLoadEfficiencyCaption, efficiency, kHalfLoadEfficiencyUnit, ""},
         {kHalfLoadPowerFactorCaption, powerFactor, "", ""}},
        kvar);
    sheet.basis = {"Q = P \u00d7 0.5 \u00d7 (tan \u03c6 \u2212 0.33) / (E / 100) kvar, "
                   "\u03c6 = arccos F: the power the motor draws at half load, corrected to "
                   "tan \u03c6 = 0.33, a power factor of about 0.95. The values must come from "
                   "the motor's data sheet; where the magnetising current is known, method 1 "
                   "is to be used."};
    return sheet;
}

} // namespace kelvara
