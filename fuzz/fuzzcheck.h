#pragma once
// What every fuzz target shares: a failed expectation stops the run with a message, so libFuzzer
// keeps the input that caused it.

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace kelvara::fuzz {

[[noreturn]] inline void fail(const std::string &what)
{
    std::fprintf(stderr, "fuzz expectation failed: %s\n", what.c_str());
    std::abort();
}

inline void expect(bool condition, const std::string &what)
{
    if (!condition)
        fail(what);
}

// How far a number read back from a text may lie from the text's exact decimal value: the
// reader rounds to the nearest long double. A writer's rounding that is exactly half a unit of
// its last digit is otherwise out of tolerance whenever the reader rounds the other way.
inline long double readingError(long double x)
{
    return std::fabs(x) * 2 * std::numeric_limits<long double>::epsilon();
}

// A text shown in a failure message, with its bytes visible.
inline std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        }
    }
    return out + "\"";
}

// A message as the user sees it holds no control character: no byte below 0x20 (a NUL would
// end it early, an escape would act on a terminal), no DEL, and no C1 control U+0080 to U+009F
// (bytes C2 80 to C2 9F in UTF-8).
inline void expectNoControlCharacter(std::string_view message, std::string_view where)
{
    for (std::size_t i = 0; i < message.size(); ++i) {
        const auto c = static_cast<unsigned char>(message[i]);
        const bool c1 = c == 0xC2 && i + 1 < message.size()
                        && static_cast<unsigned char>(message[i + 1]) >= 0x80
                        && static_cast<unsigned char>(message[i + 1]) <= 0x9F;
        if (c < 0x20 || c == 0x7F || c1)
            fail(std::string(where) + ": a control character reaches the message "
                 + fuzz::quoted(message));
    }
}

} // namespace kelvara::fuzz
