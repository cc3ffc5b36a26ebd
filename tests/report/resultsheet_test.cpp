// The report's layout from plain data: labels split into their units, the clipboard's two
// forms, the report's HTML, and the starters whose graphs a motor report holds.

#include "motor/starter.h"
#include "motor/motorsheet.h"
#include "report/jobreport.h"
#include "report/resultsheet.h"

#include "core/errors.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

struct LabelCase {
    const char *name;
    const char *label;
    const char *label0;
    const char *unit;
};

void PrintTo(const LabelCase &c, std::ostream *os)
{
    *os << c.name;
}

class LabelledRowTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelledRowTest, SplitsTheUnitInBracketsAtTheEnd)
{
    const SheetRow row = labelledRow(GetParam().label, " 12.0 ");
    EXPECT_EQ(row.label, GetParam().label0);
    EXPECT_EQ(row.unit, GetParam().unit);
    EXPECT_EQ(row.value, "12.0");
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelledRowTest,
    ::testing::Values(LabelCase{"Plain", "Width (mm)", "Width", "mm"},
                      // The unit switch pads the label with blanks.
                      LabelCase{"Padded", "Width (inches)    ", "Width", "inches"},
                      LabelCase{"NoUnit", "Aluminium", "Aluminium", ""},
                      LabelCase{"BracketsInside", "Current (A) total", "Current (A) total", ""},
                      LabelCase{"OnlyBrackets", "(mm)", "(mm)", ""},
                      LabelCase{"LastBrackets", "1/2 Load (full) Efficiency (%)",
                                "1/2 Load (full) Efficiency", "%"},
                      // A unit with brackets of its own, as the conversion windows name it.
                      LabelCase{"NestedBrackets", "Input value (Ounce (oz))", "Input value",
                                "Ounce (oz)"},
                      LabelCase{"Empty", "", "", ""}),
    [](const auto &row) { return std::string(row.param.name); });

ResultSheet sampleSheet()
{
    ResultSheet sheet;
    sheet.title = " Busbar <Drop> ";
    sheet.inputs = {{"Width", "12.0", "mm", ""}, {"Circuit", "Single\tBar", "", ""}};
    sheet.results = {{"Aluminium", "4.70", "Watts", "red: over"}, {"Copper", "3.10", "Watts", ""}};
    sheet.warnings = {"Current Too High for Aluminium"};
    return sheet;
}

TEST(SheetText, OneTabSeparatedLinePerRowWithTheRedStateLast)
{
    EXPECT_EQ(sheetText(sampleSheet()),
              "Width\t12.0\tmm\n"
              "Circuit\tSingle Bar\t\n" // a tab inside a cell would split it
              "Aluminium\t4.70\tWatts\tred: over\n"
              "Copper\t3.10\tWatts\n"
              "Warning\tCurrent Too High for Aluminium\n");
}

TEST(SheetText, GridBetweenInputsAndResults)
{
    ResultSheet sheet;
    sheet.inputs = {{"Power", "10", "KW", ""}};
    sheet.table.headers = {"Speed", "Current"};
    sheet.table.rows = {{{"0%", "600"}, ""}, {{"10%", "5"}, "cannot start"}};
    sheet.results = {{"Torque", "32.0", "NM", ""}};
    sheet.lines = {{"Soft starter", "not suitable", "", "not suitable"}};
    // The red state in a Note column, so that every row has a cell under every heading.
    EXPECT_EQ(sheetText(sheet), "Power\t10\tKW\nSpeed\tCurrent\tNote\n0%\t600\t\n"
                                "10%\t5\tcannot start\n"
                                "Torque\t32.0\tNM\nSoft starter\tnot suitable\t\tnot suitable\n");
    const std::string html = sheetHtmlTable(sheet);
    EXPECT_NE(html.find("<tr><th>Speed</th><th>Current</th><th>Note</th></tr>"), std::string::npos)
        << html;
    EXPECT_NE(html.find("<tr><td>0%</td><td>600</td><td></td></tr>"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>10%</td><td>5</td><td>cannot start</td></tr>"), std::string::npos);
}

TEST(SheetHtml, EscapesEveryText)
{
    ResultSheet sheet;
    sheet.inputs = {{"A & B", "<1>", "\"x\"", ""}};
    EXPECT_NE(sheetHtmlTable(sheet).find(
                  "<tr><td>A &amp; B</td><td>&lt;1&gt;</td><td>&quot;x&quot;</td></tr>"),
              std::string::npos);
}

ReportHeader sampleHeader()
{
    return {"Kelvara Calculations",
            "2.21",
            "2026-01-02 03:04",
            {.project = "Pump & station",
             .document = "E-101",
             .tag = "P-12",
             .preparedBy = "A. Lane",
             .checkedBy = "B. Moss",
             .revision = "C",
             .note = "For tender"}};
}

TEST(ReportHtml, TitleBlockTitleWarningsAndPictures)
{
    ResultSheet sheet = sampleSheet();
    sheet.graphs = {{"Star / Delta Starter", "graph25.png"}};
    const std::string html = reportHtml(sheet, sampleHeader(),
                                        [](const SheetGraph &g) { return "res:" + g.image; });
    const auto has = [&html](const std::string &part) {
        return html.find(part) != std::string::npos;
    };
    EXPECT_TRUE(has("<title>Busbar &lt;Drop&gt;</title>")) << html;
    // The title block, before the title, holds every detail, the date and the program.
    // Each text is isolated: a right-to-left text in one cannot reorder the rest.
    for (const char *cell :
         {"<td><b>Project</b></td><td>\u2068Pump &amp; station\u2069</td>",
          "<td><b>Document</b></td><td>\u2068E-101\u2069</td>",
          "<td><b>Equipment tag</b></td><td>\u2068P-12\u2069</td>",
          "<td><b>Revision</b></td><td>\u2068C\u2069</td>",
          "<td><b>Prepared by</b></td><td>\u2068A. Lane\u2069</td>",
          "<td><b>Checked by</b></td><td>\u2068B. Moss\u2069</td>",
          "<td><b>Date</b></td><td>\u20682026-01-02 03:04\u2069</td>",
          "<td><b>Program</b></td><td>\u2068Kelvara Calculations 2.21\u2069</td>",
          "<td><b>Note</b></td><td colspan=\"3\">\u2068For tender\u2069</td>"})
        EXPECT_LT(html.find(cell), html.find("<h2>Busbar &lt;Drop&gt;</h2>")) << cell;
    // A red result carries its state in words in a note column; the others leave it empty.
    // Units as SI writes them.
    EXPECT_TRUE(has("<tr><td>Aluminium</td><td>4.70</td><td>W</td><td><b>red: over</b></td></tr>"));
    EXPECT_TRUE(has("<tr><td>Copper</td><td>3.10</td><td>W</td><td></td></tr>"));
    // Inputs have no red state: no note column.
    EXPECT_TRUE(has("<tr><td>Width</td><td>12.0</td><td>mm</td></tr>"));
    EXPECT_TRUE(has("<h3>Warnings</h3>\n<p><b>Current Too High for Aluminium</b></p>"));
    // The picture at the report's width, in its own proportions, under its caption.
    EXPECT_TRUE(has("<h3>Star / Delta Starter</h3>\n<p><img src=\"res:graph25.png\" width=\"500\" "
                    "height=\"352\" alt=\"Star / Delta Starter\">"));
    // Typed in the window: no file named.
    EXPECT_TRUE(has("<p>Sources: typed in the window</p>"));
    // Nothing forces a new page: the printing chooses where pages end.
    EXPECT_FALSE(has("page-break"));
    EXPECT_LT(html.find("Inputs"), html.find("Results"));
    EXPECT_LT(html.find("Results"), html.find("Warnings"));
}

TEST(ReportHtml, SourcesNotesAndTheGridWithoutRepeatedVerdicts)
{
    ResultSheet sheet;
    sheet.title = "Calculate Start Current ";
    sheet.table.headers = {"Speed", "DOL Torque (NM)", "Load Torque (lbft)", "Verdict"};
    sheet.table.rows = {{{"0%", "150", "40", "stalls"}, "stalls"},
                        {{"10%", "145", "20", "starts"}, ""}};
    sheet.results = {{"Full Load Torque", "32.0", "NM", ""}, {"Rating", "15", "KW", ""}};
    sheet.linesHeading = "Suitable Starters";
    sheet.lines = {{"Soft starter", "at 310%", "", ""}};
    sheet.notes = {"Chosen with a 5 % margin."};
    sheet.sources = {"Motor data: pump.mot", "Load data: fan.lod"};
    const std::string html = reportHtml(sheet, sampleHeader(),
                                        [](const SheetGraph &g) { return g.image; });
    const auto has = [&html](const std::string &part) {
        return html.find(part) != std::string::npos;
    };
    EXPECT_TRUE(has("<th>Speed</th><th>DOL Torque (N\u00b7m)</th><th>Load Torque (lbf\u00b7ft)</th>"
                    "<th>Verdict</th></tr>"))
        << html;
    // The verdict says it already: no note column repeats it.
    EXPECT_FALSE(has("<th>Note</th>"));
    EXPECT_TRUE(has("<tr><td style=\"white-space: nowrap\">0%</td><td align=\"right\">150</td>"));
    EXPECT_TRUE(has("<td>Full Load Torque</td><td>32.0</td><td>N\u00b7m</td>"));
    EXPECT_TRUE(has("<td>Rating</td><td>15</td><td>kW</td>"));
    // The rule right under the lines it rules.
    EXPECT_TRUE(has("</table>\n<p><i>Chosen with a 5 % margin.</i></p>"));
    EXPECT_TRUE(has("<p>Sources: Motor data: pump.mot; Load data: fan.lod</p>"));
}

TEST(ReportPage, HeaderNamesWhatIsGivenAndTheFooterCountsPages)
{
    const auto lines = pageHeaderLines(sampleHeader());
    EXPECT_EQ(lines[0].left, "Project: \u2068Pump & station\u2069");
    EXPECT_EQ(lines[0].right, "Tag: \u2068P-12\u2069");
    EXPECT_EQ(lines[1].left, "Document: \u2068E-101\u2069");
    EXPECT_EQ(lines[1].right, "Revision: \u2068C\u2069");
    ReportHeader bare = sampleHeader();
    bare.details = {.project = "  ", .revision = "B"};
    const auto given = pageHeaderLines(bare);
    EXPECT_EQ(given[0].left, "");
    EXPECT_EQ(given[0].right, "");
    EXPECT_EQ(given[1].left, "");
    EXPECT_EQ(given[1].right, "Revision: \u2068B\u2069");
    // A NUL or a line break in a detail is shown, and the rest of the detail with it.
    bare.details = {.project = std::string("P\0X", 3), .tag = "T-1\nT-2"};
    EXPECT_EQ(pageHeaderLines(bare)[0].left, "Project: \u2068P\\0X\u2069");
    EXPECT_EQ(pageHeaderLines(bare)[0].right, "Tag: \u2068T-1\\nT-2\u2069");
    const PageBandLine footer = pageFooterLine(bare, 2, 4);
    EXPECT_EQ(footer.left, "Kelvara Calculations 2.21  |  " + bare.dateTime);
    EXPECT_EQ(footer.right, "Page 2 of 4");
}

// A right-to-left override in one detail stays inside it: the labels and the other details
// read in their own order.
TEST(ReportPage, ABidiOverrideInADetailReordersNothingElse)
{
    ReportHeader header = sampleHeader();
    header.details = {.project = "\u202eTower C", .document = "D-123", .revision = "B"};
    EXPECT_EQ(pageHeaderLines(header)[0].left, "Project: \u2068\u202eTower C\u2069");
    EXPECT_EQ(pageHeaderLines(header)[1].left, "Document: \u2068D-123\u2069");
    const std::string html = reportHtml(ResultSheet{}, header,
                                        [](const SheetGraph &g) { return g.image; });
    EXPECT_NE(html.find("<td>\u2068\u202eTower C\u2069</td><td><b>Document</b></td>"),
              std::string::npos)
        << html;
}

// The longest detail each field holds, counted in characters; one more is refused in a
// sentence, and a detail read from elsewhere is cut there.
TEST(ReportDetails, EachHasItsLongestText)
{
    std::string degrees;
    for (int i = 0; i < 101; ++i)
        degrees += "\u00b0";
    const struct {
        const char *name;
        std::size_t field; // in kReportDetailFields
        std::string text;
        std::string refusal;
    } rows[] = {
        {"project of 100", 0, std::string(100, 'W'), ""},
        {"project of 101", 0, std::string(101, 'W'),
         "The report detail 'Project' is 101 characters long; it may be at most 100."},
        {"100 two-byte characters", 0, degrees.substr(2), ""},
        {"prepared by of 60000", 3, std::string(60000, 'W'),
         "The report detail 'Prepared by' is 60000 characters long; it may be at most 100."},
        {"note of 500", 6, std::string(500, 'n'), ""},
        {"note of 501", 6, std::string(501, 'n'),
         "The report detail 'Note' is 501 characters long; it may be at most 500."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const ReportDetailField &field = kReportDetailFields[row.field];
        EXPECT_EQ(reportDetailRefusal(field, row.text), row.refusal);
        ReportDetails details;
        details.*field.member = row.text;
        if (row.refusal.empty()) {
            EXPECT_NO_THROW(checkReportDetails(details));
            EXPECT_EQ(fittedReportDetails(details).*field.member, row.text);
            continue;
        }
        try {
            checkReportDetails(details);
            ADD_FAILURE() << "accepted";
        } catch (const Error &error) {
            EXPECT_EQ(error.what(), row.refusal);
        }
        EXPECT_EQ(fittedReportDetails(details).*field.member, row.text.substr(0, field.longest));
    }
    ReportDetails wide;
    wide.tag = degrees;
    EXPECT_EQ(fittedReportDetails(wide).tag, degrees.substr(2));
}

// HTML takes no control character but tab and line breaks: each is shown as its picture. The
// note keeps its line breaks.
TEST(ReportHtml, ControlCharactersAreShownAndTheNoteKeepsItsLines)
{
    const struct {
        const char *name;
        std::string text;
        std::string escaped;
    } rows[] = {
        {"SOH and DEL",
         "a\x01"
         "b\x7f",
         "a\u2401b\u2421"},
        {"NUL and ESC", std::string("\0\x1b[2J", 5), "\u2400\u241b[2J"},
        {"tab and line breaks kept", "a\tb\nc\r\nd", "a\tb\nc\r\nd"},
        {"C1 control", "x\u009by", "x\uFFFDy"},
        {"a byte that is not UTF-8", "7\xbd", "7\uFFFD"},
        {"entities and letters", "<\u00b0C & \"\u20ac\">",
         "&lt;\u00b0C &amp; &quot;\u20ac&quot;&gt;"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(htmlEscaped(row.text), row.escaped);
    }
    EXPECT_EQ(htmlLines("one\r\ntwo\nthree\rfour\x01"), "one<br>two<br>three<br>four\u2401");

    ReportHeader header = sampleHeader();
    header.details.note = "First line\x01\nsecond line\x7f";
    const std::string html = reportHtml(ResultSheet{}, header,
                                        [](const SheetGraph &g) { return g.image; });
    EXPECT_NE(html.find("<td colspan=\"3\">\u2068First line\u2401<br>second line\u2421\u2069</td>"),
              std::string::npos)
        << html;
    for (const char raw : {'\x01', '\x7f'})
        EXPECT_EQ(html.find(raw), std::string::npos);
}

TEST(ReportUnit, AsSiWritesThem)
{
    const std::pair<const char *, const char *> cases[] = {
        {"KW", "kW"},   {"HP", "hp"},   {"NM", "N\u00b7m"}, {"lbft", "lbf\u00b7ft"},
        {"Amp", "A"},   {"Amps", "A"},  {"C", "\u00b0C"},   {"F", "\u00b0F"},
        {"Watts", "W"}, {"Volts", "V"}, {"M", "m"},         {"KVAR", "kvar"},
        {"mm", "mm"},   {"%", "%"},     {"", ""},           {"inches", "inches"},
        {"Hz", "Hz"},   {"mV", "mV"},
    };
    for (const auto &[shown, si] : cases)
        EXPECT_EQ(reportUnit(shown), si) << shown;
    EXPECT_EQ(reportCaption("DOL Current (Amp)"), "DOL Current (A)");
    EXPECT_EQ(reportValue("45 Degrees C (113F)"), "45 \u00b0C (113 \u00b0F)");
    for (const char *kept : {"Degrees C (", "4 Pole", "12.0", "30 Degrees C", "1 Degrees C (F)"})
        EXPECT_EQ(reportValue(kept), kept);
    EXPECT_EQ(reportCaption("Speed"), "Speed");
    EXPECT_EQ(reportCaption("Peak current (A)"), "Peak current (A)");
}

struct NumberCase {
    const char *shown;
    char mark;
    const char *plain;
};

TEST(PlainNumber, WithoutGroupingAndWithTheGivenDecimalMark)
{
    const NumberCase cases[] = {
        {"1,107.0", '.', "1107.0"},
        {"1,107.0", ',', "1107,0"},
        {"-1,234,567.25", '.', "-1234567.25"},
        {"1,107", '.', "1107"},
        {"12.0", ',', "12,0"},
        {"1107.0", '.', "1107.0"},
        {"0.058", ',', "0,058"},
        {"1.524E4", ',', "1,524E4"},
        {"2.5E-3", '.', "2.5E-3"},
        {".5", ',', ",5"},
        // Not numbers, or not grouped in threes: kept as shown.
        {"310%", '.', "310%"},
        {"2 Pole", '.', "2 Pole"},
        {"12,34", '.', "12,34"},
        {"1234,567", '.', "1234,567"},
        {",123", '.', ",123"},
        {"1,", '.', "1,"},
        {"", '.', ""},
        {"-", '.', "-"},
        {".", ',', "."},
        {"1E", '.', "1E"},
        {"6 mm", '.', "6 mm"},
    };
    for (const NumberCase &c : cases)
        EXPECT_EQ(plainNumber(c.shown, c.mark), c.plain) << c.shown << " with " << c.mark;
}

TEST(CopiedText, TitleRowThenPlainDecimals)
{
    ResultSheet sheet;
    sheet.title = " Busbar Rating";
    sheet.inputs = {{"Width", "200.0", "mm", ""}};
    sheet.table.headers = {"Speed", "Current"};
    sheet.table.rows = {{{"0%", "1,250"}, ""}};
    sheet.results = {{"Copper", "2,107.5", "A", ""}, {"Circuit", "Single Bar", "", ""}};
    EXPECT_EQ(copiedText(sheet, "2026-01-02 03:04", '.'),
              "Busbar Rating\t2026-01-02 03:04\n"
              "Width\t200.0\tmm\nSpeed\tCurrent\n0%\t1250\nCopper\t2107.5\tA\n"
              "Circuit\tSingle Bar\t\n");
    EXPECT_EQ(copiedText(sheet, "2026-01-02 03:04", ',').substr(31),
              "Width\t200,0\tmm\nSpeed\tCurrent\n0%\t1250\nCopper\t2107,5\tA\n"
              "Circuit\tSingle Bar\t\n");
    // The HTML keeps the texts the window shows, under the same title row.
    const std::string html = copiedHtml(sheet, "2026-01-02 03:04");
    EXPECT_EQ(html.rfind("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
                         "<tr><th>Busbar Rating</th><th>2026-01-02 03:04</th></tr>\n",
                         0),
              0u)
        << html;
    EXPECT_NE(html.find("<td>2,107.5</td>"), std::string::npos);
}

// A grid given as numbers for a spreadsheet is copied so: its headings with their units and its
// cells without them, still one cell per heading; the HTML keeps the texts shown.
TEST(CopiedText, GridAsNumbersUnderHeadingsWithUnits)
{
    ResultSheet sheet;
    sheet.title = "Starting Study";
    sheet.table.headers = {"Starter", "Time", "Verdict"};
    sheet.table.copiedHeaders = {"Starter", "Time (s)", "Verdict"};
    sheet.table.rows = {{{"direct", "1,204.50 s", "starts"}, "", {"direct", "1,204.50", "starts"}},
                        {{"soft", "stalls at 34 %", "stalls"}, "too hot",
                         {"soft", "stalls at 34 %", "stalls"}}};
    EXPECT_EQ(copiedText(sheet, "now", ',').substr(19),
              "Starter\tTime (s)\tVerdict\tNote\n"
              "direct\t1204,50\tstarts\t\n"
              "soft\tstalls at 34 %\tstalls\ttoo hot\n");
    const std::string html = copiedHtml(sheet, "now");
    EXPECT_NE(html.find("<tr><th>Starter</th><th>Time</th><th>Verdict</th><th>Note</th></tr>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<td>1,204.50 s</td>"), std::string::npos);
}

// A grid wider than the page's text is printed as two tables, each after the first column and
// under its heading row; a cell too long for its column becomes a numbered remark under them.
TEST(ReportGrid, WideGridsSplitAndLongCellsBecomeRemarks)
{
    ResultSheet sheet;
    sheet.table.headers = {"Starter"};
    for (int c = 1; c <= 9; ++c)
        sheet.table.headers.push_back("Heading " + std::to_string(c));
    const std::string verdict =
        "dip at the switchboard 9.3 % above 8 %; heating 120 % of the hot stall limit";
    std::vector<std::string> cells{"soft starter at 300 %"};
    for (int c = 1; c <= 8; ++c)
        cells.push_back("12.5 %");
    cells.push_back(verdict);
    sheet.table.rows = {{cells, ""}, {cells, ""}};
    const std::string html = reportHtml(sheet, sampleHeader(),
                                        [](const SheetGraph &g) { return g.image; });

    std::size_t tables = 0;
    for (std::size_t at = 0; (at = html.find("<thead><tr><th>Starter</th>", at)) != std::string::npos;
         ++at)
        ++tables;
    EXPECT_EQ(tables, 2u) << html;
    // Every heading once, none lost between the tables.
    for (const std::string &heading : sheet.table.headers) {
        if (heading != "Starter") {
            EXPECT_NE(html.find("<th>" + heading + "</th>"), std::string::npos) << heading;
        }
    }
    EXPECT_EQ(html.find(verdict + "</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td align=\"right\">Remark 1</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td align=\"right\">Remark 2</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<p>Remark 1: " + verdict + "</p>"), std::string::npos) << html;

    // A narrow grid stays one table with its texts in their cells.
    ResultSheet narrow;
    narrow.table.headers = {"Speed", "Current"};
    narrow.table.rows = {{{"0%", "600"}, ""}};
    const std::string one = reportHtml(narrow, {}, [](const SheetGraph &g) { return g.image; });
    EXPECT_NE(one.find("<thead><tr><th>Speed</th><th>Current</th></tr></thead>"),
              std::string::npos)
        << one;
    EXPECT_EQ(one.find("Remark"), std::string::npos);
}

// A second sheet appended to a report: after the first sheet's graphs, under its own title,
// laid out as a sheet is; in the clipboard's forms under its title.
// A sizing's table in the report: the rows it chose and three beside each, said how many of all;
// the copied table keeps every row.
TEST(ReportGrid, ASizingShowsItsChoicesAndTheirNeighbours)
{
    ResultSheet sheet{.title = "Size"};
    sheet.table.headers = {"Bar", "Passes"};
    for (int i = 0; i < 30; ++i)
        sheet.table.rows.push_back(
            {.cells = {"B" + std::to_string(i) + "x", i >= 10 ? "yes" : "no"}});
    sheet.table.chosen = {10, 12};
    const std::vector<std::size_t> shown = reportedRows(sheet.table);
    EXPECT_EQ(shown, (std::vector<std::size_t>{7, 8, 9, 10, 11, 12, 13, 14, 15}));
    const std::string html = reportHtml(sheet, sampleHeader(),
                                        [](const SheetGraph &g) { return g.image; });
    EXPECT_NE(html.find("9 of the 30 rows"), std::string::npos);
    EXPECT_EQ(html.find(">B6x<"), std::string::npos);
    EXPECT_NE(html.find(">B7x<"), std::string::npos);
    EXPECT_NE(html.find(">B15x<"), std::string::npos);
    EXPECT_EQ(html.find(">B16x<"), std::string::npos);
    EXPECT_NE(sheetText(sheet).find("B29x"), std::string::npos);
    sheet.table.chosen.clear();
    EXPECT_EQ(reportedRows(sheet.table).size(), 30u);
}

TEST(ReportSections, FollowTheSheetUnderTheirTitles)
{
    ResultSheet sheet = sampleSheet();
    sheet.graphs = {{"Star / Delta Starter", "graph25.png"}};
    ResultSheet section{.title = " Starting Study "};
    section.inputs = {{"Permitted dip", "15.0", "%", ""}};
    section.table.headers = {"Starter", "Peak", "Verdict"};
    section.table.rows = {{{"Direct on line", "600 %", "dip 18.2 % above 15 %"},
                           "dip 18.2 % above 15 %"},
                          {{"Star / delta", "200 %", "starts"}, ""},
                          {{"Soft", "300 %", "starts"}, "too hot"}};
    section.linesHeading = "Recommendation";
    section.lines = {{"Use: star / delta", "", "", ""}};
    section.graphs = {{"Speed against time", "study.png", 632, 263}};
    sheet.sections = {section};

    const std::string text = sheetText(sheet);
    EXPECT_EQ(text.substr(sheetText(sampleSheet()).size()),
              "Starting Study\n"
              "Permitted dip\t15.0\t%\n"
              "Starter\tPeak\tVerdict\tNote\n"
              "Direct on line\t600 %\tdip 18.2 % above 15 %\t\n"
              "Star / delta\t200 %\tstarts\t\n"
              "Soft\t300 %\tstarts\ttoo hot\n"
              "Use: star / delta\t\t\n");
    const std::string table = sheetHtmlTable(sheet);
    EXPECT_LT(table.find("Current Too High"), table.find("<tr><th>Starting Study</th></tr>"));
    EXPECT_NE(table.find("<tr><th>Starter</th><th>Peak</th><th>Verdict</th><th>Note</th></tr>"),
              std::string::npos);

    const std::string html = reportHtml(sheet, sampleHeader(),
                                        [](const SheetGraph &g) { return "res:" + g.image; });
    const std::size_t title = html.find("<h2>Starting Study</h2>");
    ASSERT_NE(title, std::string::npos) << html;
    EXPECT_LT(html.find("res:graph25.png"), title);
    const std::string after = html.substr(title);
    for (const char *part :
         {"<h3>Inputs</h3>\n<table", "<tr><td>Permitted dip</td><td>15.0</td><td>%</td></tr>",
          // A note only where the verdict does not say it already.
          "<th>Verdict</th><th>Note</th>",
          "<td align=\"right\">dip 18.2 % above 15 %</td><td></td></tr>",
          "<td align=\"right\">starts</td><td><b>too hot</b></td>", "<h3>Recommendation</h3>",
          // A line alone spans the table.
          "<tr><td colspan=\"2\">Use: star / delta</td></tr>",
          "<img src=\"res:study.png\" width=\"500\" height=\"208\" alt=\"Speed against time\">"})
        EXPECT_NE(after.find(part), std::string::npos) << part << " in\n" << after;
    // The section names its own sources; it closes the document.
    EXPECT_TRUE(html.ends_with("alt=\"Speed against time\"></p>\n<p>Sources: typed in the "
                               "window</p>\n</body>\n</html>\n"));
}

// A job's report: each item begins a page under its number and name, the contents refer to
// the items' pages (or link to them in one HTML file), and a name that holds the marks of a page
// reference is only a name.
TEST(JobReportHtml, ItemsOnPagesOfTheirOwnWithTheContentsReferringToThem)
{
    ResultSheet busbar{.title = "Busbar Rating  "};
    busbar.results.push_back({"Copper", "2,023.0", "A", ""});
    const std::string marked = "Bar " + std::string(kPageReferenceStart) + "item-1"
                               + std::string(kPageReferenceEnd);
    const std::vector<JobReportItem> items{
        {"Main bar", "Busbar Rating", "Copper (A): 2,023.0", "OK", busbar},
        {marked, "Copper Cable Voltage Drop", "", "\"7 mm\" is not a cable size", {}, true},
    };
    const ReportHeader header{"Kelvara Calculations", "2.21", "2026-12-14 10:00",
                              {.project = "Cooling tower 2"}};
    const auto byName = [](const SheetGraph &graph) { return graph.image; };
    const auto count = [](const std::string &text, std::string_view part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };

    const std::string paged = jobReportHtml("Job: plant", items, header, byName, JobReportForm::Pages);
    EXPECT_EQ(count(paged, kPageReferenceStart), 2u) << "the contents' two references alone";
    EXPECT_NE(paged.find(pageReference(jobItemAnchor(1))), std::string::npos);
    // The items after the contents, on a page of their own; short ones may share one.
    EXPECT_EQ(count(paged, "page-break-before: always"), 1u);
    EXPECT_NE(paged.find("<a name=\"item-1\">1 Main bar</a></h2>\n<h3>Busbar Rating</h3>"),
              std::string::npos);
    EXPECT_NE(paged.find("Cooling tower 2"), std::string::npos) << "the title block";
    // The summary marks a failing check in words and colour, and only a failing one.
    EXPECT_EQ(count(paged, "FAILS:"), 1u);
    EXPECT_NE(paged.find("<td style=\"color: #a00000\"><b>FAILS:</b> &quot;7 mm&quot;"),
              std::string::npos);
    EXPECT_NE(paged.find("This item could not be calculated: &quot;7 mm&quot; is not a cable size"),
              std::string::npos);

    const std::string html = jobReportHtml("Job: plant", items, header, byName, JobReportForm::Html);
    EXPECT_EQ(count(html, kPageReferenceStart), 0u);
    EXPECT_NE(html.find("<a href=\"#item-1\">Main bar</a>"), std::string::npos);

    // A job without items says so rather than showing empty tables.
    const std::string empty = jobReportHtml("Job: new", {}, header, byName, JobReportForm::Pages);
    EXPECT_NE(empty.find("<p>The job holds no items.</p>"), std::string::npos);
    EXPECT_EQ(empty.find("Summary"), std::string::npos);
}

TEST(Base64, RfcVectors)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto &[in, out] : cases) {
        const std::string text(in);
        EXPECT_EQ(base64(std::vector<unsigned char>(text.begin(), text.end())), out) << in;
    }
    EXPECT_EQ(base64({0xff, 0xfe, 0x00}), "//4A");
}

// The greatest needs of a table, before the 5 % margin.
TSpeedPoints needs(double current, double volt)
{
    TSpeedPoints points{};
    points[3].MinStartCurrent = current / 1.05;
    points[3].MinStartVolt = volt / 1.05;
    return points;
}

struct StarterCase {
    const char *name;
    double current; // with the margin
    double volt;    // with the margin
    std::vector<int> codes;
};

void PrintTo(const StarterCase &c, std::ostream *os)
{
    *os << c.name;
}

class SuitableStartersTest : public ::testing::TestWithParam<StarterCase> {};

TEST_P(SuitableStartersTest, DirectOnLineThenEachStarterThatSuits)
{
    std::vector<int> codes;
    for (const Starter starter : suitableStarters(needs(GetParam().current, GetParam().volt)))
        codes.push_back(starter.code());
    EXPECT_EQ(codes, GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(
    Needs, SuitableStartersTest,
    ::testing::Values(
        StarterCase{"LowNeeds",
                    150,
                    40,
                    {kStartDirectOnLine, kStartSoftStarter200, kStartStarDelta,
                     kStartAutotransformer50}},
        StarterCase{"SoftStarterRoundsUp",
                    240,
                    55,
                    {kStartDirectOnLine, kStartSoftStarter250, kStartStarDelta,
                     kStartAutotransformer66}},
        StarterCase{"NoStarDeltaAbove58",
                    300.5,
                    58.5,
                    {kStartDirectOnLine, kStartSoftStarter350, kStartAutotransformer66}},
        StarterCase{"HighestTap",
                    600,
                    79,
                    {kStartDirectOnLine, kStartSoftStarter600, kStartAutotransformer80}},
        // Beyond the largest limit no soft-starter graph can show the start.
        StarterCase{"BeyondTheLimits", 650, 90, {kStartDirectOnLine}},
        StarterCase{"NothingButDirect", 400, 101, {kStartDirectOnLine}}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(MotorSheet, GridUnitsAndStarterStates)
{
    MotorSheetData data;
    data.units = {kUnitAmp, kUnitNm, kUnitLbft};
    data.ratedTorqueText = "32.0 NM";
    data.rows[2] = {"210%", "41%", true};
    data.starters = {{"Constant Current Soft Starter not suitable", true},
                     {"Star / Delta (Wye / Delta) starter", false},
                     {"Autotransformer not suitable", true}};
    const ResultSheet sheet = motorSheet(data);
    ASSERT_EQ(sheet.table.headers.size(), 6u);
    EXPECT_EQ(sheet.table.headers[1], "DOL Current (Amp)");
    EXPECT_EQ(sheet.table.headers[2], "DOL Torque (NM)");
    EXPECT_EQ(sheet.table.headers[3], "Load Torque (lbft)");
    ASSERT_EQ(sheet.table.rows.size(), 10u);
    EXPECT_EQ(sheet.table.rows[2].cells,
              (std::vector<std::string>{"20%", "0", "0", "0", "210%", "41%"}));
    EXPECT_FALSE(sheet.table.rows[2].warning.empty());
    EXPECT_TRUE(sheet.table.rows[3].warning.empty());
    EXPECT_EQ(sheet.results[0].value, "32.0");
    EXPECT_EQ(sheet.results[0].unit, "NM");
    EXPECT_EQ(sheet.lines[0].warning, "not suitable");
    EXPECT_EQ(sheet.lines[1].warning, "");
    EXPECT_EQ(sheet.lines[2].warning, "not suitable");
    // The rule under the lines names the margin the model applies.
    ASSERT_EQ(sheet.notes.size(), 1u);
    EXPECT_NE(sheet.notes[0].find("5 % margin"), std::string::npos);
}

} // namespace
} // namespace kelvara
