#include "busbar/busbarmodel.h"

#include "core/checked.h"

namespace kelvara {

BusbarRatings busbar_ratings(long double width, long double thickness, long double ambient)
{
    const long double w = width;
    const long double t = thickness;
    const long double section = checkedSqrt(w * w * t + w * t * t);
    return {
        5.03L * section * checkedSqrt((90.0L - ambient) / 60.0L),
        8.1L * section * checkedSqrt((105.0L - ambient) / 75.0L),
    };
}

AmbientScale ambientScale(bool celsius)
{
    if (celsius)
        return {30.0L, 90.0L};
    return {fahrenheitFromCelsius(30.0L), fahrenheitFromCelsius(90.0L)};
}

long double fahrenheitFromCelsius(long double celsius)
{
    return celsius * 9.0L / 5.0L + 32.0L;
}

long double celsiusFromFahrenheit(long double fahrenheit)
{
    return (fahrenheit - 32.0L) * 5.0L / 9.0L;
}

BarDimensions workingDimensions(BarDimensions fields, bool metric)
{
    if (metric)
        return fields;
    return {
        fields.length * (1.0L / kFeetPerMetre),
        fields.width * kMillimetresPerInch,
        fields.thickness * kMillimetresPerInch,
    };
}

long double busbar_resistance(long double length, long double width, long double thickness)
{
    return checkedFinite(checkedDiv(checkedDiv(length * kAluminiumResistivity, width), thickness)
                         * 10.0L * 1000.0L);
}

long double copperFromAluminium(long double aluminium)
{
    return aluminium * kCopperResistivity * (1.0L / kAluminiumResistivity);
}

CurrentWarnings currentWarnings(const BusbarRatings &ratings, long double current)
{
    return {!(ratings.aluminium >= current), !(ratings.copper >= current)};
}

std::string warningLine(CurrentWarnings warnings)
{
    if (warnings.copper)
        return "Current Too high for Alum. or Copper";
    if (warnings.aluminium)
        return "Current Too High for Aluminium";
    return std::string(40, ' ');
}

MaterialPair busbar_dissipation(long double current, long double resistance)
{
    const long double aluminium = checkedFinite(current * current * resistance);
    return {aluminium, copperFromAluminium(aluminium)};
}

MaterialPair busbar_voltage_drop(long double current, long double resistance, Circuit circuit)
{
    const long double aluminium = checkedFinite(current * resistance * circuitFactor(circuit));
    return {aluminium, copperFromAluminium(aluminium)};
}

} // namespace kelvara
