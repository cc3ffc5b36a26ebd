#include "core/messagetext.h"

#include "core/utf8.h"

#include <cstddef>
#include <optional>

namespace kelvara {
namespace {

void appendHex(std::string &out, unsigned value, int digits)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kDigits[(value >> shift) & 0xFu];
}

void appendByteEscape(std::string &out, unsigned char byte)
{
    switch (byte) {
    case '\0':
        out += "\\0";
        break;
    case '\t':
        out += "\\t";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    default:
        out += "\\x";
        appendHex(out, byte, 2);
    }
}

} // namespace

namespace {

// The marks that turn the direction of the text after them: shown, they could make a line read
// otherwise than it is ("txt.exe" as "exe.txt").
bool isDirectionControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)
           || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

std::string messageText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const std::optional<char32_t> c = nextCodePoint(text, pos);
        if (!c) {
            // Only the lead byte is taken as bad; what follows is read afresh.
            appendByteEscape(out, static_cast<unsigned char>(text[start]));
            pos = start + 1;
        } else if (*c < 0x20 || *c == 0x7F) {
            appendByteEscape(out, static_cast<unsigned char>(*c));
        } else if ((*c >= 0x80 && *c <= 0x9F) || isDirectionControl(*c)) {
            out += "\\u";
            appendHex(out, static_cast<unsigned>(*c), 4);
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

std::string sentence(std::string text)
{
    if (!(text.ends_with('.') || text.ends_with('?') || text.ends_with('!')
          || text.ends_with("\u2026")))
        text += '.';
    return text;
}

std::string shortMessageText(std::string_view text)
{
    const std::size_t shown = characterPrefix(text, kLongestMessageQuote);
    if (shown >= text.size())
        return messageText(text);
    return messageText(text.substr(0, shown)) + "\u2026";
}

} // namespace kelvara
