#pragma once
// Power Factor Correction: the capacitor kVAR that corrects an induction motor's power factor,
// by one of two methods chosen with Method1 / Method2; only the chosen method's group is enabled.
//
// Method 1: magcurrent, suppvolt → magcurrentExit → calculateMethod1 → KVAR_1.
// Method 2: motor_rate, motor_eff, motor_pf → motor_rateExit → calculateMethod2
// (powerfactor/powerfactormodel.h) → KVAR_2. Calc_KVAR gives method 2's number alone. A method recalculates when one of its fields loses
// the focus, and when Enter or Tab is released in magcurrent, suppvolt or motor_pf. Results are
// written by the result text rule (4 significant digits, 1 decimal); a failed calculation leaves
// its panel as it was.

#include "core/real48.h"
#include "ui/calculatorwindow.h"
#include "ui/resultlabel.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace kelvara {

class TPowerFactor : public CalculatorWindow {
    Q_OBJECT

public:
    explicit TPowerFactor(QWidget *parent = nullptr);

    Real48 Calc_KVAR(Real48 P, Real48 E, Real48 F);

    ResultSheet resultSheet() const override;
    // The chosen method's item: pf-method1 or pf-method2.
    JobItem jobItem() const override;
    void openJobItem(const JobItem &item) override;

protected:
    // Closing takes the focus from the field that has it, whose focus exit recalculates.
    void closeEvent(QCloseEvent *event) override;
    // The fields' and the memo's backgrounds from the new palette.
    void paletteChanged() override;

private:
    void createControls();
    void createMethod1Group();
    void createMethod2Group();
    void connectEvents();

    // Enables method 1's group or method 2's and gives the enabled fields the window background.
    void enableMethod(int method);

    void magcurrentExit();
    void suppvoltKeyUp(int key);
    void motor_rateExit();
    void motor_pfKeyUp(int key);
    void method1Click();
    void method2Click();
    void ExitClick();

    QGroupBox *GroupBox1 = nullptr;
    TNumberEdit *magcurrent = nullptr;
    TNumberEdit *suppvolt = nullptr;
    ResultLabel *KVAR_1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    TNumberEdit *motor_rate = nullptr;
    TNumberEdit *motor_eff = nullptr;
    TNumberEdit *motor_pf = nullptr;
    ResultLabel *KVAR_2 = nullptr;
    QRadioButton *Method1 = nullptr;
    QRadioButton *Method2 = nullptr;
    QPushButton *Exit = nullptr;
};

} // namespace kelvara
