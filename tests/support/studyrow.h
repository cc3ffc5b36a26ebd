#pragma once
// The row of one starter of the starter table in a study, found by its start method (not the row
// at the starter lines' own setting, which shares its code); a test that names a starter the
// study has no row for fails with its code.

#include "motor/motormodel.h"
#include "study/startingstudy.h"
#include "support/startreference.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kelvara::test {

inline const StarterStudy &rowOf(const StartingStudy &study, int code)
{
    const auto found = std::find_if(study.rows.begin(), study.rows.end(),
                                    [code](const StarterStudy &row) {
                                        return row.starter.code() == code
                                               && !row.linesSetting;
                                    });
    if (found == study.rows.end())
        throw std::logic_error("no row for starter " + std::to_string(code));
    return *found;
}

// The reference's starter for a study's row: a soft starter at its limit, a reduced voltage at
// its share, otherwise direct on line.
inline ReferenceStarter referenceStarterOf(const StarterStudy &row)
{
    if (row.starter.isSoftStarter())
        return {ReferenceStarter::Soft, row.currentLimit()};
    if (row.starter.reducesVoltage())
        return {ReferenceStarter::Reduced, row.starter.reducedVoltage() / 100.0};
    return {};
}

// A motor whose ten speed points are the same (current, motor torque, load torque) in per cent,
// T_r 100 N·m, I_r as given, 4 poles at 50 Hz.
inline StudyMotor constantMotor(const char *current, const char *motorTorque,
                                const char *loadTorque, double ratedCurrent = 100.0)
{
    MotorTableTexts rows;
    rows.fill({current, motorTorque, loadTorque});
    MotorStarting state;
    calculateMotorTable(MotorRating{}, rows, UnitChoice{}, state, {});
    StudyMotor motor = studyMotor(state, 4);
    motor.RatedTorque = 100.0;
    motor.RatedCurrent = ratedCurrent;
    motor.LineFrequency = 50.0;
    return motor;
}

// The ten speed points the study is given, as the reference solution takes them.
inline void setReferenceCurves(ReferenceDrive &drive, const StudyMotor &motor)
{
    for (std::size_t i = 0; i < drive.current.size(); ++i) {
        drive.current[i] = motor.SpeedPoints[i].MotorCurrent;
        drive.torque[i] = motor.SpeedPoints[i].MotorTorque;
        drive.load[i] = motor.SpeedPoints[i].LoadTorque;
    }
}

} // namespace kelvara::test
