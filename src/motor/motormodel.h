#pragma once
// The motor-starting model: full-load torque from the motor's rating, the least start current
// and start voltage at each of ten speed points, and the choice of reduced-voltage starters.
//
// The window (TStartCurrent) reads its boxes as texts and keeps one MotorStarting for the life
// of the process. Everything that fails raises the user's text (core/errors.h) at the step that
// fails; whatever the steps before it changed in MotorStarting stays changed, and nothing after
// it runs. Its handlers are, in this order, with the window writing each result as it comes:
//
//   row i (a text change in one of the row's three input boxes): calculateMotorRow, whose parts
//     are CalculateMotorTorque → OutTorque := ratedTorqueText, CalculateSpeedPoint → the row's
//     two result boxes, FindStarters → the three starter lines
//   full recalculation (rating, unit lists, panel click):
//     CalculateMotorTorque → for each of pendingUnitChanges, ask "Convert Units?" and on Yes
//     apply each step to all ten boxes of the column before the next step → rememberUnits →
//     calculateMotorTable: the row handler for rows 0 to 9
//
// A row is shown in parts: the full-load torque label is written even when the row's boxes
// cannot be read, and the row's results even when the starters then fail. So a row's result is
// Staged (core/errors.h): the front end is handed the parts that were computed and then the
// failure, and a failure stops the table at that row, leaving later rows and the starter lines
// as they were. The window, the command-line tool, the benchmarks and the tests all go through
// calculateMotorRow and calculateMotorTable.
//
// Units are list indexes, as the unit lists and the data files number them. An index outside its
// list (only a malformed data file gives one) reads the column as per cent and is never
// converted from or to.

#include "core/errors.h"
#include "motor/speedpoint.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara {

inline constexpr long double kKilowattsPerHorsepower = 0.746L;
inline constexpr long double kLbftPerNm = 0.738L;
// Held on its own so that a value in lbft is multiplied by it rather than divided by 0.738.
inline constexpr long double kNmPerLbft = 1.0L / 0.738L;

inline constexpr int kUnitPercent = 0; // every list
inline constexpr int kUnitAmp = 1;     // MCurrentUnits
inline constexpr int kUnitNm = 1;      // MTorqueUnits, LTorqueUnits
inline constexpr int kUnitLbft = 2;    // MTorqueUnits, LTorqueUnits

// The unit lists' items; an item's index is its unit code.
inline constexpr std::array<const char *, 2> kCurrentUnitItems{"%", "Amp"};
inline constexpr std::array<const char *, 3> kTorqueUnitItems{"%", "NM", "lbft"};


enum class PowerUnit { Kilowatt, Horsepower };

// The rating boxes and buttons as the window holds them; the defaults are the window's own.
struct MotorRating {
    std::string Power = "10";           // Power
    PowerUnit unit = PowerUnit::Kilowatt; // SelectKW / SelectHP
    int poles = 2;                      // 2, 4, 6, 8, 10 or 12, after the checked pole button
    std::string frequency = "50";       // freq, Hz
    std::string fullLoadCurrent = "20"; // Edit1, A
};

// The selected index of each unit list.
struct UnitChoice {
    int current = kUnitPercent;     // MCurrentUnits
    int motorTorque = kUnitPercent; // MTorqueUnits
    int loadTorque = kUnitPercent;  // LTorqueUnits
};

// What the window keeps from one calculation to the next. SpeedPoints entry 10 is never written.
struct MotorStarting {
    int LineFrequency = 0;   // Hz
    double RatedTorque = 0;  // N·m, the full-load torque
    double RatedCurrent = 0; // A
    TSpeedPoints SpeedPoints{};
    int LastCurrentUnits = kUnitPercent;
    int LastMotorTorqueUnits = kUnitPercent;
    int LastLoadTorqueUnits = kUnitPercent;
};

// --- Full-load torque ---------------------------------------------------------------------------

// Sets LineFrequency from the frequency text, then RatedTorque = power × 9600 (× 0.746 for
// horsepower) / LineFrequency × 1/60 × pole pairs, then RatedCurrent from the full-load current
// text. A pole count the window does not offer raises "Range check error" before anything is
// read.
void CalculateMotorTorque(const MotorRating &rating, MotorStarting &state);

// The full-load torque label: "32.0 NM".
std::string ratedTorqueText(double ratedTorque);

// --- Unit conversion of the curve boxes ---------------------------------------------------------

// Each parses one box's text, converts it with the state's RatedTorque or RatedCurrent and
// returns the text to write back, 4 significant digits and 2 decimals ("48.00", "1763.00").
std::string PercentToNm(std::string_view text, const MotorStarting &state);
std::string PercentToLbft(std::string_view text, const MotorStarting &state);
std::string NmToPercent(std::string_view text, const MotorStarting &state);
std::string LbftToPercent(std::string_view text, const MotorStarting &state);
std::string PercentToAmp(std::string_view text, const MotorStarting &state);
std::string AmpToPercent(std::string_view text, const MotorStarting &state);

using UnitConverter = std::string (*)(std::string_view text, const MotorStarting &state);

enum class CurveColumn { LoadTorque, MotorTorque, MotorCurrent };

// A column whose list changed since the last full recalculation, with the converters that take
// its boxes from the old unit to the new one. A change from or to an index outside the list is
// no change: nothing is asked and nothing converted. A change between NM and lbft passes through per
// cent: all ten boxes to per cent, then all ten on, so the result carries the per-cent texts'
// rounding.
struct UnitChange {
    CurveColumn column;
    std::vector<UnitConverter> steps;
};

// The changed columns in the order their questions are asked: load torque, motor torque, motor
// current.
std::vector<UnitChange> pendingUnitChanges(const UnitChoice &units, const MotorStarting &state);

// Remembers the lists' indexes after the conversions, whatever the answers were.
void rememberUnits(const UnitChoice &units, MotorStarting &state);

// --- One speed point ----------------------------------------------------------------------------

// The three input boxes of a row.
struct CurveRowTexts {
    std::string MotorCurrent = "0"; // MI0 … MI9
    std::string MotorTorque = "0";  // MT0 … MT9
    std::string LoadTorque = "0";   // LT0 … LT9
};

// The row's two result boxes (SC0 … SC9, SVolt0 … SVolt9). Red: even at full voltage the motor
// cannot develop the load torque at this speed; otherwise the button-face background.
struct SpeedPointResult {
    std::string startCurrentText;
    std::string startVoltText;
    bool red = false;
};

// Works row `row` (0 to 9) from its texts, in the units chosen, with the state's RatedTorque and
// RatedCurrent (set by CalculateMotorTorque just before), and stores entry `row` of SpeedPoints
// (all in per cent). A torque text of exactly "0" is taken as 0 without being read. A row whose
// motor torque is 0 or less stores 0 for both results and shows "0" in both boxes, as an unused
// row does; one whose motor current is 0 stores 0 and shows "0%" in both. Neither is red. A
// failure leaves the entry as it was.
SpeedPointResult CalculateSpeedPoint(const CurveRowTexts &texts, const UnitChoice &units, int row,
                                     MotorStarting &state);

// --- Starters -----------------------------------------------------------------------------------

// The largest MinStartCurrent, and the largest MinStartVolt, of the ten speed points; 0 when
// none is positive.
double FindStartCurrent(const TSpeedPoints &points);
double FindStartVolt(const TSpeedPoints &points);

struct StarterLine {
    std::string text;
    bool red = false; // the starter does not suit; otherwise the window-text colour
};

struct StarterLines {
    StarterLine softStarter;     // Label32
    StarterLine starDelta;       // Label34
    StarterLine autoTransformer; // Label33
};

// The suitable starters for the greatest needs of the table, each with a 5 % margin.
StarterLines FindStarters(const TSpeedPoints &points);

// The same for a soft-starter setting and a start voltage (both in %) that already carry the
// margin. Every limit is strict: 100 % still suits the soft starter, 58 % no longer suits star /
// delta, 50 % takes the 66 % tap and 80 % no tap.
StarterLines suitableStarters(double softStarterSetting, double startVolt);

// --- The row handler and the table ---------------------------------------------------------------

// One row handler's result, in the order it is shown: the full-load torque label ("32.0 NM"),
// the row's two result boxes, the starter lines.
using MotorRowResult = Staged<std::string, SpeedPointResult, StarterLines>;

// The row handler of row `row`: CalculateMotorTorque from the rating, then CalculateSpeedPoint
// from the row's texts, then FindStarters over the whole table.
MotorRowResult calculateMotorRow(const MotorRating &rating, const CurveRowTexts &texts,
                                 const UnitChoice &units, int row, MotorStarting &state);

// What a front end does with each part of a row as it comes; a function left empty is skipped.
struct MotorRowView {
    std::function<void(const std::string &ratedTorqueText)> torque;
    std::function<void(int row, const SpeedPointResult &result)> row;
    std::function<void(const StarterLines &lines)> starters;
};

// Hands a row's parts to `view`, then raises its failure, if any.
void showMotorRow(const MotorRowResult &result, int row, const MotorRowView &view);

using MotorTableTexts = std::array<CurveRowTexts, kCurveRowCount>;

// The last step of the full recalculation: the row handler for rows 0 to 9 in order, each row
// shown through `view` as it is worked out. The first failure is raised after the parts of its
// row that came before it: the later rows, their SpeedPoints entries and the starter lines keep
// what they had.
void calculateMotorTable(const MotorRating &rating, const MotorTableTexts &rows,
                         const UnitChoice &units, MotorStarting &state, const MotorRowView &view);

} // namespace kelvara
