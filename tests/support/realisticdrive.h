#pragma once
// A realistic drive for the starting study: a 37 kW, 4-pole, 50 Hz motor of 68 A full-load
// current on a fan (torque rising with the square of the speed), J = 3 kg·m², a hot stall time
// of 15 s and 8 kA fault current at the motor's terminals.

#include "motor/motorfiles.h"
#include "study/startingstudy.h"

namespace kelvara::test {

inline MotorData realisticMotor()
{
    MotorData motor;
    motor.Power = "37";
    motor.kilowatts = true;
    motor.poles = 4;
    motor.frequency = "50";
    motor.fullLoadCurrent = "68";
    motor.currents = {"620", "610", "600", "585", "565", "535", "495", "435", "345", "210"};
    motor.torques = {"210", "195", "185", "180", "180", "185", "200", "230", "270", "250"};
    return motor;
}

inline LoadData fanLoad()
{
    LoadData load;
    load.torques = {"8", "3", "5", "10", "17", "26", "37", "50", "65", "82"};
    return load;
}

inline StudyInputs realisticStudyInputs()
{
    return {3.0, 15.0, 8.0, 15.0};
}

} // namespace kelvara::test
