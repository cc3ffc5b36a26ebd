#pragma once
// The numeric field's state and text logic, without any toolkit.
//
// NumberEditModel holds one number, Value (extended precision), and the text that shows it. The
// widget (TNumberEdit) owns the screen: it passes each event here — focus entry and exit, a
// character key, the Delete key, a text written by the program, cut, copy and paste — together
// with the caret and selection it shows, and mirrors back the text, caret, selection and font
// colour the model leaves. Everything a user could observe about the field's numbers is decided
// here and table-tested without widgets.
//
// Text flow: every change of the text, the program's own included, runs textChanged(), which
// either only reports the change (the model rewriting its own text) or parses the edited text
// back into Value and reformats it at once.

#include "core/colourscheme.h"
#include "core/errors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvara {

enum class NumericFormat : std::uint8_t { Percent = 0, Comma = 1, Currency = 2, General = 3 };
enum class Alignment : std::uint8_t { LeftJustify, RightJustify, Center };

// The red of negative numbers: the light colour scheme's warning text, which reads on white and
// on the button face (a contrast of 4.5:1 at least). The widget shows the field's colours in the
// scheme of its palette (numberColour).
inline constexpr Rgb kNegativeRed = kLightScheme.warningText;

// A property setter's refusal ("Invalid number of decimal figures", ...).
class ENumberEditControl : public Error {
public:
    using Error::Error;
};

// What the field reports to its widget. Texts are Latin-1, one byte a character.
class NumberEditHost {
public:
    virtual ~NumberEditHost() = default;
    virtual void textWritten() {}        // the text, caret or selection changed: mirror them
    virtual void onChange() {}           // every change of the text
    virtual void onEnter() {}            // raised before the field's own focus-entry handling
    virtual void onExit() {}             // likewise at focus exit
    virtual void onKeyPress(char) {}     // the key as filtered (0 = discarded)
    virtual void fontColorChanged() {}
    virtual void alignmentChanged() {}
    virtual void repaintRequested() {}
    virtual void beep() {}
    virtual void entryError(const std::string & /*message*/, bool /*beep*/) {}
    virtual void focusNextControl() {}
};

// Every stored property, in the order a window description applies them.
struct NumberEditSettings {
    bool forceLimitedDecimals = false;
    bool allowNegativeNumber = true;
    bool readOnly = false;
    bool autoSelect = true;
    Alignment alignment = Alignment::RightJustify;
    bool actOnEnter = false;
    bool beepOnError = true;
    NumericFormat numericFormat = NumericFormat::Comma;
    int decimalFigures = 2;
    std::string currencySign = "$";
    char thousandSeparator = ',';
    char decimalSeparator = '.';
    bool roundNumber = false;
    bool parenthesisForMinus = false;
    Rgb positiveColor{0, 0, 0};
    Rgb negativeColor = kNegativeRed;
    long double value = 0.0L;
    long double minimumAllowedValue = 0.0L;
    long double maximumAllowedValue = 0.0L;
    std::string outOfRangeErrorMessage = "Number out of range";
    bool showRangeError = true;
    bool lockDecimalFigures = false;
};

// The largest number a user may enter into a field, whatever its range: the largest double, as
// the calculations take their inputs. Beyond it a value such as 1E400 would reach them as
// infinity, or make a result of nothing.
inline constexpr long double kLargestEntry = 1.7976931348623157e308L;

// The strict reader of a key or a clipboard text: optional blanks and sign, digits, optionally
// "." and digits, optionally an exponent; all of it. "." and "-." read as 0; numbers beyond the
// extended range do not read.
std::optional<long double> readStrictNumber(std::string_view text);

// The text without the first `currencySign` and without every character outside `allowed`.
std::string stripToNumber(std::string_view text, std::string_view currencySign,
                          std::string_view allowed);

// The number of decimals x needs to be shown in full (at most 12 significant digits).
int fractionDigits(NumericFormat format, long double x);

class NumberEditModel {
public:
    explicit NumberEditModel(NumberEditHost &host);
    NumberEditModel(const NumberEditModel &) = delete;
    NumberEditModel &operator=(const NumberEditModel &) = delete;

    // Applies every property in the stored order, as loading a window description does.
    void load(const NumberEditSettings &settings);

    // --- Properties --------------------------------------------------------------------------
    long double value() const { return value_; }
    void setValue(long double x);
    int decimalFigures() const { return decimals_; }
    void setDecimalFigures(int n);
    long double minimumAllowedValue() const { return minimum_; }
    void setMinimumAllowedValue(long double x);
    long double maximumAllowedValue() const { return maximum_; }
    void setMaximumAllowedValue(long double x);
    NumericFormat numericFormat() const { return format_; }
    void setNumericFormat(NumericFormat format);
    const std::string &currencySign() const { return currency_; }
    void setCurrencySign(std::string sign);
    char thousandSeparator() const { return thousandSeparator_; }
    void setThousandSeparator(char c);
    char decimalSeparator() const { return decimalSeparator_; }
    void setDecimalSeparator(char c);
    bool roundNumber() const { return roundNumber_; }
    void setRoundNumber(bool on);
    bool parenthesisForMinus() const { return parenthesis_; }
    void setParenthesisForMinus(bool on);
    Rgb positiveColor() const { return positiveColor_; }
    void setPositiveColor(Rgb c);
    Rgb negativeColor() const { return negativeColor_; }
    void setNegativeColor(Rgb c);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);

    bool actOnEnter = false;
    bool beepOnError = true;
    bool showRangeError = true;
    bool lockDecimalFigures = false;
    bool forceLimitedDecimals = false;
    bool allowNegativeNumber = true;
    bool readOnly = false;
    bool autoSelect = true;
    std::string outOfRangeErrorMessage = "Number out of range";

    // --- What the widget shows -------------------------------------------------------------------
    const std::string &text() const { return text_; }
    int selectionStart() const { return selStart_; }
    int selectionLength() const { return selLength_; }
    int caret() const { return selStart_; }
    Rgb fontColor() const { return fontColor_; }
    bool editing() const { return editing_; }

    // The widget's own caret movements and selections (arrows, mouse), before an event.
    void setSelection(int start, int length);

    bool isInRange(long double x) const;
    // What a user may enter, typed or pasted: a number in range, and in a field that takes
    // entries (not read-only) no larger in magnitude than kLargestEntry.
    bool isEntryInRange(long double x) const;
    std::string plainText(long double x) const;
    std::string formatNumber(long double x) const;
    std::string signPrefix() const;
    std::string suffix() const;

    // --- Events ----------------------------------------------------------------------------------
    void focusEntry();
    void focusExit();
    // A character key (8 is Backspace, 13 is Enter). Applies the key filter and, unless the key
    // is discarded, inserts it (or deletes, for Backspace) as the edit field would.
    void characterKey(char key);
    // The Delete key: steps over a separator in front of the caret, then deletes.
    void deleteKey();
    // A text written into the field by the program (or any edit made outside the key filter).
    void setText(std::string text);
    // Clipboard requests: each returns the text for the clipboard, if it is to change.
    std::string copyText() const;
    std::optional<std::string> cut();
    void paste(std::string_view clipboard);

private:
    class Guard;

    template <class Work>
    void afterHandler(void (NumberEditHost::*handler)(), Work work);
    // Raises the floating-point error of a value the field cannot show: an infinity or NaN, or
    // in nfPercent one whose hundredfold overflows.
    void checkShowable(long double x) const;
    void enterEditing();
    void render();
    void applyFormat();
    void roundToFigures();
    void applyColorRule();
    void applyParenthesisRule();
    void writeText(std::string text);
    void textChanged();
    void parseGeneral();
    void parseEdit();
    void editText(std::string text, int caret);
    void placeCaret(int position);
    void toggleSign();
    bool caretInDecimals() const;
    int length() const { return static_cast<int>(text_.size()); }
    int suffixLength() const { return static_cast<int>(suffix().size()); }
    int beforeDecimalSeparator() const;

    NumberEditHost &host_;

    long double value_ = 0.0L;
    int decimals_ = 2;
    long double minimum_ = 0.0L;
    long double maximum_ = 0.0L;
    NumericFormat format_ = NumericFormat::Comma;
    std::string currency_ = "$";
    char thousandSeparator_ = ',';
    char decimalSeparator_ = '.';
    bool roundNumber_ = false;
    bool parenthesis_ = false;
    Rgb positiveColor_{0, 0, 0};
    Rgb negativeColor_ = kNegativeRed;
    Alignment alignment_ = Alignment::RightJustify;
    Rgb fontColor_{0, 0, 0};

    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool editing_ = false;

    // The configured decimal figures, which editing may widen: the parser and the keys measure
    // the decimals shown against it, so it follows DecimalFigures while the field is not being
    // edited (a program's text is parsed then too).
    int savedDecimals_ = 2;
    std::string savedCurrency_;
    bool savedParenthesis_ = false;
    std::string textBeforeKey_;
    bool backspacePressed_ = false;
    bool caretStep_ = false;
    bool wholeTextSelected_ = false;
    // Set when a decimal point was refused in a field without decimals: the text it left, while
    // the digits that follow are refused too.
    std::optional<std::string> droppedFractionText_;

    bool updating_ = false;
    bool rendering_ = false;
    bool assigningValue_ = false;
    bool formattingCurrency_ = false;
    bool loading_ = false;
};

// The read-only field a calculation writes a result into, with `decimals` decimal figures.
NumberEditSettings resultFieldSettings(int decimals);

// What a field with these settings shows once the program has written `text` into it, or
// assigned it `value`: the field reads the number back and shows it in its own format.
std::string fieldShowsText(const NumberEditSettings &field, std::string text);
std::string fieldShowsValue(const NumberEditSettings &field, long double value);

} // namespace kelvara
