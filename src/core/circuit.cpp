/*
 * Maps each Circuit to the factor, the window caption and the command-line name that a
 * voltage-drop calculation uses, and parses that name back. The single-conductor wording comes
 * from the caller, which lets the busbar and cable code share these functions.
 */
#include "core/circuit.h"

#include "core/errors.h"

namespace kelvara {

long double circuitFactor(Circuit circuit)
{
    switch (circuit) {
    case Circuit::SinglePhase:
        return 2.0L;
    case Circuit::ThreePhase:
        return 1.732L;
    case Circuit::SingleConductor:
        return 1.0L;
    }
    // Reached only for a value outside the three enumerators, such as one cast from an integer.
    throw RangeError(kRangeCheckError);
}

const char *circuitCaption(Circuit circuit, const char *singleConductor)
{
    switch (circuit) {
    case Circuit::SinglePhase:
        return "Single Phase";
    case Circuit::ThreePhase:
        return "Three Phase";
    case Circuit::SingleConductor:
        break;
    }
    // An out-of-range value also falls through to here and gets the caller's single-conductor
    // wording.
    return singleConductor;
}

std::string circuitOptionName(Circuit circuit, const char *singleConductor)
{
    switch (circuit) {
    case Circuit::SinglePhase: return "single-phase";
    case Circuit::ThreePhase: return "three-phase";
    case Circuit::SingleConductor: break;
    }
    // As in circuitCaption, both the single conductor and any out-of-range value return the
    // caller's name.
    return singleConductor;
}

Circuit circuitOfOption(std::string_view name)
{
    // Only ASCII capitals are folded, so "Three-Phase" matches. Any other name, the empty one
    // included, yields the single conductor.
    std::string lower(name);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (lower == "single-phase")
        return Circuit::SinglePhase;
    if (lower == "three-phase")
        return Circuit::ThreePhase;
    return Circuit::SingleConductor;
}

} // namespace kelvara
