// The motor and load data file readers on any bytes: a record either reads or is refused with
// a FileContentError, and whatever reads can be written again and reads back the same. The
// file-level open functions read the same data from a file holding the bytes, and refuse a
// file shorter than one record. No control character from the bytes reaches a message: not in
// a refusal, whose file name is taken from the record's unused bytes, nor in the conversion
// error of a box text that is not a number, which quotes the text whole.

#include "fuzzcheck.h"

#include "core/errors.h"
#include "core/numbertext.h"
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
        expectNoControlCharacter(e.what(), "a record's refusal");
        return {std::nullopt, e.what()};
    }
}

// A box text as the window converts it: a refusal quotes the text with its control characters
// escaped, so the quote is never shorter than the text and the message is never cut.
template <class Convert>
void convertBoxText(const std::string &text, Convert convert, std::string_view what)
{
    try {
        convert(text);
    } catch (const ConvertError &e) {
        const std::string message = e.what();
        expectNoControlCharacter(message, "a box text's conversion error");
        const std::string tail = "' is not a valid " + std::string(what) + " value";
        expect(message.size() >= text.size() + 1 + tail.size() && message.front() == '\''
                   && message.ends_with(tail),
               "the conversion error of " + fuzz::quoted(text) + " reads "
                   + fuzz::quoted(message));
    }
}

void convertBoxTexts(const CurveTexts &texts)
{
    for (const std::string &text : texts)
        convertBoxText(text, [](const std::string &t) { readReal(t); }, "floating point");
}

void convertMotorTexts(const MotorData &data)
{
    for (const std::string *text : {&data.Power, &data.fullLoadCurrent})
        convertBoxText(*text, [](const std::string &t) { readReal(t); }, "floating point");
    convertBoxText(data.frequency, [](const std::string &t) { readInteger(t); }, "integer");
    convertBoxTexts(data.currents);
    convertBoxTexts(data.torques);
}

// The record's unused bytes, any of them, as the name of the file it came from.
template <std::size_t Size>
std::string unusedBytesAsName(const std::array<std::uint8_t, Size> &record, std::size_t from)
{
    return std::string(record.begin() + static_cast<std::ptrdiff_t>(from), record.end());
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
        // The refusal, then the file's size beside the size of a record.
        const std::string message = e.what();
        expect(size < recordSize && message.starts_with(kReadBeyondEndOfFile)
                   && message.find(" holds " + std::to_string(size)
                                   + (size == 1 ? " byte; " : " bytes; "))
                          != std::string::npos
                   && message.ends_with(" holds " + std::to_string(recordSize) + "."),
               "unexpected file error: " + message);
    }
}

} // namespace
} // namespace kelvara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kelvara;
    using namespace kelvara::fuzz;

    const auto motorRecord = padded<kMotorRecordSize>(data, size);
    const std::string motorName = unusedBytesAsName(motorRecord, 212);
    const auto motor =
        outcomeOf<MotorData>([&] { return readMotorRecord(motorRecord, motorName); });
    if (motor.data) {
        motorRoundTrip(*motor.data);
        convertMotorTexts(*motor.data);
    }

    const auto loadRecord = padded<kLoadRecordSize>(data, size);
    const std::string loadName = unusedBytesAsName(loadRecord, 92);
    const auto load = outcomeOf<LoadData>([&] { return readLoadRecord(loadRecord, loadName); });
    if (load.data) {
        loadRoundTrip(*load.data);
        convertBoxTexts(load.data->torques);
    }

    compareWithFile(data, size, kMotorRecordSize, motor,
                    [](const std::filesystem::path &p) { return openMotorFile(p); });
    compareWithFile(data, size, kLoadRecordSize, load,
                    [](const std::filesystem::path &p) { return openLoadFile(p); });
    return 0;
}
