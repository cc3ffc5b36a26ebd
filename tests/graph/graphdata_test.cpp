/*
 * Checks the motor-starting graph. InterpolateGraphCurves fits splines through ten speed points at
 * 0 to 90 % speed and samples current, motor torque and load torque at each whole percent from 1
 * to 90. ConstCurStart and ConstVoltStart rework one direct-on-line sample for a current-limited
 * or a reduced-voltage starter, and CreateGraphData runs a Starter over all samples, carrying a
 * stall or changeover forward. computeGraphData joins both steps from a GraphState and adds a
 * standstill point, and graphReading and graphSummary put the result into words.
 */
#include "graph/graphdata.h"

#include "core/errors.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace kelvara {
namespace {

using Row = std::array<double, 10>;

// Builds ten knots at 0, 10, … 90 % speed from three rows of values, leaving the last two fields
// of each TSpeedPoint zero.
TSpeedPoints speedPoints(const Row &current, const Row &torque, const Row &load)
{
    TSpeedPoints points{};
    for (int i = 0; i < 10; ++i)
        points[i] = {10.0 * i, current[i], torque[i], load[i], 0.0, 0.0};
    return points;
}

// A motor that draws most of its starting current until late and pulls out near 90 % speed,
// driving a fan-like load.
const TSpeedPoints kTypicalMotor =
    speedPoints({600, 590, 575, 560, 540, 510, 470, 420, 350, 250},
                {150, 140, 135, 130, 135, 145, 165, 195, 230, 250},
                {40, 25, 25, 30, 35, 45, 55, 65, 80, 95});

TEST(InterpolateGraphCurves, StraightLineDataIsReproducedExactly)
{
    Row current{}, torque{}, load{};
    for (int i = 0; i < 10; ++i) {
        current[i] = 2.0 * 10 * i;
        torque[i] = 3.0 * 10 * i + 5.0;
        load[i] = 100.0 - 10 * i;
    }
    // Straight-line data must come back exactly, not just nearly, at every sample. Sample k sits
    // at speed k + 1 %, so sample 0 is 1 % and sample 89 is 90 %.
    const TGraphData dol = InterpolateGraphCurves(speedPoints(current, torque, load),
                                                  Starter::directOnLine());
    for (int k = 0; k < kGraphSampleCount; ++k) {
        SCOPED_TRACE(k);
        const double speed = k + 1;
        EXPECT_EQ(dol[k].Speed, speed);
        EXPECT_EQ(dol[k].MotorCurrent, 2.0 * speed);
        EXPECT_EQ(dol[k].MotorTorque, 3.0 * speed + 5.0);
        EXPECT_EQ(dol[k].LoadTorque, 100.0 - speed);
        EXPECT_EQ(dol[k].MinStartCurrent, 0.0);
        EXPECT_EQ(dol[k].MinStartVolt, 0.0);
    }
    EXPECT_EQ(dol[0].MotorCurrent, 2.0);
    EXPECT_EQ(dol[89].MotorCurrent, 180.0);
}

TEST(InterpolateGraphCurves, KnotSpeedsGiveTheKnotValues)
{
    const TGraphData dol = InterpolateGraphCurves(kTypicalMotor, Starter::directOnLine());
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(10 * i);
        // Knot speed 10i % falls on sample 10i - 1, where the fit must return the knot's own
        // values.
        const TSpeedPoint &sample = dol[10 * i - 1];
        EXPECT_EQ(sample.Speed, 10.0 * i);
        EXPECT_NEAR(sample.MotorCurrent, kTypicalMotor[i].MotorCurrent, 1e-9);
        EXPECT_NEAR(sample.MotorTorque, kTypicalMotor[i].MotorTorque, 1e-9);
        EXPECT_NEAR(sample.LoadTorque, kTypicalMotor[i].LoadTorque, 1e-9);
    }
    // Between the knots the curve is smooth, not a step: at 15 % it lies between its neighbours.
    EXPECT_GT(dol[14].MotorCurrent, 575.0);
    EXPECT_LT(dol[14].MotorCurrent, 590.0);
}

TEST(InterpolateGraphCurves, SpeedsThatDoNotRiseGiveZeroCurves)
{
    TSpeedPoints repeated = kTypicalMotor;
    // A knot repeating 40 %, or two final knots in falling order, stops the speeds rising
    // strictly. Every sample's value is then zero, while its speed is still k + 1.
    repeated[5].Speed = 40.0;
    TSpeedPoints falling = kTypicalMotor;
    falling[9].Speed = 85.0;
    falling[8].Speed = 88.0;
    const struct {
        const char *name;
        TSpeedPoints points;
    } rows[] = {
        {"all zero, before any motor calculation", TSpeedPoints{}},
        {"two points at the same speed", repeated},
        {"falling speeds", falling},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const TGraphData dol = InterpolateGraphCurves(row.points, Starter::directOnLine());
        for (int k = 0; k < kGraphSampleCount; ++k) {
            EXPECT_EQ(dol[k].Speed, k + 1.0);
            EXPECT_EQ(dol[k].MotorCurrent, 0.0);
            EXPECT_EQ(dol[k].MotorTorque, 0.0);
            EXPECT_EQ(dol[k].LoadTorque, 0.0);
        }
    }
}

// One sample with direct-on-line current 600 and motor torque 150.
TEST(StarterModels, OneSample)
{
    // Current rows go through ConstCurStart with a current limit in percent, and voltage rows
    // through ConstVoltStart with a voltage in percent.
    enum Model { Current, Voltage };
    // Worked numbers on the 600 % / 150 % sample: a 300 % limit scales torque by (300/600)² to
    // 37.5, which stalls against a load of 40 or of exactly 37.5 but runs against 30. A stall
    // zeroes current and torque and sets the pass state to none. 65 % voltage scales both by 0.65²
    // = 0.4225, 66 % by 0.4356 and 58 % by 0.3364. When the reduced torque cannot beat the load,
    // star-delta jumps to 900 / 300 while the autotransformer keeps its reduced values, and either
    // pass state becomes direct on line.
    const struct {
        const char *name;
        Model model;
        double parameter;
        int passState;
        double load;
        double current, torque;
        int passStateAfter;
    } rows[] = {
        {"soft starter 300 %, stalls", Current, 300, kStartSoftStarter300, 40, 0, 0, kStartNone},
        {"soft starter 300 %, runs", Current, 300, kStartSoftStarter300, 30, 300, 37.5,
         kStartSoftStarter300},
        {"soft starter 300 %, torque equal to load stalls", Current, 300, kStartSoftStarter300,
         37.5, 0, 0, kStartNone},
        {"soft starter at the current itself: no reduction, no stall test", Current, 600,
         kStartSoftStarter600, 200, 600, 150, kStartSoftStarter600},
        {"65 % voltage", Voltage, 65, kStartAutotransformer66, 40, 253.5, 63.375,
         kStartAutotransformer66},
        {"66 % tap", Voltage, 66, kStartAutotransformer66, 40, 261.36, 65.34,
         kStartAutotransformer66},
        {"star-delta", Voltage, 58, kStartStarDelta, 40, 201.84, 50.46, kStartStarDelta},
        {"star-delta changeover peak", Voltage, 58, kStartStarDelta, 60, 900, 300,
         kStartDirectOnLine},
        {"autotransformer changeover keeps the reduced sample", Voltage, 50,
         kStartAutotransformer50, 40, 150, 37.5, kStartDirectOnLine},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Speed and load are set so the checks below can see that both functions leave them as
        // they were.
        TSpeedPoint s{12.0, 600.0, 150.0, row.load, 1.0, 2.0};
        // ofCode maps the row's integer code to a Starter; code() after the call shows whether a
        // stall or changeover has switched it.
        Starter passState = Starter::ofCode(row.passState);
        if (row.model == Current)
            ConstCurStart(s, row.parameter, passState);
        else
            ConstVoltStart(s, row.parameter, passState);
        EXPECT_NEAR(s.MotorCurrent, row.current, 1e-9);
        EXPECT_NEAR(s.MotorTorque, row.torque, 1e-9);
        EXPECT_EQ(s.LoadTorque, row.load);
        EXPECT_EQ(s.Speed, 12.0);
        EXPECT_EQ(passState.code(), row.passStateAfter);
    }
}

// Flat direct-on-line current 600 and torque 150 against a load that rises 1 % per sample and
// drops to zero at sample 80, so a starter that forgot an earlier stall or changeover would show
// it on the last ten samples.
TGraphData risingLoad()
{
    TGraphData dol{};
    for (int k = 0; k < kGraphSampleCount; ++k)
        dol[k] = {k + 1.0, 600.0, 150.0, k < 80 ? double(k) : 0.0, 0.0, 0.0};
    return dol;
}

TEST(CreateGraphData, EachStarterOverTheSpeedRange)
{
    constexpr int kNever = -1;
    // Each soft starter's torque is 150 × (limit/600)², and it stalls on the first sample whose
    // load k reaches it. 16.67 at 200 % gives sample 17 and 37.5 at 300 % gives sample 38, while
    // 84.375 at 450 % is above every load the samples reach, so that starter never stalls. The 50
    // % tap (0.25) changes over at sample 38, keeping 150 / 37.5 there and running direct on line
    // after, and star (50.46) changes over at sample 51 with its 900 / 300 peak. Codes 15 and -1
    // behave as direct on line.
    const struct {
        int StartMethod;
        double current, torque;  // before the event
        int event;               // the sample of the stall or changeover
        double eventCurrent, eventTorque;
        double afterCurrent, afterTorque;
    } rows[] = {
        {kStartNone, 0, 0, kNever, 0, 0, 0, 0},
        {kStartDirectOnLine, 600, 150, kNever, 0, 0, 0, 0},
        {kStartSoftStarter200, 200, 16.666666666666667, 17, 0, 0, 0, 0},
        {kStartSoftStarter250, 250, 26.041666666666667, 27, 0, 0, 0, 0},
        {kStartSoftStarter300, 300, 37.5, 38, 0, 0, 0, 0},
        {kStartSoftStarter350, 350, 51.041666666666667, 52, 0, 0, 0, 0},
        {kStartSoftStarter400, 400, 66.666666666666667, 67, 0, 0, 0, 0},
        {kStartSoftStarter450, 450, 84.375, kNever, 0, 0, 0, 0},
        {kStartSoftStarter500, 500, 104.16666666666667, kNever, 0, 0, 0, 0},
        {kStartSoftStarter550, 550, 126.04166666666667, kNever, 0, 0, 0, 0},
        {kStartSoftStarter600, 600, 150, kNever, 0, 0, 0, 0},
        {kStartAutotransformer50, 150, 37.5, 38, 150, 37.5, 600, 150},
        {kStartAutotransformer66, 261.36, 65.34, 66, 261.36, 65.34, 600, 150},
        {kStartAutotransformer80, 384, 96, kNever, 0, 0, 0, 0},
        {kStartStarDelta, 201.84, 50.46, 51, 900, 300, 600, 150},
        {15, 600, 150, kNever, 0, 0, 0, 0},
        {-1, 600, 150, kNever, 0, 0, 0, 0},
    };
    const TGraphData dol = risingLoad();
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "StartMethod " << row.StartMethod);
        const TGraphData start = CreateGraphData(Starter::ofCode(row.StartMethod), dol);
        for (int k = 0; k < kGraphSampleCount; ++k) {
            SCOPED_TRACE(testing::Message() << "sample " << k);
            double current = row.current, torque = row.torque;
            // Before the event the row's reduced values hold, at the event its event values, and
            // after it its after values. Stalled rows stay zero even where the load falls to zero
            // at sample 80, so the starter keeps the stall.
            if (row.event != kNever && k == row.event) {
                current = row.eventCurrent;
                torque = row.eventTorque;
            } else if (row.event != kNever && k > row.event) {
                current = row.afterCurrent;
                torque = row.afterTorque;
            }
            EXPECT_NEAR(start[k].MotorCurrent, current, 1e-9);
            EXPECT_NEAR(start[k].MotorTorque, torque, 1e-9);
            // The starter must pass speed and load torque through unchanged.
            EXPECT_EQ(start[k].LoadTorque, dol[k].LoadTorque);
            EXPECT_EQ(start[k].Speed, dol[k].Speed);
        }
    }
}

TEST(computeGraphData, AllZeroInput)
{
    // With every knot zero the direct-on-line curves are zero. Only star-delta shows anything: its
    // 900 / 300 changeover at the first sample, since zero torque does not beat zero load.
    const struct {
        int StartMethod;
        double firstCurrent, firstTorque; // at 1 %; every later sample is zero
    } rows[] = {
        {kStartNone, 0, 0},
        {kStartDirectOnLine, 0, 0},
        {kStartSoftStarter300, 0, 0},
        {kStartAutotransformer50, 0, 0},
        {kStartStarDelta, 900, 300},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "StartMethod " << row.StartMethod);
        GraphState state;
        state.StartMethod = row.StartMethod;
        const GraphData data = computeGraphData(state);
        EXPECT_EQ(data.StartGraphData[0].MotorCurrent, row.firstCurrent);
        EXPECT_EQ(data.StartGraphData[0].MotorTorque, row.firstTorque);
        for (int k = 0; k < kGraphSampleCount; ++k) {
            EXPECT_EQ(data.StartGraphData[k].Speed, k + 1.0);
            EXPECT_EQ(data.StartGraphData[k].LoadTorque, 0.0);
            if (k > 0) {
                EXPECT_EQ(data.StartGraphData[k].MotorCurrent, 0.0);
                EXPECT_EQ(data.StartGraphData[k].MotorTorque, 0.0);
            }
        }
    }
}

TEST(computeGraphData, StarterWorksOnTheInterpolatedCurves)
{
    GraphState state;
    state.GraphSpeedPoints = kTypicalMotor;
    state.StartMethod = kStartAutotransformer66;
    // The 66 % tap scales by 0.66² = 0.4356, applied here to sample 9 at 10 % speed, which lies on
    // a knot and so equals its values.
    const GraphData data = computeGraphData(state);
    // At 10 %: 590 % and 140 % direct on line, against a load of 25 %.
    EXPECT_NEAR(data.DOLGraphData[9].MotorCurrent, 590.0, 1e-9);
    EXPECT_NEAR(data.StartGraphData[9].MotorCurrent, 590 * 0.4356, 1e-9);
    EXPECT_NEAR(data.StartGraphData[9].MotorTorque, 140 * 0.4356, 1e-9);
    EXPECT_NEAR(data.StartGraphData[9].LoadTorque, 25.0, 1e-9);
}

// The curves at standstill are the first speed point's values, the locked-rotor current and
// torque, under the starter as it stands before the motor turns; the 90 samples are untouched.
TEST(computeGraphData, StandstillIsTheFirstSpeedPointUnderTheStarter)
{
    // The standstill point is the first knot, 600 % / 150 % against a load of 40 %, put through
    // the chosen starter. The 400 % soft starter scales torque by (400/600)² = 4/9, the 80 % tap
    // scales both by 0.64 and star by 0.3364. A starter that stalls, or no starter, gives zero.
    const struct {
        const char *name;
        int StartMethod;
        double current, torque; // kTypicalMotor at 0 %: 600 %, 150 %, load 40 %
    } rows[] = {
        {"direct on line", kStartDirectOnLine, 600, 150},
        // 150 × (300 / 600)² = 37.5, not above the load's 40: the soft starter stalls.
        {"soft starter 300", kStartSoftStarter300, 0, 0},
        {"soft starter 400", kStartSoftStarter400, 400, 150.0 * 4 / 9},
        {"autotransformer 80", kStartAutotransformer80, 600 * 0.64, 150 * 0.64},
        // 150 / 3 = 50 is above 40: the motor breaks away in star.
        {"star-delta", kStartStarDelta, 600 * 0.3364, 150 * 0.3364},
        {"no starter", kStartNone, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        GraphState state;
        state.GraphSpeedPoints = kTypicalMotor;
        state.StartMethod = row.StartMethod;
        const GraphData data = computeGraphData(state);
        EXPECT_EQ(data.standstill.Speed, 0.0);
        EXPECT_NEAR(data.standstill.MotorCurrent, row.current, 1e-9);
        EXPECT_NEAR(data.standstill.MotorTorque, row.torque, 1e-9);
        EXPECT_NEAR(data.standstill.LoadTorque, 40.0, 1e-9);
        // The 90 samples must match CreateGraphData run directly on the direct-on-line curves, so
        // working out the standstill point leaves the samples as a separate starter run gives
        // them.
        const TGraphData samples = CreateGraphData(state.starter(), data.DOLGraphData);
        for (int k = 0; k < kGraphSampleCount; ++k) {
            EXPECT_EQ(data.StartGraphData[k].Speed, k + 1.0);
            EXPECT_EQ(data.StartGraphData[k].MotorCurrent, samples[k].MotorCurrent);
        }
    }

    // Knot speeds that do not rise give no curves, at standstill either.
    GraphState flat;
    flat.GraphSpeedPoints = kTypicalMotor;
    // Giving knot 3 the speed of knot 2 stops the speeds rising.
    flat.GraphSpeedPoints[3].Speed = flat.GraphSpeedPoints[2].Speed;
    flat.StartMethod = kStartDirectOnLine;
    const TSpeedPoint none = computeGraphData(flat).standstill;
    EXPECT_EQ(none.MotorCurrent, 0.0);
    EXPECT_EQ(none.MotorTorque, 0.0);
    EXPECT_EQ(none.LoadTorque, 0.0);
}

// Values so large that the samples leave the double range are refused where the samples are
// computed, naming the starter; large values whose samples stay in range, and knots that are not
// numbers already (refused when drawn), are not.
TEST(computeGraphData, SamplesBeyondTheDoubleRangeAreRefusedNamingTheStarter)
{
    // Returns kTypicalMotor with one field of one knot replaced, the field chosen through a
    // pointer to member.
    const auto withKnot = [](double TSpeedPoint::*field, int knot, double value) {
        TSpeedPoints points = kTypicalMotor;
        points[knot].*field = value;
        return points;
    };
    // The error text is "Floating point overflow in the graph", followed by " for the " and the
    // starter's name when a starter is chosen. A knot of 1e307 overflows even direct on line, with
    // no starter scaling, while 1e300 under star-delta does not.
    const struct {
        const char *name;
        TSpeedPoints points;
        int StartMethod;
        const char *error; // empty: every sample computed is finite or comes from a NaN knot
    } rows[] = {
        {"DOL current 1e307 % at 0 % speed, star-delta",
         withKnot(&TSpeedPoint::MotorCurrent, 0, 1e307), kStartStarDelta,
         "Floating point overflow in the graph for the Star / Delta Starter"},
        {"DOL current 1e307 % at 50 % speed, direct on line",
         withKnot(&TSpeedPoint::MotorCurrent, 5, 1e307), kStartDirectOnLine,
         "Floating point overflow in the graph for the Direct On Line Starter curves"},
        {"motor torque -1e307 %, autotransformer",
         withKnot(&TSpeedPoint::MotorTorque, 9, -1e307), kStartAutotransformer50,
         "Floating point overflow in the graph for the Autotransformer Starter on 50% Tap"},
        {"load torque 1e307 %, no starter chosen", withKnot(&TSpeedPoint::LoadTorque, 3, 1e307),
         kStartNone, "Floating point overflow in the graph"},
        // The fit stays in range; the soft starter's torque times the limit squared does not.
        {"motor torque 1e305 % at 0 % speed, soft starter",
         withKnot(&TSpeedPoint::MotorTorque, 0, 1e305), kStartSoftStarter200,
         "Floating point overflow in the graph for the Constant Current Soft Starter at 200% "
         "current"},
        {"motor torque 1e305 % at 0 % speed, direct on line",
         withKnot(&TSpeedPoint::MotorTorque, 0, 1e305), kStartDirectOnLine, ""},
        {"DOL current 1e300 %, star-delta", withKnot(&TSpeedPoint::MotorCurrent, 0, 1e300),
         kStartStarDelta, ""},
        {"DOL current not a number", withKnot(&TSpeedPoint::MotorCurrent, 3, std::nan("")),
         kStartStarDelta, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Aggregate initialisation sets the speed points and the starter code and leaves every
        // other GraphState member at its default.
        const GraphState state{row.points, row.StartMethod};
        if (*row.error) {
            try {
                (void)computeGraphData(state);
                ADD_FAILURE() << "no error raised";
            } catch (const FloatError &error) {
                EXPECT_STREQ(error.what(), row.error);
            }
            continue;
        }
        const GraphData data = computeGraphData(state);
        // Only the NaN row changes knot 3's current. There every direct-on-line current sample
        // must be non-finite, because the NaN spreads through the fit to all 90 samples, while the
        // starter's torque stays finite in every row.
        const bool nanKnot = std::isnan(row.points[3].MotorCurrent);
        for (int k = 0; k < kGraphSampleCount; ++k) {
            EXPECT_EQ(std::isfinite(data.DOLGraphData[k].MotorCurrent), !nanKnot) << k;
            EXPECT_TRUE(std::isfinite(data.StartGraphData[k].MotorTorque)) << k;
        }
    }
}

// A 37 kW 4-pole fan drive: 20 A stands for the full-load current, 240 N·m for the torque.
const TSpeedPoints kFanDrive =
    speedPoints({650, 640, 630, 620, 600, 580, 550, 500, 420, 300},
                {200, 190, 185, 185, 190, 200, 220, 250, 280, 260},
                {15, 5, 5, 8, 14, 22, 32, 44, 57, 72});

// The motor-starting window's defaults: only the standstill row filled.
TSpeedPoints onlyStandstill()
{
    return speedPoints({600, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {150, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                       {40, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

GraphState fanGraph(int startMethod)
{
    GraphState state;
    state.GraphSpeedPoints = kFanDrive;
    state.StartMethod = startMethod;
    state.rating = {20, 240};
    return state;
}

TEST(GraphInWords, ReadingAtASpeed)
{
    // A reading lists speed, current, motor torque and load torque, each percentage followed by
    // its value in A or N·m when a rating is known. The rows show those values to three
    // significant figures, so 72 % of 240 N·m = 172.8 reads "173". The soft starter's 53.5 % is
    // 200 % × (300/580)² at 50 % speed. A stalled sample adds a closing line, and with no rating
    // the unit values are left out.
    const struct {
        const char *name;
        int starter;
        int sample;
        GraphRating rating;
        const char *reading;
    } rows[] = {
        {"direct on line at a knot", kStartDirectOnLine, 49, {20, 240},
         "Speed 50 %\nCurrent 580 % = 116 A\nMotor torque 200 % = 480 N·m\n"
         "Load torque 22 % = 52.8 N·m"},
        {"soft starter at its limit", kStartSoftStarter300, 49, {20, 240},
         "Speed 50 %\nCurrent 300 % = 60 A\nMotor torque 53.5 % = 128 N·m\n"
         "Load torque 22 % = 52.8 N·m"},
        {"rating not known", kStartDirectOnLine, 89, {},
         "Speed 90 %\nCurrent 300 %\nMotor torque 260 %\nLoad torque 72 %"},
        // The spline through zero knots leaves rounding noise of the order of 1E-13.
        {"noise about zero", kStartDirectOnLine, 9, {20, 240},
         "Speed 10 %\nCurrent 0 % = 0 A\nMotor torque 0 % = 0 N·m\nLoad torque 0 % = 0 N·m"},
        {"after a stall", kStartSoftStarter200, 89, {20, 240},
         "Speed 90 %\nCurrent 0 % = 0 A\nMotor torque 0 % = 0 N·m\n"
         "Load torque 72 % = 173 N·m\nThe motor has stalled."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        GraphState state = fanGraph(row.starter);
        state.rating = row.rating;
        // Only the noise row swaps in knots that are zero past standstill, so values near 1E-13
        // must print as "0 %" and "0 A", with no sign or exponent.
        if (std::string_view(row.name) == "noise about zero")
            state.GraphSpeedPoints = onlyStandstill();
        const GraphData data = computeGraphData(state);
        EXPECT_EQ(graphReading(data, state, row.sample), row.reading);
    }
    const GraphState state = fanGraph(kStartDirectOnLine);
    // Samples run from 0 to 89, so sample 90 raises RangeError.
    EXPECT_THROW(graphReading(computeGraphData(state), state, 90), RangeError);
}

TEST(GraphInWords, StarDeltaChangeoverReadsTheFullVoltageValues)
{
    GraphState state = fanGraph(kStartStarDelta);
    state.GraphSpeedPoints = kTypicalMotor;
    const GraphData data = computeGraphData(state);
    // On kTypicalMotor star-delta must change over below 90 % speed. The drawn current there is
    // the fixed kChangeoverCurrent, but the reading quotes the direct-on-line current rounded to a
    // whole percent and says the changeover happens there.
    ASSERT_TRUE(data.events.changeover.has_value());
    const int k = *data.events.changeover;
    EXPECT_EQ(data.StartGraphData[k].MotorCurrent, kChangeoverCurrent); // as drawn
    const std::string reading = graphReading(data, state, k);
    EXPECT_NE(reading.find("Current " + std::to_string(static_cast<int>(
                                            std::lround(data.DOLGraphData[k].MotorCurrent)))),
              std::string::npos)
        << reading;
    EXPECT_NE(reading.find("changes over to full voltage here"), std::string::npos);
}

TEST(GraphInWords, Summary)
{
    // 200 % torque against a load rising from 10 % to 100 %: 50 % on the 50 % tap, which the load
    // reaches at 40 % speed.
    TSpeedPoints rising{};
    for (int i = 0; i < kCurveRowCount; ++i)
        rising[static_cast<std::size_t>(i)] = {10.0 * i, 600.0, 200.0, 10.0 + 10.0 * i, 0.0, 0.0};
    // Each row lists fragments the summary must contain, matched with find, so their order and the
    // words around them are not checked. On kFanDrive the highest current quoted is 649 % at 1 %
    // speed, below the 650 % knot at standstill. The fragment "at 5" leaves the exact stalling
    // speed of the 200 % soft starter open.
    const struct {
        const char *name;
        int starter;
        TSpeedPoints points;
        std::vector<std::string> says;
    } rows[] = {
        {"direct on line", kStartDirectOnLine, kFanDrive,
         {"Direct On Line Starter curves. Highest current 649 % = 130 A at 1 % speed.",
          "The motor reaches 90 % speed."}},
        {"soft starter that stalls", kStartSoftStarter200, kFanDrive,
         {"Constant Current Soft Starter at 200% current. Highest current 200 % = 40 A",
          "The motor stalls at 5",
          "The motor does not reach 90 % speed: it stops accelerating at 5"}},
        {"soft starter that does not", kStartSoftStarter250, kFanDrive,
         {"The soft starter does not stall the motor.", "The motor reaches 90 % speed."}},
        {"star / delta without a changeover", kStartStarDelta, kFanDrive,
         {"Star / Delta Starter.", "The starter does not change over below 90 % speed.",
          "The motor reaches 90 % speed."}},
        {"star / delta", kStartStarDelta, kTypicalMotor,
         {"Star / Delta Starter.", "The starter changes over from star to delta at ",
          "The motor reaches 90 % speed."}},
        {"autotransformer", kStartAutotransformer50, rising,
         {"Autotransformer Starter on 50% Tap.", "The starter changes over to full voltage at 40 %",
          "The motor reaches 90 % speed."}},
        // On the 50 % tap the motor does not break away: the change-over at 1 % speed is a
        // direct-on-line start, not a start on the tap.
        {"autotransformer that does not break away", kStartAutotransformer50, kTypicalMotor,
         {"Autotransformer Starter on 50% Tap.",
          "On the reduced voltage the motor does not break away"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        GraphState state = fanGraph(row.starter);
        state.GraphSpeedPoints = row.points;
        const std::string summary = graphSummary(computeGraphData(state), state);
        for (const std::string &words : row.says)
            EXPECT_NE(summary.find(words), std::string::npos) << summary;
    }
    // 150 % torque against 50 %: 37.5 % on the 50 % tap leaves nothing to break away with, and
    // the summary claims no start; in star (50.5 %) the motor breaks away and reaches 90 %.
    TSpeedPoints heavy{};
    for (int i = 0; i < kCurveRowCount; ++i)
        heavy[static_cast<std::size_t>(i)] = {10.0 * i, 600.0, 150.0, 50.0, 0.0, 0.0};
    for (const int starter : {kStartAutotransformer50, kStartStarDelta}) {
        GraphState state = fanGraph(starter);
        state.GraphSpeedPoints = heavy;
        const std::string summary = graphSummary(computeGraphData(state), state);
        // Exactly one claim holds for each starter: the 50 % tap is said not to break away, and
        // only star-delta is said to reach 90 % speed.
        const bool tap50 = starter == kStartAutotransformer50;
        EXPECT_EQ(summary.find("does not break away") != std::string::npos, tap50) << summary;
        EXPECT_EQ(summary.find("The motor reaches 90 % speed.") != std::string::npos, !tap50)
            << summary;
    }
    // A default GraphState has no starter and no calculated rows, so its summary is the fixed
    // two-sentence text for that case.
    const GraphState empty;
    EXPECT_EQ(graphSummary(computeGraphData(empty), empty),
              "No starter chosen. No curves to show: not every row of the motor-starting window "
              "has been calculated yet.");
}

} // namespace
} // namespace kelvara
