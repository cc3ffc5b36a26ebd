// The nesting of a JSON text as the readers measure it before parsing: brackets outside texts.

#include "core/jsonnesting.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvara {
namespace {

TEST(JsonNesting, CountsBracketsOutsideTextsOnly)
{
    const struct {
        const char *name;
        std::string text;
        int limit;
        bool deeper;
    } rows[] = {
        {"empty", "", 0, false},
        {"a number", "12", 0, false},
        {"an empty list at a limit of 0", "[]", 0, true},
        {"lists side by side are one deep", "[][][]{}", 1, false},
        {"a list in an object at its depth", R"({"a": [1, {"b": 2}]})", 3, false},
        {"a list in an object one past", R"({"a": [1, {"b": 2}]})", 2, true},
        {"closed levels are not counted again", "[[[]]][[]]", 3, false},
        {"brackets in a text", R"(["[[[[{{{{"])", 1, false},
        {"an escaped quote keeps the text open", R"(["\"[[[["])", 1, false},
        {"an escaped backslash ends the text", R"(["\\"[[[["])", 1, true},
        {"a key with brackets", R"({"[[": {"{{": 1}})", 2, false},
        {"unclosed brackets count while they open", std::string(65, '['), 64, true},
        {"64 levels at the limit", std::string(64, '[') + std::string(64, ']'), 64, false},
    };
    // The streamed name marks which row failed.
    for (const auto &row : rows)
        EXPECT_EQ(jsonNestsDeeperThan(row.text, row.limit), row.deeper) << row.name;
    // With no limit given, 64 open braces pass and 65 are refused, matching the explicit rows at a
    // limit of 64.
    EXPECT_TRUE(jsonNestsDeeperThan(std::string(65, '{')));
    EXPECT_FALSE(jsonNestsDeeperThan(std::string(64, '{')));
}

} // namespace
} // namespace kelvara
