#include "cli/motorinput.h"

#include <iostream>
#include <optional>

namespace kelvara::cli {

namespace {

// A file holding a pole count the window does not offer leaves its pole button as it was: the
// one it opens with.
int polesShown(const MotorData &motor)
{
    return motor.poles.value_or(MotorRating{}.poles);
}

void showCurve(const std::optional<CurveBoxes> &curve, int &unit, CurveTexts &texts)
{
    if (!curve)
        return;
    unit = curve->unit;
    texts = curve->texts;
}

} // namespace

MotorInput openMotorInput(const MotorFileNames &files)
{
    MotorInput input;
    if (files.held.motor)
        input.motor = *files.held.motor;
    if (files.held.load)
        input.load = *files.held.load;
    if (!files.openMotor.empty())
        input.motor = openMotorFile(files.openMotor);
    if (!files.openLoad.empty())
        input.load = openLoadFile(files.openLoad);
    std::optional<ImportedCurves> curves;
    if (!files.curves.empty()) {
        curves = openCurveFile(files.curves);
        showCurve(curves->current, input.motor.currentUnit, input.motor.currents);
        showCurve(curves->motorTorque, input.motor.torqueUnit, input.motor.torques);
        showCurve(curves->loadTorque, input.load.torqueUnit, input.load.torques);
    }
    const RatingOptions &rating = files.rating;
    if (!rating.power.empty())
        input.motor.Power = rating.power;
    if (!rating.powerUnit.empty())
        input.motor.kilowatts = rating.powerUnit == "kW";
    if (!rating.poles.empty())
        input.motor.poles = std::stoi(rating.poles);
    if (!rating.frequency.empty())
        input.motor.frequency = rating.frequency;
    if (!rating.fullLoadCurrent.empty())
        input.motor.fullLoadCurrent = rating.fullLoadCurrent;
    // Measured against the full-load current the calculation takes: the option's, else the
    // motor file's.
    if (curves) {
        input.warnings = curveCurrentWarnings(*curves, input.motor.fullLoadCurrent);
        for (const std::string &warning : input.warnings)
            std::cerr << "kelvara-calc: warning: " << warning << '\n';
    }
    return input;
}

MotorRating motorRating(const MotorData &motor)
{
    return {.Power = motor.Power,
            .unit = motor.kilowatts ? PowerUnit::Kilowatt : PowerUnit::Horsepower,
            .poles = polesShown(motor),
            .frequency = motor.frequency,
            .fullLoadCurrent = motor.fullLoadCurrent};
}

MotorOutcome calculateMotorStarting(const MotorInput &input)
{
    const MotorData &motor = input.motor;
    const MotorRating rating = motorRating(motor);
    const UnitChoice units{.current = motor.currentUnit,
                           .motorTorque = motor.torqueUnit,
                           .loadTorque = input.load.torqueUnit};

    MotorTableTexts rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = {motor.currents[i], motor.torques[i], input.load.torques[i]};

    MotorOutcome outcome;
    CalculateMotorTorque(rating, outcome.state);
    rememberUnits(units, outcome.state);
    calculateMotorTable(rating, rows, units, outcome.state,
                        {[&outcome](const std::string &torque) {
                             outcome.ratedTorqueText = torque;
                         },
                         [&outcome](int row, const SpeedPointResult &result) {
                             outcome.rows[static_cast<std::size_t>(row)] = result;
                         },
                         [&outcome](const StarterLines &lines) { outcome.starters = lines; }});
    return outcome;
}

void addMotorSaves(const MotorFileNames &files, const MotorInput &input, OutputFiles &outputs)
{
    if (!files.saveMotor.empty()) {
        MotorData motor = input.motor;
        motor.poles = polesShown(motor);
        const MotorRecord record = writeMotorRecord(motor);
        outputs.add(files.saveMotor, {record.begin(), record.end()});
    }
    if (!files.saveLoad.empty()) {
        const LoadRecord record = writeLoadRecord(input.load);
        outputs.add(files.saveLoad, {record.begin(), record.end()});
    }
}

void addCurveTable(const std::string &path, const MotorInput &input, const MotorOutcome &outcome,
                   OutputFiles &outputs)
{
    CurveTableRows rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = {{input.motor.currents[i], input.motor.torques[i], input.load.torques[i]},
                   outcome.rows[i].startCurrentText,
                   outcome.rows[i].startVoltText};
    const std::string table = writeCurveTable({input.motor.currentUnit, input.motor.torqueUnit,
                                               input.load.torqueUnit},
                                              rows);
    outputs.add(path, {table.begin(), table.end()});
}

std::vector<std::filesystem::path> motorInputFiles(const MotorFileNames &files)
{
    std::vector<std::filesystem::path> inputs;
    for (const std::string *name : {&files.openMotor, &files.openLoad, &files.curves})
        if (!name->empty())
            inputs.emplace_back(*name);
    return inputs;
}

} // namespace kelvara::cli
