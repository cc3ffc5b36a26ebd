#pragma once
// The motor-starting window's results as a sheet (report/resultsheet.h): the rating, the grid of
// ten speed points with the three curves in their units and both results, the full-load torque
// and current, and the suitable starters with the graphs of those that suit. The window fills
// it from its boxes, kelvara-calc from the same calculation.

#include "motor/motormodel.h"
#include "motor/starter.h"
#include "report/resultsheet.h"

#include <array>
#include <string>
#include <vector>

namespace kelvara {

struct MotorSheetData {
    MotorRating rating{};
    UnitChoice units{};
    MotorTableTexts boxes{};                             // MI, MT, LT as typed
    std::array<SpeedPointResult, kCurveRowCount> rows{}; // SC, SVolt and their red state
    std::string ratedTorqueText{};                       // OutTorque, "32.0 NM"
    StarterLines starters{};                             // as the window shows them
};

inline constexpr const char *kMotorWindowTitle = "Calculate Start Current ";

// The rating as the window labels it and the sheet names it, with the units written beside it.
inline constexpr const char *kMotorCapacityCaption = "Motor Capacity";
inline constexpr std::array<const char *, 2> kPowerUnitItems{"HP", "KW"}; // the window's order
inline constexpr const char *kMotorSpeedCaption = "Motor Speed";
inline constexpr const char *kLineFrequencyCaption = "Line Frequency";
inline constexpr const char *kFrequencyUnit = "Hz";
inline constexpr const char *kMotorFullLoadCurrentCaption = "Motor Full Load Current";
inline constexpr const char *kFullLoadCurrentUnit = "Amp";
inline constexpr const char *kFullLoadTorqueCaption = "Full Load Torque";

// The full-load torque as the window shows it: its caption and its text, "32.0 NM". The sheet
// gives the number and its unit apart.
SheetRow fullLoadTorqueRow(const std::string &ratedTorqueText);

// A pole choice: "4 Pole".
std::string poleCaption(int poles);

// The grid's columns. The two results are the least the start needs at each speed, headed
// "Minimum Start Current" and "Minimum Start Voltage" (minimumCaption).
inline constexpr const char *kSpeedCaption = "Speed";
inline constexpr const char *kDolCurrentCaption = "DOL Current";
inline constexpr const char *kDolTorqueCaption = "DOL Torque";
inline constexpr const char *kLoadTorqueCaption = "Load Torque";
inline constexpr const char *kStartCurrentCaption = "Start Current";
inline constexpr const char *kStartVoltageCaption = "Start Voltage";
std::string minimumCaption(const char *caption);

// The suitable starters, one line each under the heading.
inline constexpr const char *kSuitableStartersCaption = "Suitable Starters";
inline constexpr const char *kSoftStarterCaption = "Soft starter";
inline constexpr const char *kStarDeltaCaption = "Star / delta";
inline constexpr const char *kAutotransformerCaption = "Autotransformer";

// The rule the suitable starters follow (motor/motormodel.h FindStarters), stated under them.
inline constexpr const char *kStarterRuleNote =
    "The starters are chosen for the largest start current and the largest start voltage the "
    "table needs at any speed, each raised by a 5 % margin: the soft starter is set at that "
    "current; star / delta, which gives 58 % voltage, suits below that voltage; the "
    "autotransformer takes the lowest of its 50, 66 and 80 % taps above it.";

// The sheet, without graphs; the starter rule as its note.
ResultSheet motorSheet(const MotorSheetData &data);

// The starters that suit the table's greatest needs: direct on line first, the reference every
// other start is read against, then the soft starter at the lowest current limit that covers the
// start current, the star / delta starter and the autotransformer tap, each where it suits.
std::vector<Starter> suitableStarters(const TSpeedPoints &points);

// Adds a graph for each of `starters`, named "graph<code>.png", captioned with the starter's
// title as the graph window is captioned for it.
void addStarterGraphs(ResultSheet &sheet, const std::vector<Starter> &starters);

} // namespace kelvara
