// The number writers on any extended-precision bit pattern: an infinity or NaN (or a pattern the
// FPU treats as one) raises the user's error and writes nothing; any other number is written in
// the promised shape and reads back within the promised rounding.

#include "fuzzcheck.h"

#include "core/checked.h"
#include "core/errors.h"
#include "core/numbertext.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace kelvara::fuzz {
namespace {

constexpr long double kLargest = std::numeric_limits<long double>::max();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

long double power10(int n) { return std::pow(10.0L, static_cast<long double>(n)); }

std::string describe(long double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", x);
    return buffer;
}

// Non-finite numbers raise the user's error from each writer; nothing is returned.
template <class Write>
void expectRefused(long double x, const char *writer, Write write)
{
    std::string expected;
    try {
        checkedFinite(x);
        fail(std::string("checkedFinite passed a non-finite number before ") + writer);
    } catch (const FloatError &e) {
        expected = e.what();
    }
    try {
        const std::string text = write();
        fail(std::string(writer) + " wrote " + quoted(text) + " for a non-finite number");
    } catch (const FloatError &e) {
        expect(e.what() == expected, std::string(writer) + " raised " + e.what());
    }
}

// The text as a number; a text that must read but does not is a failure.
long double readBack(const std::string &text, const char *writer, long double x)
{
    const std::optional<long double> value = convertReal(text);
    if (!value)
        fail(std::string(writer) + " wrote " + quoted(text) + " for " + describe(x)
             + ", which does not read");
    return *value;
}

void expectClose(long double read, long double x, long double tolerance, const char *writer,
                 const std::string &text)
{
    expect(std::fabs(read - x) <= tolerance,
           std::string(writer) + " wrote " + quoted(text) + " for " + describe(x));
}

// Rounding to `digits` significant digits can carry the largest numbers past the type's range,
// where the text no longer reads.
bool mayRoundPastTheRange(long double x, int digits)
{
    return std::fabs(x) >= kLargest * (1.0L - power10(1 - digits));
}

// The relative error of a decimal round trip through 18 significant digits (the writers' first
// step) plus the reader's own rounding.
long double digitsError(long double x, int digits)
{
    return std::fabs(x) * power10(1 - digits) * 0.5001L + readingError(x)
           + std::numeric_limits<long double>::denorm_min() * 2;
}

bool isExponentForm(const std::string &text) { return text.find('E') != std::string::npos; }

void checkPlainText(long double x, int digits)
{
    const std::string text = plainText(x, digits);
    if (mayRoundPastTheRange(x, digits) && !convertReal(text))
        return;
    expectClose(readBack(text, "plainText", x), x, digitsError(x, digits), "plainText", text);
    expect(text.find(',') == std::string::npos, "plainText grouped " + quoted(text));
}

// "-"? (digits grouped in threes)? ("." and exactly `decimals` digits)?, with a "0" before the
// separator unless the number is negative.
bool isPicture(const std::string &text, int decimals)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    const std::size_t integerStart = i;
    std::size_t run = 0;
    bool firstGroup = true;
    for (; i < text.size() && text[i] != '.'; ++i) {
        if (text[i] == ',') {
            if (run == 0 || run > 3 || (!firstGroup && run != 3))
                return false;
            firstGroup = false;
            run = 0;
        } else if (isDigit(text[i])) {
            ++run;
        } else {
            return false;
        }
    }
    if (!firstGroup && run != 3)
        return false;
    if (firstGroup && run > 18)
        return false;
    if (i == integerStart && !negative)
        return false;
    if (decimals == 0)
        return i == text.size() && i > integerStart;
    if (i == text.size() || text.size() - i - 1 != static_cast<std::size_t>(decimals))
        return false;
    for (++i; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return false;
    }
    return true;
}

std::string withoutGrouping(std::string text)
{
    std::erase(text, ',');
    return text;
}

void checkFormatNumber(long double x, int decimals)
{
    const std::string text = formatNumber(x, decimals);
    if (isExponentForm(text)) {
        expect(std::fabs(x) >= 9.9e17L, "formatNumber wrote " + quoted(text) + " for " + describe(x));
        checkPlainText(x, 15);
        expect(text == plainText(x, 15), "formatNumber's exponent form is not plainText's");
        return;
    }
    expect(isPicture(text, decimals), "formatNumber wrote " + quoted(text) + " for "
                                          + describe(x) + " with " + std::to_string(decimals)
                                          + " decimals");
    expectClose(readBack(withoutGrouping(text), "formatNumber", x), x,
                power10(-decimals) * 0.5001L + digitsError(x, 18), "formatNumber", text);
}

void checkResultText(long double x, int significant, int decimals)
{
    const std::string text = resultText(x, significant, decimals);
    if (mayRoundPastTheRange(x, significant) && !convertReal(text))
        return;
    const long double read = readBack(text, "resultText", x);
    // Rounded to `decimals` places or to `significant` digits, whichever is coarser.
    const long double tolerance = std::max(power10(-decimals) * 0.5001L,
                                           std::fabs(x) * power10(1 - significant) * 0.5001L)
                                  + digitsError(x, 18);
    expectClose(read, x, tolerance, "resultText", text);
    if (!isExponentForm(text)) {
        const std::size_t point = text.find('.');
        const std::size_t places = point == std::string::npos ? 0 : text.size() - point - 1;
        expect(places == static_cast<std::size_t>(decimals),
               "resultText wrote " + quoted(text) + " with " + std::to_string(decimals)
                   + " decimals");
    }
}

} // namespace
} // namespace kelvara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kelvara;
    using namespace kelvara::fuzz;

    // Ten bytes of the x87 extended format: 64-bit significand, then sign and exponent.
    if (size < 10)
        return 0;
    long double x = 0.0L;
    std::memcpy(&x, data, 10);
    FuzzedDataProvider rest(data + 10, size - 10);
    // The ranges the program uses: up to 18 significant digits and the field's 0 to 15 decimals.
    const int digits = rest.ConsumeIntegralInRange(1, 18);
    const int decimals = rest.ConsumeIntegralInRange(0, 15);
    const int significant = rest.ConsumeIntegralInRange(1, 18);

    if (!std::isfinite(x) || x != x) {
        expectRefused(x, "plainText", [&] { return plainText(x, digits); });
        expectRefused(x, "formatNumber", [&] { return formatNumber(x, decimals); });
        expectRefused(x, "resultText", [&] { return resultText(x, significant, decimals); });
        return 0;
    }
    // A pseudo-denormal (exponent 0 with the integer bit set) is never the result of
    // arithmetic, and the FPU's own arithmetic on it is not exact enough to measure the writers'
    // rounding: it only has to be written as some number.
    const bool pseudoDenormal = (data[9] & 0x7f) == 0 && data[8] == 0 && (data[7] & 0x80) != 0;
    if (pseudoDenormal) {
        expect(convertReal(plainText(x, digits)).has_value(), "unreadable plainText");
        expect(convertReal(withoutGrouping(formatNumber(x, decimals))).has_value(),
               "unreadable formatNumber");
        expect(convertReal(resultText(x, significant, decimals)).has_value(),
               "unreadable resultText");
        return 0;
    }
    checkPlainText(x, digits);
    checkFormatNumber(x, decimals);
    checkResultText(x, significant, decimals);
    return 0;
}
