#pragma once
// The starting study as the Starting Study window shows it and everything else writes it: the
// captions of its inputs, the texts of each starter's row under named columns, and the sheet for
// Copy Results and the report (report/resultsheet.h). The window labels its controls and fills
// its table from here, and kelvara-calc's study command prints the same texts.

#include "report/resultsheet.h"
#include "study/startingstudy.h"

#include <string>
#include <vector>

namespace kelvara {

// The Starting Study window's caption and its sheet's title.
inline constexpr const char *kStartingStudyTitle = "Starting Study";

// The inputs as the window labels them and the sheet names them, with their units; the window
// writes a unit in brackets after its caption, "Moment of inertia J (kg·m²)".
inline constexpr const char *kStudyInertiaCaption = "Moment of inertia J";
inline constexpr const char *kStudyInertiaUnit = "kg\u00b7m\u00b2";
inline constexpr const char *kStudyHotStallTimeCaption = "Hot stall time t_hs";
inline constexpr const char *kStudyHotStallTimeUnit = "s";
inline constexpr const char *kStudyFaultCurrentCaption = "Fault current I_sc";
inline constexpr const char *kStudyFaultCurrentUnit = "kA";
inline constexpr const char *kStudyDipLimitCaption = "Permitted dip";
inline constexpr const char *kStudyDipLimitUnit = "%";
inline constexpr const char *kStudySupplyCaption = "Supply";
inline constexpr const char *kStudyTransformerSupply = "Transformer and cable"; // the choice
inline constexpr const char *kStudyCableSizeCaption = "Cable size";
inline constexpr const char *kStudyCableLengthCaption = "Cable length";
inline constexpr const char *kStudyCableLengthUnit = "m";
inline constexpr const char *kStudyRelayClassCaption = "Overload relay class";
inline constexpr const char *kStudyRelaySettingCaption = "Relay setting";
inline constexpr const char *kStudyRelaySettingUnit = "A";
inline constexpr const char *kStudyRelayLocationCaption = "Relay location";
inline constexpr const char *kStudySupplyXrCaption = "Supply X/R";
inline constexpr const char *kStudySourceXrCaption = "Source X/R";
inline constexpr const char *kStudyTransformerXrCaption = "Transformer X/R";
inline constexpr const char *kStudyCableReactanceCaption = "Cable reactance";
inline constexpr const char *kStudyLockedRotorPfCaption = "Locked-rotor power factor";
inline constexpr const char *kStudyTorqueToleranceCaption = "Torque tolerance";
inline constexpr const char *kStudyCurrentToleranceCaption = "Current tolerance";
inline constexpr const char *kStudyPrestartVoltageCaption = "Voltage before the start";
inline constexpr const char *kStudyRecommendCaption = "Recommend";
inline constexpr const char *kStudyWorstCaseCaption = "Worst case";
inline constexpr const char *kStudyRatedSpeedCaption = "Rated speed";

// The heading of the recommendation and the lines under it, and the speed-time graph's caption.
inline constexpr const char *kStudyRecommendationCaption = "Recommendation";
inline constexpr const char *kStudyGraphCaption = "Speed and line current against time";

// One row's texts.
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
    std::string switchboardDip;    // "3.9 %"
    std::string relay;             // "52 % holds", "104 % may trip: class 20 holds"
    std::string relayShare;        // "52 %"
    std::string motorPeak;         // "589 %", the motor's own peak current
    std::string changeoverCurrent; // "232 %", as the remarks give it; empty without a change-over
    std::string worstCase;         // "starts", the worst case's verdict, "does not break away"
    std::string minimumVoltage;    // "88.4 %", or "none" when it does not reach speed at 100 %
    std::string startsInRow;       // "3", or "0" for a start that does not reach speed
    std::string runningTime;       // "4.12 s (98.6 %)", or the stall; with the rated speed
};
StudyRowTexts studyRowTexts(const StarterStudy &row);

// The Verdict column: the verdict, "(recommended)" on the recommended row, then the row's
// remarks, each after "; ".
std::string studyVerdictText(const StarterStudy &row);

// The columns of the study's table.
enum class StudyColumn {
    Starter,
    Time,
    RunningTime, // with the rated speed
    PeakCurrent,
    PeakAmps,
    PeakSpeed,
    Dip,
    DipSpeed,
    SwitchboardDip, // when the supply is given as transformer and cable
    Heating,
    Relay, // when a relay class is chosen
    StartsInRow,
    MinimumVoltage,
    WorstCase,
    Verdict,
};

// The columns shown for these inputs, in the order above.
std::vector<StudyColumn> studyColumns(const StudyInputs &inputs);
// "Time to 90 % speed", "Dip at the switchboard", ...
const char *studyColumnHeading(StudyColumn column);
// The row's text in that column.
const std::string &studyCell(const StudyRowTexts &texts, StudyColumn column);

// The headings of studyColumns(inputs), and one row's cells under them.
std::vector<std::string> studyColumnHeadings(const StudyInputs &inputs);
std::vector<std::string> studyRowCells(const StarterStudy &row, const StudyInputs &inputs);

// The study as the window shows it, for Copy Results and the report: the inputs given, one row
// per starter with its texts (a starter that does not start carries its verdict as its red state
// in words; the Verdict cell holds the verdict and "(recommended)"), and as lines the
// recommendation, each row's remarks ("star/delta: change-over at 87 %: 232 %; …") and the
// model's limits.
inline constexpr const char *kStudyLimitsNote =
    "Times are to 90 % speed, never to full speed. Supply and motor add as phasors, the motor at "
    "its locked-rotor power factor throughout, the cable at 70 \u00b0C; starts in a row allow no "
    "cooling between them.";
// With the rated speed, the times go on to running speed on the continued curves.
inline constexpr const char *kStudyLimitsNoteRunning =
    "Times are to 90 % speed and to running speed, above 90 % on curves continued through the "
    "full-load point. Supply and motor add as phasors, the motor at its locked-rotor power factor "
    "throughout, the cable at 70 \u00b0C; starts in a row allow no cooling between them.";
const char *studyLimitsNote(const StudyInputs &inputs);
ResultSheet studySheet(const StartingStudy &study, std::vector<SheetRow> inputs);

// The synchronous speed the study ran at, "157.08 rad/s", for the command-line tool.
SheetRow studySynchronousSpeedRow(const StartingStudy &study);

// The inputs as the window labels them, each with the figures its field shows: the supply as
// given (the fault current, or the transformer and cable with the fault current they give), the
// permitted dip and the motor's dip limit, the relay's class and setting.
// With the study that ran, the figures it took where the inputs leave them to a typical table
// (the transformer's X/R, the locked-rotor power factor) or work them out (the cable's
// resistance, the fault current). Every figure with the digits the study used ("0.045", not
// "0.04").
std::vector<SheetRow> studyInputRows(const StudyInputs &inputs,
                                     const StartingStudy *used = nullptr);
// A figure as the study used it: with `decimals` decimals, or with as many more as it needs to
// read back as the same number (at most 6 more).
std::string studyInputFigure(double value, int decimals);

// The speed-time graph's size in the window and in pictures.
inline constexpr int kStudyGraphWidth = 720;
inline constexpr int kStudyGraphHeight = 520;
// The name the report gives the graph's picture.
inline constexpr const char *kStudyGraphImage = "study.png";
// The graph in a report: drawn at the width of the page's text, so that its texts, in the
// window's font, print at 8 points.
inline constexpr int kStudyReportGraphWidth = 680;
inline constexpr int kStudyReportGraphHeight = 480;
// studySheet with the speed-time graph under it, across the page's text: the study as a section
// of another report.
ResultSheet studyReportSheet(const StartingStudy &study, std::vector<SheetRow> inputs);

} // namespace kelvara
