#pragma once
// The power-factor correction's results as a sheet (report/resultsheet.h), with its caption and
// the two methods' titles: the chosen method, its inputs in their units, and the capacitor's
// rating. The window fills it from its fields, kelvara-calc from its options.

#include "report/resultsheet.h"

#include <string>

namespace kelvara {

inline constexpr const char *kPowerFactorTitle = "Power Factor Correction Calculations.";
inline constexpr const char *kPowerFactorMethod1Title = "Method 1 (recommended)";
inline constexpr const char *kPowerFactorMethod2Title = "Method 2";

// The inputs and the result as the window labels them and the sheets name them, each with the
// unit written beside it.
inline constexpr const char *kMagnetisingCurrentCaption = "Magnetising Current";
inline constexpr const char *kMagnetisingCurrentUnit = "Amps";
inline constexpr const char *kSupplyVoltageCaption = "Supply Voltage";
inline constexpr const char *kSupplyVoltageUnit = "Volts";
inline constexpr const char *kMotorRatingCaption = "Motor Rating";
inline constexpr const char *kMotorRatingUnit = "KW";
inline constexpr const char *kHalfLoadEfficiencyCaption = "1/2 Load Efficiency";
inline constexpr const char *kHalfLoadEfficiencyUnit = "%";
inline constexpr const char *kHalfLoadPowerFactorCaption = "1/2 Load Power Factor";
inline constexpr const char *kCorrectionCaption = "Power Factor Correction";
inline constexpr const char *kCorrectionUnit = "KVAR";

// What a negative correction breaks, in words: it fails a job's check.
inline constexpr const char *kNegativeCorrection =
    "the correction is negative: an input lies outside what the method takes";

// From the magnetising current (A) and the supply voltage (V), as typed; `kvar` as shown.
ResultSheet powerFactorMethod1Sheet(const std::string &magnetisingCurrent,
                                    const std::string &supplyVoltage, const std::string &kvar);

// From the rating (kW), the efficiency (%) and the power factor at half load, as typed.
ResultSheet powerFactorMethod2Sheet(const std::string &rating, const std::string &efficiency,
                                    const std::string &powerFactor, const std::string &kvar);

} // namespace kelvara
