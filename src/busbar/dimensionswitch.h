#pragma once
// The Metric switch of the busbar windows: each dimension field is relabelled for the unit now
// chosen, its stored value converted (not its display, so switching back returns the same
// numbers) and its decimals set.

#include <QString>

#include <initializer_list>

class QLabel;

namespace kelvara {

class TNumberEdit;

struct DimensionField {
    QLabel *label;
    TNumberEdit *field;
    QString metricCaption;
    QString imperialCaption;
    long double toMetric;   // factor from the imperial unit to the metric one
    long double toImperial; // and back
    int metricDecimals;
    int imperialDecimals;
};

// Field by field, in order: caption, value through the value setter, decimals.
void switchDimensionUnits(std::initializer_list<DimensionField> fields, bool metric);

} // namespace kelvara
