#include "study/studyfile.h"

#include "core/fileio.h"
#include "core/messagetext.h"
#include "motor/motorfiles.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <optional>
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
                    + std::to_string(studyName - NAME_MAX)
                    + (studyName - NAME_MAX == 1 ? " byte" : " bytes") + " shorter.");
}

std::string writeStudyText(const StudyInputs &inputs)
{
    checkStudyInputs(inputs);
    nlohmann::ordered_json json;
    json["format"] = kFormat;
    json["version"] = kStudyFileVersion;
    for (const Field &field : kFields)
        json[field.key] = inputs.*field.member;
    if (const auto &supply = inputs.supply) {
        nlohmann::ordered_json given;
        given["transformer_kVA"] = supply->transformerKva;
        given["transformer_impedance_percent"] = supply->transformerImpedance;
        given["supply_voltage_V"] = supply->supplyVoltage;
        if (supply->sourceFaultLevel)
            given["source_fault_level_MVA"] = *supply->sourceFaultLevel;
        given["cable_size"] = supply->cableSize;
        given["cable_length_m"] = supply->cableLength;
        given["source_xr"] = supply->sourceXr;
        if (supply->transformerXr)
            given["transformer_xr"] = *supply->transformerXr;
        if (supply->cableReactance)
            given["cable_reactance_mohm_per_m"] = *supply->cableReactance;
        json["supply"] = given;
    }
    json["supply_xr"] = inputs.supplyXr;
    if (inputs.lockedRotorPf)
        json["locked_rotor_pf"] = *inputs.lockedRotorPf;
    json["torque_tolerance_percent"] = inputs.torqueTolerance;
    json["current_tolerance_percent"] = inputs.currentTolerance;
    json["prestart_voltage_percent"] = inputs.prestartVoltage;
    json["recommend"] = recommendRuleName(inputs.recommendRule);
    json["relay_location"] = relayLocationName(inputs.relayLocation);
    if (inputs.ratedSpeed)
        json["rated_speed_rpm"] = *inputs.ratedSpeed;
    if (inputs.motorDipLimit)
        json["motor_dip_limit_percent"] = *inputs.motorDipLimit;
    if (inputs.relayClass != RelayClass::None)
        json["relay_class"] = relayClassName(inputs.relayClass);
    if (inputs.relaySetting)
        json["relay_setting_A"] = *inputs.relaySetting;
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
    const long long fileVersion = version->get<long long>();
    if (fileVersion < 1 || fileVersion > kStudyFileVersion)
        refuse(fileName, "its version " + version->dump() + " is unknown to this program");
    StudyInputs inputs;
    const auto number = [&](const nlohmann::json &object, const char *key) {
        const auto value = object.find(key);
        if (value == object.end() || !value->is_number())
            refuse(fileName, std::string("\"") + key + "\" is missing or not a number");
        return value->get<double>();
    };
    const auto optionalNumber = [&](const nlohmann::json &object,
                                    const char *key) -> std::optional<double> {
        if (!object.contains(key))
            return std::nullopt;
        return number(object, key);
    };
    for (const Field &field : kFields)
        inputs.*field.member = number(json, field.key);
    if (fileVersion >= 2) {
        if (const auto supply = json.find("supply"); supply != json.end()) {
            if (!supply->is_object())
                refuse(fileName, "\"supply\" is not an object");
            StudySupply given;
            given.transformerKva = number(*supply, "transformer_kVA");
            given.transformerImpedance = number(*supply, "transformer_impedance_percent");
            given.supplyVoltage = number(*supply, "supply_voltage_V");
            given.sourceFaultLevel = optionalNumber(*supply, "source_fault_level_MVA");
            const auto size = supply->find("cable_size");
            if (size == supply->end() || !size->is_string())
                refuse(fileName, "\"cable_size\" is missing or not a text");
            given.cableSize = size->get<std::string>();
            given.cableLength = number(*supply, "cable_length_m");
            if (fileVersion >= 3) {
                given.sourceXr = optionalNumber(*supply, "source_xr").value_or(given.sourceXr);
                given.transformerXr = optionalNumber(*supply, "transformer_xr");
                given.cableReactance = optionalNumber(*supply, "cable_reactance_mohm_per_m");
            }
            inputs.supply = given;
        }
        inputs.motorDipLimit = optionalNumber(json, "motor_dip_limit_percent");
        if (const auto relay = json.find("relay_class"); relay != json.end()) {
            const auto relayClass = relay->is_string()
                                        ? relayClassFromText(relay->get<std::string>())
                                        : std::nullopt;
            if (!relayClass)
                refuse(fileName, "\"relay_class\" is not one of none, 10A, 10, 20, 30");
            inputs.relayClass = *relayClass;
        }
        inputs.relaySetting = optionalNumber(json, "relay_setting_A");
    }
    if (fileVersion >= 3) {
        const auto orDefault = [&](const char *key, double &value) {
            value = optionalNumber(json, key).value_or(value);
        };
        orDefault("supply_xr", inputs.supplyXr);
        inputs.lockedRotorPf = optionalNumber(json, "locked_rotor_pf");
        orDefault("torque_tolerance_percent", inputs.torqueTolerance);
        orDefault("current_tolerance_percent", inputs.currentTolerance);
        orDefault("prestart_voltage_percent", inputs.prestartVoltage);
        inputs.ratedSpeed = optionalNumber(json, "rated_speed_rpm");
        if (const auto rule = json.find("recommend"); rule != json.end()) {
            const auto read = rule->is_string() ? recommendRuleFromText(rule->get<std::string>())
                                                : std::nullopt;
            if (!read)
                refuse(fileName, "\"recommend\" is not one of worst-case, lowest-peak");
            inputs.recommendRule = *read;
        }
        if (const auto location = json.find("relay_location"); location != json.end()) {
            const auto read = location->is_string()
                                  ? relayLocationFromText(location->get<std::string>())
                                  : std::nullopt;
            if (!read)
                refuse(fileName, "\"relay_location\" is not one of winding, line");
            inputs.relayLocation = *read;
        }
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
    // readFileStart refuses a folder or a special file with the file texts. The user opened the
    // motor, not this file: its message names it.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readFileStart(path, error ? 0 : size);
    } catch (const FileError &failure) {
        if (failure.file().empty())
            throw;
        throw FileError("The starting study file '" + messageText(path.string())
                        + "' cannot be read: " + failure.what() + ".");
    }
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
