// The number readers on any text: the strict reader of keys and clipboard texts, the ordinary
// conversion with any decimal separator, and the integer reader. Whatever reads is finite; the
// readers agree where their grammars overlap; a refusal quotes the user's text as messages quote
// it (its first 60 characters, its control characters escaped), so that no control character
// reaches the message and no text makes it long.

#include "fuzzcheck.h"

#include "core/errors.h"
#include "core/messagetext.h"
#include "core/numbertext.h"
#include "numedit/numbereditmodel.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace kelvara::fuzz {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A refusal: the user's text as messages quote it, then the reason.
void expectRefusal(const ConvertError &e, std::string_view text, const std::string &reason,
                   const char *reader)
{
    const std::string message = e.what();
    expectNoControlCharacter(message, reader);
    expect(message == "'" + shortMessageText(text) + "' " + reason,
           std::string(reader) + "'s refusal of " + fuzz::quoted(text) + " reads "
               + fuzz::quoted(message));
}

// A digit in the mantissa: the strict reader reads a mantissa without digits ("." or "-.e5") as
// 0, which the ordinary conversion refuses.
bool hasMantissaDigit(std::string_view text)
{
    for (char c : text) {
        if (c == 'e' || c == 'E')
            return false;
        if (isDigit(c))
            return true;
    }
    return false;
}

// Blanks, an optional sign and at least one digit, nothing else.
bool isIntegerText(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return false;
    }
    return true;
}

void checkStrict(std::string_view text)
{
    const std::optional<long double> strict = readStrictNumber(text);
    if (strict)
        expect(std::isfinite(*strict), "the strict reader gave a non-finite number");
    // Both grammars are the same but for trailing blanks (ordinary only) and a mantissa without
    // digits (strict only).
    if (hasMantissaDigit(text) && (text.empty() || text.back() != ' ')) {
        const std::optional<long double> ordinary = convertReal(text);
        expect(strict.has_value() == ordinary.has_value()
                   && (!strict || *strict == *ordinary || (std::isnan(*strict) && std::isnan(*ordinary))),
               "the strict and the ordinary reader disagree on " + quoted(text));
    }
}

void checkReal(std::string_view text, char decimalSeparator)
{
    const std::optional<long double> value = convertReal(text, decimalSeparator);
    if (value)
        expect(std::isfinite(*value), "convertReal gave a non-finite number for " + quoted(text));

    const std::optional<long double> point = convertReal(text);
    try {
        const long double read = readReal(text);
        expect(point && read == *point, "readReal read what convertReal refuses");
    } catch (const ConvertError &e) {
        expect(!point, "readReal refused what convertReal reads");
        expectRefusal(e, text, "is not a valid floating point value", "readReal");
    }
}

void checkInteger(std::string_view text)
{
    const std::optional<long double> real = convertReal(text);
    const bool fits = isIntegerText(text) && real
                      && *real >= static_cast<long double>(std::numeric_limits<long long>::min())
                      && *real <= static_cast<long double>(std::numeric_limits<long long>::max());
    try {
        const long long value = readInteger(text);
        // Every long long is exact in the extended type, and so is the text of one.
        expect(fits && static_cast<long double>(value) == *real,
               "readInteger read " + std::to_string(value) + " from " + quoted(text));
    } catch (const ConvertError &e) {
        expect(!fits, "readInteger refused " + quoted(text));
        expectRefusal(e, text, "is not a valid integer value", "readInteger");
    }
}

} // namespace
} // namespace kelvara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kelvara::fuzz;
    if (size == 0)
        return 0;
    // The first byte is the decimal separator for the ordinary conversion; the rest is the text.
    const char decimalSeparator = static_cast<char>(data[0]);
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    checkStrict(text);
    checkReal(text, decimalSeparator);
    checkInteger(text);
    return 0;
}
