#include "cable/cablesizing.h"

#include "core/errors.h"
#include "core/numbertext.h"

#include <algorithm>

namespace kelvara {

namespace {

// The mm² sizes are the table's first 13 rows, the AWG sizes the other 13; both lists run from
// the smallest cross-section to the largest.
constexpr int kFirstAwgRow = 13;

// A figure the user gave, as short as it reads ("250", "2.5").
std::string given(long double value)
{
    return plainText(value);
}

} // namespace

CableSizing sizeCable(const CableSizingInputs &inputs)
{
    if (!(inputs.current > 0.0L))
        throw RangeError("The load current must be above 0 A");
    if (!(inputs.length > 0.0L))
        throw RangeError("The length must be above 0 m");
    if (!(inputs.voltage > 0.0L))
        throw RangeError("The supply voltage must be above 0 V");
    if (!(inputs.maxDropPercent > 0.0L && inputs.maxDropPercent <= 100.0L))
        throw RangeError("The permitted voltage drop must be above 0 % and at most 100 %");

    CableSizing sizing;
    const int first = inputs.family == CableFamily::Metric ? 0 : kFirstAwgRow;
    const int last = inputs.family == CableFamily::Metric
                         ? kFirstAwgRow
                         : static_cast<int>(CableRatingTable.size());
    std::optional<std::size_t> byRating, byDrop;
    for (int row = first; row < last; ++row) {
        CableSizeCandidate size;
        size.sizeIndex = row;
        size.rating = cableRating(row, inputs.ambient, inputs.installation);
        size.dropMillivolts = cableVoltDrop(row, inputs.length, inputs.current, inputs.circuit);
        size.dropPercent = size.dropMillivolts / 1000.0L / inputs.voltage * 100.0L;
        size.carriesCurrent = size.rating >= inputs.current;
        size.dropWithin = size.dropPercent <= inputs.maxDropPercent;
        const std::size_t at = sizing.sizes.size();
        if (size.carriesCurrent && !byRating)
            byRating = at;
        if (size.dropWithin && !byDrop)
            byDrop = at;
        sizing.sizes.push_back(size);
    }
    // Both rise with the size, so the smallest size that passes both is the larger of the two
    // smallest that pass each.
    if (byRating && byDrop) {
        sizing.chosen = std::max(*byRating, *byDrop);
        sizing.decidedBy = *byRating == *byDrop ? SizeDecider::Both
                           : *byRating > *byDrop ? SizeDecider::Rating
                                                 : SizeDecider::VoltageDrop;
    }
    return sizing;
}

const char *deciderText(SizeDecider decider)
{
    switch (decider) {
    case SizeDecider::Rating:
        return "rating";
    case SizeDecider::VoltageDrop:
        return "voltage drop";
    case SizeDecider::Both:
        return "rating and voltage drop";
    }
    return "";
}

std::string cableFailureText(const CableSizeCandidate &size, const CableSizingInputs &inputs)
{
    std::string text;
    if (!size.carriesCurrent)
        text = "its rating of " + ratingText(size.rating) + " A is below "
               + given(inputs.current) + " A";
    if (!size.dropWithin)
        text += (text.empty() ? "" : " and ") + std::string("its drop of ")
                + formatNumber(size.dropPercent, 2) + " % is above " + given(inputs.maxDropPercent)
                + " %";
    return text;
}

} // namespace kelvara
