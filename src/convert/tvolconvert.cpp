/*
 * Builds the volume conversion window, starting on cubic inch to cubic centimetre, and sends every
 * click that converts to one handler.
 */
#include "convert/tvolconvert.h"

namespace kelvara {

// The fixed border makes 367 by 279 the client size, and the output is disabled, so it only shows
// results.
TVolConvert::TVolConvert(QWidget *parent)
    : ConversionWindow({.name = "VolConvert",
                        .caption = QStringLiteral(" Volume Conversions"),
                        .size = QSize(367, 279), // client
                        .border = Border::Fixed,
                        .designedPosition = std::nullopt,
                        .units = volumeUnits(),
                        .inputName = "VolumeInput",
                        .outputName = "VolumeOutput",
                        .outputEnabled = false,
                        .fromIndex = unitIndex(volumeUnits(), "Cubic Inch"),
                        .toIndex = unitIndex(volumeUnits(), "Cubic Centimeter")},
                       parent)
    , VolumeInput(inputField())
    , VolumeOutput(outputField())
{
    // The click handler also serves as the group-click handler given to bindHandlers.
    bindHandlers(this, &TVolConvert::VolumeOutputClick, &TVolConvert::VolumeInputKeyDown);
    bindClick(VolumeInput, this, &TVolConvert::VolumeOutputClick);
    // The output is bound too, but while it is disabled it receives no clicks, so in practice only
    // the input click converts.
    bindClick(VolumeOutput, this, &TVolConvert::VolumeOutputClick);
}

void TVolConvert::VolumeOutputClick()
{
    convert();
}

// Passes the key code to convertOnConfirm, as the other windows' key handlers do.
void TVolConvert::VolumeInputKeyDown(int key)
{
    convertOnConfirm(key);
}

} // namespace kelvara
