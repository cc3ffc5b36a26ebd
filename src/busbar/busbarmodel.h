#pragma once
// The busbar model shared by the three busbar windows: working units, the ambient temperature
// rule, the current ratings and the resistance of a rectangular bar.
//
// Working units are millimetres for width and thickness, metres for length, amperes and °C. A
// window converts its fields into them (inches × 25.4, feet ÷ 3.2808, °F through the ambient
// rule) and writes its results by the result text rule (core/numbertext.h).
//
// Rating: busbar_ratings (W, T, t). Dissipation and voltage drop: workingDimensions → ratings →
// currentWarnings / warningLine → busbar_resistance → busbar_dissipation or busbar_voltage_drop.

#include <string>

#include "core/circuit.h"

namespace kelvara {

inline constexpr long double kMillimetresPerInch = 25.4L;
inline constexpr long double kFeetPerMetre = 3.2808L;

// Resistivities, Ω·cm. The resistance is worked out for aluminium; copper values follow from it
// by the ratio of the two.
inline constexpr long double kAluminiumResistivity = 2.62E-6L;
inline constexpr long double kCopperResistivity = 1.724E-6L;

// One quantity for an aluminium bar and for a copper bar of the same size.
struct MaterialPair {
    long double aluminium = 0.0L;
    long double copper = 0.0L;
};

using BusbarRatings = MaterialPair; // A

// The current ratings of a bar W × T mm at t °C. Raises "Invalid floating point operation" when
// W × T × (W + T) is negative.
BusbarRatings busbar_ratings(long double width, long double thickness, long double ambient);

// The ambient temperature field's range and the lowest temperature the ratings use. Both units
// describe the same physical limits: 30 °C is 86 °F and 90 °C is 194 °F.
struct AmbientScale {
    long double lowestUsed;
    long double maximum;
};
AmbientScale ambientScale(bool celsius);

long double fahrenheitFromCelsius(long double celsius);
long double celsiusFromFahrenheit(long double fahrenheit);

// --- A run of busbar: the dissipation and voltage-drop windows ----------------------------------

// Length (m), width and thickness (mm) of a bar.
struct BarDimensions {
    long double length = 0.0L;
    long double width = 0.0L;
    long double thickness = 0.0L;
};

// The dimensions in working units from fields in metric (m, mm) or imperial (ft, in) units.
BarDimensions workingDimensions(BarDimensions fields, bool metric);

// The resistance, Ω, of an aluminium bar L m long with a cross-section of W × T mm²: divided
// first by W, then by T. A zero width or thickness raises "Floating point division by zero", or
// "Invalid floating point operation" when the length is 0 as well.
long double busbar_resistance(long double length, long double width, long double thickness);

// The copper value of a dissipation or voltage drop worked out for aluminium.
long double copperFromAluminium(long double aluminium);

// Which ratings the current exceeds. A rating equal to the current suffices.
struct CurrentWarnings {
    bool aluminium = false;
    bool copper = false;
};
CurrentWarnings currentWarnings(const BusbarRatings &ratings, long double current);

// The warning line: "Current Too High for Aluminium", "Current Too high for Alum. or Copper"
// when copper is exceeded too, or 40 blanks.
std::string warningLine(CurrentWarnings warnings);

// Power dissipated, W, by `current` A in a bar of `resistance` Ω (the aluminium resistance).
MaterialPair busbar_dissipation(long double current, long double resistance);

// Voltage drop, V, along a run of `resistance` Ω (aluminium) carrying `current` A.
MaterialPair busbar_voltage_drop(long double current, long double resistance, Circuit circuit);

} // namespace kelvara
