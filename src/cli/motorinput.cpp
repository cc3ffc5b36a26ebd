#include "cli/motorinput.h"

namespace kelvara::cli {

namespace {

// A file holding a pole count the window does not offer leaves its pole button as it was: the
// one it opens with.
int polesShown(const MotorData &motor)
{
    return motor.Poles.value_or(MotorRating{}.Poles);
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
                             .Unit = motor.Kilowatts ? PowerUnit::Kilowatt : PowerUnit::Horsepower,
                             .Poles = polesShown(motor),
                             .Frequency = motor.Frequency,
                             .FullLoadCurrent = motor.FullLoadCurrent};
    const UnitChoice units{.Current = motor.CurrentUnit,
                           .MotorTorque = motor.TorqueUnit,
                           .LoadTorque = input.load.TorqueUnit};

    MotorOutcome outcome;
    CalculateMotorTorque(rating, outcome.state);
    rememberUnits(units, outcome.state);
    for (int row = 0; row < kCurveRowCount; ++row) {
        const auto i = static_cast<std::size_t>(row);
        CalculateMotorTorque(rating, outcome.state);
        outcome.ratedTorqueText = ratedTorqueText(outcome.state.RatedTorque);
        const CurveRowTexts texts{motor.Currents[i], motor.Torques[i], input.load.Torques[i]};
        outcome.rows[i] = CalculateSpeedPoint(texts, units, row, outcome.state);
        outcome.starters = FindStarters(outcome.state.SpeedPoints);
    }
    return outcome;
}

void saveMotorInput(const MotorFileNames &files, const MotorInput &input)
{
    MotorData motor = input.motor;
    motor.Poles = polesShown(motor);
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
