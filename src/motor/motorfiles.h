#pragma once
// The motor data file (".mot") and the load data file (".lod") of the motor-starting window.
// Each holds one fixed-size little-endian record: the texts of the window's boxes as typed, in
// Windows-1252, with the unit list indexes and the rating choices.
//
// - MotorData, LoadData (item/motordata.h): what the window shows of a motor or a load; the
//   defaults are the window's initial contents.
// - writeMotorRecord, writeLoadRecord: the record bytes. Data the file cannot hold (a text too
//   long for its field or with a character outside the file's character set, an index outside
//   its list) is refused with a FileContentError naming the box; nothing is cut.
// - readMotorRecord, readLoadRecord: the data of a record. A unit index outside its list
//   refuses the whole record, so the window either takes all of it or nothing.
// - saveMotorFile, openMotorFile, saveLoadFile, openLoadFile: the same through a file, with
//   FileError for what the file system refuses. Saving replaces the file only once the new
//   record is completely written; opening reads the first record and ignores the rest. A file
//   too short for a record, or whose record is refused, adds its name and size against the
//   record size to the message when they differ ("Read beyond end of file. 'fan.lod' holds 168
//   bytes; a motor file holds 288."): a file of the other kind tells itself apart.
//
// The window builds the data from its controls and saves it, or opens a file and applies the
// data to its controls: a motor file leaves the load untouched and a load file the motor.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "item/motordata.h"

namespace kelvara {

inline constexpr std::size_t kMotorRecordSize = 288;
inline constexpr std::size_t kLoadRecordSize = 168;

inline constexpr std::size_t kValueTextLength = 7;     // power, full-load current, curve values
inline constexpr std::size_t kFrequencyTextLength = 2; // freq

inline constexpr int kCurrentUnitCount = 2; // MCurrentUnits: "%", "Amp"
inline constexpr int kTorqueUnitCount = 3;  // MTorqueUnits, LTorqueUnits: "%", "NM", "lbft"

using MotorRecord = std::array<std::uint8_t, kMotorRecordSize>;
using LoadRecord = std::array<std::uint8_t, kLoadRecordSize>;

// Unused bytes, the bytes after each text and the eleventh curve slot are written as zero.
MotorRecord writeMotorRecord(const MotorData &data);
LoadRecord writeLoadRecord(const LoadData &data);

// `fileName` names the file in a refusal. A length byte beyond its field's capacity reads as
// the capacity.
MotorData readMotorRecord(std::span<const std::uint8_t, kMotorRecordSize> record,
                          std::string_view fileName);
LoadData readLoadRecord(std::span<const std::uint8_t, kLoadRecordSize> record,
                        std::string_view fileName);

void saveMotorFile(const std::filesystem::path &path, const MotorData &data);
MotorData openMotorFile(const std::filesystem::path &path);
void saveLoadFile(const std::filesystem::path &path, const LoadData &data);
LoadData openLoadFile(const std::filesystem::path &path);

} // namespace kelvara
