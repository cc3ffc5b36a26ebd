#include "motor/motorfiles.h"
#include "core/errors.h"
#include "core/fileio.h"
#include "core/numbertext.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <iterator>
#include <span>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Record images written out field by field from the file layout, independently of the writer.
class Image {
public:
    explicit Image(std::size_t size, std::uint8_t fill = 0) : bytes_(size, fill) {}

    Image &put(std::size_t offset, std::initializer_list<std::uint8_t> values)
    {
        std::copy(values.begin(), values.end(), bytes_.begin() + static_cast<long>(offset));
        return *this;
    }

    // A length byte and the characters, which must be plain ASCII here.
    Image &text(std::size_t offset, const std::string &chars)
    {
        bytes_[offset] = static_cast<std::uint8_t>(chars.size());
        std::copy(chars.begin(), chars.end(), bytes_.begin() + static_cast<long>(offset) + 1);
        return *this;
    }

    const Bytes &bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

Image defaultMotorImage()
{
    Image image(kMotorRecordSize);
    image.put(0, {2, '1', '0'})
        .put(8, {2, 'K', 'W'})
        .put(12, {2, 0, 0, 0})
        .put(16, {2, '5', '0'})
        .put(19, {2, '2', '0'})
        .put(28, {0, 0, 0, 0})
        .put(32, {3, '6', '0', '0'})
        .put(120, {0, 0, 0, 0})
        .put(124, {3, '1', '5', '0'});
    for (std::size_t row = 1; row < 10; ++row) {
        image.put(32 + 8 * row, {1, '0'});
        image.put(124 + 8 * row, {1, '0'});
    }
    return image;
}

Image defaultLoadImage()
{
    Image image(kLoadRecordSize);
    image.put(0, {0, 0, 0, 0}).put(4, {2, '4', '0'});
    for (std::size_t row = 1; row < 10; ++row)
        image.put(4 + 8 * row, {1, '0'});
    return image;
}

std::string currentText(std::size_t row) { return std::to_string(610 - 60 * row); }
std::string torqueText(std::size_t row) { return "2" + std::to_string(row) + ".5"; }

// Every field different from the defaults and from its neighbours.
MotorData sampleMotor()
{
    MotorData data;
    data.Power = "7½";
    data.kilowatts = false;
    data.poles = 10;
    data.frequency = "60";
    data.fullLoadCurrent = "14.25";
    data.currentUnit = 1;
    data.torqueUnit = 2;
    for (std::size_t row = 0; row < kCurveRowCount; ++row) {
        data.currents[row] = currentText(row);
        data.torques[row] = torqueText(row);
    }
    return data;
}

Image sampleMotorImage(std::uint8_t fill)
{
    Image image(kMotorRecordSize, fill);
    image.put(0, {2, '7', 0xBD})
        .put(8, {2, 'H', 'P'})
        .put(12, {10, 0, 0, 0})
        .put(16, {2, '6', '0'})
        .text(19, "14.25")
        .put(28, {1, 0, 0, 0})
        .put(120, {2, 0, 0, 0});
    for (std::size_t row = 0; row < 10; ++row) {
        image.text(32 + 8 * row, currentText(row));
        image.text(124 + 8 * row, torqueText(row));
    }
    return image;
}

LoadData sampleLoad()
{
    LoadData data;
    data.torqueUnit = 1;
    for (std::size_t row = 0; row < kCurveRowCount; ++row)
        data.torques[row] = torqueText(row);
    return data;
}

Image sampleLoadImage(std::uint8_t fill)
{
    Image image(kLoadRecordSize, fill);
    image.put(0, {1, 0, 0, 0});
    for (std::size_t row = 0; row < 10; ++row)
        image.text(4 + 8 * row, torqueText(row));
    return image;
}

template <typename Record>
void expectSameBytes(const Record &actual, const Bytes &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(int{actual[i]}, int{expected[i]}) << "at offset " << i;
}

MotorData readMotor(const Bytes &bytes)
{
    return readMotorRecord(std::span<const std::uint8_t, kMotorRecordSize>(bytes.data(),
                                                                          kMotorRecordSize),
                           "test.mot");
}

LoadData readLoad(const Bytes &bytes)
{
    return readLoadRecord(
        std::span<const std::uint8_t, kLoadRecordSize>(bytes.data(), kLoadRecordSize),
        "test.lod");
}

bool runningAsRoot() { return ::geteuid() == 0; }

template <typename ErrorType>
void expectError(const std::function<void()> &operation, const std::string &message)
{
    try {
        operation();
        ADD_FAILURE() << "no error raised, expected: " << message;
    } catch (const ErrorType &error) {
        EXPECT_EQ(error.what(), message);
    }
}

using DataFiles = test::TempFolderTest;

TEST_F(DataFiles, DefaultMotorFileHasTheTabulatedBytes)
{
    const Bytes expected = defaultMotorImage().bytes();
    expectSameBytes(writeMotorRecord(MotorData{}), expected);

    saveMotorFile(path("defaults.mot"), MotorData{});
    expectSameBytes(readFile(path("defaults.mot")), expected);

    EXPECT_EQ(openMotorFile(writeFile("fixture.mot", expected)), MotorData{});
}

TEST_F(DataFiles, DefaultLoadFileHasTheTabulatedBytes)
{
    const Bytes expected = defaultLoadImage().bytes();
    expectSameBytes(writeLoadRecord(LoadData{}), expected);

    saveLoadFile(path("defaults.lod"), LoadData{});
    expectSameBytes(readFile(path("defaults.lod")), expected);

    EXPECT_EQ(openLoadFile(writeFile("fixture.lod", expected)), LoadData{});
}

// The writer zeroes what carries no meaning; the reader ignores whatever is there, the eleventh
// curve slot included.
TEST(DataRecords, EveryMotorFieldSitsAtItsOffset)
{
    expectSameBytes(writeMotorRecord(sampleMotor()), sampleMotorImage(0).bytes());

    Image filled = sampleMotorImage(0xEE);
    filled.text(112, "999").text(204, "888");
    EXPECT_EQ(readMotor(filled.bytes()), sampleMotor());
}

TEST(DataRecords, EveryLoadFieldSitsAtItsOffset)
{
    expectSameBytes(writeLoadRecord(sampleLoad()), sampleLoadImage(0).bytes());

    Image filled = sampleLoadImage(0xEE);
    filled.text(84, "999");
    EXPECT_EQ(readLoad(filled.bytes()), sampleLoad());
}

TEST_F(DataFiles, SavedMotorDataOpensUnchanged)
{
    std::vector<std::pair<std::string, MotorData>> cases;
    cases.emplace_back("defaults", MotorData{});
    cases.emplace_back("every field changed", sampleMotor());
    for (int poles : {2, 4, 6, 8, 10, 12}) {
        MotorData data;
        data.poles = poles;
        cases.emplace_back(std::to_string(poles) + " poles", data);
    }
    MotorData full;
    full.Power = "1234567";
    full.frequency = "5€";
    full.fullLoadCurrent = "ééééééé";
    full.currents.fill("-1.5E-3");
    full.torques.fill(" 12.5  ");
    cases.emplace_back("every field at its capacity", full);
    MotorData empty;
    empty.Power = empty.frequency = empty.fullLoadCurrent = "";
    empty.currents.fill("");
    empty.torques.fill("");
    cases.emplace_back("every text empty", empty);

    for (const auto &[name, data] : cases) {
        SCOPED_TRACE(name);
        saveMotorFile(path("motor.mot"), data);
        EXPECT_EQ(fs::file_size(path("motor.mot")), kMotorRecordSize);
        EXPECT_EQ(openMotorFile(path("motor.mot")), data);
    }
}

TEST_F(DataFiles, SavedLoadDataOpensUnchanged)
{
    for (int unit = 0; unit < kTorqueUnitCount; ++unit) {
        SCOPED_TRACE(unit);
        LoadData data = sampleLoad();
        data.torqueUnit = unit;
        data.torques[9] = "Ÿ“™”";
        saveLoadFile(path("load.lod"), data);
        EXPECT_EQ(fs::file_size(path("load.lod")), kLoadRecordSize);
        EXPECT_EQ(openLoadFile(path("load.lod")), data);
    }
}

TEST(DataRecords, OnlyExactlyKWReadsAsKilowatts)
{
    struct Row {
        const char *name;
        std::initializer_list<std::uint8_t> field;
        bool kilowatts;
    };
    const Row rows[] = {
        {"KW", {2, 'K', 'W'}, true},
        {"HP", {2, 'H', 'P'}, false},
        {"lower case", {2, 'k', 'w'}, false},
        {"K alone", {1, 'K', 'W'}, false},
        {"empty", {0, 'K', 'W'}, false},
        {"other text", {2, 'M', 'W'}, false},
        {"length beyond the field", {200, 'K', 'W'}, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Image image = defaultMotorImage();
        image.put(8, row.field);
        EXPECT_EQ(readMotor(image.bytes()).kilowatts, row.kilowatts);
    }
}

TEST(DataRecords, OnlyACountWithAPoleButtonIsTaken)
{
    struct Row {
        std::initializer_list<std::uint8_t> field;
        std::optional<int> poles;
    };
    const Row rows[] = {
        {{4, 0, 0, 0}, 4},
        {{12, 0, 0, 0}, 12},
        {{0, 0, 0, 0}, std::nullopt},
        {{3, 0, 0, 0}, std::nullopt},
        {{14, 0, 0, 0}, std::nullopt},
        {{0xFE, 0xFF, 0xFF, 0xFF}, std::nullopt}, // -2
        {{4, 0, 0, 1}, std::nullopt},             // 4 plus 2^24: all four bytes count
    };
    for (const auto &row : rows) {
        Image image = defaultMotorImage();
        image.put(12, row.field);
        EXPECT_EQ(readMotor(image.bytes()).poles, row.poles)
            << "first byte " << int{*row.field.begin()};
    }
}

TEST(DataRecords, LengthBeyondItsFieldReadsTheFieldsCapacity)
{
    Image motor = sampleMotorImage(0);
    motor.put(0, {200, '1', '2', '3', '4', '5', '6', '7'}); // next: the power unit's length
    motor.put(16, {3});                                     // next: the full-load current's length
    motor.put(104, {8, '1', '2', '3', '4', '5', '6', '7'}).text(112, "X"); // last current row
    motor.put(196, {255, '7', '6', '5', '4', '3', '2', '1'}).text(204, "X"); // last torque row
    const MotorData data = readMotor(motor.bytes());
    EXPECT_EQ(data.Power, "1234567");
    EXPECT_FALSE(data.kilowatts);
    EXPECT_EQ(data.frequency, "60");
    EXPECT_EQ(data.fullLoadCurrent, "14.25");
    EXPECT_EQ(data.currents[9], "1234567");
    EXPECT_EQ(data.torques[9], "7654321");

    Image load = sampleLoadImage(0);
    load.put(76, {9, '1', '2', '3', '4', '5', '6', '7'}).text(84, "X");
    EXPECT_EQ(readLoad(load.bytes()).torques[9], "1234567");
}

// A length byte that covers the zero padding after a text, or a box text holding an escape
// sequence, reads as it stands; a refusal that quotes such a text shows its control characters
// escaped and whole, so the message neither ends at the first NUL nor acts on a terminal.
TEST(DataRecords, ControlCharactersReadAsTheyStandAndAreQuotedEscaped)
{
    using namespace std::string_literals;
    Image motor = defaultMotorImage();
    motor.put(0, {7, '1', '0', 0, 0, 0, 0, 0});                  // power "10" and its padding
    motor.put(32, {7, 0x1B, '[', '2', 'J', '6', '0', '0'});       // MI0 clears a terminal
    motor.put(124 + 8, {3, '1', 0x7F, 0x9B});                     // MT1: DEL and 8-bit CSI
    const MotorData data = readMotor(motor.bytes());
    EXPECT_EQ(data.Power, "10\0\0\0\0\0"s);
    EXPECT_EQ(data.currents[0], "\x1b[2J600");
    EXPECT_EQ(data.torques[1], "1\x7f\u203a"); // 0x9B is a single right-pointing angle quote

    const struct {
        const char *name;
        std::string text;
        std::string message;
    } rows[] = {
        {"power padded with NUL", data.Power,
         "'10\\0\\0\\0\\0\\0' is not a valid floating point value"},
        {"escape sequence in a current box", data.currents[0],
         "'\\x1b[2J600' is not a valid floating point value"},
        {"DEL in a torque box", data.torques[1], "'1\\x7f\u203a' is not a valid floating point value"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        expectError<ConvertError>([&] { readReal(row.text); }, row.message);
    }

    Image load = defaultLoadImage();
    load.put(4, {7, '4', '0', 0, 0, 0, 0, 0});
    EXPECT_EQ(readLoad(load.bytes()).torques[0], "40\0\0\0\0\0"s);
}

// The refusal names the file, with any control character in its name escaped.
TEST(DataRecords, ARefusalNamesTheFileEscaped)
{
    const Bytes motor = defaultMotorImage().put(28, {7, 0, 0, 0}).bytes();
    expectError<FileContentError>(
        [&] {
            readMotorRecord(std::span<const std::uint8_t, kMotorRecordSize>(motor.data(),
                                                                           kMotorRecordSize),
                            "new\x1b]0;x\x07.mot");
        },
        "'new\\x1b]0;x\\x07.mot' is not a valid motor data file: current unit 7 is unknown.");
    const Bytes load = defaultLoadImage().put(0, {3, 0, 0, 0}).bytes();
    expectError<FileContentError>(
        [&] {
            readLoadRecord(std::span<const std::uint8_t, kLoadRecordSize>(load.data(),
                                                                         kLoadRecordSize),
                           "tab\there.lod");
        },
        "'tab\\there.lod' is not a valid load data file: load torque unit 3 is unknown.");
}

TEST_F(DataFiles, AnUnknownUnitIndexRefusesTheWholeFile)
{
    struct Row {
        const char *name;
        Image image;
        std::function<void(const fs::path &)> open;
        std::string reason;
    };
    const auto openMotor = [](const fs::path &file) { openMotorFile(file); };
    const auto openLoad = [](const fs::path &file) { openLoadFile(file); };
    const Row rows[] = {
        {"current unit 7", defaultMotorImage().put(28, {7, 0, 0, 0}), openMotor,
         "motor data file: current unit 7 is unknown."},
        {"current unit 2", defaultMotorImage().put(28, {2, 0, 0, 0}), openMotor,
         "motor data file: current unit 2 is unknown."},
        {"negative current unit", defaultMotorImage().put(28, {0xFF, 0xFF, 0xFF, 0xFF}), openMotor,
         "motor data file: current unit -1 is unknown."},
        {"torque unit 3", defaultMotorImage().put(120, {3, 0, 0, 0}), openMotor,
         "motor data file: torque unit 3 is unknown."},
        {"torque unit in the high byte", defaultMotorImage().put(120, {0, 0, 0, 1}), openMotor,
         "motor data file: torque unit 16777216 is unknown."},
        {"load torque unit 3", defaultLoadImage().put(0, {3, 0, 0, 0}), openLoad,
         "load data file: load torque unit 3 is unknown."},
        // The start of its power field, a length 2 and "10", reads as the unit index; the
        // file's size tells that it is of the other kind.
        {"motor file opened as a load file", defaultMotorImage(), openLoad,
         "load data file: load torque unit 3158274 is unknown. 'bad.dat' holds 288 bytes; a "
         "load file holds 168."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path file = writeFile("bad.dat", row.image.bytes());
        expectError<FileContentError>([&] { row.open(file); },
                                      "'" + file.string() + "' is not a valid " + row.reason);
    }
}

TEST_F(DataFiles, AFileShorterThanOneRecordIsNotRead)
{
    const Bytes motor = defaultMotorImage().bytes();
    const Bytes load = defaultLoadImage().bytes();
    struct Row {
        const char *name;
        Bytes bytes;
        bool motorFile;
    };
    const Row rows[] = {
        {"empty motor file", {}, true},
        {"motor record less its last byte", Bytes(motor.begin(), motor.end() - 1), true},
        {"load file opened as a motor file", load, true},
        {"empty load file", {}, false},
        {"load record less its last byte", Bytes(load.begin(), load.end() - 1), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path file = writeFile("short.dat", row.bytes);
        expectError<FileError>(
            [&] { row.motorFile ? (void)openMotorFile(file) : (void)openLoadFile(file); },
            "Read beyond end of file. 'short.dat' holds " + std::to_string(row.bytes.size())
                + (row.bytes.size() == 1 ? " byte" : " bytes") + "; a "
                + (row.motorFile ? "motor file holds 288." : "load file holds 168."));
    }
}

TEST_F(DataFiles, ALongerFileGivesItsFirstRecord)
{
    Bytes motor = sampleMotorImage(0).bytes();
    const Bytes second = defaultMotorImage().bytes();
    motor.insert(motor.end(), second.begin(), second.end());
    motor.push_back(0xEE);
    EXPECT_EQ(openMotorFile(writeFile("long.mot", motor)), sampleMotor());

    Bytes load = sampleLoadImage(0).bytes();
    const Bytes rest = defaultMotorImage().bytes();
    load.insert(load.end(), rest.begin(), rest.end());
    EXPECT_EQ(openLoadFile(writeFile("long.lod", load)), sampleLoad());
}

TEST_F(DataFiles, DataTheFileCannotHoldIsRefusedBeforeAnyFileIsTouched)
{
    struct Row {
        const char *name;
        std::function<void(MotorData &)> change;
        std::string message;
    };
    const Row rows[] = {
        {"frequency", [](MotorData &d) { d.frequency = "400"; },
         "The frequency '400' does not fit the motor data file: 2 characters at most."},
        {"frequency counted in the file's characters", [](MotorData &d) { d.frequency = "5€0"; },
         "The frequency '5€0' does not fit the motor data file: 2 characters at most."},
        {"power", [](MotorData &d) { d.Power = "12345678"; },
         "The power '12345678' does not fit the motor data file: 7 characters at most."},
        {"full-load current", [](MotorData &d) { d.fullLoadCurrent = "20.000001"; },
         "The full-load current '20.000001' does not fit the motor data file: 7 characters at "
         "most."},
        {"current row", [](MotorData &d) { d.currents[3] = "1234.567"; },
         "The DOL current at 30 % '1234.567' does not fit the motor data file: 7 characters at "
         "most."},
        {"last torque row", [](MotorData &d) { d.torques[9] = "0.000001"; },
         "The DOL torque at 90 % '0.000001' does not fit the motor data file: 7 characters at "
         "most."},
        {"character outside the set", [](MotorData &d) { d.Power = "5Ω"; },
         "The power '5Ω' does not fit the motor data file: it cannot hold the character 'Ω'."},
        {"later box after an earlier valid one", [](MotorData &d) { d.torques[0] = "1→2"; },
         "The DOL torque at 0 % '1→2' does not fit the motor data file: it cannot hold the "
         "character '→'."},
        {"no current unit selected", [](MotorData &d) { d.currentUnit = -1; },
         "The current unit -1 is unknown to the motor data file."},
        {"torque unit past the list", [](MotorData &d) { d.torqueUnit = 3; },
         "The torque unit 3 is unknown to the motor data file."},
        {"odd pole count", [](MotorData &d) { d.poles = 3; },
         "The pole count 3 is unknown to the motor data file."},
        {"no pole count", [](MotorData &d) { d.poles.reset(); },
         "No pole count is chosen for the motor data file."},
    };
    const Bytes old = sampleMotorImage(0).bytes();
    const fs::path existing = writeFile("existing.mot", old);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MotorData data;
        row.change(data);
        expectError<FileContentError>([&] { saveMotorFile(existing, data); }, row.message);
        expectError<FileContentError>([&] { saveMotorFile(path("new.mot"), data); }, row.message);
        EXPECT_EQ(readFile(existing), old);
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"existing.mot"});
    }

    LoadData load;
    load.torques[0] = "123456789";
    expectError<FileContentError>(
        [&] { saveLoadFile(path("new.lod"), load); },
        "The load torque at 0 % '123456789' does not fit the load data file: 7 characters at "
        "most.");
    load = LoadData{};
    load.torqueUnit = 3;
    expectError<FileContentError>([&] { saveLoadFile(path("new.lod"), load); },
                                  "The load torque unit 3 is unknown to the load data file.");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"existing.mot"});
}

TEST_F(DataFiles, SavingReplacesTheWholeFileAndKeepsItsPermissions)
{
    const fs::path file = writeFile("pump.mot", Bytes(1000, 0xEE));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    saveMotorFile(file, MotorData{});

    expectSameBytes(readFile(file), defaultMotorImage().bytes());
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"pump.mot"});
}

TEST_F(DataFiles, SavingThroughALinkReplacesTheFileItNames)
{
    const fs::path target = writeFile("pump.lod", Bytes(10, 0xEE));
    fs::create_symlink("pump.lod", path("link.lod"));

    saveLoadFile(path("link.lod"), sampleLoad());

    EXPECT_TRUE(fs::is_symlink(path("link.lod")));
    expectSameBytes(readFile(target), sampleLoadImage(0).bytes());
}

// The file-size limit makes the write fail partway, as a full disk would.
TEST_F(DataFiles, AFailedWriteLeavesTheOldFileAndNoPartialFile)
{
    const Bytes old = sampleMotorImage(0).bytes();
    const fs::path existing = writeFile("existing.mot", old);

    std::string existingError, newError;
    withFileSizeLimit(100, [&] {
        try {
            saveMotorFile(existing, MotorData{});
        } catch (const FileError &error) {
            existingError = error.what();
        }
        try {
            saveLoadFile(path("new.lod"), LoadData{});
        } catch (const FileError &error) {
            newError = error.what();
        }
    });

    const std::string tooLarge = "I/O error " + std::to_string(EFBIG);
    EXPECT_EQ(existingError, tooLarge);
    EXPECT_EQ(newError, tooLarge);
    EXPECT_EQ(readFile(existing), old);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"existing.mot"});
}

TEST_F(DataFiles, AWriteProtectedFileOpens)
{
    const fs::path file = writeFile("protected.mot", sampleMotorImage(0).bytes());
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(openMotorFile(file), sampleMotor());
}

TEST_F(DataFiles, MissingFilesAndFoldersAreNotFound)
{
    expectError<FileError>([&] { openMotorFile(path("absent.mot")); }, "File not found");
    expectError<FileError>([&] { openLoadFile(path("absent.lod")); }, "File not found");
    expectError<FileError>([&] { saveMotorFile(path("absent/pump.mot"), MotorData{}); },
                           "File not found");
}

TEST_F(DataFiles, FilesTheUserMayNotUseAreDenied)
{
    fs::create_directory(path("folder.mot"));
    expectError<FileError>([&] { openMotorFile(path("folder.mot")); }, "File access denied");
    expectError<FileError>([&] { saveMotorFile(path("folder.mot"), MotorData{}); },
                           "File access denied");

    if (runningAsRoot())
        GTEST_SKIP() << "permissions do not deny the superuser";
    const Bytes old = defaultLoadImage().bytes();
    const fs::path unreadable = writeFile("unreadable.lod", old);
    fs::permissions(unreadable, fs::perms::none);
    expectError<FileError>([&] { openLoadFile(unreadable); }, "File access denied");

    const fs::path protectedFile = writeFile("protected.lod", old);
    fs::permissions(protectedFile, fs::perms::owner_read);
    expectError<FileError>([&] { saveLoadFile(protectedFile, sampleLoad()); },
                           "File access denied");
    EXPECT_EQ(readFile(protectedFile), old);

    fs::create_directory(path("locked"));
    fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    expectError<FileError>([&] { saveLoadFile(path("locked/new.lod"), sampleLoad()); },
                           "File access denied");
}

// The window's commands run on the user-interface thread: a FIFO with no writer must neither
// hold them nor be replaced by a file.
TEST_F(DataFiles, AFifoIsNeitherOpenedNorReplaced)
{
    const fs::path fifo = path("pipe.mot");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string refused = "'" + fifo.string() + "' is not a regular file";
    expectError<FileError>([&] { openMotorFile(fifo); }, refused);
    expectError<FileError>([&] { openLoadFile(fifo); }, refused);
    expectError<FileError>([&] { saveMotorFile(fifo, MotorData{}); }, refused);
    expectError<FileError>([&] { saveLoadFile(fifo, LoadData{}); }, refused);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"pipe.mot"});
}

TEST(FileErrors, OtherErrorNumbersCarryTheirTexts)
{
    EXPECT_STREQ(fileError(ENOSPC).what(), "Disk full");
    EXPECT_STREQ(fileError(EDQUOT).what(), "Disk full");
    EXPECT_STREQ(fileError(EROFS).what(), "File access denied");
    EXPECT_STREQ(fileError(EIO).what(), ("I/O error " + std::to_string(EIO)).c_str());
}

} // namespace
} // namespace kelvara
