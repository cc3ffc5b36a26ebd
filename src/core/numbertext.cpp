#include "core/numbertext.h"

#include "core/checked.h"
#include "core/messagetext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace kelvara {

namespace {

// A decimal number d1.d2d3... × 10^exponent. No digits means zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

void trimTrailingZeros(Decimal &d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.negative = false;
}

// x correctly rounded to `significant` digits.
Decimal toDecimal(long double x, int significant)
{
    checkedFinite(x); // an infinity or a NaN has no digits to write
    Decimal d;
    if (x == 0.0L)
        return d;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x,
                                      std::chars_format::scientific, significant - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.')
            d.digits += text[i];
    }
    std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    d.exponent);
    trimTrailingZeros(d);
    return d;
}

// Keeps the digits down to 10^-places, rounding halves away from zero.
Decimal roundToPlaces(Decimal d, int places)
{
    const long keep = static_cast<long>(d.exponent) + places + 1;
    if (d.isZero() || keep >= static_cast<long>(d.digits.size()))
        return d;
    if (keep < 0) {
        return Decimal{};
    }
    const bool roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') {
            d.digits[i - 1] = '0';
            --i;
        }
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i - 1];
        }
    }
    trimTrailingZeros(d);
    return d;
}

// The digit of d with place value 10^place.
char digitAt(const Decimal &d, int place)
{
    const long index = static_cast<long>(d.exponent) - place;
    if (index < 0 || index >= static_cast<long>(d.digits.size()))
        return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

std::string integerDigits(const Decimal &d)
{
    std::string out;
    for (int place = d.exponent; place >= 0; --place)
        out += digitAt(d, place);
    return out;
}

std::string fractionDigits(const Decimal &d, int count)
{
    std::string out;
    for (int place = -1; place >= -count; --place)
        out += digitAt(d, place);
    return out;
}

std::string exponentText(const Decimal &d, char decimalSeparator)
{
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += decimalSeparator;
        out.append(d.digits, 1);
    }
    out += 'E';
    out += std::to_string(d.exponent);
    return out;
}

// d in fixed notation with `decimals` places, "0" before the separator, no grouping.
std::string fixedDigits(const Decimal &d, int decimals)
{
    std::string out = d.negative ? "-" : "";
    out += d.isZero() || d.exponent < 0 ? "0" : integerDigits(d);
    if (decimals > 0) {
        out += '.';
        out += fractionDigits(d, decimals);
    }
    return out;
}

bool isBlank(char c) { return c == ' '; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

} // namespace

std::optional<long double> convertReal(std::string_view text, char decimalSeparator)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;

    std::string normalised;
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        normalised += text[i++];
    int mantissaDigits = 0;
    for (; i < end && isDigit(text[i]); ++i, ++mantissaDigits)
        normalised += text[i];
    if (i < end && text[i] == decimalSeparator) {
        normalised += '.';
        for (++i; i < end && isDigit(text[i]); ++i, ++mantissaDigits)
            normalised += text[i];
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        normalised += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            normalised += text[i++];
        int exponentDigits = 0;
        for (; i < end && isDigit(text[i]); ++i, ++exponentDigits)
            normalised += text[i];
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;

    const long double value = strtold_l(normalised.c_str(), nullptr, cLocale());
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

long double readReal(std::string_view text)
{
    if (const auto value = convertReal(text))
        return *value;
    throw ConvertError("'" + shortMessageText(text) + "' is not a valid floating point value");
}

long long readInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    std::string_view digits = text.substr(i);
    // from_chars takes a "-" of its own, so a "+" is dropped only when a digit follows it.
    if (digits.size() > 1 && digits.front() == '+' && isDigit(digits[1]))
        digits.remove_prefix(1);
    long long value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        throw ConvertError("'" + shortMessageText(text) + "' is not a valid integer value");
    return value;
}

bool isRealBeginning(std::string_view text, char decimalSeparator)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    int mantissaDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++mantissaDigits;
    if (i < text.size() && text[i] == decimalSeparator)
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++mantissaDigits;
    if (i == text.size())
        return mantissaDigits == 0; // digits would make it a number already
    if (mantissaDigits == 0 || (text[i] != 'E' && text[i] != 'e'))
        return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    return i == text.size(); // an exponent mark waiting for its digits
}

bool isIntegerBeginning(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    return i == text.size();
}

std::string plainText(long double x, int digits, char decimalSeparator)
{
    checkedFinite(x);
    const Decimal d = toDecimal(x, digits);
    if (d.isZero())
        return "0";
    if (d.exponent < -4 || d.exponent >= digits)
        return exponentText(d, decimalSeparator);
    std::string out = d.negative ? "-" : "";
    out += d.exponent >= 0 ? integerDigits(d) : "0";
    const int decimals = static_cast<int>(d.digits.size()) - 1 - d.exponent;
    if (decimals > 0) {
        out += decimalSeparator;
        out += fractionDigits(d, decimals);
    }
    return out;
}

std::string formatNumber(long double x, int decimals, char thousandSeparator,
                         char decimalSeparator)
{
    const Decimal d = roundToPlaces(toDecimal(x, 18), decimals);
    if (!d.isZero() && d.exponent >= 18)
        return plainText(x, 15, decimalSeparator);

    std::string grouped;
    if (!d.isZero() && d.exponent >= 0) {
        const std::string digits = integerDigits(d);
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += thousandSeparator;
            grouped += digits[i];
        }
    }
    std::string out = d.negative ? "-" : "";
    out += grouped;
    if (decimals > 0) {
        out += decimalSeparator;
        out += fractionDigits(d, decimals);
    }
    if (out.empty())
        return "0";
    if (out.front() == decimalSeparator)
        out.insert(out.begin(), '0');
    return out;
}

std::string resultText(long double x, int significant, int decimals)
{
    checkedFinite(x);
    const Decimal exact = toDecimal(x, 18);
    const int places = exact.isZero() ? decimals
                                      : std::min(decimals, significant - exact.exponent - 1);
    const Decimal d = roundToPlaces(exact, places);
    if (!d.isZero() && d.exponent + 1 > significant)
        return exponentText(d, '.');

    return fixedDigits(d, decimals);
}

std::string shortestText(double x)
{
    checkedFinite(x);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

std::string fixedText(long double x, int decimals)
{
    checkedFinite(x);
    return fixedDigits(roundToPlaces(toDecimal(x, 18), decimals), decimals);
}

} // namespace kelvara
