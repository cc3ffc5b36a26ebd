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

// The sheet, without graphs.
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
