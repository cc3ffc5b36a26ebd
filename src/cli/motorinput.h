#pragma once
// The motor-starting data of the motor and graph commands: what the window holds after opening
// the files given (its initial contents for what is not given), the calculation the window makes
// from it, and its Save commands. A curve table (--curves) is read as the window's Import
// Curves… reads it, after the motor and load files: its curves replace theirs. A table in
// amperes far from the motor's full-load current is read with a warning on standard error, which
// the commands' JSON carries too.

#include "cli/outputfiles.h"
#include "motor/curvecsv.h"
#include "motor/motorfiles.h"
#include "motor/motormodel.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvara::cli {

// The rating as the window's boxes take it, each over what --motor gives; empty: not given.
struct RatingOptions {
    std::string power;
    std::string powerUnit; // "kW" or "HP"
    std::string poles;     // 2, 4, 6, 8, 10 or 12
    std::string frequency;
    std::string fullLoadCurrent;
};

// A job's item holds its motor, load and starting-study inputs itself: they take the place of
// the files.
struct HeldMotorData {
    std::optional<MotorData> motor;
    std::optional<LoadData> load;
    std::optional<std::string> study; // as the study file holds it
    std::vector<std::string> sources; // where the item's data came from
};

struct MotorFileNames {
    std::string openMotor;
    std::string openLoad;
    std::string curves; // a curve table (CSV)
    std::string saveMotor;
    std::string saveLoad;
    RatingOptions rating;
    HeldMotorData held;
};

struct MotorInput {
    MotorData motor;
    LoadData load;
    std::vector<std::string> warnings; // the curve table's
};

// The files opened, then the curve table, then the rating options over them.
MotorInput openMotorInput(const MotorFileNames &files);

struct MotorOutcome {
    MotorStarting state;
    std::string ratedTorqueText;
    std::array<SpeedPointResult, kCurveRowCount> rows;
    StarterLines starters;
};

// The rating the window shows for `motor`: its own pole button where the file names none.
MotorRating motorRating(const MotorData &motor);

// The window's full recalculation with the lists set as the files left them, so no unit is
// converted. The first failure ends it.
MotorOutcome calculateMotorStarting(const MotorInput &input);

// The records of the Save commands asked for, added to the command's outputs: data a record
// cannot hold is refused here, before any file is touched.
void addMotorSaves(const MotorFileNames &files, const MotorInput &input, OutputFiles &outputs);

// The grid as the window's Export Table (CSV)… writes it, added to the command's outputs.
void addCurveTable(const std::string &path, const MotorInput &input, const MotorOutcome &outcome,
                   OutputFiles &outputs);

// The files the command opens, which it must not write.
std::vector<std::filesystem::path> motorInputFiles(const MotorFileNames &files);

} // namespace kelvara::cli
