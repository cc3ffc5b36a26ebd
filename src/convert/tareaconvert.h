#pragma once
// Area Conversions: square millimetre, metre, inch and foot, through the square millimetre.
// A click on the input converts as well.

#include "convert/conversionwindow.h"

namespace kelvara {

class TAreaConvert : public ConversionWindow {
    Q_OBJECT

public:
    explicit TAreaConvert(QWidget *parent = nullptr)
        : ConversionWindow(ConversionKind::Area, parent)
    {
    }
};

} // namespace kelvara
