/*
 * Describes every input of the starting study in one table and reads and writes an input's value
 * in a StudyInputs through the entry's member pointer. Each entry ties a command-line option, a
 * file key with the file version that brought it, captions, units, a hint and decimals to a
 * pointer into StudyInputs or its optional StudySupply. The pointer's type decides the path:
 * double and optional<double> members go through studyNumber and setStudyNumber, while the cable
 * size string and the enum choices go through studyText and setStudyText, with ChoiceTexts
 * supplying each enum's names and parser. memberOf resolves a supply member to null while the
 * supply is absent, so reads give none and writes are dropped. The field helpers give the caption,
 * unit and value an input field shows and turn a typed value back into the input's value.
 */
#include "study/studyinputs.h"

#include "study/studysheet.h"

#include <cassert>
#include <type_traits>

namespace kelvara {

namespace {

// Reads the transformer X/R from the study's supply. Gives 0.0 when the study has no supply, the
// same as the supply inputs' field units use for "typical".
double usedTransformerXr(const StartingStudy &study)
{
    return study.supply ? study.supply->transformerXr : 0.0;
}

// Reads the cable reactance from the study's supply. Gives 0.0 when the study has no supply.
double usedCableReactance(const StartingStudy &study)
{
    return study.supply ? study.supply->cableReactance : 0.0;
}

// Reads the relay setting from the study itself, not from its inputs.
double usedRelaySetting(const StartingStudy &study)
{
    return study.relaySetting;
}

// Reads the locked-rotor power factor from the study itself.
double usedLockedRotorPf(const StartingStudy &study)
{
    return study.lockedRotorPf;
}

} // namespace

// Designated initializers must follow StudyInput's member order. Fields an entry leaves out, such
// as shown, used and noneShownAs, take the struct's defaults. The member pointer's alternative
// decides how the input is handled. A StudySupply member makes it a supply input, which has a
// value only while the supply is given. A double or optional<double> makes it a number, a string
// makes it a text, and an enum makes it a choice.
const std::array<StudyInput, kStudyInputCount> kStudyInputTable{{
    {.name = "Inertia",
     .option = "--inertia",
     .help = "Moment of inertia of motor and load at the motor shaft, kg\u00b7m\u00b2",
     .key = "inertia_kgm2",
     .fileVersion = 1,
     .fileRequired = true,
     .caption = kStudyInertiaCaption,
     .unit = kStudyInertiaUnit,
     .fieldCaption = nullptr,
     .fieldUnit = nullptr,
     .hint = "Motor and load together, referred to the motor shaft",
     .decimals = 2,
     .member = &StudyInputs::inertia,
     .asked = true},
    {.name = "HotStallTime",
     .option = "--stall-time",
     .help = "The motor's permitted hot stall time, s",
     .key = "hot_stall_time_s",
     .fileVersion = 1,
     .fileRequired = true,
     .caption = kStudyHotStallTimeCaption,
     .unit = kStudyHotStallTimeUnit,
     .fieldCaption = nullptr,
     .fieldUnit = nullptr,
     .hint = "The motor's permitted hot stall time",
     .decimals = 1,
     .member = &StudyInputs::hotStallTime,
     .asked = true},
    {.name = "FaultCurrent",
     .option = "--fault-current",
     .help = "Prospective fault current at the motor's terminals, kA",
     .key = "fault_current_kA",
     .fileVersion = 1,
     .fileRequired = true,
     .caption = kStudyFaultCurrentCaption,
     .unit = kStudyFaultCurrentUnit,
     .fieldCaption = nullptr,
     .fieldUnit = nullptr,
     .hint = "Prospective fault current at the motor's terminals",
     .decimals = 2,
     .member = &StudyInputs::faultCurrent,
     .asked = true},
    {.name = "DipLimit",
     .option = "--dip-limit",
     .help = "Permitted supply voltage dip, % (default 15)",
     .key = "permitted_dip_percent",
     .fileVersion = 1,
     .fileRequired = true,
     .caption = kStudyDipLimitCaption,
     .unit = kStudyDipLimitUnit,
     .fieldCaption = nullptr,
     .fieldUnit = nullptr,
     .hint = "The largest supply voltage dip allowed during the start",
     .decimals = 1,
     .member = &StudyInputs::dipLimit},
    {.name = "TransformerKva",
     .option = "--transformer-kva",
     .help = "The supply as transformer and cable instead of --fault-current: the transformer's "
             "rating, kVA",
     .key = "transformer_kVA",
     .fileVersion = 2,
     .fileRequired = true,
     .caption = "Transformer rating S",
     .unit = "kVA",
     .fieldCaption = "Transformer S",
     .fieldUnit = nullptr,
     .hint = "The rating of the transformer feeding the switchboard",
     .decimals = 0,
     .member = &StudySupply::transformerKva},
    {.name = "TransformerImpedance",
     .option = "--transformer-impedance",
     .help = "The transformer's impedance, %",
     .key = "transformer_impedance_percent",
     .fileVersion = 2,
     .fileRequired = true,
     .caption = "Transformer impedance z",
     .unit = "%",
     .fieldCaption = "Transformer z",
     .fieldUnit = nullptr,
     .hint = "The transformer's impedance",
     .decimals = 2,
     .member = &StudySupply::transformerImpedance},
    {.name = "SupplyVoltage",
     .option = "--supply-voltage",
     .help = "Supply voltage, V line to line",
     .key = "supply_voltage_V",
     .fileVersion = 2,
     .fileRequired = true,
     .caption = "Supply voltage V",
     .unit = "V",
     .fieldCaption = "Supply voltage",
     .fieldUnit = nullptr,
     .hint = "Line to line",
     .decimals = 0,
     .member = &StudySupply::supplyVoltage},
    {.name = "SourceFaultLevel",
     .option = "--source-fault-level",
     .help = "Fault level of the source feeding the transformer, MVA (infinite when not given)",
     .key = "source_fault_level_MVA",
     .fileVersion = 2,
     .fileRequired = false,
     .caption = "Source fault level S_sc",
     .unit = "MVA",
     .fieldCaption = "Source S_sc",
     .fieldUnit = "MVA, 0: infinite",
     .hint = "Fault level of the source feeding the transformer; 0 for an infinite source",
     .decimals = 1,
     .member = &StudySupply::sourceFaultLevel},
    {.name = "CableSize",
     .option = "--cable-size",
     .help = "Copper cable from the switchboard to the motor, as cable-vdrop --size takes it",
     .key = "cable_size",
     .fileVersion = 2,
     .fileRequired = true,
     .caption = kStudyCableSizeCaption,
     .unit = "",
     .fieldCaption = nullptr,
     .fieldUnit = "mm\u00b2 or AWG",
     .hint = "Copper cable size, as the cable voltage drop table lists it",
     .decimals = 0,
     .member = &StudySupply::cableSize},
    {.name = "CableLength",
     .option = "--cable-length",
     .help = "Cable length, m",
     .key = "cable_length_m",
     .fileVersion = 2,
     .fileRequired = true,
     .caption = kStudyCableLengthCaption,
     .unit = kStudyCableLengthUnit,
     .fieldCaption = nullptr,
     .fieldUnit = nullptr,
     .hint = "Copper cable from the switchboard to the motor",
     .decimals = 1,
     .member = &StudySupply::cableLength},
    {.name = "MotorDipLimit",
     .option = "--motor-dip-limit",
     .help = "Permitted dip at the motor's terminals, % (default none; with the transformer and "
             "cable, --dip-limit applies at the switchboard)",
     .key = "motor_dip_limit_percent",
     .fileVersion = 2,
     .fileRequired = false,
     .caption = "Dip limit at the motor",
     .unit = "%",
     .fieldCaption = "Dip limit at motor",
     .fieldUnit = "%, 0: none",
     .hint = "A second dip limit at the motor's terminals; 0 for none",
     .decimals = 1,
     .member = &StudyInputs::motorDipLimit,
     .shown = StudyInputShown::WhenGiven},
    {.name = "RelayClass",
     .option = "--relay-class",
     .help = "Overload relay trip class: none, 10A, 10, 20, 30 (default none)",
     .key = "relay_class",
     .fileVersion = 2,
     .fileRequired = false,
     .caption = kStudyRelayClassCaption,
     .unit = "",
     .fieldCaption = nullptr,
     .fieldUnit = nullptr,
     .hint = "The overload relay's trip class; the study checks the start against it from cold",
     .decimals = 0,
     .member = &StudyInputs::relayClass,
     .shown = StudyInputShown::WhenGiven},
    {.name = "RelaySetting",
     .option = "--relay-setting",
     .help = "Overload relay setting, A (default the full-load current; in a star/delta "
             "starter's delta windings the full-load current / \u221a3)",
     .key = "relay_setting_A",
     .fileVersion = 2,
     .fileRequired = false,
     .caption = kStudyRelaySettingCaption,
     .unit = kStudyRelaySettingUnit,
     .fieldCaption = nullptr,
     .fieldUnit = "A, 0: FLC",
     .hint = "The overload relay's setting; 0 for the motor's full-load current",
     .decimals = 1,
     .member = &StudyInputs::relaySetting,
     .shown = StudyInputShown::WithRelay,
     .used = usedRelaySetting},
    {.name = "RelayLocation",
     .option = "--relay-location",
     .help = "Where the overload relay sits: winding (the motor's own current; in a star/delta "
             "starter the delta windings) or line (the line current); default winding",
     .key = "relay_location",
     .fileVersion = 3,
     .fileRequired = false,
     .caption = kStudyRelayLocationCaption,
     .unit = "",
     .fieldCaption = nullptr,
     .fieldUnit = nullptr,
     .hint = "Where the overload relay sits: in the windings (in a star/delta starter the delta "
             "windings, set at the full-load current / \u221a3) or in the line",
     .decimals = 0,
     .member = &StudyInputs::relayLocation,
     .shown = StudyInputShown::WithRelay},
    {.name = "SourceXr",
     .option = "--source-xr",
     .help = "X/R of the source feeding the transformer (default 10)",
     .key = "source_xr",
     .fileVersion = 3,
     .fileRequired = false,
     .caption = kStudySourceXrCaption,
     .unit = "",
     .fieldCaption = nullptr,
     .fieldUnit = nullptr,
     .hint = "X/R of the source feeding the transformer",
     .decimals = 1,
     .member = &StudySupply::sourceXr},
    {.name = "TransformerXr",
     .option = "--transformer-xr",
     .help = "The transformer's X/R (default a typical value for its rating)",
     .key = "transformer_xr",
     .fileVersion = 3,
     .fileRequired = false,
     .caption = kStudyTransformerXrCaption,
     .unit = "",
     .fieldCaption = nullptr,
     .fieldUnit = "0: typical",
     .hint = "The transformer's X/R; 0 for a typical value for its rating",
     .decimals = 1,
     .member = &StudySupply::transformerXr,
     .used = usedTransformerXr},
    {.name = "CableReactance",
     .option = "--cable-reactance",
     .help = "The cable's reactance, m\u03a9/m (default 0.08)",
     .key = "cable_reactance_mohm_per_m",
     .fileVersion = 3,
     .fileRequired = false,
     .caption = kStudyCableReactanceCaption,
     .unit = "m\u03a9/m",
     .fieldCaption = nullptr,
     .fieldUnit = nullptr,
     .hint = "The cable's reactance per metre",
     .decimals = 3,
     .member = &StudySupply::cableReactance,
     .used = usedCableReactance,
     .noneShownAs = kCableReactance},
    {.name = "SupplyXr",
     .option = "--supply-xr",
     .help = "X/R of the supply given by --fault-current (default 5)",
     .key = "supply_xr",
     .fileVersion = 3,
     .fileRequired = false,
     .caption = kStudySupplyXrCaption,
     .unit = "",
     .fieldCaption = nullptr,
     .fieldUnit = nullptr,
     .hint = "X/R of the supply given by its fault current",
     .decimals = 1,
     .member = &StudyInputs::supplyXr,
     .shown = StudyInputShown::WithoutSupply},
    {.name = "LockedRotorPf",
     .option = "--locked-rotor-pf",
     .help = "The motor's power factor at locked rotor (default a typical value for its rating)",
     .key = "locked_rotor_pf",
     .fileVersion = 3,
     .fileRequired = false,
     .caption = kStudyLockedRotorPfCaption,
     .unit = "",
     .fieldCaption = "Locked-rotor pf",
     .fieldUnit = "0: typical",
     .hint = "The motor's power factor at locked rotor, constant through the start; 0 for a "
             "typical value for its rating",
     .decimals = 2,
     .member = &StudyInputs::lockedRotorPf,
     .used = usedLockedRotorPf},
    {.name = "TorqueTolerance",
     .option = "--torque-tolerance",
     .help = "Worst case: the motor's torque this much lower, % (default 15)",
     .key = "torque_tolerance_percent",
     .fileVersion = 3,
     .fileRequired = false,
     .caption = kStudyTorqueToleranceCaption,
     .unit = "%",
     .fieldCaption = nullptr,
     .fieldUnit = nullptr,
     .hint = "Worst case: the motor's torque this much lower",
     .decimals = 1,
     .member = &StudyInputs::torqueTolerance},
    {.name = "CurrentTolerance",
     .option = "--current-tolerance",
     .help = "Worst case: the motor's current this much higher, % (default 20)",
     .key = "current_tolerance_percent",
     .fileVersion = 3,
     .fileRequired = false,
     .caption = kStudyCurrentToleranceCaption,
     .unit = "%",
     .fieldCaption = nullptr,
     .fieldUnit = nullptr,
     .hint = "Worst case: the motor's current this much higher",
     .decimals = 1,
     .member = &StudyInputs::currentTolerance},
    {.name = "PrestartVoltage",
     .option = "--prestart-voltage",
     .help = "Worst case: the supply's voltage before the start, % of rated (default 100)",
     .key = "prestart_voltage_percent",
     .fileVersion = 3,
     .fileRequired = false,
     .caption = kStudyPrestartVoltageCaption,
     .unit = "%",
     .fieldCaption = "Voltage before start",
     .fieldUnit = nullptr,
     .hint = "Worst case: the supply's voltage before the start, % of rated",
     .decimals = 1,
     .member = &StudyInputs::prestartVoltage},
    {.name = "RatedSpeed",
     .option = "--rated-speed",
     .help = "The motor's rated speed, rpm, from its data sheet: the study runs on from 90 % to "
             "running speed (default none: it ends at 90 %)",
     .key = "rated_speed_rpm",
     .fileVersion = 3,
     .fileRequired = false,
     .caption = kStudyRatedSpeedCaption,
     .unit = "rpm",
     .fieldCaption = nullptr,
     .fieldUnit = "rpm, 0: none",
     .hint = "The motor's rated speed from its data sheet; 0: the study ends at 90 % speed",
     .decimals = 0,
     .member = &StudyInputs::ratedSpeed,
     .shown = StudyInputShown::WhenGiven},
    {.name = "RecommendRule",
     .option = "--recommend",
     .help = "The recommendation's rule: worst-case (within every limit in the worst case too, "
             "direct on line first) or lowest-peak (the lowest peak of those that start); "
             "default worst-case",
     .key = "recommend",
     .fileVersion = 3,
     .fileRequired = false,
     .caption = kStudyRecommendCaption,
     .unit = "",
     .fieldCaption = nullptr,
     .fieldUnit = nullptr,
     .hint = "worst-case: a starter within every limit in the worst case too, direct on line "
             "first; lowest-peak: the lowest peak of those that start",
     .decimals = 0,
     .member = &StudyInputs::recommendRule}
}};

// Searches the table in order, so if two entries shared a key the first one would win. Each call
// costs a walk of up to kStudyInputCount entries.
std::size_t studyInputIndex(std::string_view key)
{
    for (std::size_t i = 0; i < kStudyInputTable.size(); ++i)
        if (key == kStudyInputTable[i].key)
            return i;
    // An unknown key stops a debug build here. With NDEBUG the search falls through and returns 0,
    // which is the Inertia entry.
    assert(!"not a key of the study's inputs");
    return 0;
}

// Returns a reference into the static table, so it stays valid for the whole program.
const StudyInput &studyInput(std::string_view key)
{
    return kStudyInputTable[studyInputIndex(key)];
}

// True for a member of StudySupply of any of the three kinds, including the cable size string.
// Such an input has no value while inputs.supply is empty.
bool isSupplyInput(const StudyInput &input)
{
    return std::holds_alternative<double StudySupply::*>(input.member)
           || std::holds_alternative<std::optional<double> StudySupply::*>(input.member)
           || std::holds_alternative<std::string StudySupply::*>(input.member);
}

// Only double and optional<double> members count as numbers, in either struct. String and enum
// members are texts and choices instead.
bool isNumberInput(const StudyInput &input)
{
    return std::holds_alternative<double StudyInputs::*>(input.member)
           || std::holds_alternative<std::optional<double> StudyInputs::*>(input.member)
           || std::holds_alternative<double StudySupply::*>(input.member)
           || std::holds_alternative<std::optional<double> StudySupply::*>(input.member);
}

// True only for optional<double> members, whose value can be none. A plain double always holds a
// number.
bool isOptionalInput(const StudyInput &input)
{
    return std::holds_alternative<std::optional<double> StudyInputs::*>(input.member)
           || std::holds_alternative<std::optional<double> StudySupply::*>(input.member);
}

namespace {

// The member's value in `inputs`, or in its supply: none while the supply is not given.
template <typename Value> Value *memberOf(Value StudyInputs::*member, StudyInputs &inputs)
{
    return &(inputs.*member);
}

template <typename Value> Value *memberOf(Value StudySupply::*member, StudyInputs &inputs)
{
    // Unary * binds before .*, so this reads as (*inputs.supply).*member. It is null without a
    // supply, and the callers treat null as "no value" or "nothing to write".
    return inputs.supply ? &(*inputs.supply.*member) : nullptr;
}

template <typename Value>
const Value *memberOf(Value StudyInputs::*member, const StudyInputs &inputs)
{
    return &(inputs.*member);
}

template <typename Value>
const Value *memberOf(Value StudySupply::*member, const StudyInputs &inputs)
{
    return inputs.supply ? &(*inputs.supply.*member) : nullptr;
}

} // namespace

// Visits the member pointer's alternative, and memberOf then picks the StudyInputs or StudySupply
// overload at compile time.
std::optional<double> studyNumber(const StudyInput &input, const StudyInputs &inputs)
{
    return std::visit(
        [&](auto member) -> std::optional<double> {
            const auto *value = memberOf(member, inputs);
            using Value = std::remove_cvref_t<decltype(*value)>;
            if constexpr (std::is_same_v<Value, double>
                          || std::is_same_v<Value, std::optional<double>>) {
                // For an optional<double> member, copying it keeps an empty optional empty. A null
                // pointer, meaning a supply input with no supply, also gives none. For example,
                // SourceFaultLevel with no supply gives none.
                return value ? std::optional<double>(*value) : std::nullopt;
            } else {
                // String and enum members are never numbers, so they read as none.
                return std::nullopt;
            }
        },
        input.member);
}

// Does nothing for string and enum members, which setStudyText writes instead.
void setStudyNumber(const StudyInput &input, StudyInputs &inputs, std::optional<double> value)
{
    std::visit(
        [&](auto member) {
            auto *field = memberOf(member, inputs);
            using Value = std::remove_pointer_t<decltype(field)>;
            if constexpr (std::is_same_v<Value, double>) {
                // A plain double cannot hold none, so a none value leaves the field as it was. A
                // missing supply also leaves nothing to write.
                if (field && value)
                    *field = *value;
            } else if constexpr (std::is_same_v<Value, std::optional<double>>) {
                // An optional member takes the value as given, so none clears it.
                if (field)
                    *field = value;
            }
        },
        input.member);
}

namespace {

// A choice's values in the order its texts are listed.
template <typename Choice> struct ChoiceTexts;

// ChoiceTexts gives each choice enum its words for messages, its values in listing order, its name
// for each value and a parser. Each one uses the enum's own name and from-text functions.
template <> struct ChoiceTexts<RelayClass> {
    static constexpr StudyChoiceWords words{"trip class", "classes"};
    static std::vector<RelayClass> values()
    {
        // None comes first, followed by kRelayClasses' entries in their order.
        std::vector<RelayClass> all{RelayClass::None};
        all.insert(all.end(), kRelayClasses.begin(), kRelayClasses.end());
        return all;
    }
    static const char *name(RelayClass value) { return relayClassName(value); }
    static std::optional<RelayClass> read(std::string_view text)
    {
        return relayClassFromText(text);
    }
};

template <> struct ChoiceTexts<RecommendRule> {
    static constexpr StudyChoiceWords words{"rule", "rules"};
    static std::vector<RecommendRule> values()
    {
        return {RecommendRule::WorstCase, RecommendRule::LowestPeak};
    }
    static const char *name(RecommendRule value) { return recommendRuleName(value); }
    static std::optional<RecommendRule> read(std::string_view text)
    {
        return recommendRuleFromText(text);
    }
};

template <> struct ChoiceTexts<RelayLocation> {
    static constexpr StudyChoiceWords words{"location", "locations"};
    static std::vector<RelayLocation> values()
    {
        return {RelayLocation::Winding, RelayLocation::Line};
    }
    static const char *name(RelayLocation value) { return relayLocationName(value); }
    static std::optional<RelayLocation> read(std::string_view text)
    {
        return relayLocationFromText(text);
    }
};

// Calls `f` with the choice's member pointer; false for an input that is no choice.
template <typename F> bool withChoice(const StudyInput &input, F &&f)
{
    // Value is worked out from memberOf's return type in an unevaluated context, so declval never
    // runs. Only enum members count, and for them f is called once. Double, optional and string
    // members give false without calling f.
    return std::visit(
        [&](auto member) {
            using Value =
                std::remove_pointer_t<decltype(memberOf(member, std::declval<StudyInputs &>()))>;
            if constexpr (std::is_enum_v<Value>) {
                f(member);
                return true;
            } else {
                return false;
            }
        },
        input.member);
}

} // namespace

// The cable size string is no enum, so it is handled before withChoice. It reads as empty while
// the supply is absent.
std::string studyText(const StudyInput &input, const StudyInputs &inputs)
{
    if (const auto *m = std::get_if<std::string StudySupply::*>(&input.member))
        return inputs.supply ? (*inputs.supply).**m : std::string();
    // Number inputs leave the text empty, because withChoice calls nothing for them.
    std::string text;
    withChoice(input, [&](auto member) {
        using Choice = std::remove_cvref_t<decltype(inputs.*member)>;
        text = ChoiceTexts<Choice>::name(inputs.*member);
    });
    return text;
}

// Returns whether the text was taken, and is false for number inputs.
bool setStudyText(const StudyInput &input, StudyInputs &inputs, std::string_view text)
{
    if (const auto *m = std::get_if<std::string StudySupply::*>(&input.member)) {
        if (inputs.supply)
            (*inputs.supply).**m = std::string(text);
        // Gives true even without a supply, although the text is then dropped.
        return true;
    }
    bool read = false;
    withChoice(input, [&](auto member) {
        using Choice = std::remove_cvref_t<decltype(inputs.*member)>;
        // Text the parser does not know leaves the member unchanged and the result false.
        if (const std::optional<Choice> value = ChoiceTexts<Choice>::read(text)) {
            inputs.*member = *value;
            read = true;
        }
    });
    return read;
}

// Joins the choice's names with ", ", adding no separator before the first. For RecommendRule it
// gives the WorstCase name, then ", ", then the LowestPeak name. Non-choice inputs give an empty
// list.
std::string studyChoiceList(const StudyInput &input)
{
    std::string list;
    withChoice(input, [&](auto member) {
        using Choice = std::remove_cvref_t<decltype(std::declval<StudyInputs>().*member)>;
        for (const Choice value : ChoiceTexts<Choice>::values())
            list += (list.empty() ? "" : ", ") + std::string(ChoiceTexts<Choice>::name(value));
    });
    return list;
}

StudyChoiceWords studyChoiceWords(const StudyInput &input)
{
    // Non-choice inputs get two empty words.
    StudyChoiceWords words{"", ""};
    withChoice(input, [&](auto member) {
        using Choice = std::remove_cvref_t<decltype(std::declval<StudyInputs>().*member)>;
        words = ChoiceTexts<Choice>::words;
    });
    return words;
}

// A field may use a shorter caption than the table's caption. TransformerKva shows "Transformer S"
// in its field and "Transformer rating S" elsewhere.
const char *studyFieldCaption(const StudyInput &input)
{
    return input.fieldCaption ? input.fieldCaption : input.caption;
}

// A field may use its own unit text. CableSize has an empty unit but shows "mm² or AWG" in its
// field.
const char *studyFieldUnit(const StudyInput &input)
{
    return input.fieldUnit ? input.fieldUnit : input.unit;
}

// Gives the number a field shows. A supply input is shown even while no supply is given.
double studyFieldValue(const StudyInput &input, const StudyInputs &inputs)
{
    if (isSupplyInput(input) && !inputs.supply) {
        // Reads from a copy given a default-constructed supply, so the field shows StudySupply's
        // default. The caller's inputs stay unchanged. The recursion ends at once because the copy
        // now has a supply.
        StudyInputs withSupply = inputs;
        withSupply.supply.emplace();
        return studyFieldValue(input, withSupply);
    }
    // A none value or a non-number input shows noneShownAs. CableReactance therefore shows
    // kCableReactance while it is unset.
    return studyNumber(input, inputs).value_or(input.noneShownAs);
}

// Turns a number typed in a field back into the input's value, the reverse of studyFieldValue's
// mapping.
std::optional<double> studyFieldInput(const StudyInput &input, double value)
{
    // Only an optional input whose none is shown as 0 turns a typed 0 into none. An input with
    // another noneShownAs, or a plain double input, keeps 0 as a number.
    if (isOptionalInput(input) && input.noneShownAs == 0.0 && value == 0.0)
        return std::nullopt;
    return value;
}

} // namespace kelvara
