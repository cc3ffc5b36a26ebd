#pragma once
// `kelvara-calc job`: a job file's items recomputed and summed up, items added from a command
// line, a schedule (CSV) imported as items (job/jobfile.h holds the file's form).
//
//   job FILE [--json] [--csv SCHEDULE] [--strict]
//   job add FILE --name NAME COMMAND [OPTIONS...]
//   job import FILE SCHEDULE.csv [--command NAME]
//
// Every item is run in this process as its command line would run on its own: its results are
// exactly what that command prints with --json.

#include "cli/report.h"
#include "job/jobfile.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace kelvara::cli {

struct JobOptions {
    CLI::App *command = nullptr;
    CLI::App *add = nullptr;
    CLI::App *import = nullptr;
    std::string file;
    bool json = false;
    bool strict = false;
    std::string csv;
    std::string itemName; // job add
    std::string schedule; // job import
    std::string scheduleCommand;
};

void addJobCommand(CLI::App &app, JobOptions &o);
// The exit status: 0, or 3 with --strict when an item's check fails. Raises UsageError for an
// item whose command line the tool refuses and Error for a file that cannot be read.
int runJobCommand(const JobOptions &o, std::ostream &out);

// One item, run: its results and text output as its command prints them, and its check: empty
// when it passes, otherwise what fails (a limit broken, or the calculation's error).
struct ItemRun {
    Json results = Json::object();
    std::string text;
    // Its main result in a line: a study's recommendation, otherwise the first line of its text.
    std::string mainResult;
    std::string check;
    bool failed = false; // the calculation raised: `check` holds its text
};

// Raises UsageError, beginning with `named` ("Item 3 (F3 feeder)"), when the tool would refuse
// the item's command line. (main.cpp, where the commands are declared.)
ItemRun runItem(const JobItem &item, const std::string &named);
// "Item 3 (F3 feeder)": an item of a job as a message names it; `index` counts from 0.
std::string itemInMessage(std::size_t index, const JobItem &item);
// The options an item of a command may hold, by name: those given by position in the order the
// command takes them, and the flags. `known` is false for a command the tool does not have.
struct CommandOptionNames {
    bool known = false;
    std::vector<std::string> named;
    std::vector<std::string> positional;
    std::vector<std::string> flags;

    bool isFlag(const std::string &name) const
    {
        return std::find(flags.begin(), flags.end(), name) != flags.end();
    }
};
CommandOptionNames commandOptionNames(const std::string &command);

} // namespace kelvara::cli
