#pragma once
// Linear Conversions: millimetre, metre, inch and foot, through the millimetre.

#include "convert/conversionwindow.h"

namespace kelvara {

class TLinConvert : public ConversionWindow {
    Q_OBJECT

public:
    explicit TLinConvert(QWidget *parent = nullptr)
        : ConversionWindow(ConversionKind::Length, parent)
    {
    }
};

} // namespace kelvara
