#pragma once
// The busbar model shared by the three busbar windows: working units, the ambient temperature
// rule, the current ratings and the resistance of a rectangular bar.
//
// Working units are millimetres for width and thickness, metres for length, amperes and °C. The
// windows' fields are converted into them (inches × 25.4, feet ÷ 3.2808, °F through the ambient
// rule) and the results written by the result text rule (core/numbertext.h).
//
// Each window makes one call with what it read from its controls and writes what comes back:
//   calculateBusbarRating: workingDimensions → working_ambient → busbar_ratings → result texts.
//   calculateBusbarDissipation, calculateBusbarVoltageDrop: workingDimensions → working_ambient
//   → busbar_ratings → currentWarnings / warningLine → busbar_resistance → busbarDissipation or
//   busbarVoltageDrop → result texts.

#include <optional>
#include <string>

#include "core/circuit.h"
#include "core/errors.h"
#include "numedit/numbereditmodel.h"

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
// describe the same physical limits: 30 °C is 86 °F and 90 °C is 194 °F. The field's minimum
// is 0 in either unit (switching the unit moves the maximum only).
struct AmbientScale {
    long double lowestUsed;
    long double minimum;
    long double maximum;
};
AmbientScale ambientScale(bool celsius);

// The ambient temperature every busbar window opens with.
inline constexpr long double kDefaultAmbientCelsius = 45.0L;

// The ambient temperature field of every busbar window in either unit: whole degrees within
// ambientScale's range, refused outside it with the field's range message. The windows open
// with the Celsius field; kelvara-calc checks its --ambient against the same settings.
NumberEditSettings ambientFieldSettings(bool celsius);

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
MaterialPair busbarDissipation(long double current, long double resistance);

// Voltage drop, V, along a run of `resistance` Ω (aluminium) carrying `current` A.
MaterialPair busbarVoltageDrop(long double current, long double resistance, Circuit circuit);

// --- One call per window --------------------------------------------------------------------------

// What a busbar window reads from its bar and temperature fields and its two unit switches.
struct BusbarFields {
    long double width = 0.0L;     // mm, or inches when not metric
    long double thickness = 0.0L; // mm, or inches when not metric
    long double ambient = 0.0L;   // °C, or °F when not celsius
    bool metric = true;
    bool celsius = true;
};

// What the dissipation and voltage-drop windows read.
struct BusbarRunFields {
    BusbarFields bar;
    long double length = 0.0L;  // m, or feet when not metric
    long double current = 0.0L; // A
    Circuit circuit = Circuit::SingleConductor; // the voltage drop's circuit choice
};

// The decimals of the result texts (all with 4 significant digits) and of the result fields.
inline constexpr int kResultSignificant = 4;
inline constexpr int kRatingDecimals = 1;
inline constexpr int kRatingFieldDecimals = 1;
inline constexpr int kDissipationDecimals = 1;
inline constexpr int kDissipationFieldDecimals = 2;
inline constexpr int kVoltDropDecimals = 3;
inline constexpr int kVoltDropFieldDecimals = 3;

// One result: its value, the text the calculation writes into its field ("7278.0") and what the
// field then shows ("7,278.00").
struct BusbarResult {
    long double value = 0.0L;
    std::string text;
    std::string shown;
};

// The ambient field's new value when it was below the lowest temperature the ratings use (none:
// the field stays as typed); the window writes it back first, which empties the results.
using RaisedAmbient = std::optional<long double>;

// The aluminium and the copper result.
struct BusbarPair {
    BusbarResult aluminium;
    BusbarResult copper;
};

// The warning line and the red result backgrounds of a run whose current exceeds a rating, and
// what each red result stands for, in words a screen reader says ("current above the aluminium
// bar's rating of 101.2 A"; empty where the result is not red).
struct BusbarRunWarnings {
    CurrentWarnings over;
    std::string line;
    std::string aluminium;
    std::string copper;
};

// The raised ambient, then the ratings (A). A cross-section whose W × T × (W + T) is negative
// fails after the ambient was raised.
using BusbarRatingResult = Staged<RaisedAmbient, BusbarPair>;

// The raised ambient, the warnings, then the dissipation (W) or the voltage drop (V). A negative
// cross-section fails before the warnings, a zero width or thickness after them.
using BusbarRunResult = Staged<RaisedAmbient, BusbarRunWarnings, BusbarPair>;

BusbarRatingResult calculateBusbarRating(const BusbarFields &fields);
BusbarRunResult calculateBusbarDissipation(const BusbarRunFields &fields);
BusbarRunResult calculateBusbarVoltageDrop(const BusbarRunFields &fields);

} // namespace kelvara
