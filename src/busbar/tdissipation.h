#pragma once
// Busbar Dissipation: the power dissipated in a rectangular aluminium and copper bar of a given
// width, thickness and length carrying a current, with a warning when the current exceeds the
// bar's rating at the ambient temperature.
//
// Inputs → calculate_dissipation → calculateBusbarDissipation (busbar/busbarmodel.h) →
// showResults (busbar/busbarrunwindow.h) → AlDissipation, CuDissipation. Releasing Enter or Tab in an input or on the Exit button
// recalculates, so tabbing from the current to Exit brings the results back.

#include "busbar/busbarrunwindow.h"
#include "item/calculators.h"

namespace kelvara {

class TDissipation : public BusbarRunWindow {
    Q_OBJECT

public:
    explicit TDissipation(QWidget *parent = nullptr);

    void calculate_dissipation();
    void calculate() override { calculate_dissipation(); }

protected:
    const char *jobCommand() const override { return kBusbarDissipation.command.data(); }

private:
    void connectEvents();

    void Button1KeyUp(int key);
};

} // namespace kelvara
