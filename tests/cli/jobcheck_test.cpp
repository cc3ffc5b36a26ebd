// A job item's check: what fails, in the words of the results' verdicts; an item passes only when
// nothing does.

#include "cli/jobwork.h"
#include "study/studyfile.h"
#include "support/realisticdrive.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

JobItem motorItem(const char *command, LoadData load)
{
    return {.name = "Fan",
            .command = command,
            .motor = test::realisticMotor(),
            .load = std::move(load),
            .study = writeStudyText(test::realisticStudyInputs())};
}

// A load that at 40 % speed needs more torque (250 %) than the motor gives at full voltage
// (180 %): that row is red, and no starter can start it.
LoadData stallingLoad()
{
    LoadData load = test::fanLoad();
    load.torques[4] = "250";
    return load;
}

TEST(JobCheck, WhatFailsIsSaidInTheVerdictsWords)
{
    StudyInputs strict = test::realisticStudyInputs();
    strict.dipLimit = 1;
    strict.motorDipLimit = 1;
    JobItem strictStudy = motorItem("study", test::fanLoad());
    strictStudy.study = writeStudyText(strict);
    // A motor's item made in its window holds its study: the job studies it as its report does.
    JobItem strictMotor = strictStudy;
    strictMotor.command = "motor";
    JobItem stallingMotor = motorItem("motor", stallingLoad());
    stallingMotor.study.reset();
    const auto copperRun = [](std::vector<JobOption> more) {
        JobItem item{.command = "busbar-vdrop",
                     .options = {{"width", "100"},
                                 {"thickness", "10"},
                                 {"length", "10"},
                                 {"current", "1673"}}};
        item.options.insert(item.options.end(), more.begin(), more.end());
        return item;
    };
    const struct {
        const char *what;
        JobItem item;
        std::string check;
    } cases[] = {
        {"a study that finds a starter", motorItem("study", test::fanLoad()), ""},
        {"a study no starter passes", strictStudy, "no starter starts within every limit"},
        {"a motor that starts", motorItem("motor", test::fanLoad()), ""},
        {"a motor whose study no starter passes", strictMotor,
         "no starter starts within every limit"},
        {"a red row and no suitable starter", stallingMotor,
         "40%: the load torque exceeds the motor torque at full voltage; no suitable starter"},
        {"a bar over both ratings",
         {.command = "busbar-vdrop",
          .options = {{"width", "12"}, {"thickness", "3"}, {"length", "4"}, {"current", "3000"}}},
         "Aluminium and Copper: the current exceeds this bar's rating"},
        {"a bar over aluminium's rating, either material", copperRun({}),
         "Aluminium: the current exceeds this bar's rating"},
        {"the same bar in copper, within copper's rating", copperRun({{"material", "copper"}}), ""},
        {"the same bar in aluminium", copperRun({{"material", "Aluminium"}}),
         "Aluminium: the current exceeds this bar's rating"},
        {"a sizing that finds a size, whatever the sizes it passed over",
         {.command = "cable-size",
          .options = {{"current", "300"}, {"length", "10"}, {"voltage", "400"}}},
         ""},
        {"a negative correction, from an efficiency below 0",
         {.command = "pf-method2",
          .options = {{"power", "75"}, {"efficiency", "-1"}, {"pf", "0.78"}}},
         "Power Factor Correction: the correction is negative: an input lies outside what the "
         "method takes"},
        {"a sizing that finds none",
         {.command = "cable-size",
          .options = {{"current", "600"}, {"length", "10"}, {"voltage", "400"}}},
         "Cable Size: no size suffices"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const cli::ItemRun run = cli::runItem(c.item, "Item 1");
        EXPECT_FALSE(run.failed) << run.check;
        EXPECT_EQ(run.check, c.check);
        EXPECT_EQ(cli::checkText(run), c.check.empty() ? "OK" : c.check);
    }
}

// The item's main result is what it is for: a studied motor's recommendation, a bar's figure for
// the material it names.
TEST(JobCheck, TheMainResultIsTheItemsAnswer)
{
    const cli::ItemRun motor = cli::runItem(motorItem("motor", test::fanLoad()), "Item 1");
    ASSERT_TRUE(motor.report && motor.report->study);
    EXPECT_EQ(motor.mainResult, motor.report->study->recommendation);
    EXPECT_EQ(motor.report->sheet.sections.size(), 1u);

    const cli::ItemRun copper = cli::runItem(
        {.command = "busbar-rating",
         .options = {{"width", "100"}, {"thickness", "10"}, {"material", "copper"}}},
        "Item 2");
    EXPECT_TRUE(copper.mainResult.starts_with("Copper (A): ")) << copper.mainResult;
    EXPECT_FALSE(copper.results.contains("aluminium"));
}

} // namespace
} // namespace kelvara
