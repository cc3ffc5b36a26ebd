/*
 * Checks toReal48 and the Real48 type against the limits of a format with 39 fraction bits. Values
 * round to nearest with ties to even, magnitudes below 2^-128 become zero, and values above
 * Real48::largest() raise FloatError with kOverflow. Real48 converts implicitly to long double, so
 * its results compare directly with long double values.
 */
#include "core/errors.h"
#include "core/real48.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvara {
namespace {

TEST(Real48, KeepsThirtyNineFractionBits)
{
    // 1 + 2^-39 is the next value after 1; 1 + 2^-40 is a half and rounds to even (1).
    EXPECT_EQ(toReal48(1.0L + std::ldexp(1.0L, -39)), 1.0L + std::ldexp(1.0L, -39));
    EXPECT_EQ(toReal48(1.0L + std::ldexp(1.0L, -40)), 1.0L);
    // 3·2^-41 is three quarters of the 2^-39 step, past the halfway point, so the value rounds up
    // to the next one after 1.
    EXPECT_EQ(toReal48(1.0L + std::ldexp(3.0L, -41)), 1.0L + std::ldexp(1.0L, -39));
    // 0.1 keeps about 12 significant digits.
    const long double tenth = Real48(0.1L);
    EXPECT_NE(tenth, 0.1L);
    EXPECT_NEAR(static_cast<double>(tenth), 0.1, 1E-13);
    EXPECT_EQ(Real48(-2.5L), -2.5L);
}

TEST(Real48, TinyMagnitudesBecomeZero)
{
    EXPECT_EQ(toReal48(std::ldexp(1.0L, -128)), std::ldexp(1.0L, -128));
    EXPECT_NE(toReal48(2.94E-39L), 0.0L); // 2^-128 is about 2.9387E-39
    EXPECT_EQ(toReal48(2.93E-39L), 0.0L);
    // The comparison uses ==, so the sign of the resulting zero is not checked.
    EXPECT_EQ(toReal48(-1E-45L), 0.0L);
    EXPECT_EQ(toReal48(0.0L), 0.0L);
}

TEST(Real48, LargeMagnitudesOverflow)
{
    EXPECT_NEAR(static_cast<double>(Real48::largest()), 1.7014118346E38, 1E28);
    EXPECT_EQ(toReal48(Real48::largest()), Real48::largest());
    EXPECT_NO_THROW(toReal48(1.7E38L));
    for (long double x : {1.8E38L, -1.8E38L, 1E300L}) {
        try {
            toReal48(x);
            ADD_FAILURE() << static_cast<double>(x) << " accepted";
        } catch (const FloatError &error) {
            EXPECT_STREQ(error.what(), kOverflow);
        }
    }
}

} // namespace
} // namespace kelvara
