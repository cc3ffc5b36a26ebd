// The numeric field's text logic under random events on a random field. The field may refuse
// what it is given with its own errors (kelvara::Error: conversion, floating-point, range and
// property refusals); anything else escaping, a crash or a sanitizer report is a fault. After
// every event the value is finite, and a field that is not being edited shows its value:
//
// - in the number formats the text, read back in the field's own picture (currency sign,
//   grouping, parentheses, percent), is the value rounded to the shown decimals (for numbers
//   written in exponent form, to 15 significant digits), or the text has no digit but zeros (a
//   zero still being typed, or nothing) and the value is 0;
// - in the general format the value is exactly the number its text reads as, unless the last
//   change of the text was refused with a conversion error (the field then keeps the refused
//   text until the next change, as the user typed it).
//
// And the keys of a number give that number: whatever happened before, the keys of a number the
// field can show, typed into the focused field after it was cleared, leave exactly that value.

#include "fuzzcheck.h"

#include "core/errors.h"
#include "core/numbertext.h"
#include "numedit/numbereditmodel.h"
#include "typednumber.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace kelvara::fuzz {
namespace {

constexpr char kKeys[] = "0123456789-.,\b\r+eE $()%";

std::string describe(long double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", x);
    return buffer;
}

// KELVARA_FUZZ_TRACE=1 prints the settings and each event of a replayed input, to turn a
// finding into a test.
bool tracing()
{
    static const bool on = std::getenv("KELVARA_FUZZ_TRACE") != nullptr;
    return on;
}

void trace(const std::string &line)
{
    if (tracing())
        std::fprintf(stderr, "%s\n", line.c_str());
}

long double number(FuzzedDataProvider &in)
{
    static constexpr std::array<long double, 16> kValues{
        0.0L,     1.0L,       -1.0L,   0.5L,   1234.5L, -0.005L, 3.14159L, 1E15L,
        9.99E17L, 1.5E18L,    -1E300L, 1E-20L, 0.995L,  -99.5L,
        std::numeric_limits<long double>::max(), std::numeric_limits<long double>::denorm_min()};
    if (in.ConsumeBool())
        return kValues[in.ConsumeIntegralInRange<std::size_t>(0, kValues.size() - 1)];
    const auto bytes = in.ConsumeBytes<std::uint8_t>(10);
    long double x = 0.0L;
    if (!bytes.empty())
        std::memcpy(&x, bytes.data(), bytes.size());
    return x; // any bit pattern: the field refuses what is not finite
}

char key(FuzzedDataProvider &in)
{
    if (in.ConsumeIntegralInRange(0, 7) == 0)
        return static_cast<char>(in.ConsumeIntegral<std::uint8_t>());
    return kKeys[in.ConsumeIntegralInRange<std::size_t>(0, sizeof kKeys - 2)];
}

// A plain number's keys: optional "-", digits, optionally "." and digits.
std::string numberKeys(FuzzedDataProvider &in)
{
    std::string keys = in.ConsumeBool() ? "-" : "";
    const int whole = in.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < whole; ++i)
        keys += static_cast<char>('0' + in.ConsumeIntegralInRange(0, 9));
    if (in.ConsumeBool()) {
        keys += '.';
        const int decimals = in.ConsumeIntegralInRange(0, 6);
        for (int i = 0; i < decimals; ++i)
            keys += static_cast<char>('0' + in.ConsumeIntegralInRange(0, 9));
    }
    return keys;
}

std::string text(FuzzedDataProvider &in)
{
    std::string out(in.ConsumeIntegralInRange(0, 14), '\0');
    for (char &c : out)
        c = key(in);
    return out;
}

NumberEditSettings settings(FuzzedDataProvider &in)
{
    static constexpr std::array<const char *, 5> kSigns{"$", "", "EUR ", "\xa3", "kr"};
    static constexpr std::array<std::pair<char, char>, 4> kSeparators{
        {{',', '.'}, {'.', ','}, {' ', ','}, {'\'', '.'}}};
    NumberEditSettings s;
    s.forceLimitedDecimals = in.ConsumeBool();
    s.allowNegativeNumber = in.ConsumeBool();
    s.readOnly = in.ConsumeIntegralInRange(0, 7) == 0;
    s.autoSelect = in.ConsumeBool();
    s.actOnEnter = in.ConsumeBool();
    s.beepOnError = in.ConsumeBool();
    s.numericFormat = static_cast<NumericFormat>(in.ConsumeIntegralInRange(0, 3));
    s.decimalFigures = in.ConsumeIntegralInRange(-1, 16);
    s.currencySign = kSigns[in.ConsumeIntegralInRange<std::size_t>(0, kSigns.size() - 1)];
    const auto separators =
        kSeparators[in.ConsumeIntegralInRange<std::size_t>(0, kSeparators.size() - 1)];
    s.thousandSeparator = separators.first;
    s.decimalSeparator = separators.second;
    s.roundNumber = in.ConsumeBool();
    s.parenthesisForMinus = in.ConsumeBool();
    s.value = number(in);
    if (in.ConsumeBool()) {
        s.minimumAllowedValue = number(in);
        s.maximumAllowedValue = number(in);
    }
    s.showRangeError = in.ConsumeBool();
    s.lockDecimalFigures = in.ConsumeBool();
    trace("settings: forceLimitedDecimals " + std::to_string(s.forceLimitedDecimals)
          + " allowNegativeNumber " + std::to_string(s.allowNegativeNumber) + " readOnly "
          + std::to_string(s.readOnly) + " autoSelect " + std::to_string(s.autoSelect)
          + " actOnEnter " + std::to_string(s.actOnEnter) + " format "
          + std::to_string(static_cast<int>(s.numericFormat)) + " decimals "
          + std::to_string(s.decimalFigures) + " currency " + quoted(s.currencySign)
          + " separators " + quoted(std::string{s.thousandSeparator, s.decimalSeparator})
          + " roundNumber " + std::to_string(s.roundNumber) + " parenthesis "
          + std::to_string(s.parenthesisForMinus) + " value " + describe(s.value) + " range "
          + describe(s.minimumAllowedValue) + " to " + describe(s.maximumAllowedValue)
          + " showRangeError " + std::to_string(s.showRangeError) + " lockDecimalFigures "
          + std::to_string(s.lockDecimalFigures));
    return s;
}


std::string state(const NumberEditModel &field)
{
    return "text " + quoted(field.text()) + ", value " + describe(field.value()) + ", format "
           + std::to_string(static_cast<int>(field.numericFormat())) + ", decimals "
           + std::to_string(field.decimalFigures());
}

struct Shown {
    long double number;
    bool exponentForm; // numbers from 1E18 on are written as in the general format
};

// The number a field in a number format shows, read in its own picture.
std::optional<Shown> shownNumber(const NumberEditModel &field)
{
    std::string t = field.text();
    bool negative = false;
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
        negative = true;
        t = t.substr(1, t.size() - 2);
    }
    if (field.numericFormat() == NumericFormat::Currency && t.starts_with(field.currencySign()))
        t.erase(0, field.currencySign().size());
    if (field.numericFormat() == NumericFormat::Percent) {
        if (!t.ends_with('%'))
            return std::nullopt;
        t.pop_back();
    }
    std::erase(t, field.thousandSeparator());
    const std::optional<long double> read = convertReal(t, field.decimalSeparator());
    if (!read || (negative && *read < 0.0L))
        return std::nullopt;
    return Shown{negative ? -*read : *read, t.find('E') != std::string::npos};
}

void expectShowsValue(const NumberEditModel &field, bool textRefused)
{
    const long double value = field.value();
    if (field.numericFormat() == NumericFormat::General) {
        if (textRefused)
            return;
        const std::optional<long double> read =
            field.text().empty() ? 0.0L : convertReal(field.text(), field.decimalSeparator());
        expect(read && *read == value, "the general field shows another value: " + state(field));
        return;
    }
    const std::optional<Shown> shown = shownNumber(field);
    if (!shown) {
        // A text whose number is a zero still being typed ("-", "$", "-.00", "0") stands as
        // written, whoever wrote it.
        const bool zero = std::none_of(field.text().begin(), field.text().end(),
                                       [](char c) { return c >= '1' && c <= '9'; });
        expect(zero && value == 0.0L, "the field shows no number: " + state(field));
        return;
    }
    const long double scaled = field.numericFormat() == NumericFormat::Percent ? value * 100.0L
                                                                                : value;
    const long double tolerance =
        readingError(scaled)
        + (shown->exponentForm
               ? std::fabs(scaled) * 5.001E-15L
               : std::pow(10.0L, static_cast<long double>(-field.decimalFigures())) * 0.5001L
                     + std::fabs(scaled) * 5.001E-18L);
    expect(std::fabs(shown->number - scaled) <= tolerance,
           "the field shows another value: " + state(field) + ", read as "
               + describe(shown->number));
}

} // namespace
} // namespace kelvara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kelvara;
    using namespace kelvara::fuzz;

    FuzzedDataProvider in(data, size);
    NumberEditHost host;
    NumberEditModel field(host);
    const NumberEditSettings loaded = settings(in);
    try {
        field.load(loaded);
    } catch (const Error &) {
        return 0; // a window description the field refuses never makes a window
    }

    bool textRefused = false;
    while (in.remaining_bytes() > 0) {
        const std::string textBefore = field.text();
        const bool editing = field.editing();
        try {
            // Keys, the clipboard and selections reach only the focused field; the program
            // writes texts and values whenever it likes.
            switch (in.ConsumeIntegralInRange(0, 10)) {
            case 0:
            case 1:
                if (editing) {
                    const char k = key(in);
                    trace("characterKey " + quoted(std::string(1, k)));
                    field.characterKey(k);
                }
                break;
            case 2:
                if (editing) {
                    trace("deleteKey");
                    field.deleteKey();
                }
                break;
            case 3: {
                const std::string t = text(in);
                trace("setText " + quoted(t));
                field.setText(t);
                break;
            }
            case 4:
                if (editing) {
                    const std::string t = text(in);
                    trace("paste " + quoted(t));
                    field.paste(t);
                }
                break;
            case 5:
                if (!editing) {
                    trace("focusEntry");
                    field.focusEntry();
                }
                break;
            case 6:
                if (editing) {
                    trace("focusExit");
                    field.focusExit();
                }
                break;
            case 7: {
                const int start = in.ConsumeIntegralInRange(-2, 30);
                const int length = in.ConsumeIntegralInRange(-2, 30);
                if (editing) {
                    trace("setSelection " + std::to_string(start) + " " + std::to_string(length));
                    field.setSelection(start, length);
                }
                break;
            }
            case 8:
                if (editing) {
                    trace("cut");
                    (void)field.cut();
                }
                break;
            case 9: {
                const long double x = number(in);
                trace("setValue " + describe(x));
                field.setValue(x);
                break;
            }
            case 10: {
                const std::string keys = numberKeys(in);
                const auto clearing = static_cast<test::Clearing>(in.ConsumeIntegralInRange(0, 2));
                const auto expected = test::typeableNumber(loaded, keys, clearing);
                if (editing && expected) {
                    trace("type " + quoted(keys) + " " + test::clearingName(clearing));
                    test::typeIntoClearedField(field, keys, clearing);
                    expect(field.value() == *expected,
                           "the keys " + quoted(keys) + " gave another number: " + state(field));
                }
                break;
            }
            }
            if (field.text() != textBefore)
                textRefused = false;
        } catch (const ConvertError &e) {
            trace(std::string("  raised ") + e.what());
            textRefused = true;
        } catch (const Error &e) {
            trace(std::string("  raised ") + e.what());
            // The field's other refusals leave it as it was.
        }
        trace("  " + state(field) + (field.editing() ? ", editing" : ""));
        expect(std::isfinite(field.value()) && field.value() == field.value(),
               "the value is not finite: " + state(field));
        if (!field.editing())
            expectShowsValue(field, textRefused);
    }
    return 0;
}
