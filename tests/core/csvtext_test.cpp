// Comma-separated values through libcsv: which separator a text uses, the rows with the lines
// they start on, the places named when a text does not read, and quoting on writing.

#include "core/csvtext.h"
#include "core/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvara {
namespace {

// A row flattened for comparison: the line it starts on and its values, compared with the
// defaulted ==.
struct Row {
    int line;
    std::vector<std::string> values;

    bool operator==(const Row &) const = default;
};

// Copies each CsvRow into a Row so that EXPECT_EQ can compare a whole table at once.
std::vector<Row> rowsOf(const CsvTable &table)
{
    std::vector<Row> rows;
    for (const CsvRow &row : table.rows)
        rows.push_back({row.line, row.values});
    return rows;
}

// Returns the message of the FileContentError that readCsv throws for the text. If the text reads
// without error it returns "no error", which then fails the caller's comparison.
std::string errorOf(std::string_view text)
{
    try {
        readCsv(text, "f.csv");
    } catch (const FileContentError &error) {
        return error.what();
    }
    return "no error";
}

TEST(ReadCsv, FindsTheSeparatorAndTheLineOfEachRow)
{
    const struct {
        const char *name;
        std::string text;
        char separator;
        std::vector<Row> rows;
    } cases[] = {
        {"commas, LF", "a,b\n1,2\n", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"semicolons with decimal commas, CR LF, no last line end",
         "a;b;c\r\n1,5;2,5;3\r\n4;5,25;6", ';',
         {{1, {"a", "b", "c"}}, {2, {"1,5", "2,5", "3"}}, {3, {"4", "5,25", "6"}}}},
        {"blank lines, a lone CR, blanks around values", "a,b\r\r\n  \n 1 , 2 \r3,4", ',',
         {{1, {"a", "b"}}, {4, {"1", "2"}}, {5, {"3", "4"}}}},
        {"quoted separator, quote mark and line break",
         "\"x, y\",\"say \"\"hi\"\"\"\n\"two\nlines\",z\nlast,row\n", ',',
         {{1, {"x, y", "say \"hi\""}}, {2, {"two\nlines", "z"}}, {4, {"last", "row"}}}},
        {"a quoted comma in a header of semicolons", "\"Torque, N\u00b7m\";Speed (%)\n1;2", ';',
         {{1, {"Torque, N\u00b7m", "Speed (%)"}}, {2, {"1", "2"}}}},
        {"more commas than semicolons", "a;b,c,d\n1", ',', {{1, {"a;b", "c", "d"}}, {2, {"1"}}}},
        {"one column: the comma", "Speed\n0", ',', {{1, {"Speed"}}, {2, {"0"}}}},
        {"empty values kept", "a,,b,\n,\n", ',', {{1, {"a", "", "b", ""}}, {2, {"", ""}}}},
        {"nothing", "", ',', {}},
        {"blank lines only", "\n \r\n\t\n", ',', {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CsvTable table = readCsv(c.text, "f.csv");
        EXPECT_EQ(table.separator, c.separator);
        EXPECT_EQ(rowsOf(table), c.rows);
    }
}

TEST(ReadCsv, AQuoteMarkOutOfPlaceOrNeverClosedNamesItsLineAndColumn)
{
    const std::string outOfPlace = "a quote mark is out of place: a value in quote marks must "
                                   "begin and end with them, and a quote mark inside it is "
                                   "written twice.";
    const std::string neverClosed = "a value opened with a quote mark is never closed.";
    // Columns count values, not characters, and a line break inside quote marks still adds to the
    // line count. A quote mark that is never closed is reported at the line and column where it
    // opened, not where the text ends.
    const struct {
        const char *name;
        std::string text;
        std::string message;
    } cases[] = {
        {"inside a plain value", "a,b\"c\n", "Line 1, column 2 of 'f.csv': " + outOfPlace},
        {"after a closing quote mark", "a,b\n1,\"2\"x\n",
         "Line 2, column 2 of 'f.csv': " + outOfPlace},
        {"after a value over two lines", "a,b\n\"x\ny\",1\n\n3,\"4\"z",
         "Line 5, column 2 of 'f.csv': " + outOfPlace},
        {"never closed", "a,b\n1,2\n3,\"4\n5,6\n",
         "Line 3, column 2 of 'f.csv': " + neverClosed},
        {"never closed, semicolons", "a;b\n\"1;2\n", "Line 2, column 1 of 'f.csv': " + neverClosed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.text), c.message);
    }
}

TEST(CsvRow, QuotesOnlyWhatMustBeQuotedAndReadsBack)
{
    // A value is quoted only when it holds the separator, a quote mark, a CR or LF, or a blank at
    // either end. A comma is left bare when semicolons separate, and each row ends in CR LF.
    const struct {
        const char *name;
        std::vector<std::string> values;
        char separator;
        std::string written;
    } cases[] = {
        {"plain", {"Speed (%)", "Motor torque (N\u00b7m)", "612.5"}, ',',
         "Speed (%),Motor torque (N\u00b7m),612.5\r\n"},
        {"the separator", {"x, y", "z"}, ',', "\"x, y\",z\r\n"},
        {"a quote mark", {"say \"hi\""}, ',', "\"say \"\"hi\"\"\"\r\n"},
        {"a comma where semicolons separate", {"1,5", "2"}, ';', "1,5;2\r\n"},
        {"a semicolon where semicolons separate", {"a;b", "2"}, ';', "\"a;b\";2\r\n"},
        {"line breaks", {"two\nlines", "cr\r"}, ',', "\"two\nlines\",\"cr\r\"\r\n"},
        {"blanks at the ends", {" pad", "tab\t", "in side"}, ',',
         "\" pad\",\"tab\t\",in side\r\n"},
        {"empty values", {"", "x", ""}, ',', ",x,\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string written = csvRow(c.values, c.separator);
        EXPECT_EQ(written, c.written);
        // A second column keeps the separator choice of the reader the same as the writer's.
        std::vector<std::string> row = c.values;
        row.push_back("end");
        // Two copies of the row are written one after the other and read back. The second copy
        // must return the same values, and the separator found must be the one written.
        const CsvTable table = readCsv(csvRow(row, c.separator) + csvRow(row, c.separator),
                                       "f.csv");
        ASSERT_EQ(table.rows.size(), 2u);
        EXPECT_EQ(table.separator, c.separator);
        EXPECT_EQ(table.rows[1].values, row);
    }
}

// A text a spreadsheet would run as a formula is written as text, and read back as it was; a
// number keeps its sign.
TEST(SpreadsheetCells, FormulasAreWrittenAsTextAndNumbersStay)
{
    // A text that starts with =, +, -, @, a tab or a CR gains a leading quote mark, unless it
    // reads as a number such as -5 or +1.5E3. A text that already starts with a quote mark is left
    // as it is, and spreadsheetText must give back every original exactly.
    const struct {
        const char *cell;
        const char *written;
    } cases[] = {
        {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        {"+A1", "'+A1"},
        {"-A1", "'-A1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "'\rx"},
        {"-5", "-5"},
        {"+1.5E3", "+1.5E3"},
        {"'quoted", "'quoted"},
        {"P-101", "P-101"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(spreadsheetSafe(c.cell), c.written);
        EXPECT_EQ(spreadsheetText(spreadsheetSafe(c.cell)), c.cell);
    }
}

TEST(CsvText, DropsAByteOrderMarkAndReadsOtherBytesAsWindows1252)
{
    // Valid UTF-8 passes unchanged, and a leading byte order mark is dropped. When the bytes are
    // not valid UTF-8, they are read as Windows-1252, so 0xB7 becomes the middle dot and 0x80 the
    // euro sign, even after a byte order mark.
    EXPECT_EQ(csvText("Motor torque (N\u00b7m)"), "Motor torque (N\u00b7m)");
    EXPECT_EQ(csvText("\xEF\xBB\xBFSpeed (%)"), "Speed (%)");
    EXPECT_EQ(csvText("Motor torque (N\xB7m);\x80"), "Motor torque (N\u00b7m);\u20ac");
    EXPECT_EQ(csvText("\xEF\xBB\xBF" "N\xB7m"), "N\u00b7m");
    EXPECT_EQ(csvText(""), "");
}

TEST(CsvPlace, NamesLineColumnAndFileWithControlCharactersShown)
{
    EXPECT_EQ(csvPlace("pump.csv", 3, 2), "Line 3, column 2 of 'pump.csv': ");
    EXPECT_EQ(csvPlace("/data/pump.csv", 12), "Line 12 of '/data/pump.csv': ");
    EXPECT_EQ(csvPlace("a\nb\x1b.csv", 1, 1), "Line 1, column 1 of 'a\\nb\\x1b.csv': ");
    EXPECT_EQ(csvQuoted("6o0"), "'6o0'");
    EXPECT_EQ(csvQuoted("a\tb\x1b[2J"), "'a\\tb\\x1b[2J'");
    EXPECT_EQ(csvQuoted(std::string(60, 'x')), "'" + std::string(60, 'x') + "'");
    EXPECT_EQ(csvQuoted(std::string(59, 'x') + "\u00b7\u00b7"),
              "'" + std::string(59, 'x') + "\u00b7\u2026'");
}

} // namespace
} // namespace kelvara
