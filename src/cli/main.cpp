// kelvara-calc: every calculator of the program from the command line, for scripts and batch
// work. One sub-command per calculator reads its options as the window reads its fields, makes
// the same core call the window makes and prints what the window would show (report.h).
//
// Errors of the calculations are the program's own texts, printed on standard error with exit
// status 1; a command line that cannot be understood exits with status 2. Nothing is written to
// a file unless the whole command succeeded: a command collects its files' bytes and writes
// them all at its end, or none (outputfiles.h).

#include "cable/cablemodel.h"
#include "cable/cablesheet.h"
#include "cli/graphimage.h"
#include "cli/motorinput.h"
#include "cli/outputfiles.h"
#include "cli/report.h"
#include "convert/conversionmodel.h"
#include "convert/conversionsheet.h"
#include "core/errors.h"
#include "core/numbertext.h"
#include "core/textmatch.h"
#include "busbar/busbarmodel.h"
#include "busbar/busbarsheet.h"
#include "graph/graphdata.h"
#include "powerfactor/powerfactormodel.h"
#include "powerfactor/powerfactorsheet.h"
#include "motor/motorsheet.h"
#include "report/resultsheet.h"
#include "study/startingstudy.h"
#include "study/studyfile.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelvara::cli {

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// A name on the command line that none of the calculations' lists holds.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Command = std::function<void(Report &)>;

struct Commands {
    CLI::App app{"The calculations of Kelvara Calculations from the command line.\n"
                 "Numbers use \".\" as decimal point; results are the texts the windows show.",
                 "kelvara-calc"};
    bool json = false;
    std::vector<std::pair<CLI::App *, Command>> run;

    CLI::App *add(CLI::App &parent, const char *name, const char *description, Command command)
    {
        CLI::App *sub = parent.add_subcommand(name, description);
        sub->add_flag("--json", json,
                      "Print one JSON object; each result is {\"value\", \"text\"}");
        run.emplace_back(sub, std::move(command));
        return sub;
    }
};

std::string withoutTrailingBlanks(const std::string &text)
{
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string listOf(const std::vector<std::string> &names)
{
    std::string list;
    for (const std::string &name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

// The option's number, refused as the window's field with the same settings refuses it.
long double fieldValue(const char *option, const std::string &text,
                       const NumberEditSettings &field)
{
    const long double value = readReal(text);
    const bool limited = field.minimumAllowedValue != field.maximumAllowedValue;
    if (limited && !(field.minimumAllowedValue <= value && value <= field.maximumAllowedValue))
        throw RangeError(std::string(option) + ": " + field.outOfRangeErrorMessage);
    return value;
}

// A file name given must name something: an empty one is not taken as "no file".
CLI::Option *notEmpty(CLI::Option *option)
{
    return option->check(CLI::Validator(
        [](const std::string &name) {
            return name.empty() ? std::string("a file name is required") : std::string();
        },
        "", "not empty"));
}

// `single` names one bar or one cable.
void addCircuitOption(CLI::App *sub, Circuit &circuit, const std::string &single)
{
    sub->add_option("--circuit", circuit, single + " (default), single-phase or three-phase")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, Circuit>{{single, Circuit::SingleConductor},
                                           {"single-phase", Circuit::SinglePhase},
                                           {"three-phase", Circuit::ThreePhase}},
            CLI::ignore_case));
}

// --- Busbars ------------------------------------------------------------------------------------

struct BusbarOptions {
    std::string width;
    std::string thickness;
    std::optional<std::string> ambient;
    bool imperial = false;
    bool fahrenheit = false;
    std::string length;
    std::string current;
    Circuit circuit = Circuit::SingleConductor;
};

void addBarOptions(CLI::App *sub, BusbarOptions &o)
{
    sub->add_option("--width", o.width, "Bar width, mm (inches with --imperial)")->required();
    sub->add_option("--thickness", o.thickness, "Bar thickness, mm (inches with --imperial)")
        ->required();
    sub->add_option("--ambient", o.ambient,
                    "Ambient temperature, \u00b0C (\u00b0F with --fahrenheit); default 45 \u00b0C "
                    "or 113 \u00b0F");
    sub->add_flag("--imperial", o.imperial, "Dimensions in inches and feet");
    sub->add_flag("--fahrenheit", o.fahrenheit, "Ambient temperature in \u00b0F");
}

void addRunOptions(CLI::App *sub, BusbarOptions &o)
{
    addBarOptions(sub, o);
    sub->add_option("--length", o.length, "Bar length, m (feet with --imperial)")->required();
    sub->add_option("--current", o.current, "Current, A")->required();
}

BusbarFields barFields(const BusbarOptions &o)
{
    const NumberEditSettings ambientField = ambientFieldSettings(!o.fahrenheit);
    const long double ambient =
        o.ambient ? fieldValue("--ambient", *o.ambient, ambientField) : ambientField.value;
    return {.width = readReal(o.width),
            .thickness = readReal(o.thickness),
            .ambient = ambient,
            .metric = !o.imperial,
            .celsius = !o.fahrenheit};
}

void reportPair(Report &report, const BusbarResult &aluminium, const BusbarResult &copper,
                const char *unit)
{
    report.add("aluminium", std::string("Aluminium (") + unit + ")", aluminium.value,
               aluminium.shown);
    report.add("copper", std::string("Copper (") + unit + ")", copper.value, copper.shown);
}

// The inputs as given, under the units the options choose.
BusbarSheetInputs sheetInputs(const BusbarOptions &o)
{
    return {.width = o.width,
            .thickness = o.thickness,
            .ambient = o.ambient ? *o.ambient : (o.fahrenheit ? "113" : "45"),
            .length = o.length,
            .current = o.current,
            .metric = !o.imperial,
            .celsius = !o.fahrenheit};
}

void busbarRating(Report &report, const BusbarOptions &o)
{
    calculateBusbarRating(barFields(o))
        .show([](const RaisedAmbient &) {},
              [&](const BusbarPair &r) {
                  reportPair(report, r.aluminium, r.copper, "A");
                  report.sheet = busbarRatingSheet(sheetInputs(o), {.aluminium = r.aluminium.shown,
                                                                    .copper = r.copper.shown});
              });
}

void busbarRun(Report &report, const BusbarOptions &o, BusbarRunKind kind)
{
    const BusbarRunDescription &run = busbarRun(kind);
    BusbarSheetInputs inputs = sheetInputs(o);
    if (kind == BusbarRunKind::VoltageDrop)
        inputs.circuit = o.circuit;
    // The report lists the results before the warnings, so both are taken first.
    BusbarRunWarnings warnings;
    BusbarPair values;
    run.calculate({.bar = barFields(o),
                   .length = readReal(o.length),
                   .current = readReal(o.current),
                   .circuit = o.circuit})
        .show([](const RaisedAmbient &) {},
              [&warnings](const BusbarRunWarnings &w) { warnings = w; },
              [&values](const BusbarPair &v) { values = v; });
    reportPair(report, values.aluminium, values.copper, run.resultSymbol);
    report.sheet = busbarRunSheet(kind, inputs,
                                  {.aluminium = values.aluminium.shown,
                                   .copper = values.copper.shown,
                                   .over = warnings.over,
                                   .warningLine = warnings.line});
    const std::string line = withoutTrailingBlanks(warnings.line);
    report.add("warning", line, line);
    report.add("aluminium_over", warnings.over.aluminium, "");
    report.add("copper_over", warnings.over.copper, "");
}

// --- Cables -------------------------------------------------------------------------------------

int sizeIndexOf(const std::string &size)
{
    try {
        return cableSizeIndex(size);
    } catch (const RangeError &) {
        std::vector<std::string> sizes;
        for (const CableRatingEntry &row : CableRatingTable)
            sizes.emplace_back(trimBlanks(row.SizeText));
        throw UsageError("--size: \"" + size + "\" is not a cable size; sizes: " + listOf(sizes));
    }
}

void addSizeOption(CLI::App *sub, std::string &size)
{
    sub->add_option("--size", size, "Cable size as listed, e.g. \"6 mm\", \"1/0 AWG\"")
        ->required();
}

struct CableOptions {
    std::string size;
    AmbientChoice ambient = AmbientChoice::Celsius45;
    bool enclosed = false;
    std::string length;
    std::string current;
    Circuit circuit = Circuit::SingleConductor;
};

// --- Unit conversion ----------------------------------------------------------------------------

const std::map<std::string, const UnitTable &(*)()> kQuantities{
    {"length", lengthUnits}, {"area", areaUnits},     {"volume", volumeUnits},
    {"mass", massUnits},     {"torque", torqueUnits}, {"pressure", pressureUnits},
};

int unitIndexOf(const UnitTable &table, const std::string &quantity, const std::string &caption)
{
    try {
        return unitIndex(table, caption);
    } catch (const RangeError &) {
        std::vector<std::string> captions;
        for (const ConversionUnit &unit : table.units)
            captions.emplace_back(unit.caption);
        throw UsageError("\"" + caption + "\" is not a " + quantity + " unit; units: "
                         + listOf(captions));
    }
}

struct ConvertOptions {
    std::string quantity;
    std::string value;
    std::string from;
    std::string to;
};

void convert(Report &report, const ConvertOptions &o)
{
    const UnitTable &table = kQuantities.at(o.quantity)();
    const int from = unitIndexOf(table, o.quantity, o.from);
    const int to = unitIndexOf(table, o.quantity, o.to);
    const ConversionResult r =
        calculateConversion(table, {.input = readReal(o.value), .from = from, .to = to});
    report.add("output", unitAt(table, to).caption, r.output, r.shown);
    static const std::map<std::string, const char *> titles{{"length", kLengthConversionTitle},
                                                            {"area", kAreaConversionTitle},
                                                            {"volume", kVolumeConversionTitle},
                                                            {"mass", kMassConversionTitle},
                                                            {"torque", kTorqueConversionTitle},
                                                            {"pressure", kPressureConversionTitle}};
    report.sheet = conversionSheet(titles.at(o.quantity), o.value, unitAt(table, from).caption,
                                   r.shown, unitAt(table, to).caption);
}

// --- Motor starting and its graph ---------------------------------------------------------------

// A rating box's text: something to read, checked by the calculation as the window checks it.
CLI::Option *aNumber(CLI::Option *option)
{
    return option->check(CLI::Validator(
        [](const std::string &text) {
            return text.empty() ? std::string("a value is required") : std::string();
        },
        "", "not empty"));
}

void addMotorOptions(CLI::App *sub, MotorFileNames &files)
{
    notEmpty(sub->add_option("--motor", files.openMotor, "Motor data file (.mot) to open"));
    notEmpty(sub->add_option("--load", files.openLoad, "Load data file (.lod) to open"));
    notEmpty(sub->add_option("--curves", files.curves,
                             "Curve table (CSV) to read into the curves it holds, after --motor "
                             "and --load"));
    notEmpty(
        sub->add_option("--save-motor", files.saveMotor,
                        "Save the motor data to this file (with study: its inputs in NAME.study "
                        "beside it)"));
    notEmpty(sub->add_option("--save-load", files.saveLoad, "Save the load data to this file"));
    RatingOptions &rating = files.rating;
    aNumber(sub->add_option("--power", rating.power,
                            "Rated power, as the window's box takes it (over --motor)"));
    sub->add_option("--power-unit", rating.powerUnit, "Unit of --power: kW or HP (over --motor)")
        ->transform(
            CLI::CheckedTransformer(std::map<std::string, std::string>{{"kW", "kW"}, {"HP", "HP"}},
                                    CLI::ignore_case));
    sub->add_option("--poles", rating.poles, "Pole count: 2, 4, 6, 8, 10 or 12 (over --motor)")
        ->check(CLI::IsMember({"2", "4", "6", "8", "10", "12"}));
    aNumber(sub->add_option("--frequency", rating.frequency,
                            "Line frequency, Hz, as the window's box takes it (over --motor)"));
    aNumber(sub->add_option("--full-load-current", rating.fullLoadCurrent,
                            "Full-load current, A, as the window's box takes it (over --motor)"));
}

Json resultBox(long double value, const SpeedPointResult &row, bool current)
{
    Json box = result(value, current ? row.startCurrentText : row.startVoltText);
    box["red"] = row.red;
    box["reason"] = current ? row.startCurrentReason : row.startVoltReason;
    if (current)
        box["amperes"] = row.startCurrentAmps;
    return box;
}

Json starterLine(const StarterLine &line)
{
    return Json{{"text", line.text}, {"suitable", !line.red}, {"reason", line.reason}};
}

std::string starterText(const char *name, const StarterLine &line)
{
    return std::string(name) + ": " + line.text + (line.red ? " (not suitable)" : "");
}

std::string reasonText(const StarterLine &line)
{
    return "      " + line.reason;
}

// The files the motor's data came from, by name, as the report names its sources.
std::vector<std::string> dataSources(const MotorFileNames &files)
{
    std::vector<std::string> sources;
    for (const auto &[what, name] :
         {std::pair{"Motor data: ", &files.openMotor}, std::pair{"Load data: ", &files.openLoad},
          std::pair{"Curves: ", &files.curves}})
        if (!name->empty())
            sources.push_back(what + std::filesystem::path(*name).filename().string());
    const RatingOptions &rating = files.rating;
    if (!rating.power.empty() || !rating.powerUnit.empty() || !rating.poles.empty()
        || !rating.frequency.empty() || !rating.fullLoadCurrent.empty())
        sources.push_back("rating given on the command line");
    return sources;
}

struct StudyOptions;
void appendStudySection(Report &report, const MotorFileNames &files, const MotorInput &input,
                        const MotorOutcome &outcome, const StudyOptions &o);

// With `study`, the report carries the starting study after the motor's own sheet.
void motor(Report &report, const MotorFileNames &files, const std::string &csv,
           const StudyOptions *study)
{
    const MotorInput input = openMotorInput(files);
    const MotorOutcome outcome = calculateMotorStarting(input);
    addMotorSaves(files, input, report.outputs);
    if (!csv.empty())
        addCurveTable(csv, input, outcome, report.outputs);

    report.add("rated_torque", "Full Load Torque", outcome.state.RatedTorque,
               outcome.ratedTorqueText);
    report.addText("Speed  DOL Current  DOL Torque  Load Torque  Start Current  Start Voltage");
    Json rows = Json::array();
    for (std::size_t i = 0; i < outcome.rows.size(); ++i) {
        const TSpeedPoint &point = outcome.state.SpeedPoints[i];
        const SpeedPointResult &row = outcome.rows[i];
        rows.push_back({{"speed", point.Speed},
                        {"current", point.MotorCurrent},
                        {"motor_torque", point.MotorTorque},
                        {"load_torque", point.LoadTorque},
                        {"min_start_current", resultBox(point.MinStartCurrent, row, true)},
                        {"min_start_voltage", resultBox(point.MinStartVolt, row, false)}});
        // The boxes as the window shows them; a red row cannot start at any voltage.
        char line[128];
        std::snprintf(line, sizeof line, "%4d%%  %11s  %10s  %11s  %13s  %13s%s",
                      static_cast<int>(10 * i), input.motor.currents[i].c_str(),
                      input.motor.torques[i].c_str(), input.load.torques[i].c_str(),
                      row.startCurrentText.c_str(), row.startVoltText.c_str(),
                      row.red ? "  (red)" : "");
        report.addText(line);
    }
    report.add("rows", std::move(rows), "");
    report.addText("Minimum start current and voltage");
    for (std::size_t i = 0; i < outcome.rows.size(); ++i) {
        const SpeedPointResult &row = outcome.rows[i];
        char speed[16];
        std::snprintf(speed, sizeof speed, "%4d%%  ", static_cast<int>(10 * i));
        report.addText(speed + row.startCurrentReason);
        report.addText("       " + row.startVoltReason);
    }
    const StarterLines &s = outcome.starters;
    Json softStarter = starterLine(s.softStarter);
    if (s.softStarterAmps && !s.softStarter.red)
        softStarter["amperes"] = *s.softStarterAmps;
    report.add("starters",
               Json{{"soft_starter", std::move(softStarter)},
                    {"star_delta", starterLine(s.starDelta)},
                    {"autotransformer", starterLine(s.autoTransformer)}},
               "Suitable Starters");
    report.addText(starterText("  Soft starter", s.softStarter));
    report.addText(reasonText(s.softStarter));
    report.addText(starterText("  Star / delta", s.starDelta));
    report.addText(reasonText(s.starDelta));
    report.addText(starterText("  Autotransformer", s.autoTransformer));
    report.addText(reasonText(s.autoTransformer));
    report.inputs = motorInputFiles(files);

    MotorSheetData shown{.rating = motorRating(input.motor),
                         .units = {input.motor.currentUnit, input.motor.torqueUnit,
                                   input.load.torqueUnit},
                         .rows = outcome.rows,
                         .ratedTorqueText = outcome.ratedTorqueText,
                         .starters = outcome.starters};
    for (std::size_t i = 0; i < shown.boxes.size(); ++i)
        shown.boxes[i] = {input.motor.currents[i], input.motor.torques[i], input.load.torques[i]};
    report.sheet = motorSheet(shown);
    report.sheet.sources = dataSources(files);
    report.graphCodes = suitableStartMethods(outcome.state.SpeedPoints);
    report.graphPoints = outcome.state.SpeedPoints;
    addStarterGraphs(report.sheet, report.graphCodes);
    if (study)
        appendStudySection(report, files, input, outcome, *study);
}

std::map<std::string, int> starterCodes()
{
    std::map<std::string, int> codes{
        {"dol", kStartDirectOnLine},          {"auto-50", kStartAutotransformer50},
        {"auto-66", kStartAutotransformer66}, {"auto-80", kStartAutotransformer80},
        {"star-delta", kStartStarDelta},
    };
    for (int code = kStartSoftStarter200; code <= kStartSoftStarter600; ++code)
        codes.emplace("soft-" + std::to_string(200 + 50 * (code - kStartSoftStarter200)), code);
    return codes;
}

struct GraphOptions {
    MotorFileNames files;
    int starter = kStartDirectOnLine;
    std::string png;
    std::string svg;
};

void graph(Report &report, const GraphOptions &o)
{
    const MotorInput input = openMotorInput(o.files);
    const MotorOutcome outcome = calculateMotorStarting(input);
    GraphState state;
    state.GraphSpeedPoints = outcome.state.SpeedPoints;
    state.StartMethod = o.starter;
    const GraphData data = computeGraphData(state);

    addMotorSaves(o.files, input, report.outputs);
    if (!o.png.empty() || !o.svg.empty()) {
        GraphImages drawn = drawGraphImages(data.StartGraphData,
                                            std::string(trimBlanks(startMethodCaption(o.starter))),
                                            !o.png.empty(), !o.svg.empty());
        if (!o.png.empty())
            report.outputs.add(o.png, std::move(drawn.png));
        if (!o.svg.empty())
            report.outputs.add(o.svg, std::move(drawn.svg));
    }

    const std::string caption(startMethodCaption(o.starter));
    report.add("starter_code", o.starter, "");
    report.add("caption", caption, std::string(trimBlanks(caption)));
    report.addText("Speed  Current  Motor Torque  Load Torque");
    Json samples = Json::array();
    for (const TSpeedPoint &s : data.StartGraphData) {
        samples.push_back({{"speed", s.Speed},
                           {"current", s.MotorCurrent},
                           {"motor_torque", s.MotorTorque},
                           {"load_torque", s.LoadTorque}});
        char line[128];
        std::snprintf(line, sizeof line, "%4s%%  %7s  %12s  %11s", plainText(s.Speed).c_str(),
                      plainText(s.MotorCurrent, 4).c_str(), plainText(s.MotorTorque, 4).c_str(),
                      plainText(s.LoadTorque, 4).c_str());
        report.addText(line);
    }
    report.add("samples", std::move(samples), "");
    report.inputs = motorInputFiles(o.files);

    report.sheet.title = std::string(trimBlanks(caption));
    report.graphCodes = {o.starter};
    report.graphPoints = outcome.state.SpeedPoints;
    addStarterGraphs(report.sheet, report.graphCodes);
}

// --- The starting study
// ---------------------------------------------------------------------------

struct StudyOptions {
    MotorFileNames files;
    std::string inertia;
    std::string stallTime;
    std::string faultCurrent;
    std::string dipLimit; // 15 when neither this nor a study file gives it
    // The supply as transformer and cable, in place of the fault current.
    std::string transformerKva;
    std::string transformerImpedance;
    std::string supplyVoltage;
    std::string sourceFaultLevel; // infinite when not given
    std::string cableSize;
    std::string cableLength;
    std::string motorDipLimit;
    std::string relayClass;
    std::string relaySetting; // the full-load current when not given
    std::string png;
    std::string svg;
};

Json studyRow(const StarterStudy &row, const StudyInputs &inputs)
{
    const StudyRowTexts texts = studyRowTexts(row);
    Json points = Json::array();
    for (const StudyTimePoint &p : row.points)
        points.push_back(Json::array({p.time, p.speed}));
    Json json{{"starter", row.name},
              {"code", row.StartMethod},
              {"suitable", row.suitable},
              {"reaches_90_percent_speed", row.reachesSpeed},
              {"time", result(row.time, texts.time)},
              {"peak_current", result(row.peakCurrent, texts.peakCurrent)},
              {"peak_current_amps", result(row.peakCurrentAmps, texts.peakAmps)},
              {"peak_current_speed", row.peakCurrentSpeed},
              {"largest_dip", result(row.largestDip, texts.dip)},
              {"largest_dip_speed", row.largestDipSpeed},
              {"heating", result(row.heating, texts.heating)},
              {"starts", row.starts},
              {"verdict", row.verdict}};
    if (!row.reachesSpeed)
        json["stall_speed"] = row.stallSpeed;
    if (row.changeoverSpeed) {
        json["changeover_speed"] = *row.changeoverSpeed;
        // At 90 % the curves end before the change-over: its current is at most this.
        json["changeover_above_90_percent"] = row.changeoverAtCap;
        json["changeover_current"] = result(row.changeoverCurrent,
                                            plainText(std::round(row.changeoverCurrent), 4) + " %");
    }
    if (inputs.supply)
        json["switchboard_dip"] = result(row.switchboardDip, texts.switchboardDip);
    if (inputs.relayClass != RelayClass::None) {
        json["relay_share"] = result(row.relayShare,
                                     plainText(std::round(row.relayShare), 6) + " %");
        json["relay_holds"] = row.relayHolds;
        json["relay"] = row.relayText;
        json["relay_lowest_holding_class"] = row.lowestHoldingClass
                                                 ? Json(relayClassName(*row.lowestHoldingClass))
                                                 : Json(nullptr);
    }
    json["breaks_away"] = row.breaksAway;
    json["motor_peak_current"] = result(row.motorPeakCurrent,
                                        plainText(std::round(row.motorPeakCurrent), 4) + " %");
    json["transition"] = transitionName(row.transition);
    json["recommended"] = row.recommended;
    json["remarks"] = row.remarks;
    json["verdict_text"] = texts.verdict;
    Json currents = Json::array();
    for (const StudyCurrentPoint &p : row.currentPoints)
        currents.push_back(Json::array({p.time, p.current}));
    json["points"] = std::move(points);
    json["current_points"] = std::move(currents);
    return json;
}

// The study's inputs: each option given, and for the others NAME.study beside --motor, as the
// window reads it when it opens the motor. An input neither gives is asked for in words.
StudyInputs studyInputs(const StudyOptions &o, const MotorFileNames &files,
                        std::vector<std::string> *sources = nullptr)
{
    StudyInputs inputs;
    bool sideFile = false;
    // The study file is read only for an input not given: one that cannot be read then stops the
    // command in its own words.
    const bool supplyGiven = !o.transformerKva.empty();
    // With the four given the file is not read, and gives no supply, dip limit or relay either.
    const bool allGiven = !o.inertia.empty() && !o.stallTime.empty()
                          && (!o.faultCurrent.empty() || supplyGiven) && !o.dipLimit.empty();
    if (!files.openMotor.empty() && !allGiven) {
        std::error_code error;
        sideFile = std::filesystem::exists(studyFilePath(files.openMotor), error);
        inputs = openStudyFile(files.openMotor);
    }
    const std::pair<const std::string *, double StudyInputs::*> given[] = {
        {&o.inertia, &StudyInputs::inertia},
        {&o.stallTime, &StudyInputs::hotStallTime},
        {&o.faultCurrent, &StudyInputs::faultCurrent},
        {&o.dipLimit, &StudyInputs::dipLimit}};
    const char *names[] = {"--inertia", "--stall-time", "--fault-current", "--dip-limit"};
    for (std::size_t k = 0; k < std::size(given); ++k) {
        if (!given[k].first->empty())
            inputs.*given[k].second = static_cast<double>(readReal(*given[k].first));
        else if (!sideFile && k < 3 && !(k == 2 && supplyGiven))
            throw Error(std::string(names[k]) + " is required: no starting study file ("
                        + (files.openMotor.empty() ? std::string("NAME.study beside --motor")
                                                   : studyFilePath(files.openMotor).string())
                        + ") gives it");
    }
    const auto real = [](const std::string &text) { return static_cast<double>(readReal(text)); };
    // A fault current given replaces a supply the study file gives, and a supply given replaces
    // a fault current.
    if (!o.faultCurrent.empty())
        inputs.supply.reset();
    if (supplyGiven) {
        StudySupply supply;
        supply.transformerKva = real(o.transformerKva);
        supply.transformerImpedance = real(o.transformerImpedance);
        supply.supplyVoltage = real(o.supplyVoltage);
        if (!o.sourceFaultLevel.empty())
            supply.sourceFaultLevel = real(o.sourceFaultLevel);
        supply.cableSize = o.cableSize;
        supply.cableLength = real(o.cableLength);
        inputs.supply = supply;
    }
    if (!o.motorDipLimit.empty())
        inputs.motorDipLimit = real(o.motorDipLimit);
    if (!o.relayClass.empty()) {
        const std::optional<RelayClass> relayClass = relayClassFromText(o.relayClass);
        if (!relayClass)
            throw UsageError("--relay-class: \"" + o.relayClass
                             + "\" is not a trip class; classes: none, 10A, 10, 20, 30");
        inputs.relayClass = *relayClass;
    }
    if (!o.relaySetting.empty())
        inputs.relaySetting = real(o.relaySetting);
    if (sources) {
        if (sideFile)
            sources->push_back("Study inputs: "
                               + studyFilePath(files.openMotor).filename().string());
        if (!o.inertia.empty() || !o.stallTime.empty() || !o.faultCurrent.empty()
            || !o.dipLimit.empty() || supplyGiven || !o.motorDipLimit.empty()
            || !o.relayClass.empty() || !o.relaySetting.empty())
            sources->push_back("study inputs given on the command line");
    }
    return inputs;
}

// --save-motor writes the study's inputs beside the record, in the same all-or-nothing write.
void addStudySave(const MotorFileNames &files, const StudyInputs &inputs, OutputFiles &outputs)
{
    if (files.saveMotor.empty())
        return;
    checkRoomForStudyFile(files.saveMotor);
    const std::string text = writeStudyText(inputs);
    outputs.add(studyFilePath(files.saveMotor), {text.begin(), text.end()});
}

StartingStudy runStudy(const MotorInput &input, const MotorOutcome &outcome,
                       const StudyInputs &inputs)
{
    return runStartingStudy(studyMotor(outcome.state,
                                       input.motor.poles.value_or(MotorRating{}.poles)),
                            inputs);
}

void appendStudySection(Report &report, const MotorFileNames &files, const MotorInput &input,
                        const MotorOutcome &outcome, const StudyOptions &o)
{
    const StudyInputs inputs = studyInputs(o, files);
    addStudySave(files, inputs, report.outputs);
    StartingStudy result = runStudy(input, outcome, inputs);
    ResultSheet section = studyReportSheet(result, studyInputRows(inputs));
    section.title = kStartingStudyTitle;
    report.sheet.sections.push_back(std::move(section));
    report.study = std::move(result);
}

void study(Report &report, const StudyOptions &o)
{
    const MotorInput input = openMotorInput(o.files);
    const MotorOutcome outcome = calculateMotorStarting(input);
    std::vector<std::string> studySources;
    const StudyInputs inputs = studyInputs(o, o.files, &studySources);
    const StartingStudy result = runStudy(input, outcome, inputs);

    addMotorSaves(o.files, input, report.outputs);
    addStudySave(o.files, inputs, report.outputs);
    if (!o.png.empty() || !o.svg.empty()) {
        GraphImages drawn = drawStudyImages(result, !o.png.empty(), !o.svg.empty());
        if (!o.png.empty())
            report.outputs.add(o.png, std::move(drawn.png));
        if (!o.svg.empty())
            report.outputs.add(o.svg, std::move(drawn.svg));
    }

    Json given{{"inertia_kgm2", inputs.inertia},
               {"hot_stall_time_s", inputs.hotStallTime},
               {"fault_current_kA", inputs.faultCurrent},
               {"permitted_dip_percent", inputs.dipLimit}};
    if (const auto &supply = inputs.supply) {
        given["supply"] = Json{{"transformer_kVA", supply->transformerKva},
                               {"transformer_impedance_percent", supply->transformerImpedance},
                               {"supply_voltage_V", supply->supplyVoltage},
                               {"source_fault_level_MVA", supply->sourceFaultLevel
                                                              ? Json(*supply->sourceFaultLevel)
                                                              : Json(nullptr)},
                               {"cable_size", trimBlanks(supply->cableSize)},
                               {"cable_length_m", supply->cableLength}};
    }
    if (inputs.motorDipLimit)
        given["motor_dip_limit_percent"] = *inputs.motorDipLimit;
    if (inputs.relayClass != RelayClass::None) {
        given["relay_class"] = relayClassName(inputs.relayClass);
        given["relay_setting_A"] = result.relaySetting;
    }
    report.add("inputs", std::move(given), "");
    if (const auto &z = result.supply) {
        report.add("supply",
                   Json{{"source_ohm", z->source},
                        {"transformer_ohm", z->transformer},
                        {"cable_ohm", z->cable},
                        {"fault_current_kA",
                         cli::result(z->faultCurrent, plainText(z->faultCurrent, 4) + " kA")},
                        {"switchboard_share_percent", z->switchboardShare * 100.0}},
                   "");
        report.addText("Supply: transformer and cable, " + plainText(z->faultCurrent, 4)
                       + " kA at the motor; the switchboard sees "
                       + plainText(z->switchboardShare * 100.0, 3) + " % of the motor's dip");
    }
    report.add("synchronous_speed", "Synchronous speed", result.synchronousSpeed,
               plainText(result.synchronousSpeed, 5) + " rad/s");
    report.addText("Times are to 90 % speed; the curves end there.");
    // The verdict, last, is as long as its remarks make it.
    // Each column as wide as its heading or its widest text; negative: left-aligned.
    const std::vector<std::string> headings = studyColumnHeadings(inputs);
    const auto widthOf = [](const std::string &heading) {
        const std::pair<const char *, int> widths[] = {
            {"Starter", -28},         {"Time to 90 % speed", -19},    {"Peak current", 12},
            {"Peak current (A)", 16}, {"Peak at speed", 13},          {"Largest dip", 11},
            {"Dip at speed", 12},     {"Dip at the switchboard", 22}, {"Heating", 7},
            {"Overload relay", -30}};
        for (const auto &[name, width] : widths)
            if (heading == name)
                return width;
        return 0;
    };
    const auto columns = [&](const std::vector<std::string> &cells) {
        std::string line;
        for (std::size_t c = 0; c + 1 < cells.size(); ++c) {
            const int width = widthOf(headings[c]);
            const std::size_t size = static_cast<std::size_t>(std::abs(width));
            const std::string pad(cells[c].size() < size ? size - cells[c].size() : 0, ' ');
            line += (width < 0 ? cells[c] + pad : pad + cells[c]) + "  ";
        }
        return line + cells.back();
    };
    report.addText(columns(headings));
    Json rows = Json::array();
    for (const StarterStudy &row : result.rows) {
        rows.push_back(studyRow(row, inputs));
        report.addText(columns(studyRowCells(row, inputs)));
    }
    report.add("rows", std::move(rows), "");
    if (result.recommended)
        report.add("recommended", result.rows[*result.recommended].name, "");
    else
        report.add("recommended", nullptr, "");
    report.add("recommendation", result.recommendation, result.recommendation);
    report.inputs = motorInputFiles(o.files);
    report.sheet = studyReportSheet(result, studyInputRows(inputs));
    report.sheet.sources = dataSources(o.files);
    report.sheet.sources.insert(report.sheet.sources.end(), studySources.begin(),
                                studySources.end());
    report.study = result;
}

// The study's four inputs on `command`. With `fromStudyFile` (the study command) each may be
// left to the study file beside --motor; otherwise (the motor's report) the second and third come
// with the first.
void addStudyInputOptions(CLI::App *command, StudyOptions &o, bool fromStudyFile)
{
    CLI::Option *inertia = command->add_option(
        "--inertia", o.inertia,
        "Moment of inertia of motor and load at the motor shaft, kg\u00b7m\u00b2");
    CLI::Option *stallTime = command->add_option("--stall-time", o.stallTime,
                                                 "The motor's permitted hot stall time, s");
    CLI::Option *faultCurrent = command->add_option(
        "--fault-current", o.faultCurrent,
        "Prospective fault current at the motor's terminals, kA");
    CLI::Option *dipLimit = command->add_option("--dip-limit", o.dipLimit,
                                                "Permitted supply voltage dip, % (default 15)");
    const char *beside = " (or from NAME.study beside --motor)";
    if (fromStudyFile)
        for (CLI::Option *option : {inertia, stallTime, faultCurrent, dipLimit})
            option->description(option->get_description() + beside);
    if (fromStudyFile) {
        CLI::Option *kva = command->add_option(
            "--transformer-kva", o.transformerKva,
            "The supply as transformer and cable instead of --fault-current: the transformer's "
            "rating, kVA");
        CLI::Option *impedance = command->add_option("--transformer-impedance",
                                                     o.transformerImpedance,
                                                     "The transformer's impedance, %");
        CLI::Option *voltage = command->add_option("--supply-voltage", o.supplyVoltage,
                                                   "Supply voltage, V line to line");
        CLI::Option *source = command->add_option(
            "--source-fault-level", o.sourceFaultLevel,
            "Fault level of the source feeding the transformer, MVA (infinite when not given)");
        CLI::Option *size = command->add_option(
            "--cable-size", o.cableSize,
            "Copper cable from the switchboard to the motor, as cable-vdrop --size takes it");
        CLI::Option *length = command->add_option("--cable-length", o.cableLength,
                                                  "Cable length, m");
        kva->needs(impedance)->needs(voltage)->needs(size)->needs(length)->excludes(faultCurrent);
        for (CLI::Option *option : {impedance, voltage, source, size, length})
            option->needs(kva);
        command->add_option("--motor-dip-limit", o.motorDipLimit,
                            "Permitted dip at the motor's terminals, % (default none; with the "
                            "transformer and cable, --dip-limit applies at the switchboard)");
        command->add_option("--relay-class", o.relayClass,
                            "Overload relay trip class: none, 10A, 10, 20, 30 (default none)");
        command->add_option("--relay-setting", o.relaySetting,
                            "Overload relay setting, A (default the full-load current)");
        return;
    }
    inertia->needs(stallTime)->needs(faultCurrent);
    stallTime->needs(inertia);
    faultCurrent->needs(inertia);
    dipLimit->needs(inertia);
}

// --- Names the command line does not know -------------------------------------------------------

// Edits (insertions, deletions, substitutions, swaps of neighbours) that turn a into b.
std::size_t editDistance(const std::string &a, const std::string &b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// The known name closest to `given`: the nearest within two edits, else the only one that
// `given` begins (a shortened name).
std::optional<std::string> nearestName(const std::string &given,
                                       const std::vector<std::string> &known)
{
    const std::string lower = CLI::detail::to_lower(given);
    std::optional<std::string> nearest;
    std::size_t best = 3;
    for (const std::string &name : known) {
        const std::size_t distance = editDistance(lower, CLI::detail::to_lower(name));
        if (distance < best) {
            best = distance;
            nearest = name;
        }
    }
    if (nearest)
        return nearest;
    std::vector<std::string> extended;
    for (const std::string &name : known)
        if (given.size() >= 3 && name.size() > given.size()
            && CLI::detail::to_lower(name).starts_with(lower))
            extended.push_back(name);
    if (extended.size() == 1)
        return extended.front();
    return std::nullopt;
}

std::string unknownMessage(const char *kind, const std::string &given,
                           const std::vector<std::string> &known)
{
    std::string message = std::string("unknown ") + kind + " '" + given + "'";
    if (const std::optional<std::string> nearest = nearestName(given, known))
        message += "; did you mean '" + *nearest + "'?";
    return message;
}

// After a command line that did not parse: the first command or option name it holds that
// the program does not know, described with the nearest known name. None when every name is
// known, and CLI11's own message says what is wrong.
std::optional<std::string> unknownName(const CLI::App &app)
{
    const CLI::App *parsed = nullptr;
    std::vector<std::string> commands;
    for (const CLI::App *sub : app.get_subcommands([](const CLI::App *) { return true; })) {
        commands.push_back(sub->get_name());
        if (sub->parsed())
            parsed = sub;
    }
    const auto optionNames = [](const CLI::App &scope) {
        std::vector<std::string> names;
        for (const CLI::Option *option : scope.get_options())
            for (const std::string &name : option->get_lnames())
                names.push_back("--" + name);
        return names;
    };
    const auto isOption = [](const std::string &arg) { return arg.size() > 1 && arg[0] == '-'; };

    // What the command did not take, then what the program did not: the latter holds the
    // command's name when no command was recognised, and the command's own options when they
    // came before it (CLI11's message says that much).
    if (parsed) {
        for (const std::string &arg : parsed->remaining())
            if (isOption(arg))
                return unknownMessage("option", arg.substr(0, arg.find('=')), optionNames(*parsed));
    }
    const std::vector<std::string> commandOptions =
        parsed ? optionNames(*parsed) : std::vector<std::string>{};
    for (const std::string &arg : app.remaining()) {
        const std::string name = arg.substr(0, arg.find('='));
        if (isOption(arg)) {
            if (std::ranges::find(commandOptions, name) == commandOptions.end())
                return unknownMessage("option", name, optionNames(app));
        } else if (!parsed) {
            return unknownMessage("command", arg, commands);
        }
    }
    return std::nullopt;
}

// Standard output holds everything printed, or the user is told that it does not.
bool outputWritten()
{
    errno = 0;
    std::cout.flush();
    if (std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    std::cerr << "kelvara-calc: standard output could not be written"
              << (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()) << '\n';
    return false;
}

// --- The sheets of the report command, as the windows label their boxes ------------------------

void cableRatingSheet(Report &report, const CableOptions &o, const std::string &rating)
{
    const auto &row = CableRatingTable[static_cast<std::size_t>(sizeIndexOf(o.size))];
    report.sheet = kelvara::cableRatingSheet(std::string(row.SizeText), o.ambient,
                                             o.enclosed ? Installation::Enclosed
                                                        : Installation::FreeAir,
                                             rating);
}

void cableDropSheet(Report &report, const CableOptions &o, const CableVoltDropResult &result)
{
    const auto &row = CableVoltDropTable[static_cast<std::size_t>(sizeIndexOf(o.size))];
    report.sheet = kelvara::cableDropSheet({.size = std::string(row.SizeText),
                                            .length = o.length,
                                            .current = o.current,
                                            .circuit = o.circuit},
                                           result.shown, result.millivolts < 0);
}

// --- The report command -------------------------------------------------------------------------

struct ReportOptions {
    std::string pdf;
    std::string html;
    bool letter = false;
    ReportDetails details;
};

// What the report says of data that came from no file.
constexpr const char *kTypedSource = "given on the command line";

std::string nowText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// The report's files, added to the command's outputs: the same layout as the windows', the
// graphs drawn by the picture module, which is loaded only when there are graphs or a PDF.
void addReportFiles(Report &report, const ReportOptions &o)
{
    if (o.pdf.empty() && o.html.empty())
        throw UsageError("report: --pdf FILE or --html FILE is required");
    const ReportHeader header{kProgramName, kProgramVersion, nowText(), o.details};
    if (report.sheet.sources.empty())
        report.sheet.sources.push_back(kTypedSource);
    for (ResultSheet &section : report.sheet.sections)
        if (section.sources.empty())
            section.sources.push_back(kTypedSource);
    std::vector<ReportGraph> graphs;
    for (const int code : report.graphCodes) {
        GraphState state;
        state.GraphSpeedPoints = report.graphPoints;
        state.StartMethod = code;
        graphs.push_back({"graph" + std::to_string(code) + ".png",
                          computeGraphData(state).StartGraphData,
                          std::string(trimBlanks(startMethodCaption(code)))});
    }
    if (!o.html.empty()) {
        const std::vector<std::vector<std::uint8_t>> pngs = drawReportGraphs(graphs);
        const std::vector<std::uint8_t> studyPng = report.study
                                                       ? drawStudyImages(*report.study, true, false)
                                                             .png
                                                       : std::vector<std::uint8_t>();
        const auto dataAddress = [](const std::vector<std::uint8_t> &png) {
            return "data:image/png;base64,"
                   + base64(std::vector<unsigned char>(png.begin(), png.end()));
        };
        const std::string html = reportHtml(report.sheet, header, [&](const SheetGraph &graph) {
            for (std::size_t i = 0; i < graphs.size(); ++i)
                if (graphs[i].name == graph.image)
                    return dataAddress(pngs[i]);
            if (report.study && graph.image == kStudyGraphImage)
                return dataAddress(studyPng);
            return graph.image;
        });
        report.outputs.add(o.html, std::vector<std::uint8_t>(html.begin(), html.end()));
    }
    if (!o.pdf.empty()) {
        const std::string html = reportHtml(report.sheet, header,
                                            [](const SheetGraph &graph) { return graph.image; });
        report.outputs.add(o.pdf, writeReportPdf(html, std::string(trimBlanks(report.sheet.title)),
                                                 o.letter, graphs, header,
                                                 report.study ? &*report.study : nullptr));
    }
}

struct CommandOptions {
    BusbarOptions rating, dissipation, vdrop;
    CableOptions cable, drop;
    std::string magnetising, voltage, power, efficiency, powerFactor;
    ConvertOptions conversion;
    MotorFileNames motorFiles;
    std::string motorTable;
    StudyOptions motorStudy;
    GraphOptions graphOptions;
    StudyOptions study;
};

// Every calculation as a command under `parent`, its options kept in `o`.
void addCommands(Commands &c, CLI::App &parent, CommandOptions &o)
{
    BusbarOptions &rating = o.rating;
    addBarOptions(c.add(parent, "busbar-rating", "Current rating of aluminium and copper busbars",
                        [&](Report &r) { busbarRating(r, rating); }),
                  rating);

    BusbarOptions &dissipation = o.dissipation;
    addRunOptions(c.add(parent, "busbar-dissipation", "Power dissipated in a run of busbar",
                        [&](Report &r) { busbarRun(r, dissipation, BusbarRunKind::Dissipation); }),
                  dissipation);

    BusbarOptions &vdrop = o.vdrop;
    CLI::App *vdropCommand = c.add(parent, "busbar-vdrop", "Voltage drop along a run of busbar",
                                   [&](Report &r) {
                                       busbarRun(r, vdrop, BusbarRunKind::VoltageDrop);
                                   });
    addRunOptions(vdropCommand, vdrop);
    addCircuitOption(vdropCommand, vdrop.circuit, "single-bar");

    CableOptions &cable = o.cable;
    CLI::App *cableRating = c.add(parent, "cable-rating", "Current rating of PVC-insulated cable",
                                  [&](Report &r) {
                                      const CableRatingResult result = calculateCableRating(
                                          {.sizeIndex = sizeIndexOf(cable.size),
                                           .ambient = cable.ambient,
                                           .installation = cable.enclosed ? Installation::Enclosed
                                                                          : Installation::FreeAir});
                                      r.add("rating", "Current Rating (A)", result.amps,
                                            result.text);
                                      cableRatingSheet(r, cable, result.text);
                                  });
    addSizeOption(cableRating, cable.size);
    cableRating
        ->add_option("--ambient", cable.ambient,
                     "Ambient temperature, \u00b0C: 30, 45 (default) or 55")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, AmbientChoice>{{"30", AmbientChoice::Celsius30},
                                                 {"45", AmbientChoice::Celsius45},
                                                 {"55", AmbientChoice::Celsius55}}));
    cableRating->add_flag("--enclosed", cable.enclosed, "Enclosed in conduit or trunking");

    CableOptions &drop = o.drop;
    CLI::App *cableVdrop = c.add(parent, "cable-vdrop", "Voltage drop of copper cable",
                                 [&](Report &r) {
                                     const CableVoltDropResult result = calculateCableVoltDrop(
                                         {.sizeIndex = sizeIndexOf(drop.size),
                                          .length = readReal(drop.length),
                                          .current = readReal(drop.current),
                                          .circuit = drop.circuit});
                                     r.add("drop", "Voltage Drop (mV)", result.millivolts,
                                           result.shown);
                                     cableDropSheet(r, drop, result);
                                 });
    addSizeOption(cableVdrop, drop.size);
    cableVdrop->add_option("--length", drop.length, "Cable length, m")->required();
    cableVdrop->add_option("--current", drop.current, "Current, A")->required();
    addCircuitOption(cableVdrop, drop.circuit, "single-cable");

    std::string &magnetising = o.magnetising, &voltage = o.voltage;
    CLI::App *method1 = c.add(parent, "pf-method1",
                              "Power-factor correction from the magnetising current",
                              [&](Report &r) {
                                  const CorrectionResult result = calculateMethod1(
                                      {readReal(magnetising), readReal(voltage)});
                                  r.add("kvar", "Capacitor (kVAr)", result.kvar, result.text);
                                  r.sheet = powerFactorMethod1Sheet(magnetising, voltage,
                                                                    result.text);
                              });
    method1->add_option("--current", magnetising, "Magnetising (open-shaft) current, A")
        ->required();
    method1->add_option("--voltage", voltage, "Supply voltage, V")->required();

    std::string &power = o.power, &efficiency = o.efficiency, &powerFactor = o.powerFactor;
    CLI::App *method2 = c.add(
        parent, "pf-method2", "Power-factor correction from the rating and the half-load figures",
        [&](Report &r) {
            const CorrectionResult result = calculateMethod2(
                {readReal(power), readReal(efficiency), readReal(powerFactor)});
            r.add("kvar", "Capacitor (kVAr)", result.kvar, result.text);
            r.sheet = powerFactorMethod2Sheet(power, efficiency, powerFactor, result.text);
        });
    method2->add_option("--power", power, "Rated power, kW")->required();
    method2->add_option("--efficiency", efficiency, "Efficiency at half load, %")->required();
    method2->add_option("--pf", powerFactor, "Power factor at half load")->required();

    ConvertOptions &conversion = o.conversion;
    CLI::App *convertCommand = c.add(
        parent, "convert", "Unit conversion: QUANTITY VALUE FROM TO, units by their captions",
        [&](Report &r) { convert(r, conversion); });
    std::vector<std::string> quantities;
    for (const auto &entry : kQuantities)
        quantities.push_back(entry.first);
    convertCommand->add_option("quantity", conversion.quantity, listOf(quantities))
        ->required()
        ->transform(CLI::IsMember(quantities, CLI::ignore_case));
    convertCommand->add_option("value", conversion.value, "The value to convert")->required();
    convertCommand->add_option("from", conversion.from, "Its unit, e.g. \"Newton Meter\"")
        ->required();
    convertCommand->add_option("to", conversion.to, "The unit wanted, e.g. \"pound-force inch\"")
        ->required();

    MotorFileNames &motorFiles = o.motorFiles;
    std::string &motorTable = o.motorTable;
    CLI::App *motorCommand = c.add(parent, "motor",
                                   "Motor starting: start current and voltage, suitable starters",
                                   [&](Report &r) {
                                       motor(r, motorFiles, motorTable,
                                             o.motorStudy.inertia.empty() ? nullptr
                                                                          : &o.motorStudy);
                                   });
    addMotorOptions(motorCommand, motorFiles);
    notEmpty(motorCommand->add_option("--csv", motorTable,
                                      "Write the table (speeds, curves, results) to this CSV "
                                      "file"));
    // The report of the motor may carry the starting study.
    if (&parent != &c.app)
        addStudyInputOptions(motorCommand, o.motorStudy, false);

    GraphOptions &graphOptions = o.graphOptions;
    CLI::App *graphCommand = c.add(parent, "graph", "Start-current graph for one starter",
                                   [&](Report &r) { graph(r, graphOptions); });
    addMotorOptions(graphCommand, graphOptions.files);
    graphCommand->add_option("--starter", graphOptions.starter,
                             "dol, soft-200 ... soft-600 (50 % steps), auto-50, auto-66, auto-80 "
                             "or star-delta")
        ->required()
        ->transform(CLI::CheckedTransformer(starterCodes(), CLI::ignore_case));
    notEmpty(graphCommand->add_option("--png", graphOptions.png,
                                      "Draw the graph into this PNG file"));
    notEmpty(graphCommand->add_option("--svg", graphOptions.svg,
                                      "Draw the graph into this SVG file"));
}

void addStudyCommand(Commands &c, CLI::App &parent, StudyOptions &o)
{
    CLI::App *studyCommand = c.add(
        parent, "study",
        "Starting study: time to 90 % speed, supply dip and heating for every starter",
        [&](Report &r) { study(r, o); });
    addMotorOptions(studyCommand, o.files);
    addStudyInputOptions(studyCommand, o, true);
    notEmpty(studyCommand->add_option(
        "--png", o.png, "Draw the graph (speed and line current against time) into this PNG file"));
    notEmpty(studyCommand->add_option(
        "--svg", o.svg, "Draw the graph (speed and line current against time) into this SVG file"));
}

} // namespace

int run(int argc, char **argv)
{
    Commands c;
    c.app.require_subcommand(1);
    CommandOptions direct;
    addCommands(c, c.app, direct);

    // `report COMMAND ...`: the command's report as a file, laid out as the window's.
    CommandOptions reported;
    ReportOptions reportOptions;
    CLI::App *report = c.app.add_subcommand(
        "report", "Write the report a window prints for a command: report COMMAND OPTIONS "
                  "--pdf FILE | --html FILE");
    report->require_subcommand(1);
    report->fallthrough();
    notEmpty(report->add_option("--pdf", reportOptions.pdf, "Write the report as PDF"));
    notEmpty(report->add_option("--html", reportOptions.html, "Write the report as HTML"));
    report->add_option("--page", reportOptions.letter, "PDF page size: a4 (default) or letter")
        ->transform(
            CLI::CheckedTransformer(std::map<std::string, bool>{{"a4", false}, {"letter", true}},
                                    CLI::ignore_case));
    ReportDetails &details = reportOptions.details;
    report->add_option("--project", details.project, "Project, in the title block and page header");
    report->add_option("--document", details.document, "Document number");
    report->add_option("--tag", details.tag, "Equipment tag");
    report->add_option("--prepared-by", details.preparedBy, "Prepared by");
    report->add_option("--checked-by", details.checkedBy, "Checked by");
    report->add_option("--revision", details.revision, "Revision");
    report->add_option("--note", details.note, "A note for the title block");
    addCommands(c, *report, reported);
    addStudyCommand(c, *report, reported.study);

    addStudyCommand(c, c.app, direct.study);

    try {
        c.app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        if (e.get_exit_code() != 0) {
            if (const std::optional<std::string> unknown = unknownName(c.app)) {
                std::cerr << "kelvara-calc: " << *unknown << '\n';
                return kExitUsage;
            }
        }
        const int status = c.app.exit(e) == 0 ? 0 : kExitUsage;
        return outputWritten() ? status : kExitError;
    }

    try {
        Report results;
        for (const auto &[sub, command] : c.run)
            if (sub->parsed())
                command(results);
        if (report->parsed())
            addReportFiles(results, reportOptions);
        results.outputs.write(results.inputs);
        results.print(std::cout, c.json);
        return outputWritten() ? 0 : kExitError;
    } catch (const UsageError &e) {
        std::cerr << "kelvara-calc: " << e.what() << '\n';
        return kExitUsage;
    } catch (const std::exception &e) {
        // kelvara::Error and what the runtime raises alike: the user's text only.
        std::cerr << e.what() << '\n';
        return kExitError;
    }
}

} // namespace kelvara::cli

int main(int argc, char **argv)
{
    return kelvara::cli::run(argc, argv);
}
