#include "graph/graphdata.h"

#include "core/errors.h"
#include "core/spline.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kelvara {
namespace {

constexpr int kKnotCount = 10;

// "Floating point overflow in the graph for the Star / Delta Starter": the starter in the words
// of the graph window's caption, without its leading blanks.
[[noreturn]] void raiseGraphOverflow(int StartMethod)
{
    std::string_view caption = startMethodCaption(StartMethod);
    caption.remove_prefix(std::min(caption.find_first_not_of(' '), caption.size()));
    std::string text = std::string(kOverflow) + " in the graph";
    if (!caption.empty())
        text += " for the " + std::string(caption);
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

double softStarterLimit(int code)
{
    return 100.0 + 50.0 * code;
}

double autotransformerTap(int code)
{
    switch (code) {
    case kStartAutotransformer50:
        return 50.0;
    case kStartAutotransformer66:
        return 66.0;
    default:
        return 80.0;
    }
}

} // namespace

TGraphData InterpolateGraphCurves(const TSpeedPoints &GraphSpeedPoints, int StartMethod)
{
    SplineArray X{}, Y{}, XE{}, YE{};
    for (int i = 1; i <= kKnotCount; ++i)
        X[i] = GraphSpeedPoints[i - 1].Speed;
    for (int k = 1; k <= kGraphSampleCount; ++k)
        XE[k] = k;

    TGraphData DOLGraphData{};
    const auto curve = [&](double TSpeedPoint::*field) {
        for (int i = 1; i <= kKnotCount; ++i)
            Y[i] = GraphSpeedPoints[i - 1].*field;
        // A failed fit leaves YE as it was: zero, so the curve lies on the baseline.
        CubicSplineInterpolate(kKnotCount, kGraphSampleCount, X, Y, XE, YE);
        if (allFinite(X, kKnotCount) && allFinite(Y, kKnotCount)
            && !allFinite(YE, kGraphSampleCount))
            raiseGraphOverflow(StartMethod);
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

void ConstCurStart(TSpeedPoint &s, double CurrentLimit, int &PassState)
{
    if (!(s.MotorCurrent > CurrentLimit))
        return;
    s.MotorTorque = s.MotorTorque * CurrentLimit * CurrentLimit / s.MotorCurrent / s.MotorCurrent;
    s.MotorCurrent = CurrentLimit;
    if (!(s.MotorTorque > s.LoadTorque)) {
        s.MotorCurrent = 0.0;
        s.MotorTorque = 0.0;
        PassState = kStartNone;
    }
}

void ConstVoltStart(TSpeedPoint &s, double VoltagePercent, int &PassState)
{
    const double V = VoltagePercent;
    s.MotorTorque = s.MotorTorque * V * V * 0.01 * 0.01;
    s.MotorCurrent = s.MotorCurrent * (V * V * 0.01 * 0.01);
    if (!(s.MotorTorque > s.LoadTorque)) {
        if (PassState == kStartStarDelta) {
            s.MotorCurrent = kChangeoverCurrent;
            s.MotorTorque = kChangeoverTorque;
        }
        PassState = kStartDirectOnLine;
    }
}

TGraphData CreateGraphData(int StartMethod, const TGraphData &DOLGraphData)
{
    TGraphData StartGraphData{};
    int PassState = StartMethod;
    for (int k = 0; k < kGraphSampleCount; ++k) {
        TSpeedPoint s = DOLGraphData[k];
        if (PassState == kStartNone) {
            s.MotorCurrent = 0.0;
            s.MotorTorque = 0.0;
        } else if (PassState >= kStartSoftStarter200 && PassState <= kStartSoftStarter600) {
            ConstCurStart(s, softStarterLimit(PassState), PassState);
        } else if (PassState >= kStartAutotransformer50 && PassState <= kStartAutotransformer80) {
            ConstVoltStart(s, autotransformerTap(PassState), PassState);
        } else if (PassState == kStartStarDelta) {
            ConstVoltStart(s, kStarDeltaVoltage, PassState);
        }
        if (isFinite(DOLGraphData[k]) && !isFinite(s))
            raiseGraphOverflow(StartMethod);
        StartGraphData[k] = s;
    }
    return StartGraphData;
}

std::string_view startMethodCaption(int StartMethod)
{
    switch (StartMethod) {
    case kStartDirectOnLine:
        return "  Direct On Line Starter curves";
    case kStartSoftStarter200:
        return "  Constant Current Soft Starter at 200% current";
    case kStartSoftStarter250:
        return "  Constant Current Soft Starter at 250% current";
    case kStartSoftStarter300:
        return "  Constant Current Soft Starter at 300% current";
    case kStartSoftStarter350:
        return "  Constant Current Soft Starter at 350% current";
    case kStartSoftStarter400:
        return "  Constant Current Soft Starter at 400% current";
    case kStartSoftStarter450:
        return "  Constant Current Soft Starter at 450% current";
    case kStartSoftStarter500:
        return "  Constant Current Soft Starter at 500% current";
    case kStartSoftStarter550:
        return "  Constant Current Soft Starter at 550% current";
    case kStartSoftStarter600:
        return "  Constant Current Soft Starter at 600% current";
    case kStartAutotransformer50:
        return "  Autotransformer Starter on 50% Tap";
    case kStartAutotransformer66:
        return "  Autotransformer Starter on 66% Tap";
    case kStartAutotransformer80:
        return "  Autotransformer Starter on 80% Tap";
    case kStartStarDelta:
        return "  Star / Delta Starter";
    default:
        return {};
    }
}

GraphData computeGraphData(const GraphState &state)
{
    GraphData data;
    data.DOLGraphData = InterpolateGraphCurves(state.GraphSpeedPoints, state.StartMethod);
    data.StartGraphData = CreateGraphData(state.StartMethod, data.DOLGraphData);
    return data;
}

} // namespace kelvara
