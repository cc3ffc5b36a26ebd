#pragma once
// The six conversion windows are one design that differs only in data. Each window class
// (tlinconvert.h and its five siblings) names its row of the table in conversionwindows.cpp:
// caption, size, border and place, unit table, field names, the units chosen at first, whether
// the output takes typing, and which fields convert on a click.

#include "ui/calculatorwindow.h"

#include <QPoint>
#include <QSize>

#include <optional>

namespace kelvara {

struct UnitTable;

enum class ConversionKind { Length, Area, Volume, Mass, Torque, Pressure };

struct ConversionWindowDescription {
    const char *name; // the instance name
    const char *caption;
    // Fixed: the client size; Sizeable: the outer size, frame and caption included.
    QSize size;
    CalculatorWindow::Border border;
    std::optional<QPoint> designedPosition; // the outer top-left corner; centred without one
    const UnitTable &units;
    const char *inputName;
    const char *outputName;
    const char *fromUnit; // the units chosen when the window is created
    const char *toUnit;
    // An enabled output is a tab stop the user can type into, until the next conversion;
    // a disabled one only shows results.
    bool outputEnabled = false;
    // Besides a unit chosen and the input's focus entry and exit, a click on these converts.
    bool inputClickConverts = false;
    bool outputClickConverts = false;
};

const ConversionWindowDescription &conversionWindowDescription(ConversionKind kind);

} // namespace kelvara
