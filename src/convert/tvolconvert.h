#pragma once
// Volume Conversions: cubic millimetre, centimetre, metre, inch and foot, through the cubic
// millimetre. A click on the input converts as well (the output is disabled and gets no clicks).

#include "convert/conversionwindow.h"

namespace kelvara {

class TVolConvert : public ConversionWindow {
    Q_OBJECT

public:
    explicit TVolConvert(QWidget *parent = nullptr)
        : ConversionWindow(ConversionKind::Volume, parent)
    {
    }
};

} // namespace kelvara
