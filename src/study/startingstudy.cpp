#include "study/startingstudy.h"

#include "cable/cablemodel.h"
#include "graph/graphdata.h"
#include "motor/motormodel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace kelvara {
namespace {

// Samples at 0 % to 90 % speed: entry s is for speed s %.
inline constexpr int kStudySampleCount = kGraphSampleCount + 1;
using StudySamples = std::array<TSpeedPoint, kStudySampleCount>;

// The inputs' ranges: beyond them the figures would leave the range of numbers.
constexpr double kLargestInertia = 1e6;       // kg·m²
constexpr double kShortestHotStallTime = 0.1; // s
constexpr double kLargestFaultCurrent = 1e6;  // kA

// The lines' margin, as FindStarters applies it.
constexpr double kStarterMargin = 1.05;

std::string fixed(double x, int decimals)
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

// A limit as the user gave it: "15", "12.5".
std::string limitText(double x)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x);
    return ec == std::errc() ? std::string(buffer, end) : "?";
}

std::string percent(int speed)
{
    return std::to_string(speed) + " %";
}

void requirePositive(double value, const char *what)
{
    if (!(value > 0.0) || !std::isfinite(value))
        throw StudyInputError(std::string(what) + " must be greater than zero");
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
            return "the starter lines ask for at least " + fixed(setting, 0) + " %";
        return {};
    case StarterKind::StarDelta:
        return startVolt < starter.reducedVoltage() ? std::string() : noMargin + " in star";
    case StarterKind::Autotransformer: {
        const std::optional<Starter> lineTap = autotransformerFor(startVolt);
        if (!lineTap)
            return noMargin + " on any tap";
        if (starter.reducedVoltage() < lineTap->reducedVoltage())
            return noMargin + " below the " + limitText(lineTap->reducedVoltage()) + " % tap";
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

StarterStudy studyStarter(Starter starter, const StudySamples &dol, const StudyMotor &motor,
                          const StudyInputs &inputs, const StudyContext &context, double omega)
{
    StarterStudy row;
    row.starter = starter;
    row.unsuitableReason = unsuitableByLines(starter, motor.SpeedPoints);
    row.suitable = row.unsuitableReason.empty();
    const double k = starter.reducedVoltage() / 100.0;
    row.transition = starter.kind() == StarterKind::StarDelta ? StarterTransition::Open
                     : starter.reducesVoltage()               ? StarterTransition::Closed
                                                              : StarterTransition::None;

    const Supply supply{context.faultCurrent * 1000.0, motor.RatedCurrent, motor.RatedTorque};
    const int last = kStudySampleCount - 1;

    // The stage at each sample, and the change-over to direct on line where there is one.
    std::array<StagePoint, kStudySampleCount> stage{};
    std::array<StagePoint, kStudySampleCount> direct{};
    for (int s = 0; s <= last; ++s) {
        direct[static_cast<std::size_t>(s)] = directStage(dol[static_cast<std::size_t>(s)], supply);
        if (!finite(direct[static_cast<std::size_t>(s)]))
            throw StudyInputError("The motor's curves are too large for the study to work out");
    }
    int changeover = last + 1; // the first sample run on the direct-on-line stage's values
    if (k > 0.0) {
        for (int s = 0; s <= last; ++s) {
            stage[static_cast<std::size_t>(s)] = reducedStage(dol[static_cast<std::size_t>(s)], k,
                                                              supply);
            if (!finite(stage[static_cast<std::size_t>(s)]))
                throw StudyInputError("The motor's curves are too large for the study to work out");
        }
        if (!(stage[0].accelerating > 0.0)) {
            row.breaksAway = false;
            row.peakCurrentAmps = stage[0].line;
            row.motorPeakCurrent = stage[0].motor / motor.RatedCurrent * 100.0;
            row.peakCurrent = row.peakCurrentAmps / motor.RatedCurrent * 100.0;
            row.largestDip = row.peakCurrentAmps / supply.faultAmps * 100.0;
            row.switchboardDip = row.largestDip * context.switchboardShare;
            row.points.push_back({0.0, 0.0});
            row.currentPoints.push_back({0.0, row.peakCurrent});
            row.verdict = starter.kind() == StarterKind::StarDelta
                              ? std::string("does not break away in star")
                              : "does not break away on the " + limitText(starter.reducedVoltage())
                                    + " % tap";
            return row;
        }
        int c = 0;
        while (c < last && stage[static_cast<std::size_t>(c + 1)].accelerating > 0.0)
            ++c;
        row.changeoverSpeed = c;
        row.changeoverAtCap = c == last;
        row.changeoverCurrent = direct[static_cast<std::size_t>(c)].line / motor.RatedCurrent
                                * 100.0;
        row.graphChangeoverSpeed = graphChangeover(starter, motor.SpeedPoints);
        changeover = c;
        for (int s = c + 1; s <= last; ++s)
            stage[static_cast<std::size_t>(s)] = direct[static_cast<std::size_t>(s)];
    } else if (starter.isSoftStarter()) {
        const double limit = starter.currentLimit();
        bool holding = true;
        for (int s = 0; s <= last; ++s) {
            const TSpeedPoint &p = dol[static_cast<std::size_t>(s)];
            const StagePoint &full = direct[static_cast<std::size_t>(s)];
            holding = holding && full.line > limit / 100.0 * motor.RatedCurrent;
            stage[static_cast<std::size_t>(s)] = holding ? limitedStage(p, limit, supply) : full;
            if (!finite(stage[static_cast<std::size_t>(s)]))
                throw StudyInputError("The motor's curves are too large for the study to work out");
        }
    } else {
        stage = direct;
    }

    // From standstill, step by step, while the motor has torque to spare at both ends of a step.
    const double scale = inputs.inertia * omega * 0.01;
    const auto percentOf = [&](double amps) { return amps / motor.RatedCurrent * 100.0; };
    const auto note = [&](int s, const StagePoint &p) {
        if (p.line > row.peakCurrentAmps || (s == 0 && row.peakCurrentAmps == 0.0)) {
            row.peakCurrentAmps = p.line;
            row.peakCurrentSpeed = s;
        }
        row.motorPeakCurrent = std::max(row.motorPeakCurrent, percentOf(p.motor));
    };
    double heat = 0.0;
    int reached = 0;
    row.points.push_back({0.0, 0.0});
    row.currentPoints.push_back({0.0, percentOf(stage[0].line)});
    note(0, stage[0]);
    bool stalled = !(stage[0].accelerating > 0.0);
    for (int s = 0; s < last && !stalled; ++s) {
        StagePoint from = stage[static_cast<std::size_t>(s)];
        if (s == changeover) {
            // The change-over: the direct-on-line current flows from here on.
            from = direct[static_cast<std::size_t>(s)];
            note(s, from);
            row.currentPoints.push_back({row.time, percentOf(from.line)});
            if (!(from.accelerating > 0.0)) {
                stalled = true;
                break;
            }
        }
        const StagePoint &to = stage[static_cast<std::size_t>(s + 1)];
        if (!(to.accelerating > 0.0)) {
            stalled = true;
            break;
        }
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
        note(last, direct[static_cast<std::size_t>(last)]);
        row.currentPoints.push_back(
            {row.time, percentOf(direct[static_cast<std::size_t>(last)].line)});
    }
    if (!std::isfinite(row.time) || !std::isfinite(heat))
        throw StudyInputError("The start is too long for the study to work out");
    row.reachesSpeed = reached == last;
    row.stallSpeed = row.reachesSpeed ? 0 : reached;
    // I_LR: the direct-on-line current at standstill at rated voltage.
    const double lockedRotor = dol[0].MotorCurrent / 100.0 * motor.RatedCurrent;
    row.heating = heat / (lockedRotor * lockedRotor * inputs.hotStallTime) * 100.0;
    if (!std::isfinite(row.heating))
        throw StudyInputError("The heating is too large for the study to work out");
    row.peakCurrent = percentOf(row.peakCurrentAmps);
    // The dip is the flowing line current over the fault current: largest at the peak.
    row.largestDip = row.peakCurrentAmps / supply.faultAmps * 100.0;
    row.largestDipSpeed = row.peakCurrentSpeed;
    row.switchboardDip = row.largestDip * context.switchboardShare;
    checkRelay(row, heat, inputs, context);

    std::vector<std::string> broken;
    if (!row.reachesSpeed)
        broken.push_back("stalls at " + percent(row.stallSpeed));
    if (inputs.supply) {
        if (row.switchboardDip > inputs.dipLimit)
            broken.push_back("dip at the switchboard " + fixed(row.switchboardDip, 1) + " % above "
                             + limitText(inputs.dipLimit) + " %");
    } else if (row.largestDip > inputs.dipLimit) {
        broken.push_back("dip " + fixed(row.largestDip, 1) + " % above "
                         + limitText(inputs.dipLimit) + " %");
    }
    if (inputs.motorDipLimit && row.largestDip > *inputs.motorDipLimit)
        broken.push_back("dip at the motor " + fixed(row.largestDip, 1) + " % above "
                         + limitText(*inputs.motorDipLimit) + " %");
    if (row.heating > 100.0)
        broken.push_back("heating " + fixed(row.heating, 0) + " % of the hot stall limit");
    if (!row.relayHolds)
        broken.push_back(std::string("class ") + relayClassName(inputs.relayClass) + " relay "
                         + row.relayText);
    row.starts = broken.empty();
    if (row.starts) {
        row.verdict = "starts";
    } else {
        for (std::size_t n = 0; n < broken.size(); ++n)
            row.verdict += (n ? ", " : "") + broken[n];
    }

    if (row.changeoverSpeed && row.reachesSpeed) {
        if (row.changeoverAtCap)
            row.remarks.push_back("change-over above 90 % speed: at most "
                                  + fixed(row.changeoverCurrent, 0) + " %");
        else
            row.remarks.push_back("change-over at " + percent(*row.changeoverSpeed) + ": "
                                  + fixed(row.changeoverCurrent, 0) + " %");
        if (row.graphChangeoverSpeed && *row.changeoverSpeed + 1 < *row.graphChangeoverSpeed)
            row.remarks.push_back("the supply's dip moves the change-over below the graph "
                                  "window's "
                                  + percent(*row.graphChangeoverSpeed));
    }
    if (row.transition == StarterTransition::Open)
        row.remarks.push_back("open transition: the reclosing transient is not in the figures");
    if (starter.isSoftStarter()
        && !(direct[0].line > starter.currentLimit() / 100.0 * motor.RatedCurrent))
        row.remarks.push_back("the motor's current stays below the limit: a direct-on-line start");
    return row;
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

// The dip the permitted dip applies to: at the switchboard when the supply is given, at the
// motor otherwise.
double limitedDip(const StarterStudy &row, const StudyInputs &inputs)
{
    return inputs.supply ? row.switchboardDip : row.largestDip;
}

bool motorDipBroken(const StarterStudy &row, const StudyInputs &inputs)
{
    return inputs.motorDipLimit && row.largestDip > *inputs.motorDipLimit;
}

int brokenLimits(const StarterStudy &row, const StudyInputs &inputs)
{
    return (row.reachesSpeed ? 0 : 1) + (limitedDip(row, inputs) > inputs.dipLimit ? 1 : 0)
           + (motorDipBroken(row, inputs) ? 1 : 0) + (row.heating > 100.0 ? 1 : 0)
           + (row.relayHolds ? 0 : 1);
}

// Which limit stops every starter, and how near the best one comes.
std::string weakestLink(const std::vector<StarterStudy> &rows, const StudyInputs &inputs)
{
    std::vector<std::string> clauses;
    const auto all = [](const StarterStudy &) { return true; };
    const auto reaching = [](const StarterStudy &row) { return row.reachesSpeed; };
    if (std::none_of(rows.begin(), rows.end(), reaching)) {
        const StarterStudy *best = lowest(rows, all,
                                          [](const StarterStudy &row) { return -row.stallSpeed; });
        clauses.push_back("no starter brings the motor to 90 % speed; the highest speed reached is "
                          + percent(best->stallSpeed) + " (" + best->name() + ")");
    }
    const char *where = inputs.supply ? " at the switchboard" : "";
    if (std::none_of(rows.begin(), rows.end(), [&](const StarterStudy &row) {
            return !(limitedDip(row, inputs) > inputs.dipLimit);
        })) {
        const StarterStudy *best = lowest(rows, all, [&](const StarterStudy &row) {
            return limitedDip(row, inputs);
        });
        clauses.push_back("no starter keeps the dip" + std::string(where) + " within "
                          + limitText(inputs.dipLimit) + " %; the lowest dip is "
                          + fixed(limitedDip(*best, inputs), 1) + " % (" + best->name() + ")");
    }
    if (inputs.motorDipLimit && std::all_of(rows.begin(), rows.end(), [&](const StarterStudy &row) {
            return motorDipBroken(row, inputs);
        })) {
        const StarterStudy *best = lowest(rows, all,
                                          [](const StarterStudy &row) { return row.largestDip; });
        clauses.push_back("no starter keeps the dip at the motor within "
                          + limitText(*inputs.motorDipLimit) + " %; the lowest is "
                          + fixed(best->largestDip, 1) + " % (" + best->name() + ")");
    }
    if (inputs.relayClass != RelayClass::None && std::any_of(rows.begin(), rows.end(), reaching)
        && std::none_of(rows.begin(), rows.end(), [](const StarterStudy &row) {
               return row.reachesSpeed && row.relayHolds;
           })) {
        const StarterStudy *best = lowest(rows, reaching,
                                          [](const StarterStudy &row) { return row.relayShare; });
        clauses.push_back(std::string("no starter's start passes the class ")
                          + relayClassName(inputs.relayClass)
                          + " overload relay; the lowest share of its budget is "
                          + fixed(best->relayShare, 0) + " % (" + best->name() + ")");
    }
    if (std::any_of(rows.begin(), rows.end(), reaching)
        && std::none_of(rows.begin(), rows.end(), [](const StarterStudy &row) {
               return row.reachesSpeed && !(row.heating > 100.0);
           })) {
        const StarterStudy *best = lowest(rows, reaching,
                                          [](const StarterStudy &row) { return row.heating; });
        clauses.push_back("no starter keeps the heating within the hot stall limit; the lowest "
                          "heating is "
                          + fixed(best->heating, 0) + " % (" + best->name() + ")");
    }
    if (clauses.empty() && std::any_of(rows.begin(), rows.end(), [](const StarterStudy &row) {
            return row.starts;
        })) {
        // Some starters start within every limit, but the starter lines call none of them
        // suitable: name the one with the lowest peak and the lines' reason.
        const StarterStudy *best = lowest(
            rows, [](const StarterStudy &row) { return row.starts; },
            [](const StarterStudy &row) { return row.peakCurrent; });
        clauses.push_back("no starter that starts within every limit is suitable by the starter "
                          "lines; the lowest peak is "
                          + fixed(best->peakCurrent, 0) + " % (" + best->name()
                          + "): " + best->unsuitableReason);
    }
    if (clauses.empty()) {
        // Each limit is met by some starter, but none meets them all.
        const StarterStudy *best = lowest(rows, all, [&](const StarterStudy &row) {
            return std::pair(brokenLimits(row, inputs), row.peakCurrent);
        });
        clauses.push_back("no starter meets every limit at once; the nearest is " + best->name()
                          + " (" + best->verdict + ")");
    }
    std::string text;
    for (std::size_t k = 0; k < clauses.size(); ++k)
        text += (k ? "; " : "") + clauses[k];
    return text;
}

} // namespace

SupplyImpedances supplyImpedances(const StudySupply &supply)
{
    requirePositive(supply.transformerKva, "Transformer rating");
    requirePositive(supply.transformerImpedance, "Transformer impedance");
    if (!(supply.transformerImpedance < 100.0))
        throw StudyInputError("Transformer impedance must be less than 100 %");
    requirePositive(supply.supplyVoltage, "Supply voltage");
    if (supply.sourceFaultLevel)
        requirePositive(*supply.sourceFaultLevel, "Source fault level");
    if (!std::isfinite(supply.cableLength))
        throw StudyInputError("Cable length is not a number the study can use");
    if (supply.cableLength < 0.0)
        throw StudyInputError("Cable length must not be negative");
    int sizeIndex = 0;
    try {
        sizeIndex = cableSizeIndex(supply.cableSize);
    } catch (const Error &) {
        throw StudyInputError("Cable size \"" + supply.cableSize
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
    requirePositive(inputs.inertia, "Moment of inertia");
    if (inputs.inertia > kLargestInertia)
        throw StudyInputError("Moment of inertia must be at most 1000000 kg\u00b7m\u00b2");
    requirePositive(inputs.hotStallTime, "Hot stall time");
    if (inputs.hotStallTime < kShortestHotStallTime)
        throw StudyInputError("Hot stall time must be at least 0.1 s");
    requirePositive(inputs.faultCurrent, "Fault current");
    if (inputs.faultCurrent > kLargestFaultCurrent)
        throw StudyInputError("Fault current must be at most 1000000 kA");
    requirePositive(inputs.dipLimit, "Permitted dip");
    if (!(inputs.dipLimit < 100.0))
        throw StudyInputError("Permitted dip must be less than 100 %");
    if (inputs.motorDipLimit) {
        requirePositive(*inputs.motorDipLimit, "Dip limit at the motor");
        if (!(*inputs.motorDipLimit < 100.0))
            throw StudyInputError("Dip limit at the motor must be less than 100 %");
    }
    if (inputs.relaySetting)
        requirePositive(*inputs.relaySetting, "Relay setting");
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
        std::string text = fixed(row.largestDip, 1) + " %";
        if (inputs.supply)
            text += " (at the switchboard " + fixed(row.switchboardDip, 1) + " %)";
        return text;
    };
    const auto relaySummary = [&](const StarterStudy &row) {
        return inputs.relayClass == RelayClass::None
                   ? std::string()
                   : ", relay " + fixed(row.relayShare, 0) + " % of class "
                         + relayClassName(inputs.relayClass);
    };
    study.recommended = recommendStarter(study.rows);
    for (StarterStudy &row : study.rows)
        if (row.starts && !row.suitable)
            row.remarks.push_back("not recommended: " + row.unsuitableReason);
    const auto summary = [&](const StarterStudy &row) {
        return fixed(row.time, 1) + " s, dip " + dipSummary(row) + ", heating "
               + fixed(row.heating, 0) + " %" + relaySummary(row);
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
        study.recommendation += "Use: " + best.name() + " \u2014 " + fixed(best.time, 1)
                                + " s to 90 % speed, dip " + dipSummary(best) + ", heating "
                                + fixed(best.heating, 0) + " %" + relaySummary(best) + ", peak "
                                + fixed(best.peakCurrent, 0) + " %";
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

std::string studyVerdictText(const StarterStudy &row)
{
    std::string text = row.recommended ? row.verdict + " (recommended)" : row.verdict;
    for (const std::string &remark : row.remarks)
        text += "; " + remark;
    return text;
}

StudyRowTexts studyRowTexts(const StarterStudy &row)
{
    const double amps = row.peakCurrentAmps;
    return {row.name(),
            row.reachesSpeed ? fixed(row.time, 2) + " s"
            : row.breaksAway ? "stalls at " + percent(row.stallSpeed)
                             : std::string("does not break away"),
            fixed(row.peakCurrent, 0) + " %",
            fixed(amps, amps < 100.0 ? 1 : 0) + " A",
            percent(row.peakCurrentSpeed),
            fixed(row.largestDip, 1) + " %",
            percent(row.largestDipSpeed),
            fixed(row.heating, 0) + " %",
            studyVerdictText(row),
            fixed(row.switchboardDip, 1) + " %",
            row.relayText.empty() ? std::string()
                                  : fixed(row.relayShare, 0) + " % " + row.relayText,
            fixed(row.relayShare, 0) + " %",
            fixed(row.motorPeakCurrent, 0) + " %",
            row.changeoverSpeed ? fixed(row.changeoverCurrent, 0) + " %" : std::string()};
}

std::vector<std::string> studyColumnHeadings(const StudyInputs &inputs)
{
    std::vector<std::string> headings(kStudyColumnHeadings.begin(), kStudyColumnHeadings.end() - 1);
    if (inputs.supply)
        headings.insert(headings.begin() + 7, "Dip at the switchboard");
    if (inputs.relayClass != RelayClass::None)
        headings.push_back("Overload relay");
    headings.push_back(kStudyColumnHeadings.back());
    return headings;
}

std::vector<std::string> studyRowCells(const StarterStudy &row, const StudyInputs &inputs)
{
    const StudyRowTexts t = studyRowTexts(row);
    std::vector<std::string> cells{t.starter,   t.time, t.peakCurrent, t.peakAmps,
                                   t.peakSpeed, t.dip,  t.dipSpeed,    t.heating};
    if (inputs.supply)
        cells.insert(cells.begin() + 7, t.switchboardDip);
    if (inputs.relayClass != RelayClass::None)
        cells.push_back(t.relay);
    cells.push_back(t.verdict);
    return cells;
}

ResultSheet studySheet(const StartingStudy &study, std::vector<SheetRow> inputs)
{
    ResultSheet sheet{.title = kStartingStudyTitle, .inputs = std::move(inputs)};
    sheet.table.headers = studyColumnHeadings(study.inputs);
    for (const StarterStudy &row : study.rows) {
        std::vector<std::string> cells = studyRowCells(row, study.inputs);
        // The verdict in its cell; the row's remarks, which would make a narrow column run on
        // for lines, each as a line under the recommendation, named by its starter.
        cells.back() = row.recommended ? row.verdict + " (recommended)" : row.verdict;
        sheet.table.rows.push_back({.cells = std::move(cells),
                                    .warning = row.starts ? std::string() : row.verdict});
    }
    sheet.linesHeading = kStudyRecommendationCaption;
    if (!study.recommendation.empty())
        sheet.lines.push_back({.label = study.recommendation});
    for (const StarterStudy &row : study.rows) {
        if (row.remarks.empty())
            continue;
        std::string line = row.name() + ":";
        for (std::size_t k = 0; k < row.remarks.size(); ++k)
            line += (k ? "; " : " ") + row.remarks[k];
        sheet.lines.push_back({.label = line});
    }
    sheet.lines.push_back({.label = kStudyLimitsNote});
    return sheet;
}

std::vector<SheetRow> studyInputRows(const StudyInputs &inputs)
{
    const auto row = [](const char *label, double value, int decimals, const char *unit) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        return SheetRow{.label = label, .value = text, .unit = unit};
    };
    std::vector<SheetRow> rows{row(kStudyInertiaCaption, inputs.inertia, 2, kStudyInertiaUnit),
                               row(kStudyHotStallTimeCaption, inputs.hotStallTime, 1,
                                   kStudyHotStallTimeUnit)};
    if (const auto &supply = inputs.supply) {
        rows.push_back({.label = kStudySupplyCaption, .value = kStudyTransformerSupply});
        rows.push_back(row("Transformer rating S", supply->transformerKva, 0, "kVA"));
        rows.push_back(row("Transformer impedance z", supply->transformerImpedance, 2, "%"));
        rows.push_back(row("Supply voltage V", supply->supplyVoltage, 0, "V"));
        if (supply->sourceFaultLevel)
            rows.push_back(row("Source fault level S_sc", *supply->sourceFaultLevel, 1, "MVA"));
        else
            rows.push_back({.label = "Source fault level S_sc", .value = "infinite"});
        std::string size = supply->cableSize;
        size.erase(0, size.find_first_not_of(' '));
        rows.push_back({.label = kStudyCableSizeCaption, .value = size});
        rows.push_back(
            row(kStudyCableLengthCaption, supply->cableLength, 1, kStudyCableLengthUnit));
        const SupplyImpedances z = supplyImpedances(*supply);
        rows.push_back(row("Fault current at the motor I_sc", z.faultCurrent, 2, "kA"));
        rows.push_back(
            row("Switchboard share of the motor's dip", z.switchboardShare * 100.0, 1, "%"));
        rows.push_back(row("Permitted dip at the switchboard", inputs.dipLimit, 1, "%"));
    } else {
        rows.push_back(
            row(kStudyFaultCurrentCaption, inputs.faultCurrent, 2, kStudyFaultCurrentUnit));
        rows.push_back(row(kStudyDipLimitCaption, inputs.dipLimit, 1, kStudyDipLimitUnit));
    }
    if (inputs.motorDipLimit)
        rows.push_back(row("Dip limit at the motor", *inputs.motorDipLimit, 1, "%"));
    if (inputs.relayClass != RelayClass::None) {
        rows.push_back(
            {.label = kStudyRelayClassCaption, .value = relayClassName(inputs.relayClass)});
        if (inputs.relaySetting)
            rows.push_back(
                row(kStudyRelaySettingCaption, *inputs.relaySetting, 1, kStudyRelaySettingUnit));
        else
            rows.push_back({.label = kStudyRelaySettingCaption, .value = "full-load current"});
    }
    return rows;
}

StudyTripCurve studyTripCurve(const StartingStudy &study)
{
    return {study.inputs.relayClass, study.relaySettingPercent};
}

ResultSheet studyReportSheet(const StartingStudy &study, std::vector<SheetRow> inputs)
{
    ResultSheet sheet = studySheet(study, std::move(inputs));
    sheet.graphs.push_back({.caption = kStudyGraphCaption,
                            .image = kStudyGraphImage,
                            .width = kReportGraphWidth,
                            .height = (kReportGraphWidth * kStudyGraphHeight + kStudyGraphWidth / 2)
                                      / kStudyGraphWidth});
    return sheet;
}

} // namespace kelvara
