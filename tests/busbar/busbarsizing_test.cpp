// The bar for a current, against a search of the table with the rating formula written out
// here: the least section whose rating is at least the current.

#include "busbar/busbarsizing.h"
#include "core/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kelvara {
namespace {

// The ratings of one bar per phase, written out from the model's statement: aluminium
// 5.03 √(W²T + WT²) √((90 − θ)/60), copper 8.1 √(W²T + WT²) √((105 − θ)/75), W and T in mm,
// θ in °C and at least 30.
double referenceRating(long double width, long double thickness, double ambient,
                       BarMaterial material)
{
    const double theta = std::max(ambient, 30.0);
    const double w = static_cast<double>(width), t = static_cast<double>(thickness);
    const double section = std::sqrt(w * w * t + w * t * t);
    return material == BarMaterial::Aluminium ? 5.03 * section * std::sqrt((90 - theta) / 60)
                                              : 8.1 * section * std::sqrt((105 - theta) / 75);
}

TEST(BusbarSizing, TheLeastSectionThatCarriesTheCurrent)
{
    for (const double ambient : {20.0, 45.0, 60.0})
        for (const double current : {150.0, 800.0, 2500.0, 4000.0})
            for (const BarMaterial material : {BarMaterial::Aluminium, BarMaterial::Copper}) {
                SCOPED_TRACE(std::to_string(current) + " A at " + std::to_string(ambient));
                const BusbarSizingInputs inputs{.current = current, .ambient = ambient};
                const BusbarSizing sizing = sizeBusbar(inputs);
                const std::vector<StandardBar> &bars = standardBars(true);
                std::optional<std::size_t> expected;
                for (std::size_t i = 0; i < bars.size() && !expected; ++i)
                    if (referenceRating(bars[i].width, bars[i].thickness, ambient, material)
                        >= current * (1 + 1e-12))
                        expected = i;
                const BusbarMaterialChoice &choice = material == BarMaterial::Aluminium
                                                         ? sizing.aluminium
                                                         : sizing.copper;
                ASSERT_EQ(choice.chosen.has_value(), expected.has_value());
                if (!expected)
                    continue;
                EXPECT_EQ(sizing.candidates[*choice.chosen].bar, *expected);
                const double rating = static_cast<double>(
                    materialValue(sizing.candidates[*choice.chosen].rating, material));
                EXPECT_NEAR(rating,
                            referenceRating(bars[*expected].width, bars[*expected].thickness,
                                            ambient, material),
                            1e-9 * rating);
            }
}

// 800 A of copper at 45 °C needs W²T + WT² ≥ 12,193 mm³: 80 × 2 mm (13,120) is the least
// section; 40 × 4 mm, of the same section, carries 607.9 A and is no smaller bar: the next smaller
// is the largest of the sections below, 50 × 3 mm (150 mm²), which carries 646.0 A.
TEST(BusbarSizing, WorkedCaseWithTheNextSmallerBar)
{
    const BusbarSizingInputs inputs{.current = 800, .ambient = 45};
    const BusbarSizing sizing = sizeBusbar(inputs);
    ASSERT_TRUE(sizing.copper.chosen && sizing.copper.smaller);
    const std::vector<StandardBar> &bars = standardBars(true);
    EXPECT_EQ(bars[sizing.candidates[*sizing.copper.chosen].bar].name, "80 \u00d7 2 mm");
    const BusbarCandidate &smaller = sizing.candidates[*sizing.copper.smaller];
    EXPECT_EQ(bars[smaller.bar].name, "50 \u00d7 3 mm");
    EXPECT_EQ(barFailureText(smaller, BarMaterial::Copper, inputs),
              "its rating of 646.0 A is below 800 A");
}

// With a run the drop decides too: a long single bar at a low voltage needs a larger section.
TEST(BusbarSizing, ARunsDropCanDecide)
{
    BusbarSizingInputs inputs{.current = 800, .ambient = 45};
    const BusbarSizing byRating = sizeBusbar(inputs);
    inputs.run = BusbarSizingRun{.length = 30, .circuit = Circuit::ThreePhase, .voltage = 400,
                                 .maxDropPercent = 1};
    const BusbarSizing withRun = sizeBusbar(inputs);
    ASSERT_TRUE(withRun.copper.chosen);
    const BusbarCandidate &chosen = withRun.candidates[*withRun.copper.chosen];
    EXPECT_GT(*withRun.copper.chosen, *byRating.copper.chosen);
    EXPECT_LE(chosen.dropPercent.copper, 1.0L);
    // The bar the rating alone chose fails by its drop alone.
    EXPECT_EQ(barFailureText(withRun.candidates[*byRating.copper.chosen], BarMaterial::Copper,
                             inputs)
                  .rfind("its drop of", 0),
              0u);
    EXPECT_NE(barFailureText(withRun.candidates[*withRun.copper.smaller], BarMaterial::Copper,
                             inputs),
              "");
    // The drop: ρ L / A × I × 1.732 with the copper resistivity the drop window uses.
    const StandardBar &bar = standardBars(true)[chosen.bar];
    const double volts = 1.724e-6 * 30 * 100
                         / static_cast<double>(bar.width / 10 * bar.thickness / 10) * 800 * 1.732;
    EXPECT_NEAR(static_cast<double>(chosen.dropPercent.copper), volts / 400 * 100, 1e-6);
}

// A bar whose rating equals the current carries it; a drop equal to the permitted one is within
// it: the bar passes on both limits.
TEST(BusbarSizing, ABarOnItsLimitsPasses)
{
    BusbarSizingInputs inputs{.current = 800, .ambient = 45};
    inputs.run = BusbarSizingRun{.length = 30, .circuit = Circuit::ThreePhase, .voltage = 400};
    const BusbarSizing sizing = sizeBusbar(inputs);
    const BusbarCandidate &bar = sizing.candidates[*sizing.copper.chosen];
    for (const BarMaterial material : {BarMaterial::Aluminium, BarMaterial::Copper}) {
        SCOPED_TRACE(material == BarMaterial::Aluminium ? "aluminium" : "copper");
        // The current its rating; the permitted drop its drop at that current.
        BusbarSizingInputs onLimits = inputs;
        onLimits.current = materialValue(bar.rating, material);
        const BusbarSizing again = sizeBusbar(onLimits);
        const BusbarCandidate &same = again.candidates[*sizing.copper.chosen];
        onLimits.run->maxDropPercent = materialValue(same.dropPercent, material);
        EXPECT_TRUE(barPasses(same, material, onLimits));
        EXPECT_EQ(barFailureText(same, material, onLimits), "");
        onLimits.current = std::nextafter(onLimits.current, 1e9L);
        EXPECT_EQ(barFailureText(same, material, onLimits).rfind("its rating of", 0), 0u);
        onLimits.current = materialValue(bar.rating, material);
        onLimits.run->maxDropPercent = std::nextafter(onLimits.run->maxDropPercent, 0.0L);
        EXPECT_EQ(barFailureText(same, material, onLimits).rfind("its drop of", 0), 0u);
    }
}

TEST(BusbarSizing, InchBarsAndNoBarThatSuffices)
{
    const BusbarSizing inch = sizeBusbar({.current = 800, .ambient = 113, .celsius = false,
                                          .metric = false});
    ASSERT_TRUE(inch.copper.chosen);
    EXPECT_NE(standardBars(false)[inch.candidates[*inch.copper.chosen].bar].name.find(" in"),
              std::string::npos);
    // 200 × 10 mm of aluminium carries 2,823.1 A at 45 °C: 10 kA needs bars in parallel.
    const BusbarSizing none = sizeBusbar({.current = 10000, .ambient = 45});
    EXPECT_FALSE(none.aluminium.chosen);
    EXPECT_FALSE(none.copper.chosen);
    EXPECT_THROW(sizeBusbar({.current = 0}), RangeError);
    EXPECT_THROW(sizeBusbar({.current = 100, .ambient = 95}), RangeError);
}

} // namespace
} // namespace kelvara
