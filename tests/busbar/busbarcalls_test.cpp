// The busbar windows' one call each: from the fields' values and switches to the texts the
// result fields show, the warnings and the raised ambient temperature. The ratings, losses and
// drops themselves are worked in busbarmodel_test.cpp and busbarrun_test.cpp.

#include "support/stagedresult.h"
#include "busbar/busbarmodel.h"
#include "core/errors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kelvara {
namespace {

const std::string kNoWarning(40, ' ');
const std::string kAluminiumWarning = "Current Too High for Aluminium";
const std::string kBothWarning = "Current Too high for Alum. or Copper";

// A result as its window is handed it: the raised ambient, [the warnings,] the values, and the
// error raised after them.
struct Rating {
    std::string failure;
    RaisedAmbient raisedAmbient;
    BusbarResult aluminium, copper;
};

Rating shown(const BusbarRatingResult &result)
{
    const auto parts = test::shownParts(result);
    const BusbarPair values = parts.part<1>().value_or(BusbarPair{});
    return {parts.error, parts.part<0>().value_or(RaisedAmbient{}), values.aluminium,
            values.copper};
}

struct RunShown {
    std::string failure;
    RaisedAmbient raisedAmbient;
    std::optional<BusbarRunWarnings> warnings;
    BusbarResult aluminium, copper;
};

RunShown shown(const BusbarRunResult &result)
{
    const auto parts = test::shownParts(result);
    const BusbarPair values = parts.part<2>().value_or(BusbarPair{});
    return {parts.error, parts.part<0>().value_or(RaisedAmbient{}), parts.part<1>(),
            values.aluminium, values.copper};
}

TEST(BusbarRatingCall, WorkedValues)
{
    const struct {
        const char *name;
        BusbarFields fields;
        std::optional<long double> raised;
        const char *aluminium, *copper; // as the fields show them
    } rows[] = {
        {"12 x 3 mm, 45 C", {12, 3, 45, true, true}, {}, "101.2", "168.4"},
        {"20 C is raised to 30 C", {12, 3, 20, true, true}, 30.0L, "116.9", "188.2"},
        {"90 C", {12, 3, 90, true, true}, {}, "0.0", "84.2"},
        {"1000 x 100 mm", {1000, 100, 45, true, true}, {}, "45,690.0", "75,980.0"},
        {"12 x 3 in", {12, 3, 45, false, true}, {}, "12,960.0", "21,550.0"},
        {"113 F", {12, 3, 113, true, false}, {}, "101.2", "168.4"},
        {"89 C in F", {12, 3, fahrenheitFromCelsius(89), true, false}, {}, "15.1", "86.9"},
        {"100 F", {12, 3, 100, true, false}, {}, "109.0", "178.2"},
        {"20 F is raised to 86 F", {12, 3, 20, true, false}, 86.0L, "116.9", "188.2"},
        {"86 F is used as it is", {12, 3, 86, true, false}, {}, "116.9", "188.2"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Rating r = shown(calculateBusbarRating(row.fields));
        EXPECT_EQ(r.failure, "no failure");
        EXPECT_EQ(r.raisedAmbient, row.raised);
        EXPECT_EQ(r.aluminium.shown, row.aluminium);
        EXPECT_EQ(r.copper.shown, row.copper);
    }
}

TEST(BusbarRatingCall, TextsAreWrittenByTheResultTextRule)
{
    const Rating inches = shown(calculateBusbarRating({12, 3, 45, false, true}));
    EXPECT_NEAR(static_cast<double>(inches.aluminium.value), 12958.2, 0.05);
    EXPECT_EQ(inches.aluminium.text, "1.296E4");
    const Rating ninety = shown(calculateBusbarRating({12, 3, 90, true, true}));
    EXPECT_EQ(ninety.aluminium.text, "0.0");
    EXPECT_EQ(ninety.copper.text, "84.2");
}

TEST(BusbarRatingCall, InvalidCrossSectionFailsAfterTheAmbientIsRaised)
{
    const Rating raised = shown(calculateBusbarRating({-2, 3, 20, true, true}));
    EXPECT_EQ(raised.failure, kInvalidOperation);
    EXPECT_EQ(raised.raisedAmbient, 30.0L);
    const Rating plain = shown(calculateBusbarRating({-2, 3, 45, true, true}));
    EXPECT_EQ(plain.failure, kInvalidOperation);
    EXPECT_FALSE(plain.raisedAmbient);
}

using RunCall = BusbarRunResult (*)(const BusbarRunFields &);

BusbarRunFields run(long double length, long double current,
                    BusbarFields bar = {12, 3, 45, true, true},
                    Circuit circuit = Circuit::SingleConductor)
{
    return {bar, length, current, circuit};
}

TEST(BusbarRunCalls, WorkedValues)
{
    const RunCall dissipation = calculateBusbarDissipation;
    const RunCall voltDrop = calculateBusbarVoltageDrop;
    const BusbarFields inches{12.0L / 25.4L, 3.0L / 25.4L, 45, false, true};
    const struct {
        const char *name;
        RunCall call;
        BusbarRunFields fields;
        const std::string &warning;
        bool aluminiumOver, copperOver;
        const char *aluminium, *copper; // as the fields show them
    } rows[] = {
        {"dissipation, 1 m, 80 A", dissipation, run(1, 80), kNoWarning, false, false, "4.70", "3.10"},
        {"dissipation, 120 A", dissipation, run(1, 120), kAluminiumWarning, true, false, "10.50", "6.90"},
        {"dissipation, 200 A", dissipation, run(1, 200), kBothWarning, true, true, "29.10", "19.20"},
        {"dissipation, 10 m, 1000 A", dissipation, run(10, 1000), kBothWarning, true, true,
         "7,278.00", "4,789.00"},
        {"dissipation, -1 m", dissipation, run(-1, 80), kNoWarning, false, false, "-4.70", "-3.10"},
        {"dissipation, 1 ft of 12 x 3 mm in inches", dissipation, run(1, 80, inches), kNoWarning,
         false, false, "1.40", "0.90"},
        {"voltage drop, single bar", voltDrop, run(1, 80), kNoWarning, false, false, "0.058", "0.038"},
        {"voltage drop, single phase", voltDrop,
         run(1, 80, {12, 3, 45, true, true}, Circuit::SinglePhase), kNoWarning, false, false,
         "0.116", "0.077"},
        {"voltage drop, three phase", voltDrop,
         run(1, 80, {12, 3, 45, true, true}, Circuit::ThreePhase), kNoWarning, false, false,
         "0.101", "0.066"},
        {"voltage drop, 120 A", voltDrop, run(1, 120), kAluminiumWarning, true, false, "0.087", "0.057"},
        {"voltage drop, 200 A", voltDrop, run(1, 200), kBothWarning, true, true, "0.146", "0.096"},
        {"voltage drop, -1 m", voltDrop, run(-1, 80), kNoWarning, false, false, "-.058", "-.038"},
        {"voltage drop, 1 ft of 12 x 3 mm in inches", voltDrop, run(1, 80, inches), kNoWarning,
         false, false, "0.018", "0.012"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const RunShown r = shown(row.call(row.fields));
        EXPECT_EQ(r.failure, "no failure");
        EXPECT_FALSE(r.raisedAmbient);
        ASSERT_TRUE(r.warnings);
        EXPECT_EQ(r.warnings->line, row.warning);
        EXPECT_EQ(r.warnings->over.aluminium, row.aluminiumOver);
        EXPECT_EQ(r.warnings->over.copper, row.copperOver);
        EXPECT_EQ(r.aluminium.shown, row.aluminium);
        EXPECT_EQ(r.copper.shown, row.copper);
    }
}

TEST(BusbarRunCalls, TextsAreWrittenWithTheWindowsDecimals)
{
    const RunShown watts = shown(calculateBusbarDissipation(run(10, 1000)));
    EXPECT_EQ(watts.aluminium.text, "7278.0");
    EXPECT_EQ(watts.copper.text, "4789.0");
    EXPECT_NEAR(static_cast<double>(watts.aluminium.value), 7277.8, 0.05);
    const RunShown volts = shown(
        calculateBusbarVoltageDrop(run(100, 80, {12, 3, 45, true, true}, Circuit::SinglePhase)));
    EXPECT_EQ(volts.aluminium.text, "11.640");
    EXPECT_EQ(volts.copper.text, "7.662");
}

TEST(BusbarRunCalls, LowAmbientIsRaisedBeforeTheBarIsRated)
{
    for (RunCall call : {calculateBusbarDissipation, calculateBusbarVoltageDrop}) {
        // 110 A exceeds the aluminium rating of 101.2 A at 113 F (45 C) ...
        const RunShown hot = shown(call(run(1, 110, {12, 3, 113, true, false})));
        EXPECT_FALSE(hot.raisedAmbient);
        ASSERT_TRUE(hot.warnings);
        EXPECT_EQ(hot.warnings->line, kAluminiumWarning);
        // ... but not its 116.9 A at 86 F (30 C), to which 20 F is raised.
        const RunShown cold = shown(call(run(1, 110, {12, 3, 20, true, false})));
        EXPECT_EQ(cold.raisedAmbient, 86.0L);
        ASSERT_TRUE(cold.warnings);
        EXPECT_EQ(cold.warnings->line, kNoWarning);
        EXPECT_FALSE(cold.warnings->over.aluminium);
    }
}

TEST(BusbarRunCalls, LongerBar)
{
    EXPECT_EQ(shown(calculateBusbarDissipation(run(1.25L, 80))).aluminium.shown, "5.80");
    EXPECT_EQ(shown(calculateBusbarVoltageDrop(run(1.25L, 80))).aluminium.shown, "0.073");
}

TEST(BusbarRunCalls, FailuresKeepWhatCameBeforeThem)
{
    const struct {
        const char *name;
        BusbarRunFields fields;
        bool warned; // the warnings were known before the failure
        const char *error;
    } rows[] = {
        {"zero width", run(1, 80, {0, 3, 45, true, true}), true, kDivisionByZero},
        {"zero thickness", run(1, 80, {12, 0, 45, true, true}), true, kDivisionByZero},
        {"zero width and length", run(0, 80, {0, 3, 45, true, true}), true, kInvalidOperation},
        {"negative cross-section", run(1, 500, {-2, 3, 45, true, true}), false, kInvalidOperation},
        {"negative cross-section, low ambient", run(1, 500, {-2, 3, 20, true, true}), false,
         kInvalidOperation},
    };
    for (RunCall call : {calculateBusbarDissipation, calculateBusbarVoltageDrop}) {
        for (const auto &row : rows) {
            SCOPED_TRACE(row.name);
            const RunShown r = shown(call(row.fields));
            EXPECT_EQ(r.failure, row.error);
            EXPECT_EQ(r.raisedAmbient.has_value(), row.fields.bar.ambient < 30.0L);
            ASSERT_EQ(r.warnings.has_value(), row.warned);
            if (row.warned) {
                // A bar of no cross-section has no rating: 80 A exceeds both.
                EXPECT_EQ(r.warnings->line, kBothWarning);
                EXPECT_TRUE(r.warnings->over.aluminium);
                EXPECT_TRUE(r.warnings->over.copper);
            }
            EXPECT_TRUE(r.aluminium.text.empty());
        }
    }
}

} // namespace
} // namespace kelvara
