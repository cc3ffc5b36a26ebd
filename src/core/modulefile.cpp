#include "core/modulefile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvara {
namespace {

// The bytes at `offset`, all of them, or false.
bool readAt(int fd, void *into, std::size_t size, off_t offset)
{
    auto *bytes = static_cast<char *>(into);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, bytes + done, size - done,
                                    offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// `offset` + `size` within `fileSize`, without overflow.
bool within(std::uint64_t offset, std::uint64_t size, std::uint64_t fileSize)
{
    return offset <= fileSize && size <= fileSize - offset;
}

} // namespace

std::string moduleFileFault(const std::filesystem::path &path)
{
    // Opening never waits: a FIFO would wait for a writer, and the program with it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)
            && !S_ISDIR(status.st_mode))
            return path.string() + ": not a regular file";
        return {}; // the loader says why
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return {};
    // The loader would wait on a FIFO too, and read a device as if it were a file.
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
        return path.string() + ": not a regular file";
    if (S_ISDIR(status.st_mode))
        return {};
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    const std::string tooShort = path.string() + ": file too short";

    ElfW(Ehdr) header{};
    if (!readAt(fd, &header, sizeof header, 0))
        return tooShort;
    // What is not an ELF file of this machine's class the loader refuses in its own words.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != (sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32)
        || header.e_phentsize != sizeof(ElfW(Phdr)))
        return {};
    if (!within(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr)), fileSize))
        return tooShort;
    for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment{};
        if (!readAt(fd, &segment, sizeof segment,
                    static_cast<off_t>(header.e_phoff + std::uint64_t{i} * sizeof segment)))
            return tooShort;
        if (segment.p_type != PT_NULL && !within(segment.p_offset, segment.p_filesz, fileSize))
            return tooShort;
    }
    return {};
}

void *openModule(const std::filesystem::path &path, std::string &failure)
{
    failure = moduleFileFault(path);
    if (!failure.empty())
        return nullptr;
    void *module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char *why = ::dlerror();
        failure = why ? why : path.string() + ": cannot be loaded";
    }
    return module;
}

} // namespace kelvara
