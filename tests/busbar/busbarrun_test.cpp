// The model of a run of busbar: resistance, current warnings, dissipation and voltage drop, with
// the worked values of the dissipation and voltage-drop windows as table rows.

#include "busbar/busbarmodel.h"
#include "core/errors.h"
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvara {
namespace {

// This is the ambient used wherever a rating is needed; at 45 C the 12 x 3 mm bar rates about
// 101.2 A in aluminium and 168.4 A in copper.
constexpr long double kAmbient = 45.0L;

// Runs the callable and returns the FloatError's message, or "no failure" when it returns
// normally, so an expectation can compare error kinds as strings; other exception types pass
// straight through.
std::string failureOf(auto &&operation)
{
    try {
        operation();
    } catch (const FloatError &error) {
        return error.what();
    }
    return "no failure";
}

TEST(BusbarResistance, IsResistivityTimesLengthOverCrossSection)
{
    const struct {
        const char *name;
        long double length, width, thickness;
        double ohms;
    } rows[] = {
        {"12 x 3 mm, 1 m", 1.0L, 12.0L, 3.0L, 0.0262 / 36.0},
        {"12 x 3 mm, 100 m", 100.0L, 12.0L, 3.0L, 2.62 / 36.0},
        {"100 x 10 mm, 0.3048 m", 0.3048L, 100.0L, 10.0L, 0.0262 * 0.3048 / 1000.0},
        {"negative length", -1.0L, 12.0L, 3.0L, -0.0262 / 36.0},
        {"zero length", 0.0L, 12.0L, 3.0L, 0.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Expected values follow 0.0262 x length / (width x thickness): 12 x 3 mm is 36 mm², so 1
        // m gives 0.0262 / 36 ≈ 0.000727778 ohm. The sign follows the length, and zero length
        // gives zero.
        EXPECT_NEAR(static_cast<double>(busbar_resistance(row.length, row.width, row.thickness)),
                    row.ohms, 1E-15);
    }
}

TEST(BusbarResistance, ZeroWidthOrThicknessFails)
{
    const struct {
        const char *name;
        long double length, width, thickness;
        const char *error;
    } rows[] = {
        {"zero width", 1.0L, 0.0L, 3.0L, kDivisionByZero},
        {"zero thickness", 1.0L, 12.0L, 0.0L, kDivisionByZero},
        {"zero width and thickness", 1.0L, 0.0L, 0.0L, kDivisionByZero},
        {"zero width and length", 0.0L, 0.0L, 3.0L, kInvalidOperation},
        {"zero thickness and length", 0.0L, 12.0L, 0.0L, kInvalidOperation},
        {"all zero", 0.0L, 0.0L, 0.0L, kInvalidOperation},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A zero cross-section under a nonzero length divides a nonzero numerator by zero; with
        // zero length the quotient becomes 0 / 0, which reports an invalid operation instead.
        EXPECT_EQ(failureOf([&] { busbar_resistance(row.length, row.width, row.thickness); }),
                  row.error);
    }
}

TEST(WorkingDimensions, ImperialFieldsBecomeMetresAndMillimetres)
{
    const BarDimensions metric = workingDimensions({1.0L, 12.0L, 3.0L}, true);
    EXPECT_EQ(metric.length, 1.0L);
    EXPECT_EQ(metric.width, 12.0L);
    EXPECT_EQ(metric.thickness, 3.0L);

    // Imperial input is feet, inches and inches: 0.5 in x 25.4 = 12.7 mm, and 1 ft is divided by
    // 3.2808 to give metres.
    const BarDimensions imperial = workingDimensions({1.0L, 0.5L, 0.25L}, false);
    EXPECT_NEAR(static_cast<double>(imperial.length), 0.304804, 1E-6); // 1 ft at 3.2808 ft/m
    EXPECT_EQ(imperial.width, 12.7L);
    EXPECT_EQ(imperial.thickness, 6.35L);
}

TEST(CurrentWarnings, ARatingEqualToTheCurrentSuffices)
{
    // Hand-made ratings make the boundaries exact: a warning needs a current strictly above a
    // rating, and a negative current never warns. With no warning the line is 40 spaces.
    const BusbarRatings ratings{101.25L, 168.5L};
    const struct {
        const char *name;
        long double current;
        bool aluminium, copper;
        std::string line;
    } rows[] = {
        {"below both", 80.0L, false, false, std::string(40, ' ')},
        {"equal to aluminium", 101.25L, false, false, std::string(40, ' ')},
        {"just above aluminium", 101.26L, true, false, "Current Too High for Aluminium"},
        {"equal to copper", 168.5L, true, false, "Current Too High for Aluminium"},
        {"above copper", 200.0L, true, true, "Current Too high for Alum. or Copper"},
        {"negative", -1000.0L, false, false, std::string(40, ' ')},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const CurrentWarnings warnings = currentWarnings(ratings, row.current);
        EXPECT_EQ(warnings.aluminium, row.aluminium);
        EXPECT_EQ(warnings.copper, row.copper);
        EXPECT_EQ(warningLine(warnings), row.line);
    }
    // A bar of no cross-section has no rating: any positive current exceeds both.
    const CurrentWarnings none = currentWarnings(busbar_ratings(0.0L, 3.0L, kAmbient), 80.0L);
    EXPECT_TRUE(none.aluminium);
    EXPECT_TRUE(none.copper);
}

// The dissipation window's worked values: metric, 45 °C; results by the result text rule with
// 4 significant digits and 1 decimal.
TEST(BusbarDissipation, WorkedValues)
{
    const struct {
        const char *name;
        long double length, current;
        const char *warning;
        double aluminium, copper;
        double tolerance; // half a unit of the last digit given
        const char *aluminiumText, *copperText;
    } rows[] = {
        {"1 m, 80 A", 1.0L, 80.0L, "", 4.6578, 3.0649, 0.00005, "4.7", "3.1"},
        {"1 m, 120 A", 1.0L, 120.0L, "Current Too High for Aluminium", 10.48, 6.896, 0.0005,
         "10.5", "6.9"},
        {"1 m, 200 A", 1.0L, 200.0L, "Current Too high for Alum. or Copper", 29.111, 19.156,
         0.0005, "29.1", "19.2"},
        {"10 m, 1000 A", 10.0L, 1000.0L, "Current Too high for Alum. or Copper", 7277.8, 4788.9,
         0.05, "7278.0", "4789.0"},
        {"1 m, -80 A", 1.0L, -80.0L, "", 4.6578, 3.0649, 0.00005, "4.7", "3.1"},
        {"-1 m, 80 A", -1.0L, 80.0L, "", -4.6578, -3.0649, 0.00005, "-4.7", "-3.1"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Dissipation is current² x resistance, so 80² x 0.0262 / 36 = 4.6578 W in aluminium, and
        // copper scales by 1.724 / 2.62 to 3.0649 W. Squaring makes -80 A match 80 A, while -1 m
        // flips the sign.
        const BusbarRatings ratings = busbar_ratings(12.0L, 3.0L, kAmbient);
        const std::string line = warningLine(currentWarnings(ratings, row.current));
        EXPECT_EQ(line, *row.warning ? std::string(row.warning) : std::string(40, ' '));
        const MaterialPair watts =
            busbarDissipation(row.current, busbar_resistance(row.length, 12.0L, 3.0L));
        EXPECT_NEAR(static_cast<double>(watts.aluminium), row.aluminium, row.tolerance);
        EXPECT_NEAR(static_cast<double>(watts.copper), row.copper, row.tolerance);
        // resultText rounds to 4 significant digits and then prints 1 decimal, so 7277.8 becomes
        // 7278 and is shown as 7278.0.
        EXPECT_EQ(resultText(watts.aluminium, 4, 1), row.aluminiumText);
        EXPECT_EQ(resultText(watts.copper, 4, 1), row.copperText);
    }
}

TEST(BusbarDissipation, ImperialBarOfOneFoot)
{
    // 0.472 x 0.118 in (12 x 3 mm), 1 ft, 80 A.
    const BarDimensions bar = workingDimensions({1.0L, 12.0L / 25.4L, 3.0L / 25.4L}, false);
    const MaterialPair watts =
        busbarDissipation(80.0L, busbar_resistance(bar.length, bar.width, bar.thickness));
    // This is the metric 1 m value divided by 3.2808: 4.6578 / 3.2808 ≈ 1.4197 W.
    EXPECT_NEAR(static_cast<double>(watts.aluminium), 1.4197, 0.00005);
    EXPECT_NEAR(static_cast<double>(watts.copper), 0.9342, 0.00005);
    EXPECT_EQ(resultText(watts.aluminium, 4, 1), "1.4");
    EXPECT_EQ(resultText(watts.copper, 4, 1), "0.9");
}

// The voltage-drop window's worked values: metric, 45 °C, 80 A on 12 x 3 mm; results by the
// result text rule with 4 significant digits and 3 decimals.
TEST(BusbarVoltageDrop, WorkedValues)
{
    const struct {
        const char *name;
        long double length;
        Circuit circuit;
        double aluminium, copper;
        const char *aluminiumText, *copperText;
    } rows[] = {
        {"1 m, single bar", 1.0L, Circuit::SingleConductor, 0.058222, 0.038311, "0.058", "0.038"},
        {"1 m, single phase", 1.0L, Circuit::SinglePhase, 0.116444, 0.076622, "0.116", "0.077"},
        {"1 m, three phase", 1.0L, Circuit::ThreePhase, 0.100841, 0.066355, "0.101", "0.066"},
        {"100 m, single bar", 100.0L, Circuit::SingleConductor, 5.8222, 3.8311, "5.822", "3.831"},
        {"100 m, single phase", 100.0L, Circuit::SinglePhase, 11.6444, 7.6622, "11.640", "7.662"},
        {"100 m, three phase", 100.0L, Circuit::ThreePhase, 10.0841, 6.6355, "10.080", "6.635"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The drop is current x resistance x circuit factor: 80 x 0.0262 / 36 = 0.058222 V,
        // doubled for single phase and multiplied by 1.732 for three phase, giving 0.100841 V.
        const MaterialPair volts = busbarVoltageDrop(
            80.0L, busbar_resistance(row.length, 12.0L, 3.0L), row.circuit);
        // The tolerance is relative, one part in 100000 of each expected value, so the long 100 m
        // rows are held to the same precision as the 1 m rows.
        EXPECT_NEAR(static_cast<double>(volts.aluminium), row.aluminium, row.aluminium * 1E-5);
        EXPECT_NEAR(static_cast<double>(volts.copper), row.copper, row.copper * 1E-5);
        // With 4 significant digits, 11.6444 rounds to 11.64 before 3 decimals are printed, so the
        // text is 11.640, not 11.644.
        EXPECT_EQ(resultText(volts.aluminium, 4, 3), row.aluminiumText);
        EXPECT_EQ(resultText(volts.copper, 4, 3), row.copperText);
    }
}

TEST(BusbarVoltageDrop, CircuitFactors)
{
    EXPECT_EQ(circuitFactor(Circuit::SingleConductor), 1.0L);
    EXPECT_EQ(circuitFactor(Circuit::SinglePhase), 2.0L);
    EXPECT_EQ(circuitFactor(Circuit::ThreePhase), 1.732L);
    // Negative currents and lengths give negative drops; the copper drop keeps the ratio.
    const MaterialPair volts = busbarVoltageDrop(-80.0L, 0.0262L / 36.0L, Circuit::SingleConductor);
    EXPECT_NEAR(static_cast<double>(volts.aluminium), -0.058222, 1E-6);
    EXPECT_NEAR(static_cast<double>(volts.copper / volts.aluminium), 1.724 / 2.62, 1E-15);
}

TEST(BusbarRun, OverflowIsReportedNotShownAsInfinity)
{
    // Each case lies beyond the largest long double: 1E3000 squared, 1E4000 x 1E4000, 1E4000 /
    // 1E-4000, and 1E4930 x 0.0262 over a 1E-6 cross-section. The model is expected to raise
    // kOverflow rather than return infinity.
    EXPECT_EQ(failureOf([] { busbarDissipation(1E3000L, 1.0L); }), kOverflow);
    EXPECT_EQ(failureOf([] { busbarVoltageDrop(1E4000L, 1E4000L, Circuit::SingleConductor); }),
              kOverflow);
    EXPECT_EQ(failureOf([] { busbar_resistance(1E4000L, 1E-4000L, 1.0L); }), kOverflow);
    EXPECT_EQ(failureOf([] { busbar_resistance(1E4930L, 1E-3L, 1E-3L); }), kOverflow);
}

} // namespace
} // namespace kelvara
