#include "motor/curvecsv.h"

#include "core/csvtext.h"
#include "core/errors.h"
#include "core/fileio.h"
#include "core/numbertext.h"
#include "core/spline.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace kelvara {
namespace {

constexpr int kBoxTextLength = 7;
// The largest magnitude a box of seven characters holds without an exponent.
constexpr double kValueLimit = 9999999.0;
constexpr double kLastWindowSpeed = 10.0 * (kCurveRowCount - 1);

constexpr const char *kExampleHeadings = "Speed (%),Current (A),Motor torque (N\u00b7m),"
                                         "Load torque (N\u00b7m)";

enum class Quantity { Speed, Current, MotorTorque, LoadTorque, Result };

// A heading's name, as the messages and a written table spell it.
const char *quantityName(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Speed:
        return "Speed";
    case Quantity::Current:
        return "Current";
    case Quantity::MotorTorque:
        return "Motor torque";
    case Quantity::LoadTorque:
        return "Load torque";
    case Quantity::Result:
        break;
    }
    return "Result";
}

constexpr std::array<const char *, 2> kCurrentUnitLabels{"%", "A"};
constexpr std::array<const char *, 3> kTorqueUnitLabels{"%", "N\u00b7m", "lbf\u00b7ft"};

// Lower-case ASCII letters, and without blanks and the marks written between the parts of a
// name or a unit ("DOL-current", "N·m", "lbf.ft", "N m").
std::string folded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '.' || c == '-' || c == '_' || c == '*')
            continue;
        if (text.substr(i).starts_with("\u00b7")) { // middle dot
            i += 1;
            continue;
        }
        if (text.substr(i).starts_with("\u22c5")) { // dot operator
            i += 2;
            continue;
        }
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

bool oneOf(const std::string &folded, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const char *name) { return folded == name; });
}

std::optional<Quantity> quantityOf(const std::string &name)
{
    if (oneOf(name, {"speed", "motorspeed", "rotorspeed", "n"}))
        return Quantity::Speed;
    if (oneOf(name, {"current", "motorcurrent", "dolcurrent", "linecurrent", "statorcurrent", "i"}))
        return Quantity::Current;
    if (oneOf(name, {"motortorque", "doltorque", "torque", "t"}))
        return Quantity::MotorTorque;
    if (oneOf(name, {"loadtorque", "load", "tl", "tload"}))
        return Quantity::LoadTorque;
    if (oneOf(name,
              {"minimumstartcurrent", "minimumstartvoltage", "minstartcurrent", "minstartvoltage"}))
        return Quantity::Result;
    return std::nullopt;
}

// The unit's index in its list, or nullopt when the list has no such unit.
std::optional<int> unitOf(Quantity quantity, const std::string &unit)
{
    if (unit.starts_with("%") || oneOf(unit, {"percent", "pct"}))
        return kUnitPercent;
    if (quantity == Quantity::Current && oneOf(unit, {"a", "amp", "amps", "ampere", "amperes"}))
        return kUnitAmp;
    if (quantity == Quantity::MotorTorque || quantity == Quantity::LoadTorque) {
        if (oneOf(unit, {"nm", "newtonmetre", "newtonmetres", "newtonmeter", "newtonmeters"}))
            return kUnitNm;
        if (oneOf(unit, {"lbfft", "lbft", "ftlbf", "ftlb"}))
            return kUnitLbft;
    }
    return std::nullopt;
}

const char *unitChoices(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Speed:
        return "%";
    case Quantity::Current:
        return "% or A";
    default:
        return "%, N\u00b7m or lbf\u00b7ft";
    }
}

struct Column {
    Quantity quantity;
    int unit = kUnitPercent;
    std::size_t index = 0; // from 0
};

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A row without the empty values at its end, which some spreadsheets write.
std::vector<std::string> withoutEmptyEnd(std::vector<std::string> values)
{
    while (!values.empty() && trimmed(values.back()).empty())
        values.pop_back();
    return values;
}

class TableReader {
public:
    TableReader(std::string_view fileName, char separator)
        : fileName_(fileName)
        , separator_(separator)
    {
    }

    [[noreturn]] void fail(int line, std::size_t index, const std::string &what) const
    {
        throw FileContentError(csvPlace(fileName_, line, static_cast<int>(index) + 1) + what);
    }
    [[noreturn]] void failLine(int line, const std::string &what) const
    {
        throw FileContentError(csvPlace(fileName_, line) + what);
    }

    // The column a heading names: "Motor torque (N·m)", "Speed [%]", "Speed %".
    Column heading(int line, std::size_t index, std::string_view text) const
    {
        const std::string_view heading = trimmed(text);
        if (heading.empty())
            fail(line, index,
                 "the column has no heading; the first line names every column, "
                 "such as "
                     + std::string(kExampleHeadings) + ".");
        std::string_view name = heading;
        std::string_view unit;
        const char close = heading.back();
        if (close == ')' || close == ']') {
            const std::size_t open = heading.find_last_of(close == ')' ? '(' : '[');
            if (open != std::string_view::npos) {
                name = heading.substr(0, open);
                unit = heading.substr(open + 1, heading.size() - open - 2);
            }
        } else if (close == '%') {
            name = heading.substr(0, heading.size() - 1);
            unit = "%";
        }
        const std::optional<Quantity> quantity = quantityOf(folded(name));
        if (!quantity)
            fail(
                line, index,
                csvQuoted(heading)
                    + " is not a column of the table; its columns are Speed (%), "
                      "Current (% or A), Motor torque (%, N\u00b7m or lbf\u00b7ft) and Load torque "
                      "(%, N\u00b7m or lbf\u00b7ft).");
        Column column{*quantity, kUnitPercent, index};
        if (*quantity == Quantity::Result)
            return column;
        const std::string unitName = folded(unit);
        if (unitName.empty() && *quantity == Quantity::Speed)
            return column;
        const std::optional<int> unitIndex = unitOf(*quantity, unitName);
        if (!unitIndex) {
            const std::string which = unit.empty() ? std::string("has no unit")
                                                   : "has the unit " + csvQuoted(trimmed(unit));
            fail(line, index,
                 csvQuoted(heading) + " " + which + "; " + quantityName(*quantity) + " is in "
                     + unitChoices(*quantity) + ", such as " + quantityName(*quantity) + " ("
                     + (*quantity == Quantity::Current ? "A" : "%") + ").");
        }
        column.unit = *unitIndex;
        return column;
    }

    // The number in a value; "612,5" only where semicolons separate the values.
    double number(int line, std::size_t index, std::string_view text) const
    {
        const bool comma = text.find(',') != std::string_view::npos;
        if (comma && separator_ == ',')
            fail(line, index,
                 csvQuoted(text)
                     + " is not a number: where commas separate the values, the "
                       "decimal mark is \".\".");
        const std::optional<long double> value = convertReal(text, comma ? ',' : '.');
        if (!value || !std::isfinite(*value))
            fail(line, index, csvQuoted(text) + " is not a number.");
        if (std::fabs(*value) > static_cast<long double>(kValueLimit))
            fail(line, index, csvQuoted(text) + " is too large: a box holds -9999999 to 9999999.");
        return static_cast<double>(*value);
    }

private:
    std::string_view fileName_;
    char separator_;
};

// One curve's values at the window's ten speeds: the natural cubic spline through the points.
std::array<double, kCurveRowCount> resample(const std::vector<double> &speeds,
                                            const std::vector<double> &values)
{
    SplineArray X{}, Y{}, XE{}, YE{};
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        X[i + 1] = speeds[i];
        Y[i + 1] = values[i];
    }
    for (int row = 0; row < kCurveRowCount; ++row)
        XE[static_cast<std::size_t>(row) + 1] = 10.0 * row;
    const int status = CubicSplineInterpolate(static_cast<int>(speeds.size()), kCurveRowCount, X, Y,
                                              XE, YE);
    if (status != kSplineOk) // the speeds were checked to rise, two points at least
        throw FileContentError("The curve's speeds do not make a curve.");
    std::array<double, kCurveRowCount> resampled{};
    for (std::size_t row = 0; row < resampled.size(); ++row)
        resampled[row] = YE[row + 1];
    return resampled;
}

std::string rowName(const char *column, std::size_t row)
{
    return std::string(column) + " at " + std::to_string(row * 10) + " %";
}

// The box's number as a table writes it: every digit the number has.
std::string tableValue(const std::string &text, const char *column, std::size_t row)
{
    const std::optional<long double> value = convertReal(text);
    if (!value)
        throw FileContentError("The " + rowName(column, row) + " " + csvQuoted(text)
                               + " is not a number: the table is not written.");
    return plainText(*value);
}

std::string withoutPercent(std::string text)
{
    if (!text.empty() && text.back() == '%')
        text.pop_back();
    return text;
}

const char *unitLabel(int unit, const auto &labels)
{
    return unit >= 0 && unit < static_cast<int>(labels.size())
               ? labels[static_cast<std::size_t>(unit)]
               : labels[kUnitPercent];
}

} // namespace

std::string curveBoxText(double value)
{
    for (int decimals = 2;; --decimals) {
        std::string text = resultText(value, 15, decimals);
        if (text.find('.') != std::string::npos) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.')
                text.pop_back();
        }
        if (text == "-0")
            text = "0";
        if (static_cast<int>(text.size()) <= kBoxTextLength || decimals == 0)
            return text;
    }
}

ImportedCurves readCurveTable(std::string_view bytes, std::string_view fileName)
{
    const CsvTable table = readCsv(csvText(bytes), fileName);
    TableReader reader(fileName, table.separator);
    if (table.rows.empty())
        reader.failLine(1, "the file is empty; its first line names the columns, such as "
                               + std::string(kExampleHeadings) + ".");

    // The headings.
    const CsvRow &header = table.rows.front();
    const std::vector<std::string> headings = withoutEmptyEnd(header.values);
    std::optional<Column> speed;
    std::vector<Column> curves;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const Column column = reader.heading(header.line, i, headings[i]);
        if (column.quantity == Quantity::Result)
            continue;
        const bool again = (column.quantity == Quantity::Speed && speed)
                           || std::any_of(curves.begin(), curves.end(), [&](const Column &c) {
                                  return c.quantity == column.quantity;
                              });
        if (again)
            reader.fail(header.line, i,
                        "a second " + std::string(quantityName(column.quantity)) + " column.");
        if (column.quantity == Quantity::Speed)
            speed = column;
        else
            curves.push_back(column);
    }
    if (!speed)
        reader.failLine(header.line, "no column is headed Speed (%); the first line names the "
                                     "columns, such as "
                                         + std::string(kExampleHeadings) + ".");
    if (curves.empty())
        reader.failLine(header.line, "no column is headed Current, Motor torque or Load torque; "
                                     "the first line names the columns, such as "
                                         + std::string(kExampleHeadings) + ".");

    // The speed points.
    std::vector<double> speeds;
    std::vector<std::vector<double>> values(curves.size());
    int previousLine = 0;
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        const CsvRow &row = table.rows[r];
        const std::vector<std::string> cells = withoutEmptyEnd(row.values);
        if (cells.size() > headings.size())
            reader.fail(row.line, headings.size(),
                        csvQuoted(cells[headings.size()])
                            + " stands in a column without a heading.");
        const auto cell = [&](const Column &column) -> std::string_view {
            const std::string_view text = column.index < cells.size() ? trimmed(cells[column.index])
                                                                      : std::string_view();
            if (text.empty())
                reader.fail(row.line, column.index,
                            "the " + std::string(quantityName(column.quantity))
                                + " value is missing.");
            return text;
        };
        if (speeds.size() == static_cast<std::size_t>(kCurvePointLimit))
            reader.failLine(row.line, "more than " + std::to_string(kCurvePointLimit)
                                          + " speed points; a table holds "
                                          + std::to_string(kCurvePointLimit) + " at most.");

        const std::string_view speedText = cell(*speed);
        const double s = reader.number(row.line, speed->index, speedText);
        if (s < 0.0 || s > 100.0)
            reader.fail(row.line, speed->index,
                        "the speed " + csvQuoted(speedText) + " is outside 0 to 100 %.");
        if (!speeds.empty() && !(s - speeds.back() >= 1e-15))
            reader.fail(row.line, speed->index,
                        "the speed " + csvQuoted(speedText) + " is not above the speed of line "
                            + std::to_string(previousLine)
                            + ": speeds rise from each row to the next.");
        speeds.push_back(s);
        previousLine = row.line;
        for (std::size_t c = 0; c < curves.size(); ++c)
            values[c].push_back(reader.number(row.line, curves[c].index, cell(curves[c])));
    }

    if (speeds.empty())
        reader.failLine(header.line + 1, "no speed points under the headings; a curve needs "
                                         "two at least.");
    const CsvRow &first = table.rows[1];
    const CsvRow &last = table.rows.back();
    if (speeds.size() == 1)
        reader.failLine(first.line, "only one speed point; a curve needs two at least.");
    if (speeds.front() != 0.0)
        reader.fail(first.line, speed->index,
                    "the first speed is " + plainText(speeds.front())
                        + " %; the table begins at 0 %, the window's first row.");
    if (speeds.back() < kLastWindowSpeed)
        reader.fail(last.line, speed->index,
                    "the last speed is " + plainText(speeds.back())
                        + " %; the table reaches 90 % at least, the window's last row.");

    ImportedCurves curvesRead;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        CurveBoxes boxes;
        boxes.unit = curves[c].unit;
        const std::array<double, kCurveRowCount> resampled = resample(speeds, values[c]);
        for (std::size_t row = 0; row < boxes.texts.size(); ++row) {
            // Points close together can make the curve swing far beyond them in between.
            if (!(std::fabs(resampled[row]) <= kValueLimit + 0.5))
                reader.fail(header.line, curves[c].index,
                            "the " + std::string(quantityName(curves[c].quantity)) +
                                " curve through the points swings to " +
                                plainText(resampled[row], 4) + " at " +
                                std::to_string(10 * row) +
                                " %, beyond what a box holds (-9999999 to 9999999); points "
                                "close together make a curve swing.");
            boxes.texts[row] = curveBoxText(resampled[row]);
        }
        switch (curves[c].quantity) {
        case Quantity::Current:
            curvesRead.current = boxes;
            break;
        case Quantity::MotorTorque:
            curvesRead.motorTorque = boxes;
            break;
        default:
            curvesRead.loadTorque = boxes;
            break;
        }
    }
    return curvesRead;
}

ImportedCurves openCurveFile(const std::filesystem::path &path)
{
    const std::vector<std::uint8_t> bytes = readWholeFile(path, kCurveFileSizeLimit);
    return readCurveTable(std::string_view(reinterpret_cast<const char *>(bytes.data()),
                                           bytes.size()),
                          path.string());
}

std::string writeCurveTable(const UnitChoice &units, const CurveTableRows &rows)
{
    std::string table = csvRow({
        "Speed (%)",
        std::string("Current (") + unitLabel(units.current, kCurrentUnitLabels) + ")",
        std::string("Motor torque (") + unitLabel(units.motorTorque, kTorqueUnitLabels) + ")",
        std::string("Load torque (") + unitLabel(units.loadTorque, kTorqueUnitLabels) + ")",
        "Minimum start current (%)",
        "Minimum start voltage (%)",
    });
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const CurveTableRow &r = rows[row];
        table += csvRow({
            std::to_string(10 * row),
            tableValue(r.inputs.MotorCurrent, "DOL current", row),
            tableValue(r.inputs.MotorTorque, "DOL torque", row),
            tableValue(r.inputs.LoadTorque, "load torque", row),
            withoutPercent(r.startCurrent),
            withoutPercent(r.startVolt),
        });
    }
    return table;
}

std::vector<std::string> curveCurrentWarnings(const ImportedCurves &curves,
                                              std::string_view fullLoadCurrent)
{
    std::vector<std::string> warnings;
    if (!curves.current || curves.current->unit != kUnitAmp)
        return warnings;
    const std::optional<long double> rated = convertReal(fullLoadCurrent);
    if (!rated || !std::isfinite(*rated) || *rated <= 0)
        return warnings; // nothing to measure the table against
    std::array<long double, kCurveRowCount> amps{};
    for (std::size_t row = 0; row < amps.size(); ++row) {
        const std::optional<long double> value = convertReal(curves.current->texts[row]);
        if (!value)
            return warnings;
        amps[row] = *value;
    }
    const std::string ratedText = curveBoxText(static_cast<double>(*rated)) + " A";
    const long double lockedPercent = amps.front() / *rated * 100;
    const char *const bound = lockedPercent > kHighestLockedRotorPercent  ? "more than 1,500 %"
                              : lockedPercent < kLowestLockedRotorPercent ? "less than 150 %"
                                                                          : nullptr;
    if (bound)
        warnings.push_back("The curve table's locked-rotor current of "
                           + curveBoxText(static_cast<double>(amps.front())) + " A is "
                           + formatNumber(lockedPercent, 0)
                           + " % of the motor's full-load "
                             "current of "
                           + ratedText + ", " + bound
                           + ": check that the table belongs to this motor.");
    int rising = 0;
    for (std::size_t row = 1; row < amps.size(); ++row)
        rising += amps[row] > amps[row - 1] ? 1 : 0;
    if (2 * rising > static_cast<int>(amps.size()) - 1 && amps.back() > amps.front())
        warnings.push_back("The curve table's current rises with speed over most of its range, "
                           "from "
                           + curveBoxText(static_cast<double>(amps.front())) + " A at 0 % speed to "
                           + curveBoxText(static_cast<double>(amps.back()))
                           + " A at 90 %, where a motor's current falls as it runs up: check "
                             "that the column is the motor's current.");
    return warnings;
}

} // namespace kelvara
