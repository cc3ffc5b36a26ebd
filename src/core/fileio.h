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

// The error for a failed system call's errno, about `file` when it is given.
FileError fileError(int errorNumber, const std::filesystem::path &file = {});

// The error's text with the file it is about before it, "'out.pdf': Disk full", where the text
// does not name it already.
std::string fileErrorText(const FileError &error);

// The first `size` bytes of the file, opened for reading only; a shorter file raises
// "Read beyond end of file". Bytes after the first `size` are not read. Only a regular file is
// read: opening never waits, and a FIFO, device or socket is refused as "'<path>' is not a
// regular file" and a folder with "File access denied".
std::vector<std::uint8_t> readFileStart(const std::filesystem::path &path, std::size_t size);

// The whole file, read as readFileStart reads, when it holds at most `sizeLimit` bytes; a longer
// file raises "'<path>' is too large to read: it holds more than <sizeLimit> bytes." and
// allocates no more than the limit.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path &path, std::size_t sizeLimit);

// One file a command writes: its path as the user gave it, and its whole content.
struct FileWrite {
    std::filesystem::path path;
    std::span<const std::uint8_t> bytes;
};

// Writes every file or none. Every target is checked first (refused: two writes to the same
// file, a write onto one of `inputs` — the files the command read —, a special file, a folder
// that does not exist or cannot be written); each file is then written to a temporary beside
// its target, and the temporaries are renamed over their targets only when all are written.
// On failure the temporaries are removed and nothing is replaced.
//
// A write-protected target is refused, as rewriting it in place would be. A replaced file keeps
// its permissions, owner and group; where the owner cannot be kept the set-user-ID and
// set-group-ID bits are dropped. A symbolic link, live or dangling, is written through: the
// file it names is replaced or created and the link stays; a link that leads back to itself is
// refused in words.
void replaceFiles(std::span<const FileWrite> files,
                  std::span<const std::filesystem::path> inputs = {});

// One change of a file at a time: while a FolderLock on a file is held, another program's (or
// this program's) FolderLock on a file of the same folder waits. A writer that reads a file,
// changes it and writes it back holds one from before the read to after the write, so that two
// writers never lose each other's changes. The lock is advisory (flock on the folder) and goes
// with the object; where the folder cannot be opened or locked, nothing is held.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path &file);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    int fd_ = -1;
};

// Makes `bytes` the whole content of the file: replaceFiles with this one file, so a failure at
// any step leaves an existing file as it was and no partial file behind.
void replaceFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes);

} // namespace kelvara
