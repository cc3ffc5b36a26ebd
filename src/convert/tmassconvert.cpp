/*
 * Builds the mass conversion window, starting on ounce to gram, and connects its group-click and
 * key handlers to the shared conversion code.
 */
#include "convert/tmassconvert.h"

namespace kelvara {

// The starting units are found by name in massUnits(). The fixed border makes 367 by 246 the
// client size, and the output only shows results.
TMassConvert::TMassConvert(QWidget *parent)
    : ConversionWindow({.name = "MassConvert",
                        .caption = QStringLiteral(" Mass Conversions"),
                        .size = QSize(367, 246), // client
                        .border = Border::Fixed,
                        .designedPosition = std::nullopt,
                        .units = massUnits(),
                        .inputName = "MassInput",
                        .outputName = "MassOutput",
                        .outputEnabled = false,
                        .fromIndex = unitIndex(massUnits(), "Ounce (oz)"),
                        .toIndex = unitIndex(massUnits(), "Gram")},
                       parent)
    , MassInput(inputField())
    , MassOutput(outputField())
{
    // No extra click bindings, so only the handlers given to bindHandlers convert.
    bindHandlers(this, &TMassConvert::InputGroupClick, &TMassConvert::MassInputKeyUp);
}

void TMassConvert::InputGroupClick()
{
    convert();
}

// convertOnConfirm gets the key code and chooses whether to convert.
void TMassConvert::MassInputKeyUp(int key)
{
    convertOnConfirm(key);
}

} // namespace kelvara
