/*
 * Shared helpers for the busbar windows' ambient box. One writes back an ambient the calculation
 * raised, and the other swaps the caption, maximum and value for a new temperature unit.
 */
#include "busbar/temperatureswitch.h"

#include "busbar/busbarmodel.h"
#include "busbar/busbarsheet.h"
#include "numedit/tnumberedit.h"
#include "ui/calculatorwindow.h"

#include <QLabel>

namespace kelvara {

void showRaisedAmbient(TNumberEdit &field, std::optional<long double> raised)
{
    // An empty optional means the ambient was kept, so the box is left untouched.
    if (raised)
        field.setValue(*raised);
}

void switchTemperatureUnit(QLabel &label, TNumberEdit &field, bool celsius)
{
    setCaption(&label, QString::fromLatin1(celsius ? kBusbarAmbientCelsiusCaption
                                                   : kBusbarAmbientFahrenheitCaption));
    // The maximum is set before the value so the converted number is checked against the new
    // unit's range.
    field.setMaximumAllowedValue(ambientScale(celsius).maximum);
    field.setValue(celsius ? celsiusFromFahrenheit(field.Value())
                           : fahrenheitFromCelsius(field.Value()));
}

} // namespace kelvara
