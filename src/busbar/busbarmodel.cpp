#include "busbar/busbarmodel.h"

#include "core/checked.h"
#include "core/numbertext.h"
#include "numedit/numbereditmodel.h"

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
        return {30.0L, 0.0L, 90.0L};
    return {fahrenheitFromCelsius(30.0L), 0.0L, fahrenheitFromCelsius(90.0L)};
}

NumberEditSettings ambientFieldSettings(bool celsius)
{
    const AmbientScale scale = ambientScale(celsius);
    return {.decimalFigures = 0,
            .value = celsius ? kDefaultAmbientCelsius
                             : fahrenheitFromCelsius(kDefaultAmbientCelsius),
            .minimumAllowedValue = scale.minimum,
            .maximumAllowedValue = scale.maximum};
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

MaterialPair busbarDissipation(long double current, long double resistance)
{
    const long double aluminium = checkedFinite(current * current * resistance);
    return {aluminium, copperFromAluminium(aluminium)};
}

MaterialPair busbarVoltageDrop(long double current, long double resistance, Circuit circuit)
{
    const long double aluminium = checkedFinite(current * resistance * circuitFactor(circuit));
    return {aluminium, copperFromAluminium(aluminium)};
}

namespace {

// The ambient field raised to the lowest temperature the ratings use, and its value in °C.
struct WorkingAmbient {
    std::optional<long double> raised;
    long double celsius;
};

WorkingAmbient working_ambient(long double field, bool celsius)
{
    const AmbientScale scale = ambientScale(celsius);
    std::optional<long double> raised;
    if (field < scale.lowestUsed)
        raised = field = scale.lowestUsed;
    return {raised, celsius ? field : celsiusFromFahrenheit(field)};
}

BusbarResult busbarResult(long double value, int decimals, int fieldDecimals)
{
    std::string text = resultText(value, kResultSignificant, decimals);
    std::string shown = fieldShowsText(resultFieldSettings(fieldDecimals), text);
    return {value, std::move(text), std::move(shown)};
}

// The rating as the rating window shows it.
std::string overRating(bool over, const char *material, long double rating)
{
    if (!over)
        return {};
    return std::string("current above the ") + material + " bar's rating of "
           + busbarResult(rating, kRatingDecimals, kRatingFieldDecimals).text + " A";
}

template <class Formula>
BusbarRunResult calculateRun(const BusbarRunFields &fields, int decimals, int fieldDecimals,
                             Formula formula)
{
    const BarDimensions bar = workingDimensions(
        {fields.length, fields.bar.width, fields.bar.thickness}, fields.bar.metric);
    const WorkingAmbient ambient = working_ambient(fields.bar.ambient, fields.bar.celsius);
    return BusbarRunResult::compute(
        [&] { return ambient.raised; },
        [&] {
            const BusbarRatings ratings = busbar_ratings(bar.width, bar.thickness, ambient.celsius);
            const CurrentWarnings over = currentWarnings(ratings, fields.current);
            return BusbarRunWarnings{over, warningLine(over),
                                     overRating(over.aluminium, "aluminium", ratings.aluminium),
                                     overRating(over.copper, "copper", ratings.copper)};
        },
        [&] {
            const MaterialPair values =
                formula(fields.current, busbar_resistance(bar.length, bar.width, bar.thickness));
            return BusbarPair{busbarResult(values.aluminium, decimals, fieldDecimals),
                              busbarResult(values.copper, decimals, fieldDecimals)};
        });
}

} // namespace

BusbarRatingResult calculateBusbarRating(const BusbarFields &fields)
{
    const BarDimensions bar = workingDimensions({0.0L, fields.width, fields.thickness}, fields.metric);
    const WorkingAmbient ambient = working_ambient(fields.ambient, fields.celsius);
    return BusbarRatingResult::compute(
        [&] { return ambient.raised; },
        [&] {
            const BusbarRatings ratings = busbar_ratings(bar.width, bar.thickness, ambient.celsius);
            return BusbarPair{
                busbarResult(ratings.aluminium, kRatingDecimals, kRatingFieldDecimals),
                busbarResult(ratings.copper, kRatingDecimals, kRatingFieldDecimals)};
        });
}

BusbarRunResult calculateBusbarDissipation(const BusbarRunFields &fields)
{
    return calculateRun(fields, kDissipationDecimals, kDissipationFieldDecimals,
                        [](long double current, long double resistance) {
                            return busbarDissipation(current, resistance);
                        });
}

BusbarRunResult calculateBusbarVoltageDrop(const BusbarRunFields &fields)
{
    return calculateRun(fields, kVoltDropDecimals, kVoltDropFieldDecimals,
                        [&fields](long double current, long double resistance) {
                            return busbarVoltageDrop(current, resistance, fields.circuit);
                        });
}

} // namespace kelvara
