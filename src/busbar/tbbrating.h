#pragma once
// Busbar Rating: the current rating of a rectangular aluminium and copper bar of a given width
// and thickness at an ambient temperature, in metric or imperial units, Celsius or Fahrenheit.
//
// Inputs bwidth, bThickness, bAmbTemp and the two switches → calc_rating →
// calculateBusbarRating (busbar/busbarmodel.h) → AlRating, CuRating. Editing or entering
// an input clears both results; releasing Enter or Tab in an input recalculates.

#include "busbar/busbarsheet.h"
#include "ui/calculatorwindow.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kelvara {

class TBBRating : public CalculatorWindow {
    Q_OBJECT

public:
    explicit TBBRating(QWidget *parent = nullptr);

    // Writes a bar's width and thickness as bare numbers, whatever the units shown, then rates
    // the bar.
    void applyPresets(long double width, long double thickness);

    void calc_rating();

    ResultSheet resultSheet() const override;
    JobItem jobItem() const override;
    void openJobItem(const JobItem &item) override;

protected:
    // The window opens with the focus in the width, whose entry clears the ratings: they are
    // worked out again, so that the opened window shows its bar's ratings.
    void firstControlEntered() override;

private:
    // The material of the item opened last: the window shows both, its item keeps it.
    MaterialChoice material_ = MaterialChoice::Both;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label5 = nullptr;
    TNumberEdit *bwidth = nullptr;
    TNumberEdit *bThickness = nullptr;
    TNumberEdit *bAmbTemp = nullptr;
    TNumberEdit *AlRating = nullptr;
    TNumberEdit *CuRating = nullptr;
    QCheckBox *MetricCheckBox1 = nullptr;
    QCheckBox *MetricCheckBox2 = nullptr;
    QPushButton *Exit = nullptr;

    void createControls();
    void connectEvents();

    void bwidthChange();
    void KeyUp(int key);
    void MetricCheckBox1Click();
    void MetricCheckBox2Click();
    void ExitClick();
};

} // namespace kelvara
