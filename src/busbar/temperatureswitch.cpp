#include "busbar/temperatureswitch.h"

#include "busbar/busbarmodel.h"
#include "numedit/tnumberedit.h"
#include "ui/calculatorwindow.h"

#include <QLabel>

namespace kelvara {

long double working_ambient(TNumberEdit &field, bool celsius)
{
    const AmbientScale scale = ambientScale(celsius);
    if (field.Value() < scale.lowestUsed)
        field.setValue(scale.lowestUsed);
    return celsius ? field.Value() : celsiusFromFahrenheit(field.Value());
}

void switchTemperatureUnit(QLabel &label, TNumberEdit &field, bool celsius)
{
    setCaption(&label, celsius ? QStringLiteral("Ambient Temp (C)")
                               : QStringLiteral("Ambient Temp (F)"));
    field.setMaximumAllowedValue(ambientScale(celsius).maximum);
    field.setValue(celsius ? celsiusFromFahrenheit(field.Value())
                           : fahrenheitFromCelsius(field.Value()));
}

} // namespace kelvara
