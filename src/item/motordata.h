#pragma once
// A motor and its load as the motor-starting window's boxes hold them: the texts as typed, with
// the unit list indexes and the rating choices. The motor and load data files hold them
// (motor/motorfiles.h), a job's motor item carries them (item/jobitem.h), and the window and
// kelvara-calc's motor commands make them and show them.

#include <array>
#include <optional>
#include <string>

namespace kelvara {

// The pole counts a motor may have, as the window's buttons offer them.
inline constexpr std::array<int, 6> kPoleCounts{2, 4, 6, 8, 10, 12};

// The curves are typed at ten speeds, one per 10 % of synchronous speed: rows 0 to 9.
inline constexpr int kCurveRowCount = 10;

using CurveTexts = std::array<std::string, kCurveRowCount>;

// Texts are UTF-8 and unit indexes are list indexes. The defaults are the window's initial
// contents.
struct MotorData {
    std::string Power = "10";
    bool kilowatts = true; // SelectKW checked; otherwise SelectHP
    // 2, 4, 6, 8, 10 or 12. Empty after reading a file that holds any other count: the window
    // keeps the pole button it has.
    std::optional<int> poles = 2;
    std::string frequency = "50";       // freq
    std::string fullLoadCurrent = "20"; // Edit1
    int currentUnit = 0;                // MCurrentUnits
    CurveTexts currents{"600", "0", "0", "0", "0", "0", "0", "0", "0", "0"}; // MI0 to MI9
    int torqueUnit = 0;                                                    // MTorqueUnits
    CurveTexts torques{"150", "0", "0", "0", "0", "0", "0", "0", "0", "0"};  // MT0 to MT9

    bool operator==(const MotorData &) const = default;
};

struct LoadData {
    int torqueUnit = 0;                                                   // LTorqueUnits
    CurveTexts torques{"40", "0", "0", "0", "0", "0", "0", "0", "0", "0"}; // LT0 to LT9

    bool operator==(const LoadData &) const = default;
};

} // namespace kelvara
