/*
 * Builds the pressure conversion window, starting on PSI to kPa, and connects its group-click and
 * key handlers to the shared conversion code.
 */
#include "convert/tpressureconvert.h"

namespace kelvara {

// With a sizeable border, 425 by 300 is the outer frame, and (215, 125) is where its outer
// top-left corner goes. The output is enabled, so the user can type there until the next
// conversion rewrites it.
TPressureConvert::TPressureConvert(QWidget *parent)
    : ConversionWindow({.name = "PressureConvert",
                        .caption = QStringLiteral("Pressure Conversions"),
                        .size = QSize(425, 300), // outer
                        .border = Border::Sizeable,
                        .designedPosition = QPoint(215, 125),
                        .units = pressureUnits(),
                        .inputName = "PressureInput",
                        .outputName = "PressureOutput",
                        .outputEnabled = true,
                        .fromIndex = unitIndex(pressureUnits(), "PSI"),
                        .toIndex = unitIndex(pressureUnits(), "kPA")},
                       parent)
    , PressureInput(inputField())
    , PressureOutput(outputField())
{
    // Only the group click and the key handler convert; a click on either field adds nothing.
    bindHandlers(this, &TPressureConvert::InputGroupClick, &TPressureConvert::PressureInputKeyUp);
}

void TPressureConvert::InputGroupClick()
{
    convert();
}

// convertOnConfirm gets the key code and chooses whether to convert.
void TPressureConvert::PressureInputKeyUp(int key)
{
    convertOnConfirm(key);
}

} // namespace kelvara
