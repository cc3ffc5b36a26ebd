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

} // namespace kelvara
