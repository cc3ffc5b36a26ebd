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

MotorOutcome calculateMotorStarting(const MotorInput &input)
{
    const MotorData &motor = input.motor;
    const MotorRating rating{.Power = motor.Power,
                             .unit = motor.kilowatts ? PowerUnit::Kilowatt : PowerUnit::Horsepower,
                             .poles = polesShown(motor),
                             .frequency = motor.frequency,
                             .fullLoadCurrent = motor.fullLoadCurrent};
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

void saveMotorInput(const MotorFileNames &files, const MotorInput &input)
{
    MotorData motor = input.motor;
    motor.poles = polesShown(motor);
    // Both records are built first, only to be refused if they cannot be: a refusal of the
    // second must not follow a first file already written.
    if (!files.saveMotor.empty())
        writeMotorRecord(motor);
    if (!files.saveLoad.empty())
        writeLoadRecord(input.load);
    if (!files.saveMotor.empty())
        saveMotorFile(files.saveMotor, motor);
    if (!files.saveLoad.empty())
        saveLoadFile(files.saveLoad, input.load);
}

} // namespace kelvara::cli
