#pragma once
// Loading the program's own modules (the windows, the tool's pictures). The loader maps a
// module's segments from its file and reads them at first use, so a file cut short (a copy that
// stopped, a full disk) would end the program with a bus error where it touches the missing
// part. A module is checked before it is loaded, and a damaged one refused in the loader's own
// words.

#include <filesystem>
#include <string>

namespace kelvara {

// Why the ELF file at `path` cannot be loaded, in the loader's words ("<path>: file too short"),
// when its program headers or one of its segments reach beyond the end of the file; empty when
// they lie within it, and for a file the loader refuses by itself (not ELF, another machine's).
// A FIFO, device or socket is refused ("<path>: not a regular file") without waiting on it.
std::string moduleFileFault(const std::filesystem::path &path);

// The module at `path` checked and loaded (dlopen with RTLD_NOW | RTLD_LOCAL); nullptr, with
// `failure` saying why in the loader's words, when it cannot be.
void *openModule(const std::filesystem::path &path, std::string &failure);

} // namespace kelvara
