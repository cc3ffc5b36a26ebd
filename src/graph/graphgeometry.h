#pragma once
// Where the start-current graph puts its frame, ticks, scale labels and curves, in integer pixels
// of the window's client area (origin top left, y downwards). Everything follows from the
// window's outer size (frame and caption included) and the drawn extents of a few fixed texts,
// so the window only strokes the lines and writes the texts given here.
//
// The plot runs from speed 0 % at x0 to 100 % at xr; its baseline y0 is value 0 on both scales
// and its top edge y = 0 is 900 % current and 300 % torque.

#include "core/colourscheme.h"
#include "graph/graphdata.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara {

struct GraphPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const GraphPoint &, const GraphPoint &) = default;
};

struct GraphLine {
    GraphPoint from;
    GraphPoint to;
    friend bool operator==(const GraphLine &, const GraphLine &) = default;
};

// A scale label, placed by its top-left corner.
struct GraphLabel {
    std::string text;
    GraphPoint topLeft;
    friend bool operator==(const GraphLabel &, const GraphLabel &) = default;
};

// The full scales: the top edge of the plot.
inline constexpr double kCurrentFullScale = 900.0;
inline constexpr double kTorqueFullScale = 300.0;

// The texts fixed on the window; a legend label has its curve's legend colour of the colour
// scheme (core/colourscheme.h), an axis title the window's text colour.
struct GraphFixedText {
    std::string_view name;
    std::string_view text;
    bool legend;
    Rgb ColourScheme::*colour; // legends only
    GraphPoint topLeft;
};
inline constexpr std::array<GraphFixedText, 6> kGraphFixedTexts{{
    {"Label1", "________ Start Current", true, &ColourScheme::currentLegend, {180, 12}},
    {"Label2", "________ Start Torque", true, &ColourScheme::motorTorqueLegend, {180, 32}},
    {"Label3", "________ Load Torque", true, &ColourScheme::loadTorqueLegend, {180, 52}},
    {"StaticText1", "Rotor Speed (%)", false, nullptr, {292, 412}},
    {"StaticText2", "Current (% FLC)", false, nullptr, {4, 0}},
    {"StaticText3", "Torque (%FLT)", false, nullptr, {560, 0}},
}};

// The drawn width and height of a text in the window font.
struct TextExtent {
    int width = 0;
    int height = 0;
};
using MeasureText = std::function<TextExtent(std::string_view text)>;

// The plot's corners from the window's outer width and height.
struct PlotFrame {
    int x0 = 0; // speed 0 %, the current axis
    int xr = 0; // speed 100 %, the torque axis
    int y0 = 0; // the baseline
};
PlotFrame plotFrame(int outerWidth, int outerHeight);

// The pixel of a value at a speed; fullScale is kCurrentFullScale or kTorqueFullScale. The speed
// is cut to whole per cent first. Raises "Invalid floating point operation" for a value that has
// no pixel (not a number, or far beyond any screen).
GraphPoint plotPoint(const PlotFrame &frame, double speed, double value, double fullScale);

// The sample drawn nearest to x (0 for 1 % speed to 89 for 90 %); none more than half a per
// cent outside that span.
std::optional<int> sampleAt(const PlotFrame &frame, int x);

// The frame, ticks and scale labels (lines in the scheme's axis colour; labels in the window's
// text colour on the button-face colour).
struct GraphAxes {
    int dL = 0; // current tick spacing, 100 %
    int dB = 0; // speed tick spacing, 10 %
    int dR = 0; // torque tick spacing, 50 %
    std::array<GraphPoint, 4> frame{}; // an open polyline: up the left axis there is no top line
    std::vector<GraphLine> ticks;      // current, then speed, then torque
    std::vector<GraphLabel> labels;    // in the same order
};
GraphAxes graphAxes(const PlotFrame &frame, const MeasureText &measure);

// The three curves as polylines from their values at standstill (0 % speed, graphdata.h
// standstillSample) through the samples. The current and motor torque curves skip points on or
// below the baseline (a later point above it is joined to the last one drawn), and a curve with
// fewer than two points above it is empty; the load curve takes every point.
struct GraphCurves {
    std::vector<GraphPoint> current;
    std::vector<GraphPoint> motorTorque;
    std::vector<GraphPoint> loadTorque;
};
GraphCurves graphCurves(const PlotFrame &frame, const TSpeedPoint &standstill,
                        const TGraphData &StartGraphData);

// The whole picture; the curves are drawn first and the axes over them.
struct GraphPicture {
    PlotFrame frame;
    GraphCurves curves;
    GraphAxes axes;
};
GraphPicture graphPicture(int outerWidth, int outerHeight, const MeasureText &measure,
                          const TSpeedPoint &standstill, const TGraphData &StartGraphData);

} // namespace kelvara
