#pragma once
// The starting study: for every starter the motor-starting window knows, how long the motor
// takes to reach 90 % speed, how far the supply voltage dips, and how much of the motor's hot
// stall limit the start uses; and the starter to use.
//
// StudyMotor (the motor-starting window's derived values and speed points, its pole count)
//   + StudyInputs (inertia, hot stall time, fault current, permitted dip)
//   → runStartingStudy: the start-current graph's samples (graph/graphdata.h) at 0 to 90 %
//     speed for each starter, the supply's dip and the accelerating torque at each sample,
//     integrated step by step → one StarterStudy per starter, with its speed–time points, and
//     the recommendation.
//
// The window (study/tstartingstudy.h), kelvara-calc's study command, the benchmark and the tests
// all call runStartingStudy and write its rows with studyRowTexts.

#include "core/errors.h"
#include "motor/speedpoint.h"

#include "report/resultsheet.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kelvara {

// The Starting Study window's caption and its sheet's title.
inline constexpr const char *kStartingStudyTitle = "Starting Study";

struct MotorStarting;

// A study input out of its range, in the user's words ("Moment of inertia must be greater than
// zero").
class StudyInputError : public Error {
public:
    using Error::Error;
};

struct StudyInputs {
    double inertia = 1.0;       // J: motor and load, referred to the motor shaft, kg·m²
    double hotStallTime = 10.0; // t_hs: the motor's permitted hot stall time, s
    double faultCurrent = 10.0; // I_sc: prospective fault current at the motor's terminals, kA
    double dipLimit = 15.0;     // the permitted voltage dip, %

    bool operator==(const StudyInputs &) const = default;
};

// Raises StudyInputError for the first input out of its range: J above zero and at most
// 1000000 kg·m², t_hs at least 0.1 s, I_sc above zero and at most 1000000 kA, the permitted dip
// above zero and below 100 %.
void checkStudyInputs(const StudyInputs &inputs);

// What the study needs of the motor.
struct StudyMotor {
    TSpeedPoints
        SpeedPoints{};         // entries 0 to 9, in per cent, as the motor-starting window has them
    double RatedTorque = 0.0;  // T_r, N·m
    double RatedCurrent = 0.0; // I_r, A
    double LineFrequency = 0.0; // f, Hz
    int poles = 0;              // p
};

// The motor-starting window's state with the pole count of its rating.
StudyMotor studyMotor(const MotorStarting &state, int poles);

// The fourteen starters in the order of the graph commands: direct on line, soft starter at
// 200 % to 600 %, autotransformer on the 50 %, 66 % and 80 % taps, star/delta.
inline constexpr int kStudyStarterCount = 14;
std::array<int, kStudyStarterCount> studyStarters();

// "direct on line", "soft starter at 300 %", "autotransformer on 66 % tap", "star/delta".
std::string studyStarterName(int StartMethod);

struct StudyTimePoint {
    double time = 0.0;  // s from the start
    double speed = 0.0; // % of synchronous speed
};

struct StudyCurrentPoint {
    double time = 0.0;    // s from the start
    double current = 0.0; // % of full-load current
};

// How a starter passes from its reduced stage to full voltage.
enum class StarterTransition {
    None,   // direct on line, soft starter: no change-over
    Closed, // autotransformer: the motor stays connected
    Open,   // star/delta: the motor is off the supply for a moment
};

// "none", "closed", "open".
const char *transitionName(StarterTransition transition);

struct StarterStudy {
    int StartMethod = 0;
    std::string name;
    // The starter lines of the motor-starting window call this starter suitable (direct on line:
    // the motor develops the load torque at full voltage with the lines' 5 % margin); otherwise
    // unsuitableReason says why in the lines' terms.
    bool suitable = false;
    std::string unsuitableReason;
    StarterTransition transition = StarterTransition::None;
    bool breaksAway = true;    // a reduced stage with torque to spare at standstill
    bool reachesSpeed = false; // reaches 90 % speed
    int stallSpeed = 0;        // the last speed reached, %, when it does not reach 90 %
    double time = 0.0;         // s to 90 % speed, or to the stall speed
    double peakCurrent = 0.0;  // flowing line current, % of full-load current, change-over included
    double peakCurrentAmps = 0.0;
    int peakCurrentSpeed = 0;      // %
    double motorPeakCurrent = 0.0; // the motor's own current, % of full-load current
    double largestDip = 0.0;       // %
    int largestDipSpeed = 0;       // %
    double heating = 0.0;          // % of the hot stall limit, up to 90 % speed or to the stall
    // Autotransformer and star/delta: the change to full voltage, at the last whole per cent at
    // which the reduced stage still has torque to spare (dip included), at most 90 %.
    std::optional<int> changeoverSpeed;
    bool changeoverAtCap = false;   // at 90 %: the curves end before it
    double changeoverCurrent = 0.0; // the flowing direct-on-line current there, %
    // Where the graph window, which has no supply, changes over.
    std::optional<int> graphChangeoverSpeed;
    bool starts = false; // reaches 90 % speed within the dip and heating limits
    bool recommended = false;
    std::string verdict; // "starts", or every limit broken, joined by ", "
    // What else the row says: the change-over and its current, an open transition, why a starter
    // that starts is not recommended.
    std::vector<std::string> remarks;
    std::vector<StudyTimePoint> points; // speed 0 % at time 0, then one per 1 % reached
    // The flowing line current (% of full-load current) against time: one point per 1 %
    // reached, two at a change-over (before and after).
    std::vector<StudyCurrentPoint> currentPoints;
};

struct StartingStudy {
    StudyInputs inputs;
    double synchronousSpeed = 0.0; // ω_s, rad/s
    // The suitable starters first, then the others, each group in the order of studyStarters().
    std::vector<StarterStudy> rows;
    std::optional<std::size_t> recommended; // index into rows
    // "Use: soft starter at 300 % — 4.8 s to 90 % speed, dip 9.1 %, heating 41 %", or, when no
    // starter starts, the weakest link ("no starter keeps the dip within 15 %; the lowest dip is
    // 17.9 % (star/delta)").
    std::string recommendation;
};

// The whole study. Raises StudyInputError for an input or a motor value the study cannot use
// (rated torque, full-load current, frequency, pole count, or the direct-on-line current at
// standstill zero or less), and the graph's own FloatError for curves that overflow.
StartingStudy runStartingStudy(const StudyMotor &motor, const StudyInputs &inputs);

// The starter to use: of the rows that start and that the starter lines call suitable, the one
// with the lowest peak line current; equal peaks go to the shorter start, then to a closed
// transition, then to the earlier row. Empty when none qualifies.
std::optional<std::size_t> recommendStarter(const std::vector<StarterStudy> &rows);

// One row as the window's table and the command-line tool write it.
struct StudyRowTexts {
    std::string starter;     // "soft starter at 300 %"
    std::string time;        // "4.81 s" or "stalls at 34 %"
    std::string peakCurrent; // "300 %"
    std::string peakAmps;    // "204 A"
    std::string peakSpeed;   // "0 %"
    std::string dip;         // "9.1 %"
    std::string dipSpeed;    // "0 %"
    std::string heating;     // "41 %"
    std::string verdict;
};
StudyRowTexts studyRowTexts(const StarterStudy &row);

// The Verdict column: the verdict, "(recommended)" on the recommended row, then the row's
// remarks, each after "; ".
std::string studyVerdictText(const StarterStudy &row);

// The column headings of StudyRowTexts, in its order.
inline constexpr std::array<const char *, 9> kStudyColumnHeadings{
    "Starter",     "Time to 90 % speed", "Peak current", "Peak current (A)", "Peak at speed",
    "Largest dip", "Dip at speed",       "Heating",      "Verdict"};

// The study as the window shows it, for Copy Results and the report: the inputs given, one row
// per starter with its texts (a starter that does not start carries its verdict as its red state
// in words; the Verdict cell holds the verdict and "(recommended)"), and as lines the
// recommendation, each row's remarks ("star/delta: change-over at 87 %: 232 %; …") and the
// model's limits.
inline constexpr const char *kStudyLimitsNote =
    "Times are to 90 % speed, never to full speed. The dip takes the supply and motor impedances "
    "as in phase: a screening approximation that overstates the dip and understates the current.";
ResultSheet studySheet(const StartingStudy &study, std::vector<SheetRow> inputs);

// The four inputs as the window labels them, each with the figures its field shows.
std::vector<SheetRow> studyInputRows(const StudyInputs &inputs);

// The speed-time graph's size in the window and in pictures.
inline constexpr int kStudyGraphWidth = 720;
inline constexpr int kStudyGraphHeight = 520;
// The name the report gives the graph's picture.
inline constexpr const char *kStudyGraphImage = "study.png";
// studySheet with the speed-time graph under it, as wide as the report's start-current graphs
// and as high as its own proportions make it: the study as a section of another report.
ResultSheet studyReportSheet(const StartingStudy &study, std::vector<SheetRow> inputs);

} // namespace kelvara
