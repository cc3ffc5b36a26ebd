#pragma once
// What a command prints: one JSON object with --json, otherwise one readable line per result.
// A result is its value at full precision together with the text the window shows for it.
//
// Every number a command reports passes here, and JSON holds a number as a double: a result a
// double cannot hold (beyond ±1.8E308) is refused with "Floating point overflow", with or
// without --json, rather than printed as null.

#include "cli/outputfiles.h"
#include "motor/speedpoint.h"
#include "motor/starter.h"
#include "report/resultsheet.h"
#include "study/startingstudy.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <vector>

#include <iosfwd>
#include <string>
#include <string_view>

namespace kelvara::cli {

using Json = nlohmann::ordered_json;

// {"value": ..., "text": ...}; raises FloatError when the value is not a finite double.
Json result(long double value, std::string_view text);

class CommandOutput {
public:
    // A result its calculator's sheet describes, the only way a result is named: shown as
    // "label (unit): text" with the unit as SI writes it ("Aluminium (W): 1,048.00"), or as
    // "label: text" for a row whose text carries its unit ("Full Load Torque: 32.0 NM"); its
    // JSON holds the value and the row's text.
    void add(const std::string &key, const SheetRow &row, long double value);
    // Any other member; `textLine` is its line in text output, none when empty.
    void add(const std::string &key, Json member, std::string_view textLine);
    // A line of text output only.
    void addText(std::string_view line);

    void print(std::ostream &out, bool json) const;
    // What print writes: the JSON object, and the text's lines.
    const Json &json() const { return json_; }
    const std::string &text() const { return text_; }

    // What the window would show, for the report command (report/resultsheet.h); the graphs'
    // starters and the speed points they are drawn from.
    ResultSheet sheet;
    std::vector<Starter> graphStarters;
    TSpeedPoints graphPoints{};
    // The starting study whose speed-time graph the sheet (or its section) names.
    std::optional<StartingStudy> study;
    // A sizing that found no size that serves: the command ends with exit status 3, as a job
    // whose check fails does with --strict.
    bool noSizeFound = false;
    // The files the command writes, all at its end, and the files it read.
    OutputFiles outputs;
    std::vector<std::filesystem::path> inputs;

private:
    Json json_ = Json::object();
    std::string text_;
};

} // namespace kelvara::cli
