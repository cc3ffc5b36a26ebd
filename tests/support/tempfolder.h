#pragma once
// A GoogleTest fixture with a folder of its own under the system's temporary folder, removed
// with everything in it after the test, and small helpers for the files in it.

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace kelvara::test {

class TempFolderTest : public ::testing::Test {
protected:
    using Bytes = std::vector<std::uint8_t>;

    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelvara-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }

    // A test may have locked a folder of its own: it is opened again so everything goes.
    void TearDown() override
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(folder_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec) && !it->is_symlink(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(folder_, ec);
    }

    std::filesystem::path path(const std::string &name) const { return folder_ / name; }

    std::filesystem::path writeFile(const std::string &name, const Bytes &bytes) const
    {
        const std::filesystem::path file = path(name);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    static Bytes readFile(const std::filesystem::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names in the folder, sorted.
    std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every name under the folder, sub-folders included, sorted: a stray temporary shows
    // wherever it was left.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(folder_))
            names.push_back(entry.path().lexically_relative(folder_).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs `work` with the process's file-size limit at `bytes`: a write beyond it fails with
    // "I/O error 27" (EFBIG), as a full disk fails a write partway. The limit is restored
    // however `work` ends.
    static void withFileSizeLimit(rlim_t bytes, const std::function<void()> &work)
    {
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto savedHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        struct Restore {
            rlimit limit;
            sighandler_t handler;
            ~Restore()
            {
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::signal(SIGXFSZ, handler);
            }
        } restore{saved, savedHandler};
        work();
    }

    std::filesystem::path folder_;
};

} // namespace kelvara::test
