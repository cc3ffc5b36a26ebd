#pragma once
// The cable calculators' results as sheets (report/resultsheet.h), with their captions and the
// texts of their choices: the rating of a PVC-insulated cable, and the voltage drop along a
// copper one. The windows fill them from their controls, kelvara-calc from its options.

#include "cable/cablemodel.h"
#include "cable/cablesizing.h"
#include "item/jobitem.h"
#include "report/resultsheet.h"

#include <array>
#include <string>

namespace kelvara {

inline constexpr const char *kCableRatingTitle = "PVC Cable Rating";
inline constexpr const char *kCableVoltageDropTitle = " Copper Cable Voltage Drop";

// The inputs and results as the windows label them and the sheets name them.
inline constexpr const char *kCableSizeCaption = "Cable Size";
inline constexpr const char *kCableAmbientCaption = "Ambient temperature";
inline constexpr const char *kCableInstallationCaption = "Installation";
inline constexpr const char *kCableRatingCaption = "Current Rating (Ampacity)";
inline constexpr const char *kCableRatingUnit = "A";
inline constexpr const char *kCableLengthCaption = "Cable Length (M)";
inline constexpr const char *kCableCurrentCaption = "Current (Amp)";
inline constexpr const char *kCableDropCaption = "Voltage Drop (mV)";
// The sizing's own inputs.
inline constexpr const char *kLoadCurrentCaption = "Load Current (A)";
inline constexpr const char *kCableRunLengthCaption = "Cable Length (m)";

// The rating window's choices, in the order of AmbientChoice and Installation.
inline constexpr std::array<const char *, 3> kCableAmbientCaptions{"30 Degrees C (86F)",
                                                                   "45 Degrees C (113F)",
                                                                   "55 Degrees C (131F)"};
inline constexpr std::array<const char *, 2> kCableInstallationCaptions{"In Free Air", "Enclosed"};

// Whether a job's item gives its length in feet ("length-unit": "ft"); the windows show metres.
bool lengthInFeet(const JobItem &item);

// A circuit as the voltage-drop window names its choice: "Single Cable", "Single Phase",
// "Three Phase".
const char *cableCircuitCaption(Circuit circuit);

// What a negative drop, shown red, breaks, in words.
inline constexpr const char *kNegativeDrop = "the drop is negative";
// A sizing whose family holds no size that serves.
inline constexpr const char *kNoSizeSuffices = "no size suffices";

// `size` as the size list shows it, `rating` as the result shows it.
ResultSheet cableRatingSheet(const std::string &size, AmbientChoice ambient,
                             Installation installation, const std::string &rating);

struct CableDropSheetInputs {
    std::string size{};    // as the size list shows it
    std::string length{};  // m, as typed
    std::string current{}; // A, as typed
    Circuit circuit = Circuit::SingleConductor;
};

// `drop` as the result shows it, `negative` when it is shown red.
ResultSheet cableDropSheet(const CableDropSheetInputs &inputs, const std::string &drop,
                           bool negative);

// --- The size for a load

inline constexpr const char *kCableSizingTitle = "Cable Size for a Load";

// The inputs as typed.
struct CableSizingSheetInputs {
    std::string current{}; // A
    std::string length{};  // m
    std::string voltage{}; // V
    std::string maxDrop{}; // %
};

// The inputs; the size chosen with its rating, its drop in mV, V and %, what decided it and why
// the next smaller size fails (or, when none suffices, the largest size's figures as a warning);
// then every size of the family as a table: rating (A), drop (%), whether it passes.
ResultSheet cableSizingSheet(const CableSizingSheetInputs &shown, const CableSizingInputs &inputs,
                             const CableSizing &sizing);
// A size of the table as the sheet names it: "95 mm", "1/0 AWG".
std::string cableSizeName(int sizeIndex);

} // namespace kelvara
