// The cable windows' one call each, with the worked values the window tests see.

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
        const char *text;
    } rows[] = {
        {" 6 mm, 45 C, enclosed", {1, A::Celsius45, I::Enclosed}, "25"},
        {" 4 mm, 45 C, enclosed", {0, A::Celsius45, I::Enclosed}, "20"},
        {" 4 mm, 30 C, enclosed", {0, A::Celsius30, I::Enclosed}, "25"},
        {" 4 mm, 55 C, enclosed", {0, A::Celsius55, I::Enclosed}, "16"},
        {"240 mm, 30 C, enclosed", {12, A::Celsius30, I::Enclosed}, "319"},
        {"240 mm, 30 C, free air", {12, A::Celsius30, I::FreeAir}, "526"},
        {" 8 AWG, 45 C, free air", {16, A::Celsius45, I::FreeAir}, "57"},
        {" 4/0 AWG, 55 C, enclosed", {25, A::Celsius55, I::Enclosed}, "146"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const CableRatingResult r = calculateCableRating(row.choice);
        EXPECT_EQ(r.text, row.text);
        EXPECT_NEAR(static_cast<double>(r.amps), std::stod(row.text), 0.5);
    }
}

TEST(CableVoltDropCall, WorkedValues)
{
    const struct {
        const char *name;
        CableVoltDropFields fields;
        const char *shown;
    } rows[] = {
        {" 6 mm, 1 m, 10 A, single cable", {1, 1, 10, Circuit::SingleConductor}, "39.00"},
        {" 6 mm, 1 m, 10 A, single phase", {1, 1, 10, Circuit::SinglePhase}, "78.00"},
        {" 6 mm, 1 m, 10 A, three phase", {1, 1, 10, Circuit::ThreePhase}, "67.55"},
        {"14 AWG, 30 m, 16 A, single phase", {13, 30, 16, Circuit::SinglePhase}, "9,120.00"},
        {" 4 mm, 100 m, 10 A, three phase", {0, 100, 10, Circuit::ThreePhase}, "10,392.00"},
        {"240 mm, 0.5 m, 3 A, single cable", {12, 0.5L, 3, Circuit::SingleConductor}, "0.14"},
        {"zero current", {5, 12, 0, Circuit::SinglePhase}, "0.00"},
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
