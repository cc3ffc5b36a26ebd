#pragma once
// Checked arithmetic: the operations that can fail in a calculation, each raising a FloatError
// with the user's text instead of producing an infinity or a NaN.

#include "core/errors.h"

namespace kelvara {

// a / b. 0/0 (and NaN operands) are an invalid operation; any other x/0 is a division by zero;
// a finite quotient too large for the type is an overflow.
long double checkedDiv(long double a, long double b);

// a × b; a product too large for the type is an overflow.
long double checkedMul(long double a, long double b);

// Square root; a negative argument is an invalid operation.
long double checkedSqrt(long double x);

// Passes a finite x through; raises for NaN (invalid operation) or infinity (overflow).
long double checkedFinite(long double x);

} // namespace kelvara
