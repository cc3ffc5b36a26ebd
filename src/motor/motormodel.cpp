/*
 * Turns the motor window's typed boxes into the starting calculation and its texts.
 * CalculateMotorTorque fills the shared MotorStarting with rated torque and current.
 * CalculateSpeedPoint reads one row in per cent of those, stores its speed point and returns its
 * start current and voltage. FindStarters judges each starter by the largest needs over all ten
 * points. calculateMotorRow runs these steps for one row; while texts are being typed, it records
 * boxes that only begin a number and shows a waiting row instead of failing.
 */
#include "motor/motormodel.h"

#include "core/checked.h"
#include "core/errors.h"
#include "core/messagetext.h"
#include "core/numbertext.h"
#include "motor/starter.h"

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
    // checkedFinite handles the extended value; the infinity test catches what only the narrowing
    // to double makes infinite.
    const double d = static_cast<double>(checkedFinite(x));
    if (std::isinf(d))
        throw FloatError(kOverflow);
    return d;
}

int polePairs(int poles)
{
    // Only even counts from 2 to 12 pass: 4 poles give 2 pairs and 6 give 3. Anything else is the
    // same range error as a row out of range.
    if (poles < 2 || poles > 12 || poles % 2 != 0)
        throw RangeError(kRangeCheckError);
    return poles / 2;
}

// The line frequency is a 32-bit integer; a longer number is no more valid than a word.
int readFrequency(std::string_view text)
{
    // Example: "99999999999" reads as an integer but lies beyond 32 bits, so it gets the message a
    // word would.
    const long long value = readInteger(text);
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        throw ConvertError("'" + shortMessageText(text) + "' is not a valid integer value");
    return static_cast<int>(value);
}

std::string conversionText(long double x)
{
    return resultText(x, 4, 2);
}

std::string percentText(long double x)
{
    // Box text has no blank before "%" ("310%"), unlike percentWords, which writes "310 %" for
    // sentences.
    return resultText(x, 4, 0) + "%";
}

std::string speedWords(int row)
{
    return std::to_string(10 * row) + " %";
}

std::string voltWords(double percent)
{
    return resultText(percent, 4, 1) + " %";
}

// "the DOL current at 20 % ('1e')", "the power (empty)".
std::string pendingWords(const PendingEntry &entry)
{
    return "the " + entry.box
           + (entry.text.empty() ? std::string(" (empty)")
                                 : " ('" + shortMessageText(entry.text) + "')");
}

// One box as the entry rules meet it.
struct BoxText {
    std::string box;
    std::string_view text;
    bool integer = false;
};

bool isNumber(const BoxText &b)
{
    // The frequency is the one integer box; it counts as a number only when readInteger accepts
    // it, a real box when convertReal does.
    if (b.integer) {
        try {
            readInteger(b.text);
            return true;
        } catch (const ConvertError &) {
            return false;
        }
    }
    return convertReal(b.text).has_value();
}

bool isBeginning(const BoxText &b)
{
    // A beginning is a text that more typing could still make a number, such as "1e"; which texts
    // count is left to the number readers.
    return b.integer ? isIntegerBeginning(b.text) : isRealBeginning(b.text);
}

// Raises the message of the first box whose text can never become a number.
void refuseNeverNumbers(const std::vector<BoxText> &boxes)
{
    // A hopeless text is handed to the reader only for the message it raises; boxes that are
    // numbers or beginnings are passed over.
    for (const BoxText &b : boxes) {
        if (isNumber(b) || isBeginning(b))
            continue;
        if (b.integer)
            readInteger(b.text);
        readReal(b.text);
    }
}

// The first box that holds a beginning, once every box that can never be a number has raised
// its message; nothing is raised when no box holds a beginning, unless `refuseAlways`.
std::optional<PendingEntry> firstPending(const std::vector<BoxText> &boxes, bool refuseAlways)
{
    // When a beginning exists, every box is first checked for hopeless texts, so with "12", "1e"
    // and "abc" it is "abc" that raises, though "1e" comes earlier. With no beginning and
    // refuseAlways false, hopeless texts are left for the calculation to raise.
    const auto pending = std::find_if(boxes.begin(), boxes.end(), [](const BoxText &b) {
        return !isNumber(b) && isBeginning(b);
    });
    if (pending == boxes.end() && !refuseAlways)
        return std::nullopt;
    refuseNeverNumbers(boxes);
    if (pending == boxes.end())
        return std::nullopt;
    return PendingEntry{pending->box, std::string(pending->text)};
}

std::vector<BoxText> ratingBoxes(const MotorRating &rating)
{
    // The frequency reads as an integer, power and current as reals. Their order here is the order
    // in which the first pending box is picked.
    return {{"line frequency", rating.frequency, true},
            {"power", rating.Power},
            {"full-load current", rating.fullLoadCurrent}};
}

std::vector<BoxText> rowBoxes(const CurveRowTexts &texts, int row)
{
    const std::string at = " at " + speedWords(row);
    return {{"DOL current" + at, texts.MotorCurrent},
            {"DOL torque" + at, texts.MotorTorque},
            {"load torque" + at, texts.LoadTorque}};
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
    // Conversions run through per cent: N·m to lbf·ft goes from N·m to per cent, then from per
    // cent to lbf·ft, each a step over the box texts. Units that are equal or unknown give no
    // steps.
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
    // With two units, a change is one step.
    return {to == kUnitAmp ? PercentToAmp : AmpToPercent};
}

// A torque box in per cent of the full-load torque. The text "0" is what an unused row holds;
// it is taken as it stands, so an unused row works even while the full-load torque is 0.
double torquePercent(std::string_view text, int unit, const MotorStarting &state)
{
    if (text == "0")
        return 0.0;
    const double value = stored(readReal(text));
    // Example: 50 N·m at a rated torque of 200 N·m is 25 %. For lbf·ft, the value is first taken
    // as if in N·m and then multiplied by kNmPerLbft.
    if (unit == kUnitNm)
        return stored(checkedDiv(value * 100.0L, state.RatedTorque));
    if (unit == kUnitLbft)
        return stored(checkedDiv(value * 100.0L, state.RatedTorque) * kNmPerLbft);
    return value;
}

} // namespace

void CalculateMotorTorque(const MotorRating &rating, MotorStarting &state)
{
    // Pole pairs and frequency are checked before the power is read, so a bad pole count or
    // frequency is reported first. The frequency is stored in the state as soon as it reads.
    const int pairs = polePairs(rating.poles);
    state.LineFrequency = readFrequency(rating.frequency);
    const double power = stored(readReal(rating.Power));
    // Example: 10 kW at 50 Hz with 4 poles: 10 × 9600 = 96000, / 50 = 1920, / 60 = 32, × 2 pairs =
    // 64 N·m. Horsepower is first scaled by kKilowattsPerHorsepower.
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
    // Written with the " NM" spelling of the torque unit list.
    return resultText(ratedTorque, 6, 1) + " NM";
}

std::string PercentToNm(std::string_view text, const MotorStarting &state)
{
    // Example: "150" per cent at a rated torque of 64 N·m gives 96, and NmToPercent turns 96 back
    // into 150.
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
    // Example: "600" per cent of a 20 A full-load current gives 120 A.
    return conversionText(state.RatedCurrent * readReal(text) * 0.01L);
}

std::string AmpToPercent(std::string_view text, const MotorStarting &state)
{
    return conversionText(checkedDiv(readReal(text) * 100.0L, state.RatedCurrent));
}

std::vector<UnitChange> pendingUnitChanges(const UnitChoice &units, const MotorStarting &state)
{
    // Compares the units last remembered in the state with the lists' choices and returns one
    // change for each column whose unit moved, load torque first. The state is not updated here:
    // once the boxes are converted, rememberUnits must be called, or the next call converts the
    // same boxes again.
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

    // A current in amperes becomes per cent of the rated current: 120 A at a full load of 20 A is
    // 600 %.
    double current = stored(readReal(texts.MotorCurrent));
    if (units.current == kUnitAmp)
        current = stored(checkedDiv(current * 100.0L, state.RatedCurrent));
    const double motorTorque = torquePercent(texts.MotorTorque, units.motorTorque, state);
    const double loadTorque = torquePercent(texts.LoadTorque, units.loadTorque, state);

    // A row the motor has no torque for shows what an unused row shows, never an earlier result.
    SpeedPointResult result{"0", "0", false};
    const std::string noTorque =
        "no result: the motor develops no torque at " + speedWords(row) + " speed";
    result.startCurrentReason = noTorque;
    result.startVoltReason = noTorque;
    double startCurrent = 0.0;
    double startVolt = 0.0;
    if (motorTorque > 0.0) {
        // Current falls with the voltage and torque with its square: at the fraction
        // √(load / motor torque) of full voltage the motor just develops the load torque.
        startCurrent = stored(current * checkedSqrt(checkedDiv(loadTorque, motorTorque)));
        // Example: a 600 % current with load torque 36 % and motor torque 144 % gives 600 × √0.25
        // = 300 %, and a start voltage of 300 × 100 / 600 = 50 %.
        result.startCurrentText = percentText(startCurrent);
        // With no motor current the ratio is 0/0; such a row needs nothing and is not red.
        if (current != 0.0)
            result.red = checkedDiv(startCurrent * 100.0L, current) > 100.0L;
        // The ratio above exceeds 100 % just when load torque exceeds motor torque. A negative
        // current leaves the start voltage at 0, with the text "0%".
        if (current > 0.0) {
            startVolt = stored(checkedDiv(startCurrent * 100.0L, current));
            result.startVoltText = percentText(startVolt);
        } else {
            result.startVoltText = "0%";
        }
        // Example: 300 % of a 20 A full-load current is 60 A.
        result.startCurrentAmps = stored(startCurrent * 0.01L * state.RatedCurrent);
        result.startCurrentReason = percentWords(startCurrent) + ": "
                                    + ampereWords(result.startCurrentAmps) + " at "
                                    + ampereWords(state.RatedCurrent) + " full-load current";
        result.startVoltReason =
            current > 0.0 ? percentWords(startVolt) + " of rated voltage develops the load torque at "
                                + speedWords(row) + " speed"
                          : "0 %: the motor draws no current at " + speedWords(row) + " speed";
        if (result.red) {
            result.startCurrentReason += std::string("; ") + kRedRowReason;
            result.startVoltReason += std::string("; ") + kRedRowReason;
        }
    }

    // The point is stored even for a row without torque, with start current and voltage 0, so that
    // row never raises the starter search over the rows.
    state.SpeedPoints[static_cast<std::size_t>(row)] = {
        10.0 * row, current, motorTorque, loadTorque, startCurrent, startVolt};
    return result;
}

namespace {

// The largest value of one field over the ten speed points, or 0 when none is above 0.
double largestOverRows(const TSpeedPoints &points, double TSpeedPoint::*field)
{
    // Starting from 0 means negative values never count, and ten points at 0 give 0.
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

StarterLines FindStarters(const TSpeedPoints &points, std::optional<double> ratedCurrent)
{
    // Both needs get a 5 % margin: a largest start current of 300 % becomes a setting of 315 %,
    // and a voltage of 50 % becomes 52.5 %.
    return suitableStarters(stored(FindStartCurrent(points) * 1.05L),
                            stored(FindStartVolt(points) * 1.05L), ratedCurrent);
}

StarterLines suitableStarters(double softStarterSetting, double startVolt,
                              std::optional<double> ratedCurrent)
{
    StarterLines lines;
    const std::string needs = "needs " + voltWords(startVolt) + " voltage";
    // The ampere figure joins the reason only when a rated current is given.
    if (ratedCurrent)
        lines.softStarterAmps = stored(softStarterSetting * 0.01L * *ratedCurrent);
    // Above 100 % voltage no soft starter is offered; at exactly 100 % it still is.
    if (startVolt > 100.0) {
        lines.softStarter = {"Constant Current Soft Starter not suitable", true,
                             "not suitable: " + needs
                                 + ", more than the full voltage a soft starter can give"};
    } else {
        std::string reason = "setting " + percentWords(softStarterSetting);
        if (lines.softStarterAmps)
            reason += " = " + ampereWords(*lines.softStarterAmps);
        reason += ": the largest start current needed, with a 5 % margin";
        lines.softStarter = {"Constant Current Soft Starter at " + percentText(softStarterSetting),
                             false, reason};
    }

    // A star-connected winding sees 1/√3 of the line voltage.
    const std::string starDeltaGives = ", a star/delta starter gives 58 %";
    // Only strictly below kStarDeltaVoltage; at that voltage the star/delta starter is not
    // suitable.
    if (startVolt < kStarDeltaVoltage)
        lines.starDelta = {"Star / Delta (Wye / Delta) starter", false,
                           "suitable: " + needs + starDeltaGives};
    else
        lines.starDelta = {"Star / Delta (Wye / Delta) starter not suitable", true,
                           "not suitable: " + needs + starDeltaGives};

    if (const std::optional<Starter> chosen = autotransformerFor(startVolt)) {
        // The tap's reduced voltage is cut to a whole number for the texts.
        const int tap = static_cast<int>(chosen->reducedVoltage());
        lines.autoTransformer = {"Auto Transformer on the " + percentText(tap) + " tap", false,
                                 "suitable: " + needs + ", the " + std::to_string(tap)
                                     + " % tap is the lowest above it"};
    } else
        lines.autoTransformer = {"Autotransformer not suitable", true,
                                 "not suitable: " + needs + ", the highest tap gives 80 %"};
    return lines;
}

std::string starterLineWords(const std::string &text, const std::string &reason)
{
    // Example: the text "Autotransformer not suitable" with the reason "not suitable: needs …"
    // gives "Autotransformer not suitable: needs …", so the verdict is not said twice. An empty
    // reason reads "no verdict yet", and a text that is empty or all blanks leaves the reason
    // alone.
    static const std::string verdict = "not suitable";
    std::string why = reason.empty() ? std::string("no verdict yet") : reason;
    if (text.ends_with(verdict) && why.starts_with(verdict)) {
        why.erase(0, verdict.size());
        if (why.starts_with(": "))
            why.erase(0, 2);
    }
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == ' ')
        trimmed.pop_back();
    if (trimmed.empty())
        return why;
    return why.empty() ? trimmed : trimmed + ": " + why;
}

std::string waitingText(const std::vector<PendingEntry> &waitingFor)
{
    if (waitingFor.empty())
        return {};
    // Entries are joined as in "A, B and C"; two give "A and B".
    std::string text = "Waiting for ";
    for (std::size_t i = 0; i < waitingFor.size(); ++i) {
        if (i > 0)
            text += i + 1 == waitingFor.size() ? " and " : ", ";
        text += pendingWords(waitingFor[i]);
    }
    return text + ", still being typed: the lines are from the rows as last calculated.";
}

std::string pendingReason(const PendingEntry &entry)
{
    return "no result yet: " + pendingWords(entry) + " is still being typed";
}

std::string percentWords(double percent)
{
    return resultText(percent, 4, 0) + " %";
}

std::string ampereWords(double amperes)
{
    return plainText(amperes, 3) + " A";
}

std::optional<PendingEntry> pendingRatingEntry(const MotorRating &rating)
{
    return firstPending(ratingBoxes(rating), false);
}

std::optional<PendingEntry> pendingRowEntry(const CurveRowTexts &texts, int row)
{
    return firstPending(rowBoxes(texts, row), false);
}

namespace {

// A row that shows no result while `entry` is being typed.
SpeedPointResult waitingResult(const PendingEntry &entry)
{
    // Empty texts rather than "0" tell a waiting row apart from an unused one.
    SpeedPointResult result{"", "", false};
    result.startCurrentReason = result.startVoltReason = pendingReason(entry);
    result.waiting = true;
    return result;
}

std::vector<PendingEntry> waitedFor(const MotorStarting &state)
{
    // The rating entry comes first. A row waiting only on the rating holds that same entry, so
    // duplicates are dropped and it is named once.
    std::vector<PendingEntry> entries;
    const auto add = [&entries](const std::optional<PendingEntry> &entry) {
        if (entry && std::find(entries.begin(), entries.end(), *entry) == entries.end())
            entries.push_back(*entry);
    };
    add(state.PendingRating);
    for (const std::optional<PendingEntry> &entry : state.PendingRows)
        add(entry);
    return entries;
}

} // namespace

MotorRowResult calculateMotorRow(const MotorRating &rating, const CurveRowTexts &texts,
                                 const UnitChoice &units, int row, MotorStarting &state,
                                 EntryTexts entries)
{
    // The three steps share the state: the row step reads PendingRating as the rating step leaves
    // it, and the starter step reads the speed points the rows have stored. In Typed mode, a box
    // still being typed makes its step wait instead of raising; otherwise every text must read as
    // a number.
    const bool typed = entries == EntryTexts::Typed;
    return MotorRowResult::compute(
        [&] {
            if (typed) {
                state.PendingRating = pendingRatingEntry(rating);
                if (state.PendingRating)
                    return std::string();
            }
            CalculateMotorTorque(rating, state);
            state.PendingRating.reset();
            return ratedTorqueText(state.RatedTorque);
        },
        [&] {
            if (typed) {
                if (row < 0 || row >= kCurveRowCount)
                    throw RangeError(kRangeCheckError);
                // A text that can never be a number fails even while the rating is being typed.
                std::optional<PendingEntry> pending =
                    firstPending(rowBoxes(texts, row), state.PendingRating.has_value());
                if (!pending)
                    pending = state.PendingRating;
                // The entry is recorded before returning so waitedFor can name the row's box; a
                // row that calculates clears its entry.
                state.PendingRows[static_cast<std::size_t>(row)] = pending;
                if (pending)
                    return waitingResult(*pending);
            }
            SpeedPointResult result = CalculateSpeedPoint(texts, units, row, state);
            state.PendingRows[static_cast<std::size_t>(row)].reset();
            return result;
        },
        [&] {
            // Rows still waiting keep their earlier speed points, so the lines may rest on those;
            // waitingFor is what the text names.
            StarterLines lines = FindStarters(state.SpeedPoints, state.RatedCurrent);
            if (typed)
                lines.waitingFor = waitedFor(state);
            return lines;
        });
}

void showMotorRow(const MotorRowResult &result, int row, const MotorRowView &view)
{
    // A view callback left empty is skipped, so a view may take only some of the three results.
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
                         const UnitChoice &units, MotorStarting &state, const MotorRowView &view,
                         EntryTexts entries)
{
    // Rows run from 0 % to 90 % speed, and each row redoes the starter lines, so the lines shown
    // last cover all ten rows.
    for (int row = 0; row < kCurveRowCount; ++row)
        showMotorRow(calculateMotorRow(rating, rows[static_cast<std::size_t>(row)], units, row,
                                       state, entries),
                     row, view);
}

} // namespace kelvara
