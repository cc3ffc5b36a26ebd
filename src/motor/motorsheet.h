#pragma once
// The motor-starting window's results as a sheet (report/resultsheet.h): the rating, the grid of
// ten speed points with the three curves in their units and both results, the full-load torque
// and current, and the suitable starters with the graphs of those that suit. The window fills
// it from its boxes, kelvara-calc from the same calculation.

#include "motor/motormodel.h"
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

// The rule the suitable starters follow (motor/motormodel.h FindStarters), stated under them.
inline constexpr const char *kStarterRuleNote =
    "The starters are chosen for the largest start current and the largest start voltage the "
    "table needs at any speed, each raised by a 5 % margin: the soft starter is set at that "
    "current; star / delta, which gives 58 % voltage, suits below that voltage; the "
    "autotransformer takes the lowest of its 50, 66 and 80 % taps above it.";

// The sheet, without graphs; the starter rule as its note.
ResultSheet motorSheet(const MotorSheetData &data);

// The starters that suit the table's greatest needs, as graph codes (motor/startmethod.h):
// direct on line first, the reference every other start is read against, then the soft starter
// at the lowest current limit that covers the start current, the star / delta starter and the
// autotransformer tap, each where it suits.
std::vector<int> suitableStartMethods(const TSpeedPoints &points);

// Adds a graph for each of `startMethods`, named "graph<code>.png", captioned as the graph
// window is captioned for it.
void addStarterGraphs(ResultSheet &sheet, const std::vector<int> &startMethods);

} // namespace kelvara
