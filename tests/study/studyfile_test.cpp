#include "study/studyfile.h"

#include "core/errors.h"
#include "motor/motorfiles.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kelvara {
namespace {

class StudyFile : public test::TempFolderTest {
protected:
    Bytes bytesOf(const std::string &text) const { return Bytes(text.begin(), text.end()); }
    std::string textOf(const std::filesystem::path &file) const
    {
        const Bytes bytes = readFile(file);
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(StudyFile, SidePathHasTheMotorsNameAndTheStudyExtension)
{
    EXPECT_EQ(studyFilePath("/data/pump.mot"), std::filesystem::path("/data/pump.study"));
    EXPECT_EQ(studyFilePath("/data/PUMP.MOT"), std::filesystem::path("/data/PUMP.study"));
    EXPECT_EQ(studyFilePath("fan"), std::filesystem::path("fan.study"));
}

TEST_F(StudyFile, SavedWithTheMotorAndReadBack)
{
    const StudyInputs inputs{3.0, 15.0, 8.0, 12.5};
    const MotorData motor;
    saveMotorWithStudy(path("fan.mot"), motor, inputs);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"fan.mot", "fan.study"}));
    // The motor record is the one Save Motor always wrote.
    const MotorRecord record = writeMotorRecord(motor);
    EXPECT_EQ(readFile(path("fan.mot")), Bytes(record.begin(), record.end()));
    EXPECT_EQ(openMotorFile(path("fan.mot")), motor);
    EXPECT_EQ(openStudyFile(path("fan.mot")), inputs);
    const std::string text = textOf(path("fan.study"));
    EXPECT_NE(text.find("\"version\": 1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"inertia_kgm2\": 3.0"), std::string::npos) << text;
}

TEST_F(StudyFile, MissingSideFileMeansTheDefaults)
{
    saveMotorFile(path("old.mot"), MotorData{});
    EXPECT_EQ(openStudyFile(path("old.mot")), StudyInputs{});
    EXPECT_EQ(StudyInputs{}, (StudyInputs{1.0, 10.0, 10.0, 15.0}));
}

TEST_F(StudyFile, MalformedSideFileIsRefusedInWords)
{
    struct Case {
        const char *text;
        const char *why;
    };
    const Case cases[] = {
        {"", "it is not JSON text"},
        {"{\"format\": ", "it is not JSON text"},
        {"[1, 2]", "it holds no object"},
        {R"({"version": 1})", "its format is not \"kelvara starting study\""},
        {R"({"format": "kelvara starting study"})", "it has no version"},
        {R"({"format": "kelvara starting study", "version": 2})",
         "its version 2 is unknown to this program"},
        {R"({"format": "kelvara starting study", "version": 1, "inertia_kgm2": 3,
             "hot_stall_time_s": 15, "fault_current_kA": 8})",
         "\"permitted_dip_percent\" is missing or not a number"},
        {R"({"format": "kelvara starting study", "version": 1, "inertia_kgm2": "3",
             "hot_stall_time_s": 15, "fault_current_kA": 8, "permitted_dip_percent": 15})",
         "\"inertia_kgm2\" is missing or not a number"},
        {R"({"format": "kelvara starting study", "version": 1, "inertia_kgm2": -3,
             "hot_stall_time_s": 15, "fault_current_kA": 8, "permitted_dip_percent": 15})",
         "Moment of inertia must be greater than zero"},
        // Figures the study would carry beyond the range of numbers.
        {R"({"format": "kelvara starting study", "version": 1, "inertia_kgm2": 3,
             "hot_stall_time_s": 1e-310, "fault_current_kA": 8, "permitted_dip_percent": 15})",
         "Hot stall time must be at least 0.1 s"},
        {R"({"format": "kelvara starting study", "version": 1, "inertia_kgm2": 1e100,
             "hot_stall_time_s": 15, "fault_current_kA": 8, "permitted_dip_percent": 15})",
         "Moment of inertia must be at most 1000000 kg\u00b7m\u00b2"},
        {R"({"format": "kelvara starting study", "version": 1, "inertia_kgm2": 3,
             "hot_stall_time_s": 15, "fault_current_kA": 1e306, "permitted_dip_percent": 15})",
         "Fault current must be at most 1000000 kA"},
    };
    for (const Case &c : cases) {
        writeFile("m.study", bytesOf(c.text));
        const std::string file = path("m.study").string();
        try {
            openStudyFile(path("m.mot"));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const FileContentError &error) {
            EXPECT_EQ(error.what(), "'" + file + "' is not a starting study file: " + c.why + ".");
        }
    }
}

TEST_F(StudyFile, AFailedSaveChangesNeither)
{
    const MotorData before;
    saveMotorWithStudy(path("fan.mot"), before, StudyInputs{3.0, 15.0, 8.0, 15.0});
    const Bytes motorBytes = readFile(path("fan.mot"));

    MotorData changed = before;
    changed.Power = "37";
    // An input out of range is refused before any file is touched.
    EXPECT_THROW(saveMotorWithStudy(path("fan.mot"), changed, StudyInputs{0.0, 15.0, 8.0, 15.0}),
                 StudyInputError);
    // A study file that cannot be replaced keeps the motor file as it was too.
    std::filesystem::remove(path("fan.study"));
    std::filesystem::create_directory(path("fan.study"));
    EXPECT_THROW(saveMotorWithStudy(path("fan.mot"), changed, StudyInputs{3.0, 15.0, 8.0, 15.0}),
                 FileError);
    EXPECT_EQ(readFile(path("fan.mot")), motorBytes);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"fan.mot", "fan.study"}));
}

} // namespace
} // namespace kelvara
