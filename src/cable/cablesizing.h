#pragma once
// The size for a load: the smallest cable of a size family that carries the current at its
// ambient and installation and keeps the voltage drop within the permitted share of the supply
// voltage. Every figure is the rating window's and the drop window's for that size
// (cablemodel.h): the rating at the ambient column, derated when enclosed, and the drop as
// mV/A/m × length × current × the circuit's factor, as a share of the supply voltage (line to
// line for three phases, as the three-phase drop is).

#include "cable/cablemodel.h"
#include "core/circuit.h"
#include "core/sizecheck.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kelvara {

enum class CableFamily { Metric, Awg };

struct CableSizingInputs {
    long double current = 0.0L; // A
    Circuit circuit = Circuit::ThreePhase;
    long double length = 0.0L; // m
    AmbientChoice ambient = AmbientChoice::Celsius30;
    Installation installation = Installation::FreeAir;
    long double voltage = 400.0L; // V
    long double maxDropPercent = kDefaultMaxDropPercent;
    CableFamily family = CableFamily::Metric;
};

// One size of the family with its figures.
struct CableSizeCandidate {
    int sizeIndex = 0;           // into the cable tables
    long double rating = 0.0L;   // A
    long double dropMillivolts = 0.0L;
    long double dropPercent = 0.0L;
    SizeCheck check{};

    bool passes() const { return check.passes(); }
};

// What decided the size: the rating, the voltage drop, or both at the same size.
enum class SizeDecider { Rating, VoltageDrop, Both };

struct CableSizing {
    std::vector<CableSizeCandidate> sizes; // the family's, smallest first
    std::optional<std::size_t> chosen;     // none when no size suffices
    SizeDecider decidedBy = SizeDecider::Rating;
};

// Raises RangeError for a current, length or voltage that is not above zero, or a permitted
// drop outside (0, 100] %.
CableSizing sizeCable(const CableSizingInputs &inputs);

// "rating", "voltage drop", "rating and voltage drop".
const char *deciderText(SizeDecider decider);

// Why a size fails, in words: "its rating of 232 A is below 250 A", "its drop of 5.42 % is above
// 5 %", both joined by "and"; empty when it passes.
std::string cableFailureText(const CableSizeCandidate &size, const CableSizingInputs &inputs);

} // namespace kelvara
