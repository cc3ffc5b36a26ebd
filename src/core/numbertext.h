#pragma once
// Number texts. Every number text of the program uses "." as decimal separator and "," for
// thousands, whatever the machine's locale says; nothing here reads the locale.
//
// - readReal / readInteger: the ordinary conversion of a typed or stored text.
// - plainText: the general format (15 significant digits, "5E-5", "1.5E20").
// - formatNumber: the numeric field's display picture ("1,234.50").
// - resultText: how a calculation writes a result (P significant digits, D decimals, "1.296E4").
// - fixedText: D decimals, no grouping, for figures written into sentences ("1780.15").

#include <optional>
#include <string>
#include <string_view>

namespace kelvara {

// Optional blanks, optional sign, digits with an optional decimal part (at least one digit in
// all), an optional exponent, optional trailing blanks. Numbers beyond the extended range do not
// convert; numbers too small for it become 0.
std::optional<long double> convertReal(std::string_view text, char decimalSeparator = '.');

// convertReal, raising "'<text>' is not a valid floating point value" when it fails.
long double readReal(std::string_view text);

// Optional blanks and sign, then decimal digits; raises "'<text>' is not a valid integer value".
long long readInteger(std::string_view text);

// The beginning of a number: a text that is no number yet but becomes one when more is typed
// at its end. Empty or blank, a sign, a decimal separator, a mantissa with a trailing exponent
// mark and perhaps its sign ("", "-", ".", "-.", "1e", "1e-"). A number ("1", "1.") is not a
// beginning, and neither is a text that no typing at its end can mend ("12a", "1 e", "e5",
// "1e99999", which is beyond the extended range already).
bool isRealBeginning(std::string_view text, char decimalSeparator = '.');

// The same for readInteger: empty or blank, or blanks and a sign ("", "-", "+").
bool isIntegerBeginning(std::string_view text);

// x in general format with the given significant digits: shortest form, no grouping, exponent
// form when x is not 0 and below 0.0001 in magnitude or has more integer digits than `digits`.
std::string plainText(long double x, int digits = 15, char decimalSeparator = '.');

// x taken to 18 significant digits and rounded to `decimals` places, halves away from zero, with
// the integer digits grouped in threes. A number below 1 gets a "0" before the separator unless
// it is negative ("-.50"). From 1E18 on, the number is written as plainText writes it.
std::string formatNumber(long double x, int decimals, char thousandSeparator = ',',
                         char decimalSeparator = '.');

// x taken to 18 significant digits and rounded to `decimals` places, halves away from zero, in
// fixed notation without grouping ("1780.15", "0.50", "-2.0"). Raises FloatError for an infinity
// or NaN.
std::string fixedText(long double x, int decimals);

// The shortest text that reads back as exactly x ("16.253088", "0.1", "1e+300"), for files that
// carry numbers to be read again. Raises FloatError for an infinity or NaN.
std::string shortestText(double x);

// The result text rule: x rounded to `decimals` places, or to `significant` digits where that is
// coarser, halves away from zero; fixed notation with exactly `decimals` places while it has no
// more than `significant` integer digits, otherwise exponent notation ("1.296E4", "1E4").
// Raises FloatError for an infinity or NaN.
std::string resultText(long double x, int significant, int decimals);

} // namespace kelvara
