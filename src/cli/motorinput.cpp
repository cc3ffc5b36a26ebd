#include "cli/motorinput.h"

namespace kelvara::cli {

namespace {

// A file holding a pole count the window does not offer leaves its pole button as it was: the
// one it opens with.
int polesShown(const MotorData &motor)
{
    return motor.poles.value_or(MotorRating{}.poles);
}

} // namespace

MotorInput openMotorInput(const MotorFileNames &files)
{
    MotorInput input;
    if (!files.openMotor.empty())
        input.motor = openMotorFile(files.openMotor);
    if (!files.openLoad.empty())
        input.load = openLoadFile(files.openLoad);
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
    calculateMotorTable(
        rating, rows, units, outcome.state,
        {[&outcome](const std::string &torque) { outcome.ratedTorqueText = torque; },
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

std::vector<std::filesystem::path> motorInputFiles(const MotorFileNames &files)
{
    std::vector<std::filesystem::path> inputs;
    for (const std::string *name : {&files.openMotor, &files.openLoad})
        if (!name->empty())
            inputs.emplace_back(*name);
    return inputs;
}

} // namespace kelvara::cli
