/*
 * Builds the torque conversion window, starting on newton metre to pound-force inch, and connects
 * its group-click and key handlers to the shared conversion code.
 */
#include "convert/ttorqueconvert.h"

namespace kelvara {

// The border is sizeable, so 426 by 292 is the outer size, and with no designed position the
// window is centred. The output is enabled and takes typing until the next conversion.
TTorqueConvert::TTorqueConvert(QWidget *parent)
    : ConversionWindow({.name = "TorqueConvert",
                        .caption = QStringLiteral("Torque Conversions"),
                        .size = QSize(426, 292), // outer
                        .border = Border::Sizeable,
                        .designedPosition = std::nullopt,
                        .units = torqueUnits(),
                        .inputName = "TorqueInput",
                        .outputName = "TorqueOutput",
                        .outputEnabled = true,
                        .fromIndex = unitIndex(torqueUnits(), "Newton Meter"),
                        .toIndex = unitIndex(torqueUnits(), "pound-force inch")},
                       parent)
    , TorqueInput(inputField())
    , TorqueOutput(outputField())
{
    // No click on a field is bound, so only these two handlers convert.
    bindHandlers(this, &TTorqueConvert::InputGroupClick, &TTorqueConvert::TorqueInputKeyUp);
}

void TTorqueConvert::InputGroupClick()
{
    convert();
}

// Hands the key code to convertOnConfirm, which chooses whether it converts.
void TTorqueConvert::TorqueInputKeyUp(int key)
{
    convertOnConfirm(key);
}

} // namespace kelvara
