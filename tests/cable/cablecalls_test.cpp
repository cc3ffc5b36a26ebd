// The cable windows' one call each: the choices and fields in, the texts the windows show out.
// The ratings and drops themselves are worked row by row in cablemodel_test.cpp.

#include "cable/cablemodel.h"
#include "core/errors.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

TEST(CableRatingCall, WorkedValues)
{
    using A = AmbientChoice;
    using I = Installation;
    const struct {
        const char *name;
        CableRatingChoice choice;
        double amps;
        const char *text;
    } rows[] = {
        {" 6 mm, 45 C, enclosed", {1, A::Celsius45, I::Enclosed}, 25.452, "25"},
        {"240 mm, 30 C, enclosed", {12, A::Celsius30, I::Enclosed}, 318.756, "319"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const CableRatingResult r = calculateCableRating(row.choice);
        EXPECT_NEAR(static_cast<double>(r.amps), row.amps, 5E-4);
        EXPECT_EQ(r.text, row.text);
    }
}

TEST(CableVoltDropCall, WorkedValues)
{
    const struct {
        const char *name;
        CableVoltDropFields fields;
        const char *shown;
    } rows[] = {
        {" 6 mm, 1 m, 10 A, three phase", {1, 1, 10, Circuit::ThreePhase}, "67.55"},
        {"14 AWG, 30 m, 16 A, single phase", {13, 30, 16, Circuit::SinglePhase}, "9,120.00"},
        // 0.0951 mV/A/m × 0.5 m × 3 A = 0.14265 mV.
        {"240 mm, 0.5 m, 3 A, single cable", {12, 0.5L, 3, Circuit::SingleConductor}, "0.14"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(calculateCableVoltDrop(row.fields).shown, row.shown);
    }
    EXPECT_NEAR(static_cast<double>(calculateCableVoltDrop({1, 1, 10, Circuit::ThreePhase}).millivolts),
                67.548, 1E-9);
}

TEST(CableCalls, NoSizeChosenOrDropTooLargeFails)
{
    EXPECT_THROW(calculateCableRating({-1, AmbientChoice::Celsius45, Installation::FreeAir}),
                 RangeError);
    EXPECT_THROW(calculateCableVoltDrop({-1, 1, 10, Circuit::SingleConductor}), RangeError);
    try {
        calculateCableVoltDrop({13, 1E4000L, 1E4000L, Circuit::SingleConductor});
        ADD_FAILURE() << "no overflow";
    } catch (const FloatError &error) {
        EXPECT_STREQ(error.what(), kOverflow);
    }
}

} // namespace
} // namespace kelvara
