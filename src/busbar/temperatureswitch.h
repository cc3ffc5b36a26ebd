#pragma once
// The ambient temperature of the three busbar windows: its Celsius/Fahrenheit switch and the
// value a calculation raised it to.

#include <optional>

class QLabel;

namespace kelvara {

class TNumberEdit;

// Writes the value a calculation raised the ambient temperature to (the lowest the ratings use,
// 30 °C or 86 °F) into `field`, whose change empties the window's results.
void showRaisedAmbient(TNumberEdit &field, std::optional<long double> raised);

// Switches `label` and `field` to the unit now chosen: caption, maximum (90 °C or 194 °F, set
// before the value), then the value converted. A converted value outside the range is refused
// by the field, which keeps its old number.
void switchTemperatureUnit(QLabel &label, TNumberEdit &field, bool celsius);

} // namespace kelvara
