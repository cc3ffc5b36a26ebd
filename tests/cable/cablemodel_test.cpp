#include "cable/cablemodel.h"
#include "core/errors.h"
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace kelvara {
namespace {

struct RatingRow {
    const char *size;
    int amps30, amps45, amps55;
};

// The published free-air ratings, in list order.
const RatingRow kPublishedRatings[] = {
    {" 4 mm", 42, 33, 26},       {" 6 mm", 53, 42, 33},       {"10 mm", 73, 58, 45},
    {"16 mm", 98, 78, 60},       {"25 mm", 128, 102, 79},     {"35 mm", 157, 126, 97},
    {"50 mm", 197, 157, 121},    {"70 mm", 244, 195, 150},    {"95 mm", 291, 232, 179},
    {"120 mm", 343, 273, 211},   {"150 mm", 390, 311, 240},   {"185 mm", 446, 356, 275},
    {"240 mm", 526, 420, 324},   {"14 AWG", 30, 24, 20},      {"12 AWG", 35, 28, 23},
    {"10 AWG", 50, 41, 33},      {" 8 AWG", 70, 57, 40},      {" 6 AWG", 95, 77, 63},
    {" 4 AWG", 125, 102, 83},    {" 3 AWG", 145, 118, 97},    {" 2 AWG", 170, 139, 113},
    {" 1 AWG", 195, 159, 130},   {" 1/0 AWG", 230, 188, 154}, {" 2/0 AWG", 265, 217, 177},
    {" 3/0 AWG", 310, 254, 207}, {" 4/0 AWG", 360, 295, 241},
};

struct VoltDropRow {
    const char *size;
    double millivolts;
};

// The published copper drops, mV/A/m, in list order.
const VoltDropRow kPublishedVoltDrops[] = {
    {" 4 mm", 6.0},      {" 6 mm", 3.9},      {"10 mm", 2.3},      {"16 mm", 1.45},
    {"25 mm", 0.85},     {"35 mm", 0.65},     {"50 mm", 0.48},     {"70 mm", 0.335},
    {"95 mm", 0.251},    {"120 mm", 0.192},   {"150 mm", 0.156},   {"185 mm", 0.125},
    {"240 mm", 0.0951},  {"14 AWG", 9.5},     {"12 AWG", 6.0},     {"10 AWG", 3.76},
    {" 8 AWG", 2.37},    {" 6 AWG", 1.49},    {" 4 AWG", 0.935},   {" 3 AWG", 0.737},
    {" 2 AWG", 0.591},   {" 1 AWG", 0.469},   {" 1/0 AWG", 0.372}, {" 2/0 AWG", 0.29},
    {" 3/0 AWG", 0.234}, {" 4/0 AWG", 0.185},
};

void expectRangeCheckError(const std::function<void()> &operation)
{
    try {
        operation();
        ADD_FAILURE() << "no error raised";
    } catch (const RangeError &error) {
        EXPECT_STREQ(error.what(), "Range check error");
    }
}

TEST(CableRatingTable, MatchesThePublishedRatingsRowByRow)
{
    ASSERT_EQ(CableRatingTable.size(), std::size(kPublishedRatings));
    for (std::size_t i = 0; i < CableRatingTable.size(); ++i) {
        const RatingRow &want = kPublishedRatings[i];
        const CableRatingEntry &row = CableRatingTable[i];
        SCOPED_TRACE(want.size);
        EXPECT_EQ(row.SizeText, want.size);
        EXPECT_LE(row.SizeText.size(), kMaxSizeTextLength);
        EXPECT_EQ(row.Amps30C, want.amps30);
        EXPECT_EQ(row.Amps45C, want.amps45);
        EXPECT_EQ(row.Amps55C, want.amps55);
    }
}

TEST(CableVoltDropTable, MatchesThePublishedDropsRowByRow)
{
    ASSERT_EQ(CableVoltDropTable.size(), std::size(kPublishedVoltDrops));
    for (std::size_t i = 0; i < CableVoltDropTable.size(); ++i) {
        const VoltDropRow &want = kPublishedVoltDrops[i];
        SCOPED_TRACE(want.size);
        EXPECT_EQ(CableVoltDropTable[i].SizeText, want.size);
        EXPECT_EQ(CableVoltDropTable[i].MilliVoltsPerAmpMetre, want.millivolts);
    }
}

struct RatingCase {
    int size;
    AmbientChoice ambient;
    Installation installation;
    const char *text;
};

TEST(CableRating, WorkedValues)
{
    using enum AmbientChoice;
    using enum Installation;
    const RatingCase cases[] = {
        {1, Celsius45, FreeAir, "42"},   // " 6 mm"
        {1, Celsius45, Enclosed, "25"},  // 25.452
        {0, Celsius45, Enclosed, "20"},  // 19.998
        {12, Celsius30, Enclosed, "319"}, // 318.756
        {0, Celsius30, Enclosed, "25"},  // 25.452
        {0, Celsius55, Enclosed, "16"},  // 15.756
        {16, Celsius30, FreeAir, "70"},  // " 8 AWG"
        {16, Celsius45, FreeAir, "57"},
        {16, Celsius55, FreeAir, "40"},
        {12, Celsius30, FreeAir, "526"}, // the largest rating
        {13, Celsius55, Enclosed, "12"}, // "14 AWG": 12.12
        {25, Celsius55, Enclosed, "146"}, // " 4/0 AWG": 146.046
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(CableRatingTable[static_cast<std::size_t>(c.size)].SizeText) + " "
                     + c.text);
        EXPECT_EQ(ratingText(cableRating(c.size, c.ambient, c.installation)), c.text);
    }
}

TEST(CableRating, NoRatingHasMoreThanThreeDigits)
{
    for (int size = 0; size < 26; ++size) {
        for (const AmbientChoice ambient :
             {AmbientChoice::Celsius30, AmbientChoice::Celsius45, AmbientChoice::Celsius55}) {
            for (const Installation installation : {Installation::FreeAir, Installation::Enclosed}) {
                const long double amps = cableRating(size, ambient, installation);
                EXPECT_GT(amps, 0.0L);
                EXPECT_LE(amps, 526.0L);
                EXPECT_LE(ratingText(amps).size(), 3u);
            }
        }
    }
}

TEST(CableRating, WholeAmperesRoundHalvesAwayFromZero)
{
    const std::pair<long double, const char *> cases[] = {
        {0.0L, "0"},   {0.4999L, "0"},  {0.5L, "1"},     {2.5L, "3"},
        {151.5L, "152"}, {318.756L, "319"}, {1234.4L, "1234"}, {-2.5L, "-3"},
    };
    for (const auto &[amps, text] : cases)
        EXPECT_EQ(ratingText(amps), text) << static_cast<double>(amps);
}

TEST(CableRating, SizeOrChoiceOutsideTheTableIsARangeCheckError)
{
    expectRangeCheckError([] { cableRating(-1, AmbientChoice::Celsius45, Installation::FreeAir); });
    expectRangeCheckError([] { cableRating(26, AmbientChoice::Celsius45, Installation::FreeAir); });
    expectRangeCheckError(
        [] { cableRating(1, static_cast<AmbientChoice>(-1), Installation::FreeAir); });
    expectRangeCheckError(
        [] { cableRating(1, static_cast<AmbientChoice>(3), Installation::FreeAir); });
    expectRangeCheckError(
        [] { cableRating(1, AmbientChoice::Celsius45, static_cast<Installation>(2)); });
    EXPECT_EQ(cableRatingRow(25).SizeText, " 4/0 AWG");
}

TEST(CableSizeIndex, TypedSizesIgnoreSurroundingBlanksAndCase)
{
    const struct {
        const char *typed;
        int index;
    } cases[] = {
        {"4 mm", 0},       {" 6 mm", 1},   {"6 MM  ", 1},     {"240 mm", 12}, {"14 AWG", 13},
        {"8 awg", 16},     {"1 AWG", 21},  {"1/0 AWG", 22},   {" 4/0 Awg ", 25},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cableSizeIndex(c.typed), c.index) << c.typed;
}

TEST(CableSizeIndex, TextsNamingNoSizeAreRefused)
{
    // A size is not matched by a part of it, nor by a number no size has.
    for (const char *typed : {"", "   ", "7 mm", "mm", "AWG", "1/0 mm", "95 mm 3"})
        EXPECT_THROW(cableSizeIndex(typed), RangeError) << '"' << typed << '"';
}

struct VoltDropCase {
    int size;
    long double length, current;
    Circuit circuit;
    const char *shown; // as the two-decimal result field shows it
};

TEST(CableVoltDrop, WorkedValues)
{
    using enum Circuit;
    const VoltDropCase cases[] = {
        {1, 1, 10, SingleConductor, "39.00"},     // " 6 mm"
        {1, 1, 10, SinglePhase, "78.00"},
        {1, 1, 10, ThreePhase, "67.55"},      // 67.548
        {13, 30, 16, SinglePhase, "9,120.00"}, // "14 AWG"
        {0, 100, 10, SingleConductor, "6,000.00"}, // " 4 mm"
        {0, 100, 10, ThreePhase, "10,392.00"}, // 1.732, not the root of 3 (10,392.30)
        {12, 250, 400, ThreePhase, "16,471.32"}, // "240 mm"
        {1, 0, 10, ThreePhase, "0.00"},
        {1, 1, 0, SinglePhase, "0.00"},
        {1, -1, 10, SingleConductor, "-39.00"},
        {1, 2, -10, SinglePhase, "-156.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(formatNumber(cableVoltDrop(c.size, c.length, c.current, c.circuit), 2),
                  c.shown);
    }
}

TEST(CableVoltDrop, CircuitFactors)
{
    EXPECT_EQ(circuitFactor(Circuit::SingleConductor), 1.0L);
    EXPECT_EQ(circuitFactor(Circuit::SinglePhase), 2.0L);
    EXPECT_EQ(circuitFactor(Circuit::ThreePhase), 1.732L);
    // The drop is unrounded: mV/A/m × length × current, then the factor. "25 mm": 0.85 × 3.3 ×
    // 7.1 × 1.732 = 34.493646 mV, not the 34.49 the field shows.
    EXPECT_NEAR(static_cast<double>(cableVoltDrop(4, 3.3L, 7.1L, Circuit::ThreePhase)), 34.493646,
                1E-9);
}

TEST(CableVoltDrop, FailuresCarryTheUsersText)
{
    expectRangeCheckError([] { cableVoltDrop(-1, 1, 10, Circuit::SingleConductor); });
    expectRangeCheckError([] { cableVoltDrop(26, 1, 10, Circuit::SingleConductor); });
    expectRangeCheckError([] { cableVoltDrop(1, 1, 10, static_cast<Circuit>(3)); });
    for (const auto &[length, current] :
         {std::pair{1E3000L, 1E3000L}, std::pair{1E4932L, 0.0L}, std::pair{-1E3000L, 1E3000L}}) {
        try {
            cableVoltDrop(0, length, current, Circuit::SingleConductor);
            ADD_FAILURE() << "no overflow raised";
        } catch (const FloatError &error) {
            EXPECT_STREQ(error.what(), "Floating point overflow");
        }
    }
    // Just inside the range, the single-phase doubling is what overflows.
    EXPECT_THROW(cableVoltDrop(13, 1E4931L, 1.0L, Circuit::SinglePhase), FloatError);
}

// A size as an engineer writes it: its number with or without its unit; a bare number that both
// families have is refused rather than guessed.
TEST(CableSizeText, TheShortFormsNameTheListedSize)
{
    const struct {
        const char *typed;
        const char *size; // "" when refused
    } cases[] = {
        {"95 mm", "95 mm"},   {"95", "95 mm"},          {"95mm", "95 mm"},   {"95 mm2", "95 mm"},
        {"95 MM\u00b2", "95 mm"}, {"1/0", " 1/0 AWG"}, {"1/0awg", " 1/0 AWG"}, {"14", "14 AWG"},
        {"6 awg", " 6 AWG"},  {"6mm", " 6 mm"},         {"6", ""},           {"96", ""},
        {"95 awg", ""},       {"14 mm", ""},            {"mm", ""},          {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        if (!*c.size) {
            EXPECT_THROW(cableSizeIndex(c.typed), RangeError);
            continue;
        }
        EXPECT_EQ(CableRatingTable[static_cast<std::size_t>(cableSizeIndex(c.typed))].SizeText,
                  c.size);
    }
    try {
        cableSizeIndex("6");
    } catch (const RangeError &e) {
        EXPECT_STREQ(e.what(), "\"6\" names both 6 mm and 6 AWG: write which");
    }
}

} // namespace
} // namespace kelvara
