#pragma once
// Torque Conversions (shown modal): dyne centimetre, kilogram-force metre, newton metre,
// ounce-force inch, pound-force inch and pound-force foot, through the newton metre. The output
// is a tab stop the user can type into; the next conversion overwrites it.

#include "convert/conversionwindow.h"

namespace kelvara {

class TTorqueConvert : public ConversionWindow {
    Q_OBJECT

public:
    explicit TTorqueConvert(QWidget *parent = nullptr)
        : ConversionWindow(ConversionKind::Torque, parent)
    {
    }
};

} // namespace kelvara
