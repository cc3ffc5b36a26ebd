#include "study/studysheet.h"

#include "core/numbertext.h"

#include <cstdio>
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
    {StudyColumn::PeakCurrent, "Peak current", &StudyRowTexts::peakCurrent},
    {StudyColumn::PeakAmps, "Peak current (A)", &StudyRowTexts::peakAmps},
    {StudyColumn::PeakSpeed, "Peak at speed", &StudyRowTexts::peakSpeed},
    {StudyColumn::Dip, "Largest dip", &StudyRowTexts::dip},
    {StudyColumn::DipSpeed, "Dip at speed", &StudyRowTexts::dipSpeed},
    {StudyColumn::SwitchboardDip, "Dip at the switchboard", &StudyRowTexts::switchboardDip},
    {StudyColumn::Heating, "Heating", &StudyRowTexts::heating},
    {StudyColumn::Relay, "Overload relay", &StudyRowTexts::relay},
    {StudyColumn::Verdict, "Verdict", &StudyRowTexts::verdict},
};

const ColumnRow &columnRow(StudyColumn column)
{
    return kColumns[static_cast<std::size_t>(column)];
}

// The unit of a column's numbers, which Copy Results writes in the heading instead of the cells;
// none for a column of texts.
const char *copiedUnit(StudyColumn column)
{
    switch (column) {
    case StudyColumn::Time:
        return "s";
    case StudyColumn::PeakAmps:
        return "A";
    case StudyColumn::PeakCurrent:
    case StudyColumn::PeakSpeed:
    case StudyColumn::Dip:
    case StudyColumn::DipSpeed:
    case StudyColumn::SwitchboardDip:
    case StudyColumn::Heating:
        return "%";
    default:
        return "";
    }
}

// `text` without its unit at the end ("4.81 s" is "4.81"); a text that does not end in it
// ("stalls at 34 %") as it is.
std::string withoutUnit(const std::string &text, const std::string &unit)
{
    const std::string suffix = " " + unit;
    if (unit.empty() || text.size() <= suffix.size()
        || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
        return text;
    return text.substr(0, text.size() - suffix.size());
}

// The share of the relay's trip time a start takes, as a number of its own before the words.
constexpr const char *kRelayShareHeading = "Overload relay share (%)";

void addCopiedHeadings(SheetTable &table, const std::vector<StudyColumn> &columns)
{
    for (const StudyColumn column : columns) {
        const std::string unit = copiedUnit(column);
        const std::string heading = studyColumnHeading(column);
        const std::string bracketed = " (" + unit + ")";
        const bool named = heading.size() > bracketed.size()
                           && heading.compare(heading.size() - bracketed.size(), bracketed.size(),
                                              bracketed)
                                  == 0;
        if (column == StudyColumn::Relay)
            table.copiedHeaders.emplace_back(kRelayShareHeading);
        table.copiedHeaders.push_back(unit.empty() || named ? heading : heading + bracketed);
    }
}

std::vector<std::string> copiedCells(const StarterStudy &row, const StudyRowTexts &texts,
                                     const std::vector<StudyColumn> &columns)
{
    std::vector<std::string> cells;
    for (const StudyColumn column : columns) {
        if (column == StudyColumn::Relay) {
            cells.push_back(row.relayText.empty() ? std::string()
                                                  : withoutUnit(texts.relayShare, "%"));
            cells.push_back(row.relayText);
            continue;
        }
        cells.push_back(withoutUnit(studyCell(texts, column), copiedUnit(column)));
    }
    return cells;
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
            row.changeoverSpeed ? studyFigure(row.changeoverCurrent, 0) + " %" : std::string()};
}

std::vector<StudyColumn> studyColumns(const StudyInputs &inputs)
{
    std::vector<StudyColumn> columns;
    for (const ColumnRow &row : kColumns) {
        if (row.column == StudyColumn::SwitchboardDip && !inputs.supply)
            continue;
        if (row.column == StudyColumn::Relay && inputs.relayClass == RelayClass::None)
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

ResultSheet studySheet(const StartingStudy &study, std::vector<SheetRow> inputs)
{
    ResultSheet sheet{.title = kStartingStudyTitle, .inputs = std::move(inputs)};
    const std::vector<StudyColumn> columns = studyColumns(study.inputs);
    sheet.table.headers = studyColumnHeadings(study.inputs);
    addCopiedHeadings(sheet.table, columns);
    for (const StarterStudy &row : study.rows) {
        StudyRowTexts texts = studyRowTexts(row);
        // The verdict in its cell; the row's remarks, which would make a narrow column run on
        // for lines, each as a line under the recommendation, named by its starter.
        texts.verdict = row.recommended ? row.verdict + " (recommended)" : row.verdict;
        std::vector<std::string> cells;
        for (const StudyColumn column : columns)
            cells.push_back(studyCell(texts, column));
        sheet.table.rows.push_back({.cells = std::move(cells),
                                    .warning = row.starts ? std::string() : row.verdict,
                                    .copied = copiedCells(row, texts, columns)});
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
    sheet.lines.push_back({.label = kStudyLimitsNote});
    sheet.basis = {
        "Model: the direct-on-line current I, motor torque and load torque at every 1 % of speed "
        "from 0 % to 90 %, as the start-current graph has them. The currents flow with the "
        "supply's impedance, set by the fault current: the motor's voltage is u = I_sc / (I_sc + "
        "I) of rated voltage, its torque falls with u\u00b2, and the dip is the flowing line "
        "current over I_sc.",
        "Time to 90 % speed: t = J \u00d7 \u03c9_s \u00d7 \u222b ds / T_a, with the "
        "accelerating torque T_a = (motor torque \u2212 load torque) \u00d7 T_r / 100 and "
        "\u03c9_s the synchronous speed. Heating: H = \u222b (motor current)\u00b2 dt / "
        "(I_LR\u00b2 \u00d7 t_hs), I_LR the direct-on-line current at standstill, t_hs the hot "
        "stall time.",
        "A starter starts when it reaches 90 % speed with the dip and the heating within their "
        "limits; a reduced-voltage starter changes over to full voltage at the last whole per "
        "cent of speed at which its accelerating torque is still positive, and that current "
        "counts."};
    return sheet;
}

SheetRow studySynchronousSpeedRow(const StartingStudy &study)
{
    return {.label = "Synchronous speed", .value = plainText(study.synchronousSpeed, 5) + " rad/s"};
}

std::vector<SheetRow> studyInputRows(const StudyInputs &inputs)
{
    const auto row = [](const char *label, double value, int decimals, const char *unit) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        return SheetRow{.label = label, .value = text, .unit = unit};
    };
    std::vector<SheetRow> rows{row(kStudyInertiaCaption, inputs.inertia, 2, kStudyInertiaUnit),
                               row(kStudyHotStallTimeCaption, inputs.hotStallTime, 1,
                                   kStudyHotStallTimeUnit)};
    if (const auto &supply = inputs.supply) {
        rows.push_back({.label = kStudySupplyCaption, .value = kStudyTransformerSupply});
        rows.push_back(row("Transformer rating S", supply->transformerKva, 0, "kVA"));
        rows.push_back(row("Transformer impedance z", supply->transformerImpedance, 2, "%"));
        rows.push_back(row("Supply voltage V", supply->supplyVoltage, 0, "V"));
        if (supply->sourceFaultLevel)
            rows.push_back(row("Source fault level S_sc", *supply->sourceFaultLevel, 1, "MVA"));
        else
            rows.push_back({.label = "Source fault level S_sc", .value = "infinite"});
        std::string size = supply->cableSize;
        size.erase(0, size.find_first_not_of(' '));
        rows.push_back({.label = kStudyCableSizeCaption, .value = size});
        rows.push_back(
            row(kStudyCableLengthCaption, supply->cableLength, 1, kStudyCableLengthUnit));
        const SupplyImpedances z = supplyImpedances(*supply);
        rows.push_back(row("Fault current at the motor I_sc", z.faultCurrent, 2, "kA"));
        rows.push_back(
            row("Switchboard share of the motor's dip", z.switchboardShare * 100.0, 1, "%"));
        rows.push_back(row("Permitted dip at the switchboard", inputs.dipLimit, 1, "%"));
    } else {
        rows.push_back(
            row(kStudyFaultCurrentCaption, inputs.faultCurrent, 2, kStudyFaultCurrentUnit));
        rows.push_back(row(kStudyDipLimitCaption, inputs.dipLimit, 1, kStudyDipLimitUnit));
    }
    if (inputs.motorDipLimit)
        rows.push_back(row("Dip limit at the motor", *inputs.motorDipLimit, 1, "%"));
    if (inputs.relayClass != RelayClass::None) {
        rows.push_back(
            {.label = kStudyRelayClassCaption, .value = relayClassName(inputs.relayClass)});
        if (inputs.relaySetting)
            rows.push_back(
                row(kStudyRelaySettingCaption, *inputs.relaySetting, 1, kStudyRelaySettingUnit));
        else
            rows.push_back({.label = kStudyRelaySettingCaption, .value = "full-load current"});
    }
    return rows;
}

ResultSheet studyReportSheet(const StartingStudy &study, std::vector<SheetRow> inputs)
{
    ResultSheet sheet = studySheet(study, std::move(inputs));
    sheet.graphs.push_back({.caption = kStudyGraphCaption,
                            .image = kStudyGraphImage,
                            .width = kStudyReportGraphWidth,
                            .height = kStudyReportGraphHeight,
                            .shownWidth = kStudyReportGraphWidth});
    return sheet;
}

} // namespace kelvara
