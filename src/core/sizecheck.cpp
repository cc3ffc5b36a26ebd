#include "core/sizecheck.h"

#include "core/numbertext.h"

namespace kelvara {

SizeCheck checkSize(long double rating, long double current, std::optional<HeldDrop> drop)
{
    return {.carriesCurrent = rating >= current,
            .dropWithin = !drop || drop->percent <= drop->permittedPercent};
}

std::string sizeFailureText(const SizeCheck &check, const std::string &ratingText,
                            long double current, std::optional<HeldDrop> drop)
{
    std::string text;
    if (!check.carriesCurrent)
        text = "its rating of " + ratingText + " A is below " + plainText(current) + " A";
    if (!check.dropWithin && drop)
        text += (text.empty() ? "" : " and ") + std::string("its drop of ")
                + formatNumber(drop->percent, 2) + " % is above "
                + plainText(drop->permittedPercent) + " %";
    return text;
}

} // namespace kelvara
