#pragma once
// The program's own colours, one scheme for a light desktop palette and one for a dark one.
//
// The desktop's palette gives the windows their backgrounds and ordinary texts. The program adds
// colours of its own: the main window's titles, red warnings and red result fields, negative
// numbers, the graphs' lines, axes, legends and focus mark, and the help topics' headings, links
// and shaded boxes. Whatever draws them takes the scheme of the surface it draws on
// (colourScheme(Rgb)): the dark scheme on a dark surface, the light one otherwise. Pictures for
// reports, files and the clipboard are drawn on white and so take the light scheme, the colours
// the windows were designed with.
//
// A scheme is made for the surfaces of its kind of palette (ColourScheme::surfaces): a light
// palette's windows, buttons and fields from #e0e0e0 to white, a dark palette's from black to
// #484848. Against any of them its texts keep a contrast of 4.5:1 and its lines, axes and marks
// 3:1 (WCAG 2), as do the help's texts on its shaded boxes and the palette's text on a red field.
// Between the two ranges (mid-grey desktops) the nearer scheme is taken without that promise.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvara {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// 0xRRGGBB as a colour.
constexpr Rgb rgb(std::uint32_t hex)
{
    return {static_cast<std::uint8_t>(hex >> 16 & 0xFF), static_cast<std::uint8_t>(hex >> 8 & 0xFF),
            static_cast<std::uint8_t>(hex & 0xFF)};
}

// To and from a toolkit's colour type: one built from red, green and blue from 0 to 255 and
// answering red(), green() and blue(), as QColor is.
template <class Colour>
Rgb rgbOf(const Colour &colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}
template <class Colour>
Colour colourOf(Rgb colour)
{
    return Colour(colour.red, colour.green, colour.blue);
}

// "#rrggbb", as style sheets write a colour.
std::string hexName(Rgb colour);

// WCAG 2's relative luminance, from 0 (black) to 1 (white).
double relativeLuminance(Rgb colour);
// WCAG 2's contrast ratio, from 1 (the same luminance) to 21 (black on white).
double contrastRatio(Rgb a, Rgb b);

enum class PaletteKind : std::uint8_t { Light, Dark };

// Dark where black stands out less on `surface` than white does.
PaletteKind paletteKind(Rgb surface);

// The colours of a help topic: the help file's style sheet names the light scheme's.
struct HelpColours {
    Rgb text;                // body
    Rgb heading;             // h1, h2
    Rgb subheading;          // h3
    Rgb link;                // a
    Rgb aside;               // .where: what a formula's letters stand for
    Rgb formulaBackground;   // .formula
    Rgb noteBackground;      // .note
    Rgb tableHeadBackground; // table.data th
    Rgb tableHeadBorder;
    Rgb tableBorder; // table.data td
    Rgb findMark;    // the background of the words found by Find
};

inline constexpr std::size_t kStudyCurveColourCount = 14;

struct ColourScheme {
    PaletteKind kind;
    // The darkest and the lightest window, button and field colour the scheme is made for.
    struct {
        Rgb darkest;
        Rgb lightest;
    } surfaces;

    Rgb text;         // the main window's titles; a numeric field's numbers at or above 0
    Rgb warningText;  // red texts: a starter that does not suit, a verdict, a negative number
    Rgb warningField; // the background of a result over its limit, under the palette's text
    Rgb axes;         // the graphs' frames and ticks
    Rgb focusMark;    // a graph's focus frame where the palette's highlight does not stand out

    // The start-current graph: its curves and their legends.
    Rgb currentLine;
    Rgb motorTorqueLine;
    Rgb loadTorqueLine;
    Rgb currentLegend;
    Rgb motorTorqueLegend;
    Rgb loadTorqueLegend;

    // The starting study's graph, a colour for each starter; the names of
    // kStudyCurveColourNames fit both schemes.
    std::array<Rgb, kStudyCurveColourCount> studyCurves;

    HelpColours help;
};

inline constexpr std::array<std::string_view, kStudyCurveColourCount> kStudyCurveColourNames{
    "red",  "blue",  "green",   "purple",   "orange", "teal",  "maroon",
    "navy", "olive", "magenta", "sky blue", "grey",   "brown", "violet"};

// The colours the windows were designed with, on the light grey and white of a light desktop.
inline constexpr ColourScheme kLightScheme{
    .kind = PaletteKind::Light,
    .surfaces = {.darkest = rgb(0xE0E0E0), .lightest = rgb(0xFFFFFF)},
    .text = rgb(0x000000),
    .warningText = rgb(0xC00000),
    .warningField = rgb(0xFF0000),
    .axes = rgb(0x000000),
    .focusMark = rgb(0x1F5F9F),
    .currentLine = rgb(0xFF0000),
    .motorTorqueLine = rgb(0x0000FF),
    .loadTorqueLine = rgb(0x008000),
    .currentLegend = rgb(0xC00000),
    .motorTorqueLegend = rgb(0x0000FF),
    .loadTorqueLegend = rgb(0x006400),
    .studyCurves = {rgb(0xC00000), rgb(0x0000FF), rgb(0x007000), rgb(0x800080), rgb(0xB05000),
                    rgb(0x006868), rgb(0x800000), rgb(0x000080), rgb(0x606000), rgb(0xC000C0),
                    rgb(0x0070C0), rgb(0x404040), rgb(0x804000), rgb(0x5050FF)},
    .help = {.text = rgb(0x1B1F24),
             .heading = rgb(0x1D4F7C),
             .subheading = rgb(0x333333),
             .link = rgb(0x1560A8),
             .aside = rgb(0x555555),
             .formulaBackground = rgb(0xF1F5F9),
             .noteBackground = rgb(0xFFF7E0),
             .tableHeadBackground = rgb(0xDDE7F1),
             .tableHeadBorder = rgb(0x9FB3C8),
             .tableBorder = rgb(0xB8C6D4),
             .findMark = rgb(0xFFE878)},
};

// The same hues made light enough to read on the dark greys of a dark desktop.
inline constexpr ColourScheme kDarkScheme{
    .kind = PaletteKind::Dark,
    .surfaces = {.darkest = rgb(0x000000), .lightest = rgb(0x484848)},
    .text = rgb(0xE8E8E8),
    .warningText = rgb(0xFF9E9E),
    .warningField = rgb(0xA00000),
    .axes = rgb(0xC0C0C0),
    .focusMark = rgb(0x7AB4FF),
    .currentLine = rgb(0xFF6666),
    .motorTorqueLine = rgb(0x7D9DFF),
    .loadTorqueLine = rgb(0x4CC04C),
    .currentLegend = rgb(0xFFA0A0),
    .motorTorqueLegend = rgb(0xA8BCFF),
    .loadTorqueLegend = rgb(0x6FD46F),
    .studyCurves = {rgb(0xFF6B6B), rgb(0x7D9DFF), rgb(0x5CC85C), rgb(0xD08CF0), rgb(0xFF9F40),
                    rgb(0x3CC8C8), rgb(0xE08C8C), rgb(0xA0A8FF), rgb(0xC8C850), rgb(0xFF70FF),
                    rgb(0x50B8FF), rgb(0xB4B4B4), rgb(0xD8A070), rgb(0xB8A0FF)},
    .help = {.text = rgb(0xE6E6E6),
             .heading = rgb(0x94C6F5),
             .subheading = rgb(0xD6D6D6),
             .link = rgb(0x8CBCFF),
             .aside = rgb(0xBDBDBD),
             .formulaBackground = rgb(0x26303A),
             .noteBackground = rgb(0x3A3220),
             .tableHeadBackground = rgb(0x2A3A4A),
             .tableHeadBorder = rgb(0x5A7390),
             .tableBorder = rgb(0x4A5A6A),
             .findMark = rgb(0x4A3E00)},
};

const ColourScheme &colourScheme(PaletteKind kind);
// The scheme for drawing on `surface`.
const ColourScheme &colourScheme(Rgb surface);
// The scheme for drawing on the windows of a toolkit's palette: one answering color(Window), as
// QPalette does.
template <class Palette>
    requires requires(const Palette &palette) { palette.color(Palette::Window); }
const ColourScheme &colourScheme(const Palette &palette)
{
    return colourScheme(rgbOf(palette.color(Palette::Window)));
}

// Whether `colour` is a red of warning, in either scheme: a result over its limit.
bool isWarningColour(Rgb colour);

// How a numeric field shows its font colour `colour` under `scheme`: the field's own black and
// red (the light scheme's text and warning text) as the scheme's; any other colour as it is.
Rgb numberColour(const ColourScheme &scheme, Rgb colour);

// The colour of a focus frame on `surface`: the palette's `highlight` where it stands out
// (3:1), otherwise the scheme's focus mark.
Rgb focusMarkColour(const ColourScheme &scheme, Rgb highlight, Rgb surface);

// The help file's style sheet for `scheme`: each colour of the light scheme's help colours
// written as the scheme's colour in the same place; any other text as it is.
std::string helpStyleSheet(std::string_view styleSheet, const ColourScheme &scheme);

} // namespace kelvara
