#pragma once
// A size checked against its load, for the cable and busbar sizings alike: its rating against the
// current and, where the drop along a run is held, its drop against the permitted share of the
// supply voltage. A value on its limit keeps it: a rating equal to the current carries it, a drop
// equal to the permitted one is within it.

#include <optional>
#include <string>

namespace kelvara {

// The permitted drop, in % of the supply voltage, where none is given.
inline constexpr long double kDefaultMaxDropPercent = 5.0L;

// The sizings' inputs, as their windows label them and their reports name them.
inline constexpr const char *kSizingVoltageCaption = "Supply Voltage (V)";
inline constexpr const char *kPermittedDropCaption = "Permitted Voltage Drop (%)";

struct SizeCheck {
    bool carriesCurrent = true;
    bool dropWithin = true;

    bool passes() const { return carriesCurrent && dropWithin; }
};

// The drop, when it is held: the size's, and the permitted, in % of the supply voltage.
struct HeldDrop {
    long double percent = 0.0L;
    long double permittedPercent = 0.0L;
};

SizeCheck checkSize(long double rating, long double current, std::optional<HeldDrop> drop = {});

// Why a size fails, in words: "its rating of 232 A is below 250 A", "its drop of 5.42 % is above
// 5 %", the two joined by "and"; empty when it passes. `ratingText`: the rating as it is shown.
std::string sizeFailureText(const SizeCheck &check, const std::string &ratingText,
                            long double current, std::optional<HeldDrop> drop = {});

} // namespace kelvara
