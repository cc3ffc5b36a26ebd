#include "core/real48.h"

#include "core/checked.h"

#include <cmath>

namespace kelvara {

namespace {
constexpr int kFractionBits = 39;
constexpr int kMinExponent = -128; // the smallest normal magnitude is 2^-128
constexpr int kMaxExponent = 126;  // the largest is (2 - 2^-39) × 2^126
} // namespace

long double Real48::largest()
{
    return std::ldexp(2.0L - std::ldexp(1.0L, -kFractionBits), kMaxExponent);
}

long double Real48::smallest()
{
    return std::ldexp(1.0L, kMinExponent);
}

long double toReal48(long double x)
{
    checkedFinite(x);
    if (x == 0.0L)
        return 0.0L;
    int exponent = 0;
    const long double mantissa = std::frexp(x, &exponent); // |mantissa| in [0.5, 1)
    // 1.f × 2^(exponent-1): scale so that the 39 fraction bits become the integer part.
    const long double scaled = std::nearbyint(std::ldexp(mantissa, kFractionBits + 1));
    const long double rounded = std::ldexp(scaled, exponent - kFractionBits - 1);
    if (std::fabs(rounded) < Real48::smallest())
        return 0.0L;
    if (std::fabs(rounded) > Real48::largest())
        throw FloatError(kOverflow);
    return rounded;
}

Real48::Real48(long double x)
    : value_(toReal48(x))
{
}

} // namespace kelvara
