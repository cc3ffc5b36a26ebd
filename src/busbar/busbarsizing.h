#pragma once
// The size for a current: the flat bar of least cross-section, from a table of standard sizes,
// whose rating at the ambient is at least the current and, when a run is given, whose voltage
// drop along it is within the permitted share of the supply voltage. Every figure is the busbar
// windows' for that bar (busbarmodel.h): the rating as the rating window gives it, the drop as
// the voltage-drop window's, and the dissipation per metre as the dissipation window's over one
// metre. The rating model is for one bar per phase.
//
// The standard sizes are the common stock sizes of drawn flat bar: widths 12 to 200 mm and
// thicknesses 2 to 10 mm (copper bar as EN 13601 lists it, aluminium bar as EN 755-5), and the
// inch sizes 1/2 to 6 in wide by 1/8 to 1/2 in thick; a bar is never thicker than it is wide.

#include "busbar/busbarmodel.h"
#include "core/circuit.h"
#include "core/sizecheck.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kelvara {

struct StandardBar {
    long double width = 0.0L;     // mm, or inches for the inch sizes
    long double thickness = 0.0L; // mm, or inches
    std::string name;             // "50 × 10 mm", "2 × 1/4 in"
};

// The table, least cross-section first (of equal sections the narrower bar first).
const std::vector<StandardBar> &standardBars(bool metric);

enum class BarMaterial { Aluminium, Copper };

// A run along which the drop is held within a share of the supply voltage.
struct BusbarSizingRun {
    long double length = 0.0L; // m, or feet for inch bars
    Circuit circuit = Circuit::SingleConductor;
    long double voltage = 0.0L; // V, line to line for three phases
    long double maxDropPercent = kDefaultMaxDropPercent;
};

struct BusbarSizingInputs {
    long double current = 0.0L;  // A
    long double ambient = 45.0L; // °C, or °F when not celsius
    bool celsius = true;
    bool metric = true;
    std::optional<BusbarSizingRun> run{};
};

// One bar with its figures for both materials.
struct BusbarCandidate {
    std::size_t bar = 0; // into standardBars
    MaterialPair rating;        // A
    // The ratings as the rating window shows them ("2,512.0"), aluminium then copper.
    std::string aluminiumRatingText;
    std::string copperRatingText;
    MaterialPair dropPercent;   // of the supply voltage; 0 without a run
    MaterialPair wattsPerMetre; // at the current
};

struct BusbarMaterialChoice {
    std::optional<std::size_t> chosen; // into `candidates`; none when no bar suffices
    std::optional<std::size_t> smaller; // the next smaller bar, which fails
};

struct BusbarSizing {
    std::vector<BusbarCandidate> candidates; // every bar of the table, in its order
    BusbarMaterialChoice aluminium;
    BusbarMaterialChoice copper;
};

// Raises RangeError for a current that is not above 0 A, or a run whose length or voltage is not
// above 0, or whose permitted drop is outside (0, 100] %; an ambient the rating windows refuse
// is refused as they refuse it.
BusbarSizing sizeBusbar(const BusbarSizingInputs &inputs);

long double materialValue(const MaterialPair &pair, BarMaterial material);
// A bar's dissipation at the current per unit of the run's length: per metre of a metric bar, per
// foot of an inch bar; and that unit.
long double dissipationPerLength(const BusbarCandidate &bar, BarMaterial material, bool metric);
inline const char *dissipationUnit(bool metric)
{
    return metric ? "W/m" : "W/ft";
}
const std::string &ratingText(const BusbarCandidate &bar, BarMaterial material);
// Whether the candidate passes for the material: rating ≥ current, drop within the limit.
bool barPasses(const BusbarCandidate &bar, BarMaterial material, const BusbarSizingInputs &inputs);
// Why it fails, in words ("its rating of 754.5 A is below 800 A"); empty when it passes.
std::string barFailureText(const BusbarCandidate &bar, BarMaterial material,
                           const BusbarSizingInputs &inputs);

} // namespace kelvara
