/*
 * Computes the graph's pixels from the window size and text extents. plotFrame fixes the axes'
 * corners, and plotPoint maps a speed and a percentage to a pixel through truncPixel. curve and
 * graphCurves build the three polylines from those pixels, graphAxes places the ticks and labels,
 * and sampleAt maps an x back to a sample index. graphPicture computes the frame once and hands it
 * to both the curves and the axes.
 */
#include "graph/graphgeometry.h"

#include "core/errors.h"

#include <algorithm>
#include <cmath>

namespace kelvara {
namespace {

// A value far above the scale is drawn far above the window and clipped there; keeping it within
// a million pixels leaves the visible picture the same and the coordinate within what a painter
// takes.
constexpr double kFarOff = 1e6;

int truncPixel(double x)
{
    // A non-finite value has no pixel; a finite one is clamped before the conversion to int, so
    // the cast stays in range.
    if (!std::isfinite(x))
        throw FloatError(kInvalidOperation);
    return static_cast<int>(std::clamp(std::trunc(x), -kFarOff, kFarOff));
}

std::vector<GraphPoint> curve(const PlotFrame &frame, const TSpeedPoint &standstill,
                              const TGraphData &data, double TSpeedPoint::*field,
                              double fullScale, bool skipBaseline)
{
    std::vector<GraphPoint> points;
    points.reserve(data.size() + 1);
    const auto add = [&](double speed, double value) {
        const GraphPoint p = plotPoint(frame, speed, value, fullScale);
        // y grows downwards, so p.y < y0 keeps only the points strictly above the baseline.
        if (!skipBaseline || p.y < frame.y0)
            points.push_back(p);
    };
    add(0.0, standstill.*field);
    for (const TSpeedPoint &sample : data)
        add(sample.Speed, sample.*field);
    // A single point draws no line.
    if (points.size() == 1)
        points.clear();
    return points;
}

} // namespace

PlotFrame plotFrame(int outerWidth, int outerHeight)
{
    PlotFrame frame;
    // For a 720 × 460 window, x0 = 40, xr = 720 - trunc(48) = 672 and y0 = trunc(400.2) = 400.
    frame.x0 = outerWidth / 18;
    frame.xr = outerWidth - truncPixel(1.2 * frame.x0);
    frame.y0 = truncPixel(0.87 * outerHeight);
    return frame;
}

GraphPoint plotPoint(const PlotFrame &frame, double speed, double value, double fullScale)
{
    // With that frame, speed 45 gives x = 40 + 45 × 632 / 100 = 324 in integer division, and
    // current 450 % gives y = 400 - 450 × 400 / 900 = 200.
    return {frame.x0 + truncPixel(speed) * (frame.xr - frame.x0) / 100,
            truncPixel(frame.y0 - value * frame.y0 * (1.0 / fullScale))};
}

std::optional<int> sampleAt(const PlotFrame &frame, int x)
{
    // A frame without positive width would divide by zero or reverse the scale.
    if (frame.xr <= frame.x0)
        return std::nullopt;
    const double speed = (x - frame.x0) * 100.0 / (frame.xr - frame.x0);
    if (speed < 0.5 || speed >= kGraphSampleCount + 0.5)
        return std::nullopt;
    // x = 324 gives speed 44.94, rounded to 45, which is sample 44.
    return static_cast<int>(std::lround(speed)) - 1;
}

GraphAxes graphAxes(const PlotFrame &frame, const MeasureText &measure)
{
    const auto width = [&](std::string_view text) { return measure(text).width; };
    const int x0 = frame.x0;
    const int xr = frame.xr;
    const int y0 = frame.y0;
    const int hh = measure("10").height / 2;
    const int tick = width("0");

    GraphAxes axes;
    axes.frame = {{{x0, 0}, {x0, y0}, {xr, y0}, {xr, 0}}};

    // The current labels are placed by the width of a wider text than the one drawn, which
    // leaves a small gap before the axis.
    axes.dL = y0 / 9;
    axes.labels.push_back({"  0", {x0 - width("000"), y0 - hh}});
    // Tick i lies at y = i × dL and reads (9 - i) hundred, so the top edge y = 0 is 900 % and has
    // no label of its own.
    for (int i = 1; i <= 8; ++i) {
        const int y = i * axes.dL;
        axes.ticks.push_back({{x0, y}, {x0 + tick, y}});
        const std::string hundreds = std::to_string(9 - i);
        axes.labels.push_back({" " + hundreds + "00", {x0 - width(hundreds + "0000"), y - hh}});
    }

    axes.dB = (xr - x0) / 10;
    for (int i = 1; i <= 9; ++i) {
        const int x = x0 + i * axes.dB;
        axes.ticks.push_back({{x, y0}, {x, y0 - tick}});
        const std::string label = std::to_string(10 * i);
        axes.labels.push_back({label, {x - width(label) / 2, y0 + hh}});
    }

    axes.dR = y0 / 6;
    for (int i = 1; i <= 5; ++i)
        axes.ticks.push_back({{xr, i * axes.dR}, {xr - tick, i * axes.dR}});
    // Label 50 × j sits at (6 - j) × dR, the height of tick i = 6 - j: 250 at dR and 50 at 5 × dR.
    for (int j = 1; j <= 5; ++j)
        axes.labels.push_back({std::to_string(50 * j), {xr + tick, (6 - j) * axes.dR - hh}});
    return axes;
}

GraphCurves graphCurves(const PlotFrame &frame, const TSpeedPoint &standstill,
                        const TGraphData &StartGraphData)
{
    return {curve(frame, standstill, StartGraphData, &TSpeedPoint::MotorCurrent,
                  kCurrentFullScale, true),
            curve(frame, standstill, StartGraphData, &TSpeedPoint::MotorTorque, kTorqueFullScale,
                  true),
            curve(frame, standstill, StartGraphData, &TSpeedPoint::LoadTorque, kTorqueFullScale,
                  false)};
}

GraphPicture graphPicture(int outerWidth, int outerHeight, const MeasureText &measure,
                          const TSpeedPoint &standstill, const TGraphData &StartGraphData)
{
    GraphPicture picture;
    picture.frame = plotFrame(outerWidth, outerHeight);
    picture.curves = graphCurves(picture.frame, standstill, StartGraphData);
    picture.axes = graphAxes(picture.frame, measure);
    return picture;
}

} // namespace kelvara
