#pragma once
// The 48-bit real: 1 sign bit, 8 exponent bits and 39 fraction bits (about 11 to 12 significant
// digits). Several working values of the conversions and the power-factor calculation are held in
// it, and its rounding shows in their results (1000 N·m through the torque factors gives
// 999.999767). Storing a value rounds it to 39 fraction bits, half to even; magnitudes below
// 2^-128 (about 2.9E-39) become 0; magnitudes above (2 - 2^-39) × 2^126 (about 1.7E38) raise
// "Floating point overflow". Arithmetic is done in extended precision and rounded on storing.

namespace kelvara {

class Real48 {
public:
    constexpr Real48() = default;
    Real48(long double x); // NOLINT(google-explicit-constructor): a Real48 is assigned like a number

    operator long double() const { return value_; } // NOLINT(google-explicit-constructor)
    long double value() const { return value_; }

    static long double largest();
    static long double smallest();

private:
    long double value_ = 0.0L;
};

// Rounds x as storing it in a Real48 would.
long double toReal48(long double x);

} // namespace kelvara
