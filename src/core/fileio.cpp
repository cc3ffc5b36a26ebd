#include "core/fileio.h"

#include "core/messagetext.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <random>
#include <fcntl.h>
#include <string>
#include <tuple>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kelvara {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor &&other) noexcept
        : fd_(std::exchange(other.fd_, -1))
    {
    }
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

[[noreturn]] void fail(int errorNumber, const std::filesystem::path &file)
{
    throw fileError(errorNumber, file);
}

[[noreturn]] void notRegularFile(const std::filesystem::path &path)
{
    throw FileError("'" + messageText(path.string()) + "' is not a regular file");
}

// /dev/stdout, /dev/fd/1 and /proc/self/fd/1 are links to whatever a descriptor has open: a
// pipe, a terminal or a file opened by the shell, which a replacement by rename would not reach
// (or would replace behind the shell's back). Such a name is refused, whatever it leads to.
bool namesADescriptor(const std::filesystem::path &link)
{
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::absolute(link, ec).lexically_normal().parent_path();
    if (ec)
        return false;
    if (folder == "/dev/fd")
        return true;
    // /proc/self/fd, /proc/thread-self/fd, /proc/<pid>/fd and /proc/<pid>/task/<tid>/fd
    const std::string text = folder.string();
    return text.starts_with("/proc/") && folder.filename() == "fd";
}

[[noreturn]] void descriptorTarget(const std::filesystem::path &path)
{
    throw FileError("'" + messageText(path.string())
                    + "' names an open stream, not a file: give the name of a file to write");
}

// Where the bytes go. One rule for every symbolic link, live or dangling: the bytes are written
// through to the file it names, which is replaced or created in its own folder with the
// temporary beside it; the link itself stays. Relative links are taken from the link's folder.
std::filesystem::path resolvedTarget(const std::filesystem::path &path)
{
    std::filesystem::path target = path;
    for (int hops = 0;; ++hops) {
        struct stat link {};
        if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return target;
        if (namesADescriptor(target))
            descriptorTarget(path);
        if (hops == 40)
            throw FileError("'" + messageText(path.string())
                            + "' is a symbolic link that leads back to itself");
        std::error_code ec;
        const std::filesystem::path named = std::filesystem::read_symlink(target, ec);
        if (ec)
            fail(ec.value(), path);
        target = named.is_absolute() ? named : target.parent_path() / named;
    }
}

// ".kelvara-" and six random letters or digits: short whatever the target's name, so the
// temporary fits every folder the target fits in.
std::string temporaryName()
{
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = ".kelvara-";
    for (int i = 0; i < 6; ++i)
        name += kLetters[pick(random)];
    return name;
}

// Created with the usual permissions less the umask; a replaced file's are set afterwards.
// `target` names the file it is for, in a failure.
std::pair<int, std::filesystem::path> createTemporary(const std::filesystem::path &folder,
                                                      const std::filesystem::path &target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = folder / temporaryName();
        const int fd = ::open(candidate.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return {fd, candidate};
        if (errno != EEXIST)
            fail(errno, target);
    }
    fail(EEXIST, target);
}

// A file named on a command line, for telling whether two names are one file, existing or new:
// its absolute path with links and "." and ".." resolved; when it exists, its device and inode;
// when it does not, its folder's device and inode with its name, so that "a.mot", "./a.mot",
// the absolute path and a path through a linked folder all come out as one file.
struct FileIdentity {
    std::filesystem::path canonical;
    std::optional<std::pair<dev_t, ino_t>> inode;
    std::optional<std::tuple<dev_t, ino_t, std::string>> entry;

    bool sameAs(const FileIdentity &other) const
    {
        return canonical == other.canonical || (inode && inode == other.inode)
               || (entry && entry == other.entry);
    }
};

FileIdentity identify(const std::filesystem::path &path)
{
    FileIdentity identity;
    std::error_code ec;
    // Absolute first: weakly_canonical leaves a relative path relative when none of it exists
    // yet, and would then tell "a.mot" from "./a.mot".
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
    identity.canonical = std::filesystem::weakly_canonical(absolute, ec);
    if (ec)
        identity.canonical = absolute;
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        identity.inode = std::pair(status.st_dev, status.st_ino);
    } else {
        const std::filesystem::path folder = absolute.has_filename() ? absolute.parent_path()
                                                                     : absolute;
        if (absolute.has_filename() && ::stat(folder.c_str(), &status) == 0)
            identity.entry = std::tuple(status.st_dev, status.st_ino, absolute.filename().string());
    }
    return identity;
}

// One target, checked before anything is written.
struct Target {
    const FileWrite *write = nullptr;
    std::filesystem::path path;   // the file the bytes replace or create
    std::filesystem::path folder; // where it and its temporary live
    FileIdentity identity;
    std::optional<struct stat> existing;
};

Target checkTarget(const FileWrite &write)
{
    Target target;
    target.write = &write;
    target.path = resolvedTarget(write.path);
    target.folder = target.path.parent_path().empty() ? "." : target.path.parent_path();

    struct stat status {};
    if (::lstat(target.path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            fail(EISDIR, write.path);
        if (!S_ISREG(status.st_mode))
            notRegularFile(write.path);
        if (::access(target.path.c_str(), W_OK) != 0)
            fail(errno, write.path);
        target.existing = status;
    } else if (errno != ENOENT) {
        fail(errno, write.path);
    }
    if (::access(target.folder.c_str(), W_OK | X_OK) != 0)
        fail(errno, write.path);
    target.identity = identify(target.path);
    return target;
}

// A temporary written in full, waiting to be renamed over its target; removed unless renamed.
struct Written {
    const Target *target;
    TemporaryFile temporary;
};

void writeAll(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path &file)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            fail(errno, file);
        }
        done += static_cast<std::size_t>(put);
    }
}

// The temporary for one target, complete and on disk, with the replaced file's owner, group and
// permissions. Where the owner cannot be kept, the set-ID bits are dropped, so that the new file
// never runs with the rights of someone other than its owner.
std::unique_ptr<Written> writeTemporary(const Target &target)
{
    const std::filesystem::path &named = target.write->path;
    auto [fd, temporaryPath] = createTemporary(target.folder, named);
    Descriptor file(fd);
    std::unique_ptr<Written> written(
        new Written{&target, TemporaryFile(std::move(temporaryPath))});
    writeAll(file.get(), target.write->bytes, named);
    // After the write, which would clear set-ID bits already set.
    if (target.existing) {
        mode_t mode = target.existing->st_mode & 07777;
        if (::fchown(file.get(), target.existing->st_uid, target.existing->st_gid) != 0)
            mode &= ~mode_t(S_ISUID | S_ISGID);
        if (::fchmod(file.get(), mode) != 0)
            fail(errno, named);
    }
    if (::fsync(file.get()) != 0 || file.close() != 0)
        fail(errno, named);
    return written;
}

} // namespace

FileError fileError(int errorNumber, const std::filesystem::path &file)
{
    switch (errorNumber) {
    case ENOENT:
        return FileError(kFileNotFound, file.string());
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return FileError(kFileAccessDenied, file.string());
    case ENOSPC:
    case EDQUOT:
        return FileError(kDiskFull, file.string());
    default:
        return FileError("I/O error " + std::to_string(errorNumber), file.string());
    }
}

std::string fileErrorText(const FileError &error)
{
    if (error.file().empty())
        return error.what();
    return "'" + messageText(error.file()) + "': " + error.what();
}

namespace {

// The file opened for reading only, once it is known to be a regular file. Opening does not
// wait (a FIFO with no writer would wait for one), and the opened file itself is checked, so
// nothing can swap the name between the check and the read.
Descriptor openRegularFile(const std::filesystem::path &path)
{
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        const int openError = errno;
        struct stat status {};
        // A socket, or a device without its driver, cannot be opened at all.
        if ((openError == ENXIO || openError == ENODEV) && ::stat(path.c_str(), &status) == 0 &&
            !S_ISREG(status.st_mode))
            notRegularFile(path);
        fail(openError, path);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        fail(errno, path);
    if (S_ISDIR(status.st_mode))
        fail(EISDIR, path);
    if (!S_ISREG(status.st_mode))
        notRegularFile(path);
    return file;
}

// Reads into `bytes` until it is full or the file ends; the number of bytes read.
std::size_t readInto(Descriptor &file, std::span<std::uint8_t> bytes,
                     const std::filesystem::path &path)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(errno, path);
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

} // namespace

std::vector<std::uint8_t> readFileStart(const std::filesystem::path &path, std::size_t size)
{
    Descriptor file = openRegularFile(path);
    std::vector<std::uint8_t> bytes(size);
    if (readInto(file, bytes, path) < size)
        throw FileError(kReadBeyondEndOfFile, path.string());
    return bytes;
}

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path &path, std::size_t sizeLimit)
{
    Descriptor file = openRegularFile(path);
    // Room for what the file holds now, and one byte beyond the limit, which tells a file of
    // exactly the limit from a longer one; a file that grows while it is read is read on.
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        fail(errno, path);
    const std::size_t limit = sizeLimit + 1;
    std::vector<std::uint8_t> bytes(
        std::min(limit, static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)) + 1));
    std::size_t done = 0;
    for (;;) {
        done += readInto(file, std::span(bytes).subspan(done), path);
        if (done < bytes.size() || bytes.size() == limit)
            break;
        bytes.resize(std::min(limit, bytes.size() * 2));
    }
    bytes.resize(done);
    if (bytes.size() > sizeLimit)
        throw FileError("'" + messageText(path.string())
                        + "' is too large to read: it holds more "
                          "than "
                        + std::to_string(sizeLimit) + " bytes.");
    return bytes;
}

FolderLock::FolderLock(const std::filesystem::path &file)
{
    const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".")
                                                                    : file.parent_path();
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return; // no folder to hold: the file's own read or write says why
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            // A file system without locks: the change goes on without one, as it always did.
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_); // closing lets the lock go
}

void replaceFiles(std::span<const FileWrite> files, std::span<const std::filesystem::path> inputs)
{
    std::vector<FileIdentity> inputIdentities;
    for (const std::filesystem::path &input : inputs)
        inputIdentities.push_back(identify(input));
    std::vector<Target> targets;
    targets.reserve(files.size());
    for (const FileWrite &write : files) {
        Target target = checkTarget(write);
        for (const Target &earlier : targets) {
            if (!target.identity.sameAs(earlier.identity))
                continue;
            if (earlier.write->path == write.path)
                throw FileError("'" + messageText(write.path.string()) + "' is written twice");
            throw FileError("'" + messageText(earlier.write->path.string()) + "' and '"
                            + messageText(write.path.string()) + "' are one file, written twice");
        }
        for (const FileIdentity &input : inputIdentities) {
            if (target.identity.sameAs(input))
                throw FileError("'" + messageText(write.path.string())
                                + "' is one of the command's inputs");
        }
        targets.push_back(std::move(target));
    }

    std::vector<std::unique_ptr<Written>> written;
    written.reserve(targets.size());
    for (const Target &target : targets)
        written.push_back(writeTemporary(target));

    // Each rename replaces one file at once. They are not one step together: should a rename
    // fail after another succeeded (only a change to the folders since the checks can make it),
    // the files renamed so far stay replaced. A replaced file that had other hard links leaves
    // them with the old content, as the rename gives the name a new file.
    for (const auto &file : written) {
        if (::rename(file->temporary.path().c_str(), file->target->path.c_str()) != 0)
            fail(errno, file->target->write->path);
        file->temporary.release();
    }

    // Makes the renames themselves durable; the files are already complete whether or not this
    // works.
    for (const Target &target : targets) {
        Descriptor folder(::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() >= 0)
            ::fsync(folder.get());
    }
}

void replaceFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes)
{
    const FileWrite write{path, bytes};
    replaceFiles(std::span(&write, 1));
}

} // namespace kelvara
