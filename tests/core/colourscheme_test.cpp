// The two colour schemes: every colour of each against what it is drawn on, the choice of
// scheme from a palette's surface, and the help's style sheet rewritten for the dark one.

#include "core/colourscheme.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kelvara {
namespace {

// Each row's ratio is rounded to two places, so a tolerance of 0.005 accepts any value that rounds
// to it. The first two rows show that the order of the two colours does not change the ratio.
TEST(Contrast, WorkedValuesOfWcag)
{
    struct Row {
        Rgb a, b;
        double ratio;
    };
    for (const Row &row :
         {Row{rgb(0x000000), rgb(0xFFFFFF), 21.0}, Row{rgb(0xFFFFFF), rgb(0x000000), 21.0},
          Row{rgb(0x777777), rgb(0xFFFFFF), 4.48}, Row{rgb(0xFF0000), rgb(0xFFFFFF), 4.00},
          Row{rgb(0x0000FF), rgb(0xFFFFFF), 8.59}, Row{rgb(0x323232), rgb(0x000000), 1.64},
          Row{rgb(0x808080), rgb(0x808080), 1.0}})
        EXPECT_NEAR(contrastRatio(row.a, row.b), row.ratio, 0.005)
            << hexName(row.a) << " on " << hexName(row.b);
    // A channel of 0x80 lies above the 0.04045 threshold, so this checks the power part of the
    // curve, which the check below does not reach.
    EXPECT_NEAR(relativeLuminance(rgb(0x808080)), 0.2159, 0.0001);
    // The linear part of the curve, below 0.04045.
    EXPECT_NEAR(relativeLuminance(rgb(0x0A0A0A)), 10 / 255.0 / 12.92, 1e-9);
}

// The rows bracket the split between light and dark: 0x767676 must count as light and 0x757575 as
// dark, so the boundary lies between these two greys.
TEST(PaletteKind, FromTheSurfaceOfDesktopPalettes)
{
    struct Row {
        const char *palette;
        Rgb window;
        PaletteKind kind;
    };
    for (const Row &row : {
             Row{"white", rgb(0xFFFFFF), PaletteKind::Light},
             Row{"the usual styles' light grey", rgb(0xEFEFEF), PaletteKind::Light},
             Row{"a classic grey", rgb(0xD4D0C8), PaletteKind::Light},
             Row{"just lighter than the middle", rgb(0x767676), PaletteKind::Light},
             Row{"just darker than the middle", rgb(0x757575), PaletteKind::Dark},
             Row{"the lightest dark surface of the dark scheme", rgb(0x484848), PaletteKind::Dark},
             Row{"a dark desktop's grey", rgb(0x323232), PaletteKind::Dark},
             Row{"a blue-grey dark desktop", rgb(0x31363B), PaletteKind::Dark},
             Row{"black", rgb(0x000000), PaletteKind::Dark},
         }) {
        EXPECT_EQ(paletteKind(row.window), row.kind) << row.palette;
        // Picking a scheme from a window colour must give the scheme of the same kind that
        // paletteKind reports.
        EXPECT_EQ(colourScheme(row.window).kind, row.kind) << row.palette;
    }
    // Looking a scheme up by its kind must return the very same object, checked by address. Both
    // ends of its surface range must also classify as that scheme.
    for (const ColourScheme *scheme : {&kLightScheme, &kDarkScheme}) {
        EXPECT_EQ(&colourScheme(scheme->kind), scheme);
        EXPECT_EQ(paletteKind(scheme->surfaces.darkest), scheme->kind);
        EXPECT_EQ(paletteKind(scheme->surfaces.lightest), scheme->kind);
    }
}

// What each colour is drawn on and the contrast it needs there: 4.5:1 for a text, 3:1 for a
// line, an axis or a mark. A colour drawn on the palette's window, button or field colour is
// held against both ends of its scheme's surfaces.
struct Pair {
    std::string name;
    // Reads one colour out of a scheme, so one table of pairs serves both schemes.
    std::function<Rgb(const ColourScheme &)> foreground;
    std::function<Rgb(const ColourScheme &)> background; // empty: the palette's surfaces
    // The least contrast ratio accepted: 4.5 or 3, as drawnPairs sets it.
    double least;
};

// Builds every pair to be checked: the fixed ones, one for each study curve colour, and each help
// text colour crossed with each help box, five by five, giving 25.
std::vector<Pair> drawnPairs()
{
    constexpr double text = 4.5, line = 3.0;
    // A pointer to an Rgb member converts to the std::function, so &ColourScheme::text reads that
    // field of whichever scheme is passed in.
    std::vector<Pair> pairs = {
        {"title and number text", &ColourScheme::text, {}, text},
        {"warning text", &ColourScheme::warningText, {}, text},
        {"text on a red field", &ColourScheme::text, &ColourScheme::warningField, text},
        {"graph axes", &ColourScheme::axes, {}, line},
        {"focus frame", &ColourScheme::focusMark, {}, line},
        {"current curve", &ColourScheme::currentLine, {}, line},
        {"motor torque curve", &ColourScheme::motorTorqueLine, {}, line},
        {"load torque curve", &ColourScheme::loadTorqueLine, {}, line},
        {"current legend", &ColourScheme::currentLegend, {}, text},
        {"motor torque legend", &ColourScheme::motorTorqueLegend, {}, text},
        {"load torque legend", &ColourScheme::loadTorqueLegend, {}, text},
    };
    // n is captured by value, so each lambda keeps its own index after the loop has moved on.
    for (std::size_t n = 0; n < kStudyCurveColourCount; ++n)
        pairs.push_back({"study curve " + std::string(kStudyCurveColourNames[n]),
                         [n](const ColourScheme &s) { return s.studyCurves[n]; },
                         {},
                         line});

    const std::pair<const char *, Rgb HelpColours::*> helpTexts[] = {
        {"help text", &HelpColours::text},
        {"help heading", &HelpColours::heading},
        {"help subheading", &HelpColours::subheading},
        {"help link", &HelpColours::link},
        {"help aside", &HelpColours::aside}};
    // nullptr stands for the help page itself. It leaves the background empty, so that pair is
    // held against the scheme's darkest and lightest surfaces.
    const std::pair<const char *, Rgb HelpColours::*> helpBoxes[] = {
        {"the page", nullptr},
        {"a formula", &HelpColours::formulaBackground},
        {"a note", &HelpColours::noteBackground},
        {"a table's head", &HelpColours::tableHeadBackground},
        {"a word found", &HelpColours::findMark}};
    for (const auto &[textName, textColour] : helpTexts)
        for (const auto &[boxName, boxColour] : helpBoxes) {
            // The member pointer is copied into the capture, so the lambda does not refer back to
            // the loop's bindings or the arrays once drawnPairs returns.
            auto foreground = [m = textColour](const ColourScheme &s) { return s.help.*m; };
            std::function<Rgb(const ColourScheme &)> background;
            if (boxColour)
                background = [m = boxColour](const ColourScheme &s) { return s.help.*m; };
            pairs.push_back(
                {std::string(textName) + " on " + boxName, foreground, background, text});
        }
    return pairs;
}

// Parameterised over the palette kind, so each test below runs once for each scheme.
class SchemeContrast : public testing::TestWithParam<PaletteKind> {};

TEST_P(SchemeContrast, EveryColourStandsOutFromWhatItIsDrawnOn)
{
    const ColourScheme &scheme = colourScheme(GetParam());
    for (const Pair &pair : drawnPairs()) {
        const Rgb foreground = pair.foreground(scheme);
        std::vector<Rgb> backgrounds;
        // An empty std::function tests false, and that case selects both ends of the surface range
        // instead of one fixed background.
        if (pair.background)
            backgrounds = {pair.background(scheme)};
        else
            backgrounds = {scheme.surfaces.darkest, scheme.surfaces.lightest};
        // The failure message prints the actual ratio, so a failing pair shows how far short it
        // falls.
        for (const Rgb background : backgrounds)
            EXPECT_GE(contrastRatio(foreground, background), pair.least)
                << pair.name << ": " << hexName(foreground) << " on " << hexName(background)
                << " is " << contrastRatio(foreground, background) << ":1";
    }
}

// The starters' curves lie on one another: no two of a scheme share a colour.
TEST_P(SchemeContrast, StudyCurvesHaveColoursOfTheirOwn)
{
    const ColourScheme &scheme = colourScheme(GetParam());
    std::set<std::string> seen;
    // Colours are compared by their hex name. set::insert returns false for a name already seen,
    // and that fails the check.
    for (const Rgb colour : scheme.studyCurves)
        EXPECT_TRUE(seen.insert(hexName(colour)).second) << hexName(colour);
}

INSTANTIATE_TEST_SUITE_P(BothPalettes, SchemeContrast,
                         testing::Values(PaletteKind::Light, PaletteKind::Dark),
                         [](const testing::TestParamInfo<PaletteKind> &row) {
                             // Names the two instances Light and Dark in the test output instead
                             // of by index.
                             return row.param == PaletteKind::Light ? "Light" : "Dark";
                         });

TEST(SchemeColours, WarningsOfEitherSchemeAreRecognised)
{
    for (const ColourScheme *scheme : {&kLightScheme, &kDarkScheme}) {
        // Both warning colours of each scheme must be recognised as warnings, and the ordinary
        // text, axis and link colours must not be.
        EXPECT_TRUE(isWarningColour(scheme->warningText));
        EXPECT_TRUE(isWarningColour(scheme->warningField));
        EXPECT_FALSE(isWarningColour(scheme->text));
        EXPECT_FALSE(isWarningColour(scheme->axes));
        EXPECT_FALSE(isWarningColour(scheme->help.link));
    }
}

TEST(SchemeColours, ANumberFieldsOwnColoursFollowTheScheme)
{
    struct Row {
        const char *what;
        const ColourScheme &scheme;
        Rgb set, shown;
    };
    // A black or red set on a number field stays as it is in the light scheme. In the dark scheme
    // the same colours become the scheme's text and warning text colours. Any other colour set by
    // a window is shown as set, in either scheme.
    for (const Row &row : {
             Row{"black in the light scheme", kLightScheme, rgb(0x000000), rgb(0x000000)},
             Row{"red in the light scheme", kLightScheme, rgb(0xC00000), rgb(0xC00000)},
             Row{"black in the dark scheme", kDarkScheme, rgb(0x000000), kDarkScheme.text},
             Row{"red in the dark scheme", kDarkScheme, rgb(0xC00000), kDarkScheme.warningText},
             Row{"a colour of a window's own", kDarkScheme, rgb(0x0000FF), rgb(0x0000FF)},
         })
        EXPECT_EQ(numberColour(row.scheme, row.set), row.shown) << row.what;
}

TEST(SchemeColours, AFocusFrameTakesTheHighlightWhereItStandsOut)
{
    const Rgb highlight = rgb(0x308CC6);
    // A highlight that contrasts enough with the window colour, given as the third argument, is
    // used for the focus frame. Otherwise the scheme's own focusMark is used.
    EXPECT_EQ(focusMarkColour(kLightScheme, highlight, rgb(0xEFEFEF)), highlight);
    EXPECT_EQ(focusMarkColour(kDarkScheme, highlight, rgb(0x323232)), highlight);
    // A highlight much like the window's own colour.
    EXPECT_EQ(focusMarkColour(kDarkScheme, rgb(0x3A3F46), rgb(0x323232)), kDarkScheme.focusMark);
    EXPECT_EQ(focusMarkColour(kLightScheme, rgb(0xC8D8E8), rgb(0xEFEFEF)), kLightScheme.focusMark);
}

std::string helpFileStyleSheet()
{
    // The macro gives the path of the help file. It is read as binary so its bytes reach the
    // string unchanged.
    std::ifstream file(KELVARA_HELP_FILE, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string html = text.str();
    const auto begin = html.find("<style>");
    const auto end = html.find("</style>");
    // If either tag is missing, including when the file could not be read and the text is empty,
    // an empty string is returned, and the caller's ASSERT then fails.
    if (begin == std::string::npos || end == std::string::npos)
        return {};
    // The result starts at the opening tag and stops just before the closing one, so "<style>" is
    // kept and "</style>" is not.
    return html.substr(begin, end - begin);
}

std::vector<std::string> colourNames(const std::string &styleSheet)
{
    // The \b after the digits rejects a run of hex digits that runs straight into more letters or
    // digits, as in #1b1f24x, because backtracking finds no word boundary there. The regex is
    // static, so it is built only once.
    static const std::regex colour("#[0-9a-fA-F]+\\b");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(styleSheet.begin(), styleSheet.end(), colour);
         it != std::sregex_iterator(); ++it)
        names.push_back(it->str());
    return names;
}

// The help file's style sheet names only colours of the light scheme's help colours, so that
// the dark scheme has one for each of them.
TEST(HelpStyleSheet, TheHelpFileUsesTheLightSchemesColours)
{
    const std::string styleSheet = helpFileStyleSheet();
    ASSERT_FALSE(styleSheet.empty());
    const std::vector<std::string> names = colourNames(styleSheet);
    // This floor keeps the loop below from passing on a sheet with few or no colours.
    ASSERT_GE(names.size(), 11u);
    const HelpColours &h = kLightScheme.help;
    std::set<std::string> light;
    for (const Rgb c : {h.text, h.heading, h.subheading, h.link, h.aside, h.formulaBackground,
                        h.noteBackground, h.tableHeadBackground, h.tableHeadBorder, h.tableBorder})
        light.insert(hexName(c));
    for (std::string name : names) {
        // Lowered so that capital hex digits in the sheet compare equal to the entries in the
        // light set.
        for (char &c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(light.count(name)) << name << " is not a help colour of the light scheme";
    }

    // The light scheme must give back the sheet unchanged. The dark scheme must replace every
    // colour, keeping their number, and leave none from the light set.
    EXPECT_EQ(helpStyleSheet(styleSheet, kLightScheme), styleSheet);
    const std::string dark = helpStyleSheet(styleSheet, kDarkScheme);
    EXPECT_EQ(colourNames(dark).size(), names.size());
    for (const std::string &name : colourNames(dark))
        EXPECT_FALSE(light.count(name)) << name << " left in the dark style sheet";
}

TEST(HelpStyleSheet, WritesTheSchemesColourInEachPlace)
{
    struct Row {
        std::string_view given, dark;
    };
    // The rows show that matching ignores case, as with #1560A8, and that only a whole six-digit
    // help colour is rewritten. A colour outside the help set, an eight-digit number, letters
    // following straight on, five digits and an empty sheet all pass through unchanged.
    for (const Row &row : {
             Row{"h1 { color: #1d4f7c; }", "h1 { color: #94c6f5; }"},
             Row{"a{color:#1560A8}", "a{color:#8cbcff}"},
             Row{"body { color: #1b1f24; background: #f1f5f9 }",
                 "body { color: #e6e6e6; background: #26303a }"},
             // Not a help colour, a longer number and a name that only begins like one.
             Row{"p { color: #123456; }", "p { color: #123456; }"},
             Row{"p { color: #1d4f7c80; }", "p { color: #1d4f7c80; }"},
             Row{"#1b1f24x { }", "#1b1f24x { }"},
             Row{"#1b1f2", "#1b1f2"},
             Row{"", ""},
         })
        EXPECT_EQ(helpStyleSheet(row.given, kDarkScheme), row.dark) << row.given;
}

} // namespace
} // namespace kelvara
