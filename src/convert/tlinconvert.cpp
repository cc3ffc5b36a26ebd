/*
 * Builds the linear conversion window, starting on inch to millimetre, and connects its
 * group-click and key handlers to the shared conversion code.
 */
#include "convert/tlinconvert.h"

namespace kelvara {

// The starting units are found by name in lengthUnits(). The fixed border makes 343 by 238 the
// client size, and the output takes no typing.
TLinConvert::TLinConvert(QWidget *parent)
    : ConversionWindow({.name = "LinConvert",
                        .caption = QStringLiteral("Linear Conversions"),
                        .size = QSize(343, 238), // client
                        .border = Border::Fixed,
                        .designedPosition = std::nullopt,
                        .units = lengthUnits(),
                        .inputName = "LinInput",
                        .outputName = "LinOutput",
                        .outputEnabled = false,
                        .fromIndex = unitIndex(lengthUnits(), "Inch"),
                        .toIndex = unitIndex(lengthUnits(), "Millimeter")},
                       parent)
    , LinInput(inputField())
    , LinOutput(outputField())
{
    // Only the handlers given to bindHandlers convert here; no extra click on a field is bound.
    bindHandlers(this, &TLinConvert::InputGroupClick, &TLinConvert::LinInputKeyUp);
}

void TLinConvert::InputGroupClick()
{
    convert();
}

// Hands the key code to convertOnConfirm, which chooses whether it converts.
void TLinConvert::LinInputKeyUp(int key)
{
    convertOnConfirm(key);
}

} // namespace kelvara
