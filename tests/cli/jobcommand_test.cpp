// kelvara-calc's jobs as a user and a script use them: items added from command lines give, when
// the job is run, exactly what each command alone gives; a schedule's good rows are imported and
// its bad ones named; a job the tool cannot read is refused whole.

#include "cli/calcrunner.h"
#include "motor/motorfiles.h"
#include "study/studyfile.h"
#include "support/realisticdrive.h"

#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <regex>
#include <sstream>

namespace kelvara {
namespace {

class JobCommand : public KelvaraCalc {
protected:
    void SetUp() override
    {
        KelvaraCalc::SetUp();
        saveMotorWithStudy(file("fan.mot"), test::realisticMotor(), test::realisticStudyInputs());
        saveLoadFile(file("fan.lod"), test::fanLoad());
    }

    std::string job() const { return file("plant.kjob").string(); }

    // `job add` with the item's command line.
    Outcome add(const std::string &name, const std::vector<std::string> &line) const
    {
        std::vector<std::string> args{"job", "add", job(), "--name", name};
        args.insert(args.end(), line.begin(), line.end());
        return run(args);
    }
};

// Every command of the tool as an item: its results in the job are what it prints alone.
TEST_F(JobCommand, EveryCommandAddedGivesInTheJobWhatItGivesAlone)
{
    const std::string motor = file("fan.mot").string();
    const std::string load = file("fan.lod").string();
    const std::vector<std::vector<std::string>> lines{
        {"busbar-rating", "--width", "50", "--thickness", "10", "--ambient", "40"},
        {"busbar-dissipation", "--width", "2", "--thickness", "0.25", "--imperial", "--length",
         "30", "--current", "800"},
        {"busbar-vdrop", "--width", "50", "--thickness", "6", "--length", "12", "--current",
         "600", "--circuit", "three-phase"},
        {"cable-rating", "--size", "95 mm", "--ambient", "30", "--enclosed"},
        {"cable-vdrop", "--size", "95 mm", "--length", "120", "--current", "150", "--circuit",
         "three-phase"},
        {"pf-method1", "--current", "40", "--voltage", "415"},
        {"pf-method2", "--power", "75", "--efficiency", "93", "--pf", "0.78"},
        {"convert", "Torque", "10", "Newton Meter", "pound-force inch"},
        {"motor", "--motor", motor, "--load", load},
        {"graph", "--motor", motor, "--load", load, "--starter", "soft-300"},
        {"study", "--motor", motor, "--load", load, "--relay-class", "10"},
        {"study", "--motor", motor, "--load", load, "--inertia", "9", "--stall-time", "12",
         "--fault-current", "3"},
    };
    json alone = json::array();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Outcome added = add("item " + std::to_string(i + 1), lines[i]);
        ASSERT_EQ(added.status, 0) << added.err;
        EXPECT_NE(added.out.find("Added item " + std::to_string(i + 1)), std::string::npos);
        alone.push_back(runJson(lines[i]));
    }
    // The job holds the motor's data, not the files' names: it runs with the files gone.
    fs::remove(file("fan.mot"));
    fs::remove(file("fan.lod"));
    fs::remove(file("fan.study"));
    const json items = runJson({"job", job()});
    ASSERT_EQ(items.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(items[i]["name"], "item " + std::to_string(i + 1));
        EXPECT_EQ(items[i]["command"], lines[i].front());
        EXPECT_EQ(items[i]["results"], alone[i]) << lines[i].front();
        EXPECT_TRUE(items[i]["check"].is_string());
    }
    const std::string text = contents(job());
    EXPECT_EQ(text.find(dir_.string()), std::string::npos) << "a motor item names no file to open";
    EXPECT_NE(text.find("\"Motor data: fan.mot\""), std::string::npos) << "its source is kept";
}

TEST_F(JobCommand, TheSummaryTheScheduleAndAStrictRun)
{
    ASSERT_EQ(add("F3 feeder", {"cable-vdrop", "--size", "95 mm", "--length", "120", "--current",
                                "150", "--circuit", "three-phase"})
                  .status,
              0);
    // 3,000 A through one small bar: over both ratings.
    ASSERT_EQ(add("Riser", {"busbar-dissipation", "--width", "12", "--thickness", "3",
                            "--length", "4", "--current", "3000"})
                  .status,
              0);
    // A size found passes, whatever the smaller sizes it passed over fail by.
    ASSERT_EQ(add("F4 size", {"cable-size", "--current", "300", "--length", "10", "--voltage",
                              "400"})
                  .status,
              0);
    const Outcome summary = run({"job", job()});
    EXPECT_EQ(summary.status, 0) << summary.err;
    std::istringstream lines(summary.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "1 F3 feeder | cable-vdrop | Voltage Drop (mV): 7,825.18 | OK");
    // What fails in words, each said once, without the window's colour.
    std::getline(lines, line);
    EXPECT_EQ(line, "2 Riser | busbar-dissipation | Aluminium (W): 26,200.00 | Aluminium and "
                    "Copper: the current exceeds this bar's rating");
    std::getline(lines, line);
    EXPECT_EQ(line, "3 F4 size | cable-size | Cable Size: 150 mm | OK");
    // A motor's item holds the study beside its file, and its main result is the study's
    // recommendation.
    ASSERT_EQ(add("Fan", {"motor", "--motor", file("fan.mot").string(), "--load",
                          file("fan.lod").string()})
                  .status,
              0);
    const json motor = runJson({"job", job()}).back();
    const std::string studied = run({"job", job()}).out;
    const json study = runJson(
        {"study", "--motor", file("fan.mot").string(), "--load", file("fan.lod").string()});
    EXPECT_NE(studied.find("4 Fan | motor | " + study["recommendation"].get<std::string>()),
              std::string::npos)
        << studied;
    EXPECT_EQ(motor["check"], "OK");
    EXPECT_EQ(run({"job", job(), "--strict"}).status, 3);

    const Outcome exported = run({"job", job(), "--csv", file("schedule.csv").string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    std::istringstream rows(contents(file("schedule.csv")));
    std::string header, feeder;
    std::getline(rows, header);
    std::getline(rows, feeder);
    EXPECT_EQ(header.rfind("name,command,", 0), 0u) << header;
    EXPECT_NE(header.find(",result: drop,"), std::string::npos) << header;
    // The drop as a plain number a spreadsheet reads; a sizing's answer in its own column.
    EXPECT_NE(feeder.find(",7825.176,"), std::string::npos) << feeder;
    EXPECT_NE(header.find(",result: size,"), std::string::npos) << header;
}

// The schedule a job exports imports into a new job as the same items, with the same results;
// its numbers are the shortest texts that read back the same values.
TEST_F(JobCommand, AnExportedScheduleImportsAsTheSameItems)
{
    const std::vector<std::vector<std::string>> lines{
        {"cable-vdrop", "--size", "16 mm", "--length", "38.7", "--current", "41.3", "--circuit",
         "three-phase"},
        {"cable-size", "--current", "300", "--length", "10", "--voltage", "400", "--enclosed"},
        {"busbar-size", "--current", "1673", "--material", "copper"},
        {"busbar-vdrop", "--width", "100", "--thickness", "10", "--length", "10", "--current",
         "1673", "--material", "copper"},
        {"pf-method2", "--power", "37", "--efficiency", "92.5", "--pf", "0.84"},
        {"convert", "Length", "12.5", "Metre", "Foot"},
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(add("item " + std::to_string(i + 1), lines[i]).status, 0) << lines[i].front();
    const Outcome exported = run({"job", job(), "--csv", file("out.csv").string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::string csv = contents(file("out.csv"));
    EXPECT_EQ(csv.find("99999"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("00000"), std::string::npos) << csv;
    EXPECT_NE(csv.find("result: size/copper"), std::string::npos) << csv;

    const std::string again = file("again.kjob").string();
    const Outcome imported = run({"job", "import", again, file("out.csv").string()});
    ASSERT_EQ(imported.status, 0) << imported.out << imported.err;
    EXPECT_EQ(imported.out.find("notes"), std::string::npos) << imported.out;
    EXPECT_EQ(runJson({"job", again}), runJson({"job", job()}));
}

// A spreadsheet's own schedule: its name column under another heading, a description, semicolons
// and decimal commas; imported again, the names the job holds are refused unless told otherwise.
TEST_F(JobCommand, ASpreadsheetsScheduleImportsWithItsDescriptionAsANote)
{
    std::ofstream(file("pumps.csv")) << "Tag;Description;size;length;current;circuit\r\n"
                                        "P-101;Raw water pump;16 mm;83,7;41,3;three-phase\r\n"
                                        "P-102;Dosing pump;4 mm;12,5;6,2;three-phase\r\n";
    const std::vector<std::string> import{"job",       "import",
                                          job(),       file("pumps.csv").string(),
                                          "--command", "cable-vdrop",
                                          "--column",  "Tag=name"};
    const Outcome imported = run(import);
    ASSERT_EQ(imported.status, 0) << imported.out << imported.err;
    EXPECT_NE(imported.out.find("Imported 2 items"), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("notes (no option of their calculator): Description\n"),
              std::string::npos)
        << imported.out;
    const json items = runJson({"job", job()});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["name"], "P-101");
    EXPECT_EQ(items[0]["results"], runJson({"cable-vdrop", "--size", "16 mm", "--length", "83.7",
                                            "--current", "41.3", "--circuit", "three-phase"}));
    EXPECT_NE(contents(job()).find("\"note\": \"Description: Raw water pump\""), std::string::npos);

    const Outcome twice = run(import);
    EXPECT_EQ(twice.status, 2);
    EXPECT_NE(twice.err.find("\"P-101\", \"P-102\" already"), std::string::npos) << twice.err;
    std::vector<std::string> replacing = import;
    replacing.insert(replacing.end(), {"--on-duplicate", "replace"});
    ASSERT_EQ(run(replacing).status, 0);
    EXPECT_EQ(runJson({"job", job()}).size(), 2u);
    std::vector<std::string> keeping = import;
    keeping.insert(keeping.end(), {"--on-duplicate", "keep"});
    ASSERT_EQ(run(keeping).status, 0);
    EXPECT_EQ(runJson({"job", job()}).size(), 4u);
}

// Writers of one job at the same time wait for each other: every item added at once is in the
// job, and a detail set meanwhile too.
TEST_F(JobCommand, ConcurrentWritersLoseNothing)
{
    constexpr int kAdds = 8;
    std::vector<pid_t> children;
    const auto start = [&](std::vector<std::string> args) {
        args.insert(args.begin(), program_.string());
        std::vector<char *> argv;
        for (std::string &arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&quiet);
        children.push_back(child);
    };
    for (int i = 0; i < kAdds; ++i)
        start({"job", "add", job(), "--name", "F" + std::to_string(i), "cable-vdrop", "--size",
               "16 mm", "--length", std::to_string(10 + i), "--current", "30"});
    start({"job", "details", job(), "--project", "Pumping station"});
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const json items = runJson({"job", job()});
    ASSERT_EQ(items.size(), static_cast<std::size_t>(kAdds));
    std::set<std::string> names;
    for (const json &item : items)
        names.insert(item["name"].get<std::string>());
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kAdds));
    EXPECT_NE(run({"job", "details", job()}).out.find("Project: Pumping station"),
              std::string::npos);
}

// An item removed or changed from the command line, by its number or its name; a change the
// command refuses writes nothing.
TEST_F(JobCommand, ItemsAreRemovedAndChangedByNumberOrName)
{
    ASSERT_EQ(
        add("F1", {"cable-vdrop", "--size", "16 mm", "--length", "20", "--current", "30"}).status,
        0);
    ASSERT_EQ(
        add("F2", {"cable-vdrop", "--size", "25 mm", "--length", "20", "--current", "30"}).status,
        0);
    ASSERT_EQ(add("Bar", {"busbar-rating", "--width", "50", "--thickness", "10"}).status, 0);

    const Outcome set = run(
        {"job", "set", job(), "F2", "--length", "45", "--circuit", "three-phase"});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(runJson({"job", job()})[1]["results"],
              runJson({"cable-vdrop", "--size", "25 mm", "--length", "45", "--current", "30",
                       "--circuit", "three-phase"}));
    const std::string before = contents(job());
    const struct {
        std::vector<std::string> args;
        int status; // 2 for a command line refused, 1 for a calculation's refusal
    } refusals[] = {
        {{"job", "set", job(), "2", "--size", "7 mm"}, 1},
        {{"job", "set", job(), "2", "--lenght", "4"}, 2},
        {{"job", "set", job(), "9", "--length", "4"}, 2},
        {{"job", "set", job(), "F7", "--length", "4"}, 2},
        {{"job", "remove", job(), "0"}, 2},
    };
    for (const auto &refused : refusals) {
        const Outcome outcome = run(refused.args);
        EXPECT_EQ(outcome.status, refused.status) << refused.args[3] << ": " << outcome.err;
        EXPECT_EQ(contents(job()), before);
    }
    ASSERT_EQ(run({"job", "set", job(), "3", "--material", "copper"}).status, 0);
    const Outcome removed = run({"job", "remove", job(), "F1"});
    ASSERT_EQ(removed.status, 0) << removed.err;
    EXPECT_NE(removed.out.find("Removed item 1 (F1)"), std::string::npos) << removed.out;
    const json items = runJson({"job", job()});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["name"], "F2");
    EXPECT_FALSE(items[1]["results"].contains("aluminium"));
}

// A study file beside the motor that is a link to itself: job add refuses the motor as the
// study command does, rather than adding it without its study.
TEST_F(JobCommand, AStudyFileTheStudyRefusesIsRefusedByJobAdd)
{
    fs::remove(file("fan.study"));
    fs::create_symlink("fan.study", file("fan.study"));
    const std::vector<std::string> motor{"--motor", file("fan.mot").string(), "--load",
                                         file("fan.lod").string()};
    std::vector<std::string> study{"study"};
    study.insert(study.end(), motor.begin(), motor.end());
    EXPECT_NE(run(study).status, 0);
    std::vector<std::string> item{"motor"};
    item.insert(item.end(), motor.begin(), motor.end());
    const Outcome added = add("Fan", item);
    EXPECT_EQ(added.status, 1) << added.out;
    EXPECT_NE(added.err.find("fan.study"), std::string::npos) << added.err;
    EXPECT_FALSE(fs::exists(job()));
}

TEST_F(JobCommand, ACommandLineTheToolRefusesAddsNothing)
{
    const struct {
        std::vector<std::string> line;
        int status;
        const char *says;
    } cases[] = {
        {{"cable-vdrop", "--size", "95 mm", "--lenght", "120", "--current", "1"}, 2,
         "did you mean 'length'?"},
        {{"cable-vdrop", "--size", "95 mm", "--length", "120"}, 2, "--current is required"},
        {{"cabel-vdrop", "--size", "95 mm"}, 2, "did you mean 'cable-vdrop'?"},
        {{"cable-vdrop", "--size", "95 mm", "--length", "x", "--current", "1"}, 1, "'x'"},
        {{"graph", "--starter", "dol", "--png", "g.png"}, 2, "'png'"},
    };
    for (const auto &c : cases) {
        const Outcome added = add("bad", c.line);
        EXPECT_EQ(added.status, c.status) << c.line.front() << ": " << added.err;
        EXPECT_NE(added.err.find(c.says), std::string::npos) << added.err;
        EXPECT_FALSE(fs::exists(job())) << "nothing is written for " << c.line.front();
    }
}

// An output named "" is refused in words rather than taken as "no file"; a name a spreadsheet
// would run as a formula is written into the schedule as text, and read back as it was.
TEST_F(JobCommand, OutputsAreNamedAndTheScheduleRunsNothing)
{
    ASSERT_EQ(add("=HYPERLINK(\"http://x\")", {"cable-rating", "--size", "16 mm"}).status, 0);
    for (const char *option : {"--csv", "--pdf", "--html"}) {
        const Outcome empty = run({"job", job(), option, ""});
        EXPECT_EQ(empty.status, 2) << option;
        EXPECT_NE(empty.err.find("a file name is required"), std::string::npos) << empty.err;
    }
    ASSERT_EQ(run({"job", job(), "--csv", file("out.csv").string()}).status, 0);
    const std::string csv = contents(file("out.csv"));
    EXPECT_NE(csv.find("\"'=HYPERLINK(\"\"http://x\"\")\""), std::string::npos) << csv;
    const std::string again = file("again.kjob").string();
    ASSERT_EQ(run({"job", "import", again, file("out.csv").string()}).status, 0);
    EXPECT_EQ(runJson({"job", again})[0]["name"], "=HYPERLINK(\"http://x\")");
}

// What a job holds is printed, never acted on by the terminal: escape sequences, line breaks
// and direction marks in a name or a detail are shown escaped.
TEST_F(JobCommand, NamesAndDetailsArePrintedSafely)
{
    ASSERT_EQ(add("A\x1b]0;owned\x07\n2 FAKE | x | OK\u202eexe.txt",
                  {"cable-rating", "--size", "16 mm"})
                  .status,
              0);
    ASSERT_EQ(run({"job", "details", job(), "--project", "P\x1b[2J"}).status, 0);
    const Outcome listed = run({"job", job()});
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 1) << listed.out;
    EXPECT_NE(listed.out.find("A\\x1b]0;owned\\x07\\n2 FAKE | x | OK\\u202eexe.txt"),
              std::string::npos)
        << listed.out;
    const Outcome details = run({"job", "details", job()});
    EXPECT_NE(details.out.find("Project: P\\x1b[2J\n"), std::string::npos) << details.out;
    EXPECT_EQ(details.out.find('\x1b'), std::string::npos);
}

TEST_F(JobCommand, AJobTheToolCannotReadIsRefusedWhole)
{
    const struct {
        const char *items;
        const char *says;
    } cases[] = {
        {R"({"name": "F3", "command": "cable-vdrop", "options": {"size": "95 mm", "lenght": "1",
            "current": "1"}})",
         "Item 1 (F3), command 'cable-vdrop': unknown option 'lenght'; did you mean 'length'?"},
        {R"({"name": "F3", "command": "cable-vdrop", "options": {"size": "95 mm"}})",
         "Item 1 (F3): --length is required"},
        {R"({"name": "F3", "command": "cable-vdrop", "options": {"size": "95 mm", "length": "1",
            "current": "1", "circuit": "two-phase"}})",
         "Item 1 (F3): --circuit: "},
        {R"({"name": "M", "command": "motor", "options": {"motor": "pump.mot"}})",
         "Item 1 (M) holds the option 'motor', which a job's item cannot"},
        {R"({"name": "X", "command": "report"})", "Item 1 (X): unknown command 'report'"},
    };
    for (const auto &c : cases) {
        std::ofstream(job()) << R"({"format": "kelvara-job", "version": 1, "items": [)" << c.items
                             << "]}";
        const Outcome r = run({"job", job()});
        EXPECT_EQ(r.status, 1) << c.items;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("cannot be read"), std::string::npos) << r.err;
    }
}

// The lines of each page of a PDF as pdftotext lays them out, blanks at either end dropped.
std::vector<std::vector<std::string>> pdfPages(const fs::path &pdf)
{
    std::vector<std::vector<std::string>> pages(1);
    std::istringstream text(pdfText(pdf));
    for (std::string line; std::getline(text, line);) {
        std::size_t feed;
        while ((feed = line.find('\f')) != std::string::npos) {
            pages.back().push_back(line.substr(0, feed));
            pages.emplace_back();
            line.erase(0, feed + 1);
        }
        const std::size_t first = line.find_first_not_of(' ');
        pages.back().push_back(first == std::string::npos
                                   ? std::string()
                                   : line.substr(first, line.find_last_not_of(' ') - first + 1));
    }
    // pdftotext ends the last page with a form feed too.
    if (pages.back().size() <= 1)
        pages.pop_back();
    return pages;
}

bool hasLine(const std::vector<std::string> &page, const std::string &line)
{
    return std::ranges::find(page, line) != page.end();
}

bool mentions(const std::vector<std::string> &page, const std::string &text)
{
    return std::ranges::any_of(page, [&](const std::string &line) {
        return line.find(text) != std::string::npos;
    });
}

// The job's report, read back from the PDF as a reader finds it: the title block from the job's
// details, the summary with each check, and the contents, whose page numbers are checked against
// the pages the items' headings are found on; "Page k of N" on every page.
TEST_F(JobCommand, TheJobsReportHoldsEveryItemOnThePageItsContentsGive)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF cannot be read back";
    const std::string motor = file("fan.mot").string();
    const std::string load = file("fan.lod").string();
    const std::vector<std::pair<std::string, std::vector<std::string>>> items{
        {"MCC-1 main busbar", {"busbar-rating", "--width", "80", "--thickness", "10"}},
        {"FAN-201 starting", {"study", "--motor", motor, "--load", load}},
        {"FAN-201 soft start", {"graph", "--motor", motor, "--load", load, "--starter", "soft-300"}},
        // 3,000 A through one small bar: over both ratings.
        {"Riser", {"busbar-dissipation", "--width", "12", "--thickness", "3", "--length", "4",
                   "--current", "3000"}},
        {"F3 feeder to P-101", {"cable-vdrop", "--size", "95 mm", "--length", "120", "--current",
                                "150", "--circuit", "three-phase"}},
    };
    for (const auto &[name, line] : items)
        ASSERT_EQ(add(name, line).status, 0) << name;
    json file = json::parse(contents(job()));
    file["details"] = {{"project", "Cooling tower 2"}, {"document", "E-2231"}, {"revision", "B"}};
    std::ofstream(job()) << file.dump(2);

    const Outcome written = run({"job", job(), "--pdf", this->file("job.pdf").string(), "--html",
                                 this->file("job.html").string()});
    ASSERT_EQ(written.status, 0) << written.err;
    const std::vector<std::vector<std::string>> pages = pdfPages(this->file("job.pdf"));
    ASSERT_GT(pages.size(), items.size());
    for (std::size_t k = 0; k < pages.size(); ++k) {
        EXPECT_TRUE(mentions(pages[k], "Page " + std::to_string(k + 1) + " of "
                                           + std::to_string(pages.size())))
            << "page " << k + 1;
        EXPECT_TRUE(mentions(pages[k], "Project: Cooling tower 2")) << "page " << k + 1;
    }
    const std::vector<std::string> &first = pages.front();
    for (const char *text : {"E-2231", "Job: plant", "Summary", "Contents"})
        EXPECT_TRUE(mentions(first, text)) << text;
    EXPECT_TRUE(mentions(first, "exceeds")) << "the riser's check in the summary";

    // The contents: "3 FAN-201 soft start 6", an item's number, name and page.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string heading = std::to_string(i + 1) + " " + items[i].first;
        int page = 0;
        static const std::regex row(R"(^(\d+) +(.*\S) {2,}(\d+)$)");
        for (const std::string &line : first)
            if (std::smatch m; std::regex_match(line, m, row) && m[1] == std::to_string(i + 1)
                               && m[2] == items[i].first)
                page = std::stoi(m[3]);
        ASSERT_GT(page, 1) << heading << " has no page in the contents";
        ASSERT_LE(page, static_cast<int>(pages.size()));
        // The heading on the page the contents give, and not at its foot: what follows it is on
        // that page too.
        const std::vector<std::string> &own = pages[static_cast<std::size_t>(page - 1)];
        const auto at = std::find(own.begin(), own.end(), heading);
        ASSERT_TRUE(at != own.end()) << heading << " is not on page " << page;
        const auto next = std::find_if(at + 1, own.end(), [](const std::string &line) {
            return !line.empty() && line.find("Page ") != 0;
        });
        EXPECT_TRUE(next != own.end()) << heading << " ends its page alone";
        EXPECT_FALSE(hasLine(pages[static_cast<std::size_t>(page - 2)], heading))
            << heading << " begins before the page the contents give";
    }
    EXPECT_TRUE(mentions(pages.back(), "Sources: given in the job"));
    // The graphs drawn as lines and texts, not as pictures of them.
    const std::string pdf = contents(this->file("job.pdf"));
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
    EXPECT_EQ(pdf.find("/Subtype/Image"), std::string::npos);
    EXPECT_TRUE(std::ranges::any_of(pages, [](const auto &page) {
        return mentions(page, "Rotor Speed (%)");
    })) << "the study's graph, its texts as text";

    // The HTML holds its pictures and links its contents to the items.
    const std::string html = contents(this->file("job.html"));
    for (std::size_t i = 1; i <= items.size(); ++i) {
        EXPECT_NE(html.find("href=\"#item-" + std::to_string(i) + "\""), std::string::npos);
        EXPECT_NE(html.find("name=\"item-" + std::to_string(i) + "\""), std::string::npos);
    }
    EXPECT_EQ(html.find("src=\"item"), std::string::npos) << "a picture left outside the file";
    EXPECT_NE(html.find("data:image/svg+xml;base64,"), std::string::npos);

    // Never over the job itself.
    const std::string before = contents(job());
    const Outcome over = run({"job", job(), "--pdf", job()});
    EXPECT_NE(over.status, 0);
    EXPECT_EQ(contents(job()), before);
}

// An engineer's cable schedule of 300 feeders, a few of its rows mistyped.
TEST_F(JobCommand, AScheduleImportsItsGoodRowsAndNamesItsBadOnes)
{
    std::ostringstream csv;
    csv << "name,size,length,current,circuit\n";
    for (int row = 2; row <= 301; ++row) {
        const std::string name = "F" + std::to_string(row - 1);
        if (row == 10)
            csv << name << ",95 mm,,150,three-phase\n"; // no length: the value is required
        else if (row == 50)
            csv << name << ",96 mm,10,150,three-phase\n"; // no such size
        else if (row == 120)
            csv << ",95 mm,10,150,three-phase\n"; // no name
        else
            csv << name << ",95 mm," << row << ",150,three-phase\n";
    }
    std::ofstream(file("schedule.csv")) << csv.str();
    const Outcome imported = run({"job", "import", job(), file("schedule.csv").string(),
                                  "--command", "cable-vdrop"});
    EXPECT_EQ(imported.status, 3) << imported.err;
    EXPECT_NE(imported.out.find("Imported 297 items"), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("3 rows not imported"), std::string::npos) << imported.out;
    for (const char *line : {"Line 10 of", "Line 50 of", "Line 120 of"})
        EXPECT_NE(imported.out.find(line), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("F9: --length is required"), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("F49: "), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("it has no name"), std::string::npos) << imported.out;

    const json items = runJson({"job", job()});
    ASSERT_EQ(items.size(), 297u);
    EXPECT_EQ(items[0]["name"], "F1");
    EXPECT_EQ(items[0]["results"],
              runJson({"cable-vdrop", "--size", "95 mm", "--length", "2", "--current", "150",
                       "--circuit", "three-phase"}));
}

// The job's own report details: set where an option gives one, the others kept, an empty value
// clearing one; a detail too long is refused in a sentence and nothing is written.
TEST_F(JobCommand, DetailsAreSetPrintedAndKeptInTheJob)
{
    const Outcome missing = run({"job", "details", job()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(fs::exists(job())); // only read: nothing is made

    const Outcome set = run({"job", "details", job(), "--project", "Pump station \u00d8st",
                             "--revision", "B", "--prepared-by", "R. Okafor"});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_NE(set.out.find("Project: Pump station \u00d8st\n"), std::string::npos) << set.out;
    ASSERT_EQ(add("F3", {"cable-rating", "--size", "6 mm"}).status, 0);

    const Outcome changed = run({"job", "details", job(), "--revision", "C", "--prepared-by="});
    ASSERT_EQ(changed.status, 0) << changed.err;
    const Outcome shown = run({"job", "details", job()});
    EXPECT_EQ(shown.out, "Project: Pump station \u00d8st\nDocument number:\nEquipment tag:\n"
                         "Prepared by:\nChecked by:\nRevision: C\nNote:\n");
    EXPECT_EQ(runJson({"job", job()}).size(), 1u); // the items kept

    const std::string before = contents(file("plant.kjob"));
    const Outcome tooLong = run({"job", "details", job(), "--project", std::string(101, 'W')});
    EXPECT_EQ(tooLong.status, 1);
    EXPECT_NE(tooLong.err.find("The report detail 'Project' is 101 characters long; it may be at "
                               "most 100."),
              std::string::npos)
        << tooLong.err;
    EXPECT_EQ(contents(file("plant.kjob")), before);
}

} // namespace
} // namespace kelvara
