#pragma once
// Comma-separated values, read and written through libcsv (RFC 4180 quoting: a value holding
// the separator, a quote mark or a line break is written in quote marks, a quote mark inside it
// doubled).
//
// Reading takes a comma or a semicolon between the values: the semicolon when the first row
// splits into more values at semicolons than at commas, otherwise the comma. Lines may end in
// CR LF, LF or CR; blank lines are skipped; blanks around a value that is not in quote marks
// are dropped. Each row keeps the line it starts on, for messages that name it.

#include <string>
#include <string_view>
#include <vector>

namespace kelvara {

struct CsvRow {
    int line = 0; // the line the row starts on, from 1
    std::vector<std::string> values;
};

struct CsvTable {
    char separator = ',';
    std::vector<CsvRow> rows; // blank lines are no rows
};

// "Line 3, column 2 of 'pump.csv': " and the like, for a message about a place in a file;
// column 0 names the line alone. The file name is shown as messageText shows it.
std::string csvPlace(std::string_view fileName, int line, int column = 0);

// `text` as a message quotes a value from a file, in single quotes: shortMessageText.
std::string csvQuoted(std::string_view text);

// A file's bytes as UTF-8 text: a byte-order mark is dropped, and bytes that are not UTF-8 are
// read as Windows-1252, as a spreadsheet of that system writes them ("N\xb7m").
std::string csvText(std::string_view bytes);

// The rows of `text` (UTF-8). A quote mark out of place, or a quoted value that is never
// closed, raises FileContentError naming the line and column (csvPlace) in `fileName`.
CsvTable readCsv(std::string_view text, std::string_view fileName);

// A cell as a spreadsheet takes it without running it: a text beginning with "=", "+", "-",
// "@", a tab or a carriage return that is not a number gets a "'" before it, which spreadsheets
// show as text ("'=HYPERLINK(...)"); a number ("-5", "+1.5E3") stays as it is.
std::string spreadsheetSafe(std::string_view cell);
// The cell spreadsheetSafe wrote, read back: the "'" it put before such a text taken away.
std::string spreadsheetText(std::string_view cell);

// One row: the values joined by `separator`, each quoted where it must be, and CR LF.
std::string csvRow(const std::vector<std::string> &values, char separator = ',');

} // namespace kelvara
