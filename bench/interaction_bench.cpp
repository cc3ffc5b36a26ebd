// What one user action costs in the core: a keystroke in a numeric field, each window's whole
// calculation, the start-current graph's numbers (its picture: graph_bench.cpp) and the starting
// study. Run with
// scripts/bench.

#include "benchgraph.h"
#include "busbar/busbarmodel.h"
#include "cable/cablemodel.h"
#include "convert/conversionmodel.h"
#include "graph/graphdata.h"
#include "motor/motormodel.h"
#include "numedit/numbereditmodel.h"
#include "powerfactor/powerfactormodel.h"
#include "study/startingstudy.h"

#include <benchmark/benchmark.h>

namespace kelvara {
namespace {

// Typing one digit into a field that shows 1,234.50: the key filter, the parse back into Value,
// the reformatting with grouping and the caret's new place.
void Keystroke(benchmark::State &state)
{
    NumberEditHost host;
    NumberEditModel field(host);
    NumberEditSettings settings;
    settings.value = 1234.5L;
    field.load(settings);
    field.focusEntry();
    for (auto _ : state) {
        field.setSelection(1, 0);
        field.characterKey('7');
        field.setSelection(1, 0);
        field.characterKey(8); // Backspace takes it out again, so every round types the same key
        benchmark::DoNotOptimize(field.value());
    }
}
BENCHMARK(Keystroke);

void BusbarRating(benchmark::State &state)
{
    const BusbarFields fields{12.0L, 3.0L, 45.0L, true, true};
    for (auto _ : state)
        benchmark::DoNotOptimize(calculateBusbarRating(fields));
}
BENCHMARK(BusbarRating);

void BusbarDissipation(benchmark::State &state)
{
    const BusbarRunFields fields{{12.0L, 3.0L, 45.0L, true, true}, 10.0L, 120.0L};
    for (auto _ : state)
        benchmark::DoNotOptimize(calculateBusbarDissipation(fields));
}
BENCHMARK(BusbarDissipation);

void BusbarVoltageDrop(benchmark::State &state)
{
    const BusbarRunFields fields{{12.0L, 3.0L, 45.0L, true, true}, 10.0L, 120.0L,
                                 Circuit::ThreePhase};
    for (auto _ : state)
        benchmark::DoNotOptimize(calculateBusbarVoltageDrop(fields));
}
BENCHMARK(BusbarVoltageDrop);

void CableRating(benchmark::State &state)
{
    const CableRatingChoice choice{10, AmbientChoice::Celsius30, Installation::Enclosed};
    for (auto _ : state)
        benchmark::DoNotOptimize(calculateCableRating(choice));
}
BENCHMARK(CableRating);

void CableVoltDrop(benchmark::State &state)
{
    const CableVoltDropFields fields{10, 50.0L, 32.0L, Circuit::ThreePhase};
    for (auto _ : state)
        benchmark::DoNotOptimize(calculateCableVoltDrop(fields));
}
BENCHMARK(CableVoltDrop);

void PowerFactorMethods(benchmark::State &state)
{
    const Method1Fields method1{10.0L, 400.0L};
    const Method2Fields method2{100.0L, 89.0L, 0.75L};
    for (auto _ : state) {
        benchmark::DoNotOptimize(calculateMethod1(method1));
        benchmark::DoNotOptimize(calculateMethod2(method2));
    }
}
BENCHMARK(PowerFactorMethods);

void Conversion(benchmark::State &state)
{
    const ConversionFields fields{1.0L, 0, 1};
    for (auto _ : state)
        benchmark::DoNotOptimize(calculateConversion(torqueUnits(), fields));
}
BENCHMARK(Conversion);

// The motor-starting window's full recalculation with its initial data, as the window makes it
// when no unit list changed: the full-load torque, no unit to convert, the units remembered,
// then the row handler for each of the ten rows (the full-load torque, the speed point and the
// starter lines, each time), every part handed to a view as the window's boxes would be.
void MotorStartingRecalculation(benchmark::State &state)
{
    const MotorRating rating;
    const UnitChoice units;
    MotorTableTexts rows{};
    rows[0] = {"600", "150", "40"};
    std::size_t shown = 0;
    const MotorRowView view{
        [&shown](const std::string &torque) { shown += torque.size(); },
        [&shown](int, const SpeedPointResult &result) { shown += result.startCurrentText.size(); },
        [&shown](const StarterLines &lines) { shown += lines.softStarter.text.size(); }};
    for (auto _ : state) {
        MotorStarting motor;
        CalculateMotorTorque(rating, motor);
        benchmark::DoNotOptimize(pendingUnitChanges(units, motor));
        rememberUnits(units, motor);
        calculateMotorTable(rating, rows, units, motor, view);
        benchmark::DoNotOptimize(motor);
    }
    benchmark::DoNotOptimize(shown);
}
BENCHMARK(MotorStartingRecalculation);

// The graph's numbers for a star-delta start: the splines through the ten points, 90 samples,
// the starter model with its changeover.
void GraphData(benchmark::State &state)
{
    const GraphState graph = bench::starDeltaGraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(computeGraphData(graph));
}
BENCHMARK(GraphData);

// The starting study of the graph's motor: every starter from 0 % to 90 % speed in the nominal
// and the worst case, the lowest voltage each starts from, the verdicts and the recommendation,
// as the study window and kelvara-calc study compute it.
StudyMotor benchStudyMotor()
{
    StudyMotor motor;
    motor.SpeedPoints = bench::starDeltaGraph().GraphSpeedPoints;
    motor.RatedTorque = 240.0;
    motor.RatedCurrent = 68.0;
    motor.LineFrequency = 50.0;
    motor.poles = 4;
    return motor;
}

void StartingStudyAllStarters(benchmark::State &state)
{
    const StudyMotor motor = benchStudyMotor();
    const StudyInputs inputs{3.0, 15.0, 8.0, 15.0};
    for (auto _ : state)
        benchmark::DoNotOptimize(runStartingStudy(motor, inputs));
}
BENCHMARK(StartingStudyAllStarters);

// The same with the supply as transformer and cable and the rated speed: every start runs on to
// running speed on the continued curves.
void StartingStudyToRunningSpeed(benchmark::State &state)
{
    const StudyMotor motor = benchStudyMotor();
    StudyInputs inputs{3.0, 15.0, 8.0, 15.0};
    inputs.supply = StudySupply{.transformerKva = 630.0,
                                .transformerImpedance = 4.5,
                                .supplyVoltage = 400.0,
                                .cableSize = "25 mm",
                                .cableLength = 80.0};
    inputs.ratedSpeed = 1475.0;
    inputs.relayClass = RelayClass::Class10;
    for (auto _ : state)
        benchmark::DoNotOptimize(runStartingStudy(motor, inputs));
}
BENCHMARK(StartingStudyToRunningSpeed);

} // namespace
} // namespace kelvara

BENCHMARK_MAIN();
