#include "cli/jobwork.h"

#include "cli/commands.h"
#include "core/csvtext.h"
#include "core/errors.h"
#include "core/fileio.h"
#include "core/messagetext.h"

#include <cstdint>
#include <map>
#include <string_view>

namespace kelvara::cli {

namespace {

constexpr std::string_view kOk = "OK";
// The largest schedule read.
constexpr std::size_t kScheduleSizeLimit = 16 * 1024 * 1024;

} // namespace

std::string checkText(const ItemRun &run)
{
    return run.check.empty() ? std::string(kOk) : run.check;
}

std::vector<ItemRun> runJobItems(const Job &job, const std::string &fileName)
{
    std::vector<ItemRun> runs;
    runs.reserve(job.items.size());
    for (std::size_t i = 0; i < job.items.size(); ++i) {
        const JobItem &item = job.items[i];
        try {
            runs.push_back(runItem(item, itemInMessage(i, item)));
        } catch (const UsageError &e) {
            throw FileContentError("The job '" + messageText(fileName) + "' cannot be read: "
                                   + e.what() + ".");
        }
    }
    return runs;
}

CheckedJob openCheckedJob(const std::filesystem::path &path)
{
    CheckedJob checked{openJobFile(path), {}};
    checked.runs = runJobItems(checked.job, path.string());
    return checked;
}

std::string scheduleText(const Job &job, const std::vector<ItemRun> &runs)
{
    std::vector<std::string> options, results;
    const auto addName = [](std::vector<std::string> &names, const std::string &name) {
        if (std::ranges::find(names, name) == names.end())
            names.push_back(name);
    };
    for (std::size_t i = 0; i < job.items.size(); ++i) {
        for (const JobOption &option : job.items[i].options)
            addName(options, option.name);
        for (const auto &[key, value] : runs[i].results.items())
            if (value.is_object() && value.contains("value") && value["value"].is_number())
                addName(results, key);
    }
    std::vector<std::string> header{"name", "command"};
    header.insert(header.end(), options.begin(), options.end());
    header.insert(header.end(), results.begin(), results.end());
    header.push_back("check");
    std::string text = csvRow(header);
    for (std::size_t i = 0; i < job.items.size(); ++i) {
        const JobItem &item = job.items[i];
        std::vector<std::string> row{item.name, item.command};
        for (const std::string &name : options) {
            const auto given = std::ranges::find(item.options, name, &JobOption::name);
            row.push_back(given == item.options.end() ? std::string()
                          : given->flag             ? std::string("true")
                                                    : given->value);
        }
        for (const std::string &key : results) {
            const Json &member = runs[i].results.contains(key) ? runs[i].results[key] : Json();
            row.push_back(member.is_object() && member.contains("value")
                              ? member["value"].dump()
                              : std::string());
        }
        row.push_back(checkText(runs[i]));
        text += csvRow(row);
    }
    return text;
}

ScheduleImport readSchedule(const std::filesystem::path &schedule, const std::string &command)
{
    const std::string fileName = schedule.string();
    const std::vector<std::uint8_t> bytes = readWholeFile(schedule, kScheduleSizeLimit);
    const CsvTable table = readCsv(
        csvText(std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size())),
        fileName);
    if (table.rows.empty())
        throw FileContentError("The schedule '" + messageText(fileName) + "' holds no rows.");
    const std::vector<std::string> &header = table.rows.front().values;
    const auto column = [&header](std::string_view name) {
        const auto found = std::ranges::find(header, name);
        return found == header.end() ? std::ptrdiff_t{-1} : found - header.begin();
    };
    const std::ptrdiff_t nameColumn = column("name");
    const std::ptrdiff_t commandColumn = column("command");
    if (nameColumn < 0)
        throw FileContentError("The schedule '" + messageText(fileName)
                               + "' has no \"name\" column in its first row.");
    if (commandColumn < 0 && command.empty())
        throw UsageError("the schedule has no \"command\" column: the calculator of its rows "
                         "must be given");

    ScheduleImport imported;
    std::map<std::string, CommandOptionNames> optionsOf; // by command
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        const CsvRow &row = table.rows[r];
        const auto cell = [&row](std::ptrdiff_t c) {
            return c >= 0 && static_cast<std::size_t>(c) < row.values.size()
                       ? row.values[static_cast<std::size_t>(c)]
                       : std::string();
        };
        try {
            JobItem item{.name = cell(nameColumn),
                         .command = commandColumn >= 0 && !cell(commandColumn).empty()
                                        ? cell(commandColumn)
                                        : command};
            if (item.name.empty())
                throw UsageError("it has no name");
            auto known = optionsOf.find(item.command);
            if (known == optionsOf.end())
                known = optionsOf.emplace(item.command, commandOptionNames(item.command)).first;
            const CommandOptionNames &options = known->second;
            if (row.values.size() > header.size())
                throw UsageError("it has more values than the first row has headings");
            for (std::size_t c = 0; c < header.size(); ++c) {
                const auto at = static_cast<std::ptrdiff_t>(c);
                if (at == nameColumn || at == commandColumn || cell(at).empty())
                    continue;
                const std::string value = cell(at);
                if (options.isFlag(header[c])) {
                    if (value == "true" || value == "yes" || value == "1")
                        item.options.push_back({header[c], {}, true});
                    else if (value != "false" && value != "no" && value != "0")
                        throw UsageError("its '" + shortMessageText(header[c])
                                         + "' is neither true nor false");
                } else {
                    item.options.push_back({header[c], value, false});
                }
            }
            // A row whose calculation fails is as useless as one that cannot be read.
            if (const ItemRun run = runItem(item, shortMessageText(item.name)); run.failed)
                throw UsageError(shortMessageText(item.name) + ": " + run.check);
            imported.items.push_back(std::move(item));
        } catch (const UsageError &e) {
            imported.refused.push_back(csvPlace(fileName, row.line) + e.what());
        }
    }
    return imported;
}

} // namespace kelvara::cli
