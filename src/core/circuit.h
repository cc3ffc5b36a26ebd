#pragma once
// The circuit a voltage drop is wanted for, shared by the busbar and the cable calculations.

#include <string>
#include <string_view>

namespace kelvara {

enum class Circuit {
    SingleConductor, // one bar or one cable
    SinglePhase,     // out and back
    ThreePhase,
};

// 1 for a single conductor, 2 for a single-phase circuit, 1.732 for three phases (the rounded
// factor, not the square root of 3).
long double circuitFactor(Circuit circuit);

// A circuit as a voltage-drop window names its choice: `singleConductor` ("Single Bar",
// "Single Cable"), "Single Phase", "Three Phase".
const char *circuitCaption(Circuit circuit, const char *singleConductor);

// The circuit as kelvara-calc's --circuit names it: `singleConductor` ("single-bar",
// "single-cable"), "single-phase" or "three-phase"; and back, in any case of letters, the single
// conductor for a name that is neither of the others.
std::string circuitOptionName(Circuit circuit, const char *singleConductor);
Circuit circuitOfOption(std::string_view name);

} // namespace kelvara
