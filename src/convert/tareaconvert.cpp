/*
 * Builds the area conversion window from its own list of settings and hands its group-click and
 * key handlers to the shared conversion code. A click on the input is bound to the same
 * conversion.
 */
#include "convert/tareaconvert.h"

namespace kelvara {

// The starting units are looked up by name in areaUnits(). The fixed border makes 375 by 254 the
// client size, and the disabled output only shows results.
TAreaConvert::TAreaConvert(QWidget *parent)
    : ConversionWindow({.name = "AreaConvert",
                        .caption = QStringLiteral(" Area Conversions"),
                        .size = QSize(375, 254), // client
                        .border = Border::Fixed,
                        .designedPosition = std::nullopt,
                        .units = areaUnits(),
                        .inputName = "AreaInput",
                        .outputName = "AreaOutput",
                        .outputEnabled = false,
                        .fromIndex = unitIndex(areaUnits(), "Square Inch"),
                        .toIndex = unitIndex(areaUnits(), "Square Millimeter")},
                       parent)
    , AreaInput(inputField())
    , AreaOutput(outputField())
{
    bindHandlers(this, &TAreaConvert::InputGroupClick, &TAreaConvert::AreaInputKeyUp);
    // Unlike the length and mass windows, a click on the input converts as well.
    bindClick(AreaInput, this, &TAreaConvert::InputGroupClick);
}

void TAreaConvert::InputGroupClick()
{
    convert();
}

// Passes the released key's code on, and convertOnConfirm chooses whether it converts.
void TAreaConvert::AreaInputKeyUp(int key)
{
    convertOnConfirm(key);
}

} // namespace kelvara
