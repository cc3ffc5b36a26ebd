#pragma once
// The start-current graph the benchmarks draw: a star-delta start of a motor with ten measured
// speed points, as an engineer would enter them.

#include "graph/graphdata.h"
#include "motor/motormodel.h"
#include "motor/starter.h"

namespace kelvara::bench {

inline GraphState starDeltaGraph()
{
    const MotorTableTexts rows{{{"600", "150", "40"}, {"590", "155", "35"}, {"580", "160", "33"},
                                {"570", "165", "35"}, {"550", "175", "40"}, {"520", "190", "46"},
                                {"480", "210", "54"}, {"420", "240", "64"}, {"330", "260", "76"},
                                {"200", "220", "90"}}};
    MotorStarting motor;
    calculateMotorTable(MotorRating{}, rows, UnitChoice{}, motor, {});
    GraphState graph;
    graph.GraphSpeedPoints = motor.SpeedPoints;
    graph.StartMethod = kStartStarDelta;
    return graph;
}

} // namespace kelvara::bench
