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
// A text typed into a box is read only when it is complete. While a box holds the beginning of
// a number (core/numbertext.h: "", "-", "1e"), the row handler of the window shows the row as
// waiting: no result, its SpeedPoints entry as the last good calculation left it, the starter
// lines marked as waiting for it. A text that can never be a number still fails at once. Texts
// from a file or the command line are complete as they stand, and a beginning there fails as
// any other text that is no number.
//
// Each result and each starter line carries its reason in words (and amperes where a current is
// given in % of the full-load current), the same words for the window's tool tips and
// accessible descriptions and for the command-line tool.
//
// Units are list indexes, as the unit lists and the data files number them. An index outside its
// list (only a malformed data file gives one) reads the column as per cent and is never
// converted from or to.

#include "core/errors.h"
#include "motor/speedpoint.h"

#include <array>
#include <functional>
#include <optional>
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

// A box that holds the beginning of a number while it is being typed.
struct PendingEntry {
    std::string box;  // in words: "power", "line frequency", "DOL current at 20 %"
    std::string text; // as typed

    bool operator==(const PendingEntry &) const = default;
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
    // The rating box, and each row's box, that the last typed calculation found still being
    // typed; empty when it was complete.
    std::optional<PendingEntry> PendingRating{};
    std::array<std::optional<PendingEntry>, kCurveRowCount> PendingRows{};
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
    // What each box means for the row, in words: "310 %: 62 A at 20 A full-load current"; a
    // red row adds why it is red.
    std::string startCurrentReason{};
    std::string startVoltReason{};
    double startCurrentAmps = 0.0; // the minimum start current in A
    // An entry of the row (or of the rating) is still being typed: both texts are empty, the
    // SpeedPoints entry is as it was, and the reasons say which box the row waits for.
    bool waiting = false;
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
    // Why it suits or not: "not suitable: needs 62.1 % voltage, a star/delta starter gives 58 %".
    std::string reason{};
};

struct StarterLines {
    StarterLine softStarter;     // Label32
    StarterLine starDelta;       // Label34
    StarterLine autoTransformer; // Label33
    // The soft starter's setting in A, when the full-load current is known.
    std::optional<double> softStarterAmps{};
    // The boxes still being typed when the lines were worked out: the lines come from the rows
    // as last calculated, not from those boxes.
    std::vector<PendingEntry> waitingFor{};
};

// The suitable starters for the greatest needs of the table, each with a 5 % margin. With the
// full-load current in A, the soft starter's setting is given in A as well.
StarterLines FindStarters(const TSpeedPoints &points,
                          std::optional<double> ratedCurrent = std::nullopt);

// The same for a soft-starter setting and a start voltage (both in %) that already carry the
// margin. Every limit is strict: 100 % still suits the soft starter, 58 % no longer suits star /
// delta, 50 % takes the 66 % tap and 80 % no tap.
StarterLines suitableStarters(double softStarterSetting, double startVolt,
                              std::optional<double> ratedCurrent = std::nullopt);

// "Waiting for the DOL current at 20 % ('1e'), still being typed: the lines are from the rows as
// last calculated."; empty when nothing is waited for.
std::string waitingText(const std::vector<PendingEntry> &waitingFor);

// What a screen reader hears for a starter line showing `text`, given why (`reason`): the text,
// then the reason, the verdict "not suitable" said once where both carry it; "no verdict yet"
// in place of a reason not known yet.
std::string starterLineWords(const std::string &text, const std::string &reason);

// --- The row handler and the table ---------------------------------------------------------------

// One row handler's result, in the order it is shown: the full-load torque label ("32.0 NM"),
// the row's two result boxes, the starter lines.
using MotorRowResult = Staged<std::string, SpeedPointResult, StarterLines>;

// Where the texts come from: typed ones may be entries in progress; stored ones (a file, the
// command line) are complete as they stand.
enum class EntryTexts { Stored, Typed };

// The first rating box, in the order CalculateMotorTorque reads them (frequency, power,
// full-load current), that holds the beginning of a number; none when all three are numbers.
// A box whose text can never become a number raises its message first, wherever it stands.
std::optional<PendingEntry> pendingRatingEntry(const MotorRating &rating);
// The same for row `row`'s boxes, in the order current, motor torque, load torque.
std::optional<PendingEntry> pendingRowEntry(const CurveRowTexts &texts, int row);

// The row handler of row `row`: CalculateMotorTorque from the rating, then CalculateSpeedPoint
// from the row's texts, then FindStarters over the whole table. With typed texts, a box still
// being typed is no failure: a rating box leaves the full-load torque label empty ("") and the
// state's torque and current as they were, and the row waits (for the rating box or its own);
// the state records what it waits for and the starter lines are worked out from the table
// with the boxes waited for.
MotorRowResult calculateMotorRow(const MotorRating &rating, const CurveRowTexts &texts,
                                 const UnitChoice &units, int row, MotorStarting &state,
                                 EntryTexts entries = EntryTexts::Stored);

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
                         const UnitChoice &units, MotorStarting &state, const MotorRowView &view,
                         EntryTexts entries = EntryTexts::Stored);

// --- Reasons in words --------------------------------------------------------------------------

// "no result yet: the DOL current at 20 % ('1e') is still being typed".
std::string pendingReason(const PendingEntry &entry);
// "62 %", "1.235E4 %": a percentage as the reasons write it, 4 significant digits, no decimals.
std::string percentWords(double percent);
// "62 A", "1.55 A": a current in amperes, 3 significant digits.
std::string ampereWords(double amperes);
// Why a row is red, in the words its result boxes' descriptions add.
inline constexpr const char *kRedRowReason =
    "the load torque exceeds the motor torque at this speed: the motor cannot drive the load "
    "here even at full voltage";

} // namespace kelvara
