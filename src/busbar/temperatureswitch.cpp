#include "busbar/temperatureswitch.h"

#include "busbar/busbarmodel.h"
#include "numedit/tnumberedit.h"
#include "ui/calculatorwindow.h"

#include <QLabel>

namespace kelvara {

void showRaisedAmbient(TNumberEdit &field, std::optional<long double> raised)
{
    if (raised)
        field.setValue(*raised);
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
