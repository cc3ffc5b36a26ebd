#pragma once
// What every fuzz target shares: a failed expectation stops the run with a message, so libFuzzer
// keeps the input that caused it.

#include <cmath>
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

} // namespace kelvara::fuzz
