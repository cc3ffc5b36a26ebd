#pragma once
// Whole-file reads and writes for the program's data files, raising FileError with the
// runtime's texts: "File not found", "File access denied", "Read beyond end of file",
// "Disk full" and "I/O error <number>".

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "core/errors.h"

namespace kelvara {

// The error for a failed system call's errno.
FileError fileError(int errorNumber);

// The first `size` bytes of the file, opened for reading only; a shorter file raises
// "Read beyond end of file". Bytes after the first `size` are not read.
std::vector<std::uint8_t> readFileStart(const std::filesystem::path &path, std::size_t size);

// Makes `bytes` the whole content of the file. They are written to a new file in the same
// folder that is then renamed over the target, so a failure at any step leaves an existing file
// as it was and no partial file behind. A write-protected target is refused, as rewriting it in
// place would be; a replaced file keeps its permissions, and a symbolic link its target.
void replaceFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes);

} // namespace kelvara
