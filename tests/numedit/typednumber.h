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
// A minus typed over a selection changes the sign of the number selected, as it does anywhere
// in the text: a negative number is typed into an emptied field.
inline std::optional<long double> typeableNumber(const NumberEditSettings &field,
                                                 std::string_view keys, Clearing clearing)
{
    if (field.readOnly || field.numericFormat == NumericFormat::General)
        return std::nullopt;
    if (clearing == Clearing::TypeOver && keys.starts_with('-'))
        return std::nullopt;
    const auto point = keys.find('.');
    const int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(keys.size() - point - 1);
    if (decimals > field.decimalFigures)
        return std::nullopt;
    // Shown with all the field's decimals, the number has at most 15 significant digits: beyond
    // them the text no longer holds the digits typed, and rounding to the decimals is inexact.
    const auto first = keys.find_first_of("123456789");
    if (first != std::string_view::npos) {
        const auto end = point == std::string_view::npos ? keys.size() : point;
        const int shown = first < end ? static_cast<int>(end - first) + field.decimalFigures
                                      : field.decimalFigures - static_cast<int>(first - end - 1);
        if (shown > 15)
            return std::nullopt;
    }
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
    // In range as the field takes keys: any number when both ends are equal; the number the
    // keys show (in per cent in a percentage) between them otherwise.
    const auto inRange = [&](long double x) {
        return field.minimumAllowedValue == field.maximumAllowedValue
               || (field.minimumAllowedValue <= x && x <= field.maximumAllowedValue);
    };
    if (!inRange(std::min(0.0L, *number)) || !inRange(std::max(0.0L, *number)))
        return std::nullopt;
    return value;
}

} // namespace kelvara::test
