// The busbar sheets: the inputs labelled in the units the switches choose, the results in the
// run's unit, red results marked, the warning line and the circuit where they belong.

#include "busbar/busbarsheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvara {
namespace {

// Flattens each row to "label|unit" so a whole row list compares against one vector of strings in
// a single check; the values are left out here and checked on their own.
std::vector<std::string> labelsAndUnits(const std::vector<SheetRow> &rows)
{
    std::vector<std::string> texts;
    for (const SheetRow &row : rows)
        texts.push_back(row.label + "|" + row.unit);
    return texts;
}

// One setting of the two unit switches, with the run inputs it should give; the name labels the
// case in failure output and in the generated test name.
struct UnitsCase {
    const char *name;
    bool metric;
    bool celsius;
    std::vector<std::string> runInputs; // label|unit, in the windows' tab order
};

// gtest calls this overload to print a failing parameter, so a failure shows the case name rather
// than the struct's raw bytes.
void PrintTo(const UnitsCase &c, std::ostream *os)
{
    *os << c.name;
}

class BusbarSheetUnits : public testing::TestWithParam<UnitsCase> {};

TEST_P(BusbarSheetUnits, InputsAreLabelledInTheChosenUnits)
{
    const UnitsCase &c = GetParam();
    // Every case types the same text; only the switches vary. The values at rows 0 and 3 are still
    // "12.0" and "80", so a switch changes labels and units but never the typed text.
    const BusbarSheetInputs inputs{.width = "12.0",
                                   .thickness = "3.0",
                                   .ambient = "45",
                                   .length = "1.0",
                                   .current = "80",
                                   .metric = c.metric,
                                   .celsius = c.celsius};
    // Empty results are passed because the input rows depend only on the inputs.
    const ResultSheet run = busbarRunSheet(BusbarRunKind::Dissipation, inputs, {});
    EXPECT_EQ(labelsAndUnits(run.inputs), c.runInputs);
    // The rating has no length and no current; the others as the run's.
    std::vector<std::string> ratingInputs = c.runInputs;
    // Removes indices 2 and 3, Length and Current. For example, the metric list becomes Width|mm,
    // Thickness|mm, Ambient Temp|C.
    ratingInputs.erase(ratingInputs.begin() + 2, ratingInputs.begin() + 4);
    EXPECT_EQ(labelsAndUnits(busbarRatingSheet(inputs, {}).inputs), ratingInputs);
    EXPECT_EQ(run.inputs[0].value, "12.0");
    EXPECT_EQ(run.inputs[3].value, "80");
}

// The third case shows the two switches acting apart: width and length follow the metric switch,
// and the temperature unit follows the Celsius switch alone.
INSTANTIATE_TEST_SUITE_P(Switches, BusbarSheetUnits,
                         testing::Values(UnitsCase{"MetricCelsius",
                                                   true,
                                                   true,
                                                   {"Width|mm", "Thickness|mm", "Length|M",
                                                    "Current|Amps", "Ambient Temp|C"}},
                                         UnitsCase{"ImperialFahrenheit",
                                                   false,
                                                   false,
                                                   {"Width|inches", "Thickness|inches", "Length|ft",
                                                    "Current|Amps", "Ambient Temp|F"}},
                                         UnitsCase{"ImperialCelsius",
                                                   false,
                                                   true,
                                                   {"Width|inches", "Thickness|inches", "Length|ft",
                                                    "Current|Amps", "Ambient Temp|C"}}),
                         [](const testing::TestParamInfo<UnitsCase> &row) {
                             // Test names take the case name, so a failure reads as
                             // …/MetricCelsius rather than a numeric index.
                             return std::string(row.param.name);
                         });

TEST(BusbarSheet, EachRunHasItsCaptionUnitAndCalculation)
{
    const BusbarRunDescription &dissipation = busbarRun(BusbarRunKind::Dissipation);
    const BusbarRunDescription &drop = busbarRun(BusbarRunKind::VoltageDrop);
    EXPECT_STREQ(dissipation.title, "Busbar Dissipation");
    // The comparison is exact, so the leading blank in the voltage drop caption is part of what is
    // expected.
    EXPECT_STREQ(drop.title, " Busbar Calculated Voltage Drop");
    EXPECT_STREQ(dissipation.resultUnit, "Watts");
    EXPECT_STREQ(drop.resultUnit, "Volts");
    // These compare function addresses: each run's description must point to its own calculation.
    EXPECT_EQ(dissipation.calculate, &calculateBusbarDissipation);
    EXPECT_EQ(drop.calculate, &calculateBusbarVoltageDrop);
    // Default inputs and results are enough, since the rating caption does not depend on them.
    EXPECT_EQ(busbarRatingSheet({}, {}).title, "Busbar Rating");
}

// A current above the aluminium rating only: the aluminium result is marked, the copper one
// not; the warning line loses the blanks that pad it; the circuit follows the inputs.
TEST(BusbarSheet, RedResultsAreMarkedAndTheWarningLineKept)
{
    // Only the circuit is set among the inputs. The results flag aluminium alone as over its
    // rating, and the warning line carries trailing blanks.
    const ResultSheet sheet = busbarRunSheet(
        BusbarRunKind::VoltageDrop, {.circuit = Circuit::ThreePhase},
        {.aluminium = "0.123",
         .copper = "0.075",
         .over = {.aluminium = true, .copper = false},
         .warningLine = "Current Too High for Aluminium          "});
    ASSERT_EQ(sheet.results.size(), 2u);
    EXPECT_EQ(sheet.results[0].label, "Aluminium");
    EXPECT_EQ(sheet.results[0].value, "0.123");
    EXPECT_EQ(sheet.results[0].unit, "Volts");
    // A marked result carries the prefix "red: " before kOverRating as its warning text, and the
    // same fact again as a verdict with fails set and the same words.
    EXPECT_EQ(sheet.results[0].warning, "red: " + std::string(kOverRating));
    EXPECT_TRUE(sheet.results[0].verdict.fails);
    EXPECT_EQ(sheet.results[0].verdict.words, kOverRating);
    EXPECT_EQ(sheet.results[1].warning, "");
    EXPECT_FALSE(sheet.results[1].verdict.fails);
    // The warning keeps its words but loses the trailing blanks.
    EXPECT_EQ(sheet.warnings, std::vector<std::string>{"Current Too High for Aluminium"});
    // A run with a circuit adds a sixth input row after the five unit rows, and it always comes
    // last.
    ASSERT_EQ(sheet.inputs.size(), 6u);
    EXPECT_EQ(sheet.inputs.back().label, "Circuit");
    EXPECT_EQ(sheet.inputs.back().value, "Three Phase");
}

TEST(BusbarSheet, ABlankWarningLineIsNoWarning)
{
    // Forty blanks trim to nothing, so they must give no warning at all rather than an empty one.
    const ResultSheet sheet = busbarRunSheet(BusbarRunKind::Dissipation, {},
                                             {.warningLine = std::string(40, ' ')});
    EXPECT_TRUE(sheet.warnings.empty());
    // Without a circuit (the dissipation) there is no circuit row.
    EXPECT_EQ(sheet.inputs.size(), 5u);
}

// Each of the three Circuit values maps to its own caption.
TEST(BusbarSheet, EveryCircuitHasTheCaptionOfItsChoice)
{
    EXPECT_STREQ(circuitCaption(Circuit::SingleConductor), "Single Bar");
    EXPECT_STREQ(circuitCaption(Circuit::SinglePhase), "Single Phase");
    EXPECT_STREQ(circuitCaption(Circuit::ThreePhase), "Three Phase");
}

} // namespace
} // namespace kelvara
