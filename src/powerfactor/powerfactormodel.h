#pragma once
// The capacitor reactive power (kVAR) that corrects the power factor of an induction motor.
//
// Method 1 (recommended), from the magnetising (open-shaft) current and the supply voltage, is
// worked in extended precision. Method 2, from the rated power and the efficiency and power
// factor at half load, holds its inputs, its angle, its tangent difference and its result in the
// 48-bit real (core/real48.h), whose rounding, flush to zero and overflow show in its results.
// Both results are written by the result text rule with 4 significant digits and 1 decimal.

#include "core/real48.h"

#include <string>

namespace kelvara {

// Method 1: √3 × (I × 0.8) × V × 0.001, with I in amperes and V in volts. Raises "Floating point
// overflow" only when the product leaves the extended range.
long double magnetisingCorrection(long double magnetisingCurrent, long double supplyVoltage);

// Method 2, with P in kW, E in per cent and F the power factor (both at half load):
//   φ = arctan(√(1 − F²) / F),  k = tan φ − 0.33,  Q = (P × k × 0.5) / (E × 0.01).
// F = 0 or E = 0 raise "Floating point division by zero" (0 / 0 raises "Invalid floating point
// operation"); |F| > 1 raises "Invalid floating point operation"; a power factor above about
// 0.9496 gives a negative correction.
Real48 halfLoadCorrection(Real48 rating, Real48 efficiency, Real48 powerFactor);

// A correction as its result panel shows it: "5.5", "1524.0", "1.524E4", "-18.5".
std::string correctionText(long double kvar);

} // namespace kelvara
