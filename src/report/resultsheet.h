#pragma once
// What a calculator window shows, as plain data for everything that takes results out of the
// program: "Copy Results" (tab-separated text and an HTML table), the printed and exported
// report, and kelvara-calc's report command. Each window describes its inputs and results in
// the texts it shows; the builders below lay them out, so every way out has one layout.
//
// window → resultSheet() → sheetText / sheetHtmlTable (clipboard) or reportHtml (report) →
// report/reportrender.h draws the report on a printer or a PDF page.

#include <functional>
#include <string>
#include <vector>

namespace kelvara {

// One input or result: its label and unit as the window shows them, the text of its box, and
// its red state in words when it is red ("exceeds the rating").
struct SheetRow {
    std::string label{};
    std::string value{};
    std::string unit{};
    std::string warning{};
};

// A grid of boxes as the window lays it out (the motor's speed points): one header per column,
// and per row its texts and its red state in words.
struct SheetTable {
    std::vector<std::string> headers{};
    struct Row {
        std::vector<std::string> cells{};
        std::string warning{};
    };
    std::vector<Row> rows{};
};

// The size of a graph's picture in the report: the graph window's client area.
inline constexpr int kReportGraphWidth = 632;
inline constexpr int kReportGraphHeight = 426;

// A graph in the report: its caption, the name its picture is found under and the size it is
// laid out at (the start-current graph window's client area unless the graph has its own).
struct SheetGraph {
    std::string caption{};
    std::string image{};
    int width = kReportGraphWidth;
    int height = kReportGraphHeight;
};

struct ResultSheet {
    std::string title{}; // the window's caption
    std::vector<SheetRow> inputs{};
    // The grid, between the inputs and the results; empty when the window has none.
    SheetTable table{};
    std::vector<SheetRow> results{};
    // Every warning line the window shows.
    std::vector<std::string> warnings{};
    // Lines of text under a heading of their own (the motor's suitable starters).
    std::string linesHeading{};
    std::vector<SheetRow> lines{};
    std::vector<SheetGraph> graphs{};
    // Further sheets that follow this one in the same report, each under its own title (the
    // motor's report carries the starting study). Their own sections are not laid out.
    std::vector<ResultSheet> sections{};
};

// A label as the window writes it, "Width (mm)", split into "Width" and "mm"; a label without a
// unit in brackets at its end keeps its whole text and an empty unit. Blanks around either part
// are dropped.
SheetRow labelledRow(const std::string &labelWithUnit, const std::string &value);

// Tab-separated lines: label, value, unit (and the red state in words, when there is one) for
// each input and result; the grid as a header line and one line per row; each warning; each line.
// Each appended section follows: its title on a line of its own, then its lines as above.
std::string sheetText(const ResultSheet &sheet);

// The same as an HTML table, for the clipboard.
std::string sheetHtmlTable(const ResultSheet &sheet);

// What heads every report.
struct ReportHeader {
    std::string program{};  // "Kelvara Calculations"
    std::string version{};  // "2.21"
    std::string dateTime{}; // when the report was made, as the user reads it
};

inline constexpr const char *kProgramName = "Kelvara Calculations";
// The version the About box shows.
inline constexpr const char *kProgramVersion = "2.21";

// The whole report as an HTML document: the header, the window's title, the inputs, the grid,
// the results, the warnings, the lines and the graphs; then each appended section on a new page
// under its title, laid out the same way. A graph's picture is `<img src=...>` with
// the name `imageSource` gives for it (a resource name, or a data: address for a file of its
// own); its size is the graph's (SheetGraph::width and height).
using ImageSource = std::function<std::string(const SheetGraph &graph)>;
std::string reportHtml(const ResultSheet &sheet, const ReportHeader &header,
                       const ImageSource &imageSource);

// `text` with &, <, > and " written as entities.
std::string htmlEscaped(const std::string &text);
// RFC 4648 base 64 of `bytes`, for data: addresses.
std::string base64(const std::vector<unsigned char> &bytes);

} // namespace kelvara
