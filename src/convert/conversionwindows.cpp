/*
 * Holds one description for each of the six conversion windows in a static table, built on the
 * first call and handed out by reference. Each window reads its caption, size, border, unit table,
 * field names, starting units and click behaviour from its row instead of from code of its own.
 * The table is indexed by the ConversionKind value, so its rows must stay in the enumerators'
 * order.
 */
#include "convert/conversionwindows.h"

#include "convert/conversionmodel.h"
#include "convert/conversionsheet.h"

#include <array>

namespace kelvara {

// Returns a reference into a function-local static array, so the reference lasts for the rest of
// the program. The first call builds every row. Only the volume row converts on a click on both
// fields, and the area row on its input alone. The torque and pressure rows take typing in the
// output.
const ConversionWindowDescription &conversionWindowDescription(ConversionKind kind)
{
    using Border = CalculatorWindow::Border;
    // In the order of ConversionKind.
    static const std::array<ConversionWindowDescription, 6> windows{{
        {.name = "LinConvert",
         .caption = kLengthConversionTitle,
         .size = {343, 238},
         .border = Border::Fixed,
         .designedPosition = std::nullopt,
         .units = lengthUnits(),
         .inputName = "LinInput",
         .outputName = "LinOutput",
         .fromUnit = "Inch",
         .toUnit = "Millimeter"},
        {.name = "AreaConvert",
         .caption = kAreaConversionTitle,
         .size = {375, 254},
         .border = Border::Fixed,
         .designedPosition = std::nullopt,
         .units = areaUnits(),
         .inputName = "AreaInput",
         .outputName = "AreaOutput",
         .fromUnit = "Square Inch",
         .toUnit = "Square Millimeter",
         .inputClickConverts = true},
        {.name = "VolConvert",
         .caption = kVolumeConversionTitle,
         .size = {367, 279},
         .border = Border::Fixed,
         .designedPosition = std::nullopt,
         .units = volumeUnits(),
         .inputName = "VolumeInput",
         .outputName = "VolumeOutput",
         .fromUnit = "Cubic Inch",
         .toUnit = "Cubic Centimeter",
         .inputClickConverts = true,
         .outputClickConverts = true},
        {.name = "MassConvert",
         .caption = kMassConversionTitle,
         .size = {367, 246},
         .border = Border::Fixed,
         .designedPosition = std::nullopt,
         .units = massUnits(),
         .inputName = "MassInput",
         .outputName = "MassOutput",
         .fromUnit = "Ounce (oz)",
         .toUnit = "Gram"},
        {.name = "TorqueConvert",
         .caption = kTorqueConversionTitle,
         .size = {426, 292},
         .border = Border::Sizeable,
         .designedPosition = std::nullopt,
         .units = torqueUnits(),
         .inputName = "TorqueInput",
         .outputName = "TorqueOutput",
         .fromUnit = "Newton Meter",
         .toUnit = "pound-force inch",
         .outputEnabled = true},
        {.name = "PressureConvert",
         .caption = kPressureConversionTitle,
         .size = {425, 300},
         .border = Border::Sizeable,
         .designedPosition = QPoint(215, 125),
         .units = pressureUnits(),
         .inputName = "PressureInput",
         .outputName = "PressureOutput",
         .fromUnit = "PSI",
         .toUnit = "kPA",
         .outputEnabled = true},
    }};
    // at() throws std::out_of_range for a kind cast from an integer past the six rows, such as 6,
    // and does not read beyond the array.
    return windows.at(static_cast<std::size_t>(kind));
}

} // namespace kelvara
