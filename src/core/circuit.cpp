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
    return singleConductor;
}

} // namespace kelvara
