#include "study/startingstudy.h"

#include "graph/graphdata.h"
#include "motor/motormodel.h"
#include "motor/startmethod.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace kelvara {
namespace {

// Samples at 0 % to 90 % speed: entry s is for speed s %.
inline constexpr int kStudySampleCount = kGraphSampleCount + 1;
using StudySamples = std::array<TSpeedPoint, kStudySampleCount>;

// The lines' margin, as FindStarters applies it.
constexpr double kStarterMargin = 1.05;

std::string fixed(double x, int decimals)
{
    char buffer[64];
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

bool isSoftStarter(int code)
{
    return code >= kStartSoftStarter200 && code <= kStartSoftStarter600;
}

bool isReducedVoltage(int code)
{
    return (code >= kStartAutotransformer50 && code <= kStartAutotransformer80)
           || code == kStartStarDelta;
}

double softStarterLimit(int code)
{
    return 100.0 + 50.0 * code;
}

double autotransformerTap(int code)
{
    return code == kStartAutotransformer50 ? 50.0 : code == kStartAutotransformer66 ? 66.0 : 80.0;
}

// Which starters the motor-starting window's starter lines call suitable: the soft-starter
// settings at or above the line's setting, the line's tap and the taps above it, star/delta as
// its line says. Direct on line needs no reduced voltage: it suits when the soft starter does,
// that is when full voltage develops the load torque with the margin.
bool suitableByLines(int code, const TSpeedPoints &points)
{
    const double setting = FindStartCurrent(points) * kStarterMargin;
    const double startVolt = FindStartVolt(points) * kStarterMargin;
    if (code == kStartDirectOnLine)
        return !(startVolt > 100.0);
    if (isSoftStarter(code))
        return !(startVolt > 100.0) && softStarterLimit(code) >= setting;
    if (code == kStartStarDelta)
        return startVolt < kStarDeltaVoltage;
    const double lineTap = startVolt < 50.0   ? 50.0
                           : startVolt < 66.0 ? 66.0
                           : startVolt < 80.0 ? 80.0
                                              : 100.0;
    return lineTap < 100.0 && autotransformerTap(code) >= lineTap;
}

// The direct-on-line samples at 0 % to 90 % speed: the 0 % speed point, then the graph's.
StudySamples directOnLineSamples(const TSpeedPoints &points)
{
    const TGraphData graph = InterpolateGraphCurves(points, kStartNone);
    StudySamples samples{};
    samples[0] = points[0];
    samples[0].Speed = 0.0;
    std::copy(graph.begin(), graph.end(), samples.begin() + 1);
    return samples;
}

struct StarterSamples {
    StudySamples samples{};
    std::optional<int> changeoverSpeed;
    std::optional<int> starterStall; // the soft starter's own stall: no torque above the load's
};

// The graph's starter model over 0 % to 90 % speed. At a change-over to full voltage the motor
// takes the direct-on-line current and torque at that speed.
StarterSamples applyStarter(int code, const StudySamples &dol)
{
    StarterSamples out;
    int PassState = code;
    for (int s = 0; s < kStudySampleCount; ++s) {
        TSpeedPoint p = dol[static_cast<std::size_t>(s)];
        const int before = PassState;
        if (isSoftStarter(PassState)) {
            const TSpeedPoint direct = p;
            const double limit = softStarterLimit(PassState);
            ConstCurStart(p, limit, PassState);
            if (PassState == kStartNone) {
                // The graph draws a stalled motor on the baseline; the motor itself sits at the
                // limit current with the torque that cannot turn the load.
                p.MotorCurrent = limit;
                p.MotorTorque = direct.MotorTorque * limit * limit / direct.MotorCurrent
                                / direct.MotorCurrent;
                out.starterStall = s;
                out.samples[static_cast<std::size_t>(s)] = p;
                return out;
            }
        } else if (PassState >= kStartAutotransformer50 && PassState <= kStartAutotransformer80) {
            ConstVoltStart(p, autotransformerTap(PassState), PassState);
        } else if (PassState == kStartStarDelta) {
            ConstVoltStart(p, kStarDeltaVoltage, PassState);
        }
        if (isReducedVoltage(before) && PassState == kStartDirectOnLine) {
            p = dol[static_cast<std::size_t>(s)];
            out.changeoverSpeed = s;
        }
        out.samples[static_cast<std::size_t>(s)] = p;
    }
    return out;
}

StarterStudy studyStarter(int code, const StudySamples &dol, const StudyMotor &motor,
                          const StudyInputs &inputs, double omega)
{
    StarterStudy row;
    row.StartMethod = code;
    row.name = studyStarterName(code);
    row.suitable = suitableByLines(code, motor.SpeedPoints);

    const StarterSamples starter = applyStarter(code, dol);
    row.changeoverSpeed = starter.changeoverSpeed;
    const int lastSample = starter.starterStall.value_or(kStudySampleCount - 1);

    const double faultAmps = inputs.faultCurrent * 1000.0;
    std::array<double, kStudySampleCount> amps{}, accelerating{};
    for (int s = 0; s <= lastSample; ++s) {
        const TSpeedPoint &p = starter.samples[static_cast<std::size_t>(s)];
        const double current = p.MotorCurrent * motor.RatedCurrent / 100.0;
        const double u = faultAmps / (faultAmps + current);
        amps[static_cast<std::size_t>(s)] = current;
        accelerating[static_cast<std::size_t>(s)] = (p.MotorTorque * u * u - p.LoadTorque)
                                                    * motor.RatedTorque / 100.0;
    }

    const double lockedRotor = dol[0].MotorCurrent / 100.0; // I_LR / I_r
    const double stallLimit = lockedRotor * lockedRotor * inputs.hotStallTime;
    double heat = 0.0;
    int reached = kStudySampleCount - 1;
    row.points.push_back({0.0, 0.0});
    for (int s = 0; s < kStudySampleCount - 1; ++s) {
        const double a0 = accelerating[static_cast<std::size_t>(s)];
        const double a1 = accelerating[static_cast<std::size_t>(s + 1)];
        if (s + 1 > lastSample || !(a0 > 0.0) || !(a1 > 0.0)) {
            reached = s;
            break;
        }
        const double dt = inputs.inertia * omega * 0.01 / ((a0 + a1) / 2.0);
        const double i = (amps[static_cast<std::size_t>(s)] + amps[static_cast<std::size_t>(s + 1)])
                         / 2.0 / motor.RatedCurrent;
        row.time += dt;
        heat += i * i * dt;
        row.points.push_back({row.time, static_cast<double>(s + 1)});
    }
    if (!std::isfinite(row.time) || !std::isfinite(heat))
        throw FloatError(kOverflow);
    row.reachesSpeed = reached == kStudySampleCount - 1;
    row.stallSpeed = row.reachesSpeed ? 0 : reached;
    row.heating = heat / stallLimit * 100.0;

    for (int s = 0; s <= reached; ++s) {
        const double current = amps[static_cast<std::size_t>(s)];
        if (s == 0 || current > row.peakCurrentAmps) {
            row.peakCurrentAmps = current;
            row.peakCurrentSpeed = s;
        }
    }
    row.peakCurrent = row.peakCurrentAmps / motor.RatedCurrent * 100.0;
    // The dip rises with the current: the largest is at the peak current.
    row.largestDip = row.peakCurrentAmps / (faultAmps + row.peakCurrentAmps) * 100.0;
    row.largestDipSpeed = row.peakCurrentSpeed;

    std::vector<std::string> broken;
    if (!row.reachesSpeed)
        broken.push_back("stalls at " + percent(row.stallSpeed));
    if (row.largestDip > inputs.dipLimit)
        broken.push_back("dip " + fixed(row.largestDip, 1) + " % above "
                         + limitText(inputs.dipLimit) + " %");
    if (row.heating > 100.0)
        broken.push_back("heating " + fixed(row.heating, 0) + " % of the hot stall limit");
    row.starts = broken.empty();
    if (row.starts) {
        row.verdict = "starts";
    } else {
        for (std::size_t k = 0; k < broken.size(); ++k)
            row.verdict += (k ? ", " : "") + broken[k];
    }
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

int brokenLimits(const StarterStudy &row, const StudyInputs &inputs)
{
    return (row.reachesSpeed ? 0 : 1) + (row.largestDip > inputs.dipLimit ? 1 : 0)
           + (row.heating > 100.0 ? 1 : 0);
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
                          + percent(best->stallSpeed) + " (" + best->name + ")");
    }
    if (std::none_of(rows.begin(), rows.end(), [&](const StarterStudy &row) {
            return !(row.largestDip > inputs.dipLimit);
        })) {
        const StarterStudy *best = lowest(rows, all,
                                          [](const StarterStudy &row) { return row.largestDip; });
        clauses.push_back("no starter keeps the dip within " + limitText(inputs.dipLimit)
                          + " %; the lowest dip is " + fixed(best->largestDip, 1) + " % ("
                          + best->name + ")");
    }
    if (std::any_of(rows.begin(), rows.end(), reaching)
        && std::none_of(rows.begin(), rows.end(), [](const StarterStudy &row) {
               return row.reachesSpeed && !(row.heating > 100.0);
           })) {
        const StarterStudy *best = lowest(rows, reaching,
                                          [](const StarterStudy &row) { return row.heating; });
        clauses.push_back("no starter keeps the heating within the hot stall limit; the lowest "
                          "heating is "
                          + fixed(best->heating, 0) + " % (" + best->name + ")");
    }
    if (clauses.empty()) {
        // Each limit is met by some starter, but none meets them all.
        const StarterStudy *best = lowest(rows, all, [&](const StarterStudy &row) {
            return std::pair(brokenLimits(row, inputs), row.peakCurrent);
        });
        clauses.push_back("no starter meets every limit at once; the nearest is " + best->name
                          + " (" + best->verdict + ")");
    }
    std::string text;
    for (std::size_t k = 0; k < clauses.size(); ++k)
        text += (k ? "; " : "") + clauses[k];
    return text;
}

} // namespace

void checkStudyInputs(const StudyInputs &inputs)
{
    requirePositive(inputs.inertia, "Moment of inertia");
    requirePositive(inputs.hotStallTime, "Hot stall time");
    requirePositive(inputs.faultCurrent, "Fault current");
    requirePositive(inputs.dipLimit, "Permitted dip");
    if (!(inputs.dipLimit < 100.0))
        throw StudyInputError("Permitted dip must be less than 100 %");
}

StudyMotor studyMotor(const MotorStarting &state, int poles)
{
    return {state.SpeedPoints, state.RatedTorque, state.RatedCurrent,
            static_cast<double>(state.LineFrequency), poles};
}

std::array<int, kStudyStarterCount> studyStarters()
{
    return {kStartDirectOnLine,      kStartSoftStarter200,    kStartSoftStarter250,
            kStartSoftStarter300,    kStartSoftStarter350,    kStartSoftStarter400,
            kStartSoftStarter450,    kStartSoftStarter500,    kStartSoftStarter550,
            kStartSoftStarter600,    kStartAutotransformer50, kStartAutotransformer66,
            kStartAutotransformer80, kStartStarDelta};
}

std::string studyStarterName(int StartMethod)
{
    if (StartMethod == kStartDirectOnLine)
        return "direct on line";
    if (isSoftStarter(StartMethod))
        return "soft starter at " + limitText(softStarterLimit(StartMethod)) + " %";
    if (StartMethod >= kStartAutotransformer50 && StartMethod <= kStartAutotransformer80)
        return "autotransformer on " + limitText(autotransformerTap(StartMethod)) + " % tap";
    if (StartMethod == kStartStarDelta)
        return "star/delta";
    return {};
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
    study.synchronousSpeed = 2.0 * std::numbers::pi * (120.0 * motor.LineFrequency / motor.poles)
                             / 60.0;

    const StudySamples dol = directOnLineSamples(motor.SpeedPoints);
    requirePositive(dol[0].MotorCurrent, "The DOL current at 0 % speed");

    std::vector<StarterStudy> others;
    for (const int code : studyStarters()) {
        StarterStudy row = studyStarter(code, dol, motor, inputs, study.synchronousSpeed);
        (row.suitable ? study.rows : others).push_back(std::move(row));
    }
    std::move(others.begin(), others.end(), std::back_inserter(study.rows));

    study.recommended = recommendStarter(study.rows);
    const StarterStudy *best = study.recommended ? &study.rows[*study.recommended] : nullptr;
    if (best) {
        study.recommendation = "Use: " + best->name + " \u2014 " + fixed(best->time, 1)
                               + " s to 90 % speed, dip " + fixed(best->largestDip, 1)
                               + " %, heating " + fixed(best->heating, 0) + " %";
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
        if (!row.starts)
            continue;
        if (!best) {
            best = k;
            continue;
        }
        const StarterStudy &chosen = rows[*best];
        if (samePeak(row.peakCurrent, chosen.peakCurrent) ? row.time < chosen.time
                                                          : row.peakCurrent < chosen.peakCurrent)
            best = k;
    }
    return best;
}

StudyRowTexts studyRowTexts(const StarterStudy &row)
{
    const double amps = row.peakCurrentAmps;
    return {row.name,
            row.reachesSpeed ? fixed(row.time, 2) + " s" : "stalls at " + percent(row.stallSpeed),
            fixed(row.peakCurrent, 0) + " %",
            fixed(amps, amps < 100.0 ? 1 : 0) + " A",
            percent(row.peakCurrentSpeed),
            fixed(row.largestDip, 1) + " %",
            percent(row.largestDipSpeed),
            fixed(row.heating, 0) + " %",
            row.verdict};
}

ResultSheet studySheet(const StartingStudy &study, std::vector<SheetRow> inputs)
{
    ResultSheet sheet{.title = kStartingStudyTitle, .inputs = std::move(inputs)};
    sheet.table.headers.assign(kStudyColumnHeadings.begin(), kStudyColumnHeadings.end());
    for (const StarterStudy &row : study.rows) {
        const StudyRowTexts t = studyRowTexts(row);
        sheet.table.rows.push_back({.cells = {t.starter, t.time, t.peakCurrent, t.peakAmps,
                                              t.peakSpeed, t.dip, t.dipSpeed, t.heating, t.verdict},
                                    .warning = row.starts ? std::string() : row.verdict});
    }
    sheet.linesHeading = "Recommendation";
    if (!study.recommendation.empty())
        sheet.lines.push_back({.label = study.recommendation});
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
    return {row("Moment of inertia J", inputs.inertia, 2, "kg\u00b7m\u00b2"),
            row("Hot stall time t_hs", inputs.hotStallTime, 1, "s"),
            row("Fault current I_sc", inputs.faultCurrent, 2, "kA"),
            row("Permitted dip", inputs.dipLimit, 1, "%")};
}

ResultSheet studyReportSheet(const StartingStudy &study, std::vector<SheetRow> inputs)
{
    ResultSheet sheet = studySheet(study, std::move(inputs));
    sheet.graphs.push_back({.caption = "Speed against time",
                            .image = kStudyGraphImage,
                            .width = kReportGraphWidth,
                            .height = (kReportGraphWidth * kStudyGraphHeight + kStudyGraphWidth / 2)
                                      / kStudyGraphWidth});
    return sheet;
}

} // namespace kelvara
