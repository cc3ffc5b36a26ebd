// The starting study from the command line: its inputs from the options and the study file
// beside --motor, its table as text and JSON, its graph as pictures.

#include "cli/commands.h"
#include "cli/jobwork.h"

#include "cli/graphimage.h"
#include "core/errors.h"
#include "core/messagetext.h"
#include "core/numbertext.h"
#include "core/textmatch.h"
#include "study/startingstudy.h"
#include "study/studysheet.h"
#include "study/studyfile.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvara::cli {

namespace {

Json studyRow(const StarterStudy &row, const StudyInputs &inputs)
{
    const StudyRowTexts texts = studyRowTexts(row);
    Json points = Json::array();
    for (const StudyTimePoint &p : row.points)
        points.push_back(Json::array({p.time, p.speed}));
    Json json{{"starter", row.name()},
              {"code", row.starter.code()},
              {"current_limit_percent", row.currentLimit()},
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
        json["changeover_current"] = result(row.changeoverCurrent, texts.changeoverCurrent);
    }
    if (inputs.supply)
        json["switchboard_dip"] = result(row.switchboardDip, texts.switchboardDip);
    if (inputs.relayClass != RelayClass::None) {
        json["relay_share"] = result(row.relayShare, texts.relayShare);
        json["relay_holds"] = row.relayHolds;
        json["relay"] = row.relayText;
        json["relay_lowest_holding_class"] = row.lowestHoldingClass
                                                 ? Json(relayClassName(*row.lowestHoldingClass))
                                                 : Json(nullptr);
    }
    json["starts_in_row"] = row.startsInRow;
    if (inputs.ratedSpeed) {
        json["reaches_running_speed"] = row.reachesRunningSpeed;
        json["running_speed"] = row.runningSpeed;
        json["time_to_running_speed"] = result(row.runningTime, texts.runningTime);
    }
    if (row.changeoverSpeed)
        json["changeover_at"] = row.changeoverAt;
    json["minimum_voltage"] = row.minimumVoltage
                                  ? result(*row.minimumVoltage, texts.minimumVoltage)
                                  : Json(nullptr);
    json["worst_case"] = Json{{"starts", row.worstCase.starts},
                              {"reaches_90_percent_speed", row.worstCase.reachesSpeed},
                              {"verdict", row.worstCase.verdict},
                              {"text", texts.worstCase},
                              {"time", row.worstCase.time},
                              {"peak_current", row.worstCase.peakCurrent},
                              {"largest_dip", row.worstCase.largestDip},
                              {"switchboard_dip", row.worstCase.switchboardDip},
                              {"heating", row.worstCase.heating}};
    json["breaks_away"] = row.breaksAway;
    json["motor_peak_current"] = result(row.motorPeakCurrent, texts.motorPeak);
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

struct GivenStudyInputs {
    StudyInputs inputs;
    // Where they came from, as the report names its sources.
    std::vector<std::string> sources;
    // A study file that could not be read where the options give all the study needs.
    std::vector<std::string> warnings;
};

// The study's inputs: each option given, and for the others NAME.study beside --motor, as the
// window reads it when it opens the motor. An input neither gives is asked for in words.
GivenStudyInputs studyInputs(const StudyOptions &o, const MotorFileNames &files)
{
    GivenStudyInputs result;
    StudyInputs &inputs = result.inputs;
    bool sideFile = false;
    const bool supplyGiven = !o.transformerKva.empty();
    const bool allGiven = !o.inertia.empty() && !o.stallTime.empty()
                          && (!o.faultCurrent.empty() || supplyGiven) && !o.dipLimit.empty();
    if (files.held.study) {
        // A job's item: its study inputs stand where the file beside the motor would.
        sideFile = true;
        inputs = readStudyText(*files.held.study, "the item's study inputs");
    } else if (!files.openMotor.empty()) {
        std::error_code error;
        sideFile = std::filesystem::exists(studyFilePath(files.openMotor), error);
        try {
            inputs = openStudyFile(files.openMotor);
        } catch (const Error &e) {
            // A file that cannot be read stops a study that needs it for one of the four, in its
            // own words; otherwise the study goes on without what it would add, and says so.
            if (!allGiven)
                throw;
            sideFile = false;
            std::string why = e.what();
            if (!why.ends_with('.'))
                why += '.';
            result.warnings.push_back(why
                                      + " The study runs on the options given, without the "
                                        "file's supply, motor dip limit and overload relay.");
        }
    }
    const std::pair<const std::string *, double StudyInputs::*> given[] = {
        {&o.inertia, &StudyInputs::inertia},
        {&o.stallTime, &StudyInputs::hotStallTime},
        {&o.faultCurrent, &StudyInputs::faultCurrent},
        {&o.dipLimit, &StudyInputs::dipLimit}};
    const char *names[] = {"--inertia", "--stall-time", "--fault-current", "--dip-limit"};
    const auto real = [](const std::string &text) { return static_cast<double>(readReal(text)); };
    for (std::size_t k = 0; k < std::size(given); ++k) {
        if (!given[k].first->empty())
            inputs.*given[k].second = real(*given[k].first);
        else if (!sideFile && k < 3 && !(k == 2 && supplyGiven))
            throw Error(std::string(names[k]) + " is required: no starting study file ("
                        + (files.openMotor.empty() ? std::string("NAME.study beside --motor")
                                                   : studyFilePath(files.openMotor).string())
                        + ") gives it");
    }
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
            throw UsageError("--relay-class: \"" + shortMessageText(o.relayClass)
                             + "\" is not a trip class; classes: none, 10A, 10, 20, 30");
        inputs.relayClass = *relayClass;
    }
    if (!o.relaySetting.empty())
        inputs.relaySetting = real(o.relaySetting);
    if (!o.relayLocation.empty()) {
        const std::optional<RelayLocation> location = relayLocationFromText(o.relayLocation);
        if (!location)
            throw UsageError("--relay-location: \"" + shortMessageText(o.relayLocation)
                             + "\" is not a location; locations: winding, line");
        inputs.relayLocation = *location;
    }
    if (!o.recommend.empty()) {
        const std::optional<RecommendRule> rule = recommendRuleFromText(o.recommend);
        if (!rule)
            throw UsageError("--recommend: \"" + shortMessageText(o.recommend)
                             + "\" is not a rule; rules: worst-case, lowest-peak");
        inputs.recommendRule = *rule;
    }
    if (inputs.supply) {
        if (!o.sourceXr.empty())
            inputs.supply->sourceXr = real(o.sourceXr);
        if (!o.transformerXr.empty())
            inputs.supply->transformerXr = real(o.transformerXr);
        if (!o.cableReactance.empty())
            inputs.supply->cableReactance = real(o.cableReactance);
    }
    if (!o.supplyXr.empty())
        inputs.supplyXr = real(o.supplyXr);
    if (!o.lockedRotorPf.empty())
        inputs.lockedRotorPf = real(o.lockedRotorPf);
    if (!o.torqueTolerance.empty())
        inputs.torqueTolerance = real(o.torqueTolerance);
    if (!o.currentTolerance.empty())
        inputs.currentTolerance = real(o.currentTolerance);
    if (!o.prestartVoltage.empty())
        inputs.prestartVoltage = real(o.prestartVoltage);
    if (!o.ratedSpeed.empty())
        inputs.ratedSpeed = real(o.ratedSpeed);
    if (sideFile && !files.held.study)
        result.sources.push_back("Study inputs: "
                                 + studyFilePath(files.openMotor).filename().string());
    if (!o.inertia.empty() || !o.stallTime.empty() || !o.faultCurrent.empty() || !o.dipLimit.empty()
        || supplyGiven || !o.motorDipLimit.empty() || !o.relayClass.empty()
        || !o.relaySetting.empty() || !o.relayLocation.empty() || !o.supplyXr.empty()
        || !o.lockedRotorPf.empty() || !o.torqueTolerance.empty() || !o.currentTolerance.empty()
        || !o.prestartVoltage.empty() || !o.recommend.empty() || !o.ratedSpeed.empty())
        result.sources.push_back("study inputs given on the command line");
    for (const std::string &warning : result.warnings)
        std::cerr << "kelvara-calc: warning: " << warning << '\n';
    return result;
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

} // namespace

void appendStudySection(Report &report, const MotorFileNames &files, const MotorInput &input,
                        const MotorOutcome &outcome, const StudyOptions &o)
{
    const GivenStudyInputs given = studyInputs(o, files);
    const StudyInputs &inputs = given.inputs;
    addStudySave(files, inputs, report.outputs);
    StartingStudy result = runStudy(input, outcome, inputs);
    ResultSheet section = studyReportSheet(result, studyInputRows(inputs, &result));
    section.title = kStartingStudyTitle;
    section.sources = given.sources;
    report.sheet.sections.push_back(std::move(section));
    report.study = std::move(result);
}

void study(Report &report, const StudyOptions &o)
{
    const MotorInput input = openMotorInput(o.files);
    const MotorOutcome outcome = calculateMotorStarting(input);
    const GivenStudyInputs read = studyInputs(o, o.files);
    const StudyInputs &inputs = read.inputs;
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
        given["relay_location"] = relayLocationName(inputs.relayLocation);
    }
    if (const auto &supply = inputs.supply) {
        given["supply"]["source_xr"] = supply->sourceXr;
        given["supply"]["transformer_xr"] = result.supply->transformerXr;
        given["supply"]["cable_reactance_mohm_per_m"] = result.supply->cableReactance;
    } else {
        given["supply_xr"] = inputs.supplyXr;
    }
    given["locked_rotor_pf"] = result.lockedRotorPf;
    given["torque_tolerance_percent"] = inputs.torqueTolerance;
    given["current_tolerance_percent"] = inputs.currentTolerance;
    given["prestart_voltage_percent"] = inputs.prestartVoltage;
    given["recommend"] = recommendRuleName(inputs.recommendRule);
    if (inputs.ratedSpeed)
        given["rated_speed_rpm"] = *inputs.ratedSpeed;
    report.add("inputs", std::move(given), "");
    if (const auto &z = result.supply) {
        report.add("supply",
                   Json{{"source_ohm", std::abs(z->source)},
                        {"transformer_ohm", std::abs(z->transformer)},
                        {"cable_ohm", std::abs(z->cable)},
                        {"source_r_ohm", z->source.real()},
                        {"source_x_ohm", z->source.imag()},
                        {"transformer_r_ohm", z->transformer.real()},
                        {"transformer_x_ohm", z->transformer.imag()},
                        {"cable_r_ohm", z->cable.real()},
                        {"cable_x_ohm", z->cable.imag()},
                        {"cable_resistance_20C_ohm_per_km", z->cableResistance20},
                        {"cable_resistance_70C_ohm_per_km", z->cableResistance70},
                        {"fault_current_kA",
                         cli::result(z->faultCurrent, plainText(z->faultCurrent, 4) + " kA")},
                        {"switchboard_share_percent", z->switchboardShare * 100.0}},
                   "");
        report.addText("Supply: transformer and cable, " + plainText(z->faultCurrent, 4)
                       + " kA at the motor; transformer X/R " + plainText(z->transformerXr, 3)
                       + ", cable " + plainText(z->cableResistance70, 4) + " \u03a9/km at 70 \u00b0C");
    }
    report.add("synchronous_speed", studySynchronousSpeedRow(result), result.synchronousSpeed);
    report.add("locked_rotor_pf", result.lockedRotorPf,
               "Locked-rotor power factor: " + studyFigure(result.lockedRotorPf, 2)
                   + (inputs.lockedRotorPf ? "" : " (typical for " + plainText(result.motorKw, 3)
                                                      + " kW)"));
    if (inputs.ratedSpeed) {
        report.add("continuation",
                   result.continuation == StartingStudy::Continuation::Kloss ? "kloss"
                                                                             : "straight-line",
                   "Above 90 % speed the torque follows " + result.continuationText + ".");
        report.addText("Times are to 90 % speed and to running speed.");
    } else {
        report.addText("Times are to 90 % speed; the curves end there.");
    }
    // The verdict, last, is as long as its remarks make it.
    // Each column as wide as its heading or its widest text; negative: left-aligned.
    const auto widthOf = [](StudyColumn column) {
        switch (column) {
        case StudyColumn::Starter:
            return -28;
        case StudyColumn::Time:
            return -19;
        case StudyColumn::RunningTime:
            return -22;
        case StudyColumn::WorstCase:
            return -32;
        case StudyColumn::Relay:
            return -30;
        default:
            return static_cast<int>(std::string_view(studyColumnHeading(column)).size());
        }
    };
    const std::vector<StudyColumn> studied = studyColumns(inputs);
    const auto columns = [&](const std::vector<std::string> &cells) {
        std::string line;
        for (std::size_t c = 0; c + 1 < cells.size(); ++c) {
            const int width = widthOf(studied[c]);
            const std::size_t size = static_cast<std::size_t>(std::abs(width));
            const std::string pad(cells[c].size() < size ? size - cells[c].size() : 0, ' ');
            line += (width < 0 ? cells[c] + pad : pad + cells[c]) + "  ";
        }
        return line + cells.back();
    };
    report.addText(columns(studyColumnHeadings(inputs)));
    Json rows = Json::array();
    for (const StarterStudy &row : result.rows) {
        rows.push_back(studyRow(row, inputs));
        report.addText(columns(studyRowCells(row, inputs)));
    }
    report.add("rows", std::move(rows), "");
    if (result.recommended)
        report.add("recommended", result.rows[*result.recommended].name(), "");
    else
        report.add("recommended", nullptr, "");
    report.add("recommendation", result.recommendation, result.recommendation);
    report.add("recommendation_fails_worst_case", result.recommendationFailsWorstCase, "");
    std::vector<std::string> warnings = input.warnings;
    warnings.insert(warnings.end(), read.warnings.begin(), read.warnings.end());
    report.add("warnings", warnings, "");
    report.inputs = motorInputFiles(o.files);
    report.sheet = studyReportSheet(result, studyInputRows(inputs, &result));
    report.sheet.sources = dataSources(o.files);
    report.sheet.sources.insert(report.sheet.sources.end(), read.sources.begin(),
                                read.sources.end());
    report.study = result;
}

StudyInputs itemStudyInputs(const JobItem &item)
{
    // The options read by the study command's own parser, so that every option it has counts.
    StudyOptions o = itemStudyOptions(item);
    o.files.held.study = item.study;
    return studyInputs(o, o.files).inputs;
}

} // namespace kelvara::cli
