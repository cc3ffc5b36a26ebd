// Curve tables in CSV: a data sheet's curves resampled at the window's ten speeds by the natural
// cubic spline, the headings and units a table may use, the message of each file that does not
// read, and a written grid read back.

#include "motor/curvecsv.h"

#include "core/errors.h"
#include "core/spline.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvara {
namespace {

// A data sheet of 14 points: current in A, motor torque in N·m, load torque in lbf·ft.
// Only 0 % is one of the window's speeds: every other box lies between two points.
const std::vector<double> kSpeeds{0, 4, 12, 18, 25, 33, 41, 50, 58, 66, 73, 81, 88, 100};
// The same data sheet as the window test uses, and the four vectors must keep one entry per speed.
const std::vector<double> kAmps{120,   119.6, 118.5, 117.6, 116.1, 113.9, 111.2,
                                107.6, 103.5, 98.2,  92.4,  83,    68.5,  8};
const std::vector<double> kNm{48, 47.1, 45, 44, 43.1, 42.4, 42.2, 42.6, 44.2, 47, 51.2, 58, 63.5,
                              0};
const std::vector<double> kLbft{3.8, 3.2, 2.9, 3, 3.2, 3.7, 4.3, 5, 5.9, 6.9, 7.9, 9.3, 10.6, 13.4};

// The spline through the data sheet's points at 0 % to 90 %, worked out here straight from the
// spline routine rather than through the table reader.
std::vector<double> splineAtWindowSpeeds(const std::vector<double> &values)
{
    // The arrays are one-based, as the spline routine takes them. The knots go in X and Y from
    // index 1, the ten speeds from 0 to 90 % in XE, and the results come back in YE.
    SplineArray X{}, Y{}, XE{}, YE{};
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
        X[i + 1] = kSpeeds[i];
        Y[i + 1] = values[i];
    }
    for (int k = 0; k < 10; ++k)
        XE[static_cast<std::size_t>(k) + 1] = 10.0 * k;
    // A failure is recorded, but the function still returns YE, so the comparisons that follow
    // fail as well.
    EXPECT_EQ(CubicSplineInterpolate(static_cast<int>(kSpeeds.size()), 10, X, Y, XE, YE),
              kSplineOk);
    return std::vector<double>(YE.begin() + 1, YE.begin() + 11);
}

// `format` writes one row of the data sheet from its speed, amps, N·m and lbf·ft.
std::string dataSheet(const std::string &head,
                      const std::function<std::string(double, double, double, double)> &format)
{
    // The heading comes first, then one row per point as format writes it, so each case chooses
    // its own separator, column order, decimal mark and line end.
    std::string text = head;
    for (std::size_t i = 0; i < kSpeeds.size(); ++i)
        text += format(kSpeeds[i], kAmps[i], kNm[i], kLbft[i]);
    return text;
}

// %g writes six significant digits and no trailing zeros, so 119.6 gives "119.6" and 120 gives
// "120". Each '.' is then swapped for decimalMark.
std::string number(double x, char decimalMark = '.')
{
    // 32 bytes are enough to hold any %g output of a double.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", x);
    std::string text = buffer;
    for (char &c : text)
        if (c == '.')
            c = decimalMark;
    return text;
}

void expectBoxes(const std::optional<CurveBoxes> &boxes, int unit,
                 const std::vector<double> &expected, const char *curve)
{
    SCOPED_TRACE(curve);
    // A missing curve stops only this helper, so the caller's other curves are still checked.
    ASSERT_TRUE(boxes.has_value());
    EXPECT_EQ(boxes->unit, unit);
    for (std::size_t row = 0; row < expected.size(); ++row) {
        const std::string &text = boxes->texts[row];
        SCOPED_TRACE("row " + std::to_string(row) + ": " + text);
        // Rounded to two decimals, with no zeros at the end.
        const std::size_t point = text.find('.');
        if (point != std::string::npos) {
            EXPECT_LE(text.size() - point - 1, 2u);
            EXPECT_NE(text.back(), '0');
        }
        // The value must lie within half a hundredth of the spline, as rounding to two decimals
        // allows.
        EXPECT_NEAR(std::strtod(text.c_str(), nullptr), expected[row], 0.005 + 1e-9);
    }
}

TEST(ReadCurveTable, ADataSheetOf14PointsGivesTheSplineAtTheWindowsTenSpeeds)
{
    // The expected values are worked out once, straight from the spline routine, and shared by all
    // three files.
    const std::vector<double> amps = splineAtWindowSpeeds(kAmps);
    const std::vector<double> nm = splineAtWindowSpeeds(kNm);
    const std::vector<double> lbft = splineAtWindowSpeeds(kLbft);

    const struct {
        const char *name;
        std::string bytes;
    } files[] = {
        {"commas, written headings",
         dataSheet("Speed (%),Current (A),Motor torque (N\u00b7m),Load torque (lbf\u00b7ft)\n",
                   [](double s, double a, double m, double l) {
                       // The plain form: commas, decimal points, and headings with a UTF-8 middle
                       // dot.
                       return number(s) + "," + number(a) + "," + number(m) + "," + number(l) +
                              "\n";
                   })},
        {"semicolons and decimal commas, other names and order, byte-order mark, CR LF",
         dataSheet("\xEF\xBB\xBFLoad [lb-ft];Motor speed [%];Torque (Nm);DOL current (Amp)\r\n",
                   [](double s, double a, double m, double l) {
                       // The columns come out of order and under other names, with decimal commas
                       // between semicolons, a UTF-8 byte-order mark and CR LF line ends.
                       return number(l, ',') + ";" + number(s, ',') + ";" + number(m, ',') + ";" +
                              number(a, ',') + "\r\n";
                   })},
        {"Windows-1252, quoted values, blank lines, trailing separators, a result column",
         dataSheet("SPEED %,\"Current (A)\",Minimum start current (%),Motor torque (N\xB7m),"
                   "Load torque (ft-lbf),\n\n",
                   [](double s, double a, double m, double l) {
                       // The current is in quote marks, a result column holds 999, and each row
                       // ends in two empty fields and a blank line. The middle dot in the heading
                       // is written as its single Windows-1252 byte.
                       return number(s) + ",\"" + number(a) + "\",999," + number(m) + "," +
                              number(l) + ",,\n\n";
                   })},
    };
    // Each file's result must equal the one before it, so all three files must read alike.
    std::optional<ImportedCurves> first;
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        const ImportedCurves curves = readCurveTable(file.bytes, "sheet.csv");
        expectBoxes(curves.current, kUnitAmp, amps, "current");
        expectBoxes(curves.motorTorque, kUnitNm, nm, "motor torque");
        expectBoxes(curves.loadTorque, kUnitLbft, lbft, "load torque");
        // At the sheet's own speed the spline passes through its value.
        EXPECT_EQ(curves.current->texts[0], "120");
        EXPECT_EQ(curves.motorTorque->texts[0], "48");
        EXPECT_EQ(curves.loadTorque->texts[0], "3.8");
        if (first) {
            EXPECT_EQ(curves, *first);
        }
        first = curves;
    }
}

// A file with one curve: the speed and the curve's heading, two points (a straight line).
TEST(ReadCurveTable, HeadingsNameTheCurveAndItsUnit)
{
    // A pointer to member picks which of the three curves the heading should fill.
    const struct {
        const char *heading;
        std::optional<CurveBoxes> ImportedCurves::*curve;
        int unit;
    } cases[] = {
        {"Current (%)", &ImportedCurves::current, kUnitPercent},
        {"Current (A)", &ImportedCurves::current, kUnitAmp},
        {"DOL current [amps]", &ImportedCurves::current, kUnitAmp},
        {"motor current (% FLC)", &ImportedCurves::current, kUnitPercent},
        {"Motor torque (%)", &ImportedCurves::motorTorque, kUnitPercent},
        {"Motor torque (N\u00b7m)", &ImportedCurves::motorTorque, kUnitNm},
        {"Torque (N.m)", &ImportedCurves::motorTorque, kUnitNm},
        {"DOL-torque (N \u22c5 m)", &ImportedCurves::motorTorque, kUnitNm},
        {"Motor torque (lbf\u00b7ft)", &ImportedCurves::motorTorque, kUnitLbft},
        {"torque [lb ft]", &ImportedCurves::motorTorque, kUnitLbft},
        {"Load torque (%)", &ImportedCurves::loadTorque, kUnitPercent},
        {"Load torque (% of full-load torque)", &ImportedCurves::loadTorque, kUnitPercent},
        {"LOAD TORQUE (NM)", &ImportedCurves::loadTorque, kUnitNm},
        {"Load (ft\u00b7lbf)", &ImportedCurves::loadTorque, kUnitLbft},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.heading);
        // The heading is written in quote marks, with the points 1 at 0 % and 2 at 100 %.
        const ImportedCurves curves = readCurveTable(
            "Speed (%),\"" + std::string(c.heading) + "\"\n0,1\n100,2\n", "one.csv");
        // Only the named curve is set and the other two stay empty, so a heading that filled the
        // wrong curve would fail.
        ImportedCurves expected;
        // Through two points the natural spline is the straight line, so the k-th row, at 10k %,
        // holds 1 + k/10: 1, 1.1, … 1.9.
        expected.*c.curve =
            CurveBoxes{c.unit, {"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9"}};
        EXPECT_EQ(curves, expected);
    }
}

// The cases sit around rounding and the seven-character limit: 12345.678 keeps one decimal as
// "12345.7", 99999.996 rounds up to "100000", and -0.001 rounds to "0", not "-0".
TEST(CurveBoxText, TwoDecimalsAtMostWithinSevenCharacters)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {600.0, "600"},         {612.345678, "612.35"}, {48.004, "48"},
        {0.5, "0.5"},           {-3.25, "-3.25"},       {-0.001, "0"},
        {1e-13, "0"},           {0.996, "1"},           {12345.678, "12345.7"},
        {-1234.567, "-1234.6"}, {1234567.8, "1234568"}, {99999.996, "100000"},
        {9999.994, "9999.99"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(curveBoxText(c.value), c.text) << c.value;
}

// The heading used by the error cases. kColumns is the same list in the form that ends the
// messages.
const std::string kHead =
    "Speed (%),Current (A),Motor torque (N\u00b7m),Load torque (N\u00b7m)\n";
const std::string kColumns =
    "Speed (%),Current (A),Motor torque (N\u00b7m),Load torque (N\u00b7m).";

// Returns the message of a FileContentError, or "no error" when the table reads, so a comparison
// shows what happened. Any other exception goes on to the test framework.
std::string errorOf(const std::string &bytes)
{
    try {
        readCurveTable(bytes, "bad.csv");
    } catch (const FileContentError &error) {
        return error.what();
    }
    return "no error";
}

// Writes count rows at speeds spread evenly from 0 to 100 %, all with the same values, so count
// must be at least 2. manyPoints(101) puts the speeds 1 % apart.
std::string manyPoints(int count)
{
    std::string text = kHead;
    for (int i = 0; i < count; ++i)
        text += number(100.0 * i / (count - 1)) + ",100,100,10\n";
    return text;
}

// Each bad file must be refused with a message that names its line, and also its column where one
// is at fault.
TEST(ReadCurveTable, AFileThatDoesNotReadNamesItsLineAndColumn)
{
    const struct {
        const char *name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"empty", "", "Line 1 of 'bad.csv': the file is empty; its first line names the columns, "
                      "such as " + kColumns},
        {"blank lines only", "\n\n", "Line 1 of 'bad.csv': the file is empty; its first line "
                                     "names the columns, such as " + kColumns},
        {"headings only", kHead, "Line 2 of 'bad.csv': no speed points under the headings; a "
                                 "curve needs two at least."},
        {"one point", kHead + "0,120,48,40\n",
         "Line 2 of 'bad.csv': only one speed point; a curve needs two at least."},
        {"decreasing speed", kHead + "0,120,48,4\n40,110,40,5\n\n30,100,42,6\n100,10,0,9\n",
         "Line 5, column 1 of 'bad.csv': the speed '30' is not above the speed of line 3: "
         "speeds rise from each row to the next."},
        {"a speed twice", kHead + "0,120,48,4\n40,110,40,5\n40.0,100,42,6\n100,10,0,9\n",
         "Line 4, column 1 of 'bad.csv': the speed '40.0' is not above the speed of line 3: "
         "speeds rise from each row to the next."},
        {"a letter in a number", kHead + "0,120,48,40\n10,118,4B,38\n100,10,0,9\n",
         "Line 3, column 3 of 'bad.csv': '4B' is not a number."},
        {"a letter in a number, semicolons", "Speed (%);Current (A)\n0;1,5\n10;x\n",
         "Line 3, column 2 of 'bad.csv': 'x' is not a number."},
        {"a control character in a number", kHead + "0,1\x1b" "2,48,40\n",
         "Line 2, column 2 of 'bad.csv': '1\\x1b2' is not a number."},
        {"a missing column in a row", kHead + "0,120,48,40\n10,118,47\n100,10,0,9\n",
         "Line 3, column 4 of 'bad.csv': the Load torque value is missing."},
        {"an empty value", kHead + "0,120,48,40\n10,,47,38\n",
         "Line 3, column 2 of 'bad.csv': the Current value is missing."},
        {"an empty speed", kHead + "0,120,48,40\n \"\" ,1,47,38\n",
         "Line 3, column 1 of 'bad.csv': the Speed value is missing."},
        {"no speed column", "Current (A),Motor torque (N\u00b7m)\n120,48\n10,0\n",
         "Line 1 of 'bad.csv': no column is headed Speed (%); the first line names the columns, "
         "such as " + kColumns},
        {"no curve column", "Speed (%)\n0\n100\n",
         "Line 1 of 'bad.csv': no column is headed Current, Motor torque or Load torque; the "
         "first line names the columns, such as " + kColumns},
        {"a column the table does not have", "Speed (%),Power factor,Current (A)\n",
         "Line 1, column 2 of 'bad.csv': 'Power factor' is not a column of the table; its "
         "columns are Speed (%), Current (% or A), Motor torque (%, N\u00b7m or lbf\u00b7ft) and "
         "Load torque (%, N\u00b7m or lbf\u00b7ft)."},
        {"a unit the list does not have", "Speed (%),Motor torque (kW)\n",
         "Line 1, column 2 of 'bad.csv': 'Motor torque (kW)' has the unit 'kW'; Motor torque "
         "is in %, N\u00b7m or lbf\u00b7ft, such as Motor torque (%)."},
        {"a current in N·m", "Speed (%),Current (N\u00b7m)\n",
         "Line 1, column 2 of 'bad.csv': 'Current (N\u00b7m)' has the unit 'N\u00b7m'; Current "
         "is in % or A, such as Current (A)."},
        {"a speed in rpm", "Speed (rpm),Current (A)\n",
         "Line 1, column 1 of 'bad.csv': 'Speed (rpm)' has the unit 'rpm'; Speed is in %, such "
         "as Speed (%)."},
        {"a current without a unit", "Speed,Current\n",
         "Line 1, column 2 of 'bad.csv': 'Current' has no unit; Current is in % or A, such as "
         "Current (A)."},
        {"a heading left empty", "Speed (%),,Current (A)\n",
         "Line 1, column 2 of 'bad.csv': the column has no heading; the first line names every "
         "column, such as " + kColumns},
        {"a second current column", "Speed (%),Current (A),DOL current (%)\n",
         "Line 1, column 3 of 'bad.csv': a second Current column."},
        {"a value beyond the headings", kHead + "0,120,48,40,7\n",
         "Line 2, column 5 of 'bad.csv': '7' stands in a column without a heading."},
        {"a decimal comma where commas separate", kHead + "0,\"120,5\",48,40\n",
         "Line 2, column 2 of 'bad.csv': '120,5' is not a number: where commas separate the "
         "values, the decimal mark is \".\"."},
        {"a speed over 100 %", kHead + "0,120,48,40\n105,10,0,9\n",
         "Line 3, column 1 of 'bad.csv': the speed '105' is outside 0 to 100 %."},
        {"a negative speed", kHead + "-5,120,48,40\n100,10,0,9\n",
         "Line 2, column 1 of 'bad.csv': the speed '-5' is outside 0 to 100 %."},
        {"not from 0 %", kHead + "\n10,120,48,40\n100,10,0,9\n",
         "Line 3, column 1 of 'bad.csv': the first speed is 10 %; the table begins at 0 %, the "
         "window's first row."},
        {"not up to 90 %", kHead + "0,120,48,40\n50,100,40,30\n87.5,10,0,9\n",
         "Line 4, column 1 of 'bad.csv': the last speed is 87.5 %; the table reaches 90 % at "
         "least, the window's last row."},
        {"a value too large for a box", kHead + "0,1E7,48,40\n100,10,0,9\n",
         "Line 2, column 2 of 'bad.csv': '1E7' is too large: a box holds -9999999 to 9999999."},
        // Worked by hand: about 9E6 + 9E9 x 10 - 1.35E8 x 100 + 4.5E5 x 1000 at 10 %.
        {"a curve swinging beyond a box between close points",
         kHead + "0,120,48,40\n0.001,9000000,48,40\n100,10,0,9\n",
         "Line 1, column 2 of 'bad.csv': the Current curve through the points swings to "
         "7.695E10 at 10 %, beyond what a box holds (-9999999 to 9999999); points close "
         "together make a curve swing."},
        {"101 points", manyPoints(101),
         "Line 102 of 'bad.csv': more than 100 speed points; a table holds 100 at most."},
        {"a quote mark out of place", kHead + "0,1\"2,48,40\n",
         "Line 2, column 2 of 'bad.csv': a quote mark is out of place: a value in quote marks "
         "must begin and end with them, and a quote mark inside it is written twice."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The whole message is compared, file name and punctuation included.
        EXPECT_EQ(errorOf(c.bytes), c.message);
    }
    // The limits themselves read.
    EXPECT_NO_THROW(readCurveTable(manyPoints(100), "many.csv"));
    // The box limits of ±9999999 read, and a table that ends at 90 % reaches the window's last
    // row.
    EXPECT_NO_THROW(readCurveTable(kHead + "0,9999999,-9999999,1\n90,1,1,1\n", "edge.csv"));
}

// Builds a grid of ten rows from three columns of texts, with both result columns set to "0".
CurveTableRows gridOf(const std::array<const char *, 10> &currents,
                      const std::array<const char *, 10> &motorTorques,
                      const std::array<const char *, 10> &loadTorques)
{
    CurveTableRows rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = {{currents[i], motorTorques[i], loadTorques[i]}, "0", "0"};
    return rows;
}

TEST(WriteCurveTable, TheWindowsDefaultsAsATable)
{
    // The window's defaults: 600, 150 and 40 in the first row, and zero everywhere else.
    CurveTableRows rows = gridOf({"600", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
                                 {"150", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
                                 {"40", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    // Result texts may carry a % sign, but the table holds the number alone, here 310 and 52.
    rows[0].startCurrent = "310%";
    rows[0].startVolt = "52%";
    std::string expected = "Speed (%),Current (%),Motor torque (%),Load torque (%),"
                           "Minimum start current (%),Minimum start voltage (%)\r\n"
                           "0,600,150,40,310,52\r\n";
    // The rows from 10 to 90 % are all zero.
    for (int speed = 10; speed <= 90; speed += 10)
        expected += std::to_string(speed) + ",0,0,0,0,0\r\n";
    // A default UnitChoice heads every curve in %.
    EXPECT_EQ(writeCurveTable({}, rows), expected);

    // With A, N·m and lbf·ft chosen, only the first line changes, which ends at the first CR LF.
    const std::string units = writeCurveTable({kUnitAmp, kUnitNm, kUnitLbft}, rows);
    EXPECT_EQ(units.substr(0, units.find("\r\n")),
              "Speed (%),Current (A),Motor torque (N\u00b7m),Load torque (lbf\u00b7ft),"
              "Minimum start current (%),Minimum start voltage (%)");
}

// A box that holds no number refuses the whole table, and the message names the column, its speed
// and the text as given, even when that text is empty.
TEST(WriteCurveTable, ABoxThatHoldsNoNumberRefusesTheTable)
{
    CurveTableRows rows = gridOf({"1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
                                 {"1", "1", "1", "abc", "1", "1", "1", "1", "1", "1"},
                                 {"1", "1", "1", "1", "1", "1", "1", "1", "1", ""});
    try {
        writeCurveTable({}, rows);
        FAIL() << "written";
    } catch (const FileContentError &error) {
        EXPECT_STREQ(error.what(), "The DOL torque at 30 % 'abc' is not a number: the table is "
                                   "not written.");
    }
    // This box now holds a number, so the empty load torque at 90 % is the one reported next.
    rows[3].inputs.MotorTorque = "1";
    try {
        writeCurveTable({}, rows);
        FAIL() << "written";
    } catch (const FileContentError &error) {
        EXPECT_STREQ(error.what(), "The load torque at 90 % '' is not a number: the table is not "
                                   "written.");
    }
}

// Written and read back, each column comes back in its unit, as a box holds the number.
TEST(WriteCurveTable, ReadBackGivesTheSameBoxes)
{
    const struct {
        const char *name;
        UnitChoice units;
        CurveTableRows rows;
        // Current texts written in other forms a box may hold come back normalised: "48.00" as
        // "48", "1E2" as "100", "5E-5" as "0" and ".5" as "0.5".
        std::array<const char *, 10> currentsBack; // the rest come back as written
    } cases[] = {
        {"per cent",
         {},
         gridOf({"600", "590", "580", "570", "550", "520", "480", "420", "330", "200"},
                {"150", "140", "135", "132", "131", "135", "145", "170", "210", "180"},
                {"40", "12", "13", "15", "18", "22", "27", "33", "40", "48"}),
         {"600", "590", "580", "570", "550", "520", "480", "420", "330", "200"}},
        {"A, N·m, lbf·ft, decimals and signs",
         {kUnitAmp, kUnitNm, kUnitLbft},
         gridOf({"120.05", "119.5", "0.01", "-3", "9999999", "-9999999", "7", "0", "1.1", "2"},
                {"48", "46.9", "45.55", "-0.5", "0", "0", "0", "12", "9999.99", "1"},
                {"3.8", "3.1", "2.9", "3", "3.4", "4.1", "5", "6.2", "7.6", "8.4"}),
         {"120.05", "119.5", "0.01", "-3", "9999999", "-9999999", "7", "0", "1.1", "2"}},
        {"texts a box may hold in other forms",
         {kUnitAmp, kUnitPercent, kUnitPercent},
         gridOf({"48.00", " 7 ", "1E2", "+5", "0.50", "-0", "1763.00", "5E-5", "2.", ".5"},
                {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
                {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}),
         {"48", "7", "100", "5", "0.5", "0", "1763", "0", "2", "0.5"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The written speeds are the window's ten, so the spline passes through every value and
        // the texts read back match the ones written.
        const ImportedCurves back = readCurveTable(writeCurveTable(c.units, c.rows), "grid.csv");
        // All three curves must come back, or the row checks are skipped.
        ASSERT_TRUE(back.current && back.motorTorque && back.loadTorque);
        EXPECT_EQ(back.current->unit, c.units.current);
        EXPECT_EQ(back.motorTorque->unit, c.units.motorTorque);
        EXPECT_EQ(back.loadTorque->unit, c.units.loadTorque);
        for (std::size_t row = 0; row < 10; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(back.current->texts[row], c.currentsBack[row]);
            EXPECT_EQ(back.motorTorque->texts[row], c.rows[row].inputs.MotorTorque);
            EXPECT_EQ(back.loadTorque->texts[row], c.rows[row].inputs.LoadTorque);
        }
    }
}

// Tests that read real files get a temporary folder from this fixture.
class CurveFile : public test::TempFolderTest {};

TEST_F(CurveFile, IsReadWholeUpToOneMebibyte)
{
    std::string table = kHead + "0,120,48,40\n100,10,0,9\n";
    // The table is padded with blank lines to exactly kCurveFileSizeLimit bytes. The blank lines
    // add nothing, so the padded file must read like the bare table.
    const std::string padded = table + std::string(kCurveFileSizeLimit - table.size(), '\n');
    const ImportedCurves expected = readCurveTable(table, "x");
    EXPECT_EQ(openCurveFile(writeFile("full.csv", Bytes(padded.begin(), padded.end()))),
              expected);

    // One byte over the limit is refused, and the message names the path and the size.
    const std::string over = padded + "\n";
    const std::filesystem::path large = writeFile("large.csv", Bytes(over.begin(), over.end()));
    try {
        openCurveFile(large);
        FAIL() << "read";
    } catch (const FileError &error) {
        EXPECT_EQ(std::string(error.what()), "'" + large.string() +
                                                 "' is too large to read: it holds more than "
                                                 "1048576 bytes.");
    }
    // A message names the file as it was given.
    const std::string bad = kHead + "0,x,1,1\n";
    const std::filesystem::path named = writeFile("bad.csv", Bytes(bad.begin(), bad.end()));
    try {
        openCurveFile(named);
        FAIL() << "read";
    } catch (const FileContentError &error) {
        EXPECT_EQ(std::string(error.what()),
                  "Line 2, column 2 of '" + named.string() + "': 'x' is not a number.");
    }
}

// A table whose current in amperes cannot belong to the motor is read with a warning that
// names the figure; at the bounds, in per cent, or against a full-load current that is no
// number, nothing is said.
TEST(CurveWarnings, AmperesFarFromTheFullLoadCurrentAreNamed)
{
    // The window's own ten speeds, so that the spline passes through every value as given.
    const auto table = [](const char *unit, const std::array<double, 10> &currents) {
        // The heading comes first, then ten rows at 0, 10, … 90 % with one decimal each.
        std::string text = std::string("Speed (%),Current (") + unit + ")\r\n";
        for (std::size_t row = 0; row < currents.size(); ++row) {
            char line[64];
            std::snprintf(line, sizeof line, "%d,%.1f\r\n", static_cast<int>(10 * row),
                          currents[row]);
            text += line;
        }
        return readCurveTable(text, "t.csv");
    };
    // 120 A of 20 A is 600 %, inside 150 % to 1,500 %, and the current falls, so no warning is
    // given.
    const std::array<double, 10> falling{120, 119, 118, 116, 113, 108, 101, 92, 80, 60};
    // 435.4 / 20 = 21.77, printed with a thousands separator as 2,177 %.
    const std::string high = "The curve table's locked-rotor current of 435.4 A is 2,177 % of "
                             "the motor's full-load current of 20 A, more than 1,500 %: check "
                             "that the table belongs to this motor.";
    // 25 / 20 = 125 %, which is below the 150 % bound.
    const std::string low = "The curve table's locked-rotor current of 25 A is 125 % of the "
                            "motor's full-load current of 20 A, less than 150 %: check that the "
                            "table belongs to this motor.";
    // In {40, 45, 50, 55, 60, 58, 70, 80, 90, 95}, eight of the nine steps rise. The "four steps
    // of nine" case, with only four rising, stays quiet.
    const std::string rises = "The curve table's current rises with speed over most of its "
                              "range, from 40 A at 0 % speed to 95 A at 90 %, where a motor's "
                              "current falls as it runs up: check that the column is the motor's "
                              "current.";
    // The bounds are exclusive: 300 A and 30 A of 20 A, exactly 1,500 % and 150 %, give nothing.
    // The "both" case gets the low warning before the rising one.
    const struct {
        const char *name;
        const char *unit;
        std::array<double, 10> currents;
        const char *fullLoad;
        std::vector<std::string> warnings;
    } rows[] = {
        {"600 %, falling", "A", falling, "20", {}},
        {"2,177 %", "A", {435.4, 430, 425, 420, 410, 400, 380, 340, 280, 200}, "20", {high}},
        {"exactly 1,500 %", "A", {300, 290, 280, 270, 260, 250, 240, 200, 150, 100}, "20", {}},
        {"125 %", "A", {25, 24, 23, 22, 21, 20, 19, 18, 17, 16}, "20", {low}},
        {"exactly 150 %", "A", {30, 29, 28, 27, 26, 25, 24, 23, 22, 21}, "20", {}},
        {"rising over most of the range",
         "A",
         {40, 45, 50, 55, 60, 58, 70, 80, 90, 95},
         "20",
         {rises}},
        {"rising in four steps of nine", "A", {40, 45, 50, 55, 60, 58, 56, 54, 52, 50}, "20", {}},
        {"both",
         "A",
         {25, 26, 27, 28, 29, 30, 31, 32, 33, 34},
         "20",
         {low, "The curve table's current rises with speed over most of its range, from 25 A "
               "at 0 % speed to 34 A at 90 %, where a motor's current falls as it runs up: "
               "check that the column is the motor's current."}},
        {"per cent is not measured",
         "%",
         {2000, 1990, 1980, 1900, 1800, 1700, 1600, 1500, 1400, 1000},
         "20",
         {}},
        {"full-load current no number",
         "A",
         {435.4, 430, 425, 420, 410, 400, 380, 340, 280, 200},
         "abc",
         {}},
        {"full-load current zero",
         "A",
         {435.4, 430, 425, 420, 410, 400, 380, 340, 280, 200},
         "0",
         {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The warnings come back as a vector, which is empty when nothing is said.
        EXPECT_EQ(curveCurrentWarnings(table(row.unit, row.currents), row.fullLoad), row.warnings);
    }
    // With no curve read, there is nothing to measure.
    EXPECT_EQ(curveCurrentWarnings(ImportedCurves{}, "20"), std::vector<std::string>{});
}

} // namespace
} // namespace kelvara
