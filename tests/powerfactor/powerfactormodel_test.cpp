#include "core/errors.h"
#include "core/real48.h"
#include "powerfactor/powerfactormodel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvara {
namespace {

// The corrections below are worked by hand: √3 = 1.7320508075688772 and, for method 2,
// tan(arccos F) = √(1 − F²) / F.

TEST(MagnetisingCorrection, WorkedValues)
{
    const struct {
        const char *name;
        long double current;
        long double voltage;
        double kvar;
        const char *text;
    } rows[] = {
        {"10 A at 400 V", 10.0L, 400.0L, 5.542562584220407, "5.5"},
        {"25 A at 415 V", 25.0L, 415.0L, 14.37602170282168, "14.4"},
        {"100 A at 11 kV", 100.0L, 11000.0L, 1524.204710660612, "1524.0"},
        {"1000 A at 11 kV", 1000.0L, 11000.0L, 15242.04710660612, "1.524E4"},
        {"no current", 0.0L, 400.0L, 0.0, "0.0"},
        {"negative current", -10.0L, 400.0L, -5.542562584220407, "-5.5"},
        {"both negative", -10.0L, -400.0L, 5.542562584220407, "5.5"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const long double q = magnetisingCorrection(row.current, row.voltage);
        EXPECT_NEAR(static_cast<double>(q), row.kvar, std::fabs(row.kvar) * 1E-15);
        EXPECT_EQ(correctionText(q), row.text);
    }
}

TEST(MagnetisingCorrection, KeepsExtendedPrecision)
{
    // Beyond the 48-bit real's range and precision: no rounding to 39 bits, no overflow.
    const long double q = magnetisingCorrection(1E30L, 1E30L);
    EXPECT_NEAR(static_cast<double>(q / 1E57L), 1.3856406460551018, 1E-15);
    EXPECT_NE(toReal48(magnetisingCorrection(10.0L, 400.0L)),
              magnetisingCorrection(10.0L, 400.0L));
}

TEST(MagnetisingCorrection, OverflowOfTheExtendedRangeIsReported)
{
    try {
        magnetisingCorrection(1E3000L, 1E3000L);
        ADD_FAILURE() << "no error";
    } catch (const FloatError &error) {
        EXPECT_STREQ(error.what(), kOverflow);
    }
}

TEST(HalfLoadCorrection, WorkedValues)
{
    const struct {
        const char *name;
        long double rating;
        long double efficiency;
        long double powerFactor;
        double kvar;
        const char *text;
    } rows[] = {
        {"100 kW, 89 %, 0.75", 100.0L, 89.0L, 0.75L, 31.006578858887466, "31.0"},
        {"250 kW, 95 %, 0.8", 250.0L, 95.0L, 0.8L, 55.26315789473684, "55.3"},
        // tan(arccos 0.8) = 0.6 / 0.8 = 0.75: 100 × (0.75 − 0.33) × 0.5 / 0.89.
        {"100 kW, 89 %, 0.8", 100.0L, 89.0L, 0.8L, 23.595505617977528, "23.6"},
        // A power factor of 1 (or above about 0.9496) needs no correction: the result is negative.
        {"100 kW, 89 %, 1", 100.0L, 89.0L, 1.0L, -18.53932584269663, "-18.5"},
        {"100 kW, 89 %, 0.95", 100.0L, 89.0L, 0.95L, -0.07392667534476768, "-0.1"},
        {"no rating", 0.0L, 89.0L, 0.75L, 0.0, "0.0"},
        // Negative inputs are worked like any other.
        {"100 kW, 89 %, -0.75", 100.0L, 89.0L, -0.75L, -68.08523054428072, "-68.1"},
        {"-100 kW, 89 %, 0.75", -100.0L, 89.0L, 0.75L, -31.006578858887466, "-31.0"},
        {"100 kW, -89 %, 0.75", 100.0L, -89.0L, 0.75L, -31.006578858887466, "-31.0"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Real48 q = halfLoadCorrection(row.rating, row.efficiency, row.powerFactor);
        // The angle and the tangent difference keep about 12 significant digits.
        EXPECT_NEAR(static_cast<double>(q.value()), row.kvar, std::fabs(row.kvar) * 1E-10 + 1E-10);
        EXPECT_EQ(toReal48(q), q.value()) << "the result is held in the 48-bit real";
        EXPECT_EQ(correctionText(q), row.text);
    }
}

TEST(HalfLoadCorrection, ResultIsHeldInTheFortyEightBitReal)
{
    // 7.0E39 kVAR fits the extended range but not the 48-bit real.
    try {
        halfLoadCorrection(1E38L, 1.0L, 0.5L);
        ADD_FAILURE() << "no error";
    } catch (const FloatError &error) {
        EXPECT_STREQ(error.what(), kOverflow);
    }
    // 2.76E-39 kVAR is below the 48-bit real's smallest magnitude and becomes 0.
    EXPECT_EQ(halfLoadCorrection(1E-38L, 100.0L, 0.75L).value(), 0.0L);
    EXPECT_GT(halfLoadCorrection(1E-37L, 100.0L, 0.75L).value(), 0.0L);
}

TEST(HalfLoadCorrection, FailuresCarryTheUsersText)
{
    const struct {
        const char *name;
        long double rating;
        long double efficiency;
        long double powerFactor;
        const char *message;
    } rows[] = {
        {"power factor 0", 100.0L, 89.0L, 0.0L, kDivisionByZero},
        {"efficiency 0", 100.0L, 0.0L, 0.75L, kDivisionByZero},
        {"both 0", 100.0L, 0.0L, 0.0L, kDivisionByZero},
        {"rating and efficiency 0", 0.0L, 0.0L, 0.75L, kInvalidOperation},
        {"rating and efficiency 0, power factor 1", 0.0L, 0.0L, 1.0L, kInvalidOperation},
        {"power factor 1.5", 100.0L, 89.0L, 1.5L, kInvalidOperation},
        {"power factor -1.001", 100.0L, 89.0L, -1.001L, kInvalidOperation},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            halfLoadCorrection(row.rating, row.efficiency, row.powerFactor);
            ADD_FAILURE() << "no error";
        } catch (const FloatError &error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

TEST(HalfLoadCorrection, InputsTooLargeForTheFortyEightBitRealOverflow)
{
    try {
        halfLoadCorrection(1E39L, 89.0L, 0.75L);
        ADD_FAILURE() << "no error";
    } catch (const FloatError &error) {
        EXPECT_STREQ(error.what(), kOverflow);
    }
}

} // namespace
} // namespace kelvara
