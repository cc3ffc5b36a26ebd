/*
 * Checks the busbar rating model against fixed worked values: the aluminium and copper current
 * ratings for a bar's width and thickness at an ambient temperature, how the signs of the
 * dimensions choose between a rating and a FloatError, and the Celsius and Fahrenheit ambient
 * limits. SCOPED_TRACE names each table row, so a failure reports which row it came from.
 */
#include "busbar/busbarmodel.h"
#include "core/errors.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

TEST(BusbarRatings, WorkedValuesForTwelveByThree)
{
    const struct {
        const char *name;
        long double ambient;
        double aluminium;
        double copper;
    } rows[] = {
        {"45 C", 45.0L, 101.227, 168.355},
        {"30 C", 30.0L, 116.887, 188.227},
        {"25 C", 25.0L, 121.659, 194.400},
        {"100 F", celsiusFromFahrenheit(100.0L), 109.048, 178.200},
        {"90 C", 90.0L, 0.0, 84.178},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // At 90 C, the top of the scale, aluminium is expected to rate exactly 0 A while copper
        // still carries 84.178 A.
        const BusbarRatings r = busbar_ratings(12.0L, 3.0L, row.ambient);
        EXPECT_NEAR(static_cast<double>(r.aluminium), row.aluminium, 0.0005);
        EXPECT_NEAR(static_cast<double>(r.copper), row.copper, 0.0005);
    }
}

TEST(BusbarRatings, LargeAndImperialBars)
{
    const BusbarRatings large = busbar_ratings(1000.0L, 100.0L, 45.0L);
    EXPECT_NEAR(static_cast<double>(large.aluminium), 45687.2, 0.05);
    EXPECT_NEAR(static_cast<double>(large.copper), 75984.7, 0.05);
    // A 12 x 3 inch bar given in millimetres, 304.8 x 76.2.
    const BusbarRatings inches = busbar_ratings(12.0L * 25.4L, 3.0L * 25.4L, 45.0L);
    EXPECT_NEAR(static_cast<double>(inches.aluminium), 12958.2, 0.05);
    EXPECT_NEAR(static_cast<double>(inches.copper), 21551.5, 0.05);
}

TEST(BusbarRatings, SignsOfTheDimensions)
{
    // W × T × (W + T) decides: negative is an invalid operation, anything else a rating.
    EXPECT_GT(busbar_ratings(-12.0L, 3.0L, 45.0L).aluminium, 0.0L);
    // 3 x -12 x (3 - 12) = 324 is positive, so this still rates.
    EXPECT_GT(busbar_ratings(3.0L, -12.0L, 45.0L).copper, 0.0L);
    EXPECT_EQ(busbar_ratings(0.0L, 3.0L, 45.0L).copper, 0.0L);
    // The products here are -540, -324 and -324, all negative.
    for (auto [w, t] : {std::pair{-12.0L, -3.0L}, std::pair{-3.0L, 12.0L}, std::pair{12.0L, -3.0L}}) {
        SCOPED_TRACE(static_cast<double>(w));
        try {
            busbar_ratings(w, t, 45.0L);
            ADD_FAILURE() << "accepted";
        } catch (const FloatError &error) {
            EXPECT_STREQ(error.what(), kInvalidOperation);
        }
    }
}

TEST(AmbientScale, BothUnitsDescribeTheSameLimits)
{
    EXPECT_EQ(ambientScale(true).lowestUsed, 30.0L);
    EXPECT_EQ(ambientScale(true).maximum, 90.0L);
    EXPECT_EQ(ambientScale(false).lowestUsed, 86.0L);
    EXPECT_EQ(ambientScale(false).maximum, 194.0L);
    EXPECT_EQ(celsiusFromFahrenheit(fahrenheitFromCelsius(45.0L)), 45.0L);
}

} // namespace
} // namespace kelvara
