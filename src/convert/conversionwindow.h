#pragma once
// The six conversion windows are one design: an input field over the "From" unit list
// (InputGroup) and an output field over the "To" unit list (OutputGroup), no labels. A window
// is built from its row of the table in conversionwindows.cpp.
//
// Input Value and the two chosen indices → convert → calculateConversion
// (convert/conversionmodel.h) → the output field's Value, shown with the table's output
// decimals. A unit chosen in either list, focus entry and exit of the input field and Enter or
// Tab released in it convert; typing alone does not. Showing a window for the first time puts the focus into its input, which converts.

#include "convert/conversionwindows.h"
#include "ui/calculatorwindow.h"

namespace kelvara {

class RadioGroup;

class ConversionWindow : public CalculatorWindow {
    Q_OBJECT

public:
    // The window's one calculation: from the input's Value and the two chosen units into the
    // output's Value. Raises "Floating point overflow" when the value in the base unit is too
    // large; the output then keeps its number.
    void convert();

    ResultSheet resultSheet() const override;
    JobItem jobItem() const override;
    void openJobItem(const JobItem &item) override;

protected:
    ConversionWindow(ConversionKind kind, QWidget *parent);
    // A result field that cannot be edited keeps the new palette's text colour.
    void paletteChanged() override;

private:
    explicit ConversionWindow(const ConversionWindowDescription &description, QWidget *parent);

    void createControls(const ConversionWindowDescription &description);
    void keepResultTextColour();
    void connectEvents(const ConversionWindowDescription &description);

    // One click handler and one key-release handler serve the six windows. The volume window
    // calls its click handler VolumeOutputClick; the key-release handlers are named after the
    // windows' inputs (LinInputKeyUp, ..., VolumeInputKeyDown, bound to the release all the same).
    void InputGroupClick();
    // The input's and the output's accessible names say the units chosen for them:
    // "Input value (mm)". They follow the choices.
    void nameUnits();
    void InputKeyUp(int key);

    const UnitTable &units_;
    const char *title_; // the sheet's title, the window's caption
    std::string quantity_; // as kelvara-calc's convert names it
    TNumberEdit *input_ = nullptr;
    TNumberEdit *output_ = nullptr;
    RadioGroup *InputGroup = nullptr;
    RadioGroup *OutputGroup = nullptr;
};

} // namespace kelvara
