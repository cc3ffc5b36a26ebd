#pragma once
// Mass Conversions: gram, kilogram, ounce and pound, through the gram.

#include "convert/conversionwindow.h"

namespace kelvara {

class TMassConvert : public ConversionWindow {
    Q_OBJECT

public:
    explicit TMassConvert(QWidget *parent = nullptr)
        : ConversionWindow(ConversionKind::Mass, parent)
    {
    }
};

} // namespace kelvara
