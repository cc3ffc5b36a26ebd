#pragma once
// The unit conversions' results as a sheet (report/resultsheet.h), with each conversion
// window's caption: the value typed in its unit, and the value converted in the unit wanted.
// The windows fill it from their fields, kelvara-calc from its arguments.

#include "report/resultsheet.h"

#include <string>

namespace kelvara {

inline constexpr const char *kLengthConversionTitle = "Linear Conversions";
inline constexpr const char *kAreaConversionTitle = " Area Conversions";
inline constexpr const char *kVolumeConversionTitle = " Volume Conversions";
inline constexpr const char *kMassConversionTitle = " Mass Conversions";
inline constexpr const char *kTorqueConversionTitle = "Torque Conversions";
inline constexpr const char *kPressureConversionTitle = "Pressure Conversions";

// The two values as the sheet names them and a screen reader calls their fields, each followed
// by its unit.
inline constexpr const char *kConversionInputCaption = "Input value";
inline constexpr const char *kConversionOutputCaption = "Output value";

// `title` one of the captions above; the values as typed and shown, the units by their captions.
ResultSheet conversionSheet(const char *title, const std::string &input,
                            const std::string &fromUnit, const std::string &output,
                            const std::string &toUnit);

} // namespace kelvara
