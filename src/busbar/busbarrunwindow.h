#pragma once
// What the dissipation and voltage-drop windows share: a run of busbar given by its width,
// thickness, length, current and ambient temperature, with the metric/imperial and
// Celsius/Fahrenheit switches, a warning line when the current exceeds a rating, and an
// aluminium and a copper result.
//
// A calculation reads the inputs (fields) → the window's core call (calculateBusbarDissipation or
// calculateBusbarVoltageDrop) → showResults. Editing an input empties both results and restores
// their backgrounds; the warning line stays until the next calculation.

#include "busbar/busbarmodel.h"
#include "busbar/busbarsheet.h"
#include "ui/calculatorwindow.h"
#include "ui/resultlabel.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace kelvara {

class BusbarRunWindow : public CalculatorWindow {
    Q_OBJECT

public:
    // The result fields, their labels and the picture area of one window.
    struct Layout {
        BusbarRunKind kind; // the caption and the results' unit
        QSize clientSize;
        Border border;
        QRect pictureArea;
        int resultFieldDecimals;
        QString aluminiumHint;
        QString copperHint;
    };

    // Writes the bar's width, thickness and length and the current, in this order, as bare
    // numbers whatever the units shown, then calculates.
    void applyPresets(long double width, long double thickness, long double length,
                      long double current);

    // The window's one calculation.
    virtual void calculate() = 0;

    ResultSheet resultSheet() const override;
    JobItem jobItem() const override;
    void openJobItem(const JobItem &item) override;

protected:
    explicit BusbarRunWindow(const Layout &layout, QWidget *parent = nullptr);

    // The five input fields, in tab order.
    QList<TNumberEdit *> inputs() const;
    // The panel that holds every control.
    QFrame *panel() const { return panel_; }
    QPushButton *exitButton() const { return Button1; }
    // The last control of the tab order the two windows share; a window's own controls follow it.
    QWidget *lastSharedTabStop() const;

    // What the bar, current and temperature fields and the two switches hold.
    BusbarRunFields fields() const;

    // Writes a calculation's outcome in the order it came about: the raised ambient temperature,
    // the warnings (result backgrounds and warning line), then, unless the calculation failed
    // there, both results. A failure is raised after whatever came before it is shown.
    void showResults(const BusbarRunResult &result);
    // The warning line's name: its words, "No warning" while it is blank.
    void nameWarningLine();
    // The inputs as the sheet lists them; a window with a circuit choice adds it.
    virtual BusbarSheetInputs sheetInputs() const;
    // The command of the window's item; a window with a circuit choice adds it to the item.
    virtual const char *jobCommand() const = 0;

    void resizeEvent(QResizeEvent *event) override;
    // The results' backgrounds, red or not, in the colours of the new palette.
    void paletteChanged() override;

private:
    void createControls(const Layout &layout);
    void connectEvents();

    void ddwidthChange();
    void MetricCheckBox1Click();
    void MetricCheckBox2Click();
    void Button1Click();

    QFrame *panel_ = nullptr;
    BusbarRunKind kind_;
    // The material of the item opened last: the window shows both, its item keeps it.
    MaterialChoice material_ = MaterialChoice::Both;
    QLabel *Label1 = nullptr;  // width
    QLabel *Label2 = nullptr;  // thickness
    QLabel *Label3 = nullptr;  // length
    ResultLabel *Label9 = nullptr; // the warning line
    QLabel *Label10 = nullptr; // ambient temperature
    TNumberEdit *ddwidth = nullptr;
    TNumberEdit *ddthickness = nullptr;
    TNumberEdit *ddlength = nullptr;
    TNumberEdit *ddcurrent = nullptr;
    TNumberEdit *ddAmbTemp = nullptr;
    TNumberEdit *AlDissipation = nullptr;
    TNumberEdit *CuDissipation = nullptr;
    QCheckBox *MetricCheckBox1 = nullptr;
    QCheckBox *MetricCheckBox2 = nullptr;
    QPushButton *Button1 = nullptr;
};

// Gives a result field the red background of a warning, or its normal background again.
void setWarningBackground(QWidget *field, bool warning);

} // namespace kelvara
