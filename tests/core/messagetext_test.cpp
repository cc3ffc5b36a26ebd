/*
 * Tests that messageText turns C0, DEL, C1, direction-mark and malformed UTF-8 bytes into visible
 * backslash escapes, keeps printable and non-ASCII text whole, and never shortens it. They also
 * test that sentence adds at most one full stop, and that shortMessageText keeps sixty shown
 * characters and then "…". Every escaping test also passes its output through holdsNoRawControl, a
 * separate byte scan, so a control byte the expected strings overlooked would still fail.
 */
#include "core/messagetext.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvara {
namespace {

using namespace std::string_literals;

// A message text holds no control character a terminal or a C string would act on.
bool holdsNoRawControl(const std::string &text)
{
    // The look-ahead is guarded by i + 1 < size, so a text ending in a lone 0xC2 is not read past
    // its end.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast to unsigned char makes bytes from 0x80 upward compare as 128 to 255 instead of
        // as negative values.
        const auto c = static_cast<unsigned char>(text[i]);
        // Below 0x20 takes in the whole C0 set, NUL, tab, line feed and escape included.
        if (c < 0x20 || c == 0x7F)
            return false;
        // U+0080 to U+009F in UTF-8: C2 80 to C2 9F.
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F)
                return false;
        }
    }
    return true;
}

TEST(MessageText, ShowsControlCharactersEscapedAndCutsNothing)
{
    // The "s" literals keep embedded NULs inside the std::string, which a plain char pointer would
    // end at the first NUL. "1\0002" is '1', the octal escape \000 (one NUL) and '2'. "6\x7f" "0"
    // is split because \x reads every following hex digit, so "\x7f0" would be one escape, not DEL
    // then '0'.
    const struct {
        const char *name;
        std::string text;
        std::string shown;
    } rows[] = {
        {"plain number", "600", "600"},
        {"empty", "", ""},
        {"printable ASCII with quotes and a Windows path", "'x' \"y\" c:\\Kelvara\\m.mot",
         "'x' \"y\" c:\\Kelvara\\m.mot"},
        {"non-ASCII letters and signs", "7½ kW, 20 °C, € ‚ Ÿ", "7½ kW, 20 °C, € ‚ Ÿ"},
        {"NUL padding after the text", "10\0\0\0\0\0"s, "10\\0\\0\\0\\0\\0"},
        {"NUL inside the text", "1\0002"s, "1\\02"},
        {"screen-clearing escape sequence", "\x1b[2J600", "\\x1b[2J600"},
        {"bell and backspace", "\a\b", "\\x07\\x08"},
        {"tab, line feed and carriage return", "a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {"unit separator, the last C0 control", "\x1f", "\\x1f"},
        {"DEL",
         "6\x7f"
         "0",
         "6\\x7f0"},
        {"C1 controls: the first, CSI and the last", "\u0080 \u009b2J \u009f",
         "\\u0080 \\u009b2J \\u009f"},
        {"C1 read from Windows-1252's undefined bytes", "\u0081\u008d\u008f\u0090\u009d",
         "\\u0081\\u008d\\u008f\\u0090\\u009d"},
        {"no-break space just after C1", "\u00a0", "\u00a0"},
        {"direction marks: an override, an isolate, the marks", "a\u202eb\u2066c\u200e\u061c",
         "a\\u202eb\\u2066c\\u200e\\u061c"},
        {"letters of a right-to-left script", "\u05d0\u0628", "\u05d0\u0628"},
        {"stray byte of a single-byte character set", "7\xbd", "7\\xbd"},
        {"lone 8-bit CSI byte",
         "\x9b"
         "2J",
         "\\x9b2J"},
        {"truncated sequence before ASCII",
         "\xc2"
         "A",
         "\\xc2A"},
        {"overlong NUL", "\xc0\x80", "\\xc0\\x80"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string shown = messageText(row.text);
        // The direction marks are checked only by this comparison, because holdsNoRawControl looks
        // at C0, DEL and C1 alone.
        EXPECT_EQ(shown, row.shown);
        EXPECT_TRUE(holdsNoRawControl(shown));
    }
}

// A message built from another ends in one full stop, never two.
TEST(Sentence, EndsInOneFullStop)
{
    // A text already ending in ".", "?" or "…" is returned unchanged, and an empty text becomes
    // "." alone.
    EXPECT_EQ(sentence("File not found"), "File not found.");
    EXPECT_EQ(sentence("The study's inputs are refused."), "The study's inputs are refused.");
    EXPECT_EQ(sentence("Is it?"), "Is it?");
    EXPECT_EQ(sentence("cut \u2026"), "cut \u2026");
    EXPECT_EQ(sentence(""), ".");
}

TEST(MessageText, ALongTextIsShownWhole)
{
    // The 2000 pairs of 'x' and escape make 4003 bytes in and 10003 characters shown, each escape
    // turning into four characters. The result is compared whole, so messageText has no length
    // cut.
    std::string text;
    std::string shown;
    for (int i = 0; i < 2000; ++i) {
        text += "x\x1b";
        shown += "x\\x1b";
    }
    text += "end";
    shown += "end";
    EXPECT_EQ(messageText(text), shown);
}

// A value of any length makes a message of one short line: 60 characters shown, then "…".
TEST(ShortMessageText, ShowsTheFirstSixtyCharactersEscaped)
{
    const std::string sixty(60, 'W');
    // Sixty counts shown characters, not bytes: the 60 degree signs are 120 bytes and still fit,
    // and the following "°C" is cut.
    std::string degrees;
    for (int i = 0; i < 60; ++i)
        degrees += "\u00b0";
    // A raw escape counts as one character though it is shown as four, so 61 escapes give 60
    // "\x1b" and then "…".
    std::string escapes;
    for (int i = 0; i < 60; ++i)
        escapes += "\\x1b";
    const struct {
        const char *name;
        std::string text;
        std::string shown;
    } rows[] = {
        {"short", "16 mm", "16 mm"},
        {"exactly sixty", sixty, sixty},
        {"sixty-one", sixty + "W", sixty + "\u2026"},
        {"a 100 kB value", std::string(100000, 'W'), sixty + "\u2026"},
        {"sixty two-byte characters and more", degrees + "\u00b0C", degrees + "\u2026"},
        {"each control one character", std::string(61, '\x1b'), escapes + "\u2026"},
        {"a cut after a bad byte", std::string(59, 'x') + "\xff" + "yz",
         std::string(59, 'x') + "\\xff\u2026"},
        {"terminal title and screen clearing", "\x1b]0;OWNED\x07\x1b[2J16 mm\r\nfake line",
         "\\x1b]0;OWNED\\x07\\x1b[2J16 mm\\r\\nfake line"},
    };
    // In the bad-byte row, 59 'x' plus \xff make sixty characters, so "yz" is replaced by "…".
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string shown = shortMessageText(row.text);
        EXPECT_EQ(shown, row.shown);
        EXPECT_TRUE(holdsNoRawControl(shown));
    }
}

} // namespace
} // namespace kelvara
