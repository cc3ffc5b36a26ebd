// Whole-file reads and writes on real files in a temporary folder: only regular files are read
// or replaced, nothing ever waits on a special file, a command's files are written all or none,
// and a replaced file keeps its owner, group and permissions.

#include "core/errors.h"
#include "core/fileio.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const Bytes kOld(40, 0x11);
const Bytes kNew(30, 0x22);

bool runningAsRoot() { return ::geteuid() == 0; }

std::string errorOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const FileError &error) {
        return error.what();
    }
    return "no error";
}

std::string quoted(const fs::path &path) { return "'" + path.string() + "'"; }

class FileIo : public test::TempFolderTest {
protected:
    fs::path makeFifo(const std::string &name) const
    {
        const fs::path file = path(name);
        EXPECT_EQ(::mkfifo(file.c_str(), 0666), 0);
        return file;
    }

    // A socket bound to a path; the descriptor stays open for the test's lifetime.
    fs::path makeSocket(const std::string &name)
    {
        const fs::path file = path(name);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        EXPECT_LT(file.string().size(), sizeof address.sun_path);
        file.string().copy(address.sun_path, sizeof address.sun_path - 1);
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_GE(socket_, 0);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        return file;
    }

    ~FileIo() override
    {
        if (socket_ >= 0)
            ::close(socket_);
    }

    int socket_ = -1;
};

// A FIFO with no writer would block a plain open for ever: these rows would then time out.
TEST_F(FileIo, SpecialFilesAreRefusedOnReadingAndSavingWithoutWaiting)
{
    const fs::path fifo = makeFifo("pipe.mot");
    const fs::path socket = makeSocket("socket.mot");
    const fs::path folder = path("folder.mot");
    fs::create_directory(folder);
    // A device node of our own when allowed (the superuser), so a faulty save cannot touch /dev.
    const fs::path device = path("null.mot");
    const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;

    const struct {
        const char *name;
        fs::path path;
        std::string readError, saveError;
    } rows[] = {
        {"FIFO", fifo, quoted(fifo) + " is not a regular file",
         quoted(fifo) + " is not a regular file"},
        {"socket", socket, quoted(socket) + " is not a regular file",
         quoted(socket) + " is not a regular file"},
        {"folder", folder, "File access denied", "File access denied"},
        {"device made here", device, quoted(device) + " is not a regular file",
         quoted(device) + " is not a regular file"},
        {"null device", "/dev/null", "'/dev/null' is not a regular file", ""},
        {"zero device", "/dev/zero", "'/dev/zero' is not a regular file", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.path == device && !haveDevice)
            continue;
        EXPECT_EQ(errorOf([&] { readFileStart(row.path, 4); }), row.readError);
        EXPECT_EQ(errorOf([&] { readWholeFile(row.path, 4); }), row.readError);
        if (row.saveError.empty())
            continue;
        const auto kind = fs::symlink_status(row.path).type();
        EXPECT_EQ(errorOf([&] { replaceFile(row.path, kNew); }), row.saveError);
        EXPECT_EQ(fs::symlink_status(row.path).type(), kind);
    }
    const std::vector<std::string> expected =
        haveDevice ? std::vector<std::string>{"folder.mot", "null.mot", "pipe.mot", "socket.mot"}
                   : std::vector<std::string>{"folder.mot", "pipe.mot", "socket.mot"};
    EXPECT_EQ(entries(), expected);
}

// A runtime text says what went wrong, not with which file: the error carries the file, which
// fileErrorText puts before the text; a text that names its file already carries none.
TEST_F(FileIo, RuntimeTextsCarryTheirFile)
{
    const fs::path folder = path("folder.mot");
    fs::create_directory(folder);
    const fs::path missing = path("missing") / "x.mot";
    const fs::path shortFile = writeFile("short.mot", kOld);
    const fs::path fifo = makeFifo("pipe.mot");
    const struct {
        const char *name;
        std::function<void()> operation;
        std::string text;
        fs::path file;
    } rows[] = {
        {"reading a folder", [&] { readFileStart(folder, 4); }, "File access denied", folder},
        {"reading a file that is not there", [&] { readWholeFile(missing, 4); }, "File not found",
         missing},
        {"reading past the end", [&] { readFileStart(shortFile, 100); }, "Read beyond end of file",
         shortFile},
        {"saving onto a folder", [&] { replaceFile(folder, kNew); }, "File access denied", folder},
        {"saving into a folder that is not there", [&] { replaceFile(missing, kNew); },
         "File not found", missing},
        {"a FIFO, named by its text",
         [&] { readFileStart(fifo, 4); },
         quoted(fifo) + " is not a regular file",
         {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.operation();
            ADD_FAILURE() << "no error";
        } catch (const FileError &error) {
            EXPECT_EQ(error.what(), row.text);
            EXPECT_EQ(error.file(), row.file.string());
            EXPECT_EQ(fileErrorText(error),
                      row.file.empty() ? row.text : quoted(row.file) + ": " + row.text);
        }
    }
}

// A whole file is read up to its limit and no further: one byte more refuses it.
TEST_F(FileIo, AWholeFileIsReadUpToItsLimit)
{
    const struct {
        const char *name;
        std::size_t size;
        std::size_t limit;
        bool read;
    } rows[] = {
        {"empty", 0, 10, true},          {"below the limit", 9, 10, true},
        {"at the limit", 10, 10, true},  {"one byte over", 11, 10, false},
        {"far over", 100000, 10, false}, {"nothing allowed, nothing there", 0, 0, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Bytes bytes(row.size);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7);
        const fs::path file = writeFile("table.csv", bytes);
        if (row.read) {
            EXPECT_EQ(readWholeFile(file, row.limit), bytes);
        } else {
            EXPECT_EQ(errorOf([&] { readWholeFile(file, row.limit); }),
                      quoted(file) + " is too large to read: it holds more than "
                          + std::to_string(row.limit) + " bytes.");
        }
    }
    EXPECT_EQ(errorOf([&] { readWholeFile(path("missing.csv"), 10); }), "File not found");
}

// One rule for links, live or dangling: the bytes go to the file the link names.
TEST_F(FileIo, SavingThroughALinkWritesTheFileItNamesAndKeepsTheLink)
{
    fs::create_directory(path("sub"));
    writeFile("live.mot", kOld);
    const struct {
        const char *link, *names, *written;
        std::vector<std::string> entries;
    } rows[] = {
        {"live link", "live.mot", "live.mot", {"live link", "live.mot", "sub"}},
        {"dangling link", "made.mot", "made.mot", {"dangling link", "live.mot", "made.mot", "sub"}},
        {"dangling link into a folder", "sub/made.mot", "sub/made.mot",
         {"dangling link into a folder", "live.mot", "made.mot", "sub", "sub/made.mot"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.link);
        fs::create_symlink(row.names, path(row.link));
        replaceFile(path(row.link), kNew);
        EXPECT_TRUE(fs::is_symlink(path(row.link)));
        EXPECT_EQ(readFile(path(row.written)), kNew);
        EXPECT_EQ(readFileStart(path(row.link), kNew.size()), kNew);
        EXPECT_EQ(entries(), row.entries);
        fs::remove(path(row.link));
    }
    fs::create_symlink("absent/made.mot", path("into nothing"));
    EXPECT_EQ(errorOf([&] { replaceFile(path("into nothing"), kNew); }), "File not found");
}

// The temporary's name does not grow with the target's, so every name the folder takes saves.
TEST_F(FileIo, NamesUpToTheLongestTheFolderTakesSaveAndReadBack)
{
    for (const std::size_t length : {241u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'm') + ".mot";
        replaceFile(path(name), kNew);
        EXPECT_EQ(readFileStart(path(name), kNew.size()), kNew);
        replaceFile(path(name), kOld);
        EXPECT_EQ(readFileStart(path(name), kOld.size()), kOld);
        EXPECT_EQ(entries(), std::vector<std::string>{name});
        fs::remove(path(name));
    }
}

TEST_F(FileIo, AllFilesOfACommandAreWritten)
{
    writeFile("first.mot", kOld);
    const Bytes second(300, 0x33);
    const FileWrite writes[] = {{path("first.mot"), kNew}, {path("second.png"), second}};
    const fs::path inputs[] = {path("in.mot")};
    replaceFiles(writes, inputs);
    EXPECT_EQ(readFile(path("first.mot")), kNew);
    EXPECT_EQ(readFile(path("second.png")), second);
    EXPECT_EQ(entries(), (std::vector<std::string>{"first.mot", "second.png"}));
}

// Each row fails on its last target: the first, existing one keeps its old content, and no
// new file or temporary is left anywhere.
TEST_F(FileIo, AFailingTargetLeavesEveryFileAsItWas)
{
    const fs::path first = writeFile("first.mot", kOld);
    writeFile("in.mot", kOld);
    makeFifo("pipe.mot");
    fs::create_directory(path("sub"));
    fs::create_symlink("first.mot", path("link.mot"));
    fs::create_hard_link(first, path("hard.mot"));
    fs::create_symlink("in.mot", path("in link.mot"));
    fs::create_symlink("loop.mot", path("loop.mot"));
    const std::vector<std::string> before = entries();

    const fs::path spelledOtherwise = folder_ / "sub" / ".." / "first.mot";
    const struct {
        const char *name;
        std::vector<fs::path> targets, inputs;
        std::string error;
    } rows[] = {
        {"second folder missing", {first, path("absent/second.png")}, {}, "File not found"},
        {"second target a FIFO", {first, path("pipe.mot")}, {},
         quoted(path("pipe.mot")) + " is not a regular file"},
        {"second target a folder", {first, path("sub")}, {}, "File access denied"},
        {"second target a link loop", {first, path("loop.mot")}, {},
         quoted(path("loop.mot")) + " is a symbolic link that leads back to itself"},
        {"same path twice", {first, first}, {}, quoted(first) + " is written twice"},
        {"same file spelled otherwise", {first, spelledOtherwise}, {},
         quoted(first) + " and " + quoted(spelledOtherwise) + " are one file, written twice"},
        {"same file through a link", {first, path("link.mot")}, {},
         quoted(first) + " and " + quoted(path("link.mot")) + " are one file, written twice"},
        {"same file through a hard link", {first, path("hard.mot")}, {},
         quoted(first) + " and " + quoted(path("hard.mot")) + " are one file, written twice"},
        {"new file twice", {first, path("new.png"), path("new.png")}, {},
         quoted(path("new.png")) + " is written twice"},
        {"output onto an input", {first, path("in.mot")}, {path("in.mot")},
         quoted(path("in.mot")) + " is one of the command's inputs"},
        {"output onto an input spelled otherwise", {first, path("in.mot")},
         {folder_ / "sub" / ".." / "in.mot"},
         quoted(path("in.mot")) + " is one of the command's inputs"},
        {"output onto an input through a link", {first, path("in link.mot")}, {path("in.mot")},
         quoted(path("in link.mot")) + " is one of the command's inputs"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<FileWrite> writes;
        for (const fs::path &target : row.targets)
            writes.push_back({target, kNew});
        EXPECT_EQ(errorOf([&] { replaceFiles(writes, row.inputs); }), row.error);
        EXPECT_EQ(readFile(first), kOld);
        EXPECT_EQ(entries(), before);
    }
}

// A file that does not exist yet is one file however it is spelled: relative with and without
// "./", absolute, through "..", or through a linked folder. The check runs before anything is
// written, so no spelling leaves one output in place of two.
TEST_F(FileIo, ANewFileUnderTwoSpellingsIsRefused)
{
    fs::create_directory(path("sub"));
    fs::create_directory_symlink(folder_, path("sub/back"));
    const fs::path working = fs::current_path();
    fs::current_path(folder_);
    const struct {
        const char *name;
        fs::path first, second;
    } rows[] = {
        {"plain and dot", "a.mot", "./a.mot"},
        {"relative and absolute", "a.mot", folder_ / "a.mot"},
        {"through a parent", "a.mot", "sub/../a.mot"},
        {"through a linked folder", folder_ / "a.mot", "sub/back/a.mot"},
        {"relative through a linked folder", "./a.mot", "sub/back/./a.mot"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const FileWrite writes[] = {{row.first, kNew}, {row.second, kOld}};
        EXPECT_EQ(errorOf([&] { replaceFiles(writes); }), quoted(row.first) + " and "
                                                              + quoted(row.second)
                                                              + " are one file, written twice");
        EXPECT_FALSE(fs::exists(path("a.mot")));
        EXPECT_EQ(entries(), (std::vector<std::string>{"sub", "sub/back"}));
    }
    // Two new files of one folder are two files.
    const FileWrite two[] = {{"a.mot", kNew}, {"./b.mot", kOld}};
    replaceFiles(two);
    fs::current_path(working);
    EXPECT_EQ(readFile(path("a.mot")), kNew);
    EXPECT_EQ(readFile(path("b.mot")), kOld);
}

// A name that stands for an open descriptor leads to a pipe, a terminal or a file the shell
// opened; none of them can be replaced as a file is, so each is refused and nothing is written.
TEST_F(FileIo, ANameOfAnOpenStreamIsRefused)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const fs::path regular = writeFile("open.pdf", kOld);
    const int opened = ::open(regular.c_str(), O_RDONLY);
    ASSERT_GE(opened, 0);
    const std::string pipeName = "/proc/self/fd/" + std::to_string(ends[1]);
    const std::string fileName = "/dev/fd/" + std::to_string(opened);
    for (const std::string &name : {std::string("/dev/stdout"), pipeName, fileName}) {
        SCOPED_TRACE(name);
        const FileWrite writes[] = {{path("first.pdf"), kNew}, {name, kNew}};
        EXPECT_EQ(errorOf([&] { replaceFiles(writes); }),
                  "'" + name
                      + "' names an open stream, not a file: give the name of a file to "
                        "write");
        EXPECT_EQ(readFile(regular), kOld);
        EXPECT_EQ(entries(), (std::vector<std::string>{"open.pdf"}));
    }
    ::close(opened);
    ::close(ends[0]);
    ::close(ends[1]);
}

// The file-size limit makes the last file's write fail partway, as a full disk would, after the
// first file's temporary is complete.
TEST_F(FileIo, AWriteFailingPartwayReplacesNoFile)
{
    const fs::path first = writeFile("first.mot", kOld);
    const Bytes large(1000, 0x44);
    const FileWrite writes[] = {{first, kNew}, {path("large.png"), large}};

    std::string error;
    withFileSizeLimit(100, [&] { error = errorOf([&] { replaceFiles(writes); }); });

    EXPECT_EQ(error, "I/O error " + std::to_string(EFBIG));
    EXPECT_EQ(readFile(first), kOld);
    EXPECT_EQ(entries(), std::vector<std::string>{"first.mot"});
}

// Owners can only be given away by the superuser: the files are made as root, and the rows
// marked so save as an ordinary user in a child process.
TEST_F(FileIo, AReplacedFileKeepsItsOwnerGroupAndMode)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "only the superuser can make files of other owners";
    fs::permissions(folder_, fs::perms::all); // the ordinary user's save writes here too
    const uid_t other = 4321, user = 1234;
    const struct {
        const char *name;
        uid_t owner;
        mode_t mode;
        bool savedByUser;
        uid_t keptOwner;
        mode_t keptMode;
    } rows[] = {
        {"plain, by root", other, 0640, false, other, 0640},
        {"set-user-ID, by root", other, 04755, false, other, 04755},
        {"set-group-ID, by root", other, 02750, false, other, 02750},
        {"set-IDs of the user, by the user", user, 06777, true, user, 06777},
        {"set-IDs of another, by the user: owner not kept", other, 06777, true, user, 0777},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path file = writeFile("tool.mot", kOld);
        ASSERT_EQ(::chown(file.c_str(), row.owner, row.owner), 0);
        ASSERT_EQ(::chmod(file.c_str(), row.mode), 0);

        if (row.savedByUser) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
                    ::_exit(2);
                try {
                    replaceFile(file, kNew);
                } catch (const Error &) {
                    ::_exit(1);
                }
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 0);
        } else {
            replaceFile(file, kNew);
        }

        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(readFile(file), kNew);
        EXPECT_EQ(after.st_uid, row.keptOwner);
        EXPECT_EQ(after.st_gid, row.keptOwner);
        EXPECT_EQ(after.st_mode & 07777, row.keptMode);
        EXPECT_EQ(entries(), std::vector<std::string>{"tool.mot"});
        fs::remove(file);
    }
}

} // namespace
} // namespace kelvara
