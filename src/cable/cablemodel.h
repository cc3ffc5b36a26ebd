#pragma once
// The cable tables and what the two cable windows compute from them.
//
// - CableRatingTable: free-air current ratings of PVC-insulated cables at 30, 45 and 55 °C;
//   cableRating applies the enclosed derating and ratingText writes whole amperes
//   (TCableRating: size list, ambient and installation choices → calculateCableRating →
//   Current_rate).
// - CableVoltDropTable: millivolts per ampere per metre of copper cable; cableVoltDrop
//   multiplies by length, current and the circuit factor
//   (TCabVoltDrop: size list, cablength, cabCurrent, circuit buttons → calculateCableVoltDrop
//   → VoltDrop).
//
// Both tables list the same 26 sizes in the same order, and a row number is the list index of its
// size in the windows. A size index outside the table raises "Range check error".

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/circuit.h"

namespace kelvara {

// The longest size text the size lists take.
inline constexpr std::size_t kMaxSizeTextLength = 21;

struct CableRatingEntry {
    std::string_view SizeText; // as listed, leading blanks included
    int Amps30C;               // free air, A
    int Amps45C;
    int Amps55C;
};

// Rows 0 to 12: cross-sections in mm²; rows 13 to 25: American Wire Gauge.
inline constexpr std::array<CableRatingEntry, 26> CableRatingTable{{
    {" 4 mm", 42, 33, 26},
    {" 6 mm", 53, 42, 33},
    {"10 mm", 73, 58, 45},
    {"16 mm", 98, 78, 60},
    {"25 mm", 128, 102, 79},
    {"35 mm", 157, 126, 97},
    {"50 mm", 197, 157, 121},
    {"70 mm", 244, 195, 150},
    {"95 mm", 291, 232, 179},
    {"120 mm", 343, 273, 211},
    {"150 mm", 390, 311, 240},
    {"185 mm", 446, 356, 275},
    {"240 mm", 526, 420, 324},
    {"14 AWG", 30, 24, 20},
    {"12 AWG", 35, 28, 23},
    {"10 AWG", 50, 41, 33},
    {" 8 AWG", 70, 57, 40},
    {" 6 AWG", 95, 77, 63},
    {" 4 AWG", 125, 102, 83},
    {" 3 AWG", 145, 118, 97},
    {" 2 AWG", 170, 139, 113},
    {" 1 AWG", 195, 159, 130},
    {" 1/0 AWG", 230, 188, 154},
    {" 2/0 AWG", 265, 217, 177},
    {" 3/0 AWG", 310, 254, 207},
    {" 4/0 AWG", 360, 295, 241},
}};

// A cable enclosed in conduit or trunking carries this share of its free-air rating.
inline constexpr long double kEnclosedFactor = 0.606L;

// The ambient temperature column, in the order of the window's choices.
enum class AmbientChoice { Celsius30 = 0, Celsius45 = 1, Celsius55 = 2 };
// Each column's temperature as kelvara-calc's --ambient and a job's items take it, by the order
// of AmbientChoice.
inline constexpr std::array<const char *, 3> kCableAmbientOptions{"30", "45", "55"};

// The column an ambient temperature takes, as --ambient and a job's items give it: in °C (in °F
// with `fahrenheit`), the column at that temperature or the next hotter one (below 30 °C, the
// 30 °C column), and for a temperature between columns the words that say so ("40 °C: the 45 °C
// column is used"). Raises RangeError for a text that is no number and for a temperature above
// 55 °C, which the table does not reach.
// A foot in metres, for lengths given in feet (--length-unit ft).
inline constexpr long double kMetresPerFoot = 0.3048L;
// A length given in feet, in metres as the calculations take it: "100" ft is "30.48" (m), the
// same text for the tool and the windows.
std::string metresOfFeet(std::string_view feet);

struct CableAmbient {
    AmbientChoice column = AmbientChoice::Celsius45;
    std::string note{};
};
CableAmbient cableAmbientOf(std::string_view given, bool fahrenheit = false);
// The installation, in the order of the window's choices.
enum class Installation { FreeAir = 0, Enclosed = 1 };

// The row at a size list index; raises RangeError ("Range check error") outside the table.
const CableRatingEntry &cableRatingRow(int sizeIndex);

// The list indexes of the sizes a text names: the size as listed ("6 mm", "1/0 awg"), or its
// number with "mm", "mm2", "mm²", "AWG" or no unit ("95", "95mm", "95 mm2", "1/0"); blanks and
// letter case do not count. A number without a unit names both families' sizes where both have it
// ("6": 6 mm and 6 AWG).
std::vector<int> cableSizeMatches(std::string_view sizeText);

// The list index of the one size a text names. Raises RangeError for a text that names no size,
// and for one that names two ("\"6\" names both 6 mm and 6 AWG: write which").
int cableSizeIndex(std::string_view sizeText);

// The rating in amperes, derated when enclosed ("Range check error" for an unknown size or
// choice).
long double cableRating(int sizeIndex, AmbientChoice ambient, Installation installation);

// A rating as the window shows it: whole amperes, halves away from zero, no grouping, no unit.
std::string ratingText(long double amps);

struct CableVoltDropEntry {
    std::string_view SizeText;    // as listed, leading blanks included
    double MilliVoltsPerAmpMetre; // along one cable
};

inline constexpr std::array<CableVoltDropEntry, 26> CableVoltDropTable{{
    {" 4 mm", 6.0},      {" 6 mm", 3.9},      {"10 mm", 2.3},      {"16 mm", 1.45},
    {"25 mm", 0.85},     {"35 mm", 0.65},     {"50 mm", 0.48},     {"70 mm", 0.335},
    {"95 mm", 0.251},    {"120 mm", 0.192},   {"150 mm", 0.156},   {"185 mm", 0.125},
    {"240 mm", 0.0951},  {"14 AWG", 9.5},     {"12 AWG", 6.0},     {"10 AWG", 3.76},
    {" 8 AWG", 2.37},    {" 6 AWG", 1.49},    {" 4 AWG", 0.935},   {" 3 AWG", 0.737},
    {" 2 AWG", 0.591},   {" 1 AWG", 0.469},   {" 1/0 AWG", 0.372}, {" 2/0 AWG", 0.29},
    {" 3/0 AWG", 0.234}, {" 4/0 AWG", 0.185},
}};

// The row at a size list index; raises RangeError ("Range check error") outside the table.
const CableVoltDropEntry &cableVoltDropRow(int sizeIndex);

// The drop in millivolts: mV/A/m × length (m) × current (A) × circuit factor, unrounded.
// Negative lengths or currents give a negative drop; a product beyond the extended range raises
// "Floating point overflow".
long double cableVoltDrop(int sizeIndex, long double length, long double current,
                          Circuit circuit);

// --- One call per window --------------------------------------------------------------------------

// What the rating window reads: the size list's index and the two choices.
struct CableRatingChoice {
    int sizeIndex = 0;
    AmbientChoice ambient = AmbientChoice::Celsius45;
    Installation installation = Installation::FreeAir;
};

struct CableRatingResult {
    long double amps = 0.0L;
    std::string text; // Current_rate
};

CableRatingResult calculateCableRating(const CableRatingChoice &choice);

// What the voltage-drop window reads: the size list's index, its two fields and the circuit.
struct CableVoltDropFields {
    int sizeIndex = 0;
    long double length = 0.0L;  // m
    long double current = 0.0L; // A
    Circuit circuit = Circuit::SingleConductor;
};

// The voltage-drop field's decimals; the window assigns the drop to it.
inline constexpr int kCableDropFieldDecimals = 2;

struct CableVoltDropResult {
    long double millivolts = 0.0L;
    std::string shown; // what VoltDrop shows
};

CableVoltDropResult calculateCableVoltDrop(const CableVoltDropFields &fields);

} // namespace kelvara
