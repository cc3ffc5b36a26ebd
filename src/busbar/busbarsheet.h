#pragma once
// The busbar calculators' results as sheets (report/resultsheet.h): the rating of a bar, and the
// dissipation and voltage drop along a run of it, each with its caption. The windows fill them
// from their fields, kelvara-calc from its options; both print, copy and report the same sheet.

#include "busbar/busbarmodel.h"
#include "busbar/busbarsizing.h"
#include "item/jobitem.h"
#include "report/resultsheet.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvara {

inline constexpr const char *kBusbarRatingTitle = "Busbar Rating";
inline constexpr const char *kBusbarDissipationTitle = "Busbar Dissipation";
inline constexpr const char *kBusbarVoltageDropTitle = " Busbar Calculated Voltage Drop";

// The inputs as the windows label them and the sheets name them, in the units the windows'
// switches choose. The dimension labels are padded with blanks when the Metric switch changes
// them (switchDimensionUnits).
inline constexpr const char *kBusbarWidthMmCaption = "Width (mm)";
inline constexpr const char *kBusbarWidthInchesCaption = "Width (inches)";
inline constexpr const char *kBusbarThicknessMmCaption = "Thickness (mm)";
inline constexpr const char *kBusbarThicknessInchesCaption = "Thickness (inches)";
inline constexpr const char *kBusbarLengthMetresCaption = "Length (M)";
inline constexpr const char *kBusbarLengthFeetCaption = "Length (ft)";
inline constexpr const char *kBusbarCurrentCaption = "Current (Amps)";
inline constexpr const char *kBusbarAmbientCelsiusCaption = "Ambient Temp (C)";
inline constexpr const char *kBusbarAmbientFahrenheitCaption = "Ambient Temp (F)";

// The material a sheet for one names; the two bars a result is for, to which the rating window
// adds the ratings' unit: "Aluminium (A)".
inline constexpr const char *kMaterialCaption = "Material";
inline constexpr const char *kAluminiumCaption = "Aluminium";
inline constexpr const char *kCopperCaption = "Copper";
inline constexpr const char *kBusbarRatingUnit = "A";

// The two calculations along a run of busbar.
enum class BusbarRunKind { Dissipation, VoltageDrop };

struct BusbarRunDescription {
    const char *title;
    const char *resultUnit;   // beside each result: "Watts", "Volts"
    const char *resultSymbol; // the results' unit symbol: "W", "V"
    BusbarRunResult (*calculate)(const BusbarRunFields &fields);
};

const BusbarRunDescription &busbarRun(BusbarRunKind kind);

// What a result shown red breaks, in words.
inline constexpr const char *kOverRating = "the current exceeds this bar's rating";
// A sizing whose stock holds no bar that serves, for the material.
inline constexpr const char *kNoSingleBar = "no single bar suffices";

// A circuit as the voltage-drop window names its choice: "Single Bar", "Single Phase",
// "Three Phase".
const char *circuitCaption(Circuit circuit);

// Which materials a calculation is for: both (the windows show both), or the one a job's item
// or the tool names.
enum class MaterialChoice { Both, Aluminium, Copper };
// Each choice as kelvara-calc's --material and a job's items take it, by the order of
// MaterialChoice.
inline constexpr std::array<const char *, 3> kMaterialOptions{"both", "aluminium", "copper"};

// A busbar window's inputs as typed, under the units its two switches choose.
struct BusbarSheetInputs {
    std::string width{};
    std::string thickness{};
    std::string ambient{};
    std::string length{};  // the runs only
    std::string current{}; // the runs only
    bool metric = true;
    bool celsius = true;
    std::optional<Circuit> circuit{}; // the voltage drop only
    // With one material, the sheet holds its results only, and only its excess fails.
    MaterialChoice material = MaterialChoice::Both;
};

// The results as their fields show them; `over` the ones shown red, `warningLine` the line the
// window shows above them.
struct BusbarShownResults {
    std::string aluminium{};
    std::string copper{};
    CurrentWarnings over{};
    std::string warningLine{};
};

// The material a choice names, by its option's name ("copper"; letter case does not count); none
// for a name that is no choice.
std::optional<MaterialChoice> materialChoiceNamed(std::string_view name);
// The material of a job's item, by its "material" option: both without one. The windows show both
// and keep an item's material as it is.
MaterialChoice itemMaterial(const JobItem &item);
// The "material" option added to `item` for one material; none for both.
void addMaterialOption(JobItem &item, MaterialChoice material);

// Width, thickness, ambient temperature; the ratings in A.
ResultSheet busbarRatingSheet(const BusbarSheetInputs &inputs, const BusbarShownResults &shown);

// Width, thickness, length, current, ambient temperature (and the circuit of a voltage drop);
// both results in the run's unit, marked where they are red; the warning line when there is one.
ResultSheet busbarRunSheet(BusbarRunKind kind, const BusbarSheetInputs &inputs,
                           const BusbarShownResults &shown);

// --- The size for a current

inline constexpr const char *kBusbarSizingTitle = "Busbar Size for a Current";

// The sizing's inputs, as its window labels them and its report names them: the ambient's unit
// and the run's length unit follow the choices beside them.
inline constexpr const char *kBusbarSizingCurrentCaption = "Current (A)";
inline constexpr const char *kBusbarSizingAmbientLabel = "Ambient Temperature";
inline constexpr const char *kRunLengthLabel = "Run Length";

// The inputs as typed (the run's only when a run is given).
struct BusbarSizingSheetInputs {
    std::string current{};
    std::string ambient{};
    std::string length{};
    std::string voltage{};
    std::string maxDrop{};
    MaterialChoice materials = MaterialChoice::Both;
};

// The inputs; per material the bar chosen with its rating, dissipation per metre and drop, and
// why the next smaller bar fails (or that no single bar suffices, with the largest bar's
// rating); the rating model's scope as a note; every candidate as a table.
ResultSheet busbarSizingSheet(const BusbarSizingSheetInputs &shown,
                              const BusbarSizingInputs &inputs, const BusbarSizing &sizing);

} // namespace kelvara
