#include "study/startingstudy.h"

#include "graph/graphdata.h"
#include "motor/motormodel.h"
#include "motor/startmethod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kelvara {
namespace {

constexpr double kHugeFaultCurrent = 1e12; // kA: the supply's dip is negligible

// A motor whose ten speed points come from the motor-starting model, with T_r and I_r given.
StudyMotor motorFromTexts(const MotorTableTexts &rows, double ratedTorque = 100.0,
                          double ratedCurrent = 100.0, int poles = 4, double frequency = 50.0)
{
    MotorStarting state;
    calculateMotorTable(MotorRating{}, rows, UnitChoice{}, state, {});
    StudyMotor motor = studyMotor(state, poles);
    motor.RatedTorque = ratedTorque;
    motor.RatedCurrent = ratedCurrent;
    motor.LineFrequency = frequency;
    return motor;
}

StudyMotor constantMotor(const char *current, const char *motorTorque, const char *loadTorque)
{
    MotorTableTexts rows;
    rows.fill({current, motorTorque, loadTorque});
    return motorFromTexts(rows);
}

// A motor as an engineer enters it: the current falls and the torque rises to pull-out.
StudyMotor measuredMotor(double ratedTorque, double ratedCurrent, const char *loadAt90 = "90")
{
    return motorFromTexts({{{"600", "150", "40"},
                            {"590", "155", "35"},
                            {"580", "160", "33"},
                            {"570", "165", "35"},
                            {"550", "175", "40"},
                            {"520", "190", "46"},
                            {"480", "210", "54"},
                            {"420", "240", "64"},
                            {"330", "260", "76"},
                            {"200", "220", loadAt90}}},
                          ratedTorque, ratedCurrent);
}

const StarterStudy &rowOf(const StartingStudy &study, int code)
{
    const auto found = std::find_if(study.rows.begin(), study.rows.end(),
                                    [code](const StarterStudy &row) {
                                        return row.StartMethod == code;
                                    });
    if (found == study.rows.end())
        throw std::logic_error("no row for starter " + std::to_string(code));
    return *found;
}

StudyInputs inputs(double J, double hotStall, double faultKA, double dip = 15.0)
{
    return {J, hotStall, faultKA, dip};
}

// T_m 200 %, T_l 100 %, current 600 %, T_r 100 N·m, I_r 100 A, 4 poles, 50 Hz, J = 1 kg·m².
TEST(StartingStudyWorkedCheck, StiffSupply)
{
    const StartingStudy study = runStartingStudy(constantMotor("600", "200", "100"),
                                                 inputs(1.0, 10.0, kHugeFaultCurrent));
    EXPECT_NEAR(study.synchronousSpeed, 157.08, 0.005);
    const StarterStudy &dol = rowOf(study, kStartDirectOnLine);
    EXPECT_TRUE(dol.reachesSpeed);
    EXPECT_NEAR(dol.time, 1.4137, 0.0001);
    EXPECT_NEAR(dol.heating, 14.137, 0.001);
    EXPECT_NEAR(dol.largestDip, 0.0, 1e-6);
    EXPECT_NEAR(dol.peakCurrent, 600.0, 1e-9);
    EXPECT_NEAR(dol.peakCurrentAmps, 600.0, 1e-9);
    EXPECT_EQ(dol.peakCurrentSpeed, 0);
    EXPECT_EQ(dol.verdict, "starts");
    ASSERT_EQ(dol.points.size(), 91u);
    EXPECT_DOUBLE_EQ(dol.points.front().time, 0.0);
    EXPECT_DOUBLE_EQ(dol.points.back().speed, 90.0);
    EXPECT_NEAR(dol.points[45].time, 1.4137 / 2, 0.0001);
    const StudyRowTexts texts = studyRowTexts(dol);
    EXPECT_EQ(texts.time, "1.41 s");
    EXPECT_EQ(texts.peakCurrent, "600 %");
    EXPECT_EQ(texts.peakAmps, "600 A");
    EXPECT_EQ(texts.heating, "14 %");
}

TEST(StartingStudyWorkedCheck, TenKiloampSupply)
{
    const StartingStudy study = runStartingStudy(constantMotor("600", "200", "100"),
                                                 inputs(1.0, 10.0, 10.0));
    const StarterStudy &dol = rowOf(study, kStartDirectOnLine);
    EXPECT_NEAR(dol.largestDip, 5.66, 0.005);
    // T_a = 200 · 0.8900 − 100 = 78.0 N·m
    EXPECT_NEAR(dol.time, 1.812, 0.001);
    EXPECT_EQ(studyRowTexts(dol).dip, "5.7 %");
    EXPECT_NEAR(dol.heating, 36.0 * dol.time / 360.0 * 100.0, 1e-9);
}

// The same constant motor on the other starters, each worked by hand.
TEST(StartingStudyStarters, ReducedVoltageAndCurrentOnConstantCurves)
{
    const StartingStudy study = runStartingStudy(constantMotor("600", "250", "50"),
                                                 inputs(1.0, 10.0, kHugeFaultCurrent));
    const double step = std::numbers::pi * 1500.0 / 30.0 * 0.01; // J · ω_s · 1 %
    struct Case {
        int code;
        double current; // % throughout the start
        double torque;  // motor torque, %
    };
    const Case cases[] = {
        {kStartDirectOnLine, 600.0, 250.0},
        {kStartAutotransformer66, 600.0 * 0.4356, 250.0 * 0.4356},
        {kStartAutotransformer80, 600.0 * 0.64, 250.0 * 0.64},
        {kStartSoftStarter400, 400.0, 250.0 * 4.0 / 9.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const StarterStudy &row = rowOf(study, c.code);
        EXPECT_TRUE(row.starts);
        EXPECT_FALSE(row.changeoverSpeed);
        EXPECT_NEAR(row.peakCurrent, c.current, 1e-9);
        EXPECT_NEAR(row.time, 90.0 * step / (c.torque - 50.0), 1e-6);
        EXPECT_NEAR(row.heating, std::pow(c.current / 600.0, 2) * row.time / 10.0 * 100.0, 1e-6);
    }
    // 66 % tap: 261 % current, T_a = 250 · 0.4356 − 50 = 58.9 N·m, 2.400 s to 90 % speed.
    EXPECT_NEAR(rowOf(study, kStartAutotransformer66).time, 2.400, 0.001);
    EXPECT_EQ(studyRowTexts(rowOf(study, kStartAutotransformer66)).peakCurrent, "261 %");
}

TEST(StartingStudyStarters, SoftStarterThatStallsStopsWhereTheGraphShowsTheStall)
{
    // 150 % torque at 600 % current; the load rises from 10 % to 100 %. At 300 % the soft
    // starter leaves 37.5 % torque, which the load passes at 27.5 % speed.
    MotorTableTexts rows;
    for (int i = 0; i < kCurveRowCount; ++i)
        rows[static_cast<std::size_t>(i)] = {"600", "150", std::to_string(10 + 10 * i)};
    const StudyMotor motor = motorFromTexts(rows);
    const StartingStudy study = runStartingStudy(motor, inputs(1.0, 10.0, kHugeFaultCurrent));
    const StarterStudy &soft = rowOf(study, kStartSoftStarter300);

    const TGraphData graph = CreateGraphData(kStartSoftStarter300,
                                             InterpolateGraphCurves(motor.SpeedPoints, 0));
    const auto stall = std::find_if(graph.begin(), graph.end(),
                                    [](const TSpeedPoint &p) { return p.MotorCurrent == 0.0; });
    ASSERT_NE(stall, graph.end()) << "the soft starter at 300 % stalls this motor";
    EXPECT_EQ(stall->Speed, 28.0);

    EXPECT_FALSE(soft.reachesSpeed);
    EXPECT_FALSE(soft.starts);
    // The last speed with accelerating torque at both ends of its step.
    EXPECT_EQ(soft.stallSpeed, 27);
    EXPECT_EQ(soft.verdict, "stalls at 27 %");
    EXPECT_EQ(soft.points.back().speed, 27.0);
    EXPECT_EQ(studyRowTexts(soft).time, "stalls at 27 %");
    EXPECT_NEAR(soft.peakCurrent, 300.0, 1e-9);
    // 350 % leaves 51.0 % torque, which the load passes at 41.0 %; 200 % leaves 16.7 %.
    EXPECT_EQ(rowOf(study, kStartSoftStarter350).stallSpeed, 41);
    const StarterStudy &lowest = rowOf(study, kStartSoftStarter200);
    EXPECT_EQ(lowest.verdict, "stalls at 6 %");
    EXPECT_NEAR(lowest.peakCurrent, 200.0, 1e-9);
}

TEST(StartingStudyStarters, StarDeltaChangesOverToTheDirectOnLineCurrentNotTheGraphsMark)
{
    const StudyMotor motor = measuredMotor(100.0, 100.0);
    const StartingStudy study = runStartingStudy(motor, inputs(1.0, 10.0, kHugeFaultCurrent));
    const StarterStudy &starDelta = rowOf(study, kStartStarDelta);

    const TGraphData dol = InterpolateGraphCurves(motor.SpeedPoints, 0);
    const TGraphData graph = CreateGraphData(kStartStarDelta, dol);
    const auto mark = std::find_if(graph.begin(), graph.end(), [](const TSpeedPoint &p) {
        return p.MotorCurrent == kChangeoverCurrent;
    });
    ASSERT_NE(mark, graph.end());
    const int changeover = static_cast<int>(mark->Speed);

    ASSERT_TRUE(starDelta.changeoverSpeed);
    EXPECT_EQ(*starDelta.changeoverSpeed, changeover);
    EXPECT_TRUE(starDelta.reachesSpeed);
    // The peak is the direct-on-line current at the change-over, above the star current.
    const double dolAtChangeover = dol[static_cast<std::size_t>(changeover - 1)].MotorCurrent;
    EXPECT_LT(dolAtChangeover, kChangeoverCurrent);
    EXPECT_GT(dolAtChangeover, 600.0 * 0.58 * 0.58);
    EXPECT_NEAR(starDelta.peakCurrent, dolAtChangeover, 1e-9);
    EXPECT_EQ(starDelta.peakCurrentSpeed, changeover);
    // Before the change-over the motor runs on the star voltage: slower than direct on line.
    EXPECT_GT(starDelta.time, rowOf(study, kStartDirectOnLine).time);

    // An autotransformer changes over where its torque no longer exceeds the load's; the motor
    // then runs on at full voltage instead of stalling on the tap. On the 50 % tap 200 % torque
    // gives 50 %, which a load rising from 10 % to 100 % reaches at 40 % speed.
    MotorTableTexts rising;
    for (int i = 0; i < kCurveRowCount; ++i)
        rising[static_cast<std::size_t>(i)] = {"600", "200", std::to_string(10 + 10 * i)};
    const StudyMotor tapMotor = motorFromTexts(rising);
    const StartingStudy tapStudy = runStartingStudy(tapMotor, inputs(1.0, 10.0, kHugeFaultCurrent));
    const StarterStudy &tap50 = rowOf(tapStudy, kStartAutotransformer50);
    const TGraphData tapGraph = CreateGraphData(
        kStartAutotransformer50, InterpolateGraphCurves(tapMotor.SpeedPoints, 0));
    const auto reduced = [](const TSpeedPoint &p) { return p.MotorTorque > p.LoadTorque; };
    const auto tapChange = std::find_if_not(tapGraph.begin(), tapGraph.end(), reduced);
    ASSERT_NE(tapChange, tapGraph.end());
    EXPECT_NEAR(tapChange->Speed, 40.0, 1e-9);
    ASSERT_TRUE(tap50.changeoverSpeed);
    EXPECT_EQ(*tap50.changeoverSpeed, 40);
    // From there on the direct-on-line current: 600 %.
    EXPECT_NEAR(tap50.peakCurrent, 600.0, 1e-6);
    EXPECT_EQ(tap50.peakCurrentSpeed, 40);
    EXPECT_TRUE(tap50.reachesSpeed) << tap50.verdict;
}

TEST(StartingStudyStarters, WeakSupplyStallsAStartTheMotorAloneWouldMake)
{
    // 120 % torque against 100 % load: the motor needs u² above 0.833, a supply above 6.3 kA.
    const StudyMotor motor = constantMotor("600", "120", "100");
    const StartingStudy stiff = runStartingStudy(motor, inputs(1.0, 10.0, kHugeFaultCurrent));
    EXPECT_TRUE(rowOf(stiff, kStartDirectOnLine).reachesSpeed);

    const StartingStudy weak = runStartingStudy(motor, inputs(1.0, 10.0, 3.0));
    const StarterStudy &dol = rowOf(weak, kStartDirectOnLine);
    EXPECT_FALSE(dol.reachesSpeed);
    EXPECT_EQ(dol.stallSpeed, 0);
    EXPECT_EQ(dol.verdict, "stalls at 0 %, dip 16.7 % above 15 %");
    EXPECT_FALSE(weak.recommended);
    EXPECT_EQ(weak.recommendation.rfind("no starter brings the motor to 90 % speed", 0), 0u)
        << weak.recommendation;
}

TEST(StartingStudyVerdicts, EveryBrokenLimitIsNamed)
{
    // 3 kA: 600 A dips the supply 16.7 %; t_hs 1 s: the start takes more than the hot stall limit.
    const StartingStudy study = runStartingStudy(constantMotor("600", "200", "100"),
                                                 inputs(1.0, 1.0, 3.0));
    const StarterStudy &dol = rowOf(study, kStartDirectOnLine);
    EXPECT_TRUE(dol.reachesSpeed);
    // T_a = 200 · 25/36 − 100 = 38.9 N·m: 3.635 s; heating 36 · 3.635 / (36 · 1) = 364 %.
    EXPECT_EQ(dol.verdict, "dip 16.7 % above 15 %, heating 364 % of the hot stall limit");
    EXPECT_GT(dol.heating, 100.0);
    // A dip limit given with a decimal is written as given.
    const StartingStudy tight = runStartingStudy(constantMotor("600", "200", "100"),
                                                 inputs(1.0, 10.0, 10.0, 5.5));
    EXPECT_EQ(rowOf(tight, kStartDirectOnLine).verdict, "dip 5.7 % above 5.5 %");
}

TEST(StartingStudyRecommendation, LowestPeakAmongThoseThatStart)
{
    // Constant curves, 200 % torque against 100 %: the 80 % tap (384 %) starts with the lowest
    // peak; the soft starters up to 400 % stall, 450 % starts at 450 %.
    const StartingStudy study = runStartingStudy(constantMotor("600", "200", "100"),
                                                 inputs(1.0, 10.0, kHugeFaultCurrent));
    ASSERT_TRUE(study.recommended);
    const StarterStudy &chosen = study.rows[*study.recommended];
    EXPECT_EQ(chosen.StartMethod, kStartAutotransformer80);
    EXPECT_FALSE(rowOf(study, kStartSoftStarter400).reachesSpeed);
    EXPECT_TRUE(rowOf(study, kStartSoftStarter450).starts);
    // 384 % current; T_a = 128 − 100 = 28 N·m: 5.05 s; heating 0.64² · 5.05 / 10 = 20.7 %.
    EXPECT_EQ(
        study.recommendation,
        "Use: autotransformer on 80 % tap \u2014 5.0 s to 90 % speed, dip 0.0 %, heating 21 %");
}

TEST(StartingStudyRecommendation, SuitableStartersComeFirstAsTheStarterLinesChooseThem)
{
    // Start voltage 70.7 % × 1.05: soft starters from 450 % (445.5 % needed), the 80 % tap;
    // star/delta and the lower taps not.
    const StartingStudy study = runStartingStudy(constantMotor("600", "200", "100"),
                                                 inputs(1.0, 10.0, kHugeFaultCurrent));
    std::vector<int> order;
    for (const StarterStudy &row : study.rows)
        order.push_back(row.StartMethod);
    const std::vector<int> expected{kStartDirectOnLine,      kStartSoftStarter450,
                                    kStartSoftStarter500,    kStartSoftStarter550,
                                    kStartSoftStarter600,    kStartAutotransformer80,
                                    kStartSoftStarter200,    kStartSoftStarter250,
                                    kStartSoftStarter300,    kStartSoftStarter350,
                                    kStartSoftStarter400,    kStartAutotransformer50,
                                    kStartAutotransformer66, kStartStarDelta};
    EXPECT_EQ(order, expected);
    for (std::size_t k = 0; k < study.rows.size(); ++k)
        EXPECT_EQ(study.rows[k].suitable, k < 6) << study.rows[k].name;
}

StarterStudy candidate(double peak, double time, bool starts = true)
{
    StarterStudy row;
    row.peakCurrent = peak;
    row.time = time;
    row.starts = starts;
    return row;
}

TEST(StartingStudyRecommendation, ChoiceAmongRows)
{
    struct Case {
        const char *name;
        std::vector<StarterStudy> rows;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"lowest peak", {candidate(600, 1), candidate(300, 5), candidate(400, 2)}, 1},
        {"a lower peak that does not start is passed over",
         {candidate(600, 1), candidate(200, 5, false), candidate(400, 2)},
         2},
        {"equal peaks: the shorter start",
         {candidate(400, 3), candidate(600, 1), candidate(400, 2)},
         2},
        {"equal peaks and times: the earlier row", {candidate(400, 2), candidate(400, 2)}, 0},
        {"none starts", {candidate(400, 2, false), candidate(300, 2, false)}, std::nullopt},
        {"no rows", {}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(recommendStarter(c.rows), c.expected) << c.name;
}

TEST(StartingStudyRecommendation, WeakestLinkWhenNoneStarts)
{
    struct Case {
        const char *name;
        StudyMotor motor;
        StudyInputs inputs;
        std::string expected;
    };
    const Case cases[] = {
        // 0.8 kA: every start dips the supply; the 50 % tap draws least, 150 A.
        {"dip", constantMotor("600", "300", "50"), inputs(1.0, 10.0, 0.8),
         "no starter keeps the dip within 15 %; the lowest dip is 15.8 % (autotransformer on 50 % "
         "tap)"},
        {"stall", constantMotor("600", "90", "100"), inputs(1.0, 10.0, kHugeFaultCurrent),
         "no starter brings the motor to 90 % speed; the highest speed reached is 0 % (direct on "
         "line)"},
        {"heating", constantMotor("600", "200", "100"), inputs(50.0, 1.0, kHugeFaultCurrent), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const StartingStudy study = runStartingStudy(c.motor, c.inputs);
        EXPECT_FALSE(study.recommended);
        if (!c.expected.empty())
            EXPECT_EQ(study.recommendation, c.expected);
        else
            EXPECT_EQ(study.recommendation.rfind("no starter keeps the heating within the hot "
                                                 "stall limit; the lowest heating is ",
                                                 0),
                      0u)
                << study.recommendation;
    }
}

TEST(StartingStudyRefusals, InputsAndMotorValuesOutOfRange)
{
    const StudyMotor good = constantMotor("600", "200", "100");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        StudyInputs inputs;
        const char *expected;
    };
    const Case cases[] = {
        {inputs(0.0, 10, 10), "Moment of inertia must be greater than zero"},
        {inputs(-1.0, 10, 10), "Moment of inertia must be greater than zero"},
        {inputs(nan, 10, 10), "Moment of inertia must be greater than zero"},
        {inputs(inf, 10, 10), "Moment of inertia must be greater than zero"},
        {inputs(1, 0.0, 10), "Hot stall time must be greater than zero"},
        {inputs(1, -3.0, 10), "Hot stall time must be greater than zero"},
        {inputs(1, 10, 0.0), "Fault current must be greater than zero"},
        {inputs(1, 10, -8.0), "Fault current must be greater than zero"},
        {inputs(1, 10, 10, 0.0), "Permitted dip must be greater than zero"},
        {inputs(1, 10, 10, 100.0), "Permitted dip must be less than 100 %"},
    };
    for (const Case &c : cases) {
        try {
            runStartingStudy(good, c.inputs);
            ADD_FAILURE() << "accepted: " << c.expected;
        } catch (const StudyInputError &error) {
            EXPECT_STREQ(error.what(), c.expected);
        }
    }

    struct MotorCase {
        StudyMotor motor;
        const char *expected;
    };
    StudyMotor noTorque = good, noCurrent = good, noFrequency = good, noPoles = good,
               noLockedRotor = constantMotor("0", "200", "100");
    noTorque.RatedTorque = 0;
    noCurrent.RatedCurrent = -5;
    noFrequency.LineFrequency = 0;
    noPoles.poles = 0;
    const MotorCase motors[] = {
        {noTorque, "The motor's full-load torque must be greater than zero"},
        {noCurrent, "The motor's full-load current must be greater than zero"},
        {noFrequency, "The line frequency must be greater than zero"},
        {noPoles, "The motor's pole count must be greater than zero"},
        {noLockedRotor, "The DOL current at 0 % speed must be greater than zero"},
        {StudyMotor{}, "The motor's full-load torque must be greater than zero"},
    };
    for (const MotorCase &c : motors) {
        try {
            runStartingStudy(c.motor, inputs(1, 10, 10));
            ADD_FAILURE() << "accepted: " << c.expected;
        } catch (const StudyInputError &error) {
            EXPECT_STREQ(error.what(), c.expected);
        }
    }
}

TEST(StartingStudySheet, EveryStarterARowAndTheFailuresInWords)
{
    // 120 % torque against 100 % load on a 3 kA supply: direct on line stalls at standstill.
    const StartingStudy weak = runStartingStudy(constantMotor("600", "120", "100"),
                                                inputs(1.0, 10.0, 3.0));
    const ResultSheet sheet = studySheet(weak, {{.label = "Moment of inertia J", .value = "1.00",
                                                 .unit = "kg·m²"}});
    ASSERT_EQ(sheet.inputs.size(), 1u);
    EXPECT_EQ(sheet.table.headers.size(), kStudyColumnHeadings.size());
    ASSERT_EQ(sheet.table.rows.size(), weak.rows.size());
    for (std::size_t i = 0; i < weak.rows.size(); ++i) {
        const StarterStudy &row = weak.rows[i];
        SCOPED_TRACE(row.name);
        const SheetTable::Row &shown = sheet.table.rows[i];
        ASSERT_EQ(shown.cells.size(), kStudyColumnHeadings.size());
        EXPECT_EQ(shown.cells.front(), row.name);
        EXPECT_EQ(shown.cells.back(), row.verdict);
        // A starter that fails carries its verdict as its red state; one that starts has none.
        EXPECT_EQ(shown.warning, row.starts ? "" : row.verdict);
    }
    const SheetTable::Row &dol = sheet.table.rows[static_cast<std::size_t>(
        std::find_if(weak.rows.begin(), weak.rows.end(),
                     [](const StarterStudy &r) { return r.StartMethod == kStartDirectOnLine; })
        - weak.rows.begin())];
    EXPECT_EQ(dol.warning, "stalls at 0 %, dip 16.7 % above 15 %");
    // The recommendation (here the weakest link) and the model's limits close the sheet.
    ASSERT_EQ(sheet.lines.size(), 2u);
    EXPECT_EQ(sheet.lines[0].label, weak.recommendation);
    EXPECT_EQ(sheet.lines[1].label, kStudyLimitsNote);
    EXPECT_NE(sheetText(sheet).find("stalls at 0 %"), std::string::npos);
}

// The study as a section of the motor's report: the same sheet, the inputs with the figures the
// fields show, and the speed-time graph as wide as the report's other graphs in its own
// proportions (720 × 300 → 632 × 263).
TEST(StartingStudySheet, AsAReportSectionWithItsGraph)
{
    const StudyInputs given = inputs(3.0, 15.0, 8.0);
    const StartingStudy study = runStartingStudy(constantMotor("600", "200", "100"), given);
    const ResultSheet section = studyReportSheet(study, studyInputRows(given));
    EXPECT_EQ(sheetText(section), sheetText(studySheet(study, studyInputRows(given))));
    ASSERT_EQ(section.graphs.size(), 1u);
    EXPECT_EQ(section.graphs[0].image, kStudyGraphImage);
    EXPECT_EQ(section.graphs[0].width, kReportGraphWidth);
    EXPECT_EQ(section.graphs[0].height, 263);
    const std::vector<SheetRow> rows = studyInputRows(
        {.inertia = 3.0, .hotStallTime = 15.0, .faultCurrent = 8.126, .dipLimit = 12.5});
    ASSERT_EQ(rows.size(), 4u);
    const std::pair<const char *, const char *> shown[] = {{"3.00", "kg\u00b7m\u00b2"},
                                                           {"15.0", "s"},
                                                           {"8.13", "kA"},
                                                           {"12.5", "%"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].value, shown[i].first) << rows[i].label;
        EXPECT_EQ(rows[i].unit, shown[i].second) << rows[i].label;
    }
}

} // namespace
} // namespace kelvara

