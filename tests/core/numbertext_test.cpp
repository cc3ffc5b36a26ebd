/*
 * Checks the number writers and readers against fixed tables. resultText, plainText, formatNumber
 * and fixedText turn a long double into text; readReal and readInteger parse text or throw
 * ConvertError; isRealBeginning and isIntegerBeginning judge partly typed input. Each table test
 * walks its rows under SCOPED_TRACE, so a failing row names itself by its expected text or label.
 * Error tests call the function inside try, fail through ADD_FAILURE if it returns, and compare
 * the caught message; an exception of any other type escapes and fails the test through gtest.
 */
#include "core/errors.h"
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <functional>

#include <clocale>
#include <limits>

namespace kelvara {
namespace {

// One expectation for resultText: the value, its significant-digit limit P, its decimal count D
// and the exact text wanted.
struct ResultRow {
    long double value;
    int significant;
    int decimals;
    const char *text;
};

// Worked values of the busbar windows and the rule's own examples.
TEST(ResultText, WorkedValues)
{
    // The rows show both limits at work. 1444.76 rounds to four significant digits, 1445, and is
    // then padded to one decimal as "1445.0". 0.058222 with D = 3 keeps three decimals, "0.058",
    // though four significant digits would allow more. Once the rounded integer part needs more
    // than P digits the text turns to exponent form, so 9999.96 rounds to 10000 and reads "1E4"
    // with its trailing zeros dropped. -0.04 rounds to zero and shows no sign.
    const ResultRow rows[] = {
        // rating, P = 4, D = 1
        {101.227L, 4, 1, "101.2"},
        {168.355L, 4, 1, "168.4"},
        {116.887L, 4, 1, "116.9"},
        {188.227L, 4, 1, "188.2"},
        {109.048L, 4, 1, "109.0"},
        {0.0L, 4, 1, "0.0"},
        {84.178L, 4, 1, "84.2"},
        {1444.76L, 4, 1, "1445.0"},
        {12958.2L, 4, 1, "1.296E4"},
        {21551.5L, 4, 1, "2.155E4"},
        {9999.96L, 4, 1, "1E4"},
        {45687.2L, 4, 1, "4.569E4"},
        {75984.7L, 4, 1, "7.598E4"},
        // dissipation, P = 4, D = 1
        {4.6578L, 4, 1, "4.7"},
        {3.0649L, 4, 1, "3.1"},
        {10.48L, 4, 1, "10.5"},
        {6.896L, 4, 1, "6.9"},
        {29.111L, 4, 1, "29.1"},
        {19.156L, 4, 1, "19.2"},
        {7277.8L, 4, 1, "7278.0"},
        {4788.9L, 4, 1, "4789.0"},
        {1.4197L, 4, 1, "1.4"},
        {0.9342L, 4, 1, "0.9"},
        // voltage drop, P = 4, D = 3
        {0.058222L, 4, 3, "0.058"},
        {0.038311L, 4, 3, "0.038"},
        {0.116444L, 4, 3, "0.116"},
        {0.076622L, 4, 3, "0.077"},
        {0.100841L, 4, 3, "0.101"},
        {0.066355L, 4, 3, "0.066"},
        {5.8222L, 4, 3, "5.822"},
        {3.8311L, 4, 3, "3.831"},
        {11.6444L, 4, 3, "11.640"},
        {7.6622L, 4, 3, "7.662"},
        {10.0841L, 4, 3, "10.080"},
        {6.635484L, 4, 3, "6.635"},
        // halves away from zero, negatives, exponent with a single digit
        {0.25L, 4, 1, "0.3"},
        {-0.25L, 4, 1, "-0.3"},
        {-18.46L, 4, 1, "-18.5"},
        {-12958.2L, 4, 1, "-1.296E4"},
        {0.04L, 4, 1, "0.0"},
        {-0.04L, 4, 1, "0.0"},
        {100000.0L, 4, 1, "1E5"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(resultText(row.value, row.significant, row.decimals), row.text);
    }
}

// No writer turns an infinity or a NaN into characters ("i.nf", "n.an"): each raises the
// error a calculation would.
TEST(NumberTexts, NonFiniteValuesRaiseInEveryWriter)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    // Each writer is wrapped in a std::function with fixed precision arguments, so one loop can
    // feed the same three non-finite values to all four.
    const struct {
        const char *name;
        std::function<std::string(long double)> write;
    } writers[] = {
        {"resultText", [](long double x) { return resultText(x, 4, 1); }},
        {"plainText", [](long double x) { return plainText(x); }},
        {"formatNumber", [](long double x) { return formatNumber(x, 2); }},
        {"fixedText", [](long double x) { return fixedText(x, 2); }},
    };
    const struct {
        long double x;
        const char *error;
    } values[] = {{inf, kOverflow}, {-inf, kOverflow}, {nan, kInvalidOperation}};
    for (const auto &writer : writers) {
        for (const auto &value : values) {
            SCOPED_TRACE(std::string(writer.name) + " of " + value.error);
            try {
                const std::string text = writer.write(value.x);
                // Reaching this line means the writer returned text for a non-finite value; the
                // text is printed so the failure shows what was written.
                ADD_FAILURE() << "wrote \"" << text << "\"";
            } catch (const FloatError &error) {
                EXPECT_STREQ(error.what(), value.error);
            }
        }
    }
}

TEST(PlainText, GeneralFormatWithFifteenDigits)
{
    // General format with up to fifteen significant digits: 0.0001 stays plain while 0.00005
    // switches to "5E-5". The fifteen-digit integer prints whole, while the sixteen-digit one
    // rounds to 1.23456789012346E15. 0.1 + 0.2 reads "0.3" because the binary error lies beyond
    // the fifteenth digit, and trailing zeros are dropped, so 12.0 is "12".
    const struct {
        long double value;
        const char *text;
    } rows[] = {
        {0.0L, "0"},
        {0.0001L, "0.0001"},
        {0.00005L, "5E-5"},
        {1E-6L, "1E-6"},
        {1.5E20L, "1.5E20"},
        {-1.5E20L, "-1.5E20"},
        {1234.5L, "1234.5"},
        {-1234.5L, "-1234.5"},
        {12.0L, "12"},
        {1.0L / 3.0L, "0.333333333333333"},
        {123456789012345.0L, "123456789012345"},
        {1234567890123456.0L, "1.23456789012346E15"},
        {3.14159L, "3.14159"},
        {0.1L + 0.2L, "0.3"},
        {-0.5L, "-0.5"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(plainText(row.value), row.text);
    }
}

TEST(FormatNumber, PictureWithGroupingAndFixedDecimals)
{
    // Thousands are grouped with commas and exactly `decimals` figures follow the point, rounded
    // half away from zero: 0.125 gives "0.13" and 999.995 is expected to carry to "1,000.00". A
    // negative value below one in size loses its leading zero ("-.50"), while one that rounds to
    // zero prints unsigned. The last rows put the switch to exponent form at 1E18: eighteen nines
    // with no decimals are still grouped, but 1E18 is not.
    const struct {
        long double value;
        int decimals;
        const char *text;
    } rows[] = {
        {1234.5L, 2, "1,234.50"},
        {0.5L, 2, "0.50"},
        {0.0L, 2, "0.00"},
        {-1234.5L, 2, "-1,234.50"},
        {1234567.891L, 2, "1,234,567.89"},
        {1234.5L, 0, "1,235"},
        {0.0L, 0, "0"},
        {0.4L, 0, "0"},
        {1234.5L, 4, "1,234.5000"},
        {-0.5L, 2, "-.50"},
        {-0.001L, 2, "0.00"},
        {12960.0L, 1, "12,960.0"},
        {0.125L, 2, "0.13"},
        {-0.125L, 2, "-.13"},
        {999.995L, 2, "1,000.00"},
        {999999999999999999.0L, 0, "999,999,999,999,999,999"},
        {1E18L, 2, "1E18"},
        {-2.5E19L, 2, "-2.5E19"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(formatNumber(row.value, row.decimals), row.text);
    }
}

// Figures written into sentences: the picture's rounding, without its grouping, a "0" before the
// separator of a negative fraction too, and never a negative zero.
TEST(FixedText, RoundsHalvesAwayFromZeroWithoutGrouping)
{
    // The same rounding as formatNumber but with no commas, so 1234567.891 is "1234567.9". A
    // negative fraction keeps its "0", so -0.5 is "-0.50" where formatNumber writes "-.50".
    const struct {
        long double value;
        int decimals;
        const char *text;
    } rows[] = {
        {1780.15L, 2, "1780.15"}, {1234567.891L, 1, "1234567.9"},
        {0.125L, 2, "0.13"},      {-0.125L, 2, "-0.13"},
        {-0.5L, 2, "-0.50"},      {-0.001L, 2, "0.00"},
        {-0.4L, 0, "0"},          {999.995L, 2, "1000.00"},
        {2.5L, 0, "3"},           {0.0L, 1, "0.0"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(fixedText(row.value, row.decimals), row.text);
    }
}

TEST(FormatNumber, DoesNotFollowTheMachinesLocale)
{
    // Switches only LC_NUMERIC to a locale whose decimal separator is a comma; the three calls
    // must still write and read a point, with comma grouping. If that locale is not installed,
    // setlocale returns null, the checks run under the current locale and no reset is made.
    const char *previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(formatNumber(1234.5L, 2), "1,234.50");
    EXPECT_EQ(plainText(1234.5L), "1234.5");
    EXPECT_EQ(readReal("1234.5"), 1234.5L);
    if (previous)
        std::setlocale(LC_NUMERIC, "C");
}

TEST(ReadReal, AcceptsTheStandardForms)
{
    // Blanks before or after, an explicit sign, a point with digits on one side only and an
    // exponent in either case are all accepted. "1e-5000" underflows and is read as zero, unlike
    // "1e5000", which the next test rejects. Because EXPECT_EQ compares with ==, the "-.00" row
    // passes for either sign of zero.
    const struct {
        const char *text;
        long double value;
    } rows[] = {
        {"12", 12.0L},   {" -12.5", -12.5L}, {"+3", 3.0L},     {".5", 0.5L},
        {"-.00", -0.0L}, {"1E3", 1000.0L},   {"1.5e-2", 0.015L}, {"7.", 7.0L},
        {"12 ", 12.0L},  {"1e-5000", 0.0L},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(readReal(row.text), row.value);
    }
}

TEST(ReadReal, RejectsOtherTextsWithTheUsersMessage)
{
    // Each refused text, the empty one included, must come back verbatim inside the quoted
    // message; "1e" lacks exponent digits and "1e5000" overflows.
    for (const char *text : {"", "-", ".", "abc", "1,234", "1e", "1e5000", "12a", "--1"}) {
        SCOPED_TRACE(text);
        try {
            readReal(text);
            ADD_FAILURE() << "accepted";
        } catch (const ConvertError &error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("'") + text + "' is not a valid floating point value");
        }
    }
}

TEST(NumberReaders, QuoteControlCharactersEscapedInTheirRefusals)
{
    using namespace std::string_literals;
    const struct {
        const char *name;
        // A std::string rather than a const char *, built with the "s" literal suffix, so the
        // first row keeps its five embedded zero bytes instead of ending at the first one.
        std::string text;
        std::string quoted;
    } rows[] = {
        {"NUL padding read from a file", "10\0\0\0\0\0"s, "10\\0\\0\\0\\0\\0"},
        {"escape sequence", "\x1b[2J", "\\x1b[2J"},
        {"tab and DEL", "1\t2\x7f", "1\\t2\\x7f"},
        {"C1 control", "4\u009b", "4\\u009b"},
        {"100 kB", std::string(100000, '9') + "x", std::string(60, '9') + "\u2026"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            readReal(row.text);
            ADD_FAILURE() << "accepted as a real";
        } catch (const ConvertError &error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + row.quoted + "' is not a valid floating point value");
        }
        try {
            readInteger(row.text);
            ADD_FAILURE() << "accepted as an integer";
        } catch (const ConvertError &error) {
            EXPECT_EQ(std::string(error.what()), "'" + row.quoted + "' is not a valid integer value");
        }
    }
}

TEST(ReadInteger, DigitsOnly)
{
    // Leading blanks and a single sign directly before the digits are accepted. A point, an
    // exponent, a doubled or mixed sign, a sign followed by a blank, and a value too large for the
    // result type are all refused with the integer message.
    EXPECT_EQ(readInteger("42"), 42);
    EXPECT_EQ(readInteger(" -7"), -7);
    EXPECT_EQ(readInteger("+7"), 7);
    for (const char *text : {"", "4.2", "x", "1e3", "99999999999999999999", "+-5", "-+5", "++5",
                             "--5", "+", "-", "+ 5", "- 5"}) {
        SCOPED_TRACE(text);
        try {
            readInteger(text);
            ADD_FAILURE() << "accepted";
        } catch (const ConvertError &error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("'") + text + "' is not a valid integer value");
        }
    }
}

// A beginning is what a user has typed on the way to a number; every text that is neither a
// number nor a beginning can never become one by typing at its end.
TEST(NumberBeginnings, RealTexts)
{
    // Beginnings are prefixes that typing more could still complete: empty or blank text, a bare
    // sign or point, or a mantissa ending in "e" with an optional exponent sign. Complete numbers
    // are not beginnings, and neither are texts no suffix can repair: a letter, a blank after a
    // sign or inside the number, a second sign or exponent, a comma when the separator is a point,
    // or an exponent already too large, as "1e99999" shows.
    const struct {
        const char *text;
        bool beginning;
    } rows[] = {
        {"", true},       {"   ", true},     {"-", true},      {"+", true},
        {".", true},      {"-.", true},      {" -.", true},    {"1e", true},
        {"1E", true},     {"1e-", true},     {"1e+", true},    {".5e", true},
        {"1.e", true},    {"-2.5E-", true},
        // numbers
        {"1", false},     {"1.", false},     {".5", false},    {"1e5", false},
        {"-0", false},    {" 7 ", false},
        // never a number, whatever follows
        {"12a", false},   {"e", false},      {"e5", false},    {".e", false},
        {"-e", false},    {"- ", false},     {"1 e", false},   {"1e ", false},
        {"1e5e", false},  {"--", false},     {"1,2", false},   {"1e99999", false},
        {"1e-+", false},  {"+-", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(isRealBeginning(row.text), row.beginning);
        // A beginning is never a number, and a number never a beginning.
        if (row.beginning) {
            // Every beginning must also fail convertReal, whose optional result is empty for text
            // that is not a complete number.
            EXPECT_FALSE(convertReal(row.text).has_value());
        }
    }
    // The separator in use decides what a decimal point is.
    EXPECT_TRUE(isRealBeginning(",", ','));
    EXPECT_FALSE(isRealBeginning(".", ','));
}

TEST(NumberBeginnings, IntegerTexts)
{
    // Integer beginnings are blank text optionally followed by one sign. Any digit makes the text
    // either a whole integer or a dead end, so " 5" is not a beginning.
    for (const char *text : {"", " ", "-", "+", "  -"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(isIntegerBeginning(text));
    }
    for (const char *text : {"5", "5.", "5.0", "x", "- ", "+-", "--", "1e", " 5"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(isIntegerBeginning(text));
    }
}

} // namespace
} // namespace kelvara
