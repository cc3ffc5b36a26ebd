#pragma once
// Curve tables in CSV: a motor's data sheet or a load's curve read into the motor-starting
// window's ten rows, and the window's grid written out in the same form.
//
// The first row names the columns, in any order: "Speed (%)"; and any of "Current (%)" or
// "Current (A)", "Motor torque (%)", "(N·m)" or "(lbf·ft)", "Load torque (%)", "(N·m)" or
// "(lbf·ft)". Names and units are matched without regard to case, blanks or the dot in "N·m"
// (aliases such as "DOL current", "Torque", "Load", "Nm", "lbft", "Amp"; the unit may be in
// round or square brackets); a unit beginning with "%" is per cent. The columns
// "Minimum start current (%)" and "Minimum start voltage (%)", which a written table carries,
// are passed over. Every other row is one speed point: speeds from 0 to 100 %, rising from row
// to row, the first at 0 % and the last at 90 % or more, at least two and at most 100 points.
//
// Values are separated by commas or by semicolons (core/csvtext.h). A value's decimal mark is
// "."; where semicolons separate the values it may be "," too ("612,5"), which with commas
// between the values would be ambiguous and is refused.
//
// Each curve of the file is resampled at the window's speeds 0 % to 90 % by the natural cubic
// spline through its points (core/spline.h), and each box gets the value rounded to two decimals
// without trailing zeros ("612.35", "48", "0.5"), fewer decimals where seven characters would
// not hold it. Curves the file does not hold are not touched. Values, read or resampled, lie
// within -9999999 to 9999999: a curve that swings beyond between close points is refused.
//
// A table is written with commas, "." decimals, the headings above and CR LF line ends, in
// UTF-8: the speeds, the three input columns in the units of their lists, and the two result
// columns as the window shows them without their "%". Reading it back gives the same numbers in
// the same units.

#include "motor/motorfiles.h"
#include "motor/motormodel.h"
#include "motor/speedpoint.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara {

inline constexpr std::size_t kCurveFileSizeLimit = 1024 * 1024; // bytes read at most
inline constexpr int kCurvePointLimit = 100;

// One curve as the window's boxes take it: the unit list's index and the ten box texts.
struct CurveBoxes {
    int unit = kUnitPercent;
    CurveTexts texts{};

    bool operator==(const CurveBoxes &) const = default;
};

struct ImportedCurves {
    std::optional<CurveBoxes> current;     // MCurrentUnits, MI0 to MI9
    std::optional<CurveBoxes> motorTorque; // MTorqueUnits, MT0 to MT9
    std::optional<CurveBoxes> loadTorque;  // LTorqueUnits, LT0 to LT9

    bool operator==(const ImportedCurves &) const = default;
};

// The curves of a file's bytes. A file that does not read raises FileContentError with a
// message naming `fileName` and the line (and column) that is wrong.
ImportedCurves readCurveTable(std::string_view bytes, std::string_view fileName);

// The same through a file of at most kCurveFileSizeLimit bytes, with FileError for what the
// file system refuses.
ImportedCurves openCurveFile(const std::filesystem::path &path);

// A locked-rotor current beyond these (per cent of the full-load current) is warned of.
inline constexpr long double kHighestLockedRotorPercent = 1500;
inline constexpr long double kLowestLockedRotorPercent = 150;

// Warnings for a table that cannot belong to the motor: when its current curve is in amperes,
// one naming the locked-rotor current (the 0 % row) when it is above 1,500 % or below 150 % of
// `fullLoadCurrent` (the box's text), and one when the current rises from row to row over more
// than half of the steps and ends above where it began. Nothing is refused: the table is still
// read, as such a table may be meant. No warnings when the full-load current does not read as a
// number above zero, or the curve is in per cent.
std::vector<std::string> curveCurrentWarnings(const ImportedCurves &curves,
                                              std::string_view fullLoadCurrent);

// A curve value as a box holds it: two decimals at most, trailing zeros dropped.
std::string curveBoxText(double value);

// One row of the grid as the window shows it.
struct CurveTableRow {
    CurveRowTexts inputs;     // MI, MT, LT
    std::string startCurrent; // SC, "310%"
    std::string startVolt;    // SVolt, "52%"
};
using CurveTableRows = std::array<CurveTableRow, kCurveRowCount>;

// The grid as a table. An input box that does not hold a number refuses the whole table with
// a FileContentError naming the box. A unit index outside its list is written as per cent, as
// the calculation reads it.
std::string writeCurveTable(const UnitChoice &units, const CurveTableRows &rows);

} // namespace kelvara
