#include "study/studysheet.h"

#include "core/numbertext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kelvara {

namespace {

struct ColumnRow {
    StudyColumn column;
    const char *heading;
    std::string StudyRowTexts::*text;
};

// In the order of StudyColumn.
constexpr ColumnRow kColumns[] = {
    {StudyColumn::Starter, "Starter", &StudyRowTexts::starter},
    {StudyColumn::Time, "Time to 90 % speed", &StudyRowTexts::time},
    {StudyColumn::RunningTime, "Time to running speed", &StudyRowTexts::runningTime},
    {StudyColumn::PeakCurrent, "Peak current", &StudyRowTexts::peakCurrent},
    {StudyColumn::PeakAmps, "Peak current (A)", &StudyRowTexts::peakAmps},
    {StudyColumn::PeakSpeed, "Peak at speed", &StudyRowTexts::peakSpeed},
    {StudyColumn::Dip, "Largest dip", &StudyRowTexts::dip},
    {StudyColumn::DipSpeed, "Dip at speed", &StudyRowTexts::dipSpeed},
    {StudyColumn::SwitchboardDip, "Dip at the switchboard", &StudyRowTexts::switchboardDip},
    {StudyColumn::Heating, "Heating", &StudyRowTexts::heating},
    {StudyColumn::Relay, "Overload relay", &StudyRowTexts::relay},
    {StudyColumn::StartsInRow, "Starts in a row", &StudyRowTexts::startsInRow},
    {StudyColumn::MinimumVoltage, "Starts down to", &StudyRowTexts::minimumVoltage},
    {StudyColumn::WorstCase, "Worst case", &StudyRowTexts::worstCase},
    {StudyColumn::Verdict, "Verdict", &StudyRowTexts::verdict},
};

const ColumnRow &columnRow(StudyColumn column)
{
    return kColumns[static_cast<std::size_t>(column)];
}

} // namespace

std::string studyVerdictText(const StarterStudy &row)
{
    std::string text = row.recommended ? row.verdict + " (recommended)" : row.verdict;
    for (const std::string &remark : row.remarks)
        text += "; " + remark;
    return text;
}

StudyRowTexts studyRowTexts(const StarterStudy &row)
{
    const double amps = row.peakCurrentAmps;
    return {row.name(),
            row.reachesSpeed ? studyFigure(row.time, 2) + " s"
            : row.breaksAway ? "stalls at " + studySpeedText(row.stallSpeed)
                             : std::string("does not break away"),
            studyFigure(row.peakCurrent, 0) + " %",
            studyFigure(amps, amps < 100.0 ? 1 : 0) + " A",
            studySpeedText(row.peakCurrentSpeed),
            studyFigure(row.largestDip, 1) + " %",
            studySpeedText(row.largestDipSpeed),
            studyFigure(row.heating, 0) + " %",
            studyVerdictText(row),
            studyFigure(row.switchboardDip, 1) + " %",
            row.relayText.empty() ? std::string()
                                  : studyFigure(row.relayShare, 0) + " % " + row.relayText,
            studyFigure(row.relayShare, 0) + " %",
            studyFigure(row.motorPeakCurrent, 0) + " %",
            row.changeoverSpeed ? studyFigure(row.changeoverCurrent, 0) + " %" : std::string(),
            row.worstCase.reachesSpeed || row.worstCase.verdict.find("stalls") == 0
                ? row.worstCase.verdict
                : std::string("does not break away"),
            row.minimumVoltage ? studyFigure(*row.minimumVoltage, 1) + " %" : std::string("none"),
            std::to_string(row.startsInRow),
            row.reachesRunningSpeed ? studyFigure(row.runningTime, 2) + " s ("
                                          + studyFigure(row.runningSpeed, 1) + " %)"
            : row.reachesSpeed      ? std::string("does not settle")
                                    : std::string("\u2014")};
}

std::vector<StudyColumn> studyColumns(const StudyInputs &inputs)
{
    std::vector<StudyColumn> columns;
    for (const ColumnRow &row : kColumns) {
        if (row.column == StudyColumn::SwitchboardDip && !inputs.supply)
            continue;
        if (row.column == StudyColumn::Relay && inputs.relayClass == RelayClass::None)
            continue;
        if (row.column == StudyColumn::RunningTime && !inputs.ratedSpeed)
            continue;
        columns.push_back(row.column);
    }
    return columns;
}

const char *studyColumnHeading(StudyColumn column)
{
    return columnRow(column).heading;
}

const std::string &studyCell(const StudyRowTexts &texts, StudyColumn column)
{
    return texts.*columnRow(column).text;
}

std::vector<std::string> studyColumnHeadings(const StudyInputs &inputs)
{
    std::vector<std::string> headings;
    for (const StudyColumn column : studyColumns(inputs))
        headings.emplace_back(studyColumnHeading(column));
    return headings;
}

std::vector<std::string> studyRowCells(const StarterStudy &row, const StudyInputs &inputs)
{
    const StudyRowTexts texts = studyRowTexts(row);
    std::vector<std::string> cells;
    for (const StudyColumn column : studyColumns(inputs))
        cells.push_back(studyCell(texts, column));
    return cells;
}

const char *studyLimitsNote(const StudyInputs &inputs)
{
    return inputs.ratedSpeed ? kStudyLimitsNoteRunning : kStudyLimitsNote;
}

ResultSheet studySheet(const StartingStudy &study, std::vector<SheetRow> inputs)
{
    ResultSheet sheet{.title = kStartingStudyTitle, .inputs = std::move(inputs)};
    const std::vector<StudyColumn> columns = studyColumns(study.inputs);
    sheet.table.headers = studyColumnHeadings(study.inputs);
    for (const StarterStudy &row : study.rows) {
        StudyRowTexts texts = studyRowTexts(row);
        // The verdict in its cell; the row's remarks, which would make a narrow column run on
        // for lines, each as a line under the recommendation, named by its starter.
        texts.verdict = row.recommended ? row.verdict + " (recommended)" : row.verdict;
        std::vector<std::string> cells;
        for (const StudyColumn column : columns)
            cells.push_back(studyCell(texts, column));
        sheet.table.rows.push_back(
            {.cells = std::move(cells), .warning = row.starts ? std::string() : row.verdict});
    }
    sheet.linesHeading = kStudyRecommendationCaption;
    if (!study.recommendation.empty())
        sheet.lines.push_back({.label = study.recommendation});
    for (const StarterStudy &row : study.rows) {
        if (row.remarks.empty())
            continue;
        std::string line = row.name() + ":";
        for (std::size_t k = 0; k < row.remarks.size(); ++k)
            line += (k ? "; " : " ") + row.remarks[k];
        sheet.lines.push_back({.label = line});
    }
    sheet.lines.push_back({.label = studyLimitsNote(study.inputs)});
    return sheet;
}

SheetRow studySynchronousSpeedRow(const StartingStudy &study)
{
    return {.label = "Synchronous speed", .value = plainText(study.synchronousSpeed, 5) + " rad/s"};
}

std::string studyInputFigure(double value, int decimals)
{
    std::string text;
    for (int d = decimals; d <= decimals + 6; ++d) {
        text = studyFigure(value, d);
        if (std::abs(std::strtod(text.c_str(), nullptr) - value) <= 1e-9 * std::abs(value))
            break;
    }
    return text;
}

std::vector<SheetRow> studyInputRows(const StudyInputs &inputs, const StartingStudy *used)
{
    const auto row = [](const char *label, double value, int decimals, const char *unit) {
        return SheetRow{.label = label, .value = studyInputFigure(value, decimals), .unit = unit};
    };
    // A figure the study worked out: at least three significant digits.
    const auto worked = [](const char *label, double value, int decimals, const char *unit) {
        int d = decimals;
        while (d < 6 && value != 0.0 && std::abs(value) < std::pow(10.0, 2 - d))
            ++d;
        return SheetRow{.label = label, .value = studyFigure(value, d), .unit = unit};
    };
    std::vector<SheetRow> rows{row(kStudyInertiaCaption, inputs.inertia, 2, kStudyInertiaUnit),
                               row(kStudyHotStallTimeCaption, inputs.hotStallTime, 1,
                                   kStudyHotStallTimeUnit)};
    if (const auto &supply = inputs.supply) {
        const SupplyImpedances z = used && used->supply ? *used->supply : supplyImpedances(*supply);
        rows.push_back({.label = kStudySupplyCaption, .value = kStudyTransformerSupply});
        rows.push_back(row("Transformer rating S", supply->transformerKva, 0, "kVA"));
        rows.push_back(row("Transformer impedance z", supply->transformerImpedance, 2, "%"));
        SheetRow xr = row(kStudyTransformerXrCaption, z.transformerXr, 1, "");
        if (!supply->transformerXr)
            xr.value += " (typical)";
        rows.push_back(xr);
        rows.push_back(row("Supply voltage V", supply->supplyVoltage, 0, "V"));
        if (supply->sourceFaultLevel) {
            rows.push_back(row("Source fault level S_sc", *supply->sourceFaultLevel, 1, "MVA"));
            rows.push_back(row(kStudySourceXrCaption, supply->sourceXr, 1, ""));
        } else {
            rows.push_back({.label = "Source fault level S_sc", .value = "infinite"});
        }
        std::string size = supply->cableSize;
        size.erase(0, size.find_first_not_of(' '));
        rows.push_back({.label = kStudyCableSizeCaption, .value = size});
        rows.push_back(
            row(kStudyCableLengthCaption, supply->cableLength, 1, kStudyCableLengthUnit));
        rows.push_back(row("Cable resistance at 20 \u00b0C", z.cableResistance20, 3,
                           "\u03a9/km"));
        rows.push_back({.label = "Cable resistance at 70 \u00b0C",
                        .value = studyFigure(z.cableResistance70, 4),
                        .unit = "\u03a9/km"});
        rows.push_back(row(kStudyCableReactanceCaption, z.cableReactance, 2, "m\u03a9/m"));
        rows.push_back(worked("Fault current at the motor I_sc", z.faultCurrent, 2, "kA"));
        rows.push_back(worked("Switchboard share of the supply's impedance",
                              z.switchboardShare * 100.0, 1, "%"));
        rows.push_back(row("Permitted dip at the switchboard", inputs.dipLimit, 1, "%"));
    } else {
        rows.push_back(
            row(kStudyFaultCurrentCaption, inputs.faultCurrent, 2, kStudyFaultCurrentUnit));
        rows.push_back(row(kStudySupplyXrCaption, inputs.supplyXr, 1, ""));
        rows.push_back(row(kStudyDipLimitCaption, inputs.dipLimit, 1, kStudyDipLimitUnit));
    }
    if (inputs.motorDipLimit)
        rows.push_back(row("Dip limit at the motor", *inputs.motorDipLimit, 1, "%"));
    if (inputs.lockedRotorPf)
        rows.push_back(row(kStudyLockedRotorPfCaption, *inputs.lockedRotorPf, 2, ""));
    else if (used)
        rows.push_back({.label = kStudyLockedRotorPfCaption,
                        .value = studyFigure(used->lockedRotorPf, 2) + " (typical for "
                                 + studyFigure(used->motorKw, 1) + " kW)"});
    else
        rows.push_back({.label = kStudyLockedRotorPfCaption, .value = "typical"});
    if (inputs.relayClass != RelayClass::None) {
        rows.push_back(
            {.label = kStudyRelayClassCaption, .value = relayClassName(inputs.relayClass)});
        if (inputs.relaySetting)
            rows.push_back(
                row(kStudyRelaySettingCaption, *inputs.relaySetting, 1, kStudyRelaySettingUnit));
        else
            rows.push_back({.label = kStudyRelaySettingCaption,
                            .value = inputs.relayLocation == RelayLocation::Winding
                                         ? "full-load current (/ \u221a3 in delta windings)"
                                         : "full-load current"});
        rows.push_back({.label = kStudyRelayLocationCaption,
                        .value = relayLocationName(inputs.relayLocation)});
    }
    if (inputs.ratedSpeed) {
        rows.push_back(row(kStudyRatedSpeedCaption, *inputs.ratedSpeed, 0, "rpm"));
        if (used && !used->continuationText.empty())
            rows.push_back({.label = "Curves above 90 % speed", .value = used->continuationText});
    }
    rows.push_back({.label = kStudyWorstCaseCaption,
                    .value = "torque \u2212" + studyInputFigure(inputs.torqueTolerance, 0)
                             + " %, current +" + studyInputFigure(inputs.currentTolerance, 0)
                             + " %, supply before the start "
                             + studyInputFigure(inputs.prestartVoltage, 0) + " %"});
    rows.push_back({.label = kStudyRecommendCaption,
                    .value = recommendRuleName(inputs.recommendRule)});
    return rows;
}

ResultSheet studyReportSheet(const StartingStudy &study, std::vector<SheetRow> inputs)
{
    ResultSheet sheet = studySheet(study, std::move(inputs));
    // A page is too narrow for every column: the time to running speed, the worst case, the
    // lowest voltage and the starts in a row go under the recommendation, a line per starter,
    // before the model's limits.
    const std::vector<StudyColumn> columns = studyColumns(study.inputs);
    const auto moved = [](StudyColumn column) {
        return column == StudyColumn::StartsInRow || column == StudyColumn::MinimumVoltage
               || column == StudyColumn::WorstCase || column == StudyColumn::RunningTime;
    };
    const auto kept = [&](std::vector<std::string> cells) {
        std::vector<std::string> left;
        for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c)
            if (!moved(columns[c]))
                left.push_back(std::move(cells[c]));
        return left;
    };
    sheet.table.headers = kept(std::move(sheet.table.headers));
    for (SheetTable::Row &row : sheet.table.rows)
        row.cells = kept(std::move(row.cells));
    std::vector<SheetRow> lines;
    for (const StarterStudy &row : study.rows) {
        const StudyRowTexts texts = studyRowTexts(row);
        const std::string running = study.inputs.ratedSpeed
                                        ? "to running speed " + texts.runningTime + "; "
                                        : std::string();
        lines.push_back({.label = row.name() + ": " + running + "worst case " + texts.worstCase
                                  + "; "
                                  + (row.minimumVoltage ? "starts down to " + texts.minimumVoltage
                                                        : std::string("no start at 100 %"))
                                  + "; " + texts.startsInRow + " starts in a row"});
    }
    sheet.lines.insert(sheet.lines.end() - 1, lines.begin(), lines.end());
    sheet.graphs.push_back({.caption = kStudyGraphCaption,
                            .image = kStudyGraphImage,
                            .width = kReportGraphWidth,
                            .height = (kReportGraphWidth * kStudyGraphHeight + kStudyGraphWidth / 2)
                                      / kStudyGraphWidth});
    return sheet;
}

} // namespace kelvara
