#pragma once
// The starting study's inputs on disk: a small text file beside the motor data file, with the
// same name and the extension ".study", so that the 288-byte motor record stays as other
// programs read it. The text is versioned JSON:
//
//   {"format": "kelvara starting study", "version": 1, "inertia_kgm2": 3,
//    "hot_stall_time_s": 15, "fault_current_kA": 8, "permitted_dip_percent": 15}
//
// Version 2 adds, each only when given: "supply" {"transformer_kVA",
// "transformer_impedance_percent", "supply_voltage_V", "source_fault_level_MVA" (absent: infinite),
// "cable_size", "cable_length_m"}, "motor_dip_limit_percent", "relay_class" ("10A", "10", "20",
// "30") and "relay_setting_A". Version 3 adds the phasor supply and the worst case: in "supply"
// "source_xr", "transformer_xr" (absent: typical) and "cable_reactance_mohm_per_m" (absent:
// 0.08); "supply_xr", "locked_rotor_pf" (absent: typical), "torque_tolerance_percent",
// "current_tolerance_percent", "prestart_voltage_percent", "recommend" ("worst-case",
// "lowest-peak"), "relay_location" ("winding", "line") and "rated_speed_rpm" (absent: the study
// ends at 90 % speed). Older files are still read: what
// they do not give takes its default.
//
// Save Motor writes the motor record and this file together, all or nothing (core/fileio.h);
// Open Motor reads both before anything is shown. A missing study file means the default inputs;
// one that cannot be read, holds an input out of range, or is a symbolic link that leads back to
// itself, is refused with FileContentError.

#include "study/startingstudy.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvara {

struct MotorData;

inline constexpr int kStudyFileVersion = 3;

// "pump.mot" → "pump.study".
std::filesystem::path studyFilePath(const std::filesystem::path &motorPath);

// Whether the study file of a motor file at `motorPath` has a name a folder can hold (at most
// 255 bytes); checkRoomForStudyFile refuses a motor file name that leaves no room with a
// FileError that says how much shorter it must be, before anything is written.
bool hasRoomForStudyFile(const std::filesystem::path &motorPath);
void checkRoomForStudyFile(const std::filesystem::path &motorPath);

std::string writeStudyText(const StudyInputs &inputs);
// `fileName` names the file in a refusal.
StudyInputs readStudyText(std::string_view text, std::string_view fileName);

// The inputs saved beside the motor file at `motorPath`; the defaults when there is none.
StudyInputs openStudyFile(const std::filesystem::path &motorPath);

// The motor record and its study file, written together: either both are replaced or neither.
void saveMotorWithStudy(const std::filesystem::path &motorPath, const MotorData &motor,
                        const StudyInputs &inputs);

} // namespace kelvara
