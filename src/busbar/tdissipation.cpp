/*
 * Turns the shared busbar run window into a power-dissipation calculator. The base class builds
 * the inputs and result boxes. This class connects key releases, on every input and on the Exit
 * button, to one recalculation through calculateBusbarDissipation.
 */
#include "busbar/tdissipation.h"

#include "platform/guard.h"
#include "platform/keyevents.h"
#include "ui/controlevents.h"

#include <QPushButton>

namespace kelvara {

TDissipation::TDissipation(QWidget *parent)
    : BusbarRunWindow({.kind = BusbarRunKind::Dissipation,
                       .clientSize = QSize(630, 350),
                       .border = Border::Fixed,
                       .pictureArea = QRect(8, 8, 233, 201),
                       .resultFieldDecimals = kDissipationFieldDecimals,
                       .aluminiumHint = QStringLiteral("Power dissipated in Aluminium Busbar"),
                       .copperHint = QStringLiteral("Power Dissipated in Copper Busbar")},
                      parent)
{
    setObjectName(QStringLiteral("Dissipation"));
    connectEvents();
}

void TDissipation::connectEvents()
{
    for (TNumberEdit *input : inputs())
        connect(input, &TNumberEdit::keyReleased, this, guard(this, &TDissipation::Button1KeyUp));
    // The Exit button handles key release the same way the inputs do, through Button1KeyUp, so a
    // confirming key released on it also recalculates.
    onKeyRelease(exitButton(), this, [this](int key) { Button1KeyUp(key); });
}

void TDissipation::calculate_dissipation()
{
    showResults(calculateBusbarDissipation(fields()));
}

void TDissipation::Button1KeyUp(int key)
{
    if (confirmsEntry(key))
        calculate_dissipation();
}

} // namespace kelvara
