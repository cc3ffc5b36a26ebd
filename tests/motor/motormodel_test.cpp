/*
 * Checks the motor starting calculations with table-driven GoogleTest cases: the rated torque read
 * from a rating, the unit converters for the curve boxes, the per-row start current and voltage,
 * the largest needs, the starter suitability lines and their worded reasons. The helpers showTable
 * and convertColumn drive the calculation the way a window does, recording every MotorRowView
 * callback in order so a test can see what was shown before a failure. Most cases build a
 * MotorStarting, prefill fields with marker values such as 1 to 6, and then check which fields a
 * call overwrote and which it left alone after success or an Error. Expected numbers are worked by
 * hand from the formulas noted below, with the arithmetic written out where a case depends on it.
 */
#include "core/errors.h"
#include "motor/motormodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kelvara {
namespace {

// The expected values are worked by hand: 9600 × kW / (120 × f / poles) for the torque and, for a
// row, s = I × √(Tl / Tm), v = 100 × √(Tl / Tm).

// The window's default curve: only the standstill row is filled.
CurveRowTexts defaultRow(int row)
{
    // Rows 1 to 9 get a value-initialised CurveRowTexts; the full recalculation test expects these
    // to be read without error and to give the bare "0" results of a row whose motor torque is
    // zero.
    return row == 0 ? CurveRowTexts{"600", "150", "40"} : CurveRowTexts{};
}

// Runs the call and requires it to throw Error whose what() text equals message exactly. A normal
// return is recorded as a non-fatal failure, and an exception of any other type is not caught
// here, so it escapes to the test framework.
template <typename Call>
void expectError(Call call, const std::string &message)
{
    try {
        call();
        ADD_FAILURE() << "no error, expected \"" << message << "\"";
    } catch (const Error &error) {
        EXPECT_EQ(error.what(), message);
    }
}

// Uses a relative tolerance of one part in 10^12 of the expected value: for 32.0 that allows
// 3.2E-11. With an expected value of 0 the tolerance is 0, so a zero result must come out exactly
// zero.
void expectNear(double actual, double expected)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1E-12);
}

// What a front end is handed by calculateMotorTable: every part of every row, in order.
struct Shown {
    // Each vector grows by one per callback of its kind, so its size counts how many rows got that
    // far before any failure.
    std::vector<std::string> torques;
    std::vector<int> rowNumbers;
    std::vector<SpeedPointResult> rows;
    std::vector<StarterLines> starters;
    std::vector<std::string> order; // "torque", "row 3", "starters"
    // Keeps this sentinel when calculateMotorTable returns normally; otherwise it holds the thrown
    // Error's message, which tests compare to the expected text.
    std::string error = "no failure";
};

// Runs calculateMotorTable with a view whose three callbacks append to the matching vector and to
// order, so a test sees every torque label, row result and set of starter lines in the sequence
// emitted. An Error is caught and its message stored; whatever was emitted before it stays
// recorded, and state keeps whatever the call had already written.
Shown showTable(const MotorRating &rating, const MotorTableTexts &curve, const UnitChoice &units,
                MotorStarting &state)
{
    Shown shown;
    const MotorRowView view{
        [&](const std::string &torque) {
            shown.torques.push_back(torque);
            shown.order.push_back("torque");
        },
        [&](int row, const SpeedPointResult &result) {
            shown.rowNumbers.push_back(row);
            shown.rows.push_back(result);
            shown.order.push_back("row " + std::to_string(row));
        },
        [&](const StarterLines &lines) {
            shown.starters.push_back(lines);
            shown.order.push_back("starters");
        }};
    try {
        calculateMotorTable(rating, curve, units, state, view);
    } catch (const Error &error) {
        shown.error = error.what();
    }
    return shown;
}

// Compares all six fields by exact equality, walking a list of pointers to members; it is used
// where a failed calculation must leave an entry exactly as it was.
bool samePoint(const TSpeedPoint &a, const TSpeedPoint &b)
{
    for (double TSpeedPoint::*field :
         {&TSpeedPoint::Speed, &TSpeedPoint::MotorCurrent, &TSpeedPoint::MotorTorque,
          &TSpeedPoint::LoadTorque, &TSpeedPoint::MinStartCurrent, &TSpeedPoint::MinStartVolt})
        if (a.*field != b.*field)
            return false;
    return true;
}

// Indexes only up to a.size(), so b must be at least that long; here both arguments are always
// TSpeedPoints values.
bool samePoints(const TSpeedPoints &a, const TSpeedPoints &b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!samePoint(a[i], b[i]))
            return false;
    return true;
}

// A motor with a measured curve and a fan load, in per cent.
MotorTableTexts measuredCurve()
{
    // Each triple is motor current, motor torque and load torque in per cent, the same field order
    // as CurveRowTexts. The load stays below the motor torque in every row, so no row of this
    // curve is red.
    return {{{"600", "150", "40"}, {"590", "155", "35"}, {"580", "160", "33"}, {"570", "165", "35"},
             {"550", "175", "40"}, {"520", "190", "46"}, {"480", "210", "54"}, {"420", "240", "64"},
             {"330", "260", "76"}, {"200", "220", "90"}}};
}

TEST(CalculateMotorTorque, WorkedRatings)
{
    const struct {
        const char *name;
        MotorRating rating;
        double torque;
        const char *text;
    } rows[] = {
        {"defaults: 10 kW, 2 pole, 50 Hz", {}, 32.0, "32.0 NM"},
        {"10 HP, 4 pole, 60 Hz", {"10", PowerUnit::Horsepower, 4, "60", "20"}, 39.78666666666667,
         "39.8 NM"},
        {"10 kW, 12 pole, 50 Hz", {"10", PowerUnit::Kilowatt, 12, "50", "20"}, 192.0, "192.0 NM"},
        {"15 kW, 6 pole, 60 Hz", {"15", PowerUnit::Kilowatt, 6, "60", "20"}, 120.0, "120.0 NM"},
        {"7 kW, 2 pole, 60 Hz", {"7", PowerUnit::Kilowatt, 2, "60", "20"}, 18.666666666666668,
         "18.7 NM"},
        {"no power", {"0", PowerUnit::Kilowatt, 2, "50", "20"}, 0.0, "0.0 NM"},
        {"more than six integer digits", {"1E6", PowerUnit::Kilowatt, 2, "50", "20"}, 3.2E6,
         "3.2E6 NM"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh state per row, so no value from an earlier row can satisfy the checks.
        MotorStarting state;
        CalculateMotorTorque(row.rating, state);
        expectNear(state.RatedTorque, row.torque);
        EXPECT_EQ(ratedTorqueText(state.RatedTorque), row.text);
        // The expectation parses the frequency text with std::stoi, so every row of this table
        // must carry a plain integer frequency.
        EXPECT_EQ(state.LineFrequency, std::stoi(row.rating.frequency));
        // Every row, the default rating included, gives 20 as its last text, so the full-load
        // current is checked as stored unchanged.
        EXPECT_EQ(state.RatedCurrent, 20.0);
    }
}

// The frequency is read first, then the power, then the full-load current: whatever comes after
// the failing step keeps its old value.
TEST(CalculateMotorTorque, FailureLeavesTheLaterValuesUnchanged)
{
    // Marker values that no row computes, so each row's expected column shows whether that field
    // was written before the failure.
    constexpr int kOldFrequency = 60;
    constexpr double kOldTorque = 5.0;
    constexpr double kOldCurrent = 7.0;
    // Read against the markers: a frequency that is not an integer leaves all three fields; a
    // power failure has already stored 50 Hz; "frequency 0" stores 0 and then fails dividing by
    // 120 × 0 / 2, while 0 power over that 0 is an invalid operation; the '20A' row has already
    // stored the torque 32. The 3-pole row keeps the old 60, so the pole count is refused before
    // the frequency is stored.
    const struct {
        const char *name;
        MotorRating rating;
        std::string message;
        int frequency;
        double torque;
        double current;
    } rows[] = {
        {"frequency not a number", {"10", PowerUnit::Kilowatt, 2, "abc", "20"},
         "'abc' is not a valid integer value", kOldFrequency, kOldTorque, kOldCurrent},
        {"frequency with decimals", {"10", PowerUnit::Kilowatt, 2, "50.0", "20"},
         "'50.0' is not a valid integer value", kOldFrequency, kOldTorque, kOldCurrent},
        {"frequency beyond 32 bits", {"10", PowerUnit::Kilowatt, 2, "4294967346", "20"},
         "'4294967346' is not a valid integer value", kOldFrequency, kOldTorque, kOldCurrent},
        {"frequency emptied", {"10", PowerUnit::Kilowatt, 2, "", "20"},
         "'' is not a valid integer value", kOldFrequency, kOldTorque, kOldCurrent},
        {"power emptied", {"", PowerUnit::Kilowatt, 2, "50", "20"},
         "'' is not a valid floating point value", 50, kOldTorque, kOldCurrent},
        {"power beyond a double", {"1E400", PowerUnit::Kilowatt, 2, "50", "20"}, kOverflow, 50,
         kOldTorque, kOldCurrent},
        {"frequency 0", {"10", PowerUnit::Kilowatt, 2, "0", "20"}, kDivisionByZero, 0,
         kOldTorque, kOldCurrent},
        {"power and frequency 0", {"0", PowerUnit::Horsepower, 2, "0", "20"}, kInvalidOperation,
         0, kOldTorque, kOldCurrent},
        {"full-load current not a number", {"10", PowerUnit::Kilowatt, 2, "50", "20A"},
         "'20A' is not a valid floating point value", 50, 32.0, kOldCurrent},
        {"pole count not offered", {"10", PowerUnit::Kilowatt, 3, "50", "20"}, kRangeCheckError,
         kOldFrequency, kOldTorque, kOldCurrent},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MotorStarting state;
        state.LineFrequency = kOldFrequency;
        state.RatedTorque = kOldTorque;
        state.RatedCurrent = kOldCurrent;
        expectError([&] { CalculateMotorTorque(row.rating, state); }, row.message);
        EXPECT_EQ(state.LineFrequency, row.frequency);
        EXPECT_EQ(state.RatedTorque, row.torque);
        EXPECT_EQ(state.RatedCurrent, row.current);
    }
}

// Sets just the two values that the converters and the row calculation divide by; everything else,
// the speed points and remembered units included, keeps the MotorStarting defaults.
MotorStarting rated(double torque, double current)
{
    MotorStarting state;
    state.RatedTorque = torque;
    state.RatedCurrent = current;
    return state;
}

TEST(UnitConverters, WorkedValues)
{
    const struct {
        const char *name;
        UnitConverter convert;
        const char *text;
        MotorStarting state;
        const char *result;
    } rows[] = {
        {"150 % of 32 NM", PercentToNm, "150", rated(32, 20), "48.00"},
        {"an unused box", PercentToNm, "0", rated(32, 20), "0.00"},
        {"-150 % of 32 NM", PercentToNm, "-150", rated(32, 20), "-48.00"},
        {"150 % of 32000 NM", PercentToNm, "150", rated(32000, 20), "4.8E4"},
        {"150 % of 32 NM in lbft", PercentToLbft, "150", rated(32, 20), "35.42"},
        {"1763 % of 7 NM in lbft", PercentToLbft, "1763.00", rated(7, 20), "91.08"},
        {"123.4 NM of 7 NM, four digits kept", NmToPercent, "123.4", rated(7, 20), "1763.00"},
        {"48 NM of 32 NM", NmToPercent, "48", rated(32, 20), "150.00"},
        {"35.42 lbft of 32 NM", LbftToPercent, "35.42", rated(32, 20), "150.00"},
        {"600 % of 20 A", PercentToAmp, "600", rated(32, 20), "120.00"},
        {"120 A of 20 A", AmpToPercent, "120", rated(32, 20), "600.00"},
        {"7 A of 3 A", AmpToPercent, "7", rated(32, 3), "233.30"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.convert(row.text, row.state), row.result);
    }
}

// Dividing by a zero rated value reports kDivisionByZero for a nonzero box and kInvalidOperation
// for a zero box, which is 0 / 0. The message quotes the box exactly as typed, so "6OO" written
// with letters appears unchanged.
TEST(UnitConverters, Failures)
{
    const struct {
        const char *name;
        UnitConverter convert;
        const char *text;
        MotorStarting state;
        std::string message;
    } rows[] = {
        {"from NM with no rated torque", NmToPercent, "5", rated(0, 20), kDivisionByZero},
        {"0 NM with no rated torque", NmToPercent, "0", rated(0, 20), kInvalidOperation},
        {"from lbft with no rated torque", LbftToPercent, "5", rated(0, 20), kDivisionByZero},
        {"from Amp with no rated current", AmpToPercent, "600", rated(32, 0), kDivisionByZero},
        {"emptied box", PercentToNm, "", rated(32, 20), "'' is not a valid floating point value"},
        {"not a number", PercentToAmp, "6OO", rated(32, 20),
         "'6OO' is not a valid floating point value"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        expectError([&] { row.convert(row.text, row.state); }, row.message);
    }
}

// Applies one column's conversion as the window does: each step to all ten boxes in turn.
std::vector<std::string> convertColumn(const UnitChange &change, std::vector<std::string> boxes,
                                       const MotorStarting &state)
{
    // Every step runs over all boxes before the next step begins, and each step reads the text the
    // previous one produced, so the two-decimal rounding of an intermediate per-cent value carries
    // into the final result.
    for (const UnitConverter step : change.steps)
        for (std::string &box : boxes)
            box = step(box, state);
    return boxes;
}

// Sets one column's remembered unit to from and its chosen unit to to, leaving the rest at their
// defaults, and expects exactly one pending change for that column. For "load lbft to %", 35.424 /
// 0.738 = 48 NM, which is 150 % of 32 NM.
TEST(PendingUnitChanges, ConvertTheChangedColumn)
{
    const struct {
        const char *name;
        CurveColumn column;
        int from;
        int to;
        MotorStarting state;
        const char *box;
        const char *result;
    } rows[] = {
        {"load % to NM", CurveColumn::LoadTorque, kUnitPercent, kUnitNm, rated(32, 20), "40",
         "12.80"},
        {"motor % to NM", CurveColumn::MotorTorque, kUnitPercent, kUnitNm, rated(32, 20), "150",
         "48.00"},
        {"motor % to lbft", CurveColumn::MotorTorque, kUnitPercent, kUnitLbft, rated(32, 20),
         "150", "35.42"},
        {"motor NM to %", CurveColumn::MotorTorque, kUnitNm, kUnitPercent, rated(32, 20), "48",
         "150.00"},
        // Through per cent as text: 1763.00 %, not the 91.07 of 123.4 × 0.738.
        {"motor NM to lbft", CurveColumn::MotorTorque, kUnitNm, kUnitLbft, rated(7, 20), "123.4",
         "91.08"},
        {"load lbft to %", CurveColumn::LoadTorque, kUnitLbft, kUnitPercent, rated(32, 20),
         "35.424", "150.00"},
        // Through 1763.00 %, not the 123.41 of 91.08 / 0.738.
        {"load lbft to NM", CurveColumn::LoadTorque, kUnitLbft, kUnitNm, rated(7, 20), "91.08",
         "123.40"},
        {"current % to Amp", CurveColumn::MotorCurrent, kUnitPercent, kUnitAmp, rated(32, 20),
         "600", "120.00"},
        {"current Amp to %", CurveColumn::MotorCurrent, kUnitAmp, kUnitPercent, rated(32, 20),
         "120", "600.00"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A copy, because the switch below writes one remembered unit into it.
        MotorStarting state = row.state;
        UnitChoice units;
        switch (row.column) {
        case CurveColumn::LoadTorque:
            state.LastLoadTorqueUnits = row.from;
            units.loadTorque = row.to;
            break;
        case CurveColumn::MotorTorque:
            state.LastMotorTorqueUnits = row.from;
            units.motorTorque = row.to;
            break;
        case CurveColumn::MotorCurrent:
            state.LastCurrentUnits = row.from;
            units.current = row.to;
            break;
        }
        const std::vector<UnitChange> changes = pendingUnitChanges(units, state);
        // Holding to one change requires the default UnitChoice and the default remembered units
        // to agree on the two columns left untouched.
        ASSERT_EQ(changes.size(), 1U);
        EXPECT_EQ(changes[0].column, row.column);
        // Only the first box holds a value; the others start as "0" and are expected back as
        // "0.00", because each converter reformats every box it is given, zero included.
        std::vector<std::string> boxes(kCurveRowCount, "0");
        boxes[0] = row.box;
        std::vector<std::string> expected(kCurveRowCount, "0.00");
        expected[0] = row.result;
        EXPECT_EQ(convertColumn(changes[0], boxes, state), expected);
    }
}

// UnitChoice fields run current, motor torque, load torque, yet the changes are expected load
// torque first and current last. A unit index outside the list on either side, a motor torque of 3
// or a remembered current of -1, yields no change rather than a failure.
TEST(PendingUnitChanges, AskedForChangedListsInTheirOrder)
{
    using C = CurveColumn;
    const struct {
        const char *name;
        UnitChoice last;
        UnitChoice now;
        std::vector<CurveColumn> columns;
    } rows[] = {
        {"nothing changed", {kUnitAmp, kUnitNm, kUnitLbft}, {kUnitAmp, kUnitNm, kUnitLbft}, {}},
        {"all three changed", {}, {kUnitAmp, kUnitLbft, kUnitNm},
         {C::LoadTorque, C::MotorTorque, C::MotorCurrent}},
        {"current and motor torque", {}, {kUnitAmp, kUnitNm, kUnitPercent},
         {C::MotorTorque, C::MotorCurrent}},
        {"torque unit outside the list", {}, {kUnitPercent, 3, kUnitPercent}, {}},
        {"from a current unit outside the list", {-1, 0, 0}, {kUnitAmp, 0, 0}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MotorStarting state;
        rememberUnits(row.last, state);
        std::vector<CurveColumn> columns;
        for (const UnitChange &change : pendingUnitChanges(row.now, state))
            columns.push_back(change.column);
        EXPECT_EQ(columns, row.columns);

        rememberUnits(row.now, state);
        // Once rememberUnits has stored the new choice, nothing may be pending, so all three
        // columns are remembered, not only the changed ones.
        EXPECT_TRUE(pendingUnitChanges(row.now, state).empty());
    }
}

// The row number sets Speed to ten times it. Box texts are first turned into per cent: 120 A of 20
// A is 600 %, 48 NM of 32 NM is 150 %, 12.8 NM is 40 %, and 35.424 lbft / 0.738 = 48 NM. Then 600
// × √(40 / 150) = 309.84 shows as "310%" and 100 × √(40 / 150) = 51.64 as "52%", while the stored
// point keeps the per-cent inputs and the unrounded needs.
TEST(CalculateSpeedPoint, WorkedRows)
{
    // A default UnitChoice reads every column in per cent.
    const UnitChoice percent;
    const struct {
        const char *name;
        int row;
        CurveRowTexts texts;
        UnitChoice units;
        MotorStarting state;
        const char *startCurrent;
        const char *startVolt;
        // Red marks a row whose load exceeds its motor torque: 150 against 100 gives 600 × √1.5 =
        // 734.85 and 122.47 % voltage, while equal torques of 80 give exactly 500 % and 100 % and
        // are not red.
        bool red;
        TSpeedPoint stored;
    } rows[] = {
        {"defaults, standstill", 0, {"600", "150", "40"}, percent, rated(32, 20), "310%", "52%",
         false, {0, 600, 150, 40, 309.8386676965933, 51.63977794943222}},
        {"load above motor torque", 3, {"600", "100", "150"}, percent, rated(32, 20), "735%",
         "122%", true, {30, 600, 100, 150, 734.8469228349534, 122.4744871391589}},
        {"load equal to motor torque", 4, {"500", "80", "80"}, percent, rated(32, 20), "500%",
         "100%", false, {40, 500, 80, 80, 500, 100}},
        {"no load torque", 5, {"600", "150", "0"}, percent, rated(32, 20), "0%", "0%", false,
         {50, 600, 150, 0, 0, 0}},
        {"no motor current", 6, {"0", "150", "40"}, percent, rated(32, 20), "0%", "0%", false,
         {60, 0, 150, 40, 0, 0}},
        {"no motor torque", 7, {"600", "0", "40"}, percent, rated(32, 20), "0", "0", false,
         {70, 600, 0, 40, 0, 0}},
        {"negative motor torque", 8, {"600", "-10", "40"}, percent, rated(32, 20), "0", "0",
         false, {80, 600, -10, 40, 0, 0}},
        {"unused row with no rated torque, in NM", 9, {"0", "0", "0"},
         {kUnitPercent, kUnitNm, kUnitNm}, rated(0, 20), "0", "0", false, {90, 0, 0, 0, 0, 0}},
        {"current in Amp", 0, {"120", "150", "40"}, {kUnitAmp, kUnitPercent, kUnitPercent},
         rated(32, 20), "310%", "52%", false,
         {0, 600, 150, 40, 309.8386676965933, 51.63977794943222}},
        {"torques in NM", 0, {"600", "48", "12.8"}, {kUnitPercent, kUnitNm, kUnitNm},
         rated(32, 20), "310%", "52%", false,
         {0, 600, 150, 40, 309.8386676965933, 51.63977794943222}},
        {"torques in lbft", 0, {"600", "35.424", "9.4464"}, {kUnitPercent, kUnitLbft, kUnitLbft},
         rated(32, 20), "310%", "52%", false,
         {0, 600, 150, 40, 309.8386676965933, 51.63977794943222}},
        {"10000 % and more", 1, {"12345", "100", "100"}, percent, rated(32, 20), "1.235E4%",
         "100%", false, {10, 12345, 100, 100, 12345, 100}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MotorStarting state = row.state;
        // An earlier result in the row must not survive.
        const auto index = static_cast<std::size_t>(row.row);
        state.SpeedPoints[index] = {1, 2, 3, 4, 5, 6};

        // Zero current, or zero or negative motor torque, stores zero needs; zero current shows
        // "0%", while no motor torque shows a bare "0". Values of 10000 % and more take exponent
        // form, so 12345 gives "1.235E4%".
        const SpeedPointResult result = CalculateSpeedPoint(row.texts, row.units, row.row, state);
        EXPECT_EQ(result.startCurrentText, row.startCurrent);
        EXPECT_EQ(result.startVoltText, row.startVolt);
        EXPECT_EQ(result.red, row.red);
        const TSpeedPoint &point = state.SpeedPoints[index];
        // Speed is a whole multiple of ten and is compared exactly; the computed fields use the
        // relative tolerance.
        EXPECT_EQ(point.Speed, row.stored.Speed);
        expectNear(point.MotorCurrent, row.stored.MotorCurrent);
        expectNear(point.MotorTorque, row.stored.MotorTorque);
        expectNear(point.LoadTorque, row.stored.LoadTorque);
        expectNear(point.MinStartCurrent, row.stored.MinStartCurrent);
        expectNear(point.MinStartVolt, row.stored.MinStartVolt);
        // Only the indexed entry may be written; every other entry keeps the zero Speed of the
        // default state.
        for (std::size_t other = 0; other < state.SpeedPoints.size(); ++other) {
            if (other != index) {
                EXPECT_EQ(state.SpeedPoints[other].Speed, 0.0) << "entry " << other;
            }
        }
    }
}

// Every entry is prefilled with 1 to 6 so that any write shows. A negative load torque fails as an
// invalid operation even when the current is 0, so zero current does not bypass that check. Row 10
// is refused with kRangeCheckError, as only rows 0 to 9 are allowed.
TEST(CalculateSpeedPoint, FailureLeavesTheEntryAsItWas)
{
    const UnitChoice percent;
    const UnitChoice amp{kUnitAmp, kUnitPercent, kUnitPercent};
    const UnitChoice nm{kUnitPercent, kUnitNm, kUnitNm};
    const struct {
        const char *name;
        int row;
        CurveRowTexts texts;
        UnitChoice units;
        MotorStarting state;
        std::string message;
    } rows[] = {
        {"current emptied", 2, {"", "150", "40"}, percent, rated(32, 20),
         "'' is not a valid floating point value"},
        {"motor torque with a comma", 2, {"600", "1,5", "40"}, percent, rated(32, 20),
         "'1,5' is not a valid floating point value"},
        {"load torque not a number", 2, {"600", "150", "forty"}, percent, rated(32, 20),
         "'forty' is not a valid floating point value"},
        {"Amp with no rated current", 2, {"600", "150", "40"}, amp, rated(32, 0),
         kDivisionByZero},
        {"0 Amp with no rated current", 2, {"0", "150", "40"}, amp, rated(32, 0),
         kInvalidOperation},
        {"NM with no rated torque", 2, {"600", "48", "0"}, nm, rated(0, 20), kDivisionByZero},
        {"0.0 NM with no rated torque", 2, {"600", "0.0", "0"}, nm, rated(0, 20),
         kInvalidOperation},
        {"negative load torque", 2, {"600", "150", "-40"}, percent, rated(32, 20),
         kInvalidOperation},
        {"negative load torque, no current", 2, {"0", "150", "-40"}, percent, rated(32, 20),
         kInvalidOperation},
        {"current beyond a double", 2, {"1E400", "150", "40"}, percent, rated(32, 20),
         kOverflow},
        {"row past the last", 10, {"600", "150", "40"}, percent, rated(32, 20),
         kRangeCheckError},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MotorStarting state = row.state;
        for (TSpeedPoint &point : state.SpeedPoints)
            point = {1, 2, 3, 4, 5, 6};
        expectError([&] { CalculateSpeedPoint(row.texts, row.units, row.row, state); },
                    row.message);
        // Speed and both need fields of every entry, not only row 2, must keep their markers after
        // the failure.
        for (const TSpeedPoint &point : state.SpeedPoints) {
            EXPECT_EQ(point.Speed, 1.0);
            EXPECT_EQ(point.MinStartCurrent, 5.0);
            EXPECT_EQ(point.MinStartVolt, 6.0);
        }
    }
}

// Each needs list writes MinStartCurrent and MinStartVolt into chosen entries of an otherwise zero
// array. Current and voltage maxima are taken separately, so they may come from different speeds,
// and nothing below zero is returned, since all-negative needs give 0.
TEST(FindStartCurrentAndVolt, LargestOfTheTenSpeedPoints)
{
    struct Need {
        int entry;
        double current;
        double volt;
    };
    const struct {
        const char *name;
        std::vector<Need> needs;
        double current;
        double volt;
    } rows[] = {
        {"nothing needed", {}, 0, 0},
        {"only negative needs", {{0, -5, -1}, {4, -7, -2}}, 0, 0},
        {"largest at standstill", {{0, 310, 52}, {3, 200, 40}}, 310, 52},
        {"current and voltage from different speeds", {{1, 250, 30}, {5, 180, 45}}, 250, 45},
        // The soft starter must also hold the motor through the last speed point.
        {"largest only at 90 % speed", {{0, 310, 52}, {9, 700, 60}}, 700, 60},
        {"entry 10 is no speed point", {{0, 310, 52}, {10, 700, 60}}, 310, 52},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TSpeedPoints points{};
        for (const Need &need : row.needs) {
            points[static_cast<std::size_t>(need.entry)].MinStartCurrent = need.current;
            points[static_cast<std::size_t>(need.entry)].MinStartVolt = need.volt;
        }
        EXPECT_EQ(FindStartCurrent(points), row.current);
        EXPECT_EQ(FindStartVolt(points), row.volt);
    }
}

// The cases pin each boundary: the auto transformer takes the 50 % tap below 50, the 66 % tap from
// 50 to below 66, the 80 % tap from 66 to below 80, and none from 80; star / delta suits only
// below 58; the soft starter suits up to and including 100. The setting shows as whole per cent,
// 325.4 as 325%, and in exponent form from 10000. An unsuitable line sets red; suitable ones leave
// it false.
TEST(SuitableStarters, LimitsAreStrict)
{
    const char *softAt = "Constant Current Soft Starter at ";
    const char *softNo = "Constant Current Soft Starter not suitable";
    const char *starDelta = "Star / Delta (Wye / Delta) starter";
    const char *starDeltaNo = "Star / Delta (Wye / Delta) starter not suitable";
    const char *autoNo = "Autotransformer not suitable";
    const struct {
        const char *name;
        double setting;
        double volt;
        StarterLine soft;
        StarterLine starDelta;
        StarterLine autoTransformer;
    } rows[] = {
        {"no need", 0, 0, {std::string(softAt) + "0%"}, {starDelta},
         {"Auto Transformer on the 50% tap"}},
        {"just below 50 %", 300, 49.99, {std::string(softAt) + "300%"}, {starDelta},
         {"Auto Transformer on the 50% tap"}},
        {"exactly 50 %", 300, 50, {std::string(softAt) + "300%"}, {starDelta},
         {"Auto Transformer on the 66% tap"}},
        {"just below 58 %", 300, 57.99, {std::string(softAt) + "300%"}, {starDelta},
         {"Auto Transformer on the 66% tap"}},
        {"exactly 58 %", 300, 58, {std::string(softAt) + "300%"}, {starDeltaNo, true},
         {"Auto Transformer on the 66% tap"}},
        {"exactly 66 %", 300, 66, {std::string(softAt) + "300%"}, {starDeltaNo, true},
         {"Auto Transformer on the 80% tap"}},
        {"exactly 80 %", 300, 80, {std::string(softAt) + "300%"}, {starDeltaNo, true},
         {autoNo, true}},
        {"exactly 100 %", 325.4, 100, {std::string(softAt) + "325%"}, {starDeltaNo, true},
         {autoNo, true}},
        {"above 100 %", 325.4, 100.01, {softNo, true}, {starDeltaNo, true}, {autoNo, true}},
        {"setting of 10000 % and more", 12345, 40, {std::string(softAt) + "1.235E4%"},
         {starDelta}, {"Auto Transformer on the 50% tap"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const StarterLines lines = suitableStarters(row.setting, row.volt);
        EXPECT_EQ(lines.softStarter.text, row.soft.text);
        EXPECT_EQ(lines.softStarter.red, row.soft.red);
        EXPECT_EQ(lines.starDelta.text, row.starDelta.text);
        EXPECT_EQ(lines.starDelta.red, row.starDelta.red);
        EXPECT_EQ(lines.autoTransformer.text, row.autoTransformer.text);
        EXPECT_EQ(lines.autoTransformer.red, row.autoTransformer.red);
    }
}

// FindStarters multiplies the largest needs by 1.05 before choosing: 309.84 × 1.05 = 325.33 shows
// as 325%, and 51.64 × 1.05 = 54.22 suits star / delta and the 66 % tap. With 700 and 60 at entry
// 9 the setting becomes 735 and the voltage 63. 96 × 1.05 = 100.8 exceeds 100, so nothing suits.
TEST(FindStarters, AddTheMarginToTheLargestNeeds)
{
    const struct {
        const char *name;
        double current; // at 90 % speed; standstill needs 309.84 % and 51.64 %
        double volt;
        const char *soft;
        const char *starDelta;
        const char *autoTransformer;
    } rows[] = {
        {"defaults", 0, 0, "Constant Current Soft Starter at 325%",
         "Star / Delta (Wye / Delta) starter", "Auto Transformer on the 66% tap"},
        {"55.5 % is 58.3 % with the margin", 0, 55.5, "Constant Current Soft Starter at 325%",
         "Star / Delta (Wye / Delta) starter not suitable", "Auto Transformer on the 66% tap"},
        {"the 90 % point sets the soft starter", 700, 60, "Constant Current Soft Starter at 735%",
         "Star / Delta (Wye / Delta) starter not suitable", "Auto Transformer on the 66% tap"},
        {"96 % is 100.8 % with the margin", 700, 96, "Constant Current Soft Starter not suitable",
         "Star / Delta (Wye / Delta) starter not suitable", "Autotransformer not suitable"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TSpeedPoints points{};
        // Entry 0 holds the stored standstill result of the default row and entry 9 the case's
        // needs; every other entry stays zero.
        points[0] = {0, 600, 150, 40, 309.8386676965933, 51.63977794943222};
        points[9] = {90, 0, 0, 0, row.current, row.volt};
        const StarterLines lines = FindStarters(points);
        EXPECT_EQ(lines.softStarter.text, row.soft);
        EXPECT_EQ(lines.starDelta.text, row.starDelta);
        EXPECT_EQ(lines.autoTransformer.text, row.autoTransformer);
    }
}

// The full recalculation as the window runs it, with the window's default data and a motor
// torque list changed to NM, answered Yes (the boxes are converted) or No (read as typed).
TEST(FullRecalculation, DefaultMotorAndLoad)
{
    const struct {
        const char *name;
        UnitChoice units;
        bool convert;
        const char *motorTorqueBox;
        const char *startCurrent;
        const char *startVolt;
        const char *soft;
        const char *autoTransformer;
    } rows[] = {
        {"as the window opens", {}, false, "150", "310%", "52%",
         "Constant Current Soft Starter at 325%", "Auto Transformer on the 66% tap"},
        {"motor torque to NM, converted", {kUnitPercent, kUnitNm, kUnitPercent}, true, "48.00",
         "310%", "52%", "Constant Current Soft Starter at 325%",
         "Auto Transformer on the 66% tap"},
        // 150 N·m is 468.75 % of 32 N·m.
        {"motor torque to NM, kept as typed", {kUnitPercent, kUnitNm, kUnitPercent}, false, "150",
         "175%", "29%", "Constant Current Soft Starter at 184%",
         "Auto Transformer on the 50% tap"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MotorStarting state;
        MotorTableTexts curve;
        // Only the first row carries the default motor; every later row is a value-initialised
        // CurveRowTexts.
        for (int i = 0; i < kCurveRowCount; ++i)
            curve[static_cast<std::size_t>(i)] = defaultRow(i);

        // The rated torque of 32 NM has to be in state before any converter runs. In the "kept as
        // typed" case the box stays 150 but is read as NM, so the row becomes 600 × √(40 / 468.75)
        // = 175.3 % current and 29.2 % voltage; with the 1.05 margin that is 184 % and 30.7 %,
        // below 50, hence the 50 % tap.
        CalculateMotorTorque(MotorRating{}, state);
        // With the default units nothing is pending and the loop body never runs; a No answer
        // skips the conversion, but the new unit is still remembered below.
        for (const UnitChange &change : pendingUnitChanges(row.units, state)) {
            ASSERT_EQ(change.column, CurveColumn::MotorTorque);
            if (!row.convert)
                continue;
            for (const UnitConverter step : change.steps)
                for (CurveRowTexts &texts : curve)
                    texts.MotorTorque = step(texts.MotorTorque, state);
        }
        // Remembering the units after the answer means a later recalculation finds no pending
        // change, whether or not the boxes were converted.
        rememberUnits(row.units, state);

        const Shown shown = showTable(MotorRating{}, curve, row.units, state);
        ASSERT_EQ(shown.error, "no failure");
        ASSERT_EQ(shown.rows.size(), std::size_t{kCurveRowCount});
        const std::vector<SpeedPointResult> &results = shown.rows;
        const std::string &torqueText = shown.torques.back();
        const StarterLines &lines = shown.starters.back();

        EXPECT_EQ(curve[0].MotorTorque, row.motorTorqueBox);
        EXPECT_EQ(torqueText, "32.0 NM");
        EXPECT_EQ(results[0].startCurrentText, row.startCurrent);
        EXPECT_EQ(results[0].startVoltText, row.startVolt);
        EXPECT_FALSE(results[0].red);
        for (int i = 1; i < kCurveRowCount; ++i) {
            const auto index = static_cast<std::size_t>(i);
            EXPECT_EQ(results[index].startCurrentText, "0") << "row " << i;
            EXPECT_EQ(results[index].startVoltText, "0") << "row " << i;
            if (row.convert) {
                // A converted empty row reads "0.00" because the converter reformats every box,
                // zeros included.
                EXPECT_EQ(curve[index].MotorTorque, "0.00") << "row " << i;
            }
            EXPECT_EQ(state.SpeedPoints[index].Speed, 10.0 * i);
        }
        EXPECT_EQ(lines.softStarter.text, row.soft);
        EXPECT_EQ(lines.starDelta.text, "Star / Delta (Wye / Delta) starter");
        EXPECT_EQ(lines.autoTransformer.text, row.autoTransformer);
        EXPECT_EQ(state.LastMotorTorqueUnits, row.units.motorTorque);
        // The entry after the last curve row is never written by the table, so all six of its
        // fields stay zero.
        const TSpeedPoint &last = state.SpeedPoints[kSpeedPointCount - 1];
        EXPECT_EQ(last.Speed + last.MotorCurrent + last.MotorTorque + last.LoadTorque
                      + last.MinStartCurrent + last.MinStartVolt,
                  0.0);
    }
}

// Each row is shown as it is worked out: torque label, the row's boxes, the starter lines.
TEST(MotorTable, ShowsEachRowInTurn)
{
    MotorStarting state;
    const Shown shown = showTable(MotorRating{}, measuredCurve(), UnitChoice{}, state);
    ASSERT_EQ(shown.error, "no failure");
    std::vector<std::string> order;
    for (int row = 0; row < kCurveRowCount; ++row)
        order.insert(order.end(), {"torque", "row " + std::to_string(row), "starters"});
    EXPECT_EQ(shown.order, order);
    // The rating does not change between rows, so the same label appears once per row.
    EXPECT_EQ(shown.torques, std::vector<std::string>(kCurveRowCount, "32.0 NM"));

    // 600 × √(40 / 150) = 309.8 % is the greatest start current; 330 × √(76 / 260) = 178.4 %
    // at 54.07 %; 200 × √(90 / 220) = 127.9 % at 63.96 %, the greatest start voltage.
    EXPECT_EQ(shown.rows[0].startCurrentText, "310%");
    EXPECT_EQ(shown.rows[8].startCurrentText, "178%");
    EXPECT_EQ(shown.rows[8].startVoltText, "54%");
    EXPECT_EQ(shown.rows[9].startCurrentText, "128%");
    EXPECT_EQ(shown.rows[9].startVoltText, "64%");
    expectNear(state.SpeedPoints[9].MinStartVolt, 100.0 * std::sqrt(90.0 / 220.0));
    // The starter lines after row 0 know row 0 only (51.64 % × 1.05 = 54.2 %); the last ones the
    // whole table (63.96 % × 1.05 = 67.2 %: no star / delta, the 80 % tap).
    EXPECT_EQ(shown.starters.front().softStarter.text, "Constant Current Soft Starter at 325%");
    EXPECT_EQ(shown.starters.front().starDelta.text, "Star / Delta (Wye / Delta) starter");
    EXPECT_EQ(shown.starters.front().autoTransformer.text, "Auto Transformer on the 66% tap");
    EXPECT_EQ(shown.starters.back().softStarter.text, "Constant Current Soft Starter at 325%");
    EXPECT_EQ(shown.starters.back().starDelta.text,
              "Star / Delta (Wye / Delta) starter not suitable");
    EXPECT_EQ(shown.starters.back().autoTransformer.text, "Auto Transformer on the 80% tap");
}

// A row that cannot be read stops the table there: its torque label was shown, its boxes and
// the starter lines were not, and neither the row's entry nor any later one changed.
TEST(MotorTable, FailureAtARowLeavesTheLaterRowsAndTheStartersAsTheyWere)
{
    // Each case replaces one row of the measured curve with texts that fail. Rows before it are
    // recalculated, so their MotorCurrent matches the measured curve, while the failing row and
    // all later entries must match the earlier 500 / 100 / 60 calculation.
    const struct {
        const char *name;
        int row;
        CurveRowTexts texts;
        const char *error;
    } cases[] = {
        {"load torque not a number", 4, {"550", "175", "y"}, "'y' is not a valid floating point value"},
        {"load torque negative", 0, {"600", "150", "-1"}, kInvalidOperation},
        {"current empty", 9, {"", "220", "90"}, "'' is not a valid floating point value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The state of an earlier calculation with other data, which the failure must keep.
        MotorStarting state;
        // Every row at 500 / 100 / 60 gives values that differ from the measured curve, so any
        // later write to an entry would be visible.
        MotorTableTexts earlier{};
        for (CurveRowTexts &texts : earlier)
            texts = {"500", "100", "60"};
        ASSERT_EQ(showTable(MotorRating{}, earlier, UnitChoice{}, state).error, "no failure");
        const TSpeedPoints before = state.SpeedPoints;

        MotorTableTexts curve = measuredCurve();
        curve[static_cast<std::size_t>(c.row)] = c.texts;
        const Shown shown = showTable(MotorRating{}, curve, UnitChoice{}, state);
        EXPECT_EQ(shown.error, c.error);
        // The failing row's torque label was emitted before its texts were read, hence one more
        // label than row results and starter sets, and a last order entry of "torque".
        EXPECT_EQ(shown.torques.size(), std::size_t(c.row + 1));
        EXPECT_EQ(shown.rows.size(), std::size_t(c.row));
        EXPECT_EQ(shown.starters.size(), std::size_t(c.row));
        EXPECT_EQ(shown.order.back(), "torque");
        // The loop reaches kSpeedPointCount, past the curve rows, so the entry the table never
        // writes is also checked to be unchanged.
        for (int row = 0; row < kSpeedPointCount; ++row) {
            const auto i = static_cast<std::size_t>(row);
            if (row < c.row)
                EXPECT_EQ(state.SpeedPoints[i].MotorCurrent,
                          std::stod(measuredCurve()[i].MotorCurrent))
                    << "row " << row;
            else
                EXPECT_TRUE(samePoint(before[i], state.SpeedPoints[i])) << "row " << row;
        }
    }
}

// The rating is read first in every row: a rating that fails shows nothing at all.
TEST(MotorTable, RatingFailureShowsNothing)
{
    // A frequency of 0 makes the torque a division by zero, so the error is raised before any
    // callback and the speed points keep the all-zero values of a fresh MotorStarting.
    MotorStarting state;
    MotorRating rating;
    rating.frequency = "0";
    const Shown shown = showTable(rating, measuredCurve(), UnitChoice{}, state);
    EXPECT_EQ(shown.error, kDivisionByZero);
    EXPECT_TRUE(shown.order.empty());
    EXPECT_TRUE(samePoints(state.SpeedPoints, TSpeedPoints{}));
}

// The table is the row handler ten times over: the same state and results as the separate calls
// give, in every unit.
TEST(MotorTable, SameAsTheRowByRowCalls)
{
    // A 15 HP, 4-pole rating gives a rated torque other than the 32 NM default, and row 3 becomes
    // zero current and torque so that the bare "0" path is compared too.
    MotorRating rating;
    rating.Power = "15";
    rating.poles = 4;
    rating.unit = PowerUnit::Horsepower;
    MotorTableTexts curve = measuredCurve();
    curve[3] = {"0", "0", "35"};
    // Three unit sets: all in per cent, then current in A with the torques in NM and lbft, then
    // each torque in the other torque unit.
    for (const UnitChoice units : {UnitChoice{}, UnitChoice{kUnitAmp, kUnitNm, kUnitLbft},
                                   UnitChoice{kUnitPercent, kUnitLbft, kUnitNm}}) {
        SCOPED_TRACE(std::to_string(units.current) + std::to_string(units.motorTorque)
                     + std::to_string(units.loadTorque));
        MotorStarting table;
        const Shown shown = showTable(rating, curve, units, table);
        ASSERT_EQ(shown.error, "no failure");

        MotorStarting byRow;
        for (int row = 0; row < kCurveRowCount; ++row) {
            const auto i = static_cast<std::size_t>(row);
            // The rating is read again before each row to mirror the table; with an unchanged
            // rating each call leaves the same values in byRow.
            CalculateMotorTorque(rating, byRow);
            EXPECT_EQ(shown.torques[i], ratedTorqueText(byRow.RatedTorque));
            const SpeedPointResult result = CalculateSpeedPoint(curve[i], units, row, byRow);
            EXPECT_EQ(shown.rows[i].startCurrentText, result.startCurrentText) << "row " << row;
            EXPECT_EQ(shown.rows[i].startVoltText, result.startVoltText) << "row " << row;
            EXPECT_EQ(shown.rows[i].red, result.red) << "row " << row;
            // The starter lines are compared after each row, so they must reflect the entries
            // filled so far rather than the finished table; the star / delta text is not compared
            // here.
            const StarterLines lines = FindStarters(byRow.SpeedPoints);
            EXPECT_EQ(shown.starters[i].softStarter.text, lines.softStarter.text);
            EXPECT_EQ(shown.starters[i].autoTransformer.text, lines.autoTransformer.text);
        }
        EXPECT_TRUE(samePoints(table.SpeedPoints, byRow.SpeedPoints));
        EXPECT_EQ(table.RatedTorque, byRow.RatedTorque);
        EXPECT_EQ(table.RatedCurrent, byRow.RatedCurrent);
        EXPECT_EQ(table.LineFrequency, byRow.LineFrequency);
    }
}


// Each result box says in words what it means for its row, in amperes of the full-load current.
TEST(Reasons, RowResults)
{
    const struct {
        const char *name;
        int row;
        CurveRowTexts texts;
        double ratedCurrent;
        std::string startCurrent;
        std::string startVolt;
        double amps;
    } rows[] = {
        {"defaults", 0, {"600", "150", "40"}, 20, "310 %: 62 A at 20 A full-load current",
         "52 % of rated voltage develops the load torque at 0 % speed", 61.96773353931866},
        {"load above motor torque: red", 2, {"500", "100", "150"}, 20,
         "612 %: 122 A at 20 A full-load current; " + std::string(kRedRowReason),
         "122 % of rated voltage develops the load torque at 20 % speed; "
             + std::string(kRedRowReason),
         122.47448713915891},
        {"fractions of an ampere", 3, {"600", "150", "40"}, 0.5,
         "310 %: 1.55 A at 0.5 A full-load current",
         "52 % of rated voltage develops the load torque at 30 % speed", 1.5491933384829668},
        {"no motor current", 4, {"0", "150", "40"}, 20, "0 %: 0 A at 20 A full-load current",
         "0 %: the motor draws no current at 40 % speed", 0},
        {"no motor torque", 5, {"600", "0", "40"}, 20,
         "no result: the motor develops no torque at 50 % speed",
         "no result: the motor develops no torque at 50 % speed", 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Only the full-load current varies between cases; the rated torque stays 32 NM and the
        // texts are read in per cent.
        MotorStarting state = rated(32, row.ratedCurrent);
        const SpeedPointResult result = CalculateSpeedPoint(row.texts, UnitChoice{}, row.row, state);
        EXPECT_EQ(result.startCurrentReason, row.startCurrent);
        EXPECT_EQ(result.startVoltReason, row.startVolt);
        expectNear(result.startCurrentAmps, row.amps);
        // A complete row read through CalculateSpeedPoint is never marked as waiting.
        EXPECT_FALSE(result.waiting);
    }
}

// The optional third argument is the full-load current. When given, the soft starter reason adds
// the setting in amperes, 325.33 % × 20 A = 65.1 A and 254 % × 68.2 A = 173 A, and softStarterAmps
// is set; when absent only the per cent appears. The voltage shows one decimal, 40 as 40.0. Above
// 100 % the soft starter reason cites full voltage instead of a setting, and from 80 the auto
// transformer reason cites the highest tap of 80 %.
TEST(Reasons, StarterLines)
{
    const struct {
        const char *name;
        double setting;
        double volt;
        std::optional<double> ratedCurrent;
        const char *soft;
        const char *starDelta;
        const char *autoTransformer;
    } rows[] = {
        {"defaults", 325.33, 54.22, 20,
         "setting 325 % = 65.1 A: the largest start current needed, with a 5 % margin",
         "suitable: needs 54.2 % voltage, a star/delta starter gives 58 %",
         "suitable: needs 54.2 % voltage, the 66 % tap is the lowest above it"},
        {"no full-load current known", 254, 40, std::nullopt,
         "setting 254 %: the largest start current needed, with a 5 % margin",
         "suitable: needs 40.0 % voltage, a star/delta starter gives 58 %",
         "suitable: needs 40.0 % voltage, the 50 % tap is the lowest above it"},
        {"star / delta too low", 254, 62.1, 68.2,
         "setting 254 % = 173 A: the largest start current needed, with a 5 % margin",
         "not suitable: needs 62.1 % voltage, a star/delta starter gives 58 %",
         "suitable: needs 62.1 % voltage, the 66 % tap is the lowest above it"},
        {"no tap high enough", 400, 85.3, 20,
         "setting 400 % = 80 A: the largest start current needed, with a 5 % margin",
         "not suitable: needs 85.3 % voltage, a star/delta starter gives 58 %",
         "not suitable: needs 85.3 % voltage, the highest tap gives 80 %"},
        {"above full voltage", 700, 128.5, 20,
         "not suitable: needs 128.5 % voltage, more than the full voltage a soft starter can give",
         "not suitable: needs 128.5 % voltage, a star/delta starter gives 58 %",
         "not suitable: needs 128.5 % voltage, the highest tap gives 80 %"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const StarterLines lines = suitableStarters(row.setting, row.volt, row.ratedCurrent);
        EXPECT_EQ(lines.softStarter.reason, row.soft);
        EXPECT_EQ(lines.starDelta.reason, row.starDelta);
        EXPECT_EQ(lines.autoTransformer.reason, row.autoTransformer);
        EXPECT_EQ(lines.softStarterAmps.has_value(), row.ratedCurrent.has_value());
        EXPECT_TRUE(lines.waitingFor.empty());
    }
}

// What a screen reader hears for a starter line: the verdict "not suitable" once, and words
// in place of a reason not known yet.
TEST(Reasons, StarterLineWords)
{
    const struct {
        const char *name;
        const char *text;
        const char *reason;
        const char *words;
    } rows[] = {
        {"suitable", "Auto Transformer on the 66% tap",
         "suitable: needs 54.2 % voltage, the 66 % tap is the lowest above it",
         "Auto Transformer on the 66% tap: suitable: needs 54.2 % voltage, the 66 % tap is the "
         "lowest above it"},
        {"not suitable in both", "Star / Delta (Wye / Delta) starter not suitable",
         "not suitable: needs 62.1 % voltage, a star/delta starter gives 58 %",
         "Star / Delta (Wye / Delta) starter not suitable: needs 62.1 % voltage, a star/delta "
         "starter gives 58 %"},
        {"reason only the verdict", "Autotransformer not suitable", "not suitable",
         "Autotransformer not suitable"},
        {"verdict in the reason only", "Autotransformer Starter",
         "not suitable: needs 85.3 % voltage",
         "Autotransformer Starter: not suitable: needs 85.3 % "
         "voltage"},
        {"no verdict yet", "Constant Current Soft Starter", "",
         "Constant Current Soft Starter: no verdict yet"},
        {"empty line", "", "", "no verdict yet"},
        {"blank line with a reason", "   ", "suitable: needs 40.0 % voltage",
         "suitable: needs 40.0 % voltage"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(starterLineWords(row.text, row.reason), row.words);
    }
}

// What the window's row handler meets while a number is typed: a beginning is no failure, a
// text that can never be a number is.
TEST(TypedEntries, ABeginningWaitsAndLeavesTheEntry)
{
    const struct {
        const char *name;
        MotorRating rating;
        CurveRowTexts texts;
        std::string torque;              // the full-load torque label
        std::optional<PendingEntry> pending; // what the row and the starters wait for
        std::string error;
    } rows[] = {
        {"current emptied", {}, {"", "150", "40"}, "32.0 NM", PendingEntry{"DOL current at 20 %", ""}, ""},
        {"a sign", {}, {"600", "-", "40"}, "32.0 NM", PendingEntry{"DOL torque at 20 %", "-"}, ""},
        {"a decimal point", {}, {"600", "150", "."}, "32.0 NM",
         PendingEntry{"load torque at 20 %", "."}, ""},
        {"an exponent mark", {}, {"1e", "150", "40"}, "32.0 NM",
         PendingEntry{"DOL current at 20 %", "1e"}, ""},
        {"an exponent's sign", {}, {"600", "150", "4e-"}, "32.0 NM",
         PendingEntry{"load torque at 20 %", "4e-"}, ""},
        {"the power emptied", {"", PowerUnit::Kilowatt, 2, "50", "20"}, {"600", "150", "40"}, "",
         PendingEntry{"power", ""}, ""},
        {"the frequency's sign", {"10", PowerUnit::Kilowatt, 2, "-", "20"}, {"600", "150", "40"},
         "", PendingEntry{"line frequency", "-"}, ""},
        {"the full-load current emptied", {"10", PowerUnit::Kilowatt, 2, "50", ""},
         {"600", "150", "40"}, "", PendingEntry{"full-load current", ""}, ""},
        // A text that can never be a number fails at once, whatever else is being typed.
        {"never a number beside a beginning", {}, {"", "150", "12a"}, "32.0 NM", std::nullopt,
         "'12a' is not a valid floating point value"},
        {"never a number while the power is typed", {"", PowerUnit::Kilowatt, 2, "50", "20"},
         {"600", "12a", "40"}, "", std::nullopt, "'12a' is not a valid floating point value"},
        {"power never a number while the frequency is typed",
         {"1x", PowerUnit::Kilowatt, 2, "", "20"}, {"600", "150", "40"}, "", std::nullopt,
         "'1x' is not a valid floating point value"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Starting from a known rated torque shows that a pending power, frequency or current does
        // not recalculate it.
        MotorStarting state = rated(32, 20);
        for (TSpeedPoint &point : state.SpeedPoints)
            point = {1, 2, 3, 4, 5, 6};
        std::vector<std::string> torques;
        std::vector<SpeedPointResult> results;
        std::vector<StarterLines> starters;
        std::string error;
        try {
            showMotorRow(calculateMotorRow(row.rating, row.texts, UnitChoice{}, 2, state,
                                           EntryTexts::Typed),
                         2,
                         {[&](const std::string &t) { torques.push_back(t); },
                          [&](int, const SpeedPointResult &r) { results.push_back(r); },
                          [&](const StarterLines &l) { starters.push_back(l); }});
        } catch (const Error &e) {
            error = e.what();
        }
        EXPECT_EQ(error, row.error);
        // The entry stays as the last good calculation left it, waiting or failing.
        EXPECT_EQ(state.SpeedPoints[2].Speed, 1.0);
        EXPECT_EQ(state.SpeedPoints[2].MinStartCurrent, 5.0);
        EXPECT_EQ(state.RatedTorque, 32.0);
        // Failing cases stop here; what was shown before the throw is not checked.
        if (!row.error.empty())
            continue;
        ASSERT_EQ(torques.size(), 1u);
        EXPECT_EQ(torques[0], row.torque);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].waiting);
        EXPECT_EQ(results[0].startCurrentText, "");
        EXPECT_EQ(results[0].startVoltText, "");
        EXPECT_FALSE(results[0].red);
        // A waiting row's current reason comes from pendingReason of its pending entry; the label
        // says 20 % because the row is 2.
        EXPECT_EQ(results[0].startCurrentReason, pendingReason(*row.pending));
        EXPECT_EQ(state.PendingRows[2], row.pending);
        ASSERT_EQ(starters.size(), 1u);
        EXPECT_EQ(starters[0].waitingFor, std::vector<PendingEntry>{*row.pending});
    }
}

// One state is carried through every call, so pending entries from earlier rows accumulate: row 1
// waits on an empty current, row 3 on '1e', and both are listed in row order. Completing row 3
// with '1e1' reads as 10 %, giving 10 × √(40 / 100) = 6.3, shown as "6%", and removes only row 3's
// pending entry.
TEST(TypedEntries, CompletedEntryCalculatesAndWaitsNoLonger)
{
    MotorStarting state = rated(32, 20);
    // Shows one row with no torque handler and returns the row result and the starter lines it
    // emitted.
    const auto row = [&state](const CurveRowTexts &texts, int index, EntryTexts entries) {
        StarterLines lines;
        SpeedPointResult result;
        showMotorRow(calculateMotorRow(MotorRating{}, texts, UnitChoice{}, index, state, entries),
                     index,
                     {{}, [&](int, const SpeedPointResult &r) { result = r; },
                      [&](const StarterLines &l) { lines = l; }});
        return std::pair{result, lines};
    };
    // Row 0 is calculated in full, so its entry is all the starter lines can reflect while the
    // other rows wait.
    row({"600", "150", "40"}, 0, EntryTexts::Typed);
    row({"", "150", "40"}, 1, EntryTexts::Typed);
    const auto [waiting, twoWaiting] = row({"1e", "100", "40"}, 3, EntryTexts::Typed);
    EXPECT_TRUE(waiting.waiting);
    EXPECT_EQ(waitingText(twoWaiting.waitingFor),
              "Waiting for the DOL current at 10 % (empty) and the DOL current at 30 % ('1e'), "
              "still being typed: the lines are from the rows as last calculated.");
    // The lines are those of the rows as calculated: row 0 alone.
    EXPECT_EQ(twoWaiting.softStarter.text, "Constant Current Soft Starter at 325%");

    const auto [done, oneWaiting] = row({"1e1", "100", "40"}, 3, EntryTexts::Typed);
    EXPECT_FALSE(done.waiting);
    EXPECT_EQ(done.startCurrentText, "6%");
    EXPECT_EQ(oneWaiting.waitingFor,
              (std::vector<PendingEntry>{{"DOL current at 10 %", ""}}));

    // Texts from a file are complete as they stand: a beginning fails as any other text.
    expectError([&] { row({"", "150", "40"}, 1, EntryTexts::Stored); },
                "'' is not a valid floating point value");
    // An empty waiting list gives no waiting text at all.
    EXPECT_EQ(waitingText({}), "");
}

} // namespace
} // namespace kelvara
