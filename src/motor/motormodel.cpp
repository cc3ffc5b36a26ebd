#include "motor/motormodel.h"

#include "core/checked.h"
#include "core/errors.h"
#include "core/messagetext.h"
#include "core/numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kelvara {

namespace {

// The working values are doubles: a value that fits the extended range but not a double is an
// overflow when it is stored, not an infinity carried on.
double stored(long double x)
{
    const double d = static_cast<double>(checkedFinite(x));
    if (std::isinf(d))
        throw FloatError(kOverflow);
    return d;
}

int polePairs(int poles)
{
    if (poles < 2 || poles > 12 || poles % 2 != 0)
        throw RangeError(kRangeCheckError);
    return poles / 2;
}

// The line frequency is a 32-bit integer; a longer number is no more valid than a word.
int readFrequency(std::string_view text)
{
    const long long value = readInteger(text);
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        throw ConvertError("'" + messageText(text) + "' is not a valid integer value");
    return static_cast<int>(value);
}

std::string conversionText(long double x)
{
    return resultText(x, 4, 2);
}

std::string percentText(long double x)
{
    return resultText(x, 4, 0) + "%";
}

bool isTorqueUnit(int unit)
{
    return unit >= kUnitPercent && unit <= kUnitLbft;
}

bool isCurrentUnit(int unit)
{
    return unit == kUnitPercent || unit == kUnitAmp;
}

std::vector<UnitConverter> torqueSteps(int from, int to)
{
    if (from == to || !isTorqueUnit(from) || !isTorqueUnit(to))
        return {};
    if (from == kUnitPercent)
        return {to == kUnitNm ? PercentToNm : PercentToLbft};
    const UnitConverter toPercent = from == kUnitNm ? NmToPercent : LbftToPercent;
    if (to == kUnitPercent)
        return {toPercent};
    return {toPercent, to == kUnitNm ? PercentToNm : PercentToLbft};
}

std::vector<UnitConverter> currentSteps(int from, int to)
{
    if (from == to || !isCurrentUnit(from) || !isCurrentUnit(to))
        return {};
    return {to == kUnitAmp ? PercentToAmp : AmpToPercent};
}

// A torque box in per cent of the full-load torque. The text "0" is what an unused row holds;
// it is taken as it stands, so an unused row works even while the full-load torque is 0.
double torquePercent(std::string_view text, int unit, const MotorStarting &state)
{
    if (text == "0")
        return 0.0;
    const double value = stored(readReal(text));
    if (unit == kUnitNm)
        return stored(checkedDiv(value * 100.0L, state.RatedTorque));
    if (unit == kUnitLbft)
        return stored(checkedDiv(value * 100.0L, state.RatedTorque) * kNmPerLbft);
    return value;
}

} // namespace

void CalculateMotorTorque(const MotorRating &rating, MotorStarting &state)
{
    const int pairs = polePairs(rating.poles);
    state.LineFrequency = readFrequency(rating.frequency);
    const double power = stored(readReal(rating.Power));
    const long double torqueTimesFrequency = rating.unit == PowerUnit::Kilowatt
                                                 ? power * 9600.0L
                                                 : power * 9600.0L * kKilowattsPerHorsepower;
    state.RatedTorque =
        stored(checkedDiv(torqueTimesFrequency, state.LineFrequency) * (1.0L / 60.0L));
    state.RatedTorque = stored(static_cast<long double>(state.RatedTorque) * pairs);
    state.RatedCurrent = stored(readReal(rating.fullLoadCurrent));
}

std::string ratedTorqueText(double ratedTorque)
{
    return resultText(ratedTorque, 6, 1) + " NM";
}

std::string PercentToNm(std::string_view text, const MotorStarting &state)
{
    return conversionText(readReal(text) * state.RatedTorque * 0.01L);
}

std::string PercentToLbft(std::string_view text, const MotorStarting &state)
{
    return conversionText(readReal(text) * state.RatedTorque * 0.01L * kLbftPerNm);
}

std::string NmToPercent(std::string_view text, const MotorStarting &state)
{
    return conversionText(checkedDiv(readReal(text) * 100.0L, state.RatedTorque));
}

std::string LbftToPercent(std::string_view text, const MotorStarting &state)
{
    return conversionText(checkedDiv(readReal(text) * 100.0L, state.RatedTorque) * kNmPerLbft);
}

std::string PercentToAmp(std::string_view text, const MotorStarting &state)
{
    return conversionText(state.RatedCurrent * readReal(text) * 0.01L);
}

std::string AmpToPercent(std::string_view text, const MotorStarting &state)
{
    return conversionText(checkedDiv(readReal(text) * 100.0L, state.RatedCurrent));
}

std::vector<UnitChange> pendingUnitChanges(const UnitChoice &units, const MotorStarting &state)
{
    std::vector<UnitChange> changes;
    const auto add = [&changes](CurveColumn column, std::vector<UnitConverter> steps) {
        if (!steps.empty())
            changes.push_back({column, std::move(steps)});
    };
    add(CurveColumn::LoadTorque, torqueSteps(state.LastLoadTorqueUnits, units.loadTorque));
    add(CurveColumn::MotorTorque, torqueSteps(state.LastMotorTorqueUnits, units.motorTorque));
    add(CurveColumn::MotorCurrent, currentSteps(state.LastCurrentUnits, units.current));
    return changes;
}

void rememberUnits(const UnitChoice &units, MotorStarting &state)
{
    state.LastMotorTorqueUnits = units.motorTorque;
    state.LastLoadTorqueUnits = units.loadTorque;
    state.LastCurrentUnits = units.current;
}

SpeedPointResult CalculateSpeedPoint(const CurveRowTexts &texts, const UnitChoice &units, int row,
                                     MotorStarting &state)
{
    if (row < 0 || row >= kCurveRowCount)
        throw RangeError(kRangeCheckError);

    double current = stored(readReal(texts.MotorCurrent));
    if (units.current == kUnitAmp)
        current = stored(checkedDiv(current * 100.0L, state.RatedCurrent));
    const double motorTorque = torquePercent(texts.MotorTorque, units.motorTorque, state);
    const double loadTorque = torquePercent(texts.LoadTorque, units.loadTorque, state);

    // A row the motor has no torque for shows what an unused row shows, never an earlier result.
    SpeedPointResult result{"0", "0", false};
    double startCurrent = 0.0;
    double startVolt = 0.0;
    if (motorTorque > 0.0) {
        // Current falls with the voltage and torque with its square: at the fraction
        // √(load / motor torque) of full voltage the motor just develops the load torque.
        startCurrent = stored(current * checkedSqrt(checkedDiv(loadTorque, motorTorque)));
        result.startCurrentText = percentText(startCurrent);
        // With no motor current the ratio is 0/0; such a row needs nothing and is not red.
        if (current != 0.0)
            result.red = checkedDiv(startCurrent * 100.0L, current) > 100.0L;
        if (current > 0.0) {
            startVolt = stored(checkedDiv(startCurrent * 100.0L, current));
            result.startVoltText = percentText(startVolt);
        } else {
            result.startVoltText = "0%";
        }
    }

    state.SpeedPoints[static_cast<std::size_t>(row)] = {
        10.0 * row, current, motorTorque, loadTorque, startCurrent, startVolt};
    return result;
}

namespace {

// The largest value of one field over the ten speed points, or 0 when none is above 0.
double largestOverRows(const TSpeedPoints &points, double TSpeedPoint::*field)
{
    double largest = 0.0;
    for (int i = 0; i < kCurveRowCount; ++i)
        largest = std::max(largest, points[static_cast<std::size_t>(i)].*field);
    return largest;
}

} // namespace

double FindStartCurrent(const TSpeedPoints &points)
{
    // All ten points: a soft starter set below the need at 90 % speed stalls the motor there.
    return largestOverRows(points, &TSpeedPoint::MinStartCurrent);
}

double FindStartVolt(const TSpeedPoints &points)
{
    return largestOverRows(points, &TSpeedPoint::MinStartVolt);
}

StarterLines FindStarters(const TSpeedPoints &points)
{
    return suitableStarters(stored(FindStartCurrent(points) * 1.05L),
                            stored(FindStartVolt(points) * 1.05L));
}

StarterLines suitableStarters(double softStarterSetting, double startVolt)
{
    StarterLines lines;
    if (startVolt > 100.0)
        lines.softStarter = {"Constant Current Soft Starter not suitable", true};
    else
        lines.softStarter = {"Constant Current Soft Starter at " + percentText(softStarterSetting),
                             false};

    // A star-connected winding sees 1/√3 of the line voltage.
    if (startVolt < 58.0)
        lines.starDelta = {"Star / Delta (Wye / Delta) starter", false};
    else
        lines.starDelta = {"Star / Delta (Wye / Delta) starter not suitable", true};

    const int tap = startVolt < 50.0 ? 50 : startVolt < 66.0 ? 66 : startVolt < 80.0 ? 80 : 100;
    if (tap < 100)
        lines.autoTransformer = {"Auto Transformer on the " + percentText(tap) + " tap", false};
    else
        lines.autoTransformer = {"Autotransformer not suitable", true};
    return lines;
}

MotorRowResult calculateMotorRow(const MotorRating &rating, const CurveRowTexts &texts,
                                 const UnitChoice &units, int row, MotorStarting &state)
{
    return MotorRowResult::compute(
        [&] {
            CalculateMotorTorque(rating, state);
            return ratedTorqueText(state.RatedTorque);
        },
        [&] { return CalculateSpeedPoint(texts, units, row, state); },
        [&] { return FindStarters(state.SpeedPoints); });
}

void showMotorRow(const MotorRowResult &result, int row, const MotorRowView &view)
{
    result.show(
        [&view](const std::string &torque) {
            if (view.torque)
                view.torque(torque);
        },
        [&view, row](const SpeedPointResult &point) {
            if (view.row)
                view.row(row, point);
        },
        [&view](const StarterLines &lines) {
            if (view.starters)
                view.starters(lines);
        });
}

void calculateMotorTable(const MotorRating &rating, const MotorTableTexts &rows,
                         const UnitChoice &units, MotorStarting &state, const MotorRowView &view)
{
    for (int row = 0; row < kCurveRowCount; ++row)
        showMotorRow(
            calculateMotorRow(rating, rows[static_cast<std::size_t>(row)], units, row, state), row,
            view);
}

} // namespace kelvara
