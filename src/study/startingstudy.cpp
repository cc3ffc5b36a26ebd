#include "study/startingstudy.h"

#include "cable/cablemodel.h"
#include "core/messagetext.h"
#include "graph/graphdata.h"
#include "motor/motormodel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace kelvara {
namespace {

// Samples at 0 % to 90 % speed: entry s is for speed s %.
inline constexpr int kStudySampleCount = kGraphSampleCount + 1;
using StudySamples = std::array<TSpeedPoint, kStudySampleCount>;

// The inputs' ranges: beyond them the figures would leave the range of numbers.
constexpr double kLargestInertia = 1e6;          // kg·m²
constexpr double kShortestHotStallTime = 0.1;    // s
constexpr double kLongestHotStallTime = 1e4;     // s
constexpr double kLargestFaultCurrent = 1e6;     // kA
constexpr double kLargestTransformerKva = 1e6;   // kVA
constexpr double kLargestSupplyVoltage = 1e6;    // V
constexpr double kLargestSourceFaultLevel = 1e6; // MVA
constexpr double kLongestCable = 1e4;            // m
constexpr double kLargestRelaySetting = 1e6;     // A

// The lines' margin, as FindStarters applies it.
constexpr double kStarterMargin = 1.05;

void requirePositive(double value, const char *what)
{
    if (!(value > 0.0) || !std::isfinite(value))
        throw StudyInputError(std::string(what) + " must be greater than zero");
}

// Above zero and at most `largest`, in `unit`. A number too large for a double (1e999, read as
// infinity) is too large, not missing.
void requireUpTo(double value, const char *what, double largest, const char *unit)
{
    if (value > largest)
        throw StudyInputError(std::string(what) + " is too large: at most " + studyFigure(largest, 0)
                              + " " + unit);
    requirePositive(value, what);
}

// Above zero and below 100 %.
void requirePercentBelow100(double value, const char *what)
{
    if (value >= 100.0)
        throw StudyInputError(std::string(what) + " must be less than 100 %");
    requirePositive(value, what);
}

// Which starters the motor-starting window's starter lines call suitable: the soft-starter
// settings at or above the line's setting, the line's tap and the taps above it, star/delta as
// its line says. Direct on line needs no reduced voltage: it suits when the soft starter does,
// that is when full voltage develops the load torque with the margin. Empty when suitable;
// otherwise why not, in the lines' terms.
std::string unsuitableByLines(Starter starter, const TSpeedPoints &points)
{
    const double setting = FindStartCurrent(points) * kStarterMargin;
    const double startVolt = FindStartVolt(points) * kStarterMargin;
    const std::string noMargin = "the starter lines find no 5 % torque margin";
    switch (starter.kind()) {
    case StarterKind::DirectOnLine:
    case StarterKind::SoftStarter:
        if (startVolt > 100.0)
            return noMargin + " at full voltage";
        if (starter.isSoftStarter() && !(starter.currentLimit() >= setting))
            return "the starter lines ask for at least " + studyFigure(setting, 0) + " %";
        return {};
    case StarterKind::StarDelta:
        return startVolt < starter.reducedVoltage() ? std::string() : noMargin + " in star";
    case StarterKind::Autotransformer: {
        const std::optional<Starter> lineTap = autotransformerFor(startVolt);
        if (!lineTap)
            return noMargin + " on any tap";
        if (starter.reducedVoltage() < lineTap->reducedVoltage())
            return noMargin + " below the " + studyLimitText(lineTap->reducedVoltage()) + " % tap";
        return {};
    }
    default:
        return {};
    }
}

// The direct-on-line samples at 0 % to 90 % speed: the 0 % speed point, then the graph's.
StudySamples directOnLineSamples(const TSpeedPoints &points)
{
    const TGraphData graph = InterpolateGraphCurves(points, Starter());
    StudySamples samples{};
    samples[0] = points[0];
    samples[0].Speed = 0.0;
    std::copy(graph.begin(), graph.end(), samples.begin() + 1);
    return samples;
}

// One starter stage at one sample, with the supply's impedance: the flowing line current and
// the motor's own (winding) current in amperes referred to the line, and the accelerating
// torque in N·m.
struct StagePoint {
    double line = 0.0;
    double motor = 0.0;
    double accelerating = 0.0;
};

struct Supply {
    double faultAmps;   // I_sc, A
    double ratedAmps;   // I_r, A
    double ratedTorque; // T_r, N·m
};

// Direct on line: torque T·u², line and motor current I·u, u = I_sc / (I_sc + I).
StagePoint directStage(const TSpeedPoint &p, const Supply &supply)
{
    const double amps = p.MotorCurrent / 100.0 * supply.ratedAmps;
    const double u = supply.faultAmps / (supply.faultAmps + amps);
    return {amps * u, amps * u,
            (p.MotorTorque * u * u - p.LoadTorque) / 100.0 * supply.ratedTorque};
}

// Reduced voltage k (per unit): torque k²·T·u², line current k²·I·u, motor current k·I·u,
// u = I_sc / (I_sc + k²·I).
StagePoint reducedStage(const TSpeedPoint &p, double k, const Supply &supply)
{
    const double amps = p.MotorCurrent / 100.0 * supply.ratedAmps;
    const double u = supply.faultAmps / (supply.faultAmps + k * k * amps);
    return {k * k * amps * u, k * amps * u,
            (k * k * p.MotorTorque * u * u - p.LoadTorque) / 100.0 * supply.ratedTorque};
}

// The soft starter holding its limit: line and motor current at the limit, torque T·(L/I)²;
// the limit is held against the supply's dip, so the dip takes nothing more.
StagePoint limitedStage(const TSpeedPoint &p, double limit, const Supply &supply)
{
    const double ratio = limit / p.MotorCurrent;
    const double amps = limit / 100.0 * supply.ratedAmps;
    return {amps, amps,
            (p.MotorTorque * ratio * ratio - p.LoadTorque) / 100.0 * supply.ratedTorque};
}

bool finite(const StagePoint &p)
{
    return std::isfinite(p.line) && std::isfinite(p.motor) && std::isfinite(p.accelerating);
}

// Time over one 1 % step with the accelerating torque running straight from a0 to a1 (both
// above zero): J·ω_s·0.01·∫dx/T_a, worked exactly, so that a small torque to spare is not
// passed over; and the heat ∫i² dt of a current running straight from i0 to i1 over the step.
struct StepResult {
    double time = 0.0;
    double heat = 0.0; // A²·s
};
double inverseMean(double a0, double a1)
{
    // ∫₀¹ dx / (a0 + (a1 − a0)·x)
    const double d = a1 - a0;
    if (std::abs(d) <= 1e-6 * std::max(a0, a1))
        return 2.0 / (a0 + a1);
    return std::log(a1 / a0) / d;
}
StepResult integrateStep(double scale, const StagePoint &from, const StagePoint &to)
{
    constexpr int kParts = 8;
    StepResult step;
    for (int m = 0; m < kParts; ++m) {
        const double x0 = static_cast<double>(m) / kParts;
        const double x1 = static_cast<double>(m + 1) / kParts;
        const double a0 = from.accelerating + (to.accelerating - from.accelerating) * x0;
        const double a1 = from.accelerating + (to.accelerating - from.accelerating) * x1;
        const double dt = scale / kParts * inverseMean(a0, a1);
        const double i = from.motor + (to.motor - from.motor) * (x0 + x1) / 2.0;
        step.time += dt;
        step.heat += i * i * dt;
    }
    return step;
}

// Where the graph window, which has no supply, changes over: the speed of its change-over
// sample in whole per cent.
std::optional<int> graphChangeover(Starter starter, const TSpeedPoints &points)
{
    const std::optional<int> sample = computeGraphData({points, starter.code()}).events.changeover;
    return sample ? std::optional<int>(*sample + 1) : std::nullopt;
}

// What the study derives from its inputs before the starters.
struct StudyContext {
    double faultCurrent = 0.0;     // kA
    double switchboardShare = 1.0; // of the motor's dip
    double relaySetting = 0.0;     // A
};

// The lowest class whose budget the relay integral stays below; empty when none does.
std::optional<RelayClass> lowestHolding(double integral)
{
    for (const RelayClass c : kRelayClasses)
        if (integral < relayBudget(c))
            return c;
    return std::nullopt;
}

void checkRelay(StarterStudy &row, double heat, const StudyInputs &inputs,
                const StudyContext &context)
{
    if (inputs.relayClass == RelayClass::None)
        return;
    const double integral = heat / (context.relaySetting * context.relaySetting);
    row.relayShare = integral / relayBudget(inputs.relayClass) * 100.0;
    if (!std::isfinite(row.relayShare))
        throw StudyInputError("The relay's share is too large for the study to work out");
    row.relayHolds = integral < relayBudget(inputs.relayClass);
    row.lowestHoldingClass = lowestHolding(integral);
    if (row.relayHolds)
        row.relayText = "holds";
    else if (row.lowestHoldingClass)
        row.relayText = std::string("may trip: class ") + relayClassName(*row.lowestHoldingClass)
                        + " holds";
    else
        row.relayText = "may trip: no class holds";
}

// --- The limits a start must keep

// The dip the permitted dip applies to: at the switchboard when the supply is given, at the
// motor otherwise.
double limitedDip(const StarterStudy &row, const StudyInputs &inputs)
{
    return inputs.supply ? row.switchboardDip : row.largestDip;
}

// One limit: whether a start breaks it and the verdict's words for that; and, when every starter
// breaks it, which starter comes nearest and what the recommendation says of it.
struct LimitCheck {
    StudyLimit limit;
    bool (*broken)(const StarterStudy &row, const StudyInputs &inputs);
    std::string (*text)(const StarterStudy &row, const StudyInputs &inputs);
    // The starters compared: those that reach 90 % speed (the limit is said only when one does),
    // or all of them; the nearest has the lowest figure, the first of equals.
    bool amongReaching;
    double (*figure)(const StarterStudy &row, const StudyInputs &inputs);
    std::string (*clause)(const StarterStudy &nearest, const StudyInputs &inputs);
    // Where the recommendation names it among the limits every starter breaks.
    int recommendationOrder;
};

// In the order of StudyLimit, which is the verdict's.
constexpr LimitCheck kLimitChecks[] = {
    {StudyLimit::Speed,
     [](const StarterStudy &row, const StudyInputs &) { return !row.reachesSpeed; },
     [](const StarterStudy &row, const StudyInputs &) {
         return "stalls at " + studySpeedText(row.stallSpeed);
     },
     false, [](const StarterStudy &row, const StudyInputs &) { return -double(row.stallSpeed); },
     [](const StarterStudy &nearest, const StudyInputs &) {
         return "no starter brings the motor to 90 % speed; the highest speed reached is "
                + studySpeedText(nearest.stallSpeed) + " (" + nearest.name() + ")";
     },
     0},
    {StudyLimit::Dip,
     [](const StarterStudy &row, const StudyInputs &inputs) {
         return limitedDip(row, inputs) > inputs.dipLimit;
     },
     [](const StarterStudy &row, const StudyInputs &inputs) {
         return std::string(inputs.supply ? "dip at the switchboard " : "dip ")
                + studyFigure(limitedDip(row, inputs), 1) + " % above "
                + studyLimitText(inputs.dipLimit) + " %";
     },
     false, limitedDip,
     [](const StarterStudy &nearest, const StudyInputs &inputs) {
         return std::string("no starter keeps the dip")
                + (inputs.supply ? " at the switchboard" : "") + " within "
                + studyLimitText(inputs.dipLimit) + " %; the lowest dip is "
                + studyFigure(limitedDip(nearest, inputs), 1) + " % (" + nearest.name() + ")";
     },
     1},
    {StudyLimit::MotorDip,
     [](const StarterStudy &row, const StudyInputs &inputs) {
         return inputs.motorDipLimit && row.largestDip > *inputs.motorDipLimit;
     },
     [](const StarterStudy &row, const StudyInputs &inputs) {
         return "dip at the motor " + studyFigure(row.largestDip, 1) + " % above "
                + studyLimitText(*inputs.motorDipLimit) + " %";
     },
     false, [](const StarterStudy &row, const StudyInputs &) { return row.largestDip; },
     [](const StarterStudy &nearest, const StudyInputs &inputs) {
         return "no starter keeps the dip at the motor within "
                + studyLimitText(*inputs.motorDipLimit) + " %; the lowest is "
                + studyFigure(nearest.largestDip, 1) + " % (" + nearest.name() + ")";
     },
     2},
    {StudyLimit::Heating,
     [](const StarterStudy &row, const StudyInputs &) { return row.heating > 100.0; },
     [](const StarterStudy &row, const StudyInputs &) {
         return "heating " + studyFigure(row.heating, 0) + " % of the hot stall limit";
     },
     true, [](const StarterStudy &row, const StudyInputs &) { return row.heating; },
     [](const StarterStudy &nearest, const StudyInputs &) {
         return "no starter keeps the heating within the hot stall limit; the lowest heating is "
                + studyFigure(nearest.heating, 0) + " % (" + nearest.name() + ")";
     },
     4},
    {StudyLimit::Relay,
     [](const StarterStudy &row, const StudyInputs &) { return !row.relayHolds; },
     [](const StarterStudy &row, const StudyInputs &inputs) {
         return std::string("class ") + relayClassName(inputs.relayClass) + " relay "
                + row.relayText;
     },
     true, [](const StarterStudy &row, const StudyInputs &) { return row.relayShare; },
     [](const StarterStudy &nearest, const StudyInputs &inputs) {
         return std::string("no starter's start passes the class ")
                + relayClassName(inputs.relayClass)
                + " overload relay; the lowest share of its budget is "
                + studyFigure(nearest.relayShare, 0) + " % (" + nearest.name() + ")";
     },
     3},
};

bool breaks(const StarterStudy &row, StudyLimit limit)
{
    return std::find(row.broken.begin(), row.broken.end(), limit) != row.broken.end();
}

// The limits the row breaks, each checked once, and the verdict they give.
void judgeStart(StarterStudy &row, const StudyInputs &inputs)
{
    for (const LimitCheck &check : kLimitChecks)
        if (check.broken(row, inputs))
            row.broken.push_back(check.limit);
    row.starts = row.broken.empty();
    if (!row.breaksAway) {
        row.verdict = row.starter.kind() == StarterKind::StarDelta
                          ? std::string("does not break away in star")
                          : "does not break away on the "
                                + studyLimitText(row.starter.reducedVoltage()) + " % tap";
    } else if (row.starts) {
        row.verdict = "starts";
    } else {
        for (const LimitCheck &check : kLimitChecks)
            if (breaks(row, check.limit))
                row.verdict += (row.verdict.empty() ? "" : ", ") + check.text(row, inputs);
    }
}

bool samePeak(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b));
}

// The row that is lowest by `key`, the first of equals; nullptr when no row qualifies.
template <class Qualifies, class Key>
const StarterStudy *lowest(const std::vector<StarterStudy> &rows, Qualifies qualifies, Key key)
{
    const StarterStudy *best = nullptr;
    for (const StarterStudy &row : rows)
        if (qualifies(row) && (!best || key(row) < key(*best)))
            best = &row;
    return best;
}

// When no starter qualifies: which limit stops every starter, and how near the best one comes.
std::string weakestLink(const std::vector<StarterStudy> &rows, const StudyInputs &inputs)
{
    std::vector<std::pair<int, std::string>> clauses;
    for (const LimitCheck &check : kLimitChecks) {
        const auto compared = [&check](const StarterStudy &row) {
            return !check.amongReaching || row.reachesSpeed;
        };
        const bool any = std::any_of(rows.begin(), rows.end(), compared);
        const bool everyBreaks = std::all_of(rows.begin(), rows.end(),
                                             [&](const StarterStudy &row) {
                                                 return !compared(row) || breaks(row, check.limit);
                                             });
        if (any && everyBreaks) {
            const StarterStudy *nearest = lowest(rows, compared, [&](const StarterStudy &row) {
                return check.figure(row, inputs);
            });
            clauses.emplace_back(check.recommendationOrder, check.clause(*nearest, inputs));
        }
    }
    std::stable_sort(clauses.begin(), clauses.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    if (clauses.empty() && std::any_of(rows.begin(), rows.end(), [](const StarterStudy &row) {
            return row.starts;
        })) {
        // Some starters start within every limit, but the starter lines call none of them
        // suitable: name the one with the lowest peak and the lines' reason.
        const StarterStudy *best = lowest(
            rows, [](const StarterStudy &row) { return row.starts; },
            [](const StarterStudy &row) { return row.peakCurrent; });
        clauses.emplace_back(0, "no starter that starts within every limit is suitable by the "
                                "starter lines; the lowest peak is "
                                    + studyFigure(best->peakCurrent, 0) + " % (" + best->name()
                                    + "): " + best->unsuitableReason);
    }
    if (clauses.empty()) {
        // Each limit is met by some starter, but none meets them all: the nearest breaks the
        // fewest, then has the lowest peak.
        const StarterStudy *best = lowest(
            rows, [](const StarterStudy &) { return true; },
            [](const StarterStudy &row) { return std::pair(row.broken.size(), row.peakCurrent); });
        clauses.emplace_back(0, "no starter meets every limit at once; the nearest is "
                                    + best->name() + " (" + best->verdict + ")");
    }
    std::string text;
    for (std::size_t k = 0; k < clauses.size(); ++k)
        text += (k ? "; " : "") + clauses[k].second;
    return text;
}

// --- One starter's start

// The stages a starter runs on at each sample, with the supply: its own stage, and the
// direct-on-line stage a reduced voltage changes over to.
struct StarterStages {
    std::array<StagePoint, kStudySampleCount> stage{};
    std::array<StagePoint, kStudySampleCount> direct{};
};

const StagePoint &checked(const StagePoint &p)
{
    if (!finite(p))
        throw StudyInputError("The motor's curves are too large for the study to work out");
    return p;
}

StarterStages starterStages(Starter starter, const StudySamples &dol, const Supply &supply)
{
    StarterStages stages;
    for (std::size_t s = 0; s < kStudySampleCount; ++s)
        stages.direct[s] = checked(directStage(dol[s], supply));
    if (starter.reducesVoltage()) {
        const double k = starter.reducedVoltage() / 100.0;
        for (std::size_t s = 0; s < kStudySampleCount; ++s)
            stages.stage[s] = checked(reducedStage(dol[s], k, supply));
    } else if (starter.isSoftStarter()) {
        // The limit is held from standstill while the direct-on-line current would exceed it.
        const double limit = starter.currentLimit();
        bool holding = true;
        for (std::size_t s = 0; s < kStudySampleCount; ++s) {
            holding = holding && stages.direct[s].line > limit / 100.0 * supply.ratedAmps;
            stages.stage[s] = holding ? checked(limitedStage(dol[s], limit, supply))
                                      : stages.direct[s];
        }
    } else {
        stages.stage = stages.direct;
    }
    return stages;
}

// The peak line current in % and the dips it gives: at the motor the line current over the
// fault current, at the switchboard the motor's dip times the supply's share.
void setPeakAndDips(StarterStudy &row, const Supply &supply, double switchboardShare)
{
    row.peakCurrent = row.peakCurrentAmps / supply.ratedAmps * 100.0;
    row.largestDip = row.peakCurrentAmps / supply.faultAmps * 100.0;
    row.largestDipSpeed = row.peakCurrentSpeed;
    row.switchboardDip = row.largestDip * switchboardShare;
}

// From standstill, step by step, while the motor has torque to spare at both ends of a step:
// the time, the speed and current points and the peaks; the heat ∫i² dt of the motor's own
// current (A²·s) as the result. `changeover` is the first sample on the direct-on-line stage.
double accelerate(StarterStudy &row, const StarterStages &stages, int changeover, double scale,
                  double ratedAmps)
{
    constexpr int last = kStudySampleCount - 1;
    const auto percentOf = [ratedAmps](double amps) { return amps / ratedAmps * 100.0; };
    const auto note = [&](int s, const StagePoint &p) {
        if (p.line > row.peakCurrentAmps || (s == 0 && row.peakCurrentAmps == 0.0)) {
            row.peakCurrentAmps = p.line;
            row.peakCurrentSpeed = s;
        }
        row.motorPeakCurrent = std::max(row.motorPeakCurrent, percentOf(p.motor));
    };
    const auto at = [](const auto &points, int s) -> const StagePoint & {
        return points[static_cast<std::size_t>(s)];
    };
    double heat = 0.0;
    int reached = 0;
    row.points.push_back({0.0, 0.0});
    row.currentPoints.push_back({0.0, percentOf(stages.stage[0].line)});
    note(0, stages.stage[0]);
    for (int s = 0; s < last; ++s) {
        StagePoint from = at(stages.stage, s);
        if (s == changeover) {
            // The change-over: the direct-on-line current flows from here on.
            from = at(stages.direct, s);
            note(s, from);
            row.currentPoints.push_back({row.time, percentOf(from.line)});
        }
        const StagePoint &to = at(stages.stage, s + 1);
        if (!(from.accelerating > 0.0) || !(to.accelerating > 0.0))
            break;
        const StepResult step = integrateStep(scale, from, to);
        row.time += step.time;
        heat += step.heat;
        reached = s + 1;
        row.points.push_back({row.time, static_cast<double>(reached)});
        row.currentPoints.push_back({row.time, percentOf(to.line)});
        note(reached, to);
    }
    if (row.changeoverAtCap && reached == last) {
        // The curves end before the change-over: its current is at most the direct-on-line
        // current at 90 % speed.
        note(last, at(stages.direct, last));
        row.currentPoints.push_back({row.time, percentOf(at(stages.direct, last).line)});
    }
    if (!std::isfinite(row.time) || !std::isfinite(heat))
        throw StudyInputError("The start is too long for the study to work out");
    row.reachesSpeed = reached == last;
    row.stallSpeed = row.reachesSpeed ? 0 : reached;
    return heat;
}

// What the row says besides its verdict: the change-over and its current, an open transition,
// a soft starter the motor's own current never reaches.
void addRemarks(StarterStudy &row, const StarterStages &stages, double ratedAmps)
{
    if (row.changeoverSpeed && row.reachesSpeed) {
        if (row.changeoverAtCap)
            row.remarks.push_back("change-over above 90 % speed: at most "
                                  + studyFigure(row.changeoverCurrent, 0) + " %");
        else
            row.remarks.push_back("change-over at " + studySpeedText(*row.changeoverSpeed) + ": "
                                  + studyFigure(row.changeoverCurrent, 0) + " %");
        if (row.graphChangeoverSpeed && *row.changeoverSpeed + 1 < *row.graphChangeoverSpeed)
            row.remarks.push_back("the supply's dip moves the change-over below the graph "
                                  "window's "
                                  + studySpeedText(*row.graphChangeoverSpeed));
    }
    if (row.transition == StarterTransition::Open)
        row.remarks.push_back("open transition: the reclosing transient is not in the figures");
    if (row.starter.isSoftStarter()
        && !(stages.direct[0].line > row.starter.currentLimit() / 100.0 * ratedAmps))
        row.remarks.push_back("the motor's current stays below the limit: a direct-on-line start");
}

StarterStudy studyStarter(Starter starter, const StudySamples &dol, const StudyMotor &motor,
                          const StudyInputs &inputs, const StudyContext &context, double omega)
{
    StarterStudy row;
    row.starter = starter;
    row.unsuitableReason = unsuitableByLines(starter, motor.SpeedPoints);
    row.suitable = row.unsuitableReason.empty();
    row.transition = starter.kind() == StarterKind::StarDelta ? StarterTransition::Open
                     : starter.reducesVoltage()               ? StarterTransition::Closed
                                                              : StarterTransition::None;
    const Supply supply{context.faultCurrent * 1000.0, motor.RatedCurrent, motor.RatedTorque};
    StarterStages stages = starterStages(starter, dol, supply);

    int changeover = kStudySampleCount; // the first sample run on the direct-on-line stage
    if (starter.reducesVoltage()) {
        if (!(stages.stage[0].accelerating > 0.0)) {
            // No torque to spare at standstill on the reduced voltage: the motor never moves.
            row.breaksAway = false;
            row.peakCurrentAmps = stages.stage[0].line;
            row.motorPeakCurrent = stages.stage[0].motor / motor.RatedCurrent * 100.0;
            setPeakAndDips(row, supply, context.switchboardShare);
            row.points.push_back({0.0, 0.0});
            row.currentPoints.push_back({0.0, row.peakCurrent});
            judgeStart(row, inputs);
            return row;
        }
        // The change-over to full voltage, at the last sample from standstill at which the
        // reduced stage still has torque to spare.
        constexpr int last = kStudySampleCount - 1;
        changeover = 0;
        while (changeover < last
               && stages.stage[static_cast<std::size_t>(changeover + 1)].accelerating > 0.0)
            ++changeover;
        row.changeoverSpeed = changeover;
        row.changeoverAtCap = changeover == last;
        row.changeoverCurrent = stages.direct[static_cast<std::size_t>(changeover)].line
                                / motor.RatedCurrent * 100.0;
        row.graphChangeoverSpeed = graphChangeover(starter, motor.SpeedPoints);
        for (std::size_t s = static_cast<std::size_t>(changeover) + 1; s < kStudySampleCount; ++s)
            stages.stage[s] = stages.direct[s];
    }

    const double heat = accelerate(row, stages, changeover, inputs.inertia * omega * 0.01,
                                   motor.RatedCurrent);
    // I_LR: the direct-on-line current at standstill at rated voltage.
    const double lockedRotor = dol[0].MotorCurrent / 100.0 * motor.RatedCurrent;
    row.heating = heat / (lockedRotor * lockedRotor * inputs.hotStallTime) * 100.0;
    if (!std::isfinite(row.heating))
        throw StudyInputError("The heating is too large for the study to work out");
    setPeakAndDips(row, supply, context.switchboardShare);
    checkRelay(row, heat, inputs, context);
    judgeStart(row, inputs);
    addRemarks(row, stages, motor.RatedCurrent);
    return row;
}

} // namespace

std::string studyFigure(double x, int decimals)
{
    if (!std::isfinite(x))
        throw StudyInputError("The study's figures are too large to work out");
    char buffer[512];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x,
                                         std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return "?";
    std::string text(buffer, end);
    // "-0.0" reads as a negative value that is not there.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string studyLimitText(double x)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x);
    return ec == std::errc() ? std::string(buffer, end) : "?";
}

std::string studySpeedText(int speed)
{
    return std::to_string(speed) + " %";
}

SupplyImpedances supplyImpedances(const StudySupply &supply)
{
    requireUpTo(supply.transformerKva, "Transformer rating", kLargestTransformerKva, "kVA");
    requirePercentBelow100(supply.transformerImpedance, "Transformer impedance");
    requireUpTo(supply.supplyVoltage, "Supply voltage", kLargestSupplyVoltage, "V");
    if (supply.sourceFaultLevel)
        requireUpTo(*supply.sourceFaultLevel, "Source fault level", kLargestSourceFaultLevel,
                    "MVA");
    if (supply.cableLength > kLongestCable)
        throw StudyInputError("Cable length is too large: at most " + studyFigure(kLongestCable, 0)
                              + " m");
    if (!std::isfinite(supply.cableLength))
        throw StudyInputError("Cable length is not a number the study can use");
    if (supply.cableLength < 0.0)
        throw StudyInputError("Cable length must not be negative");
    int sizeIndex = 0;
    try {
        sizeIndex = cableSizeIndex(supply.cableSize);
    } catch (const Error &) {
        throw StudyInputError("Cable size \"" + shortMessageText(supply.cableSize)
                              + "\" is not a size in the copper cable table");
    }
    const double v2 = supply.supplyVoltage * supply.supplyVoltage;
    SupplyImpedances z;
    z.source = supply.sourceFaultLevel ? v2 / (*supply.sourceFaultLevel * 1e6) : 0.0;
    z.transformer = supply.transformerImpedance / 100.0 * v2 / (supply.transformerKva * 1000.0);
    z.cable = cableVoltDropRow(sizeIndex).MilliVoltsPerAmpMetre * supply.cableLength / 1000.0;
    const double total = z.source + z.transformer + z.cable;
    z.faultCurrent = supply.supplyVoltage / (std::sqrt(3.0) * total) / 1000.0;
    z.switchboardShare = (z.source + z.transformer) / total;
    if (!std::isfinite(z.faultCurrent) || !(z.faultCurrent > 0.0)
        || z.faultCurrent > kLargestFaultCurrent)
        throw StudyInputError("The supply's fault current is out of the range the study can use");
    return z;
}

const char *relayClassName(RelayClass relayClass)
{
    switch (relayClass) {
    case RelayClass::Class10A:
        return "10A";
    case RelayClass::Class10:
        return "10";
    case RelayClass::Class20:
        return "20";
    case RelayClass::Class30:
        return "30";
    default:
        return "none";
    }
}

std::optional<RelayClass> relayClassFromText(std::string_view text)
{
    std::string lower;
    for (const char c : text)
        if (c != ' ')
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "none")
        return RelayClass::None;
    for (const RelayClass c : kRelayClasses) {
        std::string name = relayClassName(c);
        for (char &ch : name)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (lower == name)
            return c;
    }
    return std::nullopt;
}

double relayMinimumTripTime(RelayClass relayClass)
{
    switch (relayClass) {
    case RelayClass::Class10A:
        return 2.0;
    case RelayClass::Class10:
        return 4.0;
    case RelayClass::Class20:
        return 6.0;
    case RelayClass::Class30:
        return 9.0;
    default:
        return 0.0;
    }
}

double relayBudget(RelayClass relayClass)
{
    return kRelayTestMultiple * kRelayTestMultiple * relayMinimumTripTime(relayClass);
}

double relayTripTime(RelayClass relayClass, double multiple)
{
    const double ratio = kRelayTestMultiple / multiple;
    return relayMinimumTripTime(relayClass) * ratio * ratio;
}

double relayTripCurrent(RelayClass relayClass, double setting, double time)
{
    return setting * kRelayTestMultiple * std::sqrt(relayMinimumTripTime(relayClass) / time);
}

void checkStudyInputs(const StudyInputs &inputs)
{
    requireUpTo(inputs.inertia, "Moment of inertia", kLargestInertia, "kg\u00b7m\u00b2");
    requireUpTo(inputs.hotStallTime, "Hot stall time", kLongestHotStallTime, "s");
    if (inputs.hotStallTime < kShortestHotStallTime)
        throw StudyInputError("Hot stall time must be at least 0.1 s");
    requireUpTo(inputs.faultCurrent, "Fault current", kLargestFaultCurrent, "kA");
    requirePercentBelow100(inputs.dipLimit, "Permitted dip");
    if (inputs.motorDipLimit)
        requirePercentBelow100(*inputs.motorDipLimit, "Dip limit at the motor");
    if (inputs.relaySetting)
        requireUpTo(*inputs.relaySetting, "Relay setting", kLargestRelaySetting, "A");
    if (inputs.supply)
        supplyImpedances(*inputs.supply);
}

const char *transitionName(StarterTransition transition)
{
    switch (transition) {
    case StarterTransition::Closed:
        return "closed";
    case StarterTransition::Open:
        return "open";
    default:
        return "none";
    }
}

StudyMotor studyMotor(const MotorStarting &state, int poles)
{
    return {state.SpeedPoints, state.RatedTorque, state.RatedCurrent,
            static_cast<double>(state.LineFrequency), poles};
}

StartingStudy runStartingStudy(const StudyMotor &motor, const StudyInputs &inputs)
{
    checkStudyInputs(inputs);
    requirePositive(motor.RatedTorque, "The motor's full-load torque");
    requirePositive(motor.RatedCurrent, "The motor's full-load current");
    requirePositive(motor.LineFrequency, "The line frequency");
    requirePositive(motor.poles, "The motor's pole count");

    StartingStudy study;
    study.inputs = inputs;
    StudyContext context;
    context.faultCurrent = inputs.faultCurrent;
    if (inputs.supply) {
        study.supply = supplyImpedances(*inputs.supply);
        context.faultCurrent = study.supply->faultCurrent;
        context.switchboardShare = study.supply->switchboardShare;
    }
    context.relaySetting = inputs.relaySetting.value_or(motor.RatedCurrent);
    study.faultCurrent = context.faultCurrent;
    study.relaySetting = context.relaySetting;
    study.relaySettingPercent = context.relaySetting / motor.RatedCurrent * 100.0;
    study.synchronousSpeed = 2.0 * std::numbers::pi * (120.0 * motor.LineFrequency / motor.poles)
                             / 60.0;

    const char *curveNames[] = {"DOL current", "motor torque", "load torque"};
    for (int i = 0; i < kCurveRowCount; ++i) {
        const TSpeedPoint &p = motor.SpeedPoints[static_cast<std::size_t>(i)];
        const double values[] = {p.MotorCurrent, p.MotorTorque, p.LoadTorque};
        for (std::size_t c = 0; c < 3; ++c) {
            const std::string where = std::string("The ") + curveNames[c] + " at "
                                      + std::to_string(10 * i) + " %";
            if (!std::isfinite(values[c]))
                throw StudyInputError(where + " is not a number the study can use");
            if (values[c] < 0.0)
                throw StudyInputError(where + " is negative");
        }
    }
    StudySamples dol = directOnLineSamples(motor.SpeedPoints);
    // Between values given at or above zero the spline may swing a little below it, where a
    // curve falls steeply or stops: no current or torque there.
    for (TSpeedPoint &p : dol)
        for (double TSpeedPoint::*field :
             {&TSpeedPoint::MotorCurrent, &TSpeedPoint::MotorTorque, &TSpeedPoint::LoadTorque})
            p.*field = std::max(p.*field, 0.0);
    requirePositive(dol[0].MotorCurrent, "The DOL current at 0 % speed");
    std::vector<StarterStudy> others;
    for (const Starter starter : allStarters()) {
        StarterStudy row = studyStarter(starter, dol, motor, inputs, context,
                                        study.synchronousSpeed);
        (row.suitable ? study.rows : others).push_back(std::move(row));
    }
    std::move(others.begin(), others.end(), std::back_inserter(study.rows));

    const auto dipSummary = [&](const StarterStudy &row) {
        std::string text = studyFigure(row.largestDip, 1) + " %";
        if (inputs.supply)
            text += " (at the switchboard " + studyFigure(row.switchboardDip, 1) + " %)";
        return text;
    };
    const auto relaySummary = [&](const StarterStudy &row) {
        return inputs.relayClass == RelayClass::None
                   ? std::string()
                   : ", relay " + studyFigure(row.relayShare, 0) + " % of class "
                         + relayClassName(inputs.relayClass);
    };
    study.recommended = recommendStarter(study.rows);
    for (StarterStudy &row : study.rows)
        if (row.starts && !row.suitable)
            row.remarks.push_back("not recommended: " + row.unsuitableReason);
    const auto summary = [&](const StarterStudy &row) {
        return studyFigure(row.time, 1) + " s, dip " + dipSummary(row) + ", heating "
               + studyFigure(row.heating, 0) + " %" + relaySummary(row);
    };
    const auto direct = std::find_if(study.rows.begin(), study.rows.end(),
                                     [](const StarterStudy &row) {
                                         return row.starter.kind() == StarterKind::DirectOnLine;
                                     });
    if (direct != study.rows.end() && direct->starts && direct->suitable)
        study.recommendation = "Direct on line is within every limit: " + summary(*direct) + ". ";
    if (study.recommended) {
        StarterStudy &best = study.rows[*study.recommended];
        best.recommended = true;
        study.recommendation += "Use: " + best.name() + " \u2014 " + studyFigure(best.time, 1)
                                + " s to 90 % speed, dip " + dipSummary(best) + ", heating "
                                + studyFigure(best.heating, 0) + " %" + relaySummary(best)
                                + ", peak " + studyFigure(best.peakCurrent, 0) + " %";
    } else {
        study.recommendation = weakestLink(study.rows, inputs);
    }
    return study;
}

std::optional<std::size_t> recommendStarter(const std::vector<StarterStudy> &rows)
{
    std::optional<std::size_t> best;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const StarterStudy &row = rows[k];
        if (!row.starts || !row.suitable)
            continue;
        if (!best) {
            best = k;
            continue;
        }
        const StarterStudy &chosen = rows[*best];
        const bool open = row.transition == StarterTransition::Open;
        const bool chosenOpen = chosen.transition == StarterTransition::Open;
        bool better = false;
        if (!samePeak(row.peakCurrent, chosen.peakCurrent))
            better = row.peakCurrent < chosen.peakCurrent;
        else if (!samePeak(row.time, chosen.time))
            better = row.time < chosen.time;
        else
            better = chosenOpen && !open;
        if (better)
            best = k;
    }
    return best;
}

StudyTripCurve studyTripCurve(const StartingStudy &study)
{
    return {study.inputs.relayClass, study.relaySettingPercent};
}

} // namespace kelvara
