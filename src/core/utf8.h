#pragma once
// Reading UTF-8 one character at a time, for the core's text conversions.

#include <cstddef>
#include <optional>
#include <string_view>

namespace kelvara {

// Decodes one UTF-8 character at text[pos], advancing pos past it; nullopt for a malformed
// sequence (stray or missing continuation bytes, overlong forms, surrogates, beyond U+10FFFF),
// with pos past the bytes looked at. Call with pos < text.size().
inline std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t &pos)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1Fu;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0Fu;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07u;
        least = 0x10000;
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size())
            return std::nullopt;
        const auto next = static_cast<unsigned char>(text[pos]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (next & 0x3Fu);
        ++pos;
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    return c;
}

// The characters of `text` counted as a reader of messages counts them: a malformed sequence's
// lead byte is one character, and what follows it is read afresh.
inline std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        const std::size_t start = pos;
        if (!nextCodePoint(text, pos))
            pos = start + 1;
    }
    return count;
}

// The bytes of the first `count` characters of `text`, counted as characterCount counts them.
inline std::size_t characterPrefix(std::string_view text, std::size_t count)
{
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count && pos < text.size(); ++n) {
        const std::size_t start = pos;
        if (!nextCodePoint(text, pos))
            pos = start + 1;
    }
    return pos;
}

} // namespace kelvara
