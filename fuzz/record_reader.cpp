// The motor and load data file readers on any bytes: a record either reads or is refused with
// a FileContentError, and whatever reads can be written again and reads back the same. The
// file-level open functions read the same data from a file holding the bytes, and refuse a
// file shorter than one record.

#include "fuzzcheck.h"

#include "core/errors.h"
#include "motor/motorfiles.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace kelvara::fuzz {
namespace {

namespace fs = std::filesystem;

template <std::size_t Size>
std::array<std::uint8_t, Size> padded(const std::uint8_t *data, std::size_t size)
{
    std::array<std::uint8_t, Size> record{};
    std::copy_n(data, std::min(size, Size), record.begin());
    return record;
}

// The result of reading: the data, or the refusal's text.
template <class Data>
struct Outcome {
    std::optional<Data> data;
    std::string error;
    bool operator==(const Outcome &) const = default;
};

template <class Data, class Read>
Outcome<Data> outcomeOf(Read read)
{
    try {
        return {read(), ""};
    } catch (const FileContentError &e) {
        return {std::nullopt, e.what()};
    }
}

void motorRoundTrip(const MotorData &read)
{
    MotorData data = read;
    if (!data.poles) {
        // A pole count without a button is read as none chosen, which cannot be saved.
        try {
            writeMotorRecord(data);
            fail("a motor without a pole count was written");
        } catch (const FileContentError &) {
        }
        data.poles = 4;
    }
    const MotorRecord written = writeMotorRecord(data);
    expect(readMotorRecord(written, "again") == data, "a motor record reads back changed");
}

void loadRoundTrip(const LoadData &data)
{
    const LoadRecord written = writeLoadRecord(data);
    expect(readLoadRecord(written, "again") == data, "a load record reads back changed");
}

// One file per process, removed when the run ends normally.
const fs::path &scratchFile()
{
    static const struct Scratch {
        fs::path path =
            fs::temp_directory_path() / ("kelvara-fuzz-record-" + std::to_string(::getpid()));
        ~Scratch()
        {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    } scratch;
    return scratch.path;
}

template <class Data, class Open>
void compareWithFile(const std::uint8_t *data, std::size_t size, std::size_t recordSize,
                     const Outcome<Data> &fromRecord, Open open)
{
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    try {
        const Outcome<Data> fromFile = outcomeOf<Data>([&] { return open(scratchFile()); });
        expect(size >= recordSize, "a file shorter than one record was read");
        // The refusal names the file instead of the record's name, so only the data compare.
        expect(fromFile.data == fromRecord.data, "the file reads differently from its record");
    } catch (const FileError &e) {
        expect(size < recordSize && std::string(e.what()) == kReadBeyondEndOfFile,
               std::string("unexpected file error: ") + e.what());
    }
}

} // namespace
} // namespace kelvara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kelvara;
    using namespace kelvara::fuzz;

    const auto motorRecord = padded<kMotorRecordSize>(data, size);
    const auto motor =
        outcomeOf<MotorData>([&] { return readMotorRecord(motorRecord, "fuzz.mot"); });
    if (motor.data)
        motorRoundTrip(*motor.data);

    const auto loadRecord = padded<kLoadRecordSize>(data, size);
    const auto load = outcomeOf<LoadData>([&] { return readLoadRecord(loadRecord, "fuzz.lod"); });
    if (load.data)
        loadRoundTrip(*load.data);

    compareWithFile(data, size, kMotorRecordSize, motor,
                    [](const std::filesystem::path &p) { return openMotorFile(p); });
    compareWithFile(data, size, kLoadRecordSize, load,
                    [](const std::filesystem::path &p) { return openLoadFile(p); });
    return 0;
}
