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
    sheet.results = {{"Power Factor Correction", kvar, "KVAR", ""}};
    return sheet;
}

} // namespace

ResultSheet powerFactorMethod1Sheet(const std::string &magnetisingCurrent,
                                    const std::string &supplyVoltage, const std::string &kvar)
{
    return methodSheet(kPowerFactorMethod1Title,
                       {{"Magnetising Current", magnetisingCurrent, "Amps", ""},
                        {"Supply Voltage", supplyVoltage, "Volts", ""}},
                       kvar);
}

ResultSheet powerFactorMethod2Sheet(const std::string &rating, const std::string &efficiency,
                                    const std::string &powerFactor, const std::string &kvar)
{
    return methodSheet(kPowerFactorMethod2Title,
                       {{"Motor Rating", rating, "KW", ""},
                        {"1/2 Load Efficiency", efficiency, "%", ""},
                        {"1/2 Load Power Factor", powerFactor, "", ""}},
                       kvar);
}

} // namespace kelvara
