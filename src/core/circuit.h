#pragma once
// The circuit a voltage drop is wanted for, shared by the busbar and the cable calculations.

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

} // namespace kelvara
