/*
 * Turns a ResultSheet and its sections into three forms: tab-separated text for copying, an HTML
 * table for copying, and a report page with a title block, tables, graphs and sources. It also
 * checks and trims report details, builds the page header and footer texts, and escapes text for
 * HTML. Text output runs each sheet through appendSheetText, and the report runs each sheet
 * through appendReportBody, in the same fixed order: inputs, grid, results, warnings, lines. A
 * grid first becomes lines of cells in gridLines. For the report it is then cut down to the
 * reported rows, has its long cells moved into numbered remarks, and is split into column parts
 * whose estimated widths fit kReportTextWidth. No state is shared between calls; everything works
 * from its arguments and the report constants.
 */
#include "report/resultsheet.h"

#include "core/errors.h"
#include "core/messagetext.h"
#include "core/utf8.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <string_view>
#include <utility>

namespace kelvara {

namespace {

// Trims spaces and tabs only, not line breaks. A text of nothing but blanks gives an empty view,
// so the substr arithmetic below never sees npos. For example "  ab\t" becomes "ab".
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A cell of the tab-separated text: tabs and line breaks would split it.
std::string cell(const std::string &text)
{
    // Each tab or line break becomes one space, so the cell keeps its length and cannot add
    // columns or lines to the text.
    std::string out = text;
    for (char &c : out)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return out;
}

void appendLine(std::string &out, const std::vector<std::string> &cells)
{
    // Only cells after the first get a leading tab. The line always ends in '\n', even with no
    // cells.
    for (std::size_t i = 0; i < cells.size(); ++i)
        out += (i == 0 ? "" : "\t") + cell(cells[i]);
    out += '\n';
}

std::vector<std::string> rowCells(const SheetRow &row)
{
    // The warning is a fourth cell only when present, so lines of one sheet may differ in their
    // number of cells.
    std::vector<std::string> cells{row.label, row.value, row.unit};
    if (!row.warning.empty())
        cells.push_back(row.warning);
    return cells;
}

// A row's red state in words, unless one of its cells already says it (the study's verdict).
std::string gridNote(const SheetTable::Row &row)
{
    // An exact match with any cell means the grid already shows the state, so no note is added. An
    // empty warning also yields no note.
    for (const std::string &text : row.cells)
        if (text == row.warning)
            return {};
    return row.warning;
}

bool anyGridNote(const SheetTable &table)
{
    for (const SheetTable::Row &row : table.rows)
        if (!gridNote(row).empty())
            return true;
    return false;
}

// The grid as lines of cells, the heading first: the shown texts, or the copied numbers where
// the sheet gives them; a Note column where a row has a red state no cell says.
std::vector<std::vector<std::string>> gridLines(const SheetTable &table, bool copied)
{
    // The copied numbers are used only for copying and only where the sheet gives copied headers;
    // rows then take row.copied instead of row.cells.
    const bool numbers = copied && !table.copiedHeaders.empty();
    const bool notes = anyGridNote(table);
    std::vector<std::vector<std::string>> lines;
    lines.push_back(numbers ? table.copiedHeaders : table.headers);
    // Once any row has a note, the heading and every row get the extra column, empty where a row
    // has none, so all lines keep the same width.
    if (notes)
        lines.back().push_back(kSheetNoteHeading);
    for (const SheetTable::Row &row : table.rows) {
        lines.push_back(numbers ? row.copied : row.cells);
        if (notes)
            lines.back().push_back(gridNote(row));
    }
    return lines;
}

} // namespace

// With nothing chosen, every row is reported. Otherwise a row is kept when it lies within `beside`
// rows of any chosen index. The distance is taken in whichever order avoids unsigned underflow.
// For example, chosen {5} with beside 2 keeps rows 3 to 7, in table order.
std::vector<std::size_t> reportedRows(const SheetTable &table, std::size_t beside)
{
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        const bool near = table.chosen.empty()
                          || std::ranges::any_of(table.chosen, [&](std::size_t c) {
                                 return (row > c ? row - c : c - row) <= beside;
                             });
        if (near)
            rows.push_back(row);
    }
    return rows;
}

namespace {

// Text is always escaped. The tag is "td" for cells and "th" for headings.
std::string td(const std::string &text, const char *tag = "td")
{
    return std::string("<") + tag + ">" + htmlEscaped(text) + "</" + tag + ">";
}

std::string htmlRow(const SheetRow &row, bool withUnits, bool withNotes)
{
    // A line of text alone (the recommendation, the study's limits) across the table.
    if (row.value.empty() && row.unit.empty() && row.warning.empty())
        return "<tr><td colspan=\"" + std::to_string(2 + withUnits + withNotes) + "\">"
               + htmlEscaped(row.label) + "</td></tr>\n";
    // Values go through reportValue and units through reportUnit, so the report shows degree signs
    // and SI spellings.
    std::string out = "<tr>" + td(row.label) + td(reportValue(row.value))
                      + (withUnits ? td(reportUnit(row.unit)) : "");
    if (withNotes)
        out += row.warning.empty() ? "<td></td>"
                                   : "<td><b>" + htmlEscaped(row.warning) + "</b></td>";
    return out + "</tr>\n";
}

bool anyWarning(const std::vector<SheetRow> &rows)
{
    for (const SheetRow &row : rows)
        if (!row.warning.empty())
            return true;
    return false;
}

// Label, value, unit where any row has one and, where a row is red, a note column.
std::string htmlRows(const std::vector<SheetRow> &rows)
{
    // The unit and note columns are decided once for the whole table, so every row has the same
    // columns.
    const bool notes = anyWarning(rows);
    bool units = false;
    for (const SheetRow &row : rows)
        units = units || !row.unit.empty();
    std::string out = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";
    for (const SheetRow &row : rows)
        out += htmlRow(row, units, notes);
    return out + "</table>\n";
}


// How wide a text prints in the report's type, in the report's pixels: a generous figure per
// character, so that a table estimated to fit does fit.
double estimatedWidth(std::string_view text, bool heading)
{
    // The width is a per-character estimate from characterCount, not a measured one. Headings use
    // their own wider per-character figure.
    return static_cast<double>(characterCount(text)) * (heading ? kReportHeadingCharWidth
                                                                : kReportCharWidth);
}

double longestWordWidth(std::string_view text, bool heading)
{
    double widest = 0.0;
    std::size_t start = 0;
    // The loop runs while start ≤ size, so an empty text, or the empty word after a trailing
    // space, is measured once as 0 and the loop ends at size + 1.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        widest = std::max(widest, estimatedWidth(text.substr(start, end - start), heading));
        start = end + 1;
    }
    return widest;
}

// The width a column takes printed: its longest word at least, its longest cell where that is
// not much more (the heading wraps; the first column, which does not, its longest text), and
// the cell's padding and border.
double columnWidth(const std::vector<std::vector<std::string>> &lines, std::size_t column)
{
    // The heading row (i == 0) counts only toward the longest word, because a heading wraps,
    // except in column 0, where every text counts whole. For example, in a later column with a
    // longest word of 40, a longest cell of 200 and a comfortable width of 120, the result is 120
    // plus the padding.
    double word = 0.0, whole = 0.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (column >= lines[i].size())
            continue;
        const std::string &text = lines[i][column];
        word = std::max(word, longestWordWidth(text, i == 0));
        if (i > 0 || column == 0)
            whole = std::max(whole, estimatedWidth(text, i == 0));
    }
    if (column == 0)
        return whole + kReportCellPadding;
    return std::max(word, std::min(whole, kReportComfortableCellWidth)) + kReportCellPadding;
}

// The columns of each table a grid is printed as: all of them when they fit the page's width,
// otherwise as few parts as fit, each after the first column again (the speed, the starter).
std::vector<std::vector<std::size_t>> gridParts(const std::vector<std::vector<std::string>> &lines)
{
    // The number of columns comes from the heading line. A grid with no lines has no columns and
    // gives no parts.
    const std::size_t columns = lines.empty() ? 0 : lines.front().size();
    std::vector<double> widths;
    for (std::size_t c = 0; c < columns; ++c)
        widths.push_back(columnWidth(lines, c));
    std::vector<std::vector<std::size_t>> parts;
    std::vector<std::size_t> part;
    double used = 0.0;
    for (std::size_t c = 0; c < columns; ++c) {
        // A part is closed only once it holds at least two columns. Each part therefore carries
        // column 0 and at least one more, even when that column alone exceeds the page. A new part
        // starts with column 0 again, and its width starts from widths[0].
        if (part.size() > 1 && used + widths[c] > kReportTextWidth) {
            parts.push_back(part);
            part = {0};
            used = widths[0];
        }
        part.push_back(c);
        used += widths[c];
    }
    if (!part.empty())
        parts.push_back(part);
    // Two parts of about as many columns read better than a full one and a scrap, where the
    // second still fits.
    if (parts.size() == 2) {
        double second = 0.0;
        for (const std::size_t c : parts[1])
            second += widths[c];
        // Moves the first part's last column to just after column 0 in the second part, so the
        // columns stay in order. It stops when the counts are close or the second part would no
        // longer fit. For example, parts of 9 (0–8) and 3 (0, 9, 10) columns become 7 and 5.
        while (parts[1].size() + 1 < parts[0].size() - 1
               && second + widths[parts[0].back()] <= kReportTextWidth) {
            second += widths[parts[0].back()];
            parts[1].insert(parts[1].begin() + 1, parts[0].back());
            parts[0].pop_back();
        }
    }
    return parts;
}

// The grid with its column captions' units as SI writes them, the first column (the speed, the
// starter) kept on one line; split into parts that fit the page's width; a text too long for a
// cell (a verdict with its reasons) given as a numbered remark under the grid, its cell holding
// the remark's number.
std::string htmlGrid(const SheetTable &whole)
{
    // A sizing's table: its choices and the rows beside them, and how many those are of all.
    SheetTable table = whole;
    std::string shownOf;
    // The "n of the m rows" line is written only when the chosen rows and their neighbours leave
    // some rows out.
    if (const std::vector<std::size_t> rows = reportedRows(whole);
        rows.size() < whole.rows.size()) {
        table.rows.clear();
        for (const std::size_t row : rows)
            table.rows.push_back(whole.rows[row]);
        shownOf = "<p>" + std::to_string(rows.size()) + " of the "
                  + std::to_string(whole.rows.size())
                  + " rows: the rows chosen and those beside them.</p>\n";
    }
    std::vector<std::vector<std::string>> lines = gridLines(table, false);
    // Captions such as "Power (KW)" get their units rewritten by reportCaption. The Note heading
    // is left as it is.
    for (std::string &heading : lines.front())
        heading = heading == kSheetNoteHeading ? heading : reportCaption(heading);
    std::vector<std::string> remarks;
    // Column 0 and the heading row are never moved into remarks; every other cell, the note column
    // included, can be. Remarks are numbered in row-then-column order, and each cell keeps "Remark
    // n" in its place.
    for (std::size_t i = 1; i < lines.size(); ++i)
        for (std::size_t c = 1; c < lines[i].size(); ++c)
            if (characterCount(lines[i][c]) > kLongestReportCell) {
                remarks.push_back(lines[i][c]);
                lines[i][c] = "Remark " + std::to_string(remarks.size());
            }
    // Without notes this equals the column count, which no column index reaches, so no cell is
    // drawn as a note.
    const std::size_t noteColumn = anyGridNote(table) ? lines.front().size() - 1 : lines.front().size();

    std::string out = shownOf;
    // Each part is its own table with the heading row repeated. Column 0 does not wrap, notes are
    // bold, and other cells are right-aligned.
    for (const std::vector<std::size_t> &part : gridParts(lines)) {
        out += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<thead><tr>";
        for (const std::size_t c : part)
            out += td(lines.front()[c], "th");
        out += "</tr></thead>\n";
        for (std::size_t i = 1; i < lines.size(); ++i) {
            out += "<tr>";
            for (const std::size_t c : part) {
                const std::string &text = lines[i][c];
                if (c == 0)
                    out += "<td style=\"white-space: nowrap\">" + htmlEscaped(text) + "</td>";
                else if (c == noteColumn)
                    out += text.empty() ? "<td></td>" : "<td><b>" + htmlEscaped(text) + "</b></td>";
                else
                    out += "<td align=\"right\">" + htmlEscaped(text) + "</td>";
            }
            out += "</tr>\n";
        }
        out += "</table>\n";
    }
    for (std::size_t k = 0; k < remarks.size(); ++k)
        out += "<p>Remark " + std::to_string(k + 1) + ": " + htmlEscaped(remarks[k]) + "</p>\n";
    return out;
}

} // namespace

// Failing results with identical verdict words are merged, with their labels joined by " and ".
// The order is that of first appearance. For example, Torque and Current both failing with "too
// low" give "Torque and Current: too low".
std::vector<std::string> sheetFailures(const ResultSheet &sheet)
{
    std::vector<std::pair<std::string, std::string>> said; // the results' labels, by words
    for (const SheetRow &row : sheet.results) {
        if (!row.verdict.fails)
            continue;
        const auto same = std::ranges::find(said, row.verdict.words,
                                            &std::pair<std::string, std::string>::second);
        if (same == said.end())
            said.emplace_back(row.label, row.verdict.words);
        else
            same->first += " and " + row.label;
    }
    std::vector<std::string> found;
    for (const auto &[labels, words] : said)
        found.push_back(labels + ": " + words);
    // Only when no result fails does the first failing grid row that has cells stand in, named by
    // its first cell. When that also finds nothing, the sheet's warnings are used.
    if (found.empty()) {
        const auto failing = std::ranges::find_if(sheet.table.rows, [](const SheetTable::Row &row) {
            return row.verdict.fails && !row.cells.empty();
        });
        if (failing != sheet.table.rows.end())
            found.push_back(failing->cells.front() + ": " + failing->verdict.words);
    }
    if (found.empty())
        found = sheet.warnings;
    // This is added whatever was found above, but only when there are lines and every one of them
    // fails.
    if (!sheet.lines.empty() && std::ranges::all_of(sheet.lines, [](const SheetRow &line) {
            return line.verdict.fails;
        }))
        found.emplace_back("no suitable starter");
    return found;
}

// The row gets both the visible "red: " warning and a failing verdict with the same words, so text
// output and failure listing agree.
SheetRow failingRow(SheetRow row, const std::string &words)
{
    row.warning = "red: " + words;
    row.verdict = Verdict::failing(words);
    return row;
}

// Splits "Speed (rpm)" into the label "Speed" and the unit "rpm". A text without a final bracket
// keeps it all as the label, with an empty unit.
SheetRow labelledRow(const std::string &labelWithUnit, const std::string &value)
{
    const std::string_view text = trimmed(labelWithUnit);
    SheetRow row{.label = std::string(text), .value = std::string(trimmed(value))};
    if (text.size() > 2 && text.back() == ')') {
        // The bracket that opens the last one: a unit may hold brackets, "Ounce (oz)".
        std::size_t open = std::string_view::npos;
        int depth = 0;
        // Scans backward, counting ')' up and '(' down. The first point where the count returns to
        // zero is the bracket that matches the final ')'. For "Mass (Ounce (oz))" the unit is
        // "Ounce (oz)". An unbalanced text never returns to zero and stays whole.
        for (std::size_t i = text.size(); i-- > 0;) {
            depth += text[i] == ')' ? 1 : text[i] == '(' ? -1 : 0;
            if (depth == 0) {
                open = i;
                break;
            }
        }
        // open > 0 keeps a text that is all bracket, such as "(rpm)", as a label with no unit.
        if (open != std::string_view::npos && open > 0) {
            row.label = std::string(trimmed(text.substr(0, open)));
            row.unit = std::string(trimmed(text.substr(open + 1, text.size() - open - 2)));
        }
    }
    return row;
}

namespace {

// This is the same order as appendHtmlTableRows, so copied text and the copied HTML list the same
// cells. A grid without rows writes nothing, not even its heading.
void appendSheetText(std::string &out, const ResultSheet &sheet, bool copied)
{
    for (const SheetRow &row : sheet.inputs)
        appendLine(out, rowCells(row));
    if (!sheet.table.rows.empty())
        for (const std::vector<std::string> &line : gridLines(sheet.table, copied))
            appendLine(out, line);
    for (const SheetRow &row : sheet.results)
        appendLine(out, rowCells(row));
    for (const std::string &warning : sheet.warnings)
        appendLine(out, {"Warning", warning});
    for (const SheetRow &row : sheet.lines)
        appendLine(out, rowCells(row));
}

void appendHtmlTableRows(std::string &out, const ResultSheet &sheet)
{
    // Every cell is escaped through td.
    const auto add = [&out](const std::vector<std::string> &cells, const char *tag) {
        out += "<tr>";
        for (const std::string &text : cells)
            out += td(text, tag);
        out += "</tr>\n";
    };
    for (const SheetRow &row : sheet.inputs)
        add(rowCells(row), "td");
    if (!sheet.table.rows.empty()) {
        const std::vector<std::vector<std::string>> lines = gridLines(sheet.table, false);
        for (std::size_t i = 0; i < lines.size(); ++i)
            add(lines[i], i == 0 ? "th" : "td");
    }
    for (const SheetRow &row : sheet.results)
        add(rowCells(row), "td");
    for (const std::string &warning : sheet.warnings)
        add({"Warning", warning}, "td");
    for (const SheetRow &row : sheet.lines)
        add(rowCells(row), "td");
}

// Everything under the report's title: inputs, grid, results, warnings, lines and their notes,
// graphs, the basis and the sources. Nothing forces a new page: the printing keeps rows and headings whole.
void appendReportBody(std::string &out, const ResultSheet &sheet, const ImageSource &imageSource)
{
    // Each part gets its heading only when it has content. The lines part is headed by the sheet's
    // own linesHeading.
    if (!sheet.inputs.empty())
        out += "<h3>Inputs</h3>\n" + htmlRows(sheet.inputs);
    if (!sheet.table.rows.empty())
        out += "<h3>Table</h3>\n" + htmlGrid(sheet.table);
    if (!sheet.results.empty())
        out += "<h3>Results</h3>\n" + htmlRows(sheet.results);
    if (!sheet.warnings.empty()) {
        out += "<h3>Warnings</h3>\n";
        for (const std::string &warning : sheet.warnings)
            out += "<p><b>" + htmlEscaped(warning) + "</b></p>\n";
    }
    if (!sheet.lines.empty())
        out += "<h3>" + htmlEscaped(sheet.linesHeading) + "</h3>\n" + htmlRows(sheet.lines);
    for (const std::string &note : sheet.notes)
        out += "<p><i>" + htmlEscaped(note) + "</i></p>\n";
    for (const SheetGraph &graph : sheet.graphs) {
        // Scales the height to the shown width, rounding to the nearest pixel. For example, 800 by
        // 600 shown 400 wide gives (240000 + 400) / 800 = 300. A width of 0 keeps the height as
        // given.
        const int height = graph.width > 0 ? (graph.shownWidth * graph.height + graph.width / 2)
                                                 / graph.width
                                           : graph.height;
        out += "<h3>" + htmlEscaped(graph.caption) + "</h3>\n";
        // The picture's address comes from imageSource and is escaped like any other attribute
        // text.
        out += "<p><img src=\"" + htmlEscaped(imageSource(graph)) + "\" width=\""
               + std::to_string(graph.shownWidth) + "\" height=\"" + std::to_string(height)
               + "\" alt=\"" + htmlEscaped(graph.caption) + "\"></p>\n";
    }
    if (!sheet.basis.empty()) {
        out += "<h3>Basis</h3>\n";
        for (const std::string &line : sheet.basis)
            out += "<p>" + htmlEscaped(line) + "</p>\n";
    }
    // Sources are joined with "; ". With none, the line says the values were typed in the window,
    // so the line is always present.
    std::string sources;
    for (const std::string &source : sheet.sources)
        sources += (sources.empty() ? "" : "; ") + source;
    out += "<p>Sources: " + htmlEscaped(sources.empty() ? "typed in the window" : sources)
           + "</p>\n";
}

// The longest detail that shares its row of the title block with another.
constexpr std::size_t kLongestTitleBlockPair = 30;

// Two columns of label and text, the note across the block's width with its line breaks. Each
// text is isolated, and a long one wraps in its cell (the printing breaks a word that is wider
// than the cell).
std::string titleBlock(const ReportHeader &header)
{
    const ReportDetails &d = header.details;
    // Labels are the fixed strings below and are not escaped. Texts are isolated, then escaped.
    const auto cells = [](const char *label, const std::string &text) {
        return "<td><b>" + std::string(label) + "</b></td><td>" + htmlEscaped(isolated(text))
               + "</td>";
    };
    const std::pair<const char *, std::string> fields[] = {
        {"Project", d.project},
        {"Document", d.document},
        {"Equipment tag", d.tag},
        {"Revision", d.revision},
        {"Prepared by", d.preparedBy},
        {"Checked by", d.checkedBy},
        {"Date", header.dateTime},
        {"Program", header.program + " " + header.version}};
    // Two details side by side while they are short; a long one (a project's full name) has a
    // row of its own, as wide as the page.
    bool wide = false;
    // A single detail longer than kLongestTitleBlockPair switches the whole block to one detail
    // per row. The Note's colspan then drops from 3 to 1. With eight fields, the paired layout
    // always has fields[i + 1].
    for (const auto &[label, text] : fields)
        wide = wide || characterCount(text) > kLongestTitleBlockPair;
    std::string out = "<table class=\"titleblock\" border=\"1\" cellspacing=\"0\" "
                      "cellpadding=\"3\" width=\"100%\">\n";
    for (std::size_t i = 0; i < std::size(fields); i += wide ? 1 : 2)
        out += "<tr>" + cells(fields[i].first, fields[i].second)
               + (wide ? "" : cells(fields[i + 1].first, fields[i + 1].second)) + "</tr>\n";
    out += "<tr><td><b>Note</b></td><td colspan=\"" + std::string(wide ? "1" : "3") + "\">"
           + htmlLines(isolated(d.note)) + "</td></tr>\n";
    return out + "</table>\n";
}

} // namespace

namespace {

// Each section is preceded by a line holding its trimmed title. Only the sheet's own sections are
// walked; appendSheetText does not read a section's sections.
std::string sheetLines(const ResultSheet &sheet, bool copied)
{
    std::string out;
    appendSheetText(out, sheet, copied);
    for (const ResultSheet &section : sheet.sections) {
        appendLine(out, {std::string(trimmed(section.title))});
        appendSheetText(out, section, copied);
    }
    return out;
}

} // namespace

std::string sheetText(const ResultSheet &sheet)
{
    return sheetLines(sheet, false);
}

// Each section title takes a heading row of one cell in the same table.
std::string sheetHtmlTable(const ResultSheet &sheet)
{
    std::string out = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";
    appendHtmlTableRows(out, sheet);
    for (const ResultSheet &section : sheet.sections) {
        out += "<tr>" + td(std::string(trimmed(section.title)), "th") + "</tr>\n";
        appendHtmlTableRows(out, section);
    }
    return out + "</table>\n";
}

std::string titleBlockHtml(const ReportHeader &header)
{
    return titleBlock(header);
}

std::string reportBodyHtml(const ResultSheet &sheet, const ImageSource &imageSource)
{
    std::string out;
    appendReportBody(out, sheet, imageSource);
    return out;
}

std::string pageReference(const std::string &anchor)
{
    // The anchor sits between kPageReferenceStart and kPageReferenceEnd.
    return std::string(kPageReferenceStart) + anchor + std::string(kPageReferenceEnd);
}

std::string reportHtml(const ResultSheet &sheet, const ReportHeader &header,
                       const ImageSource &imageSource)
{
    // The trimmed title is used both in <title> and as the first heading. The title block comes
    // before it.
    const std::string title = std::string(trimmed(sheet.title));
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>"
                      + htmlEscaped(title) + "</title>\n</head>\n<body>\n";
    out += titleBlock(header);
    out += "<h2>" + htmlEscaped(title) + "</h2>\n";
    appendReportBody(out, sheet, imageSource);
    // Each section gets its own heading and a full body of its own parts, but no second title
    // block.
    for (const ResultSheet &section : sheet.sections) {
        out += "<h2>" + htmlEscaped(std::string(trimmed(section.title))) + "</h2>\n";
        appendReportBody(out, section, imageSource);
    }
    return out + "</body>\n</html>\n";
}

namespace {

// "Project: ⁨Pump station⁩", or nothing when the detail is not given.
std::string bandField(const char *label, const std::string &detail)
{
    // A detail that is blank after trimming gives an empty text, leaving that side of the band
    // empty.
    const std::string_view text = trimmed(detail);
    if (text.empty())
        return {};
    // A control character (a NUL, a line break) is shown, not obeyed: it would end the line.
    std::string shown;
    // Only single bytes below 0x20 and DEL are replaced. Bytes of 0x80 and above pass through, so
    // UTF-8 characters stay whole.
    for (const char c : text)
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f
                     ? messageText(std::string_view(&c, 1))
                     : std::string(1, c);
    // Isolating the detail keeps right-to-left text in it from reordering the label beside it.
    return std::string(label) + ": " + isolated(shown);
}

} // namespace

std::array<PageBandLine, 2> pageHeaderLines(const ReportHeader &header)
{
    const ReportDetails &d = header.details;
    // The first line holds project at left and tag at right; the second holds document at left and
    // revision at right.
    return {{{bandField("Project", d.project), bandField("Tag", d.tag)},
             {bandField("Document", d.document), bandField("Revision", d.revision)}}};
}

PageBandLine pageFooterLine(const ReportHeader &header, int page, int pages)
{
    // The left text is program, version and date; the right text is, for example, "Page 2 of 5".
    return {header.program + " " + header.version + "  |  " + header.dateTime,
            pageNumberText(page, pages)};
}

std::string isolated(std::string_view text)
{
    // U+2068 and U+2069 are Unicode's first-strong isolate and pop directional isolate.
    return "\u2068" + std::string(text) + "\u2069";
}

// Each field carries its key, label, command-line option, member pointer and character limit.
// checkReportDetails and fittedReportDetails both walk this table in this order.
const std::array<ReportDetailField, 7> kReportDetailFields{{
    {"project", "Project", "--project", &ReportDetails::project, kLongestReportDetail},
    {"document", "Document number", "--document", &ReportDetails::document, kLongestReportDetail},
    {"tag", "Equipment tag", "--tag", &ReportDetails::tag, kLongestReportDetail},
    {"preparedBy", "Prepared by", "--prepared-by", &ReportDetails::preparedBy,
     kLongestReportDetail},
    {"checkedBy", "Checked by", "--checked-by", &ReportDetails::checkedBy, kLongestReportDetail},
    {"revision", "Revision", "--revision", &ReportDetails::revision, kLongestReportDetail},
    {"note", "Note", "--note", &ReportDetails::note, kLongestReportNote},
}};

// An empty result means the text is within the limit. Length is counted in characters by
// characterCount, not in bytes.
std::string reportDetailRefusal(const ReportDetailField &field, std::string_view text)
{
    const std::size_t length = characterCount(text);
    if (length <= field.longest)
        return {};
    return "The report detail '" + std::string(field.name) + "' is " + std::to_string(length)
           + " characters long; it may be at most " + std::to_string(field.longest) + ".";
}

void checkReportDetails(const ReportDetails &details)
{
    // The first field over its limit, in table order, throws; later fields are not checked.
    for (const ReportDetailField &field : kReportDetailFields)
        if (std::string refusal = reportDetailRefusal(field, details.*field.member);
            !refusal.empty())
            throw Error(refusal);
}

ReportDetails fittedReportDetails(ReportDetails details)
{
    for (const ReportDetailField &field : kReportDetailFields) {
        std::string &text = details.*field.member;
        // Each text is cut to the length characterPrefix returns for the field's limit. Texts
        // within the limit keep their length.
        text.resize(characterPrefix(text, field.longest));
    }
    return details;
}

std::string pageNumberText(int page, int pages)
{
    return "Page " + std::to_string(page) + " of " + std::to_string(pages);
}

std::string reportUnit(const std::string &unit)
{
    // Matching is on the trimmed unit and is case-sensitive. An unknown unit is returned as given,
    // untrimmed.
    static const std::pair<const char *, const char *> kUnits[] = {
        {"KW", "kW"},
        {"HP", "hp"},
        {"NM", "N\u00b7m"},
        {"Nm", "N\u00b7m"},
        {"lbft", "lbf\u00b7ft"},
        {"lbf ft", "lbf\u00b7ft"},
        {"Amp", "A"},
        {"Amps", "A"},
        {"Volts", "V"},
        {"Watts", "W"},
        {"C", "\u00b0C"},
        {"F", "\u00b0F"},
        {"M", "m"},
        {"KVAR", "kvar"},
        {"kVAr", "kvar"},
        {"kgm2", "kg\u00b7m\u00b2"},
    };
    const std::string_view text = trimmed(unit);
    for (const auto &[shown, si] : kUnits)
        if (text == shown)
            return si;
    return unit;
}

std::string reportValue(const std::string &value)
{
    // "45 Degrees C (113F)": the cable window's ambient choices.
    const std::string_view degrees = " Degrees C (";
    const std::size_t at = value.find(degrees);
    // Requires the marker, at least three characters after it and a final "F)". For example, "45
    // Degrees C (113F)" becomes "45 °C (113 °F)". Any other value is returned unchanged.
    if (at == std::string::npos || value.size() < at + degrees.size() + 3
        || value.compare(value.size() - 2, 2, "F)") != 0)
        return value;
    const std::string fahrenheit = value.substr(at + degrees.size(),
                                                value.size() - at - degrees.size() - 2);
    return value.substr(0, at) + " \u00b0C (" + fahrenheit + " \u00b0F)";
}

std::string dateTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX reentrant form. The 32-byte buffer holds "YYYY-MM-DD HH:MM" with
    // room to spare.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

ReportHeader reportHeaderNow(const ReportDetails &details)
{
    // The header always carries this program's name and version with the current local time.
    return {kProgramName, kProgramVersion, dateTimeNow(), details};
}

std::string labelWithUnit(const std::string &label, const std::string &unit)
{
    return unit.empty() ? label : label + " (" + unit + ")";
}

std::string reportLabel(const SheetRow &row)
{
    return labelWithUnit(row.label, reportUnit(row.unit));
}

std::string reportCaption(const std::string &caption)
{
    const SheetRow row = labelledRow(caption, "");
    return row.unit.empty() ? caption : reportLabel(row);
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// Drops thousands commas and writes '.' as decimalMark. For example, "1,234.5" with ',' gives
// "1234,5". Anything not wholly of the pattern is returned unchanged.
std::string plainNumber(const std::string &shown, char decimalMark)
{
    // sign? digits (grouped in threes by commas, or not) (.digits)? (E sign? digits)?
    const std::string_view text = shown;
    std::size_t i = 0;
    std::string out;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        out += text[i++];
    const std::size_t intStart = i;
    while (i < text.size() && (isDigit(text[i]) || text[i] == ','))
        ++i;
    const std::string_view integer = text.substr(intStart, i - intStart);
    if (!integer.empty()) {
        // Either no comma, or 1 to 3 digits and then groups of exactly three.
        std::size_t group = 0;
        std::size_t groupStart = 0;
        for (std::size_t k = 0; k <= integer.size(); ++k) {
            if (k < integer.size() && integer[k] != ',')
                continue;
            const std::size_t size = k - groupStart;
            // A first group longer than 3 is allowed only when no comma follows it, so "1234"
            // passes. "1234,567", "12,34" and ",5" are returned as shown.
            if (size == 0 || (group == 0 ? size > 3 && k < integer.size() : size != 3))
                return shown;
            ++group;
            groupStart = k + 1;
        }
        for (const char c : integer)
            if (c != ',')
                out += c;
    }
    bool digits = !integer.empty();
    if (i < text.size() && text[i] == '.') {
        out += decimalMark;
        ++i;
        const std::size_t fraction = i;
        while (i < text.size() && isDigit(text[i]))
            out += text[i++];
        digits = digits || i > fraction;
        // A lone "." with no digits on either side is not a number. "1." keeps its mark, and "-.5"
        // gives "-" then the mark and "5".
        if (i == fraction && integer.empty())
            return shown;
    }
    if (!digits)
        return shown;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        out += text[i++];
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            out += text[i++];
        const std::size_t exponent = i;
        while (i < text.size() && isDigit(text[i]))
            out += text[i++];
        // An exponent marker must be followed by digits, so "1E" and "1E+" stay as shown.
        if (i == exponent)
            return shown;
    }
    // Any trailing text, such as "12 kW", leaves the whole cell unchanged.
    return i == text.size() ? out : shown;
}

namespace {

// Each cell of tab-separated lines as plainNumber makes it.
std::string withPlainNumbers(const std::string &lines, char decimalMark)
{
    std::string out;
    std::size_t start = 0;
    while (start < lines.size()) {
        // Tabs and line breaks are kept in place between converted pieces. A final '\n' ends the
        // loop without an extra empty piece.
        const std::size_t end = lines.find_first_of("\t\n", start);
        const std::size_t stop = end == std::string::npos ? lines.size() : end;
        out += plainNumber(lines.substr(start, stop - start), decimalMark);
        if (stop < lines.size())
            out += lines[stop];
        start = stop + 1;
    }
    return out;
}

} // namespace

std::string copiedText(const ResultSheet &sheet, const std::string &dateTime, char decimalMark)
{
    std::string out;
    // The title and date line is written before conversion, so its date is never rewritten as a
    // number.
    appendLine(out, {std::string(trimmed(sheet.title)), dateTime});
    return out + withPlainNumbers(sheetLines(sheet, true), decimalMark);
}

std::string copiedHtml(const ResultSheet &sheet, const std::string &dateTime)
{
    const std::string table = sheetHtmlTable(sheet);
    // The title and date row goes right after the opening <table> line, the first line
    // sheetHtmlTable writes, so it becomes the table's first row.
    const std::size_t body = table.find('\n') + 1;
    return table.substr(0, body) + "<tr>" + td(std::string(trimmed(sheet.title)), "th")
           + td(dateTime, "th") + "</tr>\n" + table.substr(body);
}

namespace {

// The entity of `c`, or its replacement, when HTML does not take it as it is.
void appendHtmlCharacter(std::string &out, std::string_view character, std::optional<char32_t> c)
{
    // A byte sequence that is not valid UTF-8 becomes U+FFFD.
    if (!c) {
        out += "\uFFFD";
    } else if (*c == '&') {
        out += "&amp;";
    } else if (*c == '<') {
        out += "&lt;";
    } else if (*c == '>') {
        out += "&gt;";
    } else if (*c == '"') {
        out += "&quot;";
    } else if (*c == '\t' || *c == '\n' || *c == '\r') {
        out += character;
    } else if (*c < 0x20) {
        // U+2400 + c: the pictures of the C0 controls.
        out += "\xE2\x90";
        // The UTF-8 bytes of U+2400 + c. For c < 0x20 the last byte stays in 0x80–0x9F, a valid
        // continuation byte. For example, NUL becomes U+2400.
        out += static_cast<char>(0x80 + *c);
    } else if (*c == 0x7F) {
        out += "\u2421";
    } else if ((*c >= 0x80 && *c <= 0x9F) || *c == 0xE000 || *c == 0xE001) {
        out += "\uFFFD";
    } else {
        out += character;
    }
}

std::string escapedHtml(std::string_view text, bool lineBreaks)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        std::optional<char32_t> c = nextCodePoint(text, pos);
        // After a bad sequence the scan moves exactly one byte, so each bad byte gives one
        // replacement.
        if (!c)
            pos = start + 1;
        if (lineBreaks && c && (*c == '\n' || *c == '\r')) {
            // A CR LF pair gives a single <br>, as does a lone CR or a lone LF.
            if (*c == '\r' && pos < text.size() && text[pos] == '\n')
                ++pos;
            out += "<br>";
            continue;
        }
        appendHtmlCharacter(out, text.substr(start, pos - start), c);
    }
    return out;
}

} // namespace

std::string htmlEscaped(const std::string &text)
{
    return escapedHtml(text, false);
}

std::string htmlLines(const std::string &text)
{
    return escapedHtml(text, true);
}

std::string base64(const std::vector<unsigned char> &bytes)
{
    // This is the standard base64 alphabet with '=' padding. The reserve covers the full output,
    // since each started group of 3 bytes gives 4 characters.
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The last group may hold 1 or 2 bytes, with the missing bytes read as zero. For example,
        // "Ma" gives "TWE=", and an empty input gives an empty text.
        const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        unsigned value = static_cast<unsigned>(bytes[i]) << 16;
        if (n > 1)
            value |= static_cast<unsigned>(bytes[i + 1]) << 8;
        if (n > 2)
            value |= bytes[i + 2];
        out += kDigits[(value >> 18) & 63];
        out += kDigits[(value >> 12) & 63];
        out += n > 1 ? kDigits[(value >> 6) & 63] : '=';
        out += n > 2 ? kDigits[value & 63] : '=';
    }
    return out;
}

} // namespace kelvara
