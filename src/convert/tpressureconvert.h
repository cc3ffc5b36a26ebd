#pragma once
// Pressure Conversions (shown modal, at its designed place): bar, inch mercury, kPa, mm Hg
// and PSI, through the bar. The output is a tab stop the user can type into; the next conversion
// overwrites it.

#include "convert/conversionwindow.h"

namespace kelvara {

class TPressureConvert : public ConversionWindow {
    Q_OBJECT

public:
    explicit TPressureConvert(QWidget *parent = nullptr)
        : ConversionWindow(ConversionKind::Pressure, parent)
    {
    }
};

} // namespace kelvara
