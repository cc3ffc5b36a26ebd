#include "cable/cablemodel.h"

#include "core/checked.h"
#include "core/errors.h"
#include "core/messagetext.h"
#include "core/textmatch.h"
#include "numedit/numbereditmodel.h"

#include <cmath>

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

int cableSizeIndex(std::string_view sizeText)
{
    const std::string_view wanted = trimBlanks(sizeText);
    for (std::size_t i = 0; i < CableRatingTable.size(); ++i)
        if (equalIgnoringCase(trimBlanks(CableRatingTable[i].SizeText), wanted))
            return static_cast<int>(i);
    throw RangeError("no cable size \"" + shortMessageText(sizeText) + "\"");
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
