#pragma once
// Typing a number into a numeric field that was cleared, as a user does: the property that the
// keys of a number give that number, shared by the field's tests and its fuzz target.

#include "core/numbertext.h"
#include "numedit/numbereditmodel.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace kelvara::test {

// How the user empties the field before typing: the whole text selected and typed over, or
// selected and deleted with Backspace or Delete first.
enum class Clearing { TypeOver, Backspace, Delete };

inline const char *clearingName(Clearing c)
{
    switch (c) {
    case Clearing::TypeOver:
        return "typed over the selection";
    case Clearing::Backspace:
        return "after Backspace";
    case Clearing::Delete:
        return "after Delete";
    }
    return "?";
}

// Clears the focused field and types `keys` ('.' stands for the field's decimal separator).
inline void typeIntoClearedField(NumberEditModel &field, std::string_view keys, Clearing clearing)
{
    field.setSelection(0, static_cast<int>(field.text().size()));
    if (clearing == Clearing::Backspace)
        field.characterKey(8);
    else if (clearing == Clearing::Delete)
        field.deleteKey();
    for (char k : keys)
        field.characterKey(k == '.' ? field.decimalSeparator() : k);
}

// Whether `keys` (a plain number: optional "-", digits, optionally "." and digits) is a number a
// field with these settings can show and take key by key: within its decimals and 15 significant digits and, where it has
// a range, one whose every prefix is in it too (the keys of a number between 0 and the number).
// Gives the value the field must then hold.
inline std::optional<long double> typeableNumber(const NumberEditSettings &field,
                                                 std::string_view keys)
{
    if (field.readOnly || field.numericFormat == NumericFormat::General)
        return std::nullopt;
    const auto point = keys.find('.');
    const int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(keys.size() - point - 1);
    if (decimals > field.decimalFigures)
        return std::nullopt;
    // Beyond 15 significant digits the shown text is no longer the digits typed.
    const auto first = keys.find_first_of("123456789");
    int digits = 0;
    for (auto i = first; i != std::string_view::npos && i < keys.size(); ++i)
        digits += keys[i] >= '0' && keys[i] <= '9';
    if (digits > 15)
        return std::nullopt;
    const std::optional<long double> number = convertReal(keys, '.');
    if (!number)
        return std::nullopt;
    if (*number < 0.0L && !field.allowNegativeNumber)
        return std::nullopt;
    // Rounding a percentage's fraction to the shown decimals changes the number typed.
    if (field.numericFormat == NumericFormat::Percent && field.roundNumber)
        return std::nullopt;
    const long double value =
        field.numericFormat == NumericFormat::Percent ? *number * 0.01L : *number;
    if (field.minimumAllowedValue != field.maximumAllowedValue) {
        const long double low = std::min(0.0L, value), high = std::max(0.0L, value);
        if (low < field.minimumAllowedValue || high > field.maximumAllowedValue)
            return std::nullopt;
    }
    return value;
}

} // namespace kelvara::test
