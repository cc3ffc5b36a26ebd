#pragma once
// What a calculator window shows, as plain data for everything that takes results out of the
// program: "Copy Results" (tab-separated text and an HTML table), the printed and exported
// report, and kelvara-calc's report command. Each window describes its inputs and results in
// the texts it shows; the builders below lay them out, so every way out has one layout.
//
// window → resultSheet() → sheetText / sheetHtmlTable (clipboard) or reportHtml (report) →
// report/reportrender.h draws the report on a printer or a PDF page.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvara {

// Whether a result keeps its limit: it passes, or it fails and says what it breaks, in the words
// a job's check gives ("the current exceeds this bar's rating"). Everything that judges a
// result reads this, never the texts shown.
struct Verdict {
    bool fails = false;
    std::string words{};

    static Verdict failing(std::string words) { return {true, std::move(words)}; }
};

// One input or result: its label and unit as the window shows them, the text of its box, its
// note as the window shows it when it has one ("red: the current exceeds this bar's rating")
// and its verdict.
struct SheetRow {
    std::string label{};
    std::string value{};
    std::string unit{};
    std::string warning{};
    Verdict verdict{};
};

// A result over its limit: its verdict fails with `words`, and the window shows it red, with the
// note "red: " and the words.
SheetRow failingRow(SheetRow row, const std::string &words);

// A grid of boxes as the window lays it out (the motor's speed points): one header per column,
// and per row its texts, its note (its red state in words) and its verdict. Every form lays a row's
// red state, where no cell already says it, in a "Note" column of its own, so that each row has one
// cell per heading.
//
// For a spreadsheet the grid may be given a second time as numbers: `copiedHeaders` with the
// unit of each column's numbers in brackets ("Time to 90 % speed (s)") and each row's `copied`
// cells under them, numbers without their units ("4.81") and texts where a cell holds no number
// ("stalls at 34 %"). Copy Results writes those in its text; empty, it writes the shown ones.
struct SheetTable {
    std::vector<std::string> headers{};
    std::vector<std::string> copiedHeaders{};
    struct Row {
        std::vector<std::string> cells{};
        std::string warning{};
        std::vector<std::string> copied{};
        Verdict verdict{};
    };
    std::vector<Row> rows{};
    // A sizing's choices: the rows it chose (a size per material). The report shows these and
    // the rows beside them, not the whole stock; the window and the copied table show every row.
    std::vector<std::size_t> chosen{};
};

// The rows a report shows of `table`: every row, or for a sizing those within `beside` rows of a
// chosen one, in their order.
std::vector<std::size_t> reportedRows(const SheetTable &table, std::size_t beside = 3);

// The heading of the column that holds a grid row's red state in words.
inline constexpr const char *kSheetNoteHeading = "Note";

// The graph window's client area, and a start-current graph's picture: that area with a band
// above it for the starter's name and the axis titles, and room around it for scale labels in a
// larger font (graph/graphpictures.h).
inline constexpr int kReportGraphWidth = 632;
inline constexpr int kReportGraphHeight = 426;
inline constexpr int kGraphPictureWidth = 656;
inline constexpr int kGraphPictureHeight = 462;
// The width a picture is laid out at in the report, in the report's pixels (96 to the inch):
// two start-current graphs with their captions share an A4 or Letter page.
inline constexpr int kReportPictureWidth = 500;

// A graph in the report: its caption, the name its picture is found under, the picture's own
// size (the start-current graph's picture unless the graph has its own) and the width it is
// laid out at in the report, its height in proportion.
struct SheetGraph {
    std::string caption{};
    std::string image{};
    int width = kGraphPictureWidth;
    int height = kGraphPictureHeight;
    int shownWidth = kReportPictureWidth;
};

struct ResultSheet {
    std::string title{}; // the window's caption
    std::vector<SheetRow> inputs{};
    // The grid, between the inputs and the results; empty when the window has none.
    SheetTable table{};
    std::vector<SheetRow> results{};
    // Every warning line the window shows; each says that a result fails.
    std::vector<std::string> warnings{};
    // Lines of text under a heading of their own (the motor's suitable starters); a line that
    // fails is a choice that does not serve (a starter not suitable).
    std::string linesHeading{};
    std::vector<SheetRow> lines{};
    std::vector<SheetGraph> graphs{};
    // Where the data came from, one line each ("Motor data: pump.mot"); none when it was typed
    // in the window.
    std::vector<std::string> sources{};
    // What the lines rest on, stated under them (the starters' rule).
    std::vector<std::string> notes{};
    // What the figures rest on, as the help states it: the method and its assumptions, the
    // tables' sources, the temperatures and factors used. The report ends the sheet with them
    // under "Basis"; the clipboard leaves them out.
    std::vector<std::string> basis{};
    // Further sheets that follow this one in the same report, each under its own title (the
    // motor's report carries the starting study). Their own sections are not laid out.
    std::vector<ResultSheet> sections{};
};

// A label as the window writes it, "Width (mm)", split into "Width" and "mm"; a label without a
// unit in brackets at its end keeps its whole text and an empty unit. Blanks around either part
// are dropped.
SheetRow labelledRow(const std::string &labelWithUnit, const std::string &value);

// What fails in the sheet, in the words of its verdicts, for a job's check; empty when nothing
// does. The failing results' words each once, for the results they hold for ("Aluminium and
// Copper: the current exceeds this bar's rating"); else the first failing grid row's, named by
// its first cell; else the window's warning lines, which say it again; and "no suitable starter"
// when every line fails.
std::vector<std::string> sheetFailures(const ResultSheet &sheet);

// Tab-separated lines: label, value, unit (and the red state in words, when there is one) for
// each input and result; the grid as a header line and one line per row, each with as many cells
// as the header; each warning; each line.
// Each appended section follows: its title on a line of its own, then its lines as above.
std::string sheetText(const ResultSheet &sheet);

// The same as an HTML table, for the clipboard.
std::string sheetHtmlTable(const ResultSheet &sheet);

// What the user tells every report about the work it belongs to: entered once and kept until
// changed. Each may be empty.
struct ReportDetails {
    std::string project{};
    std::string document{}; // the document number
    std::string tag{};      // the equipment tag
    std::string preparedBy{};
    std::string checkedBy{};
    std::string revision{};
    std::string note{};
};

// Each detail as the dialog and the command line take it, and the longest text it may hold, in
// characters: a title block and a page header have room for so much, and no more is read.
struct ReportDetailField {
    const char *key;    // "preparedBy": its field's name in the dialog and its settings key
    const char *name;   // "Prepared by"
    const char *option; // "--prepared-by"
    std::string ReportDetails::*member;
    std::size_t longest;
};
inline constexpr std::size_t kLongestReportDetail = 100;
inline constexpr std::size_t kLongestReportNote = 500;
// The details in the order the dialog shows them.
extern const std::array<ReportDetailField, 7> kReportDetailFields;

// Why `text` cannot be the detail `field`, in a sentence ("The report detail 'Project' is 250
// characters long; it may be at most 100."), or empty when it can.
std::string reportDetailRefusal(const ReportDetailField &field, std::string_view text);
// Raises Error with the first detail's refusal, if any is refused.
void checkReportDetails(const ReportDetails &details);
// The details with each cut to the longest text it may hold, for details read from elsewhere.
ReportDetails fittedReportDetails(ReportDetails details);

// A text of its own inside a line of others (a detail in the page header, a cell of the title
// block): between the Unicode isolates FSI and PDI, so that a right-to-left text or a bidi
// override inside it cannot reorder what stands around it.
std::string isolated(std::string_view text);

// What heads every report.
struct ReportHeader {
    std::string program{};  // "Kelvara Calculations"
    std::string version{};  // "2.21"
    std::string dateTime{}; // when the report was made, as the user reads it
    ReportDetails details{};
};

// A line of a page's header or footer: a text at its left and one at its right, each a label and
// a detail, the detail isolated. The printing measures both and shortens what does not fit.
struct PageBandLine {
    std::string left{};
    std::string right{};
};
// The header of every page: "Project: …" and "Tag: …" above, "Document: …" and "Revision: …"
// below; a detail not given leaves its place empty.
std::array<PageBandLine, 2> pageHeaderLines(const ReportHeader &header);
// The footer: the program and version with the date and time, and the page's number.
PageBandLine pageFooterLine(const ReportHeader &header, int page, int pages);
// The page's number in the footer, "Page 2 of 4".
std::string pageNumberText(int page, int pages);

// "Width (mm)": a label and its unit in brackets; the label alone where the unit is empty.
std::string labelWithUnit(const std::string &label, const std::string &unit);
// A row's label with its unit as the report and kelvara-calc write it: "Torque (N·m)".
std::string reportLabel(const SheetRow &row);

// A unit as SI writes it, for the report: "KW" is "kW", "NM" "N·m", "Amp" "A", "C" "°C",
// "lbft" "lbf·ft", "HP" "hp". A unit the report does not know is kept as it is.
std::string reportUnit(const std::string &unit);
// A value whose text holds its units as a window's choice spells them, "45 Degrees C (113F)",
// as SI writes them: "45 °C (113 °F)". Any other value is kept as it is.
std::string reportValue(const std::string &value);
// A caption that ends in its unit in brackets, "DOL Torque (NM)", with that unit as SI writes it.
std::string reportCaption(const std::string &caption);

// A shown number as plain decimals for a spreadsheet: no thousands separators, `decimalMark` as
// the decimal point ("1,107.0" is "1107,0" with a decimal comma). A text that is not a number
// ("310%", "2 Pole", "") is kept as it is.
std::string plainNumber(const std::string &shown, char decimalMark);

// "Copy Results" as text: a title row (the window's title and `dateTime`), then sheetText's
// lines with the grid's copied numbers where the sheet gives them, and every number cell a plain
// decimal (plainNumber).
std::string copiedText(const ResultSheet &sheet, const std::string &dateTime, char decimalMark);
// The same as an HTML table, the texts as the window shows them.
std::string copiedHtml(const ResultSheet &sheet, const std::string &dateTime);

inline constexpr const char *kProgramName = "Kelvara Calculations";
// The version the About box shows.
inline constexpr const char *kProgramVersion = "2.21";

// Now in the local time, as reports and copied results write it: "2026-12-13 15:40".
std::string dateTimeNow();
// The report's header for now, with `details`: the windows' reports and the tool's alike.
ReportHeader reportHeaderNow(const ReportDetails &details);

// The report's type as the printing sets it, for laying tables out before it measures them: the
// width of the page's text (A4 with its margins, 96 pixels to the inch; Letter is a little
// wider), a generous width per character of body text and of a heading, the width a cell may take
// before its text wraps, a cell's padding and border, and the longest text a grid's cell holds
// before it becomes a numbered remark under the grid.
inline constexpr double kReportTextWidth = 680.0;
inline constexpr double kReportCharWidth = 7.6;
inline constexpr double kReportHeadingCharWidth = 8.6;
inline constexpr double kReportComfortableCellWidth = 90.0;
inline constexpr double kReportCellPadding = 10.0;
inline constexpr std::size_t kLongestReportCell = 36;

// The whole report as an HTML document: the title block (the header and every detail), the
// window's title, the inputs, the grid, the results, the warnings, the lines with their notes,
// the graphs and the sources; then each appended section under its title, laid out the same
// way. Units are written as SI writes them (reportUnit); the page header and footer are drawn
// by the printing (report/reportrender.h). A graph's picture is `<img src=...>` with
// the name `imageSource` gives for it (a resource name, or a data: address for a file of its
// own); its size is the graph's (SheetGraph::width and height).
using ImageSource = std::function<std::string(const SheetGraph &graph)>;
std::string reportHtml(const ResultSheet &sheet, const ReportHeader &header,
                       const ImageSource &imageSource);

// The parts reportHtml lays out, for a report of several sheets (a job's): the title block of
// the header and every detail, and everything under a sheet's title (inputs to sources).
std::string titleBlockHtml(const ReportHeader &header);
std::string reportBodyHtml(const ResultSheet &sheet, const ImageSource &imageSource);

// Where a report laid out on pages shows the number of the page on which the place `anchor`
// begins (written <a name="anchor">): the contents' page numbers. The printing fills it in
// (report/reportrender.h); the marks around the name never come from a user's text, which
// htmlEscaped writes without them.
inline constexpr std::string_view kPageReferenceStart = "\uE000";
inline constexpr std::string_view kPageReferenceEnd = "\uE001";
std::string pageReference(const std::string &anchor);

// `text` with &, <, > and " written as entities. A control character other than tab and line
// breaks, which HTML does not allow, is shown as its picture (U+2401 to U+241F, U+2421 for DEL);
// a C1 control, a page reference's mark or a byte that is not UTF-8 becomes U+FFFD.
std::string htmlEscaped(const std::string &text);
// The same, with each line break (LF, CR LF or CR) a <br>: a text of several lines.
std::string htmlLines(const std::string &text);
// RFC 4648 base 64 of `bytes`, for data: addresses.
std::string base64(const std::vector<unsigned char> &bytes);

} // namespace kelvara
