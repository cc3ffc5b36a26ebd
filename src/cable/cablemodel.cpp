#include "cable/cablemodel.h"

#include "core/checked.h"
#include "core/errors.h"
#include "core/messagetext.h"
#include "core/numbertext.h"
#include "core/textmatch.h"
#include "numedit/numbereditmodel.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <utility>

namespace kelvara {

namespace {

template <typename Table>
const typename Table::value_type &rowAt(const Table &table, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        throw RangeError(kRangeCheckError);
    return table[static_cast<std::size_t>(index)];
}

static_assert([] {
    for (std::size_t i = 0; i < CableRatingTable.size(); ++i) {
        if (CableRatingTable[i].SizeText != CableVoltDropTable[i].SizeText
            || CableRatingTable[i].SizeText.size() > kMaxSizeTextLength)
            return false;
    }
    return CableRatingTable.size() == CableVoltDropTable.size();
}(), "both cable tables list the same sizes in the same order");

int freeAirRating(const CableRatingEntry &row, AmbientChoice ambient)
{
    switch (ambient) {
    case AmbientChoice::Celsius30:
        return row.Amps30C;
    case AmbientChoice::Celsius45:
        return row.Amps45C;
    case AmbientChoice::Celsius55:
        return row.Amps55C;
    }
    throw RangeError(kRangeCheckError);
}

} // namespace

const CableRatingEntry &cableRatingRow(int sizeIndex)
{
    return rowAt(CableRatingTable, sizeIndex);
}

namespace {

// A size text as its number and its family: "95 mm²" → "95" of mm², "1/0 awg" → "1/0" of AWG;
// without a unit, of either family. Blanks and letter case do not count.
struct SizeWords {
    std::string number;
    bool metric = true;
    bool awg = true;
};

SizeWords sizeWords(std::string_view text)
{
    std::string compact;
    for (const char c : text)
        if (c != ' ' && c != '\t')
            compact += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    SizeWords words;
    for (const auto &[suffix, metric] :
         {std::pair{std::string_view("mm\u00b2"), true}, std::pair{std::string_view("mm2"), true},
          std::pair{std::string_view("mm"), true}, std::pair{std::string_view("awg"), false}}) {
        if (compact.size() > suffix.size() && compact.ends_with(suffix)) {
            compact.resize(compact.size() - suffix.size());
            words.metric = metric;
            words.awg = !metric;
            break;
        }
    }
    words.number = compact;
    return words;
}

} // namespace

std::vector<int> cableSizeMatches(std::string_view sizeText)
{
    const std::string_view wanted = trimBlanks(sizeText);
    for (std::size_t i = 0; i < CableRatingTable.size(); ++i)
        if (equalIgnoringCase(trimBlanks(CableRatingTable[i].SizeText), wanted))
            return {static_cast<int>(i)};
    const SizeWords given = sizeWords(sizeText);
    std::vector<int> matches;
    for (std::size_t i = 0; i < CableRatingTable.size(); ++i) {
        const SizeWords listed = sizeWords(CableRatingTable[i].SizeText);
        if (listed.number == given.number && ((listed.metric && given.metric)
                                               || (listed.awg && given.awg)))
            matches.push_back(static_cast<int>(i));
    }
    return matches;
}

int cableSizeIndex(std::string_view sizeText)
{
    const std::vector<int> matches = cableSizeMatches(sizeText);
    if (matches.size() == 1)
        return matches.front();
    if (matches.size() > 1)
        throw RangeError("\"" + shortMessageText(sizeText) + "\" names both "
                         + std::string(trimBlanks(CableRatingTable[static_cast<std::size_t>(
                                                                      matches[0])]
                                                      .SizeText))
                         + " and "
                         + std::string(trimBlanks(CableRatingTable[static_cast<std::size_t>(
                                                                      matches[1])]
                                                      .SizeText))
                         + ": write which");
    throw RangeError("no cable size \"" + shortMessageText(sizeText) + "\"");
}

std::string metresOfFeet(std::string_view feet)
{
    return plainText(readReal(feet) * kMetresPerFoot);
}

CableAmbient cableAmbientOf(std::string_view given, bool fahrenheit)
{
    const std::optional<long double> value = convertReal(given);
    if (!value || !std::isfinite(*value))
        throw RangeError("the ambient temperature \"" + shortMessageText(given)
                         + "\" is not a number");
    const long double celsius = fahrenheit ? (*value - 32.0L) * 5.0L / 9.0L : *value;
    const std::string unit = fahrenheit ? " \u00b0F" : " \u00b0C";
    for (std::size_t i = 0; i < kCableAmbientOptions.size(); ++i) {
        const long double column = readReal(kCableAmbientOptions[i]);
        if (celsius > column)
            continue;
        CableAmbient ambient{.column = static_cast<AmbientChoice>(i)};
        if (celsius < column)
            ambient.note = std::string(trimBlanks(given)) + unit + ": the "
                           + kCableAmbientOptions[i] + " \u00b0C column is used";
        return ambient;
    }
    throw RangeError("the ambient temperature " + shortMessageText(trimBlanks(given)) + unit
                     + " is above the table's hottest column, " + kCableAmbientOptions.back()
                     + " \u00b0C");
}

long double cableRating(int sizeIndex, AmbientChoice ambient, Installation installation)
{
    const long double amps = freeAirRating(cableRatingRow(sizeIndex), ambient);
    switch (installation) {
    case Installation::FreeAir:
        return amps;
    case Installation::Enclosed:
        return amps * kEnclosedFactor;
    }
    throw RangeError(kRangeCheckError);
}

std::string ratingText(long double amps)
{
    return std::to_string(std::llround(checkedFinite(amps)));
}

const CableVoltDropEntry &cableVoltDropRow(int sizeIndex)
{
    return rowAt(CableVoltDropTable, sizeIndex);
}

long double cableVoltDrop(int sizeIndex, long double length, long double current,
                          Circuit circuit)
{
    const long double perAmpMetre = cableVoltDropRow(sizeIndex).MilliVoltsPerAmpMetre;
    const long double drop = checkedFinite(checkedFinite(perAmpMetre * length) * current);
    return checkedFinite(drop * circuitFactor(circuit));
}

CableRatingResult calculateCableRating(const CableRatingChoice &choice)
{
    const long double amps = cableRating(choice.sizeIndex, choice.ambient, choice.installation);
    return {amps, ratingText(amps)};
}

CableVoltDropResult calculateCableVoltDrop(const CableVoltDropFields &fields)
{
    const long double drop =
        cableVoltDrop(fields.sizeIndex, fields.length, fields.current, fields.circuit);
    return {drop, fieldShowsValue(resultFieldSettings(kCableDropFieldDecimals), drop)};
}

} // namespace kelvara
