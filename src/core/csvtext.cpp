/*
 * Reads CSV text into rows and writes rows back out, using libcsv. csvText first makes the bytes
 * UTF-8. readCsv then guesses the separator from the first row and feeds the parser one line at a
 * time through Lines, so it can number lines in its messages. The Collector callbacks gather the
 * values and row ends. Writing quotes only the values that need it and guards cells a spreadsheet
 * would run as a formula, a guard that spreadsheetText strips again.
 */
#include "core/csvtext.h"

#include "core/errors.h"
#include "core/messagetext.h"
#include "core/numbertext.h"
#include "core/utf8.h"
#include "core/windows1252.h"

#include <csv.h>

#include <new>

namespace kelvara {
namespace {

// One line of the text at a time, with its line break: CR LF, LF, or a CR alone.
class Lines {
public:
    explicit Lines(std::string_view text)
        : text_(text)
    {
    }

    // Each line keeps its break, so libcsv still sees where rows end. "a\r\nb" gives "a\r\n" and
    // then "b", and "a\rb" gives "a\r". Returns false once the text is used up, at once for empty
    // text.
    bool next(std::string_view &line)
    {
        if (pos_ >= text_.size())
            return false;
        std::size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos)
            end = text_.size();
        else if (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n')
            end += 2;
        else
            end += 1;
        line = text_.substr(pos_, end - pos_);
        pos_ = end;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A line of only spaces, tabs and breaks does not open a row, so a row's line number is that of
// its first line with content.
bool holdsValue(std::string_view line)
{
    return line.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

// A libcsv parser, freed however its owner ends.
class Parser {
public:
    Parser(unsigned char options, char separator)
    {
        // A failing csv_init is reported as std::bad_alloc.
        if (csv_init(&parser_, options) != 0)
            throw std::bad_alloc();
        csv_set_delim(&parser_, static_cast<unsigned char>(separator));
    }
    // Frees the parser's buffers whether its owner returns or throws.
    ~Parser() { csv_free(&parser_); }
    Parser(const Parser &) = delete;
    Parser &operator=(const Parser &) = delete;

    csv_parser *get() { return &parser_; }

private:
    csv_parser parser_{};
};

// How many values the first row holds when read with `separator`.
std::size_t firstRowWidth(std::string_view text, char separator)
{
    // Counts values until the first row ends and ignores any values the parser reports after that.
    struct Count {
        std::size_t values = 0;
        bool ended = false;
    } count;
    const auto value = [](void *, std::size_t, void *data) {
        auto *c = static_cast<Count *>(data);
        if (!c->ended)
            ++c->values;
    };
    const auto rowEnd = [](int, void *data) { static_cast<Count *>(data)->ended = true; };
    // No strict options are set, so a stray quote mark does not stop the count; readCsv reports it
    // later.
    Parser parser(0, separator);
    Lines lines(text);
    std::string_view line;
    // Stops feeding lines once the first row has ended, so only the start of the text is parsed
    // twice.
    while (!count.ended && lines.next(line))
        csv_parse(parser.get(), line.data(), line.size(), value, rowEnd, &count);
    // csv_fini ends a first row that has no line break after it, such as the whole text "a;b".
    if (!count.ended)
        csv_fini(parser.get(), value, rowEnd, &count);
    return count.values;
}

// Collects the rows as libcsv reports them; `line` is the line being fed.
struct Collector {
    CsvTable table;
    CsvRow row;
    // Set when a line with content starts a row and cleared at the row's end, so the row keeps the
    // number of its first line.
    bool rowOpen = false;
    int line = 0;

    static void value(void *bytes, std::size_t size, void *data)
    {
        auto *c = static_cast<Collector *>(data);
        c->row.values.emplace_back(static_cast<const char *>(bytes), size);
    }
    static void rowEnd(int, void *data)
    {
        auto *c = static_cast<Collector *>(data);
        // The finished row moves into the table and is reset, ready for the next row's values and
        // line.
        c->table.rows.push_back(std::move(c->row));
        c->row = {};
        c->rowOpen = false;
    }
};

} // namespace

std::string csvPlace(std::string_view fileName, int line, int column)
{
    std::string place = "Line " + std::to_string(line);
    if (column > 0)
        place += ", column " + std::to_string(column);
    return place + " of '" + messageText(fileName) + "': ";
}

std::string csvQuoted(std::string_view text)
{
    return "'" + shortMessageText(text) + "'";
}

std::string csvText(std::string_view bytes)
{
    // The UTF-8 byte order mark is dropped first. If any sequence fails nextCodePoint, the whole
    // text, with the mark already removed, is read as Windows-1252; otherwise it is returned as it
    // is.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    std::size_t pos = 0;
    while (pos < bytes.size())
        if (!nextCodePoint(bytes, pos))
            return fromWindows1252(bytes);
    return std::string(bytes);
}

CsvTable readCsv(std::string_view text, std::string_view fileName)
{
    Collector collect;
    // The separator that splits the first row into more values wins, and a tie goes to the comma,
    // which includes a first row of one value. For "a;b;c,d" the count is 3 against 2, so ';'
    // wins.
    collect.table.separator = firstRowWidth(text, ';') > firstRowWidth(text, ',') ? ';' : ',';
    // Strict mode makes a stray quote mark an error, and strict fini makes an unclosed quote at
    // the end an error.
    Parser parser(CSV_STRICT | CSV_STRICT_FINI, collect.table.separator);

    const auto failure = [&](int line, const std::string &what) {
        // The column is that of the value being read: with two values done, it is column 3.
        const int column = static_cast<int>(collect.row.values.size()) + 1;
        return FileContentError(csvPlace(fileName, line, column) + what);
    };
    Lines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        ++collect.line;
        if (!collect.rowOpen && holdsValue(line)) {
            collect.row.line = collect.line;
            collect.rowOpen = true;
        }
        const std::size_t read = csv_parse(parser.get(), line.data(), line.size(), Collector::value,
                                           Collector::rowEnd, &collect);
        // csv_parse returns how many bytes it took, so fewer than the line's length means it
        // stopped at an error.
        if (read == line.size())
            continue;
        // Memory errors are raised as allocation failures, not as faults in the file.
        if (csv_error(parser.get()) == CSV_ENOMEM || csv_error(parser.get()) == CSV_ETOOBIG)
            throw std::bad_alloc();
        throw failure(collect.line, "a quote mark is out of place: a value in quote marks must "
                                    "begin and end with them, and a quote mark inside it is "
                                    "written twice.");
    }
    // Ends the last row when the text lacks a final break. The line reported is the one where the
    // unclosed row began.
    if (csv_fini(parser.get(), Collector::value, Collector::rowEnd, &collect) != 0)
        throw failure(collect.row.line, "a value opened with a quote mark is never closed.");
    return std::move(collect.table);
}

namespace {

// True for a cell that starts with =, +, -, @, a tab or a CR and is not a number. "-5" is a number
// and passes; "=SUM(A1)" does not.
bool runsInASpreadsheet(std::string_view cell)
{
    return !cell.empty()
           && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos
           && !convertReal(cell);
}

} // namespace

std::string spreadsheetSafe(std::string_view cell)
{
    // Adds a leading quote mark, so "=SUM(A1)" becomes "'=SUM(A1)".
    return runsInASpreadsheet(cell) ? "'" + std::string(cell) : std::string(cell);
}

std::string spreadsheetText(std::string_view cell)
{
    // Removes the quote mark only where spreadsheetSafe would have added it. "'=x" becomes "=x",
    // while "'abc" and a lone "'" are kept.
    if (cell.size() > 1 && cell.front() == '\'' && runsInASpreadsheet(cell.substr(1)))
        cell.remove_prefix(1);
    return std::string(cell);
}

std::string csvRow(const std::vector<std::string> &values, char separator)
{
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string &value = values[i];
        if (i > 0)
            out += separator;
        // A value needs quotes if it holds a quote mark, a line break or the separator, or if it
        // starts or ends with a space or tab.
        const bool plain = value.find_first_of(std::string("\"\r\n") + separator)
                               == std::string::npos
                           && (value.empty()
                               || (value.front() != ' ' && value.back() != ' '
                                   && value.front() != '\t' && value.back() != '\t'));
        if (plain) {
            out += value;
            continue;
        }
        // At most two bytes out for each byte in, and the two quote marks.
        std::string quoted(2 * value.size() + 2, '\0');
        // csv_write returns the number of bytes it wrote. a"b becomes "a""b", which is 6 bytes of
        // the 8 allowed.
        quoted.resize(csv_write(quoted.data(), quoted.size(), value.data(), value.size()));
        out += quoted;
    }
    // Every row ends with CR LF, and an empty list gives just "\r\n".
    return out + "\r\n";
}

} // namespace kelvara
