// The starting study on inputs and curves made from any bytes (the motor's figures within what
// the motor-starting window's 48-bit reals hold): either the study refuses them in
// the user's words, or every figure of every row is finite, no text shows "?", "inf" or "nan",
// and each row's verdict agrees with its own figures — a starter that starts reaches 90 % speed
// within the permitted dip and the hot stall limit, and the recommendation is one that starts and
// that the starter lines call suitable.

#include "fuzzcheck.h"

#include "core/errors.h"
#include "study/startingstudy.h"
#include "study/studysheet.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace kelvara::fuzz {
namespace {

// A study input: mostly a value within a plausible range, sometimes any double or an edge value
// (the window's fields hold extended numbers, which may not fit a double), so that the fuzzer
// reaches the study's arithmetic as well as its refusals.
double number(FuzzedDataProvider &bytes, double low, double high)
{
    static constexpr std::array<double, 9> kEdges{
        0.0,
        -0.0,
        -1.0,
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::max(),
        1e-300,
    };
    switch (bytes.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        return bytes.ConsumeFloatingPoint<double>();
    case 1:
        return kEdges[bytes.ConsumeIntegralInRange<std::size_t>(0, kEdges.size() - 1)];
    default:
        return bytes.ConsumeFloatingPointInRange<double>(low, high);
    }
}

// A motor value as the motor-starting window's state can hold it: a 48-bit real, so finite and
// within about 1.7E38 in magnitude, mostly within a plausible range.
double motorNumber(FuzzedDataProvider &bytes, double low, double high)
{
    static constexpr double kLargest = 1.7e38;
    static constexpr std::array<double, 7> kEdges{0.0,       -0.0,    -1.0, kLargest,
                                                  -kLargest, 2.9e-39, 1e-12};
    switch (bytes.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        return bytes.ConsumeFloatingPointInRange<double>(-kLargest, kLargest);
    case 1:
        return kEdges[bytes.ConsumeIntegralInRange<std::size_t>(0, kEdges.size() - 1)];
    default:
        return bytes.ConsumeFloatingPointInRange<double>(low, high);
    }
}

void expectFinite(double x, const std::string &what)
{
    expect(std::isfinite(x), what + " is not finite");
}

void expectPlainText(std::string_view text, const std::string &what)
{
    std::string lower;
    for (const char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    expect(text.find('?') == std::string_view::npos, what + " shows \"?\": " + quoted(text));
    expect(lower.find("inf") == std::string::npos, what + " shows \"inf\": " + quoted(text));
    expect(lower.find("nan") == std::string::npos, what + " shows \"nan\": " + quoted(text));
    expectNoControlCharacter(text, what);
}

void checkRow(const StarterStudy &row, const StudyInputs &inputs)
{
    const std::string name = "row " + quoted(row.name());
    expectFinite(row.time, name + ": time");
    expectFinite(row.peakCurrent, name + ": peak current");
    expectFinite(row.peakCurrentAmps, name + ": peak current in amperes");
    expectFinite(row.largestDip, name + ": largest dip");
    expectFinite(row.heating, name + ": heating");
    expect(row.time >= 0, name + ": a negative time");
    for (const StudyTimePoint &point : row.points) {
        expectFinite(point.time, name + ": a point's time");
        expectFinite(point.speed, name + ": a point's speed");
    }

    const StudyRowTexts texts = studyRowTexts(row);
    for (const std::string *text :
         {&texts.starter, &texts.time, &texts.peakCurrent, &texts.peakAmps, &texts.peakSpeed,
          &texts.dip, &texts.dipSpeed, &texts.heating, &texts.verdict})
        expectPlainText(*text, name + "'s text");

    expect(row.starts == (row.verdict == "starts"),
           name + ": verdict " + quoted(row.verdict) + " disagrees with whether it starts");
    if (row.starts) {
        expect(row.reachesSpeed, name + ": starts without reaching 90 % speed");
        expect(row.largestDip <= inputs.dipLimit, name + ": starts beyond the permitted dip");
        expect(row.heating <= 100.0, name + ": starts beyond the hot stall limit");
    }
}

} // namespace
} // namespace kelvara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kelvara;
    using namespace kelvara::fuzz;
    FuzzedDataProvider bytes(data, size);

    StudyInputs inputs;
    inputs.inertia = number(bytes, 0.001, 1000);
    inputs.hotStallTime = number(bytes, 0.1, 120);
    inputs.faultCurrent = number(bytes, 0.01, 200);
    inputs.dipLimit = number(bytes, 0.1, 99.9);

    StudyMotor motor;
    motor.RatedTorque = motorNumber(bytes, 0.01, 1e5);
    motor.RatedCurrent = motorNumber(bytes, 0.01, 1e4);
    motor.LineFrequency = motorNumber(bytes, 1, 400);
    motor.poles = bytes.ConsumeIntegralInRange<int>(-2, 64);
    for (int row = 0; row < kCurveRowCount; ++row) {
        TSpeedPoint &point = motor.SpeedPoints[static_cast<std::size_t>(row)];
        point.Speed = 10.0 * row; // the window's speeds are fixed
        point.MotorCurrent = motorNumber(bytes, 0, 2000);
        point.MotorTorque = motorNumber(bytes, 0, 500);
        point.LoadTorque = motorNumber(bytes, 0, 300);
        point.MinStartCurrent = motorNumber(bytes, 0, 2000);
        point.MinStartVolt = motorNumber(bytes, 0, 200);
    }

    bool inputsPass = true;
    try {
        checkStudyInputs(inputs);
    } catch (const StudyInputError &error) {
        expectNoControlCharacter(error.what(), "an input's refusal");
        inputsPass = false;
    }

    StartingStudy study;
    try {
        study = runStartingStudy(motor, inputs);
    } catch (const Error &error) {
        expectNoControlCharacter(error.what(), "the study's refusal");
        return 0;
    }
    expect(inputsPass, "the study ran on inputs checkStudyInputs refuses");

    // Only a starter that starts and that the starter lines call suitable may be recommended.
    bool anyCandidate = false;
    for (const StarterStudy &row : study.rows) {
        checkRow(row, inputs);
        anyCandidate = anyCandidate || (row.starts && row.suitable);
    }
    expectPlainText(study.recommendation, "the recommendation");
    if (study.recommended) {
        expect(*study.recommended < study.rows.size(), "the recommendation is no row");
        expect(study.rows[*study.recommended].starts, "the recommended starter does not start");
        expect(study.rows[*study.recommended].suitable,
               "the recommended starter is not suitable by the starter lines");
    } else {
        expect(study.recommendation.find("(starts)") == std::string::npos,
               "the recommendation names a starter that starts as the nearest miss");
    }
    expect(study.recommended.has_value() == anyCandidate,
           "a suitable starter starts but none is recommended, or one is recommended when none "
           "does");
    return 0;
}
