#include "cli/outputfiles.h"

#include "core/fileio.h"

#include <utility>

namespace kelvara::cli {

void OutputFiles::add(std::filesystem::path path, std::vector<std::uint8_t> bytes)
{
    files_.push_back({std::move(path), std::move(bytes)});
}

void OutputFiles::write(const std::vector<std::filesystem::path> &inputs) const
{
    if (files_.empty())
        return;
    std::vector<FileWrite> writes;
    writes.reserve(files_.size());
    for (const File &file : files_)
        writes.push_back({file.path, file.bytes});
    replaceFiles(writes, inputs);
}

} // namespace kelvara::cli
