#pragma once
// Linear Conversions: millimetre, metre, inch and foot, through the millimetre.

#include "convert/conversionwindow.h"

namespace kelvara {

class TLinConvert : public ConversionWindow {
    Q_OBJECT

public:
    explicit TLinConvert(QWidget *parent = nullptr);

    TNumberEdit *LinInput = nullptr;
    TNumberEdit *LinOutput = nullptr;

    void InputGroupClick();
    void LinInputKeyUp(int key);
};

} // namespace kelvara
