/*
 * Builds the motor-starting window's result sheet from the texts and results the window shows, and
 * picks the starters whose graphs go with it. motorSheet copies the rating into the inputs and the
 * ten rows into a grid whose headings carry each column's unit. It splits the full-load torque
 * label into number and unit, and turns the three starter lines into lines marked failing where
 * they are red. suitableStarters reworks the table's greatest current and voltage with the 5 %
 * margin and keeps direct on line plus each starter that FindStarters leaves unmarked;
 * addStarterGraphs then adds one graph per kept starter.
 */
#include "motor/motorsheet.h"

#include "core/textmatch.h"

#include <cmath>

namespace kelvara {

namespace {

// Index -1, or 3 in the torque list, gives items[0], "%". The index is cast only after it is
// checked to be non-negative, so a negative one cannot wrap into range.
template <std::size_t N>
std::string unitName(const std::array<const char *, N> &items, int index)
{
    // A unit outside its list reads the column as per cent.
    return index >= 0 && static_cast<std::size_t>(index) < N
               ? items[static_cast<std::size_t>(index)]
               : items[0];
}

std::string withUnit(const char *caption, const std::string &unit)
{
    return labelWithUnit(caption, unit);
}

// A per-cent text as the window shows it, "169%", as the number a spreadsheet takes: "169".
std::string percentNumber(const std::string &text)
{
    // Only one trailing '%' is dropped: "169%" gives "169", while "48.00" and "" pass unchanged.
    return !text.empty() && text.back() == '%' ? text.substr(0, text.size() - 1) : text;
}

// A red row: the start needs more than full voltage.
const char *kRedRow = "the load torque exceeds the motor torque at full voltage";
const char *kNotSuitable = "not suitable";

// A red line gets "not suitable" both as its warning and as a failing verdict; any other line gets
// an empty warning and a default Verdict.
SheetRow starterRow(const char *label, const StarterLine &line)
{
    return {.label = label,
            .value = line.text,
            .unit = {},
            .warning = line.red ? kNotSuitable : "",
            .verdict = line.red ? Verdict::failing(kNotSuitable) : Verdict{}};
}

} // namespace

std::string poleCaption(int poles)
{
    return std::to_string(poles) + " Pole";
}

std::string minimumCaption(const char *caption)
{
    return std::string("Minimum ") + caption;
}

SheetRow fullLoadTorqueRow(const std::string &ratedTorqueText)
{
    return {.label = kFullLoadTorqueCaption, .value = std::string(trimBlanks(ratedTorqueText))};
}

ResultSheet motorSheet(const MotorSheetData &data)
{
    ResultSheet sheet;
    sheet.title = kMotorWindowTitle;
    const MotorRating &r = data.rating;
    sheet.inputs = {
        {.label = kMotorCapacityCaption,
         .value = r.Power,
         .unit = kPowerUnitItems[r.unit == PowerUnit::Kilowatt ? 1 : 0]},
        {.label = kMotorSpeedCaption, .value = poleCaption(r.poles)},
        {.label = kLineFrequencyCaption, .value = r.frequency, .unit = kFrequencyUnit},
        {.label = kMotorFullLoadCurrentCaption,
         .value = r.fullLoadCurrent,
         .unit = kFullLoadCurrentUnit},
    };

    const std::string current = unitName(kCurrentUnitItems, data.units.current);
    sheet.table.headers = {kSpeedCaption,
                           withUnit(kDolCurrentCaption, current),
                           withUnit(kDolTorqueCaption,
                                    unitName(kTorqueUnitItems, data.units.motorTorque)),
                           withUnit(kLoadTorqueCaption,
                                    unitName(kTorqueUnitItems, data.units.loadTorque)),
                           minimumCaption(kStartCurrentCaption),
                           minimumCaption(kStartVoltageCaption)};
    // Copied for a spreadsheet, the per-cent columns say so in their headings.
    sheet.table.copiedHeaders = sheet.table.headers;
    // Columns 0, 4 and 5 (speed and both minimum results) are always in per cent; columns 1 to 3
    // already name their chosen unit in the heading.
    for (const std::size_t percent : {0u, 4u, 5u})
        sheet.table.copiedHeaders[percent] += " (%)";
    for (std::size_t i = 0; i < data.boxes.size(); ++i) {
        const CurveRowTexts &boxes = data.boxes[i];
        const SpeedPointResult &row = data.rows[i];
        // The speed cell is 10 × i per cent: row 0 shows "0%", row 9 "90%". data.rows is read at
        // the same index as data.boxes, and both arrays hold kCurveRowCount entries.
        SheetTable::Row shown{.cells = {std::to_string(10 * i) + "%", boxes.MotorCurrent,
                                        boxes.MotorTorque, boxes.LoadTorque, row.startCurrentText,
                                        row.startVoltText},
                              .warning = row.red ? "red: " + std::string(kRedRow) : "",
                              .verdict = row.red ? Verdict::failing(kRedRow) : Verdict{}};
        // The copied row drops the '%' from every cell, so "0%" and "310%" paste as the numbers 0
        // and 310.
        for (const std::string &cell : shown.cells)
            shown.copied.push_back(percentNumber(cell));
        sheet.table.rows.push_back(std::move(shown));
    }

    // "32.0 NM": the number and its unit.
    const std::string torque = fullLoadTorqueRow(data.ratedTorqueText).value;
    // The text is split at its last blank: "32.0 NM" gives value "32.0" and unit "NM". A text with
    // no blank, such as the empty label of a row waiting for a rating box, stays whole as the
    // value, with no unit.
    const auto blank = torque.rfind(' ');
    sheet.results = {
        blank == std::string::npos ? SheetRow{.label = kFullLoadTorqueCaption, .value = torque}
                                   : SheetRow{.label = kFullLoadTorqueCaption,
                                              .value = torque.substr(0, blank),
                                              .unit = torque.substr(blank + 1)},
        {.label = "Full Load Current", .value = r.fullLoadCurrent, .unit = kFullLoadCurrentUnit},
    };

    sheet.linesHeading = kSuitableStartersCaption;
    sheet.lines = {starterRow(kSoftStarterCaption, data.starters.softStarter),
                   starterRow(kStarDeltaCaption, data.starters.starDelta),
                   starterRow(kAutotransformerCaption, data.starters.autoTransformer)};
    sheet.notes = {kStarterRuleNote};
    sheet.basis = {
        "Model: at a fraction f of rated voltage the motor draws f times its direct-on-line "
        "current and develops f\u00b2 times its direct-on-line torque. The least voltage at "
        "which the motor still develops the load torque at a speed is 100 % \u00d7 "
        "\u221a(T_load / T_DOL), the current it then draws I_DOL \u00d7 \u221a(T_load / T_DOL).",
        "The curves are the motor maker's direct-on-line current and torque and the load's "
        "torque at ten speeds from standstill to 90 % of synchronous speed, as entered; the "
        "graphs join them by a natural cubic spline and draw each curve from its value at "
        "standstill. A soft starter holds the current at its setting, the torque falling with "
        "the square of the current ratio; an autotransformer or star / delta starter reduces "
        "current and torque with the square of its voltage (star: 58 %) until its change-over."};
    return sheet;
}

std::vector<Starter> suitableStarters(const TSpeedPoints &points)
{
    // The table's largest needs are raised by 5 % in long double, e.g. a 300 % current gives 315
    // %. These raised values pick the soft starter's current limit and the autotransformer tap
    // below.
    const double current = static_cast<double>(FindStartCurrent(points) * 1.05L);
    const double volt = static_cast<double>(FindStartVolt(points) * 1.05L);
    // FindStarters is called without the full-load current, because only its red flags are read
    // here.
    const StarterLines lines = FindStarters(points);

    // Direct on line is always first, whatever the lines say, as the reference for the other
    // starts.
    std::vector<Starter> starters{Starter::directOnLine()};
    // The soft starter is added only when its line is not red and softStarterFor finds a limit for
    // the raised current; the autotransformer follows the same rule with autotransformerFor.
    if (!lines.softStarter.red)
        if (const std::optional<Starter> soft = softStarterFor(current))
            starters.push_back(*soft);
    if (!lines.starDelta.red)
        starters.push_back(Starter::ofCode(kStartStarDelta));
    if (!lines.autoTransformer.red)
        if (const std::optional<Starter> tap = autotransformerFor(volt))
            starters.push_back(*tap);
    return starters;
}

void addStarterGraphs(ResultSheet &sheet, const std::vector<Starter> &starters)
{
    // Each graph's image is named from the starter's code, e.g. code 3 gives "graph3.png", and it
    // is captioned with the starter's title.
    for (const Starter starter : starters)
        sheet.graphs.push_back({.caption = std::string(starter.title()),
                                .image = "graph" + std::to_string(starter.code()) + ".png"});
}

} // namespace kelvara
