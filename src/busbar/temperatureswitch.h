#pragma once
// The ambient temperature of the three busbar windows: its Celsius/Fahrenheit switch and the
// reading of the field for a calculation.

class QLabel;

namespace kelvara {

class TNumberEdit;

// The ambient temperature in °C from `field`; a value below the lowest temperature the ratings
// use (30 °C, or 86 °F) is first raised to it in the field itself.
long double working_ambient(TNumberEdit &field, bool celsius);

// Switches `label` and `field` to the unit now chosen: caption, maximum (90 °C or 194 °F, set
// before the value), then the value converted. A converted value outside the range is refused
// by the field, which keeps its old number.
void switchTemperatureUnit(QLabel &label, TNumberEdit &field, bool celsius);

} // namespace kelvara
