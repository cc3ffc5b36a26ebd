// The field's display: properties, rendering, formats, colours and the range check.

#include "fieldfixture.h"

#include "core/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace kelvara {
namespace {

using test::Field;
using test::withValue;

// Black is the colour of zero and positive numbers; kRed is that of a negative number in a field
// that allows negatives, as ColourFollowsTheSign shows.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{0xC0, 0, 0}; // readable on white and on the button face

TEST(NumberEditDisplay, NewFieldShowsZeroWithTwoDecimals)
{
    test::RecordingHost host;
    NumberEditModel model(host);
    EXPECT_EQ(model.text(), "0.00");
    // The caret starts after the last of the four characters of "0.00".
    EXPECT_EQ(model.caret(), 4);
    EXPECT_EQ(model.value(), 0.0L);
    EXPECT_EQ(model.alignment(), Alignment::RightJustify);
    // The widget is still being built when its model is: it shows the first text itself.
    EXPECT_EQ(host.writes, 0);
    EXPECT_EQ(host.changes, 0);
}

TEST(NumberEditDisplay, FormatsByNumericFormat)
{
    // Each row loads a fresh field, and value() must read back the number given, unrounded: with
    // no decimals 1234.5 shows "1,235" yet still reads 1234.5. A negative below one loses its
    // leading zero ("-.50") while a positive one keeps it ("0.50"); currency puts the sign before
    // the minus; General ignores the decimals, groups nothing and writes 0.00005 as "5E-5".
    const struct {
        const char *name;
        NumericFormat format;
        long double value;
        int decimals;
        bool parentheses;
        const char *text;
        Rgb colour;
    } rows[] = {
        {"comma", NumericFormat::Comma, 1234.5L, 2, false, "1,234.50", kBlack},
        {"comma, no decimals", NumericFormat::Comma, 1234.5L, 0, false, "1,235", kBlack},
        {"comma, four decimals", NumericFormat::Comma, 1234.5L, 4, false, "1,234.5000", kBlack},
        {"negative", NumericFormat::Comma, -1234.5L, 2, false, "-1,234.50", kRed},
        {"negative in parentheses", NumericFormat::Comma, -1234.5L, 2, true, "(1,234.50)", kRed},
        {"negative below one", NumericFormat::Comma, -0.5L, 2, false, "-.50", kRed},
        {"below one", NumericFormat::Comma, 0.5L, 2, false, "0.50", kBlack},
        {"zero without decimals", NumericFormat::Comma, 0.0L, 0, false, "0", kBlack},
        {"percent", NumericFormat::Percent, 0.125L, 2, false, "12.50%", kBlack},
        {"percent in parentheses", NumericFormat::Percent, -0.125L, 2, true, "(12.50%)", kRed},
        {"currency", NumericFormat::Currency, 1234.5L, 2, false, "$1,234.50", kBlack},
        {"negative currency", NumericFormat::Currency, -1234.5L, 2, false, "$-1,234.50", kRed},
        {"currency in parentheses", NumericFormat::Currency, -1234.5L, 2, true, "($1,234.50)",
         kRed},
        {"general", NumericFormat::General, 1234.5L, 2, false, "1234.5", kBlack},
        {"general, tiny", NumericFormat::General, 0.00005L, 2, false, "5E-5", kBlack},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        NumberEditSettings s = withValue(row.value, row.decimals);
        s.numericFormat = row.format;
        s.parenthesisForMinus = row.parentheses;
        Field f(s);
        EXPECT_EQ(f.model.text(), row.text);
        EXPECT_EQ(f.model.fontColor(), row.colour);
        EXPECT_EQ(f.model.value(), row.value);
    }
}

TEST(NumberEditDisplay, ColourFollowsTheSign)
{
    Field f(withValue(-1234.5L));
    EXPECT_EQ(f.model.fontColor(), kRed);
    // Writing a positive number renders it afresh and puts the colour back to black.
    f.model.setValue(3);
    EXPECT_EQ(f.model.text(), "3.00");
    EXPECT_EQ(f.model.fontColor(), kBlack);

    NumberEditSettings s = withValue(5);
    s.allowNegativeNumber = false;
    Field plain(s);
    // With negatives not allowed, a program write of -5 is still taken and shown with its minus
    // sign.
    plain.model.setValue(-5);
    EXPECT_EQ(plain.model.text(), "-5.00");
    EXPECT_EQ(plain.model.fontColor(), kBlack) << "without negatives the colour is never changed";
}

TEST(NumberEditDisplay, RoundNumberRoundsTheStoredValue)
{
    NumberEditSettings s = withValue(1.25L, 1);
    s.roundNumber = true;
    Field f(s);
    // With one decimal, 1.25 rounds away from zero to 1.3 (and -1.25 to -1.3 below), and that
    // rounded number is what value() then holds, not only the text.
    EXPECT_EQ(f.model.value(), 1.3L);
    EXPECT_EQ(f.model.text(), "1.3");
    f.model.setValue(-1.25L);
    EXPECT_EQ(f.model.value(), -1.3L);

    NumberEditSettings p = withValue(0.12345L, 2);
    p.numericFormat = NumericFormat::Percent;
    p.roundNumber = true;
    Field percent(p);
    // A percentage rounds the stored fraction to the decimals, not the per cent shown: 0.12345
    // becomes 0.12 and shows "12.00%", where rounding 12.345% would have given 12.35%.
    EXPECT_EQ(percent.model.value(), 0.12L);
    EXPECT_EQ(percent.model.text(), "12.00%");

    Field off(withValue(1.25L, 1));
    EXPECT_EQ(off.model.value(), 1.25L) << "without RoundNumber only the display rounds";
}

// A number too large to hold a fraction is taken as it is, even where scaling it up by the
// decimals would overflow.
TEST(NumberEditDisplay, RoundNumberTakesHugeValuesAsTheyAre)
{
    for (const NumericFormat format : {NumericFormat::Percent, NumericFormat::Comma}) {
        SCOPED_TRACE(static_cast<int>(format));
        NumberEditSettings s = withValue(0.5L, 15);
        s.numericFormat = format;
        s.roundNumber = true;
        Field f(s);
        // Scaled by 10^15 for fifteen decimals, 1.57E4919 would reach 1.57E4934, beyond the long
        // double maximum of about 1.19E4932; it has no fraction to round, so it is kept unchanged,
        // and the percent text shows it a hundredfold as E4921.
        f.model.setValue(-1.57E4919L);
        EXPECT_EQ(f.model.value(), -1.57E4919L);
        EXPECT_EQ(f.model.text(), format == NumericFormat::Percent ? "-1.57E4921%" : "-1.57E4919");
    }
}

TEST(NumberEditDisplay, GeneralFormatHoldsTheNumberItShows)
{
    // 15 significant digits are shown; the value is what they read as, whether or not the
    // text changes with the assignment.
    const long double beyondFifteenDigits = 1.5L + 1E-16L;
    const long double largest = std::numeric_limits<long double>::max();
    // In the first row the text changes from "2" to "1.5", in the second it stays "1.5"; either
    // way value() is read from the fifteen shown digits, so the 1E-16 is gone. The largest long
    // double rounds down at fifteen digits, so reading its text back stays finite.
    const struct {
        const char *name;
        long double before;
        long double assigned;
        const char *text;
        long double value;
    } rows[] = {
        {"new text", 2.0L, beyondFifteenDigits, "1.5", 1.5L},
        {"same text", 1.5L, beyondFifteenDigits, "1.5", 1.5L},
        {"largest, same text", largest, largest, "1.18973149535723E4932",
         1.18973149535723E4932L},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        NumberEditSettings s = withValue(row.before);
        s.numericFormat = NumericFormat::General;
        Field f(s);
        f.model.setValue(row.assigned);
        EXPECT_EQ(f.model.text(), row.text);
        EXPECT_EQ(f.model.value(), row.value);
    }
}

TEST(NumberEditDisplay, EveryProgramWriteRaisesOnChange)
{
    Field f(withValue(12, 1));
    f.model.setValue(12); // the same value still renders: "12", then "12.0"
    EXPECT_EQ(f.host.texts, (std::vector<std::string>{"12", "12.0"}));
    EXPECT_EQ(f.host.changes, 2);
    f.model.setDecimalFigures(3);
    EXPECT_EQ(f.model.text(), "12.000");
    // Only a lower bound is checked: changing the decimals must raise at least one OnChange beyond
    // the two counted above.
    EXPECT_GE(f.host.changes, 3);
}

TEST(NumberEditRange, BoundsAreInclusiveAndEqualBoundsMeanNone)
{
    Field open;
    // With both bounds at their default of zero the field has no range, so 1E9 and -5 are taken
    // and no error is shown.
    open.model.setValue(1E9L);
    EXPECT_EQ(open.model.value(), 1E9L);
    open.model.setValue(-5);
    EXPECT_EQ(open.model.value(), -5.0L);
    EXPECT_TRUE(open.host.errors.empty());

    NumberEditSettings s = withValue(45, 0);
    s.maximumAllowedValue = 90;
    Field f(s);
    f.model.setValue(90);
    EXPECT_EQ(f.model.value(), 90.0L);
    // 95 lies above the inclusive maximum of 90: the write is dropped, the field keeps 90 and its
    // text, and one error box comes with one beep.
    f.model.setValue(95);
    EXPECT_EQ(f.model.value(), 90.0L);
    EXPECT_EQ(f.model.text(), "90");
    EXPECT_EQ(f.host.errors, std::vector<std::string>{"Number out of range"});
    EXPECT_EQ(f.host.beeps, 1);

    f.model.beepOnError = false;
    // -1 lies below the minimum of 0 that the settings leave in place.
    f.model.setValue(-1);
    EXPECT_EQ(f.host.errors.size(), 2u);
    EXPECT_EQ(f.host.beeps, 1) << "the box comes without a beep";

    f.model.showRangeError = false;
    f.model.setValue(100);
    EXPECT_EQ(f.host.errors.size(), 2u) << "dropped silently";
    EXPECT_EQ(f.model.value(), 90.0L);
}

TEST(NumberEditRange, NarrowingTheRangeDoesNotRecheckTheValue)
{
    Field f(withValue(80));
    // Only writes of a value meet the range check; a new maximum of 50 leaves the value 80 and its
    // text as they were.
    f.model.setMaximumAllowedValue(50);
    EXPECT_EQ(f.model.value(), 80.0L);
    EXPECT_EQ(f.model.text(), "80.00");
}

TEST(NumberEditProperties, SetterRefusalsKeepTheOldValue)
{
    Field f(withValue(1));
    try {
        // Fifteen is the most decimals a field takes; 16 throws ENumberEditControl and the count
        // stays at 2.
        f.model.setDecimalFigures(16);
        ADD_FAILURE() << "16 decimals accepted";
    } catch (const ENumberEditControl &error) {
        EXPECT_STREQ(error.what(), "Invalid number of decimal figures");
    }
    EXPECT_EQ(f.model.decimalFigures(), 2);
    f.model.setDecimalFigures(15);
    EXPECT_EQ(f.model.decimalFigures(), 15);

    f.model.setMaximumAllowedValue(5);
    try {
        // A minimum of 10 above the maximum of 5 throws, and the minimum stays at its default of
        // 0.
        f.model.setMinimumAllowedValue(10);
        ADD_FAILURE() << "minimum above maximum accepted";
    } catch (const ENumberEditControl &error) {
        EXPECT_STREQ(error.what(),
                     "Minimum allowed value cannot be larger than the maximum allowed value.");
    }
    EXPECT_EQ(f.model.minimumAllowedValue(), 0.0L);

    f.model.setMinimumAllowedValue(2);
    try {
        // Likewise a maximum of 1 below the minimum of 2 throws, leaving the maximum at 5.
        f.model.setMaximumAllowedValue(1);
        ADD_FAILURE() << "maximum below minimum accepted";
    } catch (const ENumberEditControl &error) {
        EXPECT_STREQ(error.what(),
                     "Maximum allowed value cannot be smaller than the minimum allowed value.");
    }
    EXPECT_EQ(f.model.maximumAllowedValue(), 5.0L);
}

TEST(NumberEditProperties, LoadingAcceptsAMinimumAboveTheDefaultMaximum)
{
    NumberEditSettings s;
    s.value = 20;
    s.minimumAllowedValue = 10; // stored while the maximum is still 0
    s.maximumAllowedValue = 90;
    // A setter would refuse the minimum of 10 against the maximum of 0, as
    // SetterRefusalsKeepTheOldValue shows; loading takes the settings together and keeps both
    // bounds and the value 20 between them.
    Field f(s);
    EXPECT_EQ(f.model.minimumAllowedValue(), 10.0L);
    EXPECT_EQ(f.model.maximumAllowedValue(), 90.0L);
    EXPECT_EQ(f.model.value(), 20.0L);
}

TEST(NumberEditProperties, CurrencySignIsCutToTenCharacters)
{
    Field f;
    // Twelve characters are given and the first ten kept, with no error raised.
    f.model.setCurrencySign("ABCDEFGHIJKL");
    EXPECT_EQ(f.model.currencySign(), "ABCDEFGHIJ");
}

TEST(NumberEditProperties, NonFiniteValuesAreRefused)
{
    Field f(withValue(3));
    // Infinity and NaN each throw, and neither leaves a mark on the value.
    EXPECT_ANY_THROW(f.model.setValue(std::numeric_limits<long double>::infinity()));
    EXPECT_ANY_THROW(f.model.setValue(std::numeric_limits<long double>::quiet_NaN()));
    EXPECT_EQ(f.model.value(), 3.0L);
}

// A percent field shows Value × 100: a value whose hundredfold overflows is refused before the
// field takes it, by the value setter and by a paste alike.
TEST(NumberEditProperties, PercentOfAHugeValueOverflowsAndTheFieldKeepsItsNumber)
{
    const struct {
        const char *name;
        std::function<void(NumberEditModel &)> write;
    } writes[] = {
        {"setValue(1.1E4931)", [](NumberEditModel &m) { m.setValue(1.1E4931L); }},
        {"setValue(-1.1E4931)", [](NumberEditModel &m) { m.setValue(-1.1E4931L); }},
        {"paste 2e4930", [](NumberEditModel &m) { m.paste("2e4930"); }},
    };
    for (const auto &write : writes) {
        SCOPED_TRACE(write.name);
        NumberEditSettings settings = withValue(0.25L);
        settings.numericFormat = NumericFormat::Percent;
        Field f(settings);
        // A hundredfold of 1.1E4931 is 1.1E4933, beyond the long double maximum of about
        // 1.19E4932, so FloatError with kOverflow is thrown; each write gets a fresh field, whose
        // value and percent text must stay as loaded.
        try {
            write.write(f.model);
            ADD_FAILURE() << "took it and shows " << f.model.text();
        } catch (const FloatError &error) {
            EXPECT_STREQ(error.what(), kOverflow);
        }
        EXPECT_EQ(f.model.value(), 0.25L);
        EXPECT_EQ(f.model.text(), "25.00%");
    }
}

TEST(NumberEditText, ProgramTextsAreReadBackInTheFieldsFormat)
{
    const struct {
        const char *written;
        int decimals;
        const char *shown;
        long double value;
    } rows[] = {
        {"101.2", 1, "101.2", 101.2L},     {"1445.0", 1, "1,445.0", 1445.0L},
        {"1.296E4", 1, "12,960.0", 12960.0L}, {"4.7", 2, "4.70", 4.7L},
        {"0.0", 1, "0.0", 0.0L},          {"-18.5", 1, "-18.5", -18.5L},
        {"", 1, "", 0.0L},
    };
    // Each written text is read as a number and shown again in the field's Comma format with its
    // decimals: "1.296E4" reads 12960 and shows "12,960.0", "1445.0" gains a group separator, and
    // an empty text stays empty while reading 0.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.written);
        NumberEditSettings s = withValue(0, row.decimals);
        // setText is a program write, taken even though the field is read-only.
        s.readOnly = true;
        Field f(s);
        f.model.setText(row.written);
        EXPECT_EQ(f.model.text(), row.shown);
        EXPECT_EQ(f.model.value(), row.value);
    }
}

TEST(NumberEditText, ATextThatIsNoNumberIsRefused)
{
    Field f(withValue(7));
    f.model.setText("1e5000"); // beyond the extended range: never an infinity
    // The refusal goes to the host's error box quoting the text, and the field keeps both its text
    // and its value.
    EXPECT_EQ(f.host.errors, std::vector<std::string>{"1e5000 is not a valid number"});
    EXPECT_EQ(f.model.text(), "7.00");
    EXPECT_EQ(f.model.value(), 7.0L);
}

TEST(NumberEditText, ClearedTextReadsZeroAndStaysBlank)
{
    Field f(withValue(45));
    f.model.focusEntry();
    f.model.characterKey(8); // the whole text is selected
    EXPECT_EQ(f.model.text(), "");
    EXPECT_EQ(f.model.value(), 0.0L);
    // Leaving the field does not turn the blank text back into "0.00", though the value reads 0.
    f.model.focusExit();
    EXPECT_EQ(f.model.text(), "");
}

} // namespace
} // namespace kelvara
