// The size for a load, against figures worked by hand from the rating and drop tables.

#include "cable/cablesizing.h"
#include "core/errors.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

namespace kelvara {
namespace {

std::string sizeName(int index)
{
    std::string text(CableRatingTable[static_cast<std::size_t>(index)].SizeText);
    return text.substr(text.find_first_not_of(' '));
}

TEST(CableSizing, TheSmallestSizeThatCarriesTheLoadWithinTheDrop)
{
    const struct {
        const char *what;
        CableSizingInputs inputs;
        const char *size; // "" when none suffices
        SizeDecider decidedBy;
        const char *smallerFails; // why the next smaller size fails
    } cases[] = {
        // 150 A at 30 °C: 35 mm carries 157 A; its drop 0.65 × 20 × 150 × 1.732 mV is 0.84 %.
        {"rating decides", {150, Circuit::ThreePhase, 20, AmbientChoice::Celsius30,
                            Installation::FreeAir, 400, 5, CableFamily::Metric},
         "35 mm", SizeDecider::Rating, "its rating of 128 A is below 150 A"},
        // 200 m: 50 mm drops 0.48 × 200 × 150 × 1.732 mV = 6.24 % of 400 V; 70 mm 4.35 %.
        {"drop decides", {150, Circuit::ThreePhase, 200, AmbientChoice::Celsius30,
                          Installation::FreeAir, 400, 5, CableFamily::Metric},
         "70 mm", SizeDecider::VoltageDrop, "its drop of 6.24 % is above 5 %"},
        // 100 m: 25 mm fails both (128 A, 5.52 %), 35 mm passes both (4.22 %).
        {"both at once", {150, Circuit::ThreePhase, 100, AmbientChoice::Celsius30,
                          Installation::FreeAir, 400, 5, CableFamily::Metric},
         "35 mm", SizeDecider::Both,
         "its rating of 128 A is below 150 A and its drop of 5.52 % is above 5 %"},
        // Enclosed at 45 °C, AWG: 1/0 carries 188 × 0.606 = 113.9 A; 1 AWG 96.4 A.
        {"AWG enclosed at 45 °C", {100, Circuit::SinglePhase, 10, AmbientChoice::Celsius45,
                                   Installation::Enclosed, 230, 3, CableFamily::Awg},
         "1/0 AWG", SizeDecider::Rating, "its rating of 96 A is below 100 A"},
        // At 55 °C: 35 mm 97 A, 50 mm 121 A.
        {"55 °C", {100, Circuit::ThreePhase, 10, AmbientChoice::Celsius55, Installation::FreeAir,
                   400, 5, CableFamily::Metric},
         "50 mm", SizeDecider::Rating, "its rating of 97 A is below 100 A"},
        // A current equal to a size's rating is carried.
        {"boundary", {157, Circuit::SingleConductor, 1, AmbientChoice::Celsius30,
                      Installation::FreeAir, 400, 5, CableFamily::Metric},
         "35 mm", SizeDecider::Rating, "its rating of 128 A is below 157 A"},
        // 600 A is more than 240 mm carries (526 A).
        {"none suffices", {600, Circuit::ThreePhase, 10, AmbientChoice::Celsius30,
                           Installation::FreeAir, 400, 5, CableFamily::Metric},
         "", SizeDecider::Rating, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const CableSizing sizing = sizeCable(c.inputs);
        EXPECT_EQ(sizing.sizes.size(), 13u);
        if (!*c.size) {
            EXPECT_FALSE(sizing.chosen);
            EXPECT_EQ(sizeName(sizing.sizes.back().sizeIndex), "240 mm");
            EXPECT_FALSE(sizing.sizes.back().check.carriesCurrent);
            continue;
        }
        ASSERT_TRUE(sizing.chosen);
        const CableSizeCandidate &chosen = sizing.sizes[*sizing.chosen];
        EXPECT_EQ(sizeName(chosen.sizeIndex), c.size);
        EXPECT_TRUE(chosen.passes());
        EXPECT_EQ(sizing.decidedBy, c.decidedBy);
        ASSERT_GT(*sizing.chosen, 0u);
        const CableSizeCandidate &smaller = sizing.sizes[*sizing.chosen - 1];
        EXPECT_FALSE(smaller.passes());
        EXPECT_EQ(cableFailureText(smaller, c.inputs), c.smallerFails);
        EXPECT_EQ(cableFailureText(chosen, c.inputs), "");
    }
}

TEST(CableSizing, TheFiguresAreTheRatingAndDropWindowsFigures)
{
    const CableSizingInputs inputs{150, Circuit::ThreePhase, 200, AmbientChoice::Celsius45,
                                   Installation::Enclosed, 415, 4, CableFamily::Metric};
    for (const CableSizeCandidate &size : sizeCable(inputs).sizes) {
        EXPECT_EQ(size.rating, calculateCableRating({size.sizeIndex, AmbientChoice::Celsius45,
                                                     Installation::Enclosed})
                                   .amps);
        EXPECT_EQ(size.dropMillivolts,
                  calculateCableVoltDrop({size.sizeIndex, 200, 150, Circuit::ThreePhase})
                      .millivolts);
    }
}

TEST(CableSizing, ImpossibleInputsAreRefused)
{
    for (const CableSizingInputs &inputs :
         {CableSizingInputs{.current = 0, .length = 10}, CableSizingInputs{.current = 10},
          CableSizingInputs{.current = 10, .length = 10, .voltage = 0},
          CableSizingInputs{.current = 10, .length = 10, .maxDropPercent = 0},
          CableSizingInputs{.current = 10, .length = 10, .maxDropPercent = 120}})
        EXPECT_THROW(sizeCable(inputs), RangeError);
}

// A drop equal to the permitted one is within it: the size whose drop decided keeps it when the
// limit is set to its very drop, and loses it just below.
TEST(CableSizing, ADropOnItsLimitPasses)
{
    CableSizingInputs inputs{
        150, Circuit::ThreePhase, 200, AmbientChoice::Celsius30, Installation::FreeAir, 400,
        5,   CableFamily::Metric};
    const CableSizing byDrop = sizeCable(inputs);
    ASSERT_TRUE(byDrop.chosen);
    const CableSizeCandidate &chosen = byDrop.sizes[*byDrop.chosen];
    inputs.maxDropPercent = chosen.dropPercent;
    const CableSizing onLimit = sizeCable(inputs);
    ASSERT_TRUE(onLimit.chosen);
    EXPECT_EQ(onLimit.sizes[*onLimit.chosen].sizeIndex, chosen.sizeIndex);
    EXPECT_TRUE(onLimit.sizes[*onLimit.chosen].check.dropWithin);
    inputs.maxDropPercent = std::nextafter(chosen.dropPercent, 0.0L);
    const CableSizing below = sizeCable(inputs);
    ASSERT_TRUE(below.chosen);
    EXPECT_GT(below.sizes[*below.chosen].sizeIndex, chosen.sizeIndex);
}

} // namespace
} // namespace kelvara
