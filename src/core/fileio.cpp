#include "core/fileio.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kelvara {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closing can report a write the kernel could not complete, so the writer checks it.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Removes the temporary file unless the rename has taken it over.
class TemporaryFile {
public:
    explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    const std::filesystem::path &path() const { return path_; }
    void release() { path_.clear(); }

private:
    std::filesystem::path path_;
};

[[noreturn]] void fail(int errorNumber) { throw fileError(errorNumber); }

// Where the bytes go: the file a symbolic link names rather than the link itself.
std::filesystem::path resolvedTarget(const std::filesystem::path &path)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        std::filesystem::path resolved = std::filesystem::canonical(path, ec);
        if (!ec)
            return resolved;
    }
    return path;
}

// ".<file name>.<process id>.<counter>.tmp", hidden beside the target. Built by appending to one
// string: a chain of `+` starting from a literal inserts at the front, which GCC 12 at -O3
// wrongly reports as an overlapping copy (-Wrestrict).
std::string temporaryName(const std::filesystem::path &target, unsigned counter)
{
    std::string name(1, '.');
    name += target.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '.';
    name += std::to_string(counter);
    name += ".tmp";
    return name;
}

std::pair<int, std::filesystem::path> createTemporary(const std::filesystem::path &target,
                                                      mode_t mode)
{
    static unsigned counter = 0;
    const std::filesystem::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = folder / temporaryName(target, ++counter);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return {fd, candidate};
        if (errno != EEXIST)
            fail(errno);
    }
    fail(EEXIST);
}

} // namespace

FileError fileError(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return FileError(kFileNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return FileError(kFileAccessDenied);
    case ENOSPC:
    case EDQUOT:
        return FileError(kDiskFull);
    default:
        return FileError("I/O error " + std::to_string(errorNumber));
    }
}

std::vector<std::uint8_t> readFileStart(const std::filesystem::path &path, std::size_t size)
{
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        fail(errno);
    std::vector<std::uint8_t> bytes(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(file.get(), bytes.data() + done, size - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (got == 0)
            throw FileError(kReadBeyondEndOfFile);
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

void replaceFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path target = resolvedTarget(path);

    // A new file gets the usual permissions less the umask; a replaced one keeps its own.
    mode_t mode = 0666;
    bool replacing = false;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            fail(EISDIR);
        if (::access(target.c_str(), W_OK) != 0)
            fail(errno);
        mode = existing.st_mode & 07777;
        replacing = true;
    } else if (errno != ENOENT) {
        fail(errno);
    }

    auto [fd, temporaryPath] = createTemporary(target, mode);
    Descriptor file(fd);
    TemporaryFile temporary(std::move(temporaryPath));
    if (replacing && ::fchmod(file.get(), mode) != 0)
        fail(errno);

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(file.get(), bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        done += static_cast<std::size_t>(put);
    }
    if (::fsync(file.get()) != 0 || file.close() != 0)
        fail(errno);
    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        fail(errno);
    temporary.release();

    // Makes the rename itself durable; the file is already complete whether or not this works.
    Descriptor folder(::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

} // namespace kelvara
