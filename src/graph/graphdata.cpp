/*
 * Turns the ten speed points into the graph's numbers. InterpolateGraphCurves samples a spline of
 * each curve at 1 % to 90 % speed, and runStart passes those samples in speed order through the
 * starter model. Along the way it carries a Starter pass state that ConstCurStart and
 * ConstVoltStart may switch, and it records where that happened. standstillSample evaluates the
 * same splines at 0 %, and computeGraphData runs all three steps for one GraphState. graphReading
 * and graphSummary put the results into words.
 */
#include "graph/graphdata.h"

#include "core/errors.h"
#include "core/numbertext.h"
#include "core/spline.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kelvara {
namespace {

constexpr int kKnotCount = 10;

// "Floating point overflow in the graph for the Star / Delta Starter": the starter by its title.
[[noreturn]] void raiseGraphOverflow(Starter starter)
{
    std::string text = std::string(kOverflow) + " in the graph";
    if (!starter.title().empty())
        text += " for the " + std::string(starter.title());
    throw FloatError(text);
}

bool isFinite(const TSpeedPoint &s)
{
    return std::isfinite(s.MotorCurrent) && std::isfinite(s.MotorTorque)
           && std::isfinite(s.LoadTorque);
}

bool allFinite(const SplineArray &values, int count)
{
    return std::all_of(values.begin() + 1, values.begin() + 1 + count,
                       [](double v) { return std::isfinite(v); });
}

} // namespace

TGraphData InterpolateGraphCurves(const TSpeedPoints &GraphSpeedPoints, Starter starter)
{
    SplineArray X{}, Y{}, XE{}, YE{};
    // The spline arrays are 1-based, so knot i is speed point i - 1; XE[k] = k makes sample k - 1
    // the speed k %.
    for (int i = 1; i <= kKnotCount; ++i)
        X[i] = GraphSpeedPoints[i - 1].Speed;
    for (int k = 1; k <= kGraphSampleCount; ++k)
        XE[k] = k;

    TGraphData DOLGraphData{};
    // X, XE and YE are shared by the three calls. A fit's status depends only on X and the counts,
    // which stay the same, so either every fit succeeds or none does, and a failed fit finds YE
    // still zero.
    const auto curve = [&](double TSpeedPoint::*field) {
        for (int i = 1; i <= kKnotCount; ++i)
            Y[i] = GraphSpeedPoints[i - 1].*field;
        // A failed fit leaves YE as it was: zero, so the curve lies on the baseline.
        CubicSplineInterpolate(kKnotCount, kGraphSampleCount, X, Y, XE, YE);
        // Raised only when finite inputs give a non-finite sample.
        if (allFinite(X, kKnotCount) && allFinite(Y, kKnotCount)
            && !allFinite(YE, kGraphSampleCount))
            raiseGraphOverflow(starter);
        for (int k = 1; k <= kGraphSampleCount; ++k) {
            DOLGraphData[k - 1].Speed = XE[k];
            DOLGraphData[k - 1].*field = YE[k];
        }
    };
    curve(&TSpeedPoint::MotorCurrent);
    curve(&TSpeedPoint::MotorTorque);
    curve(&TSpeedPoint::LoadTorque);
    return DOLGraphData;
}

void ConstCurStart(TSpeedPoint &s, double CurrentLimit, Starter &PassState)
{
    // The negated test also returns unchanged when a value is NaN. For example, current 600 with
    // limit 300 and torque 150 gives torque 150 × 300² / 600² = 37.5 at current 300.
    if (!(s.MotorCurrent > CurrentLimit))
        return;
    s.MotorTorque = s.MotorTorque * CurrentLimit * CurrentLimit / s.MotorCurrent / s.MotorCurrent;
    s.MotorCurrent = CurrentLimit;
    // Against a load of 40, a torque of 37.5 does not exceed it, so the sample is zeroed and
    // PassState is reset to a default Starter; runStart records a stall when the state changes to
    // kind None.
    if (!(s.MotorTorque > s.LoadTorque)) {
        s.MotorCurrent = 0.0;
        s.MotorTorque = 0.0;
        PassState = Starter();
    }
}

void ConstVoltStart(TSpeedPoint &s, double VoltagePercent, Starter &PassState)
{
    const double V = VoltagePercent;
    // At 50 % the factor is 0.5 × 0.5 = 0.25: torque 200 becomes 50 and current 600 becomes 150.
    s.MotorTorque = s.MotorTorque * V * V * 0.01 * 0.01;
    s.MotorCurrent = s.MotorCurrent * (V * V * 0.01 * 0.01);
    if (!(s.MotorTorque > s.LoadTorque)) {
        // Only star-delta replaces the sample with the changeover peak; other reduced-voltage
        // starters keep their reduced values at that sample.
        if (PassState.kind() == StarterKind::StarDelta) {
            s.MotorCurrent = kChangeoverCurrent;
            s.MotorTorque = kChangeoverTorque;
        }
        PassState = Starter::directOnLine();
    }
}

namespace {

// One sample under the starter's model in the state the pass has reached.
TSpeedPoint startSample(Starter starter, const TSpeedPoint &dol, Starter &PassState)
{
    TSpeedPoint s = dol;
    // The branches test PassState, not the starter chosen, so after a stall or a changeover every
    // later sample takes the new state's model. A state none of the branches matches keeps the
    // direct-on-line values.
    if (PassState.kind() == StarterKind::None) {
        s.MotorCurrent = 0.0;
        s.MotorTorque = 0.0;
    } else if (PassState.isSoftStarter()) {
        ConstCurStart(s, PassState.currentLimit(), PassState);
    } else if (PassState.reducesVoltage()) {
        ConstVoltStart(s, PassState.reducedVoltage(), PassState);
    }
    if (isFinite(dol) && !isFinite(s))
        raiseGraphOverflow(starter);
    return s;
}

TGraphData runStart(Starter starter, const TGraphData &DOLGraphData, StartEvents &events)
{
    TGraphData StartGraphData{};
    Starter PassState = starter;
    for (int k = 0; k < kGraphSampleCount; ++k) {
        // Changes are found by comparing the state before and after each sample, so a starter that
        // is of kind None from the start never records a stall.
        const Starter before = PassState;
        StartGraphData[k] = startSample(starter, DOLGraphData[k], PassState);
        if (before != PassState && PassState.kind() == StarterKind::None)
            events.stall = k;
        if (before != PassState && PassState.kind() == StarterKind::DirectOnLine)
            events.changeover = k;
    }
    return StartGraphData;
}

} // namespace

TGraphData CreateGraphData(Starter starter, const TGraphData &DOLGraphData)
{
    StartEvents events;
    return runStart(starter, DOLGraphData, events);
}

TSpeedPoint standstillSample(const TSpeedPoints &GraphSpeedPoints, Starter starter)
{
    SplineArray X{}, Y{}, XE{}, YE{};
    for (int i = 1; i <= kKnotCount; ++i)
        X[i] = GraphSpeedPoints[i - 1].Speed;
    TSpeedPoint s{};
    for (double TSpeedPoint::*field :
         {&TSpeedPoint::MotorCurrent, &TSpeedPoint::MotorTorque, &TSpeedPoint::LoadTorque}) {
        for (int i = 1; i <= kKnotCount; ++i)
            Y[i] = GraphSpeedPoints[i - 1].*field;
        // XE stays all zero, so the one abscissa is 0 % speed, and the first piece is extended to
        // it when the first knot lies above 0. YE[1] is reset for each field, so a failed fit
        // gives zero.
        YE[1] = 0.0;
        CubicSplineInterpolate(kKnotCount, 1, X, Y, XE, YE);
        s.*field = YE[1];
    }
    // A fresh pass state applies the model as it stands before the motor turns.
    Starter PassState = starter;
    return startSample(starter, s, PassState);
}

GraphData computeGraphData(const GraphState &state)
{
    GraphData data;
    data.DOLGraphData = InterpolateGraphCurves(state.GraphSpeedPoints, state.starter());
    data.StartGraphData = runStart(state.starter(), data.DOLGraphData, data.events);
    data.standstill = standstillSample(state.GraphSpeedPoints, state.starter());
    return data;
}

namespace {

// Three significant digits at most and no finer than a tenth, so that the spline's rounding
// noise about zero ("-1.14E-13") reads as the 0 it is.
std::string number(double x)
{
    // For -1.14E-13, tenths is -0.0, which compares equal to 0.0, so a plain 0 is passed instead
    // of a negative zero.
    const double tenths = std::round(x * 10.0) / 10.0;
    return plainText(tenths == 0.0 ? 0.0 : tenths, 3);
}

// "320 % = 64 A", or "320 %" while the unit's full-load value is not known.
std::string percentAnd(double percent, double fullLoad, const char *unit)
{
    std::string text = number(percent) + " %";
    if (fullLoad > 0.0)
        text += " = " + number(percent * 0.01 * fullLoad) + " " + unit;
    return text;
}

std::string speedText(int sample)
{
    return number(sample + 1) + " %";
}

// The sample as the motor meets it: at a star / delta changeover, the full-voltage values rather
// than the peak the drawing puts at the top of both scales.
TSpeedPoint metAt(const GraphData &data, const GraphState &state, int sample)
{
    const auto k = static_cast<std::size_t>(sample);
    // Only star-delta puts its changeover peak into StartGraphData, so only its changeover sample
    // is read from the direct-on-line data.
    if (state.starter().kind() == StarterKind::StarDelta && data.events.changeover == sample)
        return data.DOLGraphData[k];
    return data.StartGraphData[k];
}

bool hasCurves(const GraphData &data)
{
    return std::any_of(data.DOLGraphData.begin(), data.DOLGraphData.end(),
                       [](const TSpeedPoint &s) {
                           // The load torque is not looked at: all-zero current and motor torque,
                           // as a failed fit leaves them, counts as no curves.
                           return s.MotorCurrent != 0.0 || s.MotorTorque != 0.0;
                       });
}

} // namespace

std::string graphReading(const GraphData &data, const GraphState &state, int sample)
{
    if (sample < 0 || sample >= kGraphSampleCount)
        throw RangeError(kRangeCheckError);
    const TSpeedPoint s = metAt(data, state, sample);
    std::string text = "Speed " + speedText(sample);
    text += "\nCurrent " + percentAnd(s.MotorCurrent, state.rating.current, "A");
    text += "\nMotor torque " + percentAnd(s.MotorTorque, state.rating.torque, "N·m");
    text += "\nLoad torque " + percentAnd(s.LoadTorque, state.rating.torque, "N·m");
    // A stall outranks a changeover, and every sample from the stall onwards reports it.
    if (data.events.stall && sample >= *data.events.stall)
        text += "\nThe motor has stalled.";
    else if (data.events.changeover == sample)
        text += "\nThe starter changes over to full voltage here.";
    return text;
}

std::string graphSummary(const GraphData &data, const GraphState &state)
{
    const Starter starter = state.starter();
    std::string text = starter.title().empty() ? std::string("No starter chosen.")
                                               : std::string(starter.title()) + ".";
    if (!hasCurves(data))
        return text
               + " No curves to show: not every row of the motor-starting window has been "
                 "calculated yet.";

    int highest = 0;
    // A strict comparison keeps the first of equal maxima, and metAt keeps the star-delta peak out
    // of the maximum.
    for (int k = 1; k < kGraphSampleCount; ++k)
        if (metAt(data, state, k).MotorCurrent > metAt(data, state, highest).MotorCurrent)
            highest = k;
    text += " Highest current "
            + percentAnd(metAt(data, state, highest).MotorCurrent, state.rating.current, "A")
            + " at " + speedText(highest) + " speed.";

    // At most one event sentence is written: a stall, else a changeover, else a note for a soft
    // starter or for any starter other than direct on line.
    if (data.events.stall) {
        text += " The motor stalls at " + speedText(*data.events.stall)
                + " speed: at the current limit its torque no longer exceeds the load torque.";
    } else if (data.events.changeover) {
        text += starter.kind() == StarterKind::StarDelta
                    ? " The starter changes over from star to delta at "
                    : " The starter changes over to full voltage at ";
        text += speedText(*data.events.changeover) + " speed.";
    } else if (starter.isSoftStarter()) {
        text += " The soft starter does not stall the motor.";
    } else if (starter.kind() != StarterKind::DirectOnLine) {
        text += " The starter does not change over below 90 % speed.";
    }

    // A reduced voltage that leaves no torque to spare at standstill starts nothing: the
    // change-over at once is a direct-on-line start, as the starting study says.
    if (starter.reducesVoltage()) {
        // The test uses the first speed point itself, not the spline. At 50 % voltage v² is 0.25,
        // so a locked-rotor torque of 150 breaks away only against a load below 37.5.
        const double v = starter.reducedVoltage() / 100.0;
        const TSpeedPoint &standstill = state.GraphSpeedPoints[0];
        if (!(v * v * standstill.MotorTorque > standstill.LoadTorque))
            return text
                   + " On the reduced voltage the motor does not break away: the change-over "
                     "makes this a direct-on-line start.";
    }

    // The motor accelerates while its torque exceeds the load torque; a changeover is the
    // starter's own step, not a halt.
    std::optional<int> halt = data.events.stall;
    // The scan stops at the first sample whose torque does not exceed the load, and it skips the
    // changeover sample, whose values may be the drawn peak. A stall already counts as the halt,
    // so the scan does not run.
    for (int k = 0; k < kGraphSampleCount && !halt; ++k) {
        if (data.events.changeover == k)
            continue;
        const TSpeedPoint &s = data.StartGraphData[static_cast<std::size_t>(k)];
        if (!(s.MotorTorque > s.LoadTorque))
            halt = k;
    }
    if (halt)
        text += " The motor does not reach 90 % speed: it stops accelerating at " + speedText(*halt)
                + " speed.";
    else
        text += " The motor reaches 90 % speed.";
    return text;
}

} // namespace kelvara
