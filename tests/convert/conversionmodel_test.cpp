/*
 * Tests the unit-conversion model on its own. convertUnits converts a value between two units of
 * one table, and unitIndex finds a unit's position in a table from the text it is given. Worked
 * rows are formatted with formatNumber in the output field's decimals and compared as text. Round
 * trips over every pair of units catch a factor that is wrong in one direction only. Further tests
 * pin how the base value is held: it is rounded to a 48-bit real, a value beyond its range throws
 * FloatError with kOverflow, and a value below its range becomes zero; unknown captions and
 * out-of-range indices throw RangeError.
 */
#include "convert/conversionmodel.h"
#include "core/errors.h"
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace kelvara {
namespace {

// One worked conversion. table holds the table's accessor function, which convert calls only when
// the row is converted, and decimals and text give the expected display.
struct Row {
    const UnitTable &(*table)();
    const char *from;
    const char *to;
    long double input;
    int decimals; // as the output field shows it
    const char *text;
};

// Looks up both captions in the row's table, then converts. unitIndex throws RangeError on a
// caption it cannot find, so a misspelt row ends the test with an error instead of converting some
// other unit.
long double convert(const Row &row)
{
    const UnitTable &table = row.table();
    return convertUnits(table, unitIndex(table, row.from), unitIndex(table, row.to), row.input);
}

// Worked conversions, shown as the output field shows them.
TEST(ConvertUnits, WorkedValues)
{
    // Some expected texts keep the tables' small errors. 1000 pound-force inch to itself shows
    // 999.999767, and inch mercury to mm Hg shows 25.399998. One cubic millimetre in cubic metres
    // is 1E-9, which rounds to 0.000000 at six decimals.
    const Row rows[] = {
        {lengthUnits, "Inch", "Millimeter", 1, 4, "25.4000"},
        {lengthUnits, "Inch", "Inch", 1, 4, "1.0000"},
        {lengthUnits, "Foot", "Meter", 12, 4, "3.6576"},
        {lengthUnits, "Meter", "Foot", 1, 4, "3.2808"},
        {lengthUnits, "Millimeter", "Inch", -50.8L, 4, "-2.0000"},
        {lengthUnits, "Meter", "Millimeter", 1234.5L, 4, "1,234,500.0000"},
        {areaUnits, "Square Inch", "Square Millimeter", 1, 4, "645.1600"},
        {areaUnits, "Square Meter", "Square Foot", 1, 4, "10.7639"},
        {areaUnits, "Square Foot", "Square Inch", 1, 4, "144.0000"},
        {volumeUnits, "Cubic Inch", "Cubic Centimeter", 1, 6, "16.387064"},
        {volumeUnits, "Cubic Foot", "Cubic Meter", 1, 6, "0.028317"},
        {volumeUnits, "Cubic Meter", "Cubic Inch", 1, 6, "61,023.744095"},
        {volumeUnits, "Cubic Millimeter", "Cubic Meter", 1, 6, "0.000000"},
        {volumeUnits, "Cubic Meter", "Cubic Millimeter", 1000, 6, "1,000,000,000,000.000000"},
        {massUnits, "Ounce (oz)", "Gram", 1, 4, "28.3495"},
        {massUnits, "Pound (lb)", "Kilogram", 1, 4, "0.4536"},
        {massUnits, "Kilogram", "Pound (lb)", 1, 4, "2.2046"},
        {massUnits, "Pound (lb)", "Ounce (oz)", 1, 4, "16.0000"},
        {torqueUnits, "Newton Meter", "pound-force inch", 1, 6, "8.850746"},
        {torqueUnits, "pound-force inch", "pound-force inch", 1, 6, "1.000000"},
        {torqueUnits, "pound-force inch", "pound-force inch", 1000, 6, "999.999767"},
        {torqueUnits, "Kilogram-force meter", "pound-force foot", 1, 6, "7.233013"},
        {torqueUnits, "ounce-force inch", "pound-force inch", 1, 6, "0.062500"},
        {torqueUnits, "dyne centimeter", "ounce-force inch", 1, 6, "0.000014"},
        {pressureUnits, "PSI", "kPA", 1, 6, "6.894783"},
        {pressureUnits, "PSI", "bar", 1, 6, "0.068948"},
        {pressureUnits, "bar", "PSI", 1, 6, "14.503720"},
        {pressureUnits, "inch mercury", "mm Hg", 1, 6, "25.399998"},
        {pressureUnits, "kPA", "bar", 0, 6, "0.000000"},
    };
    // The trace names the pair and the expected text, so a failure points at its row.
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.from) + " to " + row.to + " = " + row.text);
        EXPECT_EQ(formatNumber(convert(row), row.decimals), row.text);
    }
}

// Every pair of units of every table: there and back again comes to the start, within the
// precision of the 48-bit real, or of the separately rounded constants for torque. A factor
// typed wrongly in one direction shows here.
TEST(ConvertUnits, EveryPairComesBack)
{
    // tolerance is how far the round trip may drift from 1 for that table.
    struct Table {
        const char *name;
        const UnitTable &units;
        long double tolerance;
    };
    // 1E-11 matches the twelve or so significant digits of a 48-bit real.
    const Table tables[] = {
        {"length", lengthUnits(), 1E-11L},  {"area", areaUnits(), 1E-11L},
        {"volume", volumeUnits(), 1E-11L},  {"mass", massUnits(), 1E-11L},
        {"torque", torqueUnits(), 1E-6L},   {"pressure", pressureUnits(), 1E-11L},
    };
    for (const Table &t : tables) {
        // Indices are ints because convertUnits takes ints; the loops cover the pairs with from
        // equal to to as well, which checks each identity conversion.
        const int count = static_cast<int>(t.units.units.size());
        for (int from = 0; from < count; ++from) {
            for (int to = 0; to < count; ++to) {
                SCOPED_TRACE(std::string(t.name) + ": " + t.units.units[std::size_t(from)].caption
                             + " and " + t.units.units[std::size_t(to)].caption);
                // Converts 1 out, then converts the result back. Both steps pass through the
                // rounded base value.
                const long double there = convertUnits(t.units, from, to, 1);
                const long double back = convertUnits(t.units, to, from, there);
                EXPECT_NEAR(static_cast<double>(back), 1.0, static_cast<double>(t.tolerance));
            }
        }
    }
}

// Even a conversion from millimetres to millimetres returns 1/3 rounded to 48 bits, not the long
// double it was given, so every result passes through the rounded base.
TEST(ConvertUnits, TheBaseValueIsA48BitReal)
{
    const UnitTable &length = lengthUnits();
    const int mm = unitIndex(length, "Millimeter");
    const long double third = 1.0L / 3.0L;
    EXPECT_EQ(convertUnits(length, mm, mm, third), toReal48(third));
    EXPECT_NE(convertUnits(length, mm, mm, third), third);

    // Only the base value is held in 48 bits: the output may go beyond its range.
    const UnitTable &torque = torqueUnits();
    // 1E38 newton metres is within the 48-bit range as a base value. The dyne-centimetre factor of
    // 1E7 then gives 1E45, which the long double output holds.
    const long double big = convertUnits(torque, unitIndex(torque, "Newton Meter"),
                                         unitIndex(torque, "dyne centimeter"), 1E38L);
    EXPECT_NEAR(static_cast<double>(big / 1E45L), 1.0, 1E-11);
}

// Each case converts to index 0. The overflow comes from the base value of the input unit, so the
// output unit does not matter.
TEST(ConvertUnits, BaseValueTooLargeOverflows)
{
    struct Case {
        const UnitTable &(*table)();
        const char *from;
        long double input;
    };
    // 1.8E38 millimetres is just past the largest 48-bit real, about 1.7E38, and 1E4930 is past
    // even the long double range.
    const Case cases[] = {
        {volumeUnits, "Cubic Meter", 1E30L},             // 1E39 cubic millimetres
        {volumeUnits, "Cubic Meter", -1E30L},
        {areaUnits, "Square Foot", 2E33L},               // about 1.9E38 square millimetres
        {lengthUnits, "Millimeter", 1.8E38L},
        {massUnits, "Kilogram", 1E4930L},               // beyond even the extended range
        {pressureUnits, "bar", 1E300L},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        const UnitTable &table = c.table();
        try {
            // The returned value is ignored: reaching the next line means no exception was thrown.
            convertUnits(table, unitIndex(table, c.from), 0, c.input);
            ADD_FAILURE() << "no overflow";
        } catch (const FloatError &error) {
            EXPECT_STREQ(error.what(), kOverflow);
        }
    }
    // The largest 48-bit real itself is kept.
    const int mm = unitIndex(lengthUnits(), "Millimeter");
    // The largest 48-bit real converts unchanged, so only values strictly above it overflow.
    EXPECT_EQ(convertUnits(lengthUnits(), mm, mm, Real48::largest()), Real48::largest());
    // 1E29 of the table's unit at index 2 stays in range, next to the 1E30 cubic metres that
    // overflowed above.
    EXPECT_NO_THROW(convertUnits(volumeUnits(), 2, 0, 1E29L));
}

TEST(ConvertUnits, BaseValueTooSmallBecomesZero)
{
    // A base value below the 48-bit range gives zero and throws nothing, whatever its sign.
    const UnitTable &torque = torqueUnits();
    const int dyneCm = unitIndex(torque, "dyne centimeter");
    // 1E-33 dyne centimetres is 1E-40 newton metres, below the 48-bit range.
    EXPECT_EQ(convertUnits(torque, dyneCm, dyneCm, 1E-33L), 0.0L);
    EXPECT_EQ(convertUnits(torque, dyneCm, dyneCm, -1E-33L), 0.0L);
    // 1E-31 dyne centimetres is 1E-38 newton metres, still in range.
    EXPECT_NEAR(static_cast<double>(convertUnits(torque, dyneCm, dyneCm, 1E-31L) / 1E-31L), 1.0,
                1E-11);
    // 2.9E-39 grams is lost and 3E-39 grams is kept, so the lower end of the range lies between
    // the two.
    const int gram = unitIndex(massUnits(), "Gram");
    EXPECT_EQ(convertUnits(massUnits(), gram, unitIndex(massUnits(), "Kilogram"), 2.9E-39L), 0.0L);
    EXPECT_NE(convertUnits(massUnits(), gram, gram, 3E-39L), 0.0L);
}

// Captions are matched regardless of case. The indices pin the table order: pound-force inch is at
// 4 among the torque units, kPA at 2 among pressure units, and Ounce (oz) at 2 among mass units.
TEST(ConvertUnits, CaptionsAreFoundWhateverTheirCase)
{
    EXPECT_EQ(unitIndex(torqueUnits(), "newton meter"), unitIndex(torqueUnits(), "Newton Meter"));
    EXPECT_EQ(unitIndex(torqueUnits(), "POUND-FORCE INCH"), 4);
    EXPECT_EQ(unitIndex(pressureUnits(), "kpa"), 2);
    EXPECT_EQ(unitIndex(massUnits(), "ounce (OZ)"), 2);
}

// Units as people write them: British and American spellings, plurals, symbols.
TEST(ConvertUnits, UnitsAreFoundAsPeopleWriteThem)
{
    // listed is the caption that given should resolve to; nullptr means given must be refused.
    const struct {
        const UnitTable &table;
        const char *given;
        const char *listed;
    } cases[] = {
        {lengthUnits(), "metre", "Meter"},
        {lengthUnits(), "meters", "Meter"},
        {lengthUnits(), "m", "Meter"},
        {lengthUnits(), "mm", "Millimeter"},
        {lengthUnits(), "ft", "Foot"},
        {lengthUnits(), "feet", "Foot"},
        {lengthUnits(), "in", "Inch"},
        {lengthUnits(), " Inch", "Inch"},
        {areaUnits(), "sq m", "Square Meter"},
        {areaUnits(), "square feet", "Square Foot"},
        {volumeUnits(), "cubic metres", "Cubic Meter"},
        {volumeUnits(), "cm", nullptr},
        {massUnits(), "Ounce", "Ounce (oz)"},
        {massUnits(), "lb", "Pound (lb)"},
        {massUnits(), "kg", "Kilogram"},
        {torqueUnits(), "N m", "Newton Meter"},
        {torqueUnits(), "newton metre", "Newton Meter"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        // "cm" is not taken as a volume unit, so this branch expects RangeError instead of an
        // index.
        if (!c.listed)
            EXPECT_THROW(unitIndex(c.table, c.given), RangeError);
        else
            EXPECT_EQ(unitIndex(c.table, c.given), unitIndex(c.table, c.listed));
    }
}

// An unknown unit, a doubled word and an empty string are all refused. Index 4 lies beyond the
// length table, and -1 is refused as an output index.
TEST(ConvertUnits, UnknownUnitsAreRefused)
{
    EXPECT_THROW(unitIndex(lengthUnits(), "Yard"), RangeError);
    EXPECT_THROW(unitIndex(lengthUnits(), "metre metre"), RangeError);
    EXPECT_THROW(unitIndex(massUnits(), ""), RangeError);
    EXPECT_THROW(convertUnits(lengthUnits(), 4, 0, 1), RangeError);
    EXPECT_THROW(convertUnits(pressureUnits(), 0, -1, 1), RangeError);
}

} // namespace
} // namespace kelvara
