// The program's modules are checked before they are loaded: a copy cut short, which the loader
// would map and then fault on with a bus error, is refused in the loader's own words.

#include "core/modulefile.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace kelvara {
namespace {

namespace fs = std::filesystem;

class ModuleFile : public test::TempFolderTest {};

TEST_F(ModuleFile, ACopyCutShortIsRefusedBeforeItIsLoaded)
{
    std::ifstream module(KELVARA_TEST_MODULE, std::ios::binary);
    const Bytes whole{std::istreambuf_iterator<char>(module), {}};
    ASSERT_GT(whole.size(), std::size_t{64 * 1024});
    const struct {
        const char *name;
        std::size_t size;
        bool refused;
    } rows[] = {
        {"the whole module", whole.size(), false},
        {"cut to 64 KiB", 64 * 1024, true},
        {"cut inside its program headers", 100, true},
        {"cut inside its ELF header", 10, true},
        {"empty", 0, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path copy = writeFile(std::string("copy-") + std::to_string(row.size) + ".so",
                                        Bytes(whole.begin(), whole.begin() + row.size));
        const std::string refusal = row.refused ? copy.string() + ": file too short" : "";
        EXPECT_EQ(moduleFileFault(copy), refusal);
        std::string failure;
        void *loaded = openModule(copy, failure);
        EXPECT_EQ(loaded != nullptr, !row.refused) << failure;
        EXPECT_EQ(failure, refusal);
    }
}

// A FIFO in the module's place is refused at once, in words: opening it, or loading it, would
// wait for a writer for ever.
TEST_F(ModuleFile, AFifoIsRefusedWithoutWaiting)
{
    const fs::path fifo = path("windows.so");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(moduleFileFault(fifo), fifo.string() + ": not a regular file");
    std::string failure;
    EXPECT_EQ(openModule(fifo, failure), nullptr);
    EXPECT_EQ(failure, fifo.string() + ": not a regular file");
}

// What is no ELF file at all the loader refuses by itself, in the same form.
TEST_F(ModuleFile, ATextFileIsTheLoadersToRefuse)
{
    // Longer than an ELF header, which a shorter file is refused for before its kind is known.
    const std::string text(200, 'x');
    const fs::path file = writeFile("text.so", Bytes(text.begin(), text.end()));
    EXPECT_EQ(moduleFileFault(file), "");
    std::string failure;
    EXPECT_EQ(openModule(file, failure), nullptr);
    EXPECT_EQ(failure.rfind(file.string() + ": ", 0), 0u) << failure;
}

} // namespace
} // namespace kelvara
