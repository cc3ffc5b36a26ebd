#pragma once
// Busbar Calculated Voltage Drop: the voltage drop along a run of rectangular aluminium and
// copper bar for a single bar, a single-phase circuit or a three-phase circuit, with a warning
// when the current exceeds the bar's rating at the ambient temperature.
//
// Inputs and circuit choice → calculate_vdrop → calculateBusbarVoltageDrop
// (busbar/busbarmodel.h) → showResults (busbar/busbarrunwindow.h) → AlDissipation,
// CuDissipation. Releasing Enter or Tab in an input, or choosing
// another circuit, recalculates; the Exit button takes no part, so tabbing from the current to
// Exit leaves the results as they are.

#include "busbar/busbarrunwindow.h"
#include "item/calculators.h"

class QRadioButton;

namespace kelvara {

class TbbVoltDrop : public BusbarRunWindow {
    Q_OBJECT

public:
    BusbarSheetInputs sheetInputs() const override;

    explicit TbbVoltDrop(QWidget *parent = nullptr);

    void calculate_vdrop();
    void calculate() override { calculate_vdrop(); }

    JobItem jobItem() const override;
    void openJobItem(const JobItem &item) override;

protected:
    const char *jobCommand() const override { return kBusbarVoltageDrop.command.data(); }

private:
    void createControls();
    void connectEvents();

    Circuit circuit() const;
    // The checked circuit button is the group's one tab stop.
    void updateCircuitTabStop();

    void edit1KeyUp(int key);
    void ThreePhaseClick();

    QRadioButton *SingleBar = nullptr;
    QRadioButton *SinglePhase = nullptr;
    QRadioButton *ThreePhase = nullptr;
};

} // namespace kelvara
