/*
 * Packs the motor window's boxes into fixed-size little-endian records, unpacks them, and carries
 * records to and from files. RecordWriter zero-fills a record and stores each text as a length
 * byte followed by its Windows-1252 bytes, each unit index or pole count as a four-byte integer,
 * and each curve as ten eight-byte slots. RecordReader reads the same offsets back. Writing
 * refuses anything a field cannot hold, while reading shortens over-long lengths and refuses only
 * unit indexes outside their lists. openRecord wraps both open functions, so a short or refused
 * file reports its size against the record size.
 */
#include "motor/motorfiles.h"

#include "core/fileio.h"
#include "core/messagetext.h"
#include "core/windows1252.h"

#include <algorithm>
#include <vector>

namespace kelvara {
namespace {

// With kValueTextLength at 7, a slot is the length byte plus seven character bytes, so row n of a
// curve starts 8·n bytes after its first slot.
constexpr std::size_t kSlotSize = 8; // one text of kValueTextLength characters and its length

namespace motor {
// Byte offsets of the motor record's fields. Each curve takes eleven slots, though only ten are
// written. The current curve spans 32 to 120, with its last slot left zero, so the torque unit
// follows at 120. The torques end at 212, and the rest of the 288 bytes stays zero.
constexpr std::size_t Power = 0;
constexpr std::size_t PowerUnit = 8;
constexpr std::size_t Poles = 12;
constexpr std::size_t Frequency = 16;
constexpr std::size_t FullLoadCurrent = 19;
constexpr std::size_t CurrentUnit = 28;
constexpr std::size_t Currents = 32;
constexpr std::size_t TorqueUnit = 120;
constexpr std::size_t Torques = 124;
} // namespace motor

namespace load {
// Load record offsets: the unit index, then the torque curve's eleven slots from 4 to 92. Every
// byte after them stays zero.
constexpr std::size_t TorqueUnit = 0;
constexpr std::size_t Torques = 4;
} // namespace load

// Room for "KW" or "HP".
constexpr std::size_t kPowerUnitLength = 2;

// Writing refuses a count outside kPoleCounts; reading turns one into no choice.
bool isPoleCount(int poles)
{
    return std::find(kPoleCounts.begin(), kPoleCounts.end(), poles) != kPoleCounts.end();
}

// Names a curve box in messages: row 3 of "DOL torque" gives "DOL torque at 30 %".
std::string rowName(std::string_view column, std::size_t row)
{
    return std::string(column) + " at " + std::to_string(row * 10) + " %";
}

// Fills one record in place through the span it is given. A refusal throws part way through, and
// the half-filled record goes with the unwinding caller.
class RecordWriter {
public:
    RecordWriter(std::span<std::uint8_t> record, std::string_view fileKind)
        : record_(record), fileKind_(fileKind)
    {
        // Zeroing first is what leaves unused bytes, the tail of each short text and the eleventh
        // curve slots as zero.
        std::fill(record_.begin(), record_.end(), std::uint8_t{0});
    }

    void text(std::size_t offset, std::size_t capacity, std::string_view utf8,
              std::string_view box)
    {
        // The capacity is checked on the converted bytes, one per character in Windows-1252, so
        // "12.5" takes four of the seven bytes.
        const Windows1252Text converted = toWindows1252(utf8);
        if (!converted.refused.empty())
            refuse(box, utf8,
                   "it cannot hold the character '" + messageText(converted.refused) + "'.");
        if (converted.bytes.size() > capacity)
            refuse(box, utf8, std::to_string(capacity) + " characters at most.");
        // Length byte first, then the text at offset + 1: a field of capacity c takes c + 1 bytes.
        record_[offset] = static_cast<std::uint8_t>(converted.bytes.size());
        std::copy(converted.bytes.begin(), converted.bytes.end(), record_.begin() + offset + 1);
    }

    void curve(std::size_t offset, const CurveTexts &texts, std::string_view column)
    {
        for (std::size_t row = 0; row < texts.size(); ++row)
            text(offset + row * kSlotSize, kValueTextLength, texts[row], rowName(column, row));
    }

    // Little-endian: 2 is written 02 00 00 00. A negative value goes in as its two's-complement
    // bits, so -1 is FF FF FF FF.
    void int32(std::size_t offset, int value)
    {
        const auto bits = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < 4; ++i)
            record_[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }

    // An index outside 0 to count − 1 is refused before anything is written at its offset.
    void unitIndex(std::size_t offset, int index, int count, std::string_view unit)
    {
        if (index < 0 || index >= count)
            throw FileContentError("The " + std::string(unit) + " " + std::to_string(index) +
                                   " is unknown to the " + std::string(fileKind_) +
                                   " data file.");
        int32(offset, index);
    }

private:
    [[noreturn]] void refuse(std::string_view box, std::string_view text,
                             const std::string &reason) const
    {
        throw FileContentError("The " + std::string(box) + " '" + shortMessageText(text)
                               + "' does not fit the " + std::string(fileKind_)
                               + " data file: " + reason);
    }

    std::span<std::uint8_t> record_;
    std::string_view fileKind_;
};

// Reads fields at the writer's offsets. It throws only for unit indexes, so a damaged text comes
// back as whatever its bytes hold.
class RecordReader {
public:
    RecordReader(std::span<const std::uint8_t> record, std::string_view fileName,
                 std::string_view fileKind)
        : record_(record), fileName_(fileName), fileKind_(fileKind)
    {
    }

    std::string bytes(std::size_t offset, std::size_t capacity) const
    {
        // A length byte larger than the capacity, say 200 in a seven-byte field, reads as 7, so a
        // field never spills into the next one.
        const std::size_t length = std::min<std::size_t>(record_[offset], capacity);
        const auto first = record_.begin() + static_cast<std::ptrdiff_t>(offset + 1);
        return std::string(first, first + static_cast<std::ptrdiff_t>(length));
    }

    std::string text(std::size_t offset, std::size_t capacity) const
    {
        // Converted back from Windows-1252, the writer's character set.
        return fromWindows1252(bytes(offset, capacity));
    }

    CurveTexts curve(std::size_t offset) const
    {
        CurveTexts texts;
        for (std::size_t row = 0; row < texts.size(); ++row)
            texts[row] = text(offset + row * kSlotSize, kValueTextLength);
        return texts;
    }

    int int32(std::size_t offset) const
    {
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(record_[offset + i]) << (8 * i);
        // The cast back to int32_t turns FF FF FF FF into -1, so a negative index reaches the
        // range check as negative.
        return static_cast<std::int32_t>(bits);
    }

    int unitIndex(std::size_t offset, int count, std::string_view unit) const
    {
        const int index = int32(offset);
        if (index < 0 || index >= count)
            throw FileContentError("'" + messageText(fileName_) + "' is not a valid " +
                                   std::string(fileKind_) + " data file: " + std::string(unit) +
                                   " " + std::to_string(index) + " is unknown.");
        return index;
    }

private:
    std::span<const std::uint8_t> record_;
    std::string_view fileName_;
    std::string_view fileKind_;
};

} // namespace

// Fields are written in record order, and the first refusal stops the writing, so the message
// names the earliest box that does not fit.
MotorRecord writeMotorRecord(const MotorData &data)
{
    MotorRecord record;
    RecordWriter out(record, "motor");
    out.text(motor::Power, kValueTextLength, data.Power, "power");
    out.text(motor::PowerUnit, kPowerUnitLength, data.kilowatts ? "KW" : "HP", "power unit");
    // A pole count is required here, although reading accepts a record without one.
    if (!data.poles)
        throw FileContentError("No pole count is chosen for the motor data file.");
    if (!isPoleCount(*data.poles))
        throw FileContentError("The pole count " + std::to_string(*data.poles) +
                               " is unknown to the motor data file.");
    out.int32(motor::Poles, *data.poles);
    out.text(motor::Frequency, kFrequencyTextLength, data.frequency, "frequency");
    out.text(motor::FullLoadCurrent, kValueTextLength, data.fullLoadCurrent,
             "full-load current");
    out.unitIndex(motor::CurrentUnit, data.currentUnit, kCurrentUnitCount, "current unit");
    out.curve(motor::Currents, data.currents, "DOL current");
    out.unitIndex(motor::TorqueUnit, data.torqueUnit, kTorqueUnitCount, "torque unit");
    out.curve(motor::Torques, data.torques, "DOL torque");
    return record;
}

LoadRecord writeLoadRecord(const LoadData &data)
{
    LoadRecord record;
    RecordWriter out(record, "load");
    out.unitIndex(load::TorqueUnit, data.torqueUnit, kTorqueUnitCount, "load torque unit");
    out.curve(load::Torques, data.torques, "load torque");
    return record;
}

MotorData readMotorRecord(std::span<const std::uint8_t, kMotorRecordSize> record,
                          std::string_view fileName)
{
    const RecordReader in(record, fileName, "motor");
    MotorData data;
    data.Power = in.text(motor::Power, kValueTextLength);
    // Only the exact bytes "KW" mean kilowatts; any other unit text, an empty one included, reads
    // as horsepower.
    data.kilowatts = in.bytes(motor::PowerUnit, kPowerUnitLength) == "KW";
    const int poles = in.int32(motor::Poles);
    // An unknown pole count does not refuse the record. It opens with no pole count chosen, and
    // saving it again is refused until one is chosen.
    data.poles = isPoleCount(poles) ? std::optional<int>(poles) : std::nullopt;
    data.frequency = in.text(motor::Frequency, kFrequencyTextLength);
    data.fullLoadCurrent = in.text(motor::FullLoadCurrent, kValueTextLength);
    // The current unit is checked before the torque unit, so when both are out of range the
    // message names the current unit.
    data.currentUnit = in.unitIndex(motor::CurrentUnit, kCurrentUnitCount, "current unit");
    data.currents = in.curve(motor::Currents);
    data.torqueUnit = in.unitIndex(motor::TorqueUnit, kTorqueUnitCount, "torque unit");
    data.torques = in.curve(motor::Torques);
    return data;
}

LoadData readLoadRecord(std::span<const std::uint8_t, kLoadRecordSize> record,
                        std::string_view fileName)
{
    const RecordReader in(record, fileName, "load");
    LoadData data;
    data.torqueUnit = in.unitIndex(load::TorqueUnit, kTorqueUnitCount, "load torque unit");
    data.torques = in.curve(load::Torques);
    return data;
}

namespace {

// " 'fan.lod' holds 168 bytes; a motor file holds 288.": what a user needs to see that the file
// is of the other kind or cut short. Empty when the file has the size of its kind (or none can
// be found): then its size is no reason.
std::string sizeWords(const std::filesystem::path &path, std::size_t recordSize,
                      std::string_view kind)
{
    std::error_code error;
    // The error_code form keeps a missing or unreadable file from raising here; it just yields no
    // size words.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == recordSize)
        return {};
    return " '" + messageText(path.filename().string()) + "' holds " + std::to_string(size)
           + (size == 1 ? " byte" : " bytes") + "; a " + std::string(kind) + " file holds "
           + std::to_string(recordSize) + ".";
}

// Reads the first record of a data file with `read`. A file too short for a record, or whose
// record is not one of its kind, fails with its message and the file's size against the size of
// its kind, when the two differ.
template <std::size_t Size, class Read>
auto openRecord(const std::filesystem::path &path, std::string_view kind, Read read)
{
    try {
        // Only the first Size bytes are read, so a longer file opens from its start.
        const std::vector<std::uint8_t> bytes = readFileStart(path, Size);
        return read(std::span<const std::uint8_t, Size>(bytes.data(), Size));
    } catch (const FileError &error) {
        // Only the read-beyond-end failure gets the size words; any other file-system refusal
        // passes on unchanged.
        if (std::string_view(error.what()) != kReadBeyondEndOfFile)
            throw;
        throw FileError(std::string(kReadBeyondEndOfFile) + "." + sizeWords(path, Size, kind));
    } catch (const FileContentError &error) {
        // A 288-byte motor file opened as a load file has enough bytes, so only a refusal of its
        // record, such as a torque unit index outside the list, brings in the size words.
        const std::string more = sizeWords(path, Size, kind);
        if (more.empty())
            throw;
        throw FileContentError(error.what() + more);
    }
}

} // namespace

void saveMotorFile(const std::filesystem::path &path, const MotorData &data)
{
    // The record is built before replaceFile is called, so a refused box leaves the file on disk
    // as it was.
    replaceFile(path, writeMotorRecord(data));
}

MotorData openMotorFile(const std::filesystem::path &path)
{
    // The record is read under the path's full string, which is the name its refusals quote.
    return openRecord<kMotorRecordSize>(path, "motor", [&path](auto record) {
        return readMotorRecord(record, path.string());
    });
}

void saveLoadFile(const std::filesystem::path &path, const LoadData &data)
{
    replaceFile(path, writeLoadRecord(data));
}

LoadData openLoadFile(const std::filesystem::path &path)
{
    return openRecord<kLoadRecordSize>(path, "load", [&path](auto record) {
        return readLoadRecord(record, path.string());
    });
}

} // namespace kelvara
