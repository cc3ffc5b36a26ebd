#pragma once
// The starting study's inputs, described once: for each, the StudyInputs member it sets, the
// window field's object name and label, kelvara-calc's option, its JSON key (the study file's and
// the tool's "inputs"), the sheet's caption and unit and the decimals its figures show.
//
// kStudyInputTable → the tool's options (cli/tool.cpp) and its reading of them and its "inputs"
// JSON (cli/studycommand.cpp), the study file's reader and writer (study/studyfile.h), the
// window's fields (study/tstartingstudy.h) and the captions of the sheet's input rows
// (study/studysheet.h).

#include "study/startingstudy.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvara {

// Where an input lives in StudyInputs: a member of its own, or of the supply given as transformer
// and cable (a value there exists only while the supply is given).
using StudyInputMember =
    std::variant<double StudyInputs::*, std::optional<double> StudyInputs::*,
                 double StudySupply::*, std::optional<double> StudySupply::*,
                 std::string StudySupply::*, RelayClass StudyInputs::*,
                 RecommendRule StudyInputs::*, RelayLocation StudyInputs::*>;

// When kelvara-calc's "inputs" JSON carries an input.
enum class StudyInputShown {
    Always,
    WhenGiven,     // an optional number given, a relay class other than none
    WithRelay,     // with a relay class chosen
    WithoutSupply, // with the supply given by its fault current
};

struct StudyInput {
    const char *name;   // the window field's object name, "TransformerKva"
    const char *option; // kelvara-calc's option, "--transformer-kva"
    const char *help;   // the option's description
    const char *key;    // the JSON key, in "supply" for the supply's inputs
    int fileVersion;    // the study file's version that added the key
    // The study file must give it (inside "supply" when it is the supply's); otherwise what it
    // leaves out keeps its default.
    bool fileRequired;
    const char *caption;      // the sheet's words, "Transformer rating S"
    const char *unit;         // the sheet's unit, "kVA"; "" for none
    const char *fieldCaption; // the window's label where it is shorter; nullptr: the caption
    const char *fieldUnit;    // in brackets after the window's label; nullptr: the unit
    const char *hint;         // the window field's tooltip and accessible description
    int decimals;             // the window field's decimals and the least its figures show
    StudyInputMember member;
    // A number the study cannot do without: the tool asks for it when no study file gives it
    // (the fault current only while the supply is not given as transformer and cable).
    bool asked = false;
    StudyInputShown shown = StudyInputShown::Always;
    // The figure the study took for it, where it may differ from the one given (a typical value
    // for none); the tool's JSON shows that one.
    double (*used)(const StartingStudy &study) = nullptr;
    // What the window's field shows for none (an optional number): 0 reads back as none, but for
    // a field whose none has a value of its own, which reads back as given.
    double noneShownAs = 0.0;
};

inline constexpr std::size_t kStudyInputCount = 24;
// The study's own four, the supply as transformer and cable, the motor's dip limit and the
// overload relay, the supply's and the motor's angles, the worst case, the rated speed and the
// recommendation's rule: the order of the tool's options and its "inputs" JSON. The study file writes its first version's keys, then "supply", then the others of its
// third version and last those of its second, each in this order, as files have always had them.
extern const std::array<StudyInput, kStudyInputCount> kStudyInputTable;

// The row of a JSON key; the program's own keys only (an unknown one is a fault of the caller).
const StudyInput &studyInput(std::string_view key);
std::size_t studyInputIndex(std::string_view key);

bool isSupplyInput(const StudyInput &input);
bool isNumberInput(const StudyInput &input); // an optional number included
bool isOptionalInput(const StudyInput &input);

// A number input's value; none where it is optional and not given, or the supply's and the
// supply is not given.
std::optional<double> studyNumber(const StudyInput &input, const StudyInputs &inputs);
// Sets a number input; none clears an optional one. A supply's input is set only while the supply
// is given.
void setStudyNumber(const StudyInput &input, StudyInputs &inputs, std::optional<double> value);

// A text or choice input's text ("95 mm", "20", "winding"); "" for the supply's while it is not
// given.
std::string studyText(const StudyInput &input, const StudyInputs &inputs);
// Sets a text or choice input from its text (a choice's letter case ignored); false, with nothing
// changed, for a text no choice has.
bool setStudyText(const StudyInput &input, StudyInputs &inputs, std::string_view text);
// A choice's texts, "none, 10A, 10, 20, 30"; "" for a text input.
std::string studyChoiceList(const StudyInput &input);
// How a refusal names a choice and its texts: "trip class" and "classes".
struct StudyChoiceWords {
    const char *one;
    const char *many;
};
StudyChoiceWords studyChoiceWords(const StudyInput &input);

// The window's label: its caption, then in brackets its unit and what a 0 stands for, where it
// has either.
const char *studyFieldCaption(const StudyInput &input);
const char *studyFieldUnit(const StudyInput &input);
// What the window's field shows for these inputs: none as noneShownAs.
double studyFieldValue(const StudyInput &input, const StudyInputs &inputs);
// The field's value as the input takes it: 0 as none for an optional one whose none shows as 0.
std::optional<double> studyFieldInput(const StudyInput &input, double value);

} // namespace kelvara
