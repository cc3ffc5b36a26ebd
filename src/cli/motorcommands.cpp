// The motor-starting commands: the window's table of start currents and voltages with its
// suitable starters (motor), and one starter's start-current graph (graph).

#include "cli/commands.h"

#include "cli/graphimage.h"
#include "core/numbertext.h"
#include "core/textmatch.h"
#include "graph/graphdata.h"
#include "motor/motorsheet.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kelvara::cli {

namespace {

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

// The grid's columns in text: each under its caption, right-aligned to the caption's width.
constexpr std::array kGridCaptions{kSpeedCaption,      kDolCurrentCaption,   kDolTorqueCaption,
                                   kLoadTorqueCaption, kStartCurrentCaption, kStartVoltageCaption};

std::string gridLine(const std::vector<std::string> &cells)
{
    std::string line;
    for (std::size_t c = 0; c < cells.size() && c < kGridCaptions.size(); ++c) {
        const std::size_t width = std::strlen(kGridCaptions[c]);
        line += (c == 0 ? "" : "  ")
                + std::string(cells[c].size() < width ? width - cells[c].size() : 0, ' ')
                + cells[c];
    }
    return line;
}

} // namespace

// The files the motor's data came from, by name, as the report names its sources.
std::vector<std::string> dataSources(const MotorFileNames &files)
{
    std::vector<std::string> sources = files.held.sources;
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

// With `study`, the report carries the starting study after the motor's own sheet.
void motor(CommandOutput &report, const MotorFileNames &files, const std::string &csv,
           const StudyOptions *study)
{
    const MotorInput input = openMotorInput(files);
    const MotorOutcome outcome = calculateMotorStarting(input);
    addMotorSaves(files, input, report.outputs);
    if (!csv.empty())
        addCurveTable(csv, input, outcome, report.outputs);

    MotorSheetData shown{.rating = motorRating(input.motor),
                         .units = {input.motor.currentUnit, input.motor.torqueUnit,
                                   input.load.torqueUnit},
                         .rows = outcome.rows,
                         .ratedTorqueText = outcome.ratedTorqueText,
                         .starters = outcome.starters};
    for (std::size_t i = 0; i < shown.boxes.size(); ++i)
        shown.boxes[i] = {input.motor.currents[i], input.motor.torques[i], input.load.torques[i]};
    report.sheet = motorSheet(shown);
    const ResultSheet &sheet = report.sheet;

    report.add("rated_torque", fullLoadTorqueRow(outcome.ratedTorqueText),
               outcome.state.RatedTorque);
    report.addText(gridLine({kGridCaptions.begin(), kGridCaptions.end()}));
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
        // The sheet's grid: the boxes as the window shows them; a red row cannot start at any
        // voltage.
        const SheetTable::Row &boxes = sheet.table.rows.at(i);
        report.addText(gridLine(boxes.cells) + (boxes.warning.empty() ? "" : "  (red)"));
    }
    report.add("rows", std::move(rows), "");
    report.addText("Minimum start current and voltage");
    for (std::size_t i = 0; i < outcome.rows.size(); ++i) {
        const SpeedPointResult &row = outcome.rows[i];
        const std::string speed = gridLine({sheet.table.rows.at(i).cells.at(0)}) + "  ";
        report.addText(speed + row.startCurrentReason);
        report.addText("       " + row.startVoltReason);
    }

    // The sheet's lines are the three starters in this order, each with the reason for it.
    const StarterLines &s = outcome.starters;
    Json softStarter = starterLine(s.softStarter);
    if (s.softStarterAmps && !s.softStarter.red)
        softStarter["amperes"] = *s.softStarterAmps;
    report.add("starters",
               Json{{"soft_starter", std::move(softStarter)},
                    {"star_delta", starterLine(s.starDelta)},
                    {"autotransformer", starterLine(s.autoTransformer)}},
               sheet.linesHeading);
    const StarterLine *reasons[] = {&s.softStarter, &s.starDelta, &s.autoTransformer};
    for (std::size_t i = 0; i < std::size(reasons); ++i) {
        const SheetRow &line = sheet.lines.at(i);
        report.addText("  " + line.label + ": " + line.value
                       + (line.warning.empty() ? "" : " (" + line.warning + ")"));
        report.addText("      " + reasons[i]->reason);
    }

    report.add("warnings", input.warnings, "");
    report.inputs = motorInputFiles(files);
    report.sheet.sources = dataSources(files);
    report.graphStarters = suitableStarters(outcome.state.SpeedPoints);
    report.graphPoints = outcome.state.SpeedPoints;
    addStarterGraphs(report.sheet, report.graphStarters);
    if (study)
        appendStudySection(report, files, input, outcome, *study);
}

std::map<std::string, int> starterCodes()
{
    std::map<std::string, int> codes;
    for (const Starter starter : allStarters())
        codes.emplace(starter.toolName(), starter.code());
    return codes;
}

std::string starterNamesText()
{
    std::vector<Starter> soft;
    for (const Starter starter : allStarters())
        if (starter.isSoftStarter())
            soft.push_back(starter);
    // The soft starters as one run, "soft-200 ... soft-600 (50 % steps)", when their limits
    // rise in even steps; otherwise each by its name.
    bool evenSteps = soft.size() > 2;
    for (std::size_t i = 2; evenSteps && i < soft.size(); ++i)
        evenSteps = soft[i].currentLimit() - soft[i - 1].currentLimit()
                    == soft[1].currentLimit() - soft[0].currentLimit();
    std::vector<std::string> names;
    for (const Starter starter : allStarters()) {
        if (!evenSteps || !starter.isSoftStarter())
            names.emplace_back(starter.toolName());
        else if (starter == soft.front())
            names.push_back(
                std::string(soft.front().toolName()) + " ... " + std::string(soft.back().toolName())
                + " (" + plainText(soft[1].currentLimit() - soft[0].currentLimit()) + " % steps)");
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

void graph(CommandOutput &report, const GraphOptions &o)
{
    const MotorInput input = openMotorInput(o.files);
    const MotorOutcome outcome = calculateMotorStarting(input);
    const Starter starter = Starter::ofCode(o.starter);
    const GraphData data = computeGraphData({outcome.state.SpeedPoints, starter.code()});

    addMotorSaves(o.files, input, report.outputs);
    if (!o.png.empty() || !o.svg.empty()) {
        GraphImages drawn = drawGraphImages(data.standstill, data.StartGraphData,
                                            std::string(starter.title()), !o.png.empty(),
                                            !o.svg.empty());
        if (!o.png.empty())
            report.outputs.add(o.png, std::move(drawn.png));
        if (!o.svg.empty())
            report.outputs.add(o.svg, std::move(drawn.svg));
    }

    report.add("starter_code", starter.code(), "");
    report.add("caption", std::string(starter.caption()), std::string(starter.title()));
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
    report.add("warnings", input.warnings, "");
    report.inputs = motorInputFiles(o.files);

    report.sheet.title = std::string(starter.title());
    report.graphStarters = {starter};
    report.graphPoints = outcome.state.SpeedPoints;
    addStarterGraphs(report.sheet, report.graphStarters);
}

} // namespace kelvara::cli
