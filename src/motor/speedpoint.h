#pragma once
// One point of the motor-starting curves, every field in per cent. The motor-starting window
// keeps eleven of them (one per 10 % of synchronous speed, the last never written); the graph
// works on its own copy.

#include "item/motordata.h"

#include <array>

namespace kelvara {

struct TSpeedPoint {
    double Speed = 0.0;           // % of synchronous speed
    double MotorCurrent = 0.0;    // direct-on-line current, % of full-load current
    double MotorTorque = 0.0;     // direct-on-line torque, % of full-load torque
    double LoadTorque = 0.0;      // load torque, % of the motor's full-load torque
    double MinStartCurrent = 0.0; // least current that still develops the load torque, %
    double MinStartVolt = 0.0;    // least voltage that still develops the load torque, %
};

inline constexpr int kSpeedPointCount = 11; // entries 0 to 9 used, entry 10 stays zero
using TSpeedPoints = std::array<TSpeedPoint, kSpeedPointCount>;

} // namespace kelvara
