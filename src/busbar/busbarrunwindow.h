#pragma once
// What the dissipation and voltage-drop windows share: a run of busbar given by its width,
// thickness, length, current and ambient temperature, with the metric/imperial and
// Celsius/Fahrenheit switches, a warning line when the current exceeds a rating, and an
// aluminium and a copper result.
//
// A calculation reads the inputs → rateAndWarn (workingDimensions, working_ambient,
// busbar_ratings, currentWarnings: result backgrounds and warning line, then busbar_resistance)
// → the window's own formula → writeResults (result text rule, 4 significant digits). Editing
// an input empties both results and restores their backgrounds; the warning line stays until
// the next calculation.

#include "busbar/busbarmodel.h"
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
        QString caption;
        QSize clientSize;
        Border border;
        QRect pictureArea;
        QString resultUnit;       // the label right of each result: "Watts", "Volts"
        int resultFieldDecimals;  // decimals the result fields show
        QString aluminiumHint;
        QString copperHint;
    };

    // The window's one calculation.
    virtual void calculate() = 0;

    QLabel *Label1 = nullptr;  // width
    QLabel *Label2 = nullptr;  // thickness
    QLabel *Label3 = nullptr;  // length
    QLabel *Label4 = nullptr;  // current
    QLabel *Label5 = nullptr;  // "Aluminium"
    QLabel *Label6 = nullptr;  // "Copper"
    QLabel *Label7 = nullptr;  // unit of the aluminium result
    QLabel *Label8 = nullptr;  // unit of the copper result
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
    QFrame *Bevel1 = nullptr;
    QLabel *Image1 = nullptr;

protected:
    explicit BusbarRunWindow(const Layout &layout, QWidget *parent = nullptr);

    // The five input fields, in tab order.
    QList<TNumberEdit *> inputs() const;
    // The panel that holds every control.
    QFrame *panel() const { return panel_; }

    // Reads the bar and the current, rates the bar at the ambient temperature, shows the
    // warnings and returns the current and the bar's resistance. An invalid cross-section fails
    // before any warning is shown; a zero width or thickness fails after them.
    struct Run {
        long double current = 0.0L;    // A
        long double resistance = 0.0L; // Ω, aluminium
    };
    Run rateAndWarn();

    // Writes both results by the result text rule: 4 significant digits, `decimals` decimals.
    void writeResults(const MaterialPair &results, int decimals);

    void ddwidthChange();
    void MetricCheckBox1Click();
    void MetricCheckBox2Click();
    void Button1Click();

    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls(const Layout &layout);
    void connectEvents();

    QFrame *panel_ = nullptr;
};

// Gives a result field the red background of a warning, or its normal background again.
void setWarningBackground(QWidget *field, bool warning);

} // namespace kelvara
