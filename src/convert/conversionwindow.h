#pragma once
// The six conversion windows are one design: an input field over the "From" unit list
// (InputGroup) and an output field over the "To" unit list (OutputGroup), no labels. Each
// window class names its fields and handlers and passes its description and unit table here.
//
// Input Value and the two chosen indices → convert → calculateConversion
// (convert/conversionmodel.h) → the output field's Value, shown with the table's output decimals. A unit chosen in either list,
// focus entry and exit of the input field and Enter or Tab released in it convert; typing alone
// does not. Showing a window for the first time puts the focus into its input, which converts.

#include "convert/conversionmodel.h"
#include "platform/guard.h"
#include "ui/calculatorwindow.h"
#include "ui/controlevents.h"
#include "ui/radiogroup.h"

#include <optional>

namespace kelvara {

struct ConversionWindowDescription {
    const char *name; // the instance name
    QString caption;
    // Fixed: the client size; Sizeable: the outer size, frame and caption included.
    QSize size;
    CalculatorWindow::Border border;
    std::optional<QPoint> designedPosition; // the outer top-left corner; centred without one
    const UnitTable &units;
    const char *inputName;
    const char *outputName;
    // An enabled output is a tab stop the user can type into, until the next conversion;
    // a disabled one only shows results.
    bool outputEnabled;
    int fromIndex;
    int toIndex;
};

class ConversionWindow : public CalculatorWindow {
    Q_OBJECT

public:
    ConversionWindow(const ConversionWindowDescription &description, QWidget *parent);

    // The window's one calculation: from the input's Value and the two chosen units into the
    // output's Value. Raises "Floating point overflow" when the value in the base unit is too
    // large; the output then keeps its number.
    void convert();

    const UnitTable &units() const { return units_; }
    TNumberEdit *inputField() const { return input_; }
    TNumberEdit *outputField() const { return output_; }

    RadioGroup *InputGroup = nullptr;
    RadioGroup *OutputGroup = nullptr;

    // The client area a classic sizeable frame (4-pixel borders, 19-pixel caption) leaves inside
    // an outer size.
    static QSize clientSizeWithin(QSize outer);

protected:
    // Binds a window's handlers: `click` to a unit chosen in either list and to the input's
    // focus entry and exit, `keyUp` to a key released in the input.
    template <class Window>
    void bindHandlers(Window *self, void (Window::*click)(), void (Window::*keyUp)(int))
    {
        connect(InputGroup, &RadioGroup::choiceChanged, self, guard(self, click));
        connect(OutputGroup, &RadioGroup::choiceChanged, self, guard(self, click));
        connect(input_, &TNumberEdit::entered, self, guard(self, click));
        connect(input_, &TNumberEdit::exited, self, guard(self, click));
        connect(input_, &TNumberEdit::keyReleased, self, guard(self, keyUp));
    }

    // Binds `click` to a click on `control` as well.
    template <class Window>
    void bindClick(QWidget *control, Window *self, void (Window::*click)())
    {
        onClick(control, self, [self, click] { (self->*click)(); });
    }

    // What every key-release handler does: converts on Enter (13) or Tab (9).
    void convertOnConfirm(int key);

private:
    void createControls(const ConversionWindowDescription &description);

    const UnitTable &units_;
    TNumberEdit *input_ = nullptr;
    TNumberEdit *output_ = nullptr;
};

} // namespace kelvara
