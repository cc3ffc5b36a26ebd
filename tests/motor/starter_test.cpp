// The starter table: its names against the setting its model uses and against the help's texts,
// and the starter lines' choice of a soft-starter limit and a tap at the edges of each step.

#include "motor/starter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>

namespace kelvara {
namespace {

std::string setting(double percent)
{
    return std::to_string(static_cast<int>(percent));
}

// Each name of a row says the setting its model works with: a caption that says "66% Tap" over a
// 65 % model, or a tool name of another step, would be a starter the user did not choose.
TEST(Starter, EveryNameSaysTheSettingItsModelUses)
{
    for (const Starter starter : allStarters()) {
        SCOPED_TRACE(std::string(starter.studyName()));
        EXPECT_EQ(Starter::ofCode(starter.code()), starter);
        EXPECT_EQ(starter.caption().substr(0, 2), "  ");
        EXPECT_EQ(starter.title(), starter.caption().substr(2));
        switch (starter.kind()) {
        case StarterKind::SoftStarter: {
            const std::string limit = setting(starter.currentLimit());
            EXPECT_EQ(starter.title(), "Constant Current Soft Starter at " + limit + "% current");
            EXPECT_EQ(starter.studyName(), "soft starter at " + limit + " %");
            EXPECT_EQ(starter.toolName(), "soft-" + limit);
            EXPECT_EQ(starter.reducedVoltage(), 0.0);
            break;
        }
        case StarterKind::Autotransformer: {
            const std::string tap = setting(starter.reducedVoltage());
            EXPECT_EQ(starter.title(), "Autotransformer Starter on " + tap + "% Tap");
            EXPECT_EQ(starter.studyName(), "autotransformer on " + tap + " % tap");
            EXPECT_EQ(starter.toolName(), "auto-" + tap);
            EXPECT_EQ(starter.currentLimit(), 0.0);
            break;
        }
        case StarterKind::StarDelta:
            EXPECT_EQ(starter.reducedVoltage(), kStarDeltaVoltage);
            EXPECT_EQ(starter.toolName(), "star-delta");
            break;
        case StarterKind::DirectOnLine:
            EXPECT_EQ(starter.currentLimit(), 0.0);
            EXPECT_EQ(starter.reducedVoltage(), 0.0);
            break;
        default:
            ADD_FAILURE() << "a row of the table without a starter";
        }
    }
    // Codes no graph command sets: no starter, or a starter with no model and no names.
    EXPECT_EQ(Starter::ofCode(kStartNone).kind(), StarterKind::None);
    EXPECT_TRUE(Starter::ofCode(kStartNone).caption().empty());
    for (const int code : {11, 23, 24, -1}) {
        EXPECT_EQ(Starter::ofCode(code).kind(), StarterKind::Other) << code;
        EXPECT_TRUE(Starter::ofCode(code).caption().empty()) << code;
    }
}

// Every graph title the help file quotes is a starter's title (or ends with one, as the overflow
// message does), so the help and the windows name the same starters.
TEST(Starter, TheHelpsQuotedTitlesAreTheTables)
{
    std::ifstream file(KELVARA_HELP_FILE);
    ASSERT_TRUE(file) << KELVARA_HELP_FILE;
    std::string help{std::istreambuf_iterator<char>(file), {}};
    help = std::regex_replace(help, std::regex("\\s+"), " ");
    const std::regex quoted("\"([^\"<>]*Starter[^\"<>]*)\"");
    int titles = 0;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), quoted);
         it != std::sregex_iterator(); ++it) {
        const std::string phrase = (*it)[1];
        bool named = false;
        for (const Starter starter : allStarters())
            named = named || phrase.ends_with(starter.title());
        EXPECT_TRUE(named) << phrase;
        ++titles;
    }
    EXPECT_GE(titles, 3);
}

TEST(Starter, TheLinesChooseTheLowestSoftStarterLimitNotBelowTheSetting)
{
    const struct {
        double setting;
        std::optional<int> code;
    } rows[] = {
        {0.0, kStartSoftStarter200},    {200.0, kStartSoftStarter200},
        {200.01, kStartSoftStarter250}, {325.0, kStartSoftStarter350},
        {600.0, kStartSoftStarter600},  {600.01, std::nullopt},
    };
    for (const auto &row : rows) {
        const std::optional<Starter> chosen = softStarterFor(row.setting);
        EXPECT_EQ(chosen ? std::optional<int>(chosen->code()) : std::nullopt, row.code)
            << row.setting;
    }
}

TEST(Starter, TheLinesChooseTheLowestTapAboveTheStartVoltage)
{
    const struct {
        double startVolt;
        std::optional<int> code;
    } rows[] = {
        {0.0, kStartAutotransformer50},
        {49.99, kStartAutotransformer50},
        {50.0, kStartAutotransformer66},
        {65.99, kStartAutotransformer66},
        {66.0, kStartAutotransformer80},
        {79.99, kStartAutotransformer80},
        {80.0, std::nullopt},
        {120.0, std::nullopt},
    };
    for (const auto &row : rows) {
        const std::optional<Starter> chosen = autotransformerFor(row.startVolt);
        EXPECT_EQ(chosen ? std::optional<int>(chosen->code()) : std::nullopt, row.code)
            << row.startVolt;
    }
}

} // namespace
} // namespace kelvara
