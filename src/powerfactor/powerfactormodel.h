#pragma once
// The capacitor reactive power (kVAR) that corrects the power factor of an induction motor.
//
// Method 1 (recommended), from the magnetising (open-shaft) current and the supply voltage, is
// worked in extended precision. Method 2, from the rated power and the efficiency and power
// factor at half load, holds its inputs, its angle, its tangent difference and its result in the
// 48-bit real (core/real48.h), whose rounding, flush to zero and overflow show in its results.
// Both results are written by the result text rule with 4 significant digits and 1 decimal.
//
// The window reads a method's fields and makes one call: calculateMethod1 (magcurrent, suppvolt
// → KVAR_1) or calculateMethod2 (motor_rate, motor_eff, motor_pf → KVAR_2).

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

// A correction as a method's result panel shows it.
struct CorrectionResult {
    long double kvar = 0.0L;
    std::string text;
};

struct Method1Fields {
    long double magnetisingCurrent = 0.0L; // A
    long double supplyVoltage = 0.0L;      // V
};

CorrectionResult calculateMethod1(const Method1Fields &fields);

// The fields' values, converted to the 48-bit real on the way in, in this order (each can raise
// "Floating point overflow").
struct Method2Fields {
    long double rating = 0.0L;      // kW
    long double efficiency = 0.0L;  // %, at half load
    long double powerFactor = 0.0L; // at half load
};

CorrectionResult calculateMethod2(const Method2Fields &fields);

} // namespace kelvara
