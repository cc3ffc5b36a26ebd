// kelvara-calc as a user runs it: the built executable, with no display in its environment,
// its exit status, its standard error and its JSON compared with the windows' worked values.

#include "cable/cablesheet.h"
#include "convert/conversionsheet.h"
#include "motor/motorfiles.h"
#include "motor/motormodel.h"
#include "powerfactor/powerfactorsheet.h"
#include "study/startingstudy.h"
#include "study/studysheet.h"
#include "study/studyfile.h"
#include "cli/calcrunner.h"
#include "support/realisticdrive.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>


namespace kelvara {
namespace {

// Joins the arguments into one line for SCOPED_TRACE, so a failing row names the command it ran.
// Each argument is followed by a blank: {"motor", "--json"} gives "motor --json ", and an empty
// list gives "".
std::string joined(const std::vector<std::string> &args)
{
    std::string text;
    for (const std::string &a : args)
        text += a + ' ';
    return text;
}

// One run for each command and each option or spelling the tool reads, its text and value as the
// core gives them; the core's tests work the values case by case.
TEST_F(KelvaraCalc, WorkedValuesOfTheWindows)
{
    // The one bar every busbar row uses, 12 by 3. The ratings for this bar, 101.2 A for aluminium
    // and 168.4 A for copper, are also the figures the warning, text-output and report tests below
    // rely on.
    const std::vector<std::string> bar{"--width", "12", "--thickness", "3"};
    // Puts the command first, then the shared bar, then the row's own options. A row therefore
    // reads as "command --width 12 --thickness 3 ...extras", and two rows differ only in what they
    // add.
    const auto with = [&](const char *command, std::vector<std::string> more) {
        std::vector<std::string> args{command};
        args.insert(args.end(), bar.begin(), bar.end());
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // Each row names the JSON key to look under, the exact text the window would show, and
    // optionally the number behind that text.
    const struct {
        std::vector<std::string> args;
        const char *key;
        const char *text;
        double value; // 0: not checked
    } rows[] = {
        {with("busbar-rating", {}), "aluminium", "101.2", 0},
        {with("busbar-rating", {}), "copper", "168.4", 0},
        {with("busbar-rating", {"--fahrenheit"}), "aluminium", "101.2", 0},
        {with("busbar-rating", {"--ambient", "100", "--fahrenheit"}), "aluminium", "109.0", 0},
        {with("busbar-rating", {"--ambient", "0"}), "aluminium", "116.9", 0},
        {with("busbar-rating", {"--ambient", "90"}), "copper", "84.2", 0},
        {with("busbar-rating", {"--ambient", "194", "--fahrenheit"}), "copper", "84.2", 0},
        {with("busbar-rating", {"--imperial"}), "aluminium", "12,960.0", 0},
        {with("busbar-dissipation", {"--length", "10", "--current", "1000"}), "aluminium",
         "7,278.00", 7277.777777777777},
        {with("busbar-dissipation", {"--length", "10", "--current", "1000"}), "copper",
         "4,789.00", 0},
        {with("busbar-vdrop", {"--length", "1", "--current", "80"}), "aluminium", "0.058", 0},
        {with("busbar-vdrop", {"--length", "1", "--current", "80", "--circuit", "single-phase"}),
         "aluminium", "0.116", 0},
        {with("busbar-vdrop", {"--length", "1", "--current", "80", "--circuit", "Three-Phase"}),
         "copper", "0.066", 0},
        {with("busbar-vdrop", {"--length", "-1", "--current", "80"}), "copper", "-.038", 0},
        {{"cable-rating", "--size", "6 mm", "--enclosed"}, "rating", "25", 0},
        {{"cable-rating", "--size", "240 MM", "--ambient", "30", "--enclosed"}, "rating", "319",
         318.756},
        {{"cable-rating", "--size", " 8 awg ", "--ambient", "45"}, "rating", "57", 57},
        {{"cable-rating", "--size", "4/0 AWG", "--ambient", "55", "--enclosed"}, "rating", "146",
         0},
        {{"cable-vdrop", "--size", "6 mm", "--length", "1", "--current", "10"}, "drop", "39.00",
         39},
        {{"cable-vdrop", "--size", "6 mm", "--length", "1", "--current", "10", "--circuit",
          "three-phase"},
         "drop", "67.55", 0},
        {{"cable-vdrop", "--size", "14 AWG", "--length", "30", "--current", "16", "--circuit",
          "single-phase"},
         "drop", "9,120.00", 9120},
        {{"pf-method1", "--current", "1000", "--voltage", "11000"}, "kvar", "1.524E4",
         15242.04710660612},
        {{"pf-method2", "--power", "250", "--efficiency", "95", "--pf", "0.8"}, "kvar", "55.3",
         55.26315789473684},
        {{"convert", "torque", "1", "Newton Meter", "pound-force inch"}, "output", "8.850746",
         8.850746},
        {{"convert", "length", "1", "inch", "MILLIMETER"}, "output", "25.4000", 25.4},
        {{"convert", "mass", "3", "Pound (lb)", "Kilogram"}, "output", "1.3608", 0},
        {{"convert", "pressure", "1", "psi", "kPA"}, "output", "6.894783", 0},
    };
    // For every row, the run's JSON must hold the key, and its "text" must match exactly. Its
    // "value" must be a JSON number even when the row leaves that figure unchecked.
    for (const auto &row : rows) {
        SCOPED_TRACE(joined(row.args));
        const json out = runJson(row.args);
        // Stops this row at once if the key is absent. The lines below index a const json with
        // that key, and nlohmann::json does not define what a const operator[] gives for a missing
        // key.
        ASSERT_TRUE(out.contains(row.key));
        // The text is compared as a string, so grouping commas, a leading "-." and an exponent
        // such as "1.524E4" must come out character for character. The aluminium dissipation of
        // 7277.78 must show as "7,278.00".
        EXPECT_EQ(out[row.key]["text"], row.text);
        ASSERT_TRUE(out[row.key]["value"].is_number());
        // A value of 0 in the row means the figure is not compared. The tolerance is relative,
        // 1E-9 of the expected value: for 7277.78 the result may stray by about 7.3E-6.
        if (row.value != 0) {
            EXPECT_NEAR(out[row.key]["value"].get<double>(), row.value, 1E-9 * row.value);
        }
    }
}

// On the 12 by 3 bar rated 101.2 A in aluminium and 168.4 A in copper: 80 A is under both ratings,
// 120 A is over aluminium only, and 200 A is over both. Each case must give its warning text and
// both "over" flags.
TEST_F(KelvaraCalc, BusbarRunWarnings)
{
    // One row per current, holding the command to run, the warning text expected and whether each
    // metal is over its rating.
    const struct {
        const char *command;
        const char *current;
        const char *warning;
        bool aluminiumOver, copperOver;
    } rows[] = {
        {"busbar-dissipation", "80", "", false, false},
        {"busbar-dissipation", "120", "Current Too High for Aluminium", true, false},
        {"busbar-vdrop", "200", "Current Too high for Alum. or Copper", true, true},
    };
    // Every row runs with the same bar and a length of 1, so only the current changes from row to
    // row.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.current);
        const json out = runJson({row.command, "--width", "12", "--thickness", "3", "--length",
                                  "1", "--current", row.current});
        // When nothing is over, the warning must be an empty string rather than a missing key.
        // Comparing a json with a const char* compares their string contents.
        EXPECT_EQ(out["warning"], row.warning);
        EXPECT_EQ(out["aluminium_over"], row.aluminiumOver);
        EXPECT_EQ(out["copper_over"], row.copperOver);
    }
}

// Each result is named by its calculator's sheet, as the report names it: its caption and its
// unit as SI writes it, then the text the window shows.
TEST_F(KelvaraCalc, TextOutputShowsTheWindowsTexts)
{
    // Each row's expected standard output is every result line, "caption (unit): text", each
    // ending in a newline, with nothing before or after.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } rows[] = {
        {{"busbar-rating", "--width", "12", "--thickness", "3"},
         "Aluminium (A): 101.2\nCopper (A): 168.4\n"},
        {{"cable-rating", "--size", "6 mm", "--ambient", "45"},
         std::string(kCableRatingCaption) + " (A): 42\n"},
        {{"cable-vdrop", "--size", "6 mm", "--length", "1", "--current", "10"},
         "Voltage Drop (mV): 39.00\n"},
        {{"pf-method2", "--power", "250", "--efficiency", "95", "--pf", "0.8"},
         std::string(kCorrectionCaption) + " (kvar): 55.3\n"},
        {{"convert", "torque", "1", "Newton Meter", "pound-force inch"},
         std::string(kConversionOutputCaption) + " (pound-force inch): 8.850746\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(joined(row.args));
        // The plain, non-JSON output is asked for here, so the texts are checked as a reader of
        // the terminal sees them.
        const Outcome r = run(row.args);
        // On a failing status, the run's standard error is printed alongside to show why.
        EXPECT_EQ(r.status, 0) << r.err;
        // Compared exactly, so an extra line, a missing newline or a different caption each fails
        // the row.
        EXPECT_EQ(r.out, row.out);
    }
}

TEST_F(KelvaraCalc, CalculationErrorsPrintTheWindowsTextAndExit1)
{
    // One row per failing calculation, with the exact sentence standard error must hold.
    const struct {
        std::vector<std::string> args;
        const char *error;
    } rows[] = {
        {{"busbar-rating", "--width", "abc", "--thickness", "3"},
         "'abc' is not a valid floating point value"},
        {{"busbar-dissipation", "--width", "0", "--thickness", "3", "--length", "1", "--current",
          "80"},
         "Floating point division by zero"},
        {{"pf-method2", "--power", "100", "--efficiency", "0", "--pf", "0.75"},
         "Floating point division by zero"},
        {{"pf-method2", "--power", "100", "--efficiency", "89", "--pf", "1.5"},
         "Invalid floating point operation"},
        {{"convert", "length", "1E38", "Meter", "Millimeter"}, "Floating point overflow"},
        {{"motor", "--motor", "no such file.mot"}, "'no such file.mot': File not found"},
        // The ambient field's limits: 0 to 90 °C, 0 to 194 °F.
        {{"busbar-rating", "--width", "12", "--thickness", "3", "--ambient", "91"},
         "--ambient: Number out of range"},
        {{"busbar-rating", "--width", "12", "--thickness", "3", "--ambient", "-1"},
         "--ambient: Number out of range"},
        {{"busbar-dissipation", "--width", "12", "--thickness", "3", "--length", "1", "--current",
          "80", "--ambient", "90.5"},
         "--ambient: Number out of range"},
        {{"busbar-vdrop", "--width", "12", "--thickness", "3", "--length", "1", "--current", "80",
          "--ambient", "195", "--fahrenheit"},
         "--ambient: Number out of range"},
        // Results a JSON number cannot hold, in text output as in JSON.
        {{"busbar-rating", "--width", "1e309", "--thickness", "3"}, "Floating point overflow"},
        {{"busbar-rating", "--width", "1e309", "--thickness", "3", "--json"},
         "Floating point overflow"},
        {{"busbar-dissipation", "--width", "12", "--thickness", "3", "--length", "1e309",
          "--current", "80", "--json"},
         "Floating point overflow"},
        {{"cable-vdrop", "--size", "6 mm", "--length", "1", "--current", "1e309", "--json"},
         "Floating point overflow"},
        {{"pf-method1", "--current", "1e309", "--voltage", "400", "--json"},
         "Floating point overflow"},
    };
    // For each row: exit status 1, standard error holding exactly the message and one newline, and
    // nothing at all on standard output. The ambient rows sit just past 90 °C or 194 °F, or just
    // below 0. The 1e309 rows go beyond the largest double, about 1.8e308.
    for (const auto &row : rows) {
        SCOPED_TRACE(joined(row.args));
        const Outcome r = run(row.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, std::string(row.error) + "\n");
        // An empty standard output shows that the failure is reported before any partial result is
        // printed.
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(KelvaraCalc, UsageErrorsSayWhatIsWrongAndExit2)
{
    // One row per usage error, with a part of the message it must contain.
    const struct {
        std::vector<std::string> args;
        const char *says; // part of the message
    } rows[] = {
        {{}, "subcommand"},
        {{"busbar-rating", "--width", "12"}, "--thickness"},
        {{"busbar-vdrop", "--width", "12", "--thickness", "3", "--length", "1", "--current", "80",
          "--circuit", "two-phase"},
         "two-phase"},
        {{"cable-rating", "--size", "7 mm"}, "\"7 mm\" is not a cable size"},
        {{"cable-rating", "--size", "6 mm", "--ambient", "60"},
         "--ambient: the ambient temperature 60 \u00b0C is above the table's hottest column, "
         "55 \u00b0C"},
        {{"cable-size", "--current", "9", "--length", "1", "--voltage", "400", "--ambient", "2x"},
         "\"2x\" is not a number"},
        {{"cable-vdrop", "--size", "6 mm", "--length", "1", "--current", "9", "--length-unit",
          "yd"},
         "yd"},
        {{"convert", "length", "1", "Yard", "Meter"}, "\"Yard\" is not a length unit"},
        {{"convert", "speed", "1", "a", "b"}, "speed"},
        {{"graph", "--starter", "soft-225"}, "soft-225"},
        {{"pf-method1", "--current", "10", "--voltage", "400", "--frequency", "50"},
         "unknown option '--frequency'\n"},
        {{"busbar-ratin", "--width", "12", "--thickness", "3"},
         "unknown command 'busbar-ratin'; did you mean 'busbar-rating'?\n"},
        {{"frobnicate"}, "unknown command 'frobnicate'\n"},
        {{"busbar-rating", "--widht", "12", "--thickness", "3"},
         "unknown option '--widht'; did you mean '--width'?\n"},
        {{"busbar-rating", "--width", "12", "--thick=3"},
         "unknown option '--thick'; did you mean '--thickness'?\n"},
        {{"--jsn", "motor"}, "unknown option '--jsn'\n"},
        // An empty file name is no file.
        {{"motor", "--motor", ""}, "--motor: a file name is required"},
        {{"motor", "--load", ""}, "--load: a file name is required"},
        {{"motor", "--save-motor", ""}, "--save-motor: a file name is required"},
        {{"graph", "--starter", "dol", "--save-load", ""}, "--save-load: a file name is required"},
        {{"graph", "--starter", "dol", "--png", ""}, "--png: a file name is required"},
        {{"graph", "--starter", "dol", "--svg", ""}, "--svg: a file name is required"},
    };
    // Usage errors exit 2, separate from calculation errors, which exit 1. Only part of each
    // message is matched, except where the row ends in a newline, which pins the end of the
    // sentence.
    for (const auto &row : rows) {
        SCOPED_TRACE(joined(row.args));
        const Outcome r = run(row.args);
        EXPECT_EQ(r.status, 2);
        // The row with no arguments at all must still name the missing subcommand. In "--thick=3",
        // only the part before '=' is taken as the option's name when a spelling is suggested.
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
        // Nothing may reach standard output, so a script reading it sees no half answer.
        EXPECT_EQ(r.out, "");
    }
}

// A cable's ambient is a temperature, never a column's number: between columns the hotter one
// is used and said; °F with --fahrenheit. Lengths in feet are converted, and units are found as
// people write them.
TEST_F(KelvaraCalc, CableAmbientsAreTemperaturesAndLengthsMayBeFeet)
{
    // The fixed start of every rating run: a 95 mm cable with its ambient to follow. Each case
    // adds the ambient and, where needed, --fahrenheit.
    const std::vector<std::string> cable{"cable-rating", "--size", "95 mm", "--ambient"};
    // Runs cable-rating with the extra arguments and returns the whole outcome. The status is
    // checked only for the given ambient.
    const auto rating = [&](std::vector<std::string> more) {
        std::vector<std::string> args = cable;
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    };
    // Each case pairs an ambient as given with the table column expected for it, and with the note
    // that must be printed. A null note means the ambient is a column's own temperature.
    const struct {
        std::vector<std::string> given;
        const char *column;
        const char *note; // none for a column's own temperature
    } cases[] = {
        {{"2"}, "30", "2 \u00b0C: the 30 \u00b0C column is used"},
        {{"40"}, "45", "40 \u00b0C: the 45 \u00b0C column is used"},
        {{"45"}, "45", nullptr},
        {{"104", "--fahrenheit"}, "45", "104 \u00b0F: the 45 \u00b0C column is used"},
        {{"131", "--fahrenheit"}, "55", nullptr},
    };
    // Each case runs twice: once with the given ambient and once with the column's own
    // temperature. Their first lines, the rating, must match.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given.front());
        const Outcome given = rating(c.given);
        ASSERT_EQ(given.status, 0) << given.err;
        const Outcome column = rating({c.column});
        // substr up to the first newline keeps only the rating line. If an output had no newline,
        // find would give npos and the whole output would be compared.
        EXPECT_EQ(given.out.substr(0, given.out.find('\n')),
                  column.out.substr(0, column.out.find('\n')));
        // With a note, the given run must print it. Without one, the two outputs must be identical
        // in full, so nothing extra was added.
        if (c.note)
            EXPECT_NE(given.out.find(c.note), std::string::npos) << given.out;
        else
            EXPECT_EQ(given.out, column.out);
    }

    // 125 ft at 0.3048 m per foot is 38.1 m, so the two runs must give the same "drop" object,
    // text and value alike.
    const json feet = runJson({"cable-vdrop", "--size", "16 mm", "--length", "125", "--length-unit",
                               "ft", "--current", "40"});
    const json metres = runJson(
        {"cable-vdrop", "--size", "16 mm", "--length", "38.1", "--current", "40"});
    EXPECT_EQ(feet["drop"], metres["drop"]);
    // The unit is spelt "FT" here to show that case does not matter. cable-size prints the
    // conversion it made as a line of its own.
    const Outcome sized = run({"cable-size", "--current", "40", "--length", "125", "--length-unit",
                               "FT", "--voltage", "400"});
    EXPECT_NE(sized.out.find("Length: 125 ft = 38.1 m"), std::string::npos) << sized.out;

    // "metre" and "feet" must find the same units as "Meter" and "Foot", so both conversions print
    // the same output.
    EXPECT_EQ(runJson({"convert", "length", "3", "metre", "feet"})["output"],
              runJson({"convert", "length", "3", "Meter", "Foot"})["output"]);
}

TEST_F(KelvaraCalc, OutputThatCannotBeWrittenIsAnError)
{
    // Two ways standard output can fail. Output::Full, traced as "> /dev/full", makes every write
    // fail for lack of space. Output::Closed, traced as ">&-", leaves the descriptor closed. Plain
    // output, JSON and help must each exit 1.
    for (const Output output : {Output::Full, Output::Closed}) {
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{"busbar-rating", "--width", "12", "--thickness", "3"},
              std::vector<std::string>{"motor", "--json"}, std::vector<std::string>{"--help"}}) {
            SCOPED_TRACE(joined(args) + (output == Output::Full ? "> /dev/full" : ">&-"));
            const Outcome r = run(args, {}, output);
            EXPECT_EQ(r.status, 1);
            // rfind with a start of 0 finds the message only at position 0, so this checks that
            // standard error begins with it.
            EXPECT_EQ(r.err.rfind("kelvara-calc: standard output could not be written", 0), 0u)
                << r.err;
        }
    }
}

TEST_F(KelvaraCalc, HelpDescribesEveryCommand)
{
    // The general help must exit 0 and name every command listed below.
    const Outcome all = run({"--help"});
    EXPECT_EQ(all.status, 0);
    for (const char *command :
         {"busbar-rating", "busbar-dissipation", "busbar-vdrop", "cable-rating", "cable-vdrop",
          "pf-method1", "pf-method2", "convert", "motor", "graph", "study"}) {
        EXPECT_NE(all.out.find(command), std::string::npos) << command;
        // Each command also has its own help, which must exit 0 and mention --json.
        const Outcome one = run({command, "--help"});
        EXPECT_EQ(one.status, 0) << command;
        EXPECT_NE(one.out.find("--json"), std::string::npos) << command;
    }
}

TEST_F(KelvaraCalc, MotorWithTheWindowsDefaults)
{
    // With no files and no options, motor works on the window's default motor and load.
    const json out = runJson({"motor"});
    EXPECT_EQ(out["rated_torque"]["text"], "32.0 NM");
    EXPECT_DOUBLE_EQ(out["rated_torque"]["value"].get<double>(), 32.0);
    // The grid has 10 rows. Row 0 is standstill and row 9 is 90 % speed, the two ends checked
    // below.
    ASSERT_EQ(out["rows"].size(), 10u);
    const json &first = out["rows"][0];
    // Current and torques are percentages of full load. The curves test below shows the same
    // figures: 120 A of a 20 A full-load current is 600, and 48 N·m of 32 N·m is 150.
    EXPECT_EQ(first["current"], 600.0);
    EXPECT_EQ(first["motor_torque"], 150.0);
    EXPECT_EQ(first["load_torque"], 40.0);
    EXPECT_EQ(first["min_start_current"]["text"], "310%");
    EXPECT_EQ(first["min_start_voltage"]["text"], "52%");
    EXPECT_EQ(first["min_start_current"]["red"], false);
    EXPECT_EQ(out["rows"][9]["speed"], 90.0);
    // At 90 % speed the minimum start current shows "0".
    EXPECT_EQ(out["rows"][9]["min_start_current"]["text"], "0");
    EXPECT_EQ(out["starters"]["soft_starter"]["text"], "Constant Current Soft Starter at 325%");
    EXPECT_EQ(out["starters"]["star_delta"]["text"], "Star / Delta (Wye / Delta) starter");
    EXPECT_EQ(out["starters"]["autotransformer"]["text"], "Auto Transformer on the 66% tap");
    // Star / delta is suitable for the default motor, so its "suitable" flag is true alongside its
    // text.
    EXPECT_EQ(out["starters"]["star_delta"]["suitable"], true);
}

// The same words as the window's tool tips: per row and per starter the reason and the amperes.
TEST_F(KelvaraCalc, MotorGivesReasonsInWordsAndAmperes)
{
    // Changes only row 2 of the default motor, to 500 % current and 100 % torque, against a load
    // torque of 150 % there, so row 2 becomes a red row.
    MotorData motor;
    motor.currents[2] = "500";
    motor.torques[2] = "100";
    LoadData load;
    load.torques[2] = "150";
    // Written with the same save functions the window uses, so the tool reads files as the window
    // writes them.
    saveMotorFile(file("in.mot"), motor);
    saveLoadFile(file("in.lod"), load);
    const std::vector<std::string> args{"motor", "--motor", file("in.mot").string(), "--load",
                                        file("in.lod").string()};
    const json out = runJson(args);
    const json &first = out["rows"][0];
    // 310 % of the 20 A full-load current is 62 A. The "amperes" field carries the unrounded
    // 61.9677 A, and the reason rounds it.
    EXPECT_EQ(first["min_start_current"]["reason"], "310 %: 62 A at 20 A full-load current");
    EXPECT_NEAR(first["min_start_current"]["amperes"].get<double>(), 61.96773353931866, 1E-9);
    EXPECT_EQ(first["min_start_voltage"]["reason"],
              "52 % of rated voltage develops the load torque at 0 % speed");
    // Row 2: 612 % of 20 A is 122.4 A, shown as 122 A, followed by the fixed reason a red row
    // gives.
    const std::string red = std::string("612 %: 122 A at 20 A full-load current; ") + kRedRowReason;
    EXPECT_EQ(out["rows"][2]["min_start_current"]["reason"], red);
    // Star connection gives 1/√3 of line voltage, about 58 %, well short of the 128.6 % this load
    // needs. The text output below says the same of the 80 % autotransformer tap.
    EXPECT_EQ(out["starters"]["star_delta"]["reason"],
              "not suitable: needs 128.6 % voltage, a star/delta starter gives 58 %");
    EXPECT_FALSE(out["starters"]["soft_starter"].contains("amperes")); // not suitable: no setting

    const json defaults = runJson({"motor"});
    // For the default motor, the soft starter setting is 325 % of 20 A. The amperes are compared
    // to within 1E-3 A.
    EXPECT_EQ(defaults["starters"]["soft_starter"]["reason"],
              "setting 325 % = 65.1 A: the largest start current needed, with a 5 % margin");
    EXPECT_NEAR(defaults["starters"]["soft_starter"]["amperes"].get<double>(), 65.066, 1E-3);

    // The readable output prints the same reasons.
    const Outcome text = run(args);
    EXPECT_EQ(text.status, 0) << text.err;
    // The plain output must carry the same three sentences as the JSON: the red-row reason, the
    // autotransformer refusal and the voltage reason.
    for (const std::string &words :
         {red, std::string("not suitable: needs 128.6 % voltage, the highest tap gives 80 %"),
          std::string("52 % of rated voltage develops the load torque at 0 % speed")})
        EXPECT_NE(text.out.find(words), std::string::npos) << words << "\n" << text.out;
}

TEST_F(KelvaraCalc, MotorAndLoadFilesAreReadAndSavedAsTheWindowDoes)
{
    MotorData motor;
    motor.Power = "10";
    // false makes the power 10 hp. Together with 4 poles and 60 Hz, the rated torque is 39.8 N·m
    // rather than the default 32.0.
    motor.kilowatts = false;
    motor.poles = 4;
    motor.frequency = "60";
    // Row 3 with 600 % current and 100 % torque against a 150 % load needs more than full voltage
    // to start, hence 122 % and a red voltage cell.
    motor.currents[3] = "600";
    motor.torques[3] = "100";
    LoadData load;
    load.torques[3] = "150";
    saveMotorFile(file("in.mot"), motor);
    saveLoadFile(file("in.lod"), load);

    const json out = runJson({"motor", "--motor", file("in.mot").string(), "--load",
                              file("in.lod").string(), "--save-motor", file("out.mot").string(),
                              "--save-load", file("out.lod").string()});
    EXPECT_EQ(out["rated_torque"]["text"], "39.8 NM");
    const json &row = out["rows"][3];
    EXPECT_EQ(row["min_start_current"]["text"], "735%");
    EXPECT_EQ(row["min_start_voltage"]["text"], "122%");
    EXPECT_EQ(row["min_start_voltage"]["red"], true);
    // The unrounded 734.85 % is what the window shows as "735%".
    EXPECT_NEAR(row["min_start_current"]["value"].get<double>(), 734.8469228349534, 1E-9);
    EXPECT_EQ(out["starters"]["star_delta"]["suitable"], false);

    // The files saved must match the files read byte for byte, so reading and saving lose nothing.
    EXPECT_EQ(contents(file("out.mot")), contents(file("in.mot")));
    EXPECT_EQ(contents(file("out.lod")), contents(file("in.lod")));
    // Running again from the saved files gives an identical JSON document.
    EXPECT_EQ(runJson({"motor", "--motor", file("out.mot").string(), "--load",
                       file("out.lod").string()}),
              out);
}

TEST_F(KelvaraCalc, SavedDefaultsOpenAsTheDefaults)
{
    const json defaults = runJson({"motor", "--save-motor", file("d.mot").string(),
                                   "--save-load", file("d.lod").string()});
    // The files written for the defaults must read back equal to default-constructed records.
    EXPECT_EQ(openMotorFile(file("d.mot")), MotorData{});
    EXPECT_EQ(openLoadFile(file("d.lod")), LoadData{});
    // Opening the saved default motor file gives the same results as no file at all.
    EXPECT_EQ(runJson({"motor", "--motor", file("d.mot").string()}), defaults);
}

TEST_F(KelvaraCalc, NothingIsWrittenOnError)
{
    MotorData motor;
    motor.frequency = "0"; // the full-load torque divides by the line frequency
    saveMotorFile(file("bad.mot"), motor);
    // Every kind of output is asked for at once: PNG, SVG and both record files. The calculation
    // fails first, so none of them may appear.
    const Outcome r = run({"graph", "--starter", "dol", "--motor", file("bad.mot").string(),
                           "--png", file("g.png").string(), "--svg", file("g.svg").string(),
                           "--save-motor", file("s.mot").string(), "--save-load",
                           file("s.lod").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Floating point division by zero\n");
    for (const char *name : {"g.png", "g.svg", "s.mot", "s.lod"})
        EXPECT_FALSE(fs::exists(file(name))) << name;

    // An unknown option is a usage error (exit 2), found before anything is saved, so s.mot is not
    // created.
    const Outcome usage = run({"motor", "--save-motor", file("s.mot").string(), "--colour"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_FALSE(fs::exists(file("s.mot")));
}

// A data sheet of 14 points, semicolons and decimal commas: current in A, motor torque in N·m,
// load torque in lbf·ft.
const char *const kDataSheet =
    "Speed (%);Current (A);Motor torque (N\u00b7m);Load torque (lbf\u00b7ft)\r\n"
    "0;120;48;3,8\r\n4;119,6;47,1;3,2\r\n12;118,5;45;2,9\r\n18;117,6;44;3\r\n"
    "25;116,1;43,1;3,2\r\n33;113,9;42,4;3,7\r\n41;111,2;42,2;4,3\r\n50;107,6;42,6;5\r\n"
    "58;103,5;44,2;5,9\r\n66;98,2;47;6,9\r\n73;92,4;51,2;7,9\r\n81;83;58;9,3\r\n"
    "88;68,5;63,5;10,6\r\n100;8;0;13,4\r\n";

// --curves reads a table into the curves as the window's Import Curves… does, and --csv writes
// the grid as Export Table (CSV)… does; the written table read back gives the same study.
TEST_F(KelvaraCalc, MotorCurvesFromATableAndTheTableWritten)
{
    // Binary mode keeps the table's CRLF line ends and UTF-8 headers exactly as written.
    std::ofstream(file("sheet.csv"), std::ios::binary) << kDataSheet;
    // One run reads the table and writes the grid and both records, which the checks below read
    // back.
    const json out = runJson({"motor", "--curves", file("sheet.csv").string(), "--csv",
                              file("grid.csv").string(), "--save-motor",
                              file("m.mot").string(), "--save-load", file("l.lod").string()});
    // 120 A of the 20 A full-load current and 48 N·m of 32 N·m at standstill.
    EXPECT_NEAR(out["rows"][0]["current"].get<double>(), 600.0, 1e-9);
    EXPECT_NEAR(out["rows"][0]["motor_torque"].get<double>(), 150.0, 1e-9);

    const MotorData motor = openMotorFile(file("m.mot"));
    const LoadData load = openLoadFile(file("l.lod"));
    // The units in the table's header decide the units saved: amperes, N·m for the motor and
    // lbf·ft for the load.
    EXPECT_EQ(motor.currentUnit, 1); // Amp
    EXPECT_EQ(motor.torqueUnit, 1);  // NM
    EXPECT_EQ(load.torqueUnit, 2);   // lbft
    EXPECT_EQ(motor.currents[0], "120");
    EXPECT_EQ(motor.torques[0], "48");
    // The decimal comma of "3,8" is saved as "3.8".
    EXPECT_EQ(load.torques[0], "3.8");
    // The table carries no rating, so the power stays the default record's.
    EXPECT_EQ(motor.Power, MotorData{}.Power);
    // Each row is worked out from the box the table gave it.
    for (std::size_t row = 0; row < 10; ++row)
        EXPECT_NEAR(out["rows"][row]["current"].get<double>(),
                    std::stod(motor.currents[row]) * 100.0 / 20.0, 1e-9)
            << row;

    const std::string grid = contents(file("grid.csv"));
    // The grid's header has six comma-separated columns ending in CRLF. The first data row starts
    // at 0 % speed with the table's own first values.
    const std::string head = "Speed (%),Current (A),Motor torque (N\u00b7m),Load torque "
                             "(lbf\u00b7ft),Minimum start current (%),Minimum start voltage "
                             "(%)\r\n0,120,48,3.8,";
    EXPECT_EQ(grid.substr(0, head.size()), head);
    // 11 newlines are the header plus 10 rows, so the table's 14 points become the grid's 10 rows.
    EXPECT_EQ(std::count(grid.begin(), grid.end(), '\n'), 11);
    // The second grid row, at 10 % speed, must carry the same current and torque as the second box
    // of the saved motor record.
    EXPECT_NE(grid.find("\r\n10," + motor.currents[1] + "," + motor.torques[1] + ","),
              std::string::npos)
        << grid;

    // The grid read back as curves gives the same study as the original table, and so do the saved
    // motor and load files.
    EXPECT_EQ(runJson({"motor", "--curves", file("grid.csv").string()}), out);
    EXPECT_EQ(runJson({"motor", "--motor", file("m.mot").string(), "--load",
                       file("l.lod").string()}),
              out);
    // graph also accepts --curves and must succeed with the same table.
    const Outcome graph =
        run({"graph", "--starter", "dol", "--curves", file("sheet.csv").string()});
    EXPECT_EQ(graph.status, 0) << graph.err;
}

// A table that does not read stops the command with the window's message: status 1, nothing
// printed and no file written.
TEST_F(KelvaraCalc, CurvesThatDoNotReadWriteNothing)
{
    // A valid header in percent that the faulty rows follow, so each row's fault lies in its data
    // alone.
    const std::string head = "Speed (%),Current (A),Motor torque (%),Load torque (%)\n";
    const struct {
        const char *name;
        std::string bytes;
        std::string message; // after "Line ..." and the file's name
    } rows[] = {
        {"empty", "", "Line 1 of '<f>': the file is empty; its first line names the columns, such "
                      "as Speed (%),Current (A),Motor torque (N\u00b7m),Load torque (N\u00b7m)."},
        {"one point", head + "0,120,150,40\n",
         "Line 2 of '<f>': only one speed point; a curve needs two at least."},
        {"decreasing speed", head + "0,120,150,40\n50,100,140,30\n40,90,150,20\n100,10,0,50\n",
         "Line 4, column 1 of '<f>': the speed '40' is not above the speed of line 3: speeds rise "
         "from each row to the next."},
        {"a letter in a number", head + "0,120,150,40\n50,100,14O,30\n100,10,0,50\n",
         "Line 3, column 3 of '<f>': '14O' is not a number."},
        {"a missing column", "Speed (%),Current (A)\n0,120\n100\n",
         "Line 3, column 2 of '<f>': the Current value is missing."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row overwrites in.csv with its own bytes, in binary so the line ends stay as given.
        std::ofstream(file("in.csv"), std::ios::binary) << row.bytes;
        // --csv and --save-motor are asked for so that the checks can show neither file appears.
        const Outcome r = run({"motor", "--curves", file("in.csv").string(), "--csv",
                               file("out.csv").string(), "--save-motor", file("s.mot").string()});
        std::string message = row.message;
        // replace swaps the three characters "<f>" for the full path of in.csv, as the tool prints
        // it.
        message.replace(message.find("<f>"), 3, file("in.csv").string());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, message + "\n");
        EXPECT_EQ(r.out, "");
        // Neither output exists afterwards: the read fails before any file is opened for writing.
        EXPECT_FALSE(fs::exists(file("out.csv")));
        EXPECT_FALSE(fs::exists(file("s.mot")));
    }
    // The table read is never the table written.
    std::ofstream(file("in.csv"), std::ios::binary) << kDataSheet;
    // The same name is given for --curves and --csv. This is refused, and the check below shows
    // the table keeps its bytes.
    const Outcome onto = run({"motor", "--curves", file("in.csv").string(), "--csv",
                              file("in.csv").string()});
    EXPECT_EQ(onto.status, 1);
    EXPECT_NE(onto.err.find("one of the command's inputs"), std::string::npos) << onto.err;
    EXPECT_EQ(contents(file("in.csv")), kDataSheet);
}

// A command's files are written all together or not at all: a target that cannot be written,
// one file given twice or an output onto an input leaves every file as it was and no
// temporary behind.
TEST_F(KelvaraCalc, AllFilesOfACommandOrNone)
{
    // The folder starts with two files: in.mot with the default motor, and old.mot holding "old".
    // Every row must leave both as they are and add nothing.
    saveMotorFile(file("in.mot"), MotorData{});
    const std::string input = contents(file("in.mot"));
    std::ofstream(file("old.mot"), std::ios::binary) << "old";
    // A path inside a folder that does not exist, so any write there fails with "File not found".
    const std::string missing = (dir_ / "missing" / "x").string();
    // Turns a bare name into its full path in the test folder.
    const auto path = [this](const char *name) { return file(name).string(); };

    const struct {
        std::vector<std::string> args;
        const char *says; // part of the message
    } rows[] = {
        {{"motor", "--save-motor", path("a.mot"), "--save-load", missing + ".lod"},
         "File not found"},
        {{"motor", "--save-motor", path("old.mot"), "--save-load", missing + ".lod"},
         "File not found"},
        {{"graph", "--starter", "dol", "--png", path("g.png"), "--svg", missing + ".svg"},
         "File not found"},
        {{"graph", "--starter", "dol", "--save-motor", path("a.mot"), "--png", path("g.png"),
          "--svg", missing + ".svg"},
         "File not found"},
        {{"motor", "--save-motor", path("a.mot"), "--save-load", path("a.mot")},
         "written twice"},
        {{"graph", "--starter", "dol", "--png", path("g.png"), "--svg", path("g.png")},
         "written twice"},
        {{"graph", "--starter", "dol", "--motor", path("in.mot"), "--png", path("in.mot")},
         "one of the command's inputs"},
        {{"motor", "--motor", path("in.mot"), "--save-load", path("s.lod"), "--save-motor",
          (dir_ / "." / "in.mot").string()},
         "one of the command's inputs"},
    };
    // Every refusal exits 1 with the reason on standard error and nothing on standard output.
    for (const auto &row : rows) {
        SCOPED_TRACE(joined(row.args));
        const Outcome r = run(row.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        std::vector<std::string> left;
        // Lists what the folder holds after the run. Sorting makes the comparison independent of
        // directory order.
        for (const fs::directory_entry &entry : fs::directory_iterator(dir_))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        // Exactly the two starting files remain, so no target and no temporary file was left
        // behind.
        EXPECT_EQ(left, (std::vector<std::string>{"in.mot", "old.mot"}));
        EXPECT_EQ(contents(file("in.mot")), input);
        EXPECT_EQ(contents(file("old.mot")), "old");
    }
}

// One new file under two spellings is one file: the second output is refused before anything
// is written, never left to replace the first. The tool runs in its folder, so that relative
// names mean what a user's do; "back" is a link to that same folder.
TEST_F(KelvaraCalc, ANewFileUnderTwoSpellingsIsRefused)
{
    // "back" is a symbolic link to the test folder itself, so "back/a.mot" and "a.mot" name one
    // file.
    fs::create_directory_symlink(dir_, file("back"));
    workingFolder_ = dir_;
    // The same file by its absolute path, for the rows that mix absolute and relative names.
    const std::string absolute = file("x.pdf").string();
    const struct {
        std::vector<std::string> args;
    } rows[] = {
        {{"motor", "--save-motor", "a.mot", "--csv", "./a.mot"}},
        {{"motor", "--save-motor", "a.mot", "--save-load", file("a.mot").string()}},
        {{"motor", "--save-motor", "back/a.mot", "--csv", "a.mot"}},
        {{"report", "motor", "--csv", "x.pdf", "--pdf", "./x.pdf"}},
        {{"report", "motor", "--csv", "x.pdf", "--pdf", absolute}},
        {{"report", "motor", "--csv", "back/x.pdf", "--pdf", "x.pdf"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(joined(row.args));
        const Outcome r = run(row.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("are one file, written twice"), std::string::npos) << r.err;
        std::vector<std::string> left;
        for (const fs::directory_entry &entry : fs::directory_iterator(dir_))
            left.push_back(entry.path().filename().string());
        // Only the link remains: neither spelling wrote a file.
        EXPECT_EQ(left, std::vector<std::string>{"back"});
    }
}

// A motor name that leaves no room for its study file's name is refused in a sentence, and
// nothing is written.
TEST_F(KelvaraCalc, AMotorNameTooLongForItsStudyFileIsRefused)
{
    // 251 letters plus ".mot" is 255 bytes, which fits the usual 255-byte limit on a Linux file
    // name. The study file's name replaces ".mot" with ".study", giving 251 + 6 = 257 bytes, which
    // does not fit.
    const std::string name = std::string(251, 'n') + ".mot";
    const Outcome r = run({"study", "--inertia", "3", "--stall-time", "15", "--fault-current", "8",
                           "--save-motor", file(name.c_str()).string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The name '" + name + "' is too long for a motor file: its starting "
                         "study file would have a name of 257 bytes"),
              std::string::npos)
        << r.err;
    // The folder stays empty: neither the motor file nor its study file is written.
    EXPECT_TRUE(fs::is_empty(dir_));
}

// /dev/stdout names whatever standard output is; into a pipe or a file, the report is refused
// in words and nothing is written, and a file standard output goes to keeps what it holds.
TEST_F(KelvaraCalc, AReportToTheStandardOutputIsRefusedInWords)
{
    const std::string says =
        "'/dev/stdout' names an open stream, not a file: give the name of a file to write";
    // Standard output goes once to a pipe and once to a file. /dev/stdout names either, and both
    // must be refused with the same sentence.
    for (const Output output : {Output::Pipe, Output::File}) {
        SCOPED_TRACE(output == Output::Pipe ? "pipe" : "file");
        const Outcome r = run({"report", "motor", "--pdf", "/dev/stdout"}, {}, output);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
        // Nothing is printed, so a file on standard output keeps whatever it held before.
        EXPECT_EQ(r.out, "");
    }
}

// A curve table in amperes far from the motor's full-load current is read all the same, with
// a warning naming the figure on standard error and in the JSON; against the full-load current
// of the motor it belongs to, from its file or the option, none.
TEST_F(KelvaraCalc, ACurveTableFarFromTheFullLoadCurrentWarns)
{
    // A ten-point curve table in amperes that begins at 435.4 A, with no torque columns.
    std::ofstream(file("fan37.csv"), std::ios::binary)
        << "Speed (%),Current (A)\r\n0,435.4\r\n10,430\r\n20,425\r\n30,420\r\n40,410\r\n"
           "50,400\r\n60,380\r\n70,340\r\n80,280\r\n90,200\r\n";
    const Outcome r = run({"motor", "--curves", file("fan37.csv").string(), "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // 435.4 A / 20 A = 21.77, printed as 2,177 %, which is over the 1,500 % limit. The run still
    // succeeds: this is a warning, not an error.
    EXPECT_EQ(r.err, "kelvara-calc: warning: The curve table's locked-rotor current of 435.4 A "
                     "is 2,177 % of the motor's full-load current of 20 A, more than 1,500 %: "
                     "check that the table belongs to this motor.\n");
    const json out = json::parse(r.out);
    // The table is read all the same: row 0 holds the 2,177 % figure.
    EXPECT_NEAR(out["rows"][0]["current"].get<double>(), 2177.0, 1e-9);
    // The warning prefix is 23 bytes, and size() − 24 also drops the final newline. The JSON
    // warning must be the same sentence, without the prefix or the newline.
    EXPECT_EQ(out["warnings"], json::array({r.err.substr(std::strlen("kelvara-calc: warning: "),
                                                         r.err.size() - 24)}));

    // With a full-load current of 70 A, 435.4 A is about 622 %, well under 1,500 %. Neither the
    // file nor the option should warn.
    MotorData big;
    big.fullLoadCurrent = "70";
    saveMotorFile(file("big.mot"), big);
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--motor", file("big.mot").string()},
          std::vector<std::string>{"--full-load-current", "70"}}) {
        // graph is used here, with the table and JSON, and each way of giving the 70 A is
        // appended.
        std::vector<std::string> command{"graph", "--starter", "dol", "--curves",
                                         file("fan37.csv").string(), "--json"};
        command.insert(command.end(), args.begin(), args.end());
        const Outcome quiet = run(command);
        EXPECT_EQ(quiet.status, 0);
        EXPECT_EQ(quiet.err, "") << args.front();
        // With no warning, "warnings" must be an empty array rather than absent.
        EXPECT_EQ(json::parse(quiet.out)["warnings"], json::array());
    }
    // The option goes over the file's full-load current, for the warning too.
    const Outcome overFile = run({"motor", "--motor", file("big.mot").string(), "--curves",
                                  file("fan37.csv").string(), "--full-load-current", "20"});
    EXPECT_NE(overFile.err.find("of 20 A, more than 1,500 %"), std::string::npos) << overFile.err;
}

// A tool copied without its picture module still calculates; asked for a picture, it says
// what is missing and writes nothing.
TEST_F(KelvaraCalc, AMissingPictureModuleIsReportedAndNothingIsWritten)
{
    // A fresh bin folder gets a copy of the program only, with no module beside it.
    fs::create_directory(file("bin"));
    program_ = file("bin") / "kelvara-calc";
    fs::copy_file(KELVARA_CALC, program_);

    // A calculation that needs no picture runs as usual from the copy.
    EXPECT_EQ(run({"busbar-rating", "--width", "12", "--thickness", "3"}).out,
              "Aluminium (A): 101.2\nCopper (A): 168.4\n");
    // A PNG is asked for along with a motor save. Both must be missing afterwards.
    const Outcome r = run({"graph", "--starter", "dol", "--png", file("g.png").string(),
                           "--save-motor", file("s.mot").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The picture module"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("is missing"), std::string::npos) << r.err;
    for (const char *name : {"g.png", "s.mot"})
        EXPECT_FALSE(fs::exists(file(name))) << name;

    // A FIFO in the module's place is said as what it is, at once: nothing waits on it.
    ASSERT_EQ(::mkfifo((file("bin") / "kelvara-calc-pictures.so").c_str(), 0600), 0);
    // The run must exit 1 at once, saying the file is not regular.
    const Outcome fifo = run({"graph", "--starter", "dol", "--png", file("g.png").string()});
    EXPECT_EQ(fifo.status, 1);
    EXPECT_NE(fifo.err.find("is not a regular file"), std::string::npos) << fifo.err;
}

TEST_F(KelvaraCalc, GraphSamplesAndCaptionForEachStarter)
{
    // Each starter option is paired with the code and caption the graph reports for it.
    const struct {
        const char *starter;
        int code;
        const char *caption;
    } rows[] = {
        {"dol", 1, "  Direct On Line Starter curves"},
        {"soft-200", 2, "  Constant Current Soft Starter at 200% current"},
        {"soft-350", 5, "  Constant Current Soft Starter at 350% current"},
        {"soft-600", 10, "  Constant Current Soft Starter at 600% current"},
        {"auto-50", 20, "  Autotransformer Starter on 50% Tap"},
        {"auto-66", 21, "  Autotransformer Starter on 66% Tap"},
        {"auto-80", 22, "  Autotransformer Starter on 80% Tap"},
        {"star-delta", 25, "  Star / Delta Starter"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.starter);
        const json out = runJson({"graph", "--starter", row.starter});
        EXPECT_EQ(out["starter_code"], row.code);
        EXPECT_EQ(out["caption"], row.caption);
        // 90 samples, one per percent of speed from 1 to 90.
        ASSERT_EQ(out["samples"].size(), 90u);
        EXPECT_EQ(out["samples"][0]["speed"], 1.0);
        EXPECT_EQ(out["samples"][89]["speed"], 90.0);
    }
}

TEST_F(KelvaraCalc, GraphPicturesAreDrawnWithoutADisplay)
{
    // Both pictures are drawn in one run, and standard error must stay empty.
    const Outcome r = run({"graph", "--starter", "dol", "--png", file("g.png").string(), "--svg",
                           file("g.svg").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    QImage image;
    // The PNG is read back with Qt's QImage, and the load must succeed for the checks to mean
    // anything.
    ASSERT_TRUE(image.load(QString::fromStdString(file("g.png").string()), "PNG"));
    // The graph window's client area on white, under a band that names the starter.
    EXPECT_EQ(image.size(), QSize(656, 462));
    // A pixel near each opposite corner must be pure white.
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2), qRgb(255, 255, 255));
    // The three curves in their colours: current red, motor torque blue, load torque green.
    int red = 0, blue = 0, green = 0;
    // Counts pixels of exactly each curve's colour. More than 20 of each shows all three curves
    // were drawn.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            red += p == qRgb(255, 0, 0);
            blue += p == qRgb(0, 0, 255);
            green += p == qRgb(0, 128, 0);
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
    EXPECT_GT(green, 20);

    const std::string svg = contents(file("g.svg"));
    // The SVG must be an SVG document, carry the speed axis title and carry the starter's title.
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("Rotor Speed (%)"), std::string::npos);
    EXPECT_NE(svg.find("<title>Direct On Line Starter curves</title>"), std::string::npos);
}

// Sets up the realistic motor and the fan load once per test, and builds study commands on them.
class KelvaraCalcStudy : public KelvaraCalc {
protected:
    // Runs the base fixture's SetUp first, then saves fan.mot and fan.lod into the test folder,
    // where every study test reads them.
    void SetUp() override
    {
        KelvaraCalc::SetUp();
        saveMotorFile(file("fan.mot"), test::realisticMotor());
        saveLoadFile(file("fan.lod"), test::fanLoad());
    }
    // Starts every study with the two saved files, then appends the test's own options in order.
    std::vector<std::string> study(std::initializer_list<std::string> more) const
    {
        std::vector<std::string> args{"study", "--motor", file("fan.mot").string(), "--load",
                                      file("fan.lod").string()};
        args.insert(args.end(), more);
        return args;
    }
};

// The realistic drive: the tool prints the core's study of the motor as the window works it out.
TEST_F(KelvaraCalcStudy, RowsVerdictsAndRecommendationAreTheCores)
{
    // The tool's JSON study for inertia 3 kg·m², hot stall time 15 s and fault current 8 kA.
    const json out = runJson(
        study({"--inertia", "3", "--stall-time", "15", "--fault-current", "8"}));

    const MotorData motor = test::realisticMotor();
    const LoadData load = test::fanLoad();
    MotorTableTexts rows;
    // The grid rows are filled from the motor's and load's text boxes, as the window fills its
    // table.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = {motor.currents[i], motor.torques[i], load.torques[i]};
    MotorStarting state;
    // The rating given here, 37 kW, 4 poles, 50 Hz and 68 A, is the same one the data-sheet test
    // below passes as options.
    calculateMotorTable({"37", PowerUnit::Kilowatt, 4, "50", "68"}, rows, UnitChoice{}, state, {});
    // The core's own study on the same motor and inputs is the reference each JSON row must match.
    const StartingStudy expected = runStartingStudy(studyMotor(state, 4),
                                                    test::realisticStudyInputs());

    // One JSON row per study row, in the same order, compared on name, code, verdict, time, dip,
    // heating and point count.
    ASSERT_EQ(out["rows"].size(), expected.rows.size());
    for (std::size_t r = 0; r < expected.rows.size(); ++r) {
        const StarterStudy &row = expected.rows[r];
        const json &got = out["rows"][r];
        SCOPED_TRACE(row.name());
        EXPECT_EQ(got["starter"], row.name());
        EXPECT_EQ(got["code"], row.starter.code());
        EXPECT_EQ(got["verdict"], row.verdict);
        EXPECT_EQ(got["time"]["text"], studyRowTexts(row).time);
        EXPECT_DOUBLE_EQ(got["time"]["value"].get<double>(), row.time);
        EXPECT_DOUBLE_EQ(got["largest_dip"]["value"].get<double>(), row.largestDip);
        EXPECT_DOUBLE_EQ(got["heating"]["value"].get<double>(), row.heating);
        EXPECT_EQ(got["points"].size(), row.points.size());
    }
    EXPECT_EQ(out["recommendation"], expected.recommendation);
    // The core must have recommended a starter, so that dereferencing the index below is valid.
    ASSERT_TRUE(expected.recommended);
    EXPECT_EQ(out["recommended"], expected.rows[*expected.recommended].name());
    // No --dip-limit was given, yet 15 % is reported as the permitted dip.
    EXPECT_EQ(out["inputs"]["permitted_dip_percent"], 15.0);

    // --dip-limit 1 is lower than any starter's dip, so the text must say that none keeps within 1
    // % and give the lowest.
    const Outcome text = run(study(
        {"--inertia", "3", "--stall-time", "15", "--fault-current", "8", "--dip-limit", "1"}));
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Times are to 90 % speed"), std::string::npos);
    EXPECT_NE(text.out.find("above 1 %"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("no starter keeps the dip within 1 %; the lowest dip is"),
              std::string::npos)
        << text.out;
}

TEST_F(KelvaraCalcStudy, RefusalsInTheUsersWords)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Each case is a study refused with an exact sentence and exit status 1. A file that cannot be
    // found also exits 1.
    const Case cases[] = {
        {study({"--inertia", "0", "--stall-time", "15", "--fault-current", "8"}), 1,
         "Moment of inertia must be greater than zero\n"},
        {study({"--inertia", "3", "--stall-time", "-1", "--fault-current", "8"}), 1,
         "Hot stall time must be greater than zero\n"},
        {study({"--inertia", "3", "--stall-time", "15", "--fault-current", "0"}), 1,
         "Fault current must be greater than zero\n"},
        {study({"--inertia", "3", "--stall-time", "15", "--fault-current", "8", "--dip-limit",
                "100"}),
         1, "Permitted dip must be less than 100 %\n"},
        {study({"--inertia", "x", "--stall-time", "15", "--fault-current", "8"}), 1,
         "'x' is not a valid floating point value\n"},
        {{"study", "--inertia", "3", "--stall-time", "15", "--fault-current", "8", "--motor",
          file("none.mot").string()},
         1,
         "'" + file("none.mot").string() + "': File not found\n"},
    };
    // Besides the status and the exact message, standard output must stay empty.
    for (const Case &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << joined(c.args);
        EXPECT_EQ(r.err, c.err) << joined(c.args);
        EXPECT_EQ(r.out, "");
    }
    // Figures beyond the range of numbers are refused, never worked into a stall.
    const Outcome huge = run(
        study({"--inertia", "3", "--stall-time", "15", "--fault-current", "1e306"}));
    EXPECT_EQ(huge.status, 1);
    EXPECT_EQ(huge.err, "Fault current is too large: at most 1000000 kA\n");
    // An input neither an option nor a study file beside the motor gives is asked for.
    const Outcome missing = run(study({"--inertia", "3", "--stall-time", "15"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "--fault-current is required: no starting study file ("
                               + file("fan.study").string() + ") gives it\n");
    EXPECT_EQ(missing.out, "");
}

// The study's cable given in feet is the cable of that length in metres; --length-unit without
// --cable-length is refused.
TEST_F(KelvaraCalcStudy, TheCablesLengthMayBeGivenInFeet)
{
    // The supply is a 1000 kVA transformer at 6 % on 400 V feeding a 16 mm cable. Each call
    // appends its own length options.
    const auto supply = [&](std::vector<std::string> length) {
        std::vector<std::string> args = study(
            {"--inertia", "3", "--stall-time", "15", "--transformer-kva", "1000",
             "--transformer-impedance", "6", "--supply-voltage", "400", "--cable-size", "16 mm"});
        args.insert(args.end(), length.begin(), length.end());
        return args;
    };
    // 250 ft at 0.3048 m per foot is 76.2 m, so the supply and rows must be identical to the
    // metres run.
    const json feet = runJson(supply({"--cable-length", "250", "--length-unit", "ft"}));
    const json metres = runJson(supply({"--cable-length", "76.2"}));
    EXPECT_EQ(feet["supply"], metres["supply"]);
    EXPECT_EQ(feet["rows"], metres["rows"]);
    // --length-unit with no --cable-length to apply it to is a usage error, exit 2.
    EXPECT_EQ(run(study({"--inertia", "3", "--stall-time", "15", "--fault-current", "8",
                         "--length-unit", "ft"}))
                  .status,
              2);
}

// The supply as transformer and cable and the overload relay: the tool gives the core's figures
// under the new keys, and the text its two new columns.
TEST_F(KelvaraCalcStudy, SupplyAndRelayAreTheCores)
{
    // Transformer and cable supply, an 8 % switchboard dip limit, a 20 % dip limit at the motor
    // and a class 20 relay.
    const std::initializer_list<std::string> given{"--inertia",
                                                   "3",
                                                   "--stall-time",
                                                   "15",
                                                   "--transformer-kva",
                                                   "1000",
                                                   "--transformer-impedance",
                                                   "6",
                                                   "--supply-voltage",
                                                   "400",
                                                   "--cable-size",
                                                   "95 mm",
                                                   "--cable-length",
                                                   "50",
                                                   "--dip-limit",
                                                   "8",
                                                   "--motor-dip-limit",
                                                   "20",
                                                   "--relay-class",
                                                   "20"};
    const json out = runJson(study(given));

    const MotorData motor = test::realisticMotor();
    const LoadData load = test::fanLoad();
    MotorTableTexts rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = {motor.currents[i], motor.torques[i], load.torques[i]};
    MotorStarting state;
    calculateMotorTable({"37", PowerUnit::Kilowatt, 4, "50", "68"}, rows, UnitChoice{}, state, {});
    // Builds the same inputs the options give, so the core's study is the reference for the
    // tool's.
    StudyInputs inputs = test::realisticStudyInputs();
    inputs.dipLimit = 8.0;
    inputs.supply = StudySupply{.transformerKva = 1000.0,
                                .transformerImpedance = 6.0,
                                .supplyVoltage = 400.0,
                                .cableSize = "95 mm",
                                .cableLength = 50.0};
    inputs.motorDipLimit = 20.0;
    inputs.relayClass = RelayClass::Class20;
    const StartingStudy expected = runStartingStudy(studyMotor(state, 4), inputs);

    // 400 / (√3 · |1.688 + j9.451 + 11.546 + j4.000| mΩ), and |Z_tx| / |Z| before the
    // switchboard.
    EXPECT_NEAR(out["supply"]["fault_current_kA"]["value"].get<double>(), 12.24, 0.005);
    EXPECT_NEAR(out["supply"]["switchboard_share_percent"].get<double>(), 9.600 / 18.870 * 100.0,
                0.01);
    // 1000 kVA at 6 % on 400 V gives |Z_tx| = 0.06 × 400² / 1,000,000 = 9.6 mΩ, the 9.600 in the
    // share above. Its resistance part, 1.688 mΩ, and the cable's 4.000 mΩ reactance over 50 m are
    // compared to 0.5 µΩ.
    EXPECT_NEAR(out["supply"]["transformer_r_ohm"].get<double>(), 1.688e-3, 5e-7);
    EXPECT_NEAR(out["supply"]["cable_x_ohm"].get<double>(), 4.000e-3, 5e-7);
    // "worst-case" is reported though no option chose it.
    EXPECT_EQ(out["inputs"]["recommend"], "worst-case");
    EXPECT_EQ(out["inputs"]["supply"]["cable_size"], "95 mm");
    // No --source-fault-level was given, so the key is present with a null value.
    EXPECT_TRUE(out["inputs"]["supply"]["source_fault_level_MVA"].is_null());
    EXPECT_EQ(out["inputs"]["relay_class"], "20");
    // No --relay-setting was given. 68 A is the full-load current in the motor rating above.
    EXPECT_EQ(out["inputs"]["relay_setting_A"], 68.0);
    EXPECT_EQ(out["inputs"]["motor_dip_limit_percent"], 20.0);
    ASSERT_EQ(out["rows"].size(), expected.rows.size());
    // Each row's switchboard dip, relay share, relay text and relay verdict must equal the core's.
    for (std::size_t r = 0; r < expected.rows.size(); ++r) {
        const StarterStudy &row = expected.rows[r];
        const json &got = out["rows"][r];
        SCOPED_TRACE(row.name());
        EXPECT_EQ(got["verdict"], row.verdict);
        EXPECT_DOUBLE_EQ(got["switchboard_dip"]["value"].get<double>(), row.switchboardDip);
        EXPECT_DOUBLE_EQ(got["relay_share"]["value"].get<double>(), row.relayShare);
        EXPECT_EQ(got["relay"], row.relayText);
        EXPECT_EQ(got["relay_holds"], row.relayHolds);
    }
    EXPECT_EQ(out["recommendation"], expected.recommendation);

    const Outcome text = run(study(given));
    ASSERT_EQ(text.status, 0) << text.err;
    // The text output gains the two columns, and the first row's relay text must appear in it as
    // the core words it.
    EXPECT_NE(text.out.find("Dip at the switchboard"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Overload relay"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(studyRowTexts(expected.rows[0]).relay), std::string::npos) << text.out;

    // Without them the output keeps its keys and columns as they were.
    const json plain = runJson(
        study({"--inertia", "3", "--stall-time", "15", "--fault-current", "8"}));
    EXPECT_FALSE(plain.contains("supply"));
    EXPECT_FALSE(plain["rows"][0].contains("switchboard_dip"));
    EXPECT_FALSE(plain["rows"][0].contains("relay"));
    EXPECT_FALSE(plain["inputs"].contains("relay_class"));
}

TEST_F(KelvaraCalcStudy, SupplyAndRelayRefusals)
{
    // Inertia and stall time, which every case below needs, with the supply options to follow.
    const std::vector<std::string> base{"--inertia", "3", "--stall-time", "15"};
    // Builds a complete transformer-and-cable study, then adds the given extras at the end.
    const auto withSupply = [&](std::initializer_list<std::string> more) {
        std::vector<std::string> args = study({});
        args.insert(args.end(), base.begin(), base.end());
        for (const char *a :
             {"--transformer-kva", "1000", "--transformer-impedance", "6", "--supply-voltage",
              "400", "--cable-size", "95 mm", "--cable-length", "50"})
            args.push_back(a);
        args.insert(args.end(), more);
        return args;
    };
    // Copies the complete study and changes one option's value.
    const auto replaced = [&](const std::string &option, const std::string &value) {
        std::vector<std::string> args = withSupply({});
        *(std::find(args.begin(), args.end(), option) + 1) = value;
        return args;
    };
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Out-of-range figures exit 1 with the core's sentence. An unknown relay class is a parser
    // error, exit 2, that lists the accepted classes.
    const Case cases[] = {
        {replaced("--transformer-kva", "0"), 1, "Transformer rating must be greater than zero\n"},
        {replaced("--transformer-impedance", "100"), 1,
         "Transformer impedance must be less than 100 %\n"},
        {replaced("--cable-length", "-5"), 1, "Cable length must not be negative\n"},
        {replaced("--cable-size", "96 mm"), 1,
         "Cable size \"96 mm\" is not a size in the copper cable table\n"},
        {withSupply({"--relay-class", "15"}), 2,
         "kelvara-calc: --relay-class: \"15\" is not a trip class; classes: none, 10A, 10, 20, "
         "30\n"},
        {withSupply({"--relay-class", "10", "--relay-setting", "0"}), 1,
         "Relay setting must be greater than zero\n"},
    };
    for (const Case &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << joined(c.args);
        EXPECT_EQ(r.err, c.err) << joined(c.args);
        EXPECT_EQ(r.out, "");
    }
    // A fault current and a transformer are two answers to one question; a transformer alone is
    // half of one.
    const Outcome both = run(withSupply({"--fault-current", "8"}));
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("excludes"), std::string::npos) << both.err;
    // A transformer rating without its impedance is incomplete, and the refusal must name the
    // missing option.
    std::vector<std::string> half = study(
        {"--inertia", "3", "--stall-time", "15", "--transformer-kva", "1000"});
    const Outcome alone = run(half);
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("--transformer-impedance"), std::string::npos) << alone.err;
}

// The study file keeps the supply and relay; a fault current given goes over its supply.
TEST_F(KelvaraCalcStudy, SupplyAndRelayFromTheStudyFile)
{
    // Saves a study with a source fault level, an AWG cable and relay class 10A. The study file
    // goes beside kept.mot.
    const Outcome saved = run(study({"--inertia",
                                     "3",
                                     "--stall-time",
                                     "15",
                                     "--transformer-kva",
                                     "1000",
                                     "--transformer-impedance",
                                     "6",
                                     "--supply-voltage",
                                     "400",
                                     "--source-fault-level",
                                     "250",
                                     "--cable-size",
                                     "1/0 AWG",
                                     "--cable-length",
                                     "20",
                                     "--relay-class",
                                     "10A",
                                     "--save-motor",
                                     file("kept.mot").string()}));
    ASSERT_EQ(saved.status, 0) << saved.err;
    // openStudyFile is given the motor's path and returns the study inputs saved with it.
    const StudyInputs kept = openStudyFile(file("kept.mot"));
    ASSERT_TRUE(kept.supply);
    EXPECT_EQ(kept.supply->sourceFaultLevel, 250.0);
    EXPECT_EQ(kept.supply->cableSize, "1/0 AWG");
    EXPECT_EQ(kept.relayClass, RelayClass::Class10A);

    // A study with no study options still gets the saved supply and relay from the file.
    const json again = runJson(
        {"study", "--motor", file("kept.mot").string(), "--load", file("fan.lod").string()});
    EXPECT_EQ(again["inputs"]["supply"]["cable_size"], "1/0 AWG");
    EXPECT_EQ(again["inputs"]["relay_class"], "10A");
    EXPECT_TRUE(again["rows"][0].contains("switchboard_dip"));
    // A fault current given on the command line replaces the file's supply, in the inputs and the
    // results alike. The relay from the file stays.
    const json faultGiven = runJson({"study", "--motor", file("kept.mot").string(), "--load",
                                     file("fan.lod").string(), "--fault-current", "8"});
    EXPECT_FALSE(faultGiven["inputs"].contains("supply"));
    EXPECT_FALSE(faultGiven.contains("supply"));
    EXPECT_EQ(faultGiven["inputs"]["relay_class"], "10A");
}

// With the rating as options and the curves from a table, a study needs no motor file; the
// inputs not given come from NAME.study beside --motor, as the window reads them with the motor;
// --save-motor writes that file beside the record, both or neither.
TEST_F(KelvaraCalcStudy, FromADataSheetAloneAndWithTheStudyFile)
{
    const MotorData motor = test::realisticMotor();
    const LoadData load = test::fanLoad();
    // The data sheet gives the same curves as the motor and load files, in percent, at speeds 0,
    // 10, … 90.
    std::ofstream sheet(file("sheet.csv"), std::ios::binary);
    sheet << "Speed (%),Current (%),Motor torque (%),Load torque (%)\n";
    for (std::size_t i = 0; i < 10; ++i)
        sheet << 10 * i << ',' << motor.currents[i] << ',' << motor.torques[i] << ','
              << load.torques[i] << '\n';
    // Closing flushes the table before the tool reads it.
    sheet.close();
    const json fromFiles = runJson(
        study({"--inertia", "3", "--stall-time", "15", "--fault-current", "8"}));
    // No motor file here: the rating comes as options and the curves from the sheet. --save-motor
    // writes a record and its study file.
    const json fromSheet = runJson({"study",
                                    "--curves",
                                    file("sheet.csv").string(),
                                    "--power",
                                    "37",
                                    "--power-unit",
                                    "kW",
                                    "--poles",
                                    "4",
                                    "--frequency",
                                    "50",
                                    "--full-load-current",
                                    "68",
                                    "--inertia",
                                    "3",
                                    "--stall-time",
                                    "15",
                                    "--fault-current",
                                    "8",
                                    "--save-motor",
                                    file("saved.mot").string()});
    // Rows and recommendation must equal those of the run from the motor and load files.
    EXPECT_EQ(fromSheet["rows"], fromFiles["rows"]);
    EXPECT_EQ(fromSheet["recommendation"], fromFiles["recommendation"]);

    // The record and its study file, written together.
    const MotorData saved = openMotorFile(file("saved.mot"));
    EXPECT_EQ(saved.Power, "37");
    EXPECT_EQ(saved.poles, 4);
    EXPECT_EQ(saved.fullLoadCurrent, "68");
    // The study file written with the record holds the options given, equal to the realistic study
    // inputs.
    EXPECT_EQ(openStudyFile(file("saved.mot")), test::realisticStudyInputs());

    // Read back: the study file gives every input not given; an option given goes over it.
    const json again = runJson(
        {"study", "--motor", file("saved.mot").string(), "--load", file("fan.lod").string()});
    EXPECT_EQ(again["rows"], fromFiles["rows"]);
    const json weaker = runJson({"study", "--motor", file("saved.mot").string(), "--load",
                                 file("fan.lod").string(), "--fault-current", "2"});
    // 2 kA comes from the option and goes over the file's 8 kA. The inertia, 3, comes from the
    // file.
    EXPECT_EQ(weaker["inputs"]["fault_current_kA"], 2.0);
    EXPECT_EQ(weaker["inputs"]["inertia_kgm2"], 3.0);
    // Its report names where the inputs came from.
    const Outcome reported = run({"report", "--html", file("s.html").string(), "study", "--motor",
                                  file("saved.mot").string(), "--load", file("fan.lod").string(),
                                  "--fault-current", "2"});
    ASSERT_EQ(reported.status, 0) << reported.err;
    const std::string html = contents(file("s.html"));
    EXPECT_NE(html.find("Study inputs: saved.study"), std::string::npos);
    EXPECT_NE(html.find("study inputs given on the command line"), std::string::npos);

    // The rating options go over --motor's: half the full-load current, about half the amperes
    // (the supply's dip takes a little less from the smaller current).
    const json rated = runJson(study({"--full-load-current", "34", "--inertia", "3", "--stall-time",
                                      "15", "--fault-current", "8"}));
    EXPECT_NEAR(rated["rows"][0]["peak_current_amps"]["value"].get<double>()
                    / fromFiles["rows"][0]["peak_current_amps"]["value"].get<double>(),
                0.5, 0.05);

    // A save that cannot be made leaves neither file.
    fs::create_directory(file("folder.study"));
    const Outcome refused = run({"study", "--motor", file("saved.mot").string(), "--save-motor",
                                 file("folder.mot").string()});
    // The refused save exits 1 and leaves no folder.mot, with the folder still a folder.
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(fs::exists(file("folder.mot")));
    EXPECT_TRUE(fs::is_directory(file("folder.study")));

    // With the four inputs given, the file still gives what they do not: its overload relay.
    StudyInputs withRelay = test::realisticStudyInputs();
    withRelay.relayClass = RelayClass::Class20;
    // Overwrites the record and adds relay class 20 to its study file.
    saveMotorWithStudy(file("saved.mot"), saved, withRelay);
    // The four study inputs in --option=value form with --json. Only the relay has to come from
    // the file.
    const std::vector<std::string> fourAndFile{
        "study",      "--motor", file("saved.mot").string(), "--inertia=3", "--stall-time=15",
        "--fault-current=8", "--dip-limit=15", "--json"};
    const json relayFromFile = runJson(fourAndFile);
    EXPECT_EQ(relayFromFile["inputs"]["relay_class"], "20");
    // The motor's report names the study file as its study's source.
    const Outcome motorReport = run({"report", "--html", file("m.html").string(), "motor",
                                     "--motor", file("saved.mot").string(), "--inertia", "3",
                                     "--stall-time", "15"});
    ASSERT_EQ(motorReport.status, 0) << motorReport.err;
    EXPECT_NE(contents(file("m.html")).find("Study inputs: saved.study"), std::string::npos);

    // A study file that does not read stops a study that needs it, and only that.
    std::ofstream(file("saved.study"))
        << "{\"format\": \"kelvara starting study\", \"version\": 9}";
    // Without the four inputs the study needs the file, so the unreadable file stops it with exit
    // 1.
    const Outcome unread = run({"study", "--motor", file("saved.mot").string()});
    EXPECT_EQ(unread.status, 1);
    EXPECT_EQ(unread.err, "'" + file("saved.study").string()
                              + "' is not a starting study file: its version 9 is unknown to this "
                                "program.\n");
    // With the four given the study runs without it, and says what it leaves out.
    const Outcome allGiven = run(fourAndFile);
    EXPECT_EQ(allGiven.status, 0) << allGiven.err;
    const std::string leftOut = "' is not a starting study file: its version 9 is unknown to this "
                                "program. The study runs on the options given, without the "
                                "file's supply, motor dip limit and overload relay.";
    EXPECT_NE(allGiven.err.find(leftOut), std::string::npos) << allGiven.err;
    const json withoutFile = json::parse(allGiven.out);
    EXPECT_EQ(withoutFile["warnings"].size(), 1u);
    EXPECT_NE(withoutFile["warnings"][0].get<std::string>().find(leftOut), std::string::npos);
    // The relay class was only in the unread file, so it is absent.
    EXPECT_FALSE(withoutFile["inputs"].contains("relay_class"));

    // Five poles are refused as a usage error that names --poles.
    const Outcome badPoles = run({"study", "--poles", "5", "--inertia", "1"});
    EXPECT_EQ(badPoles.status, 2);
    EXPECT_NE(badPoles.err.find("--poles"), std::string::npos) << badPoles.err;
}

// The rating options give what a motor file with that rating gives, over the file's own rating.
TEST_F(KelvaraCalc, MotorRatingAsOptionsOrFromTheFile)
{
    // A 7.5 hp, 6-pole, 60 Hz motor with a 10 A full-load current, saved as rated.mot beside a
    // default plain.mot.
    MotorData rated;
    rated.Power = "7.5";
    rated.kilowatts = false;
    rated.poles = 6;
    rated.frequency = "60";
    rated.fullLoadCurrent = "10";
    saveMotorFile(file("rated.mot"), rated);
    saveMotorFile(file("plain.mot"), MotorData{});
    const json fromFile = runJson({"motor", "--motor", file("rated.mot").string()});
    const json fromOptions = runJson({"motor", "--motor", file("plain.mot").string(), "--power",
                                      "7.5", "--power-unit", "hp", "--poles", "6", "--frequency",
                                      "60", "--full-load-current", "10"});
    // The default file with the rating options gives the same JSON as the file holding that
    // rating.
    EXPECT_EQ(fromOptions, fromFile);
    // The plain file alone gives something else, so the options did change the result.
    EXPECT_NE(fromOptions, runJson({"motor", "--motor", file("plain.mot").string()}));
    // Saved, the options are the record's rating.
    runJson({"motor", "--poles", "8", "--save-motor", file("saved.mot").string()});
    EXPECT_EQ(openMotorFile(file("saved.mot")).poles, 8);
}

// Every row in JSON keeps its keys and adds the change-over, the motor's own peak current and
// the kind of transition.
TEST_F(KelvaraCalcStudy, JsonRowsCarryTheChangeOverAndTheTransition)
{
    const json out = runJson(
        study({"--inertia", "3", "--stall-time", "15", "--fault-current", "8"}));
    bool sawChangeover = false;
    // Every row must keep all the listed keys, whatever its starter.
    for (const json &row : out["rows"]) {
        SCOPED_TRACE(row["starter"].get<std::string>());
        for (const char *key : {"starter",
                                "code",
                                "suitable",
                                "reaches_90_percent_speed",
                                "time",
                                "peak_current",
                                "peak_current_amps",
                                "peak_current_speed",
                                "largest_dip",
                                "largest_dip_speed",
                                "heating",
                                "starts",
                                "verdict",
                                "points",
                                "current_points",
                                "motor_peak_current",
                                "transition",
                                "breaks_away",
                                "recommended",
                                "remarks"})
            EXPECT_TRUE(row.contains(key)) << key;
        const int code = row["code"];
        // Code 25, star / delta, has an open transition. Codes 20 to 22, the autotransformer taps,
        // are closed. Direct on line (1) and the soft starters (2 to 10) have none.
        EXPECT_EQ(row["transition"], code == 25 ? "open" : code >= 20 ? "closed" : "none");
        if (row.contains("changeover_speed")) {
            sawChangeover = true;
            EXPECT_TRUE(row.contains("changeover_current"));
            EXPECT_TRUE(row.contains("changeover_above_90_percent"));
            // The change-over current may not exceed the row's peak current. The 1e-9 allows for
            // rounding in the comparison.
            EXPECT_LE(row["changeover_current"]["value"].get<double>(),
                      row["peak_current"]["value"].get<double>() + 1e-9);
        }
    }
    // At least one starter must have reported a change-over, so the block above ran.
    EXPECT_TRUE(sawChangeover);
}

TEST_F(KelvaraCalcStudy, SpeedTimeGraphPictures)
{
    const Outcome r = run(
        study({"--inertia", "3", "--stall-time", "15", "--fault-current", "8", "--png",
               file("s.png").string(), "--svg", file("s.svg").string()}));
    ASSERT_EQ(r.status, 0) << r.err;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(file("s.png").string()), "PNG"));
    // The study picture is 720 by 520 pixels, and its bottom-right corner must be white.
    EXPECT_EQ(image.size(), QSize(720, 520));
    // On white, as every picture is, whatever the desktop's colours.
    EXPECT_EQ(image.pixel(719, 519), qRgb(255, 255, 255));
    // The first curve in its red, in both panels: speed above, current below.
    int redAbove = 0, redBelow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 720 - 264; ++x)
            (y < 260 ? redAbove : redBelow) += image.pixel(x, y) == qRgb(0xc0, 0, 0);
    EXPECT_GT(redAbove, 20);
    EXPECT_GT(redBelow, 20);
    const std::string svg = contents(file("s.svg"));
    EXPECT_NE(svg.find("Starting Study"), std::string::npos);
    EXPECT_NE(svg.find("Time (s, logarithmic), to 90 % speed"), std::string::npos);
    EXPECT_NE(svg.find("Line Current"), std::string::npos);
    // With no relay class, the SVG must not mention a relay trip curve.
    EXPECT_EQ(svg.find("relay trips"), std::string::npos);

    // With an overload relay, its trip curve over the line current, as the window draws it.
    const Outcome relay = run(study({"--inertia", "3", "--stall-time", "15", "--fault-current",
                                     "8", "--relay-class", "20", "--svg", file("r.svg").string()}));
    ASSERT_EQ(relay.status, 0) << relay.err;
    // With --relay-class 20, the SVG must carry the class 20 trip curve's label.
    EXPECT_NE(contents(file("r.svg")).find("class 20 relay trips"), std::string::npos);

    // With the rated speed the curves go on to running speed, and the time axis says so.
    const Outcome running = run(study({"--inertia", "3", "--stall-time", "15", "--fault-current",
                                       "8", "--rated-speed", "1480", "--svg",
                                       file("rs.svg").string()}));
    // --rated-speed 1480 carries the curves to running speed, and the axis title changes to say
    // so.
    ASSERT_EQ(running.status, 0) << running.err;
    EXPECT_NE(contents(file("rs.svg")).find("Time (s, logarithmic), to running speed"),
              std::string::npos);
}

// The toolkit is loaded only for pictures, and even then without Widgets. The dynamic loader
// lists every library it opens, modules and platform plugins included.
TEST_F(KelvaraCalc, LoadsTheToolkitOnlyForPictures)
{
    // LD_DEBUG=files makes the glibc dynamic loader list each library it opens on standard error.
    const Outcome plain = run({"busbar-rating", "--width", "12", "--thickness", "3"},
                              {"LD_DEBUG=files"});
    ASSERT_EQ(plain.status, 0);
    EXPECT_NE(plain.err.find("libc.so"), std::string::npos); // the listing is there
    // No Qt 6 library at all is loaded for a calculation without pictures.
    EXPECT_EQ(plain.err.find("libQt6"), std::string::npos);

    const Outcome picture = run(
        {"graph", "--starter", "star-delta", "--png", file("g.png").string()}, {"LD_DEBUG=files"});
    ASSERT_EQ(picture.status, 0);
    // A PNG loads Qt 6 Gui but not Widgets.
    EXPECT_NE(picture.err.find("libQt6Gui"), std::string::npos);
    EXPECT_EQ(picture.err.find("libQt6Widgets"), std::string::npos);
}

// What each command's report holds, read back from the PDF: the window's title, the inputs
// with their units, the results, the basis they rest on (the conductor temperatures, the
// resistance at 20 °C, the enclosed factor, where the tables come from) and, for the motor, the
// grid and the starter lines.
TEST_F(KelvaraCalc, ReportOfEachCommandHoldsItsInputsAndResults)
{
    // Without pdftotext the PDF cannot be read back, so the test is skipped rather than failed.
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF cannot be read back";
    // Each command's arguments come with the phrases its PDF report must contain.
    const struct {
        std::vector<std::string> args;
        std::vector<const char *> holds;
    } rows[] = {
        {{"busbar-rating", "--width", "12", "--thickness", "3"},
         {"Busbar Rating", "Width", "mm", "Aluminium", "101.2", "168.4", "Basis",
          "aluminium bar to reach 90 \u00b0C and a copper bar 105 \u00b0C"}},
        {{"busbar-dissipation", "--width", "12", "--thickness", "3", "--length", "10", "--current",
          "150"},
         {"Busbar Dissipation", "Current", "150 A", "163.80 W", "\u00b0C",
          "red: the current exceeds this bar's rating", "Current Too High for Aluminium",
          "fixed values at 20 \u00b0C", "P = I\u00b2 \u00d7 R"}},
        {{"busbar-vdrop", "--width", "1", "--thickness", "0.25", "--imperial", "--length", "3",
          "--current", "80", "--circuit", "three-phase"},
         {"Busbar Calculated Voltage Drop", "inches", "Length", "ft", "Three Phase", " V"}},
        {{"cable-rating", "--size", "6 mm", "--ambient", "30", "--enclosed"},
         {"PVC Cable Rating", "Cable Size", "6 mm", "30 \u00b0C (86 \u00b0F)", "Enclosed",
          "Current Rating (Ampacity)", "free-air rating \u00d7 0.606",
          "the program's own table", "no standard is named for it"}},
        {{"cable-vdrop", "--size", "6 mm", "--length", "1", "--current", "10"},
         {"Copper Cable Voltage Drop", "Single Cable", "39.00", "mV", "mV/A/m figures"}},
        {{"pf-method2", "--power", "100", "--efficiency", "90", "--pf", "0.75"},
         {"Power Factor Correction Calculations.", "Method 2", "Motor Rating", "kW", "kvar",
          "tan \u03c6 = 0.33"}},
        {{"convert", "torque", "1", "Newton Meter", "pound-force inch"},
         {"Torque Conversions", "Newton Meter", "8.850746", "pound-force inch"}},
        {{"motor"},
         {"Calculate Start Current", "Motor Full Load Current", "Full Load Torque", "32.0", "310%",
          "52%", "Constant Current Soft Starter at 325%", "Star / Delta (Wye / Delta) starter",
          "Auto Transformer on the 66% tap", "Direct On Line Starter curves",
          "Star / Delta Starter", "f\u00b2 times its direct-on-line torque"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(joined(row.args));
        // The report options come first, then the command with its own options.
        std::vector<std::string> args{"report", "--pdf", file("r.pdf").string()};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const Outcome r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // One blank between words, however the columns are spaced.
        std::string text;
        // Collapses every run of white space to a single blank, so a phrase matches however the
        // PDF spaced its words.
        std::istringstream in(pdfText(file("r.pdf")));
        for (std::string word; in >> word;)
            text += (text.empty() ? "" : " ") + word;
        // Every report carries the program's title line.
        EXPECT_NE(text.find("Kelvara Calculations 2.21"), std::string::npos) << text;
        for (const char *part : row.holds)
            EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    }
}

// The same report as HTML, its pictures inside it; and the options after the command too.
TEST_F(KelvaraCalc, ReportAsHtmlCarriesTheGraphsOfTheSuitableStarters)
{
    // The report option comes after the command here, which the run must also accept.
    const Outcome r = run({"report", "motor", "--html", file("r.html").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string html = contents(file("r.html"));
    // rfind at position 0 checks that the file starts with the doctype.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    // Direct on line, the soft starter at 350 %, star / delta and the 66 % tap.
    std::size_t pictures = 0;
    // Counts the embedded SVG pictures by their fixed data-URI start. ++at moves past each match,
    // so each is counted once.
    for (std::size_t at = 0;
         (at = html.find("src=\"data:image/svg+xml;base64,PD94bWwg", at)) != std::string::npos; ++at)
        ++pictures;
    // Four pictures, one for each suitable starter named in the comment above.
    EXPECT_EQ(pictures, 4u);
    // Each picture's caption must appear as an h3 heading.
    for (const char *caption :
         {"Direct On Line Starter curves", "Constant Current Soft Starter at 350% current",
          "Star / Delta Starter", "Autotransformer Starter on 66% Tap"})
        EXPECT_NE(html.find("<h3>" + std::string(caption) + "</h3>"), std::string::npos) << caption;
}

// The study's report, alone or after the motor's: its inputs, its table, its recommendation,
// the model's limits and its graph, read back from the PDF; as HTML its graph inside the file at
// the report's width in its own proportions.
TEST_F(KelvaraCalcStudy, ReportOfTheStudyAloneOrAfterTheMotor)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF cannot be read back";
    // The recommendation from the study alone is used below as text the PDF must contain.
    const json expected = runJson(
        study({"--inertia", "3", "--stall-time", "15", "--fault-current", "8"}));
    const std::string recommendation = expected["recommendation"];
    ASSERT_NE(recommendation.find("Use: "), std::string::npos) << recommendation;
    const std::vector<std::string> studyOptions{"--inertia",       "3", "--stall-time", "15",
                                                "--fault-current", "8"};
    const struct {
        const char *command;
        bool motorToo;
    } rows[] = {{"study", false}, {"motor", true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.command);
        std::vector<std::string> args{
            "report",    "--pdf",   file("r.pdf").string(),   "--html", file("r.html").string(),
            row.command, "--motor", file("fan.mot").string(), "--load", file("fan.lod").string()};
        args.insert(args.end(), studyOptions.begin(), studyOptions.end());
        const Outcome r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::string text = pdfText(file("r.pdf"));
        // One blank between words, however the page lays them out.
        std::string words;
        // The stream holds its own copy of the PDF text, so text can then hold each word in turn
        // while words collects them.
        for (std::istringstream in(text); in >> text;)
            words += (words.empty() ? "" : " ") + text;
        for (const std::string &part :
             {std::string("Starting Study"), std::string("Moment of inertia J 3.00 kg·m²"),
              std::string("Fault current I_sc 8.00 kA"), std::string("Verdict"), recommendation,
              std::string("Times are to 90 % speed"),
              std::string("Speed and line current against time")})
            EXPECT_NE(words.find(part), std::string::npos) << part << " in\n" << words;
        // The motor's sheet appears only in the motor report.
        EXPECT_EQ(words.find("Motor Full Load Current") != std::string::npos, row.motorToo);
        // The files the drive came from are named, alone or with the motor.
        EXPECT_NE(words.find("Sources: Motor data: fan.mot; Load data: fan.lod"), std::string::npos)
            << words;
        // The study follows the motor's sheet.
        if (row.motorToo) {
            // In the motor report, the motor's sheet comes before the study.
            EXPECT_LT(words.find("Motor Full Load Current"), words.find("Moment of inertia"));
        }

        const std::string html = contents(file("r.html"));
        EXPECT_NE(html.find("src=\"data:image/svg+xml;base64,PD94bWwg"), std::string::npos);
        // Across the page's text, at the size it is drawn at.
        EXPECT_NE(html.find("width=\"680\" height=\"480\" alt=\"Speed and line current against "
                            "time\">"),
                  std::string::npos);
    }

    // The study's options on the motor's report come together; a refused study fails the report.
    const Outcome partial = run(
        {"report", "--pdf", file("p.pdf").string(), "motor", "--inertia", "3"});
    EXPECT_EQ(partial.status, 2);
    EXPECT_NE(partial.err.find("--stall-time"), std::string::npos) << partial.err;
    // A complete but refused study (fault current 0) fails the whole report with exit 1 and leaves
    // no p.pdf.
    const Outcome refused = run({"report", "--pdf", file("p.pdf").string(), "motor", "--inertia",
                                 "3", "--stall-time", "15", "--fault-current", "0"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Fault current must be greater than zero\n");
    EXPECT_FALSE(fs::exists(file("p.pdf")));
    // A relay class without the study inputs is a usage error that asks for --inertia.
    const Outcome relayAlone = run(
        {"report", "--pdf", file("p.pdf").string(), "motor", "--relay-class", "20"});
    EXPECT_EQ(relayAlone.status, 2);
    EXPECT_NE(relayAlone.err.find("--inertia"), std::string::npos) << relayAlone.err;

    // The supply as transformer and cable and the relay reach the motor's report as they reach
    // the study's.
    const std::vector<std::string> supplied{"--motor",
                                            file("fan.mot").string(),
                                            "--load",
                                            file("fan.lod").string(),
                                            "--inertia=3",
                                            "--stall-time=15",
                                            "--transformer-kva=250",
                                            "--transformer-impedance=4.5",
                                            "--supply-voltage=400",
                                            "--cable-size=25 mm",
                                            "--cable-length=80",
                                            "--relay-class=20"};
    std::vector<std::string> alone{"study", "--json"};
    alone.insert(alone.end(), supplied.begin(), supplied.end());
    // The recommendation the study gives with this supply and relay, which the motor's HTML report
    // must carry, escaped for HTML.
    const std::string withSupply = runJson(alone)["recommendation"];
    std::vector<std::string> reported{"report", "--html", file("m.html").string(), "motor"};
    reported.insert(reported.end(), supplied.begin(), supplied.end());
    const Outcome motorReport = run(reported);
    ASSERT_EQ(motorReport.status, 0) << motorReport.err;
    const std::string html = contents(file("m.html"));
    for (const std::string &part : {std::string("Transformer rating S"),
                                    std::string("Overload relay class"), htmlEscaped(withSupply)})
        EXPECT_NE(html.find(part), std::string::npos) << part;
}

// The report for a design submission from the tool: the details in the title block and every
// page's header, "Page k of N" on every page, SI units, the files named as sources, and the
// motor with its study on five A4 pages at most; the HTML holds the same title block and sources.
TEST_F(KelvaraCalcStudy, ReportCarriesTheDetailsOnEveryPage)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF cannot be read back";
    // Every report detail is given here, with both a PDF and an HTML output.
    const Outcome r = run({"report",          "motor",
                           "--motor",         file("fan.mot").string(),
                           "--load",          file("fan.lod").string(),
                           "--inertia",       "3",
                           "--stall-time",    "15",
                           "--fault-current", "8",
                           "--project",       "Mill 7 & annex",
                           "--document",      "E-400",
                           "--tag",           "FAN-2",
                           "--prepared-by",   "T. Adeyemi",
                           "--checked-by",    "K. Ruiz",
                           "--revision",      "B",
                           "--note",          "Preliminary",
                           "--pdf",           file("r.pdf").string(),
                           "--html",          file("r.html").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = pdfText(file("r.pdf"));
    std::vector<std::string> pages;
    // pdftotext separates pages with form feeds, so each '\f' ends a page. Each page's words are
    // joined with single blanks.
    for (std::size_t start = 0; start < text.size();) {
        // min turns a missing form feed (npos) into the text's end, so the last page is kept.
        const std::size_t end = std::min(text.find('\f', start), text.size());
        std::string words;
        std::istringstream in(text.substr(start, end - start));
        for (std::string word; in >> word;)
            words += (words.empty() ? "" : " ") + word;
        // The empty piece after the final form feed is not a page.
        if (!words.empty())
            pages.push_back(words);
        // Once end is the text's size, start goes past it and the loop ends.
        start = end + 1;
    }
    ASSERT_GE(pages.size(), 2u);
    // Between two and five pages.
    EXPECT_LE(pages.size(), 5u);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE(pages[k]);
        // Every page must begin with the header line of details. rfind at 0 checks the start, and
        // "&" stays as written in the PDF text.
        EXPECT_EQ(pages[k].rfind("Project: Mill 7 & annex Tag: FAN-2 Document: E-400 Revision: B",
                                 0),
                  0u);
        EXPECT_NE(pages[k].find("Kelvara Calculations 2.21 | "), std::string::npos);
        EXPECT_NE(pages[k].find("Page " + std::to_string(k + 1) + " of "
                                + std::to_string(pages.size())),
                  std::string::npos);
    }
    // The first page holds the title block, with each detail beside its caption, including the
    // prepared-by and checked-by names.
    for (const char *part :
         {"Project Mill 7 & annex Document E-400", "Equipment tag FAN-2 Revision B",
          "Prepared by T. Adeyemi Checked by K. Ruiz", "Note Preliminary"})
        EXPECT_NE(pages[0].find(part), std::string::npos) << part << " in\n" << pages[0];
    std::string all;
    for (const std::string &page : pages)
        all += page + " ";
    for (const char *part :
         {"Sources: Motor data: fan.mot; Load data: fan.lod",
          "Sources: study inputs given on the command line",
          "kW", "N\u00b7m", "kg\u00b7m\u00b2", "each raised by a 5 % margin"})
        EXPECT_NE(all.find(part), std::string::npos) << part << " in\n" << all;
    // Captions in the capitalised forms KW, NM and Amp must not appear. The blanks around each
    // stop them matching inside longer words.
    for (const char *caption : {" KW ", " NM ", " Amp "})
        EXPECT_EQ(all.find(caption), std::string::npos) << caption;

    const std::string html = contents(file("r.html"));
    // In HTML each detail is enclosed in U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL
    // ISOLATE, "&" becomes "&amp;", and the note spans three columns.
    for (const char *part : {"<td><b>Project</b></td><td>\u2068Mill 7 &amp; annex\u2069</td>",
                             "<td><b>Checked by</b></td><td>\u2068K. Ruiz\u2069</td>",
                             "<td><b>Note</b></td><td colspan=\"3\">\u2068Preliminary\u2069</td>",
                             "<p>Sources: Motor data: fan.mot; Load data: fan.lod</p>"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
}

TEST_F(KelvaraCalc, ReportErrorsWriteNothing)
{
    // The report's help must list every report option and at least the first and last commands.
    const Outcome help = run({"report", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char *part :
         {"--pdf", "--html", "--page", "--project", "--document", "--tag", "--prepared-by",
          "--checked-by", "--revision", "--note", "busbar-rating", "motor"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;

    // A report with neither --pdf nor --html is a usage error, exit 2.
    const Outcome none = run({"report", "busbar-rating", "--width", "12", "--thickness", "3"});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("--pdf FILE or --html FILE"), std::string::npos) << none.err;

    // --pdf with no command after it is a usage error too.
    const Outcome noCommand = run({"report", "--pdf", file("r.pdf").string()});
    EXPECT_EQ(noCommand.status, 2);

    // A report that cannot be written takes the command's other files with it.
    const std::string missing = (dir_ / "missing" / "r.pdf").string();
    // The PDF's folder does not exist. Exit 1 with exactly that file's message, and neither s.mot
    // nor s.lod is written.
    const Outcome unwritable = run({"report", "--pdf", missing, "motor", "--save-motor",
                                    file("s.mot").string(), "--save-load", file("s.lod").string()});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err, "'" + missing + "': File not found\n");
    EXPECT_EQ(unwritable.out, "");

    // A calculation that fails writes no report.
    const Outcome failed = run({"report", "--html", file("r.html").string(), "pf-method2",
                                "--power", "100", "--efficiency", "0", "--pf", "0.75"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err, "");
    EXPECT_TRUE(fs::is_empty(dir_));
}

// --- Hostile input: texts a terminal would act on, values of any length, empty values,
// numbers too large, files that are not what they seem --------------------------------------

// Standard error holds nothing a terminal acts on: no control character but the line ends.
bool onlyLineEndsAreControls(const std::string &text)
{
    // True when no byte is below 0x20 except the newline, and none is 0x7f (DEL). A carriage
    // return therefore counts as a control.
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Cast to unsigned char, so bytes of UTF-8 characters, 0x80 and above, are not taken for
        // controls.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\n') || byte == 0x7f;
    });
}

// The study's supply given as transformer and cable, with `cableSize`.
std::vector<std::string> withCable(std::vector<std::string> args, const std::string &cableSize)
{
    // Appends the study inputs and a full transformer-and-cable supply in --option=value form,
    // with the cable size given. No fault current is added.
    for (const std::string &a :
         {std::string("--inertia=3"), std::string("--stall-time=15"),
          std::string("--transformer-kva=1000"), std::string("--transformer-impedance=6"),
          std::string("--supply-voltage=400"), "--cable-size=" + cableSize,
          std::string("--cable-length=50")})
        args.push_back(a);
    return args;
}

// A text that sets the terminal's title, clears the screen and starts a line of its own.
const std::string kTerminalAttack = "\x1b]0;OWNED\x07\x1b[2J16 mm\r\nfake line";
// The same text with each control byte written as a backslash escape: \x1b and \x07 in hex, \r and
// \n by letter. This is the form every message must show.
const std::string kShownAttack = "\\x1b]0;OWNED\\x07\\x1b[2J16 mm\\r\\nfake line";

// Every text from a file or the command line reaches a message as the safe text shows it.
TEST_F(KelvaraCalcStudy, ControlCharactersReachMessagesEscaped)
{
    std::ofstream(file("hostile.study"))
        << R"({"format": "kelvara starting study", "version": 2, "inertia_kgm2": 3,
              "hot_stall_time_s": 15, "fault_current_kA": 8, "permitted_dip_percent": 15,
              "supply": {"transformer_kVA": 1000, "transformer_impedance_percent": 6,
                         "supply_voltage_V": 400, "cable_length_m": 50,
                         "cable_size": "\u001b]0;OWNED\u0007\u001b[2J16 mm\r\nfake line"}})";
    // hostile.mot is saved beside hostile.study, so a study on it reads that file's cable size.
    saveMotorFile(file("hostile.mot"), test::realisticMotor());
    const struct {
        const char *name;
        std::vector<std::string> args;
        int status;
        std::string says;
    } rows[] = {
        {"--cable-size", withCable(study({}), kTerminalAttack), 1,
         "Cable size \"" + kShownAttack + "\" is not a size in the copper cable table\n"},
        {"the study file's cable size",
         {"study", "--motor", file("hostile.mot").string()},
         1,
         "Cable size \"" + kShownAttack + "\" is not a size"},
        {"--relay-class",
         study({"--inertia=3", "--stall-time=15", "--fault-current=8", "--relay-class=\x1b[2J10"}),
         2, "--relay-class: \"\\x1b[2J10\" is not a trip class"},
        {"a number option",
         {"busbar-rating", "--width", "1\x1b[2J", "--thickness", "3"},
         1,
         "'1\\x1b[2J' is not a valid floating point value\n"},
        {"--size",
         {"cable-rating", "--size", kTerminalAttack},
         2,
         "--size: \"" + kShownAttack + "\" is not a cable size"},
        {"a unit",
         {"convert", "length", "1", "Yard\x1b[2J", "Meter"},
         2,
         "\"Yard\\x1b[2J\" is not a length unit"},
        {"a choice the parser checks",
         {"busbar-vdrop", "--width", "12", "--thickness", "3", "--length", "1", "--current", "80",
          "--circuit", "two\x1b[2J\r\nfake line"},
         2,
         "two\\x1b[2J\\r\\nfake line"},
        {"an unknown option",
         {"busbar-rating", "--wid\x1b[2Jth", "12"},
         2,
         "unknown option '--wid\\x1b[2Jth'"},
    };
    // Each path by which text reaches a message must give its status and the escaped text.
    // Standard error must hold no control byte besides newline.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome r = run(row.args);
        EXPECT_EQ(r.status, row.status);
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
        EXPECT_TRUE(onlyLineEndsAreControls(r.err)) << r.err;
        // The CR LF in the value must not break the message into a new line that begins "fake
        // line".
        EXPECT_EQ(r.err.find("\nfake line"), std::string::npos) << r.err;
    }
}

// A value of 100 kB is quoted by its first 60 characters and "…", whoever quotes it.
TEST_F(KelvaraCalc, LongValuesAreShortenedInMessages)
{
    // 100,000 'W's, far longer than any message should quote.
    const std::string huge(100000, 'W');
    // 60 characters, "--" among them where the value is an option's name.
    const std::string shown = std::string(58, 'W') + "\u2026";
    const struct {
        const char *name;
        std::vector<std::string> args;
        int status;
    } rows[] = {
        {"a number option", {"busbar-rating", "--width", huge, "--thickness", "3"}, 1},
        {"a cable size", {"cable-rating", "--size", huge}, 2},
        {"a choice the parser checks", {"cable-rating", "--size", "6 mm", "--ambient", huge}, 2},
        {"as --option=value", {"cable-rating", "--size", "6 mm", "--ambient=" + huge}, 2},
        {"an unknown option", {"busbar-rating", "--" + huge, "12"}, 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome r = run(row.args);
        EXPECT_EQ(r.status, row.status);
        // Each message must show the shortened value and stay under 1,000 bytes. On failure only
        // the first 1,000 bytes of standard error are printed.
        EXPECT_NE(r.err.find(shown), std::string::npos) << r.err.substr(0, 1000);
        EXPECT_LT(r.err.size(), 1000u) << r.err.substr(0, 1000);
    }
}

// One rule for an empty value: refused as empty, never taken as "not given" nor read.
TEST_F(KelvaraCalcStudy, EmptyOptionValuesAreRefusedAsEmpty)
{
    // The complete supply study in --option=value form, which each case changes for one option.
    const std::vector<std::string> supply = withCable(study({}), "95 mm");
    // Empties the option's "--opt=value" in place. If the list has no such argument, appends the
    // option and an empty value as two arguments.
    const auto emptied = [&supply](const std::string &option) {
        std::vector<std::string> args = supply;
        for (std::string &arg : args)
            if (arg.starts_with(option + "="))
                arg = option + "=";
        // "--cable-size=95 mm" becomes "--cable-size=". Options not in the list, such as
        // --relay-class, --relay-setting, --dip-limit and --power, are added as "--relay-class"
        // followed by "".
        if (std::find(args.begin(), args.end(), option + "=") == args.end())
            args.insert(args.end(), {option, ""});
        return args;
    };
    // Every option, however it was given, must be refused with exit 2 as needing a value.
    for (const char *option :
         {"--transformer-kva", "--source-fault-level", "--supply-voltage", "--cable-size",
          "--relay-class", "--relay-setting", "--dip-limit", "--inertia", "--power"}) {
        SCOPED_TRACE(option);
        const Outcome r = run(emptied(option));
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(std::string(option) + ": a value is required"), std::string::npos)
            << r.err;
    }
    // Empty values outside the study: the busbar width, the cable size, convert's value and a
    // report detail. An empty file name is refused in its own words.
    const struct {
        std::vector<std::string> args;
        const char *says;
    } others[] = {
        {{"busbar-rating", "--width", "", "--thickness", "3"}, "--width: a value is required"},
        {{"cable-vdrop", "--size", "", "--length", "1", "--current", "10"},
         "--size: a value is required"},
        {{"convert", "length", "", "Meter", "Millimeter"}, "value: a value is required"},
        {{"report", "--html", file("r.html").string(), "--project", "", "busbar-rating", "--width",
          "12", "--thickness", "3"},
         "--project: a value is required"},
        {{"motor", "--motor", ""}, "--motor: a file name is required"},
    };
    for (const auto &row : others) {
        SCOPED_TRACE(joined(row.args));
        const Outcome r = run(row.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
    }
    // The report row was refused, so no HTML appears.
    EXPECT_FALSE(fs::exists(file("r.html")));
}

// A number too large for a double (1e999, 1 and 400 zeros) is too large, never "not greater
// than zero"; every input has a largest value, the cable's length too.
TEST_F(KelvaraCalcStudy, NumbersTooLargeAreRefusedAsTooLarge)
{
    // 10^400, like 1e999, is beyond the largest double, about 1.8e308.
    const std::string googolFourfold = "1" + std::string(400, '0');
    const std::vector<std::string> four{"--inertia=3", "--stall-time=15", "--fault-current=8"};
    // Sets the option to the given value if the list holds it in --option= form, and appends it
    // otherwise.
    const auto given = [&](std::vector<std::string> args, const std::string &option,
                           const std::string &value) {
        for (std::string &arg : args)
            if (arg.starts_with(option + "="))
                arg = option + "=" + value;
        if (std::find(args.begin(), args.end(), option + "=" + value) == args.end())
            args.push_back(option + "=" + value);
        return args;
    };
    std::vector<std::string> plain = study({});
    plain.insert(plain.end(), four.begin(), four.end());
    const std::vector<std::string> supply = withCable(study({}), "95 mm");
    const struct {
        std::vector<std::string> args;
        const char *err;
    } rows[] = {
        {given(plain, "--fault-current", "1e999"),
         "Fault current is too large: at most 1000000 kA"},
        {given(plain, "--inertia", googolFourfold),
         "Moment of inertia is too large: at most 1000000 kg\u00b7m\u00b2"},
        {given(plain, "--stall-time", "1e999"), "Hot stall time is too large: at most 10000 s"},
        {given(plain, "--dip-limit", "1e999"), "Permitted dip must be less than 100 %"},
        {given(plain, "--relay-setting", "1e999"), "Relay setting is too large: at most 1000000 A"},
        {given(supply, "--transformer-kva", googolFourfold),
         "Transformer rating is too large: at most 1000000 kVA"},
        {given(supply, "--transformer-impedance", "1e999"),
         "Transformer impedance must be less than 100 %"},
        {given(supply, "--supply-voltage", googolFourfold),
         "Supply voltage is too large: at most 1000000 V"},
        {given(supply, "--source-fault-level", "1e999"),
         "Source fault level is too large: at most 1000000 MVA"},
        {given(supply, "--motor-dip-limit", "1e999"),
         "Dip limit at the motor must be less than 100 %"},
        {given(supply, "--cable-length", "1e308"), "Cable length is too large: at most 10000 m"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(joined(row.args));
        // Each row exits 1 with exactly its sentence, so none is read as zero or as "not greater
        // than zero".
        const Outcome r = run(row.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, std::string(row.err) + "\n");
    }
}

// The runtime's file texts name the file: a command reads and writes several.
TEST_F(KelvaraCalcStudy, FileMessagesNameTheFile)
{
    const std::string missing = (dir_ / "missing" / "s.lod").string();
    // s.lod's folder does not exist, so the message must name s.lod's path and nothing is saved.
    const Outcome output = run(
        {"motor", "--save-motor", file("s.mot").string(), "--save-load", missing});
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(output.err, "'" + missing + "': File not found\n");
    // A folder named folder.csv cannot be written as a file, and the message must say so with its
    // name.
    fs::create_directory(file("folder.csv"));
    const Outcome folder = run({"motor", "--csv", file("folder.csv").string()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, "'" + file("folder.csv").string() + "': File access denied\n");

    // A study file that is a folder: named, with its full stop, both where the study needs it
    // and where it goes on without it.
    fs::create_directory(file("fan.study"));
    const std::string unread = "The starting study file '" + file("fan.study").string()
                               + "' cannot be read: File access denied.";
    // With none of the four inputs the file is needed, so the run exits 1 with exactly the
    // sentence.
    const Outcome needed = run(study({}));
    EXPECT_EQ(needed.status, 1);
    EXPECT_EQ(needed.err, unread + "\n");
    // With all four given, the run goes on. The same sentence becomes a warning, followed by what
    // the study leaves out.
    const Outcome without = run(
        study({"--inertia=3", "--stall-time=15", "--fault-current=8", "--dip-limit=15"}));
    EXPECT_EQ(without.status, 0);
    EXPECT_EQ(without.err, "kelvara-calc: warning: " + unread
                               + " The study runs on the options given, without the file's "
                                 "supply, motor dip limit and overload relay.\n");
}

// A tool whose picture module was cut short (a copy that stopped) refuses it as it refuses any
// damaged module, where loading it would end with a bus error.
TEST_F(KelvaraCalc, ACutPictureModuleIsRefusedInWords)
{
    fs::create_directory(file("bin"));
    program_ = file("bin") / "kelvara-calc";
    fs::copy_file(KELVARA_CALC, program_);
    // The cut copy takes the real module's file name in bin, where the copied program runs.
    const fs::path module = file("bin") / fs::path(KELVARA_CALC_PICTURES).filename();
    {
        std::ifstream whole(KELVARA_CALC_PICTURES, std::ios::binary);
        // 64 KiB is read from the start of the built module. The ASSERT requires the module to be
        // at least that long.
        std::vector<char> start(64 * 1024);
        ASSERT_TRUE(whole.read(start.data(), static_cast<std::streamsize>(start.size())));
        // Writes only those 64 KiB under the module's name, so the file is cut short.
        std::ofstream(module, std::ios::binary)
            .write(start.data(), static_cast<std::streamsize>(start.size()));
    }
    // A PNG graph and a PDF report both need the module, and each must fail with the same
    // sentence.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"graph", "--starter", "dol", "--png", file("g.png").string()},
          std::vector<std::string>{"report", "--pdf", file("r.pdf").string(), "busbar-rating",
                                   "--width", "12", "--thickness", "3"}}) {
        SCOPED_TRACE(joined(args));
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err,
                  "The picture module cannot be loaded: " + module.string() + ": file too short\n");
    }
    // Neither the PNG nor the PDF exists afterwards.
    for (const char *name : {"g.png", "r.pdf"})
        EXPECT_FALSE(fs::exists(file(name))) << name;
}

// The letter a detail is written in, repeated to its longest, and the letters of the page.
std::size_t countOf(const std::string &text, char letter)
{
    // Counts one letter's occurrences. Each detail below is written in a letter of its own, so
    // this count measures how much of that detail the PDF holds.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), letter));
}

// A detail beyond its length is refused before anything is laid out; every detail at its
// longest, one word without a blank, wraps in the title block and is shortened with "…" in the
// page header: the page holds all of it, and on one page.
TEST_F(KelvaraCalc, ReportDetailsHaveALengthAndFitThePage)
{
    // A 60,000-character project is refused as a usage error, exit 2, and no PDF is written.
    const Outcome tooLong = run({"report", "--pdf", file("p.pdf").string(), "--project",
                                 std::string(60000, 'W'), "busbar-dissipation", "--width", "12",
                                 "--thickness", "3", "--length", "10", "--current", "150"});
    EXPECT_EQ(tooLong.status, 2);
    EXPECT_NE(tooLong.err.find("--project: The report detail 'Project' is 60000 characters long; "
                               "it may be at most 100."),
              std::string::npos)
        << tooLong.err.substr(0, 400);
    EXPECT_FALSE(fs::exists(file("p.pdf")));

    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF cannot be read back";
    // Letters nothing else on the page is written with.
    const struct {
        const char *option;
        char letter;
        std::size_t length;
    } details[] = {{"--project", 'Q', 100},    {"--document", 'X', 100},
                   {"--tag", 'J', 100},        {"--prepared-by", 'Z', 100},
                   {"--checked-by", 'Y', 100}, {"--revision", 'V', 100},
                   {"--note", 'O', 500}};
    std::vector<std::string> args{"report", "--pdf", file("r.pdf").string()};
    for (const auto &detail : details)
        args.insert(args.end(), {detail.option, std::string(detail.length, detail.letter)});
    args.insert(args.end(), {"busbar-rating", "--width", "12", "--thickness", "3"});
    const Outcome r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = pdfText(file("r.pdf"));
    // Each letter must appear at least as often as its detail's length: the title block wraps
    // every detail in full, and the page header adds its shortened copies.
    for (const auto &detail : details)
        EXPECT_GE(countOf(text, detail.letter), detail.length) << detail.option << " in\n" << text;
    // The header's shortening must show as "…" somewhere in the text.
    EXPECT_NE(text.find("\u2026"), std::string::npos) << text;
    // Everything fits on one page.
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << text;
    EXPECT_EQ(text.find("Page 1 of 2"), std::string::npos) << text;
}

// A bidi override in one detail reorders nothing around it; the note keeps its lines, and the
// HTML report shows its control characters instead of passing them on.
TEST_F(KelvaraCalc, DetailsAreIsolatedAndTheNoteKeepsItsLines)
{
    // The project begins with U+202E RIGHT-TO-LEFT OVERRIDE. The note holds a 0x01 byte, a newline
    // and a 0x7f byte.
    const Outcome r = run({"report", "--pdf", file("r.pdf").string(), "--html",
                           file("r.html").string(), "--project", "\u202eTower C", "--document",
                           "D-123", "--revision", "B", "--note", "First line\x01\nsecond line\x7f",
                           "busbar-rating", "--width", "12", "--thickness", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string html = contents(file("r.html"));
    // In HTML, 0x01 shows as U+2401 SYMBOL FOR START OF HEADING and 0x7f as U+2421 SYMBOL FOR
    // DELETE, and the newline becomes <br>. The note is enclosed in isolates.
    EXPECT_NE(html.find("\u2068First line\u2401<br>second line\u2421\u2069"), std::string::npos)
        << html;
    // Neither raw control byte may reach the HTML file.
    EXPECT_EQ(html.find('\x01'), std::string::npos);
    EXPECT_EQ(html.find('\x7f'), std::string::npos);
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF cannot be read back";
    const std::string text = pdfText(file("r.pdf"));
    // The override in the project must not reorder the document and revision that follow it in the
    // PDF text.
    for (const char *part : {"Document: D-123", "Revision: B"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}

} // namespace
} // namespace kelvara
