#include "report/resultsheet.h"

#include "core/errors.h"
#include "core/utf8.h"

#include <optional>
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
    // A line of text alone (the recommendation, the study's limits) across the table.
    if (row.value.empty() && row.unit.empty() && row.warning.empty())
        return "<tr><td colspan=\"" + std::to_string(2 + withUnits + withNotes) + "\">"
               + htmlEscaped(row.label) + "</td></tr>\n";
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
    const bool notes = anyWarning(rows);
    bool units = false;
    for (const SheetRow &row : rows)
        units = units || !row.unit.empty();
    std::string out = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";
    for (const SheetRow &row : rows)
        out += htmlRow(row, units, notes);
    return out + "</table>\n";
}

// A row's red state in words, unless one of its cells already says it (the study's verdict).
std::string gridNote(const SheetTable::Row &row)
{
    for (const std::string &text : row.cells)
        if (text == row.warning)
            return {};
    return row.warning;
}

// The grid with its column captions' units as SI writes them; the first column (the speed, the
// starter) kept on one line.
std::string htmlGrid(const SheetTable &table)
{
    bool notes = false;
    for (const SheetTable::Row &row : table.rows)
        notes = notes || !gridNote(row).empty();
    std::string out = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>";
    for (const std::string &header : table.headers)
        out += td(reportCaption(header), "th");
    if (notes)
        out += td("Note", "th");
    out += "</tr>\n";
    for (const SheetTable::Row &row : table.rows) {
        out += "<tr>";
        for (std::size_t i = 0; i < row.cells.size(); ++i)
            out += (i == 0 ? "<td style=\"white-space: nowrap\">" : "<td align=\"right\">")
                   + htmlEscaped(row.cells[i]) + "</td>";
        if (notes) {
            const std::string note = gridNote(row);
            out += note.empty() ? "<td></td>" : "<td><b>" + htmlEscaped(note) + "</b></td>";
        }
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

// Everything under the report's title: inputs, grid, results, warnings, lines and their notes,
// graphs and sources. Nothing forces a new page: the printing keeps rows and headings whole.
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
    for (const std::string &note : sheet.notes)
        out += "<p><i>" + htmlEscaped(note) + "</i></p>\n";
    for (const SheetGraph &graph : sheet.graphs) {
        const int height = graph.width > 0 ? (kReportPictureWidth * graph.height + graph.width / 2)
                                                 / graph.width
                                           : graph.height;
        out += "<h3>" + htmlEscaped(graph.caption) + "</h3>\n";
        out += "<p><img src=\"" + htmlEscaped(imageSource(graph)) + "\" width=\""
               + std::to_string(kReportPictureWidth) + "\" height=\"" + std::to_string(height)
               + "\" alt=\"" + htmlEscaped(graph.caption) + "\"></p>\n";
    }
    std::string sources;
    for (const std::string &source : sheet.sources)
        sources += (sources.empty() ? "" : "; ") + source;
    out += "<p>Sources: " + htmlEscaped(sources.empty() ? "typed in the window" : sources)
           + "</p>\n";
}

// Two columns of label and text, the note across the block's width with its line breaks. Each
// text is isolated, and a long one wraps in its cell (the printing breaks a word that is wider
// than the cell).
std::string titleBlock(const ReportHeader &header)
{
    const ReportDetails &d = header.details;
    const auto cells = [](const char *label, const std::string &text) {
        return "<td><b>" + std::string(label) + "</b></td><td>" + htmlEscaped(isolated(text))
               + "</td>";
    };
    std::string out = "<table class=\"titleblock\" border=\"1\" cellspacing=\"0\" "
                      "cellpadding=\"3\" width=\"100%\">\n";
    out += "<tr>" + cells("Project", d.project) + cells("Document", d.document) + "</tr>\n";
    out += "<tr>" + cells("Equipment tag", d.tag) + cells("Revision", d.revision) + "</tr>\n";
    out += "<tr>" + cells("Prepared by", d.preparedBy) + cells("Checked by", d.checkedBy)
           + "</tr>\n";
    out += "<tr>" + cells("Date", header.dateTime)
           + cells("Program", header.program + " " + header.version) + "</tr>\n";
    out += "<tr><td><b>Note</b></td><td colspan=\"3\">" + htmlLines(isolated(d.note))
           + "</td></tr>\n";
    return out + "</table>\n";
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
    out += titleBlock(header);
    out += "<h2>" + htmlEscaped(title) + "</h2>\n";
    appendReportBody(out, sheet, imageSource);
    for (const ResultSheet &section : sheet.sections) {
        out += "<h2>" + htmlEscaped(std::string(trimmed(section.title))) + "</h2>\n";
        appendReportBody(out, section, imageSource);
    }
    return out + "</body>\n</html>\n";
}

std::string pageHeaderText(const ReportHeader &header)
{
    std::string out = header.program + " " + header.version;
    const ReportDetails &d = header.details;
    for (const auto &[label, text] :
         {std::pair{"Project", &d.project}, std::pair{"Document", &d.document},
          std::pair{"Revision", &d.revision}})
        if (!trimmed(*text).empty())
            out += std::string("  |  ") + label + ": " + isolated(trimmed(*text));
    return out;
}

std::string pageTagText(const ReportHeader &header)
{
    const std::string_view tag = trimmed(header.details.tag);
    return tag.empty() ? std::string() : isolated(tag);
}

std::string isolated(std::string_view text)
{
    return "\u2068" + std::string(text) + "\u2069";
}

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
    for (const ReportDetailField &field : kReportDetailFields)
        if (std::string refusal = reportDetailRefusal(field, details.*field.member);
            !refusal.empty())
            throw Error(refusal);
}

ReportDetails fittedReportDetails(ReportDetails details)
{
    for (const ReportDetailField &field : kReportDetailFields) {
        std::string &text = details.*field.member;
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
    if (at == std::string::npos || value.size() < at + degrees.size() + 3
        || value.compare(value.size() - 2, 2, "F)") != 0)
        return value;
    const std::string fahrenheit = value.substr(at + degrees.size(),
                                                value.size() - at - degrees.size() - 2);
    return value.substr(0, at) + " \u00b0C (" + fahrenheit + " \u00b0F)";
}

std::string reportCaption(const std::string &caption)
{
    SheetRow row = labelledRow(caption, "");
    if (row.unit.empty())
        return caption;
    return row.label + " (" + reportUnit(row.unit) + ")";
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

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
        if (i == exponent)
            return shown;
    }
    return i == text.size() ? out : shown;
}

namespace {

// Each cell of tab-separated lines as plainNumber makes it.
std::string withPlainNumbers(const std::string &lines, char decimalMark)
{
    std::string out;
    std::size_t start = 0;
    while (start < lines.size()) {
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
    appendLine(out, {std::string(trimmed(sheet.title)), dateTime});
    return out + withPlainNumbers(sheetText(sheet), decimalMark);
}

std::string copiedHtml(const ResultSheet &sheet, const std::string &dateTime)
{
    const std::string table = sheetHtmlTable(sheet);
    const std::size_t body = table.find('\n') + 1;
    return table.substr(0, body) + "<tr>" + td(std::string(trimmed(sheet.title)), "th")
           + td(dateTime, "th") + "</tr>\n" + table.substr(body);
}

namespace {

// The entity of `c`, or its replacement, when HTML does not take it as it is.
void appendHtmlCharacter(std::string &out, std::string_view character, std::optional<char32_t> c)
{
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
        out += static_cast<char>(0x80 + *c);
    } else if (*c == 0x7F) {
        out += "\u2421";
    } else if (*c >= 0x80 && *c <= 0x9F) {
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
        if (!c)
            pos = start + 1;
        if (lineBreaks && c && (*c == '\n' || *c == '\r')) {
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
