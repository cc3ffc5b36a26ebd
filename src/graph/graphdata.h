#pragma once
// The numbers behind the start-current graph.
//
// GraphState (owned by the graph window, written by the motor-starting window's graph commands)
//   → InterpolateGraphCurves: a natural cubic spline through the ten speed points of each of the
//     direct-on-line current, the motor torque and the load torque, sampled at 1 % to 90 % speed
//     → DOLGraphData
//   → CreateGraphData: each sample reduced by the chosen starter (motor/starter.h: a soft
//     starter's current limit, an autotransformer's or star-delta's reduced voltage), with stall
//     and changeover → StartGraphData, which graphgeometry.h turns into pixels.
//
// Every value is a percentage: speed of synchronous speed, current of full-load current, torques
// of full-load torque.

#include "motor/speedpoint.h"
#include "motor/starter.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvara {

// The graph window's caption before a starter is shown, and its pictures' title.
inline constexpr const char *kGraphWindowTitle = "Graph Start Current";

// What a star-delta starter shows at its changeover to delta: the peak is drawn at the top of
// both scales.
inline constexpr double kChangeoverCurrent = 900.0;
inline constexpr double kChangeoverTorque = 300.0;

// The motor's full-load current (A) and torque (N·m), for reading the per-cent curves in
// amperes and newton metres; 0 when not known.
struct GraphRating {
    double current = 0.0;
    double torque = 0.0;
};

// The graph's own state; it outlives every computation and is zero until the first graph command.
struct GraphState {
    TSpeedPoints GraphSpeedPoints{}; // entries 0 to 9 are the knots; entry 10 is not used
    int StartMethod = kStartNone;    // the starter's code, as the graph command set it
    GraphRating rating{};

    Starter starter() const { return Starter::ofCode(StartMethod); }
};

// Samples at 1 % to 90 % speed: entry k is for speed k + 1 %.
inline constexpr int kGraphSampleCount = 90;
using TGraphData = std::array<TSpeedPoint, kGraphSampleCount>;

// The direct-on-line current, motor torque and load torque sampled at every whole per cent of
// speed. If the knot speeds do not rise strictly (all zero before the first motor calculation,
// for instance), every sample has zero current and torques; Speed is set either way.
// A curve whose knots are all finite but whose samples are not (values so large that the fit
// overflows) raises FloatError "Floating point overflow in the graph for the <starter>", the
// starter named by its title ("Star / Delta Starter"). Knots that are not finite already are left
// to the drawing, which refuses them.
TGraphData InterpolateGraphCurves(const TSpeedPoints &GraphSpeedPoints, Starter starter);

// Applies the starter to every sample in increasing speed. A stall or a changeover at one sample
// decides the model of every later sample. A code without a starter model (kind Other) leaves the
// samples unchanged. A finite sample that the starter model takes beyond the double range
// raises the same overflow as InterpolateGraphCurves.
TGraphData CreateGraphData(Starter starter, const TGraphData &DOLGraphData);

// The soft-starter model for one sample s with limit CurrentLimit (% of full-load current). The
// torque falls with the square of the current ratio; if it no longer exceeds the load torque the
// motor stalls: s gets zero current and torque and PassState becomes no starter.
void ConstCurStart(TSpeedPoint &s, double CurrentLimit, Starter &PassState);

// The reduced-voltage model for one sample s at VoltagePercent of rated voltage. Current and
// torque fall with the square of the voltage; once the torque no longer exceeds the load torque
// the starter changes over to full voltage: PassState becomes direct on line, and a star-delta
// starter shows its changeover peak at this sample.
void ConstVoltStart(TSpeedPoint &s, double VoltagePercent, Starter &PassState);

// Where the starter model changed course, as a sample index (speed index + 1 %): a soft
// starter's stall, a reduced-voltage starter's changeover to full voltage.
struct StartEvents {
    std::optional<int> stall;
    std::optional<int> changeover;
};

// The curves at standstill, 0 % speed: the locked-rotor current and torque and the load's
// breakaway torque of the first speed point, as the spline gives them there (zero when the knot
// speeds do not rise strictly, as every sample is then), reduced by the starter's model as it
// stands before the motor turns. The curves are drawn from this point; the 90 samples stay as
// they are.
TSpeedPoint standstillSample(const TSpeedPoints &GraphSpeedPoints, Starter starter);

// Both stages for the window's current state, and the events of the second.
struct GraphData {
    TGraphData DOLGraphData{};
    TGraphData StartGraphData{};
    StartEvents events{};
    TSpeedPoint standstill{}; // standstillSample of the same state
};
GraphData computeGraphData(const GraphState &state);

// --- The graph in words --------------------------------------------------------------------------

// What the curves read at sample `sample` (0 to 89, speed sample + 1 %), one line each:
// "Speed 45 %", "Current 320 % = 64 A", "Motor torque 150 % = 48 N·m", "Load torque 40 % =
// 12.8 N·m". Amperes and newton metres are left out while the rating is not known. At a star /
// delta changeover the values are those at full voltage, not the peak drawn at the top.
std::string graphReading(const GraphData &data, const GraphState &state, int sample);

// The picture summarised for a screen reader: the starter, the highest current, where a soft
// starter stalls or the starter changes over, and whether the motor reaches 90 % speed.
std::string graphSummary(const GraphData &data, const GraphState &state);

} // namespace kelvara
