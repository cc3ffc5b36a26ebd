/*
 * Checks conversion between Windows-1252 bytes and UTF-8. fromWindows1252 reads bytes into UTF-8,
 * and toWindows1252 writes UTF-8 back as bytes, reporting in refused the first character it cannot
 * write. The tables pair each UTF-8 text with its byte string, and every one of the 256 bytes must
 * survive a read and a write unchanged.
 */
#include "core/windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvara {
namespace {

struct CodeRow {
    const char *name;
    std::string utf8;
    std::string bytes;
};

TEST(Windows1252, ConvertsKnownCharactersBothWays)
{
    // Each row is checked in both directions, and refused must stay empty. The five bytes with no
    // character of their own read as the C1 controls of the same number, which lets every byte
    // round-trip.
    const CodeRow rows[] = {
        {"ASCII", "12.5 Amp", "12.5 Amp"},
        {"euro sign", "€", "\x80"},
        {"low quote and florin", "‚ƒ", "\x82\x83"},
        {"ligature and caron", "ŒŽ", "\x8C\x8E"},
        {"curly quotes", "‘’“”", "\x91\x92\x93\x94"},
        {"dashes", "–—", "\x96\x97"},
        {"trade mark and y diaeresis", "™Ÿ", "\x99\x9F"},
        {"no-break space", "\u00A0", "\xA0"},
        {"Latin-1 letters and signs", "é°µÿ", "\xE9\xB0\xB5\xFF"},
        {"undefined bytes read as controls of the same number", "\u0081\u008D\u008F\u0090\u009D",
         "\x81\x8D\x8F\x90\x9D"},
        {"empty", "", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fromWindows1252(row.bytes), row.utf8);
        const Windows1252Text text = toWindows1252(row.utf8);
        EXPECT_EQ(text.refused, "");
        EXPECT_EQ(text.bytes, row.bytes);
    }
}

TEST(Windows1252, EveryByteReadsAndWritesBackUnchanged)
{
    for (int value = 0; value < 256; ++value) {
        SCOPED_TRACE(value);
        const std::string byte(1, static_cast<char>(value));
        const Windows1252Text text = toWindows1252(fromWindows1252(byte));
        EXPECT_EQ(text.refused, "");
        EXPECT_EQ(text.bytes, byte);
    }
}

TEST(Windows1252, RefusesTheFirstCharacterWithoutACode)
{
    // U+FFFD is what refused holds for input that is not well-formed UTF-8, while a valid
    // character with no byte is refused as itself. U+0080 is refused because its byte already
    // means the euro sign.
    const std::string replacement = "\uFFFD";
    const CodeRow rows[] = {
        {"Greek letter", "5Ω0Ж", "Ω"},
        {"just past Latin-1", "Ā", "Ā"},
        {"C1 control whose byte means the euro sign", "\u0080", "\u0080"},
        {"outside the basic plane", "x😀", "😀"},
        {"truncated sequence", "12\xC3", replacement},
        {"stray continuation byte", "\x80", replacement},
        {"byte never used in UTF-8", "\xFF", replacement},
        {"overlong form", "\xC0\xB1", replacement},
        {"surrogate", "\xED\xA0\x80", replacement},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", replacement},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(toWindows1252(row.utf8).refused, row.bytes);
    }
}

} // namespace
} // namespace kelvara
