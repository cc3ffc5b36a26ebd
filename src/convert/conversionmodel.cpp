/*
 * Holds the six quantities' unit tables and the conversions made through them. Each quantity is a
 * constexpr array of rows, each row a caption with one factor chain into the base unit and one out
 * of it. An accessor wraps each array in a function-local static UnitTable that also carries the
 * base unit's name and the two fields' decimals. unitIndex turns a typed caption into a row index,
 * and unitAt checks an index before any conversion uses it. convertUnits applies the "From" row's
 * intoBase chain, holds the product as a Real48 and applies the "To" row's outOfBase chain;
 * calculateConversion adds the text the output field would show.
 */
#include "convert/conversionmodel.h"

#include "core/errors.h"
#include "core/messagetext.h"
#include "core/textmatch.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

namespace kelvara {

namespace {

// The base unit's row has 1.0 in both chains. The other rows multiply into millimetres and divide
// back out, so 2 Inch becomes 2 × 25.4 = 50.8 mm, and leaving Inch multiplies by 1/25.4.
constexpr ConversionUnit kLength[] = {
    {"Millimeter", {1.0L}, {1.0L}},
    {"Meter", {1000.0L}, {0.001L}},
    {"Inch", {25.4L}, {per(25.4L)}},
    {"Foot", {304.8L}, {per(304.8L)}},
};

// Each factor appears once per dimension. One Square Meter goes in as 1 × 1000 × 1000 = 1,000,000
// mm², and that is two roundings, not one multiplication by 1e6.
constexpr ConversionUnit kArea[] = {
    {"Square Millimeter", {1.0L}, {1.0L}},
    {"Square Meter", {1000.0L, 1000.0L}, {0.001L, 0.001L}},
    {"Square Inch", {25.4L, 25.4L}, {per(25.4L), per(25.4L)}},
    {"Square Foot", {304.8L, 304.8L}, {per(304.8L), per(304.8L)}},
};

// With three factors, 1 Cubic Centimeter is 1 × 10 × 10 × 10 = 1000 mm³. This table has five rows;
// the others have four or more.
constexpr ConversionUnit kVolume[] = {
    {"Cubic Millimeter", {1.0L}, {1.0L}},
    {"Cubic Centimeter", {10.0L, 10.0L, 10.0L}, {0.1L, 0.1L, 0.1L}},
    {"Cubic Meter", {1000.0L, 1000.0L, 1000.0L}, {0.001L, 0.001L, 0.001L}},
    {"Cubic Inch", {25.4L, 25.4L, 25.4L}, {per(25.4L), per(25.4L), per(25.4L)}},
    {"Cubic Foot", {304.8L, 304.8L, 304.8L}, {per(304.8L), per(304.8L), per(304.8L)}},
};

constexpr ConversionUnit kMass[] = {
    {"Gram", {1.0L}, {1.0L}},
    {"Kilogram", {1000.0L}, {0.001L}},
    {"Ounce (oz)", {28.34952L}, {per(28.34952L)}},
    {"Pound (lb)", {453.592L}, {per(453.592L)}},
};

// Newton Meter is the base row here even though it is not first. Each outOfBase value is written
// out as its own constant rather than as per() of the intoBase value.
constexpr ConversionUnit kTorque[] = {
    {"dyne centimeter", {0.0000001L}, {10000000.0L}},
    {"Kilogram-force meter", {9.80665L}, {0.1019716L}},
    {"Newton Meter", {1.0L}, {1.0L}},
    {"ounce-force inch", {0.007061552L}, {141.6119L}},
    {"pound-force inch", {0.1129848L}, {8.850746L}},
    {"pound-force foot", {1.355818L}, {0.7375621L}},
};

// In this table the reciprocal sits on the way in: intoBase is per(x), where x is how many of that
// unit make one bar. So 29.52999 inch mercury × 1/29.52999 gives 1 bar, and leaving bar multiplies
// by x.
constexpr ConversionUnit kPressure[] = {
    {"bar", {1.0L}, {1.0L}},
    {"inch mercury", {per(29.52999L)}, {29.52999L}},
    {"kPA", {0.01L}, {100.0L}},
    {"mm Hg", {per(750.0617L)}, {750.0617L}},
    {"PSI", {per(14.50372L)}, {14.50372L}},
};

// Words of unit names as people write them, each with the word the unit lists use.
constexpr std::pair<std::string_view, std::string_view> kUnitWords[] = {
    {"metre", "meter"},
    {"metres", "meter"},
    {"meters", "meter"},
    {"m", "meter"},
    {"millimetre", "millimeter"},
    {"millimetres", "millimeter"},
    {"millimeters", "millimeter"},
    {"mm", "millimeter"},
    {"centimetre", "centimeter"},
    {"centimetres", "centimeter"},
    {"centimeters", "centimeter"},
    {"cm", "centimeter"},
    {"feet", "foot"},
    {"ft", "foot"},
    {"inches", "inch"},
    {"in", "inch"},
    {"grams", "gram"},
    {"g", "gram"},
    {"kilograms", "kilogram"},
    {"kg", "kilogram"},
    {"ounces", "ounce"},
    {"oz", "ounce"},
    {"pounds", "pound"},
    {"lb", "pound"},
    {"lbs", "pound"},
    {"sq", "square"},
    {"cu", "cubic"},
    {"newton-metre", "newton meter"},
    {"nm", "newton meter"},
    {"n", "newton"},
};

// A unit's name as a run of the unit lists' words: letter case, blanks, a bracketed symbol and
// the spellings above do not count ("Square Metres" and "sq m" are "square meter").
std::string unitWords(std::string_view name)
{
    // Each byte is lowered through unsigned char, because a negative char passed to tolower is
    // undefined.
    std::string text;
    for (const char c : name)
        text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The bracketed symbol is cut only when the text ends with ')'. "ounce (oz)" becomes "ounce ",
    // and the trailing blank adds no word.
    if (const std::size_t open = text.find('('); open != std::string::npos && text.ends_with(')'))
        text.erase(open);
    std::string words;
    std::size_t start = 0;
    while (start < text.size()) {
        // For the last word find returns npos, so min clamps end to the text's size.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        std::string_view word = std::string_view(text).substr(start, end - start);
        // Each word is swapped at most once, and a replacement can hold two words: "nm" becomes
        // "newton meter", and "n m" also ends as "newton meter".
        for (const auto &[written, listed] : kUnitWords)
            if (word == written) {
                word = listed;
                break;
            }
        // Repeated blanks produce empty words, which are skipped. So "sq  m" still gives "square
        // meter".
        if (!word.empty())
            words += (words.empty() ? "" : " ") + std::string(word);
        // This steps past the blank. After the last word end equals the size, so start passes it
        // and the loop stops.
        start = end + 1;
    }
    return words;
}

} // namespace

// The multipliers are applied in list order, and each per() reciprocal is formed anew in long
// double. An empty chain returns x unchanged.
long double FactorChain::apply(long double x) const
{
    for (std::size_t i = 0; i < count_; ++i)
        x *= steps_[i].multiplier();
    return x;
}

const UnitTable &lengthUnits()
{
    // The table is built on the first call and the same reference is returned after that. The two
    // numbers are the input and output fields' decimals.
    static const UnitTable table{"millimetre", kLength, 4, 4};
    return table;
}

const UnitTable &areaUnits()
{
    static const UnitTable table{"square millimetre", kArea, 4, 4};
    return table;
}

const UnitTable &volumeUnits()
{
    static const UnitTable table{"cubic millimetre", kVolume, 4, 6};
    return table;
}

const UnitTable &massUnits()
{
    static const UnitTable table{"gram", kMass, 4, 4};
    return table;
}

const UnitTable &torqueUnits()
{
    static const UnitTable table{"newton metre", kTorque, 4, 6};
    return table;
}

const UnitTable &pressureUnits()
{
    static const UnitTable table{"bar", kPressure, 4, 6};
    return table;
}

// A negative index raises here, such as -1 from a list with nothing chosen, and so does one at or
// past the table's size.
const ConversionUnit &unitAt(const UnitTable &table, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= table.units.size())
        throw RangeError("no " + std::string(table.baseUnit) + " unit at index "
                                + std::to_string(index));
    return table.units[static_cast<std::size_t>(index)];
}

// Two passes. An exact caption ignoring case wins first, then a match on normalised words. "sq m"
// reaches "Square Meter" and "lbs" reaches "Pound (lb)", since both sides become "pound".
int unitIndex(const UnitTable &table, std::string_view caption)
{
    for (std::size_t i = 0; i < table.units.size(); ++i)
        if (equalIgnoringCase(caption, table.units[i].caption))
            return static_cast<int>(i);
    const std::string given = unitWords(caption);
    for (std::size_t i = 0; i < table.units.size(); ++i)
        if (!given.empty() && given == unitWords(table.units[i].caption))
            return static_cast<int>(i);
    throw RangeError("no " + std::string(table.baseUnit) + " unit \"" + shortMessageText(caption)
                     + "\"");
}

// The product is rounded to the 48-bit real between the two chains. A conversion from a unit into
// itself can therefore come back changed.
Real48 baseValue(const UnitTable &table, int from, long double input)
{
    return Real48(unitAt(table, from).intoBase.apply(input));
}

long double fromBaseValue(const UnitTable &table, int to, Real48 base)
{
    return unitAt(table, to).outOfBase.apply(base.value());
}

long double convertUnits(const UnitTable &table, int from, int to, long double input)
{
    const Real48 base = baseValue(table, from, input);
    return fromBaseValue(table, to, base);
}

NumberEditSettings outputFieldSettings(const UnitTable &table)
{
    return {.decimalFigures = table.outputDecimals};
}

// The shown text uses outputFieldSettings, so it carries the table's output decimals, for example
// six for volume.
ConversionResult calculateConversion(const UnitTable &table, const ConversionFields &fields)
{
    const long double output = convertUnits(table, fields.from, fields.to, fields.input);
    return {output, fieldShowsValue(outputFieldSettings(table), output)};
}

} // namespace kelvara
