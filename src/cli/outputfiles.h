#pragma once
// The files a command writes. Their bytes are all made first and collected here; at the end of
// the command one call writes every one of them or, on any refusal or failure, none
// (replaceFiles): two outputs to one file and an output onto one of the command's inputs are
// refused before anything is written.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kelvara::cli {

class OutputFiles {
public:
    void add(std::filesystem::path path, std::vector<std::uint8_t> bytes);
    // Reads from `inputs` are what the command opened; none of them may be written.
    void write(const std::vector<std::filesystem::path> &inputs) const;

private:
    struct File {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<File> files_;
};

} // namespace kelvara::cli
