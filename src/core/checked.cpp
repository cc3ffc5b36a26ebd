/*
 * Turns the failures of long double arithmetic into FloatError exceptions. Each operation screens
 * out NaN operands and then does its work. checkedFinite then classifies a NaN result as an
 * invalid operation and an infinite one as an overflow.
 */
#include "core/checked.h"

#include <cmath>

#ifdef __FAST_MATH__
#error "Floating-point failures are found by isnan/isinf checks, which fast-math removes."
#endif

namespace kelvara {

long double checkedFinite(long double x)
{
    if (std::isnan(x))
        throw FloatError(kInvalidOperation);
    if (std::isinf(x))
        throw FloatError(kOverflow);
    return x;
}

long double checkedDiv(long double a, long double b)
{
    if (std::isnan(a) || std::isnan(b))
        throw FloatError(kInvalidOperation);
    // Both signs of zero compare equal to 0, so -0/0 is an invalid operation and 5/-0 is a
    // division by zero.
    if (b == 0.0L)
        throw FloatError(a == 0.0L ? kInvalidOperation : kDivisionByZero);
    return checkedFinite(a / b);
}

// 0 × infinity yields NaN, which checkedFinite reports as an invalid operation, not as an
// overflow.
long double checkedMul(long double a, long double b)
{
    if (std::isnan(a) || std::isnan(b))
        throw FloatError(kInvalidOperation);
    return checkedFinite(a * b);
}

long double checkedSqrt(long double x)
{
    // -0.0 is not below zero, so its root, -0.0, passes.
    if (std::isnan(x) || x < 0.0L)
        throw FloatError(kInvalidOperation);
    return std::sqrt(x);
}

} // namespace kelvara
