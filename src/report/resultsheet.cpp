#include "report/resultsheet.h"

#include <string_view>

namespace kelvara {

namespace {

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
    std::string out = text;
    for (char &c : out)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return out;
}

void appendLine(std::string &out, const std::vector<std::string> &cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i)
        out += (i == 0 ? "" : "\t") + cell(cells[i]);
    out += '\n';
}

std::vector<std::string> rowCells(const SheetRow &row)
{
    std::vector<std::string> cells{row.label, row.value, row.unit};
    if (!row.warning.empty())
        cells.push_back(row.warning);
    return cells;
}

std::string td(const std::string &text, const char *tag = "td")
{
    return std::string("<") + tag + ">" + htmlEscaped(text) + "</" + tag + ">";
}

std::string htmlRow(const SheetRow &row, bool withUnits, bool withNotes)
{
    std::string out = "<tr>" + td(row.label) + td(row.value) + (withUnits ? td(row.unit) : "");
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
    const bool notes = anyWarning(rows);
    bool units = false;
    for (const SheetRow &row : rows)
        units = units || !row.unit.empty();
    std::string out = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";
    for (const SheetRow &row : rows)
        out += htmlRow(row, units, notes);
    return out + "</table>\n";
}

std::string htmlGrid(const SheetTable &table)
{
    bool notes = false;
    for (const SheetTable::Row &row : table.rows)
        notes = notes || !row.warning.empty();
    std::string out = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>";
    for (const std::string &header : table.headers)
        out += td(header, "th");
    if (notes)
        out += td("Note", "th");
    out += "</tr>\n";
    for (const SheetTable::Row &row : table.rows) {
        out += "<tr>";
        for (const std::string &text : row.cells)
            out += "<td align=\"right\">" + htmlEscaped(text) + "</td>";
        if (notes)
            out += row.warning.empty() ? "<td></td>"
                                       : "<td><b>" + htmlEscaped(row.warning) + "</b></td>";
        out += "</tr>\n";
    }
    return out + "</table>\n";
}

} // namespace

SheetRow labelledRow(const std::string &labelWithUnit, const std::string &value)
{
    const std::string_view text = trimmed(labelWithUnit);
    SheetRow row{.label = std::string(text), .value = std::string(trimmed(value))};
    if (text.size() > 2 && text.back() == ')') {
        // The bracket that opens the last one: a unit may hold brackets, "Ounce (oz)".
        std::size_t open = std::string_view::npos;
        int depth = 0;
        for (std::size_t i = text.size(); i-- > 0;) {
            depth += text[i] == ')' ? 1 : text[i] == '(' ? -1 : 0;
            if (depth == 0) {
                open = i;
                break;
            }
        }
        if (open != std::string_view::npos && open > 0) {
            row.label = std::string(trimmed(text.substr(0, open)));
            row.unit = std::string(trimmed(text.substr(open + 1, text.size() - open - 2)));
        }
    }
    return row;
}

namespace {

void appendSheetText(std::string &out, const ResultSheet &sheet)
{
    for (const SheetRow &row : sheet.inputs)
        appendLine(out, rowCells(row));
    if (!sheet.table.rows.empty()) {
        appendLine(out, sheet.table.headers);
        for (const SheetTable::Row &row : sheet.table.rows) {
            std::vector<std::string> cells = row.cells;
            if (!row.warning.empty())
                cells.push_back(row.warning);
            appendLine(out, cells);
        }
    }
    for (const SheetRow &row : sheet.results)
        appendLine(out, rowCells(row));
    for (const std::string &warning : sheet.warnings)
        appendLine(out, {"Warning", warning});
    for (const SheetRow &row : sheet.lines)
        appendLine(out, rowCells(row));
}

void appendHtmlTableRows(std::string &out, const ResultSheet &sheet)
{
    const auto add = [&out](const std::vector<std::string> &cells, const char *tag) {
        out += "<tr>";
        for (const std::string &text : cells)
            out += td(text, tag);
        out += "</tr>\n";
    };
    for (const SheetRow &row : sheet.inputs)
        add(rowCells(row), "td");
    if (!sheet.table.rows.empty()) {
        add(sheet.table.headers, "th");
        for (const SheetTable::Row &row : sheet.table.rows) {
            std::vector<std::string> cells = row.cells;
            if (!row.warning.empty())
                cells.push_back(row.warning);
            add(cells, "td");
        }
    }
    for (const SheetRow &row : sheet.results)
        add(rowCells(row), "td");
    for (const std::string &warning : sheet.warnings)
        add({"Warning", warning}, "td");
    for (const SheetRow &row : sheet.lines)
        add(rowCells(row), "td");
}

// Everything under the report's title: inputs, grid, results, warnings, lines and graphs.
void appendReportBody(std::string &out, const ResultSheet &sheet, const ImageSource &imageSource)
{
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
    // Each graph on a page of its own, its caption with it.
    for (const SheetGraph &graph : sheet.graphs) {
        out += "<h3 style=\"page-break-before: always\">" + htmlEscaped(graph.caption) + "</h3>\n";
        out += "<p><img src=\"" + htmlEscaped(imageSource(graph)) + "\" width=\""
               + std::to_string(graph.width) + "\" height=\"" + std::to_string(graph.height)
               + "\" alt=\"" + htmlEscaped(graph.caption) + "\"></p>\n";
    }
}

} // namespace

std::string sheetText(const ResultSheet &sheet)
{
    std::string out;
    appendSheetText(out, sheet);
    for (const ResultSheet &section : sheet.sections) {
        appendLine(out, {std::string(trimmed(section.title))});
        appendSheetText(out, section);
    }
    return out;
}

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

std::string reportHtml(const ResultSheet &sheet, const ReportHeader &header,
                       const ImageSource &imageSource)
{
    const std::string title = std::string(trimmed(sheet.title));
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>"
                      + htmlEscaped(title) + "</title>\n</head>\n<body>\n";
    out += "<p>" + htmlEscaped(header.program) + " " + htmlEscaped(header.version) + "<br>\n"
           + htmlEscaped(header.dateTime) + "</p>\n";
    out += "<h2>" + htmlEscaped(title) + "</h2>\n";
    appendReportBody(out, sheet, imageSource);
    for (const ResultSheet &section : sheet.sections) {
        out += "<h2 style=\"page-break-before: always\">"
               + htmlEscaped(std::string(trimmed(section.title))) + "</h2>\n";
        appendReportBody(out, section, imageSource);
    }
    return out + "</body>\n</html>\n";
}

std::string htmlEscaped(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string base64(const std::vector<unsigned char> &bytes)
{
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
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
