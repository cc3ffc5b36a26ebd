#pragma once
// PVC Cable Rating: the current rating of a PVC-insulated cable from its size, the ambient
// temperature and whether it runs in free air or enclosed.
//
// CableSize, amb_temp, enviro → CalculateRating → cableRating, ratingText (cable/cablemodel.h)
// → Current_rate. Every change of a choice, and a click on the rating or its label,
// recalculates; there is no typed input. Shown modal from the main menu.

#include "ui/calculatorwindow.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kelvara {

class RadioGroup;

class TCableRating : public CalculatorWindow {
    Q_OBJECT

public:
    explicit TCableRating(QWidget *parent = nullptr);

    // Fills the size list, selects size `sizeIndex` and rates that cable.
    void applyPresets(int sizeIndex);

    // Fills the size list on its first call only; leaves the selection alone.
    void InitList();
    // Raises "Range check error" when no size is selected, leaving the rating as it was.
    void CalculateRating();

    ResultSheet resultSheet() const override;
    JobItem jobItem() const override;
    void openJobItem(const JobItem &item) override;

private:
    void createControls();
    void connectEvents();

    void CableSizeClick();
    void ExitButtonClick();

    QListWidget *CableSize = nullptr;
    RadioGroup *amb_temp = nullptr;
    RadioGroup *enviro = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Current_rate = nullptr;
    QPushButton *ExitButton = nullptr;
    bool listFilled_ = false;
};

} // namespace kelvara
