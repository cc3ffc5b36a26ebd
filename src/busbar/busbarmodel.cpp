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

} // namespace kelvara
