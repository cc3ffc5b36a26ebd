// An item's options as the windows and the tool read them: a value, a flag, or neither; and an
// item as a refusal names it.

#include "item/jobitem.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kelvara {
namespace {

JobItem feeder()
{
    return {.name = "F3 feeder to P-101",
            .command = "cable-vdrop",
            .options = {{"size", "95 mm"},
                        {"length", "120"},
                        {"enclosed", {}, true},
                        {"empty", ""},
                        {"size", "120 mm"}}};
}

struct OptionCase {
    const char *name;
    const char *option;
    bool found;
    const char *value; // jobOptionValue with "(none)" as the value otherwise
    bool flag;
};

void PrintTo(const OptionCase &c, std::ostream *out)
{
    *out << c.name;
}

const OptionCase kOptionCases[] = {
    {"ValueOption", "length", true, "120", false},
    {"FlagOption", "enclosed", true, "(none)", true},
    {"EmptyValue", "empty", true, "", false},
    {"FirstOfTwoWithOneName", "size", true, "95 mm", false},
    {"Absent", "current", false, "(none)", false},
    {"NameWithDashes", "--length", false, "(none)", false},
    {"CaseMatters", "Length", false, "(none)", false},
};

class JobItemOption : public testing::TestWithParam<OptionCase> {};

TEST_P(JobItemOption, IsReadAsTheItemHoldsIt)
{
    const OptionCase &c = GetParam();
    const JobItem item = feeder();
    const JobOption *option = findJobOption(item, c.option);
    EXPECT_EQ(option != nullptr, c.found);
    if (option) {
        EXPECT_EQ(option->name, c.option);
        EXPECT_EQ(option->flag, c.flag);
    }
    EXPECT_EQ(jobOptionValue(item, c.option, "(none)"), c.value);
    EXPECT_EQ(jobOptionFlag(item, c.option), c.flag);
}

INSTANTIATE_TEST_SUITE_P(Cases, JobItemOption, testing::ValuesIn(kOptionCases),
                         [](const testing::TestParamInfo<OptionCase> &row) {
                             return std::string(row.param.name);
                         });

TEST(JobItemOption, ValueOtherwiseIsEmptyWhenNotGiven)
{
    EXPECT_EQ(jobOptionValue(feeder(), "current"), "");
    EXPECT_EQ(jobOptionValue(feeder(), "enclosed"), "");
}

TEST(JobItemName, CountsFromOneAndQuotesTheNameShort)
{
    EXPECT_EQ(jobItemName(2, feeder()), "item 3 (F3 feeder to P-101)");
    EXPECT_EQ(jobItemName(0, JobItem{.name = "tab\there"}), "item 1 (tab\\there)");
    const std::string longName(70, 'x');
    EXPECT_EQ(jobItemName(9, JobItem{.name = longName}),
              "item 10 (" + std::string(60, 'x') + "\u2026)");
}

} // namespace
} // namespace kelvara
