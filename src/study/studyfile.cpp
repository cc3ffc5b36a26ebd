#include "study/studyfile.h"

#include "core/fileio.h"
#include "core/messagetext.h"
#include "motor/motorfiles.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <sys/stat.h>
#include <system_error>

namespace kelvara {
namespace {

constexpr const char *kFormat = "kelvara starting study";
// A study file is a few lines; anything much larger is not one.
constexpr std::uintmax_t kLargestStudyFile = 64 * 1024;

struct Field {
    const char *key;
    double StudyInputs::*member;
};
constexpr std::array<Field, 4> kFields{{
    {"inertia_kgm2", &StudyInputs::inertia},
    {"hot_stall_time_s", &StudyInputs::hotStallTime},
    {"fault_current_kA", &StudyInputs::faultCurrent},
    {"permitted_dip_percent", &StudyInputs::dipLimit},
}};

[[noreturn]] void refuse(std::string_view fileName, const std::string &why)
{
    throw FileContentError("'" + messageText(fileName) + "' is not a starting study file: " + why
                           + ".");
}

} // namespace

std::filesystem::path studyFilePath(const std::filesystem::path &motorPath)
{
    std::filesystem::path path = motorPath;
    path.replace_extension(".study");
    return path;
}

bool hasRoomForStudyFile(const std::filesystem::path &motorPath)
{
    return studyFilePath(motorPath).filename().string().size() <= NAME_MAX;
}

void checkRoomForStudyFile(const std::filesystem::path &motorPath)
{
    if (hasRoomForStudyFile(motorPath))
        return;
    const std::string motorName = motorPath.filename().string();
    const std::size_t studyName = studyFilePath(motorPath).filename().string().size();
    throw FileError("The name '" + messageText(motorName)
                    + "' is too long for a motor file: "
                      "its starting study file would have a name of "
                    + std::to_string(studyName) + " bytes, and a file name holds at most "
                    + std::to_string(NAME_MAX) + ". Choose a name at least "
                    + std::to_string(studyName - NAME_MAX) + " bytes shorter.");
}

std::string writeStudyText(const StudyInputs &inputs)
{
    checkStudyInputs(inputs);
    nlohmann::ordered_json json;
    json["format"] = kFormat;
    json["version"] = kStudyFileVersion;
    for (const Field &field : kFields)
        json[field.key] = inputs.*field.member;
    return json.dump(2) + "\n";
}

StudyInputs readStudyText(std::string_view text, std::string_view fileName)
{
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        refuse(fileName, "it is not JSON text");
    if (!json.is_object())
        refuse(fileName, "it holds no object");
    const auto format = json.find("format");
    if (format == json.end() || !format->is_string() || format->get<std::string>() != kFormat)
        refuse(fileName, "its format is not \"" + std::string(kFormat) + "\"");
    const auto version = json.find("version");
    if (version == json.end() || !version->is_number_integer())
        refuse(fileName, "it has no version");
    if (version->get<long long>() != kStudyFileVersion)
        refuse(fileName, "its version " + version->dump() + " is unknown to this program");
    StudyInputs inputs;
    for (const Field &field : kFields) {
        const auto value = json.find(field.key);
        if (value == json.end() || !value->is_number())
            refuse(fileName, std::string("\"") + field.key + "\" is missing or not a number");
        inputs.*field.member = value->get<double>();
    }
    try {
        checkStudyInputs(inputs);
    } catch (const StudyInputError &error) {
        refuse(fileName, error.what());
    }
    return inputs;
}

StudyInputs openStudyFile(const std::filesystem::path &motorPath)
{
    // A motor file whose name leaves no room for the study file's has none.
    if (!hasRoomForStudyFile(motorPath))
        return {};
    const std::filesystem::path path = studyFilePath(motorPath);
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return {};
    if (std::filesystem::is_symlink(status)) {
        struct stat target {};
        if (::stat(path.c_str(), &target) != 0) {
            if (errno == ELOOP)
                refuse(path.string(), "it is a symbolic link that leads back to itself");
            if (errno == ENOENT)
                return {}; // a link to a file still to be saved
        }
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kLargestStudyFile)
        refuse(path.string(), "it is too large");
    // readFileStart refuses a folder or a special file with the file texts.
    const std::vector<std::uint8_t> bytes = readFileStart(path, error ? 0 : size);
    return readStudyText(std::string_view(reinterpret_cast<const char *>(bytes.data()),
                                          bytes.size()),
                         path.string());
}

void saveMotorWithStudy(const std::filesystem::path &motorPath, const MotorData &motor,
                        const StudyInputs &inputs)
{
    checkRoomForStudyFile(motorPath);
    const MotorRecord record = writeMotorRecord(motor);
    const std::string text = writeStudyText(inputs);
    const std::array<FileWrite, 2> files{{
        {motorPath, record},
        {studyFilePath(motorPath),
         std::span(reinterpret_cast<const std::uint8_t *>(text.data()), text.size())},
    }};
    replaceFiles(files);
}

} // namespace kelvara
