#pragma once
// Copper Cable Voltage Drop: the drop in millivolts along a copper cable of a given size, length
// and current, for one cable, a single-phase or a three-phase circuit.
//
// CableSize, cablength, cabCurrent, the circuit buttons → CalculateVoltDrop → cableVoltDrop
// (cable/cablemodel.h) → VoltDrop's value setter, which shows two decimals and a negative drop in
// red. A size change, a circuit choice, focus entry into the list or an input, a click into an
// input and the release of Enter or Tab there recalculate; typing alone does not. Shown modal from
// the main menu.

#include "cable/cablemodel.h"
#include "ui/calculatorwindow.h"

class QListWidget;
class QPushButton;
class QRadioButton;

namespace kelvara {

class TCabVoltDrop : public CalculatorWindow {
    Q_OBJECT

public:
    explicit TCabVoltDrop(QWidget *parent = nullptr);

    // Fills the size list, selects size `sizeIndex` and calculates that cable's drop.
    void applyPresets(int sizeIndex);

    // Fills the size list on its first call only; leaves the selection alone.
    void InitList();
    // Raises "Range check error" when no size is selected, leaving the drop as it was.
    void CalculateVoltDrop();

    ResultSheet resultSheet() const override;
    JobItem jobItem() const override;
    void openJobItem(const JobItem &item) override;

private:
    // The circuit the buttons choose.
    Circuit circuit() const;
    void createControls();
    void connectEvents();

    void CableSizeClick();
    void CableSizeKeyUp(int key);
    void ExitButtonClick();

    QListWidget *CableSize = nullptr;
    QRadioButton *ThreePhase = nullptr;
    QRadioButton *SinglePhase = nullptr;
    QRadioButton *SingleBar = nullptr;
    QPushButton *ExitButton = nullptr;
    TNumberEdit *cablength = nullptr;
    TNumberEdit *cabCurrent = nullptr;
    TNumberEdit *VoltDrop = nullptr;
    bool listFilled_ = false;
};

} // namespace kelvara
