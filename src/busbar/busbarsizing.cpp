/*
 * Builds the two tables of standard flat bars and, for a current, an ambient and an optional run,
 * works out each bar's figures and picks a bar for each material. standardBars builds each table
 * once, sorted by cross-section. sizeBusbar checks the inputs, then runs every bar through the
 * busbar model's rating, dissipation and voltage-drop calculations, keeping both materials'
 * figures on each candidate. choose then takes the first candidate that passes and the nearest one
 * of strictly smaller section. barPasses and barFailureText both go through checkSize with the
 * same rating and held drop, so the verdict and its wording agree.
 */
#include "busbar/busbarsizing.h"

#include "core/errors.h"
#include "core/sizecheck.h"
#include "core/numbertext.h"

#include <algorithm>
#include <array>

namespace kelvara {

namespace {

struct InchSize {
    long double inches;
    const char *name;
};

std::vector<StandardBar> metricBars()
{
    // Every thickness listed is below the smallest width of 12, so all 13 × 7 pairs pass the test
    // and the table has 91 bars.
    constexpr std::array<int, 13> widths{12, 15, 20, 25, 30, 40, 50, 60, 80, 100, 120, 160, 200};
    constexpr std::array<int, 7> thicknesses{2, 3, 4, 5, 6, 8, 10};
    std::vector<StandardBar> bars;
    for (const int w : widths)
        for (const int t : thicknesses)
            if (t < w)
                bars.push_back({static_cast<long double>(w), static_cast<long double>(t),
                                std::to_string(w) + " \u00d7 " + std::to_string(t) + " mm"});
    return bars;
}

std::vector<StandardBar> inchBars()
{
    // Half an inch wide allows only the four thinner sizes, since 1/2 × 1/2 is dropped; every
    // other width takes all five. That gives 4 + 10 × 5 = 54 bars.
    constexpr std::array<InchSize, 11> widths{{{0.5L, "1/2"},
                                               {0.75L, "3/4"},
                                               {1.0L, "1"},
                                               {1.25L, "1 1/4"},
                                               {1.5L, "1 1/2"},
                                               {2.0L, "2"},
                                               {2.5L, "2 1/2"},
                                               {3.0L, "3"},
                                               {4.0L, "4"},
                                               {5.0L, "5"},
                                               {6.0L, "6"}}};
    constexpr std::array<InchSize, 5> thicknesses{
        {{0.125L, "1/8"}, {0.1875L, "3/16"}, {0.25L, "1/4"}, {0.375L, "3/8"}, {0.5L, "1/2"}}};
    std::vector<StandardBar> bars;
    for (const InchSize &w : widths)
        for (const InchSize &t : thicknesses)
            if (t.inches < w.inches)
                bars.push_back({w.inches, t.inches,
                                std::string(w.name) + " \u00d7 " + t.name + " in"});
    return bars;
}

std::vector<StandardBar> sortedBySection(std::vector<StandardBar> bars)
{
    // Bars are compared on width × thickness, with ties going to the narrower bar. For example, 20
    // × 6, 30 × 4 and 60 × 2 mm all have 120 mm² and sort in that order.
    std::stable_sort(bars.begin(), bars.end(), [](const StandardBar &a, const StandardBar &b) {
        const long double sa = a.width * a.thickness, sb = b.width * b.thickness;
        return sa < sb || (sa == sb && a.width < b.width);
    });
    return bars;
}

BusbarPair pairOf(const BusbarRatingResult &result)
{
    BusbarPair pair;
    // Only the BusbarPair alternative assigns. For a RaisedAmbient result, the pair stays as
    // BusbarPair's default.
    result.show([](const RaisedAmbient &) {}, [&pair](const BusbarPair &p) { pair = p; });
    return pair;
}

BusbarPair pairOf(const BusbarRunResult &result)
{
    BusbarPair pair;
    // As for the rating, only the BusbarPair alternative assigns; the warnings alternative is
    // ignored as well.
    result.show([](const RaisedAmbient &) {}, [](const BusbarRunWarnings &) {},
                [&pair](const BusbarPair &p) { pair = p; });
    return pair;
}

MaterialPair values(const BusbarPair &pair)
{
    return {pair.aluminium.value, pair.copper.value};
}

BusbarMaterialChoice choose(const BusbarSizing &sizing, BarMaterial material,
                            const BusbarSizingInputs &inputs)
{
    BusbarMaterialChoice choice;
    // Candidates follow the table, least section first, so the first one that passes is the
    // smallest bar that serves.
    for (std::size_t i = 0; i < sizing.candidates.size(); ++i) {
        if (barPasses(sizing.candidates[i], material, inputs)) {
            choice.chosen = i;
            break;
        }
    }
    // The next smaller bar is the largest of a smaller section: a bar of the chosen one's section
    // that fails (40 × 4 beside 80 × 2 mm) is no smaller.
    if (choice.chosen) {
        const std::vector<StandardBar> &bars = standardBars(inputs.metric);
        const auto section = [&](std::size_t i) {
            const StandardBar &bar = bars[sizing.candidates[i].bar];
            return bar.width * bar.thickness;
        };
        // i-- > 0 counts down from chosen − 1 to 0 without wrapping. When the chosen bar is the
        // first, the loop does not run and no smaller bar is set.
        for (std::size_t i = *choice.chosen; i-- > 0;)
            if (section(i) < section(*choice.chosen)) {
                choice.smaller = i;
                break;
            }
    }
    return choice;
}

} // namespace

const std::vector<StandardBar> &standardBars(bool metric)
{
    // These are static locals: each table is built and sorted once, on the first call. The
    // reference stays valid for the rest of the program, which the candidates' bar indexes rely
    // on.
    static const std::vector<StandardBar> metricTable = sortedBySection(metricBars());
    static const std::vector<StandardBar> inchTable = sortedBySection(inchBars());
    return metric ? metricTable : inchTable;
}

BusbarSizing sizeBusbar(const BusbarSizingInputs &inputs)
{
    // Written as !(x > 0) so that NaN fails the test, as do 0 and negative values; the run's
    // checks below use the same form.
    if (!(inputs.current > 0.0L))
        throw RangeError("The current must be above 0 A");
    // The ambient is checked against the rating window's field range for the chosen scale, and
    // refused with that field's message.
    const NumberEditSettings ambientField = ambientFieldSettings(inputs.celsius);
    if (!(ambientField.minimumAllowedValue <= inputs.ambient
          && inputs.ambient <= ambientField.maximumAllowedValue))
        throw RangeError(ambientField.outOfRangeErrorMessage);
    if (inputs.run) {
        if (!(inputs.run->length > 0.0L))
            throw RangeError("The length must be above 0");
        if (!(inputs.run->voltage > 0.0L))
            throw RangeError("The supply voltage must be above 0 V");
        if (!(inputs.run->maxDropPercent > 0.0L && inputs.run->maxDropPercent <= 100.0L))
            throw RangeError("The permitted voltage drop must be above 0 % and at most 100 %");
    }
    BusbarSizing sizing;
    const std::vector<StandardBar> &bars = standardBars(inputs.metric);
    // One metre of run, in the run's unit of length.
    const long double metre = inputs.metric ? 1.0L : kFeetPerMetre;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const BusbarFields bar{.width = bars[i].width,
                               .thickness = bars[i].thickness,
                               .ambient = inputs.ambient,
                               .metric = inputs.metric,
                               .celsius = inputs.celsius};
        BusbarCandidate candidate;
        candidate.bar = i;
        // Each candidate keeps both the rating numbers and the shown text, so the sheet prints
        // exactly what the rating window would.
        const BusbarPair ratings = pairOf(calculateBusbarRating(bar));
        candidate.rating = values(ratings);
        candidate.aluminiumRatingText = ratings.aluminium.shown;
        candidate.copperRatingText = ratings.copper.shown;
        candidate.wattsPerMetre = values(pairOf(calculateBusbarDissipation(
            {.bar = bar, .length = metre, .current = inputs.current})));
        if (inputs.run) {
            const MaterialPair volts = values(pairOf(calculateBusbarVoltageDrop(
                {.bar = bar,
                 .length = inputs.run->length,
                 .current = inputs.current,
                 .circuit = inputs.run->circuit})));
            // The drop is a percentage of the supply voltage: 2 V dropped on a 400 V supply gives
            // 2 / 400 × 100 = 0.5 %.
            candidate.dropPercent = {volts.aluminium / inputs.run->voltage * 100.0L,
                                     volts.copper / inputs.run->voltage * 100.0L};
        }
        sizing.candidates.push_back(candidate);
    }
    // Both choices run only after every candidate is filled in, because choose reads over the
    // whole list.
    sizing.aluminium = choose(sizing, BarMaterial::Aluminium, inputs);
    sizing.copper = choose(sizing, BarMaterial::Copper, inputs);
    return sizing;
}

const std::string &ratingText(const BusbarCandidate &bar, BarMaterial material)
{
    return material == BarMaterial::Aluminium ? bar.aluminiumRatingText : bar.copperRatingText;
}

long double dissipationPerLength(const BusbarCandidate &bar, BarMaterial material, bool metric)
{
    // For an inch bar, the per-metre figure is divided by the feet in a metre to give the figure
    // per foot.
    return materialValue(bar.wattsPerMetre, material) / (metric ? 1.0L : kFeetPerMetre);
}

long double materialValue(const MaterialPair &pair, BarMaterial material)
{
    return material == BarMaterial::Aluminium ? pair.aluminium : pair.copper;
}

namespace {

std::optional<HeldDrop> heldDrop(const BusbarCandidate &bar, BarMaterial material,
                                 const BusbarSizingInputs &inputs)
{
    // Without a run there is no drop to hold, so checkSize checks the rating alone.
    if (!inputs.run)
        return std::nullopt;
    return HeldDrop{.percent = materialValue(bar.dropPercent, material),
                    .permittedPercent = inputs.run->maxDropPercent};
}

SizeCheck checkBar(const BusbarCandidate &bar, BarMaterial material,
                   const BusbarSizingInputs &inputs)
{
    return checkSize(materialValue(bar.rating, material), inputs.current,
                     heldDrop(bar, material, inputs));
}

} // namespace

bool barPasses(const BusbarCandidate &bar, BarMaterial material, const BusbarSizingInputs &inputs)
{
    return checkBar(bar, material, inputs).passes();
}

std::string barFailureText(const BusbarCandidate &bar, BarMaterial material,
                           const BusbarSizingInputs &inputs)
{
    // Runs the same check that barPasses uses, and passes the shown rating text for the wording.
    return sizeFailureText(checkBar(bar, material, inputs), ratingText(bar, material),
                           inputs.current, heldDrop(bar, material, inputs));
}

} // namespace kelvara
