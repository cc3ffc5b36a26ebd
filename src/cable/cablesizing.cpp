#include "cable/cablesizing.h"

#include "core/errors.h"
#include "core/numbertext.h"

#include <algorithm>

namespace kelvara {

namespace {

// The mm² sizes are the table's first 13 rows, the AWG sizes the other 13; both lists run from
// the smallest cross-section to the largest.
constexpr int kFirstAwgRow = 13;

// The size's drop, held to the permitted share of the supply voltage.
HeldDrop heldDrop(const CableSizeCandidate &size, const CableSizingInputs &inputs)
{
    return {.percent = size.dropPercent, .permittedPercent = inputs.maxDropPercent};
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
        size.check = checkSize(size.rating, inputs.current, heldDrop(size, inputs));
        const std::size_t at = sizing.sizes.size();
        if (size.check.carriesCurrent && !byRating)
            byRating = at;
        if (size.check.dropWithin && !byDrop)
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
    return sizeFailureText(size.check, ratingText(size.rating), inputs.current,
                           heldDrop(size, inputs));
}

} // namespace kelvara
