#pragma once
// The busbar model shared by the three busbar windows: working units, the ambient temperature
// rule, the current ratings and the resistance of a rectangular bar.
//
// Working units are millimetres for width and thickness, metres for length, amperes and °C. A
// window converts its fields into them (inches × 25.4, feet ÷ 3.2808, °F through the ambient
// rule) and writes its results by the result text rule (core/numbertext.h).

namespace kelvara {

inline constexpr long double kMillimetresPerInch = 25.4L;
inline constexpr long double kFeetPerMetre = 3.2808L;

// Resistivity of aluminium, Ω·cm, and the copper to aluminium ratio used by the dissipation and
// voltage-drop windows.
inline constexpr long double kAluminiumResistivity = 2.62E-6L;
inline constexpr long double kCopperResistivity = 1.724E-6L;

struct BusbarRatings {
    long double aluminium = 0.0L; // A
    long double copper = 0.0L;    // A
};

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

} // namespace kelvara
