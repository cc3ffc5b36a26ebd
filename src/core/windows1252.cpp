/*
 * Converts Windows-1252 bytes to UTF-8 and back. codePointOf and byteOf map one byte to and from a
 * code point through kHighControls, and appendUtf8 writes the UTF-8 form. toWindows1252 decodes
 * its input with nextCodePoint and stops at the first character it cannot convert.
 */
#include "core/windows1252.h"

#include "core/utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kelvara {
namespace {

// Code points of bytes 0x80 to 0x9F.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

char32_t codePointOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80u];
    return byte;
}

std::optional<unsigned char> byteOf(char32_t c)
{
    // Any other code point is found by a linear search of the table, so the entry at index i gives
    // byte 0x80 + i.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

void appendUtf8(std::string &out, char32_t c)
{
    // At most three bytes are needed: every code point codePointOf returns is a byte value or a
    // table entry, all below 0x10000.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string fromWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char byte : bytes)
        appendUtf8(out, codePointOf(static_cast<unsigned char>(byte)));
    return out;
}

Windows1252Text toWindows1252(std::string_view utf8)
{
    Windows1252Text result;
    result.bytes.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const std::optional<char32_t> c = nextCodePoint(utf8, pos);
        // Conversion stops at the first failure and keeps the bytes converted so far. For example,
        // U+00E9 becomes byte 0xE9, while U+4E2D is refused as its own three bytes.
        if (!c) {
            result.refused = kReplacement;
            return result;
        }
        const std::optional<unsigned char> byte = byteOf(*c);
        if (!byte) {
            result.refused = utf8.substr(start, pos - start);
            return result;
        }
        result.bytes += static_cast<char>(*byte);
    }
    return result;
}

} // namespace kelvara
