/*
 * Computes WCAG 2 luminance and contrast to choose between the light and dark schemes, and maps
 * the light scheme's colours onto another scheme. Number colours are mapped one by one. A help
 * style sheet is scanned for "#rrggbb" tokens, and each token that matches a light help colour is
 * rewritten. The light scheme is what every lookup compares against.
 */
#include "core/colourscheme.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

namespace kelvara {
namespace {

// Undoes sRGB's gamma for one channel: 0 gives 0 and 255 gives 1, along a straight line below
// 0.04045 and the 2.4 power curve above it.
double linear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The help colours in one order, to write one scheme's in place of another's.
std::array<Rgb, 11> helpColours(const HelpColours &help)
{
    return {help.text,
            help.heading,
            help.subheading,
            help.link,
            help.aside,
            help.formulaBackground,
            help.noteBackground,
            help.tableHeadBackground,
            help.tableHeadBorder,
            help.tableBorder,
            help.findMark};
}

// Gives a hex digit's value in either case, or -1 for any other character.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The colour written as "#rrggbb" at the start of `text`, when it is one: six hex digits and
// no seventh.
std::optional<Rgb> hexColourAt(std::string_view text)
{
    // Needs the '#' and six more bytes before reading any digit.
    if (text.size() < 7 || text[0] != '#')
        return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // A letter or digit right after the six digits means a longer token, such as "#1d4f7c0", which
    // is left alone; "#1d4f7c;" is taken.
    if (text.size() > 7 && std::isalnum(static_cast<unsigned char>(text[7])))
        return std::nullopt;
    return rgb(value);
}

} // namespace

std::string hexName(Rgb colour)
{
    char name[8];
    // Always writes lowercase. Eight bytes hold the '#', the six digits and the terminator.
    std::snprintf(name, sizeof name, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return name;
}

double relativeLuminance(Rgb colour)
{
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green)
           + 0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb a, Rgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// On white, black's contrast is 21 and white's is 1, so the palette is Light; on black the reverse
// makes it Dark.
PaletteKind paletteKind(Rgb surface)
{
    return contrastRatio(surface, rgb(0x000000)) < contrastRatio(surface, rgb(0xFFFFFF))
               ? PaletteKind::Dark
               : PaletteKind::Light;
}

const ColourScheme &colourScheme(PaletteKind kind)
{
    return kind == PaletteKind::Dark ? kDarkScheme : kLightScheme;
}

const ColourScheme &colourScheme(Rgb surface)
{
    return colourScheme(paletteKind(surface));
}

// Compares against both schemes, so a colour set under either one is still recognised.
bool isWarningColour(Rgb colour)
{
    return colour == kLightScheme.warningText || colour == kLightScheme.warningField
           || colour == kDarkScheme.warningText || colour == kDarkScheme.warningField;
}

// Only the light scheme's text and warning text are remapped. For example, #000000 under the dark
// scheme becomes #e8e8e8.
Rgb numberColour(const ColourScheme &scheme, Rgb colour)
{
    if (colour == kLightScheme.text)
        return scheme.text;
    if (colour == kLightScheme.warningText)
        return scheme.warningText;
    return colour;
}

// A highlight under 3:1 against the surface gives way to the scheme's own focus mark.
Rgb focusMarkColour(const ColourScheme &scheme, Rgb highlight, Rgb surface)
{
    return contrastRatio(highlight, surface) >= 3.0 ? highlight : scheme.focusMark;
}

std::string helpStyleSheet(std::string_view styleSheet, const ColourScheme &scheme)
{
    const std::array<Rgb, 11> from = helpColours(kLightScheme.help);
    const std::array<Rgb, 11> to = helpColours(scheme.help);
    std::string out;
    out.reserve(styleSheet.size());
    // Walks the sheet one byte at a time. At each '#' that starts a light help colour, it writes
    // the scheme's colour and skips seven bytes. Under the light scheme every colour maps to
    // itself but is written back in lowercase.
    for (std::size_t i = 0; i < styleSheet.size();) {
        const std::optional<Rgb> colour = hexColourAt(styleSheet.substr(i));
        const auto found = colour ? std::find(from.begin(), from.end(), *colour) : from.end();
        // Either no colour starts here or the colour is not a light help colour, so one byte is
        // copied.
        if (found == from.end()) {
            out += styleSheet[i++];
            continue;
        }
        out += hexName(to[static_cast<std::size_t>(found - from.begin())]);
        i += 7;
    }
    return out;
}

} // namespace kelvara
