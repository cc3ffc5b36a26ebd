#pragma once
// Unit conversions: length, area, volume, mass, torque and pressure.
//
// A conversion goes through the quantity's base unit: the input is multiplied by the "From"
// unit's factors into the base unit, the product is stored as a 48-bit real (which raises
// "Floating point overflow" above about 1.7E38 and turns magnitudes below about 2.9E-39 into 0),
// and the base value is multiplied by the "To" unit's factors into the output unit. Every
// multiplication is made in extended precision, in the order the unit lists them; a factor
// written per(x) multiplies by 1 divided by the extended-precision value of x.
//
// The windows (TLinConvert ... TPressureConvert, built on ConversionWindow) read their input
// and the two chosen unit indices, call calculateConversion and assign its output to their
// output field.

#include "core/real48.h"
#include "numedit/numbereditmodel.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace kelvara {

// One multiplication: by `value`, or by 1/`value` when `reciprocal`.
struct Factor {
    constexpr Factor(long double x, bool isReciprocal = false) // NOLINT: a table cell is a number
        : value(x)
        , reciprocal(isReciprocal)
    {
    }

    long double multiplier() const { return reciprocal ? 1.0L / value : value; }

    long double value;
    bool reciprocal;
};

// × 1/x.
constexpr Factor per(long double x)
{
    return Factor(x, true);
}

// One to three multiplications, made in turn: × 25.4 × 25.4 is two multiplications by 25.4,
// not one by 645.16.
class FactorChain {
public:
    constexpr FactorChain(std::initializer_list<Factor> steps)
    {
        for (const Factor &step : steps)
            steps_.at(count_++) = step;
    }

    long double apply(long double x) const;
    std::size_t size() const { return count_; }

private:
    std::array<Factor, 3> steps_{Factor(1.0L), Factor(1.0L), Factor(1.0L)};
    std::size_t count_ = 0;
};

struct ConversionUnit {
    const char *caption; // as the unit lists show it
    FactorChain intoBase;
    FactorChain outOfBase;
};

struct UnitTable {
    const char *baseUnit;
    std::span<const ConversionUnit> units;
    int inputDecimals;  // of the window's input field
    int outputDecimals; // of its output field
};

// Base unit millimetre: Millimeter, Meter, Inch, Foot.
const UnitTable &lengthUnits();
// Base unit square millimetre: Square Millimeter, Square Meter, Square Inch, Square Foot.
const UnitTable &areaUnits();
// Base unit cubic millimetre: Cubic Millimeter, Cubic Centimeter, Cubic Meter, Cubic Inch,
// Cubic Foot.
const UnitTable &volumeUnits();
// Base unit gram: Gram, Kilogram, Ounce (oz), Pound (lb).
const UnitTable &massUnits();
// Base unit newton metre: dyne centimeter, Kilogram-force meter, Newton Meter, ounce-force inch,
// pound-force inch, pound-force foot. The two directions use separately rounded constants, so
// a round trip through a unit is not exact (1000 pound-force inch comes back as 999.999767).
const UnitTable &torqueUnits();
// Base unit bar: bar, inch mercury, kPA, mm Hg, PSI.
const UnitTable &pressureUnits();

// The unit at `index`; raises RangeError for an index outside the table.
const ConversionUnit &unitAt(const UnitTable &table, int index);

// The index of the unit with `caption`, letter case ignored, or written as people write it
// ("metre", "meters", "ft", "feet", "in", "sq m", "kg", "lb"); raises RangeError when the table
// has none.
int unitIndex(const UnitTable &table, std::string_view caption);

// `input`, in the unit at `from`, as the 48-bit base value. Raises FloatError
// ("Floating point overflow") when the base value is too large for the 48-bit real.
Real48 baseValue(const UnitTable &table, int from, long double input);

// The base value in the unit at `to`, in extended precision.
long double fromBaseValue(const UnitTable &table, int to, Real48 base);

// `input` in the unit at `from`, converted into the unit at `to` through the 48-bit base value.
long double convertUnits(const UnitTable &table, int from, int to, long double input);

// The output field, which the window assigns each converted value to.
NumberEditSettings outputFieldSettings(const UnitTable &table);

// What a conversion window reads: its input field and the unit chosen in each list.
struct ConversionFields {
    long double input = 0.0L;
    int from = 0;
    int to = 0;
};

struct ConversionResult {
    long double output = 0.0L;
    std::string shown; // what the output field shows, with its decimals
};

ConversionResult calculateConversion(const UnitTable &table, const ConversionFields &fields);

} // namespace kelvara
