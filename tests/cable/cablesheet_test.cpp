// The cable sheets: the size as listed without its padding, each choice under the text the
// window gives it, and a negative drop marked.

#include "cable/cablesheet.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

TEST(CableSheet, RatingListsTheChoicesAsTheWindowNamesThem)
{
    struct Case {
        AmbientChoice ambient;
        Installation installation;
        const char *ambientText;
        const char *installationText;
    };
    for (const Case &c : {Case{AmbientChoice::Celsius30, Installation::FreeAir,
                               "30 Degrees C (86F)", "In Free Air"},
                          Case{AmbientChoice::Celsius55, Installation::Enclosed,
                               "55 Degrees C (131F)", "Enclosed"}}) {
        const ResultSheet sheet = cableRatingSheet("   6 mm", c.ambient, c.installation, "41");
        EXPECT_EQ(sheet.title, "PVC Cable Rating");
        ASSERT_EQ(sheet.inputs.size(), 3u);
        EXPECT_EQ(sheet.inputs[0].value, "6 mm");
        EXPECT_EQ(sheet.inputs[1].label, "Ambient temperature");
        EXPECT_EQ(sheet.inputs[1].value, c.ambientText);
        EXPECT_EQ(sheet.inputs[2].value, c.installationText);
        ASSERT_EQ(sheet.results.size(), 1u);
        EXPECT_EQ(sheet.results[0].label, "Current Rating (Ampacity)");
        EXPECT_EQ(sheet.results[0].unit, "A");
        EXPECT_EQ(sheet.results[0].value, "41");
    }
}

TEST(CableSheet, DropHasItsUnitsCircuitAndNegativeMark)
{
    const ResultSheet sheet = cableDropSheet(
        {.size = " 1/0 AWG", .length = "10", .current = "20", .circuit = Circuit::ThreePhase},
        "-1.5", true);
    EXPECT_EQ(sheet.title, " Copper Cable Voltage Drop");
    ASSERT_EQ(sheet.inputs.size(), 4u);
    EXPECT_EQ(sheet.inputs[0].value, "1/0 AWG");
    EXPECT_EQ(sheet.inputs[1].label + "|" + sheet.inputs[1].unit, "Cable Length|M");
    EXPECT_EQ(sheet.inputs[2].label + "|" + sheet.inputs[2].unit, "Current|Amp");
    EXPECT_EQ(sheet.inputs[3].value, "Three Phase");
    ASSERT_EQ(sheet.results.size(), 1u);
    EXPECT_EQ(sheet.results[0].label + "|" + sheet.results[0].unit, "Voltage Drop|mV");
    EXPECT_EQ(sheet.results[0].warning, "red: " + std::string(kNegativeDrop));
    EXPECT_EQ(sheet.results[0].verdict.words, kNegativeDrop);
    EXPECT_EQ(cableDropSheet({}, "1.5", false).results[0].warning, "");
    EXPECT_FALSE(cableDropSheet({}, "1.5", false).results[0].verdict.fails);
    EXPECT_EQ(cableDropSheet({}, "1.5", false).inputs[3].value, "Single Cable");
}

} // namespace
} // namespace kelvara
