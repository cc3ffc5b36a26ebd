/*
 * Tests the geometry that turns the graph window's outer size, speed and value pairs and sample
 * tables into pixels: the plot frame, single points, the axes with ticks and labels, the three
 * curves and the whole picture. Every expectation is worked by hand from the usual frame, with x0
 * 35, xr 596 and baseline y0 392. Coordinates are truncated to whole pixels, and y grows downward
 * from the top edge. Non-finite values are reported as a FloatError carrying kInvalidOperation.
 */
#include "graph/graphgeometry.h"

#include "core/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kelvara {
namespace {

// The plot of the window at its outer size of 638 by 451 (client area 632 by 426).
const PlotFrame kUsual{35, 596, 392};

TEST(PlotFrame, FromTheOuterSize)
{
    const struct {
        int width, height;
        PlotFrame expected;
    } rows[] = {
        {638, 451, {35, 596, 392}},
        {900, 600, {50, 840, 522}},
        {17, 10, {0, 17, 8}},
    };
    for (const auto &row : rows) {
        // The trace names the failing size, because the rows carry no names of their own.
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        const PlotFrame frame = plotFrame(row.width, row.height);
        // For 638 by 451, x0 = 638 div 18 = 35 and y0 = Trunc(0.87 · 451) = 392; for 17 by 10 they
        // are 0 and 8.
        EXPECT_EQ(frame.x0, row.expected.x0);
        EXPECT_EQ(frame.xr, row.expected.xr);
        EXPECT_EQ(frame.y0, row.expected.y0);
    }
}

TEST(PlotPoint, ValuesOnBothScales)
{
    const struct {
        const char *name;
        double speed, value, fullScale;
        GraphPoint expected;
    } rows[] = {
        {"300 % current at 50 % speed", 50, 300, kCurrentFullScale, {315, 261}},
        {"origin", 0, 0, kCurrentFullScale, {35, 392}},
        {"top of the current scale at 100 %", 100, 900, kCurrentFullScale, {596, 0}},
        {"top of the torque scale", 90, 300, kTorqueFullScale, {539, 0}},
        {"torque, speed cut to whole per cent", 33.7, 80, kTorqueFullScale, {220, 287}},
        {"below the baseline", 10, -90, kCurrentFullScale, {91, 431}},
        {"above the top edge", 1, 1800, kCurrentFullScale, {40, -392}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(plotPoint(kUsual, row.speed, row.value, row.fullScale), row.expected);
    }
}

TEST(PlotPoint, ValuesWithoutAPixel)
{
    // Far off the scale stays far above the window.
    EXPECT_LT(plotPoint(kUsual, 50, 1e300, kCurrentFullScale).y, -100000);
    // No clamping happens: a finite value however large still maps to a pixel, here far off either
    // edge.
    EXPECT_GT(plotPoint(kUsual, 50, -1e300, kCurrentFullScale).y, 100000);
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        // A NaN or infinite value has no pixel, so plotPoint throws instead of returning.
        try {
            plotPoint(kUsual, 50, bad, kCurrentFullScale);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const FloatError &error) {
            EXPECT_STREQ(error.what(), kInvalidOperation);
        }
    }
}

// A font in which "0" is 6 pixels wide, other digits 5 and a blank 3, 13 pixels high: labels
// placed by the width of a wrong text land elsewhere.
TextExtent testFont(std::string_view text)
{
    // Widths differ per character so that a label placed from the width of the wrong text lands at
    // a different x.
    int width = 0;
    for (char c : text)
        width += c == '0' ? 6 : c == ' ' ? 3 : 5;
    return {width, 13};
}

TEST(GraphAxes, UsualWindow)
{
    const GraphAxes axes = graphAxes(kUsual, testFont);
    EXPECT_EQ(axes.dL, 43);
    // These spacings are dL = 392 div 9 = 43, dB = 561 div 10 = 56 and dR = 392 div 6 = 65. Each
    // tick is placed at a whole multiple of its spacing, so the left ticks run 43, 86 and so on
    // rather than being rounded per tick.
    EXPECT_EQ(axes.dB, 56);
    EXPECT_EQ(axes.dR, 65);
    const std::array<GraphPoint, 4> frame{{{35, 0}, {35, 392}, {596, 392}, {596, 0}}};
    EXPECT_EQ(axes.frame, frame);

    const std::vector<GraphLine> ticks{
        {{35, 43}, {41, 43}},    {{35, 86}, {41, 86}},    {{35, 129}, {41, 129}},
        {{35, 172}, {41, 172}},  {{35, 215}, {41, 215}},  {{35, 258}, {41, 258}},
        {{35, 301}, {41, 301}},  {{35, 344}, {41, 344}},
        {{91, 392}, {91, 386}},  {{147, 392}, {147, 386}}, {{203, 392}, {203, 386}},
        {{259, 392}, {259, 386}}, {{315, 392}, {315, 386}}, {{371, 392}, {371, 386}},
        {{427, 392}, {427, 386}}, {{483, 392}, {483, 386}}, {{539, 392}, {539, 386}},
        {{596, 65}, {590, 65}},  {{596, 130}, {590, 130}}, {{596, 195}, {590, 195}},
        {{596, 260}, {590, 260}}, {{596, 325}, {590, 325}},
    };
    // Ticks are 6 pixels long and point inward: the left and bottom ticks start on their axis, and
    // the right ticks start at x 596 and run left.
    EXPECT_EQ(axes.ticks, ticks);

    // hh = 13 div 2 = 6; "000" is 18 wide, "n0000" 29, "n0" 11.
    const std::vector<GraphLabel> labels{
        {"  0", {17, 386}},   {" 800", {6, 37}},    {" 700", {6, 80}},   {" 600", {6, 123}},
        {" 500", {6, 166}},   {" 400", {6, 209}},   {" 300", {6, 252}},  {" 200", {6, 295}},
        {" 100", {6, 338}},
        {"10", {86, 398}},    {"20", {142, 398}},   {"30", {198, 398}},  {"40", {254, 398}},
        {"50", {310, 398}},   {"60", {366, 398}},   {"70", {422, 398}},  {"80", {478, 398}},
        {"90", {534, 398}},
        {"50", {602, 319}},   {"100", {602, 254}},  {"150", {602, 189}}, {"200", {602, 124}},
        {"250", {602, 59}},
    };
    // Left labels end at x 35 and are centred on their tick (43 − 6 = 37). Bottom labels sit 6
    // below the baseline and are centred on their tick (91 − 5 = 86). Right labels start 6 past x
    // 596.
    EXPECT_EQ(axes.labels, labels);
}

TGraphData samples(double current, double torque, double load)
{
    TGraphData data{};
    for (int k = 0; k < kGraphSampleCount; ++k)
        data[k] = {k + 1.0, current, torque, load, 0.0, 0.0};
    return data;
}

TEST(GraphCurves, NoMotorData)
{
    const GraphCurves curves = graphCurves(kUsual, TSpeedPoint{}, samples(0, 0, 0));
    EXPECT_TRUE(curves.current.empty());
    EXPECT_TRUE(curves.motorTorque.empty());
    // The load curve has the standstill point plus one point per sample. Its last x is 35 + 90 ·
    // 561 / 100 = 539.
    ASSERT_EQ(curves.loadTorque.size(), 91u);
    EXPECT_EQ(curves.loadTorque.front(), (GraphPoint{35, 392}));
    EXPECT_EQ(curves.loadTorque[1], (GraphPoint{40, 392}));
    EXPECT_EQ(curves.loadTorque.back(), (GraphPoint{539, 392}));
    for (const GraphPoint &p : curves.loadTorque)
        EXPECT_EQ(p.y, 392);
}

TEST(GraphCurves, GapsAndNegativeValues)
{
    // Current 300 % to 10 % speed, then nothing, a negative sample at 21 % and 300 % again at
    // 22 %, joined straight to the point at 10 %. The load below the baseline is still drawn.
    // At standstill the current is 450 % and the torque zero, so the torque curve starts at 1 %.
    TGraphData data = samples(0, 100, -30);
    for (int k = 0; k < 10; ++k)
        data[k].MotorCurrent = 300;
    data[20].MotorCurrent = -50;
    data[21].MotorCurrent = 300;
    data[60].MotorTorque = 0;
    const TSpeedPoint standstill{0.0, 450.0, 0.0, -30.0, 0.0, 0.0};
    const GraphCurves curves = graphCurves(kUsual, standstill, data);

    // The curve has the standstill point plus the ten 300 % samples plus the sample at 22 %. The
    // −50 sample at 21 % and the zero rows leave no point.
    ASSERT_EQ(curves.current.size(), 12u);
    // The standstill point has y = 392 − 450 · 392 / 900 = 196.
    EXPECT_EQ(curves.current[0], (GraphPoint{35, 196}));
    EXPECT_EQ(curves.current[1], (GraphPoint{40, 261}));
    EXPECT_EQ(curves.current[10], (GraphPoint{91, 261}));
    EXPECT_EQ(curves.current[11], (GraphPoint{158, 261}));

    // Both the zero standstill torque and the zero sample at 61 % are dropped, leaving 91 − 2 = 89
    // points.
    ASSERT_EQ(curves.motorTorque.size(), 89u);
    EXPECT_EQ(curves.motorTorque[0], (GraphPoint{40, 261}));
    EXPECT_EQ(curves.motorTorque[59], (GraphPoint{35 + 60 * 561 / 100, 261}));
    // Because 61 % was dropped, index 60 already holds 62 %.
    EXPECT_EQ(curves.motorTorque[60], (GraphPoint{35 + 62 * 561 / 100, 261}));

    ASSERT_EQ(curves.loadTorque.size(), 91u);
    // A load of −30 % maps to y = 392 + 39.2 = 431, below the baseline.
    EXPECT_EQ(curves.loadTorque[0], (GraphPoint{35, 431}));
    EXPECT_EQ(curves.loadTorque[1], (GraphPoint{40, 431}));
}

TEST(GraphPicture, StarDeltaChangeoverReachesTheTopEdge)
{
    GraphState state;
    for (int i = 0; i < 10; ++i)
        state.GraphSpeedPoints[i] = {10.0 * i, 600.0 - 20 * i, 150.0, 10.0 * i, 0.0, 0.0};
    state.StartMethod = kStartStarDelta;
    const GraphData data = computeGraphData(state);
    const GraphPicture picture =
        graphPicture(638, 451, testFont, data.standstill, data.StartGraphData);
    // Star connection gives 150 × 0.3364 = 50.46 % torque: the load reaches it at 51 %.
    const GraphPoint beforeCurrent = picture.curves.current[50];
    const GraphPoint spikeCurrent = picture.curves.current[51];
    const GraphPoint afterCurrent = picture.curves.current[52];
    // At the changeover both motor curves jump to y 0, the top edge of the plot.
    EXPECT_EQ(spikeCurrent, (GraphPoint{35 + 51 * 561 / 100, 0}));
    EXPECT_EQ(picture.curves.motorTorque[51], (GraphPoint{35 + 51 * 561 / 100, 0}));
    EXPECT_GT(beforeCurrent.y, afterCurrent.y); // the direct-on-line current is higher
    EXPECT_GT(afterCurrent.y, 0);
    EXPECT_EQ(picture.axes.dB, 56);
}

} // namespace
} // namespace kelvara
