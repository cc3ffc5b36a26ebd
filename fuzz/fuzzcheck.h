#pragma once
// What every fuzz target shares: a failed expectation stops the run with a message, so libFuzzer
// keeps the input that caused it.

#include <cstdio>
#include <cstdlib>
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
