#pragma once
// The Metric switch of the busbar windows: each dimension field is relabelled for the unit now
// chosen, its caption padded with blanks to the window's width, its stored value converted (not
// its display, so switching back returns the same numbers) and its decimals set.

#include <initializer_list>

class QLabel;

namespace kelvara {

class TNumberEdit;

struct DimensionField {
    QLabel *label;
    TNumberEdit *field;
    const char *metricCaption;
    const char *imperialCaption;
    long double toMetric;   // factor from the imperial unit to the metric one
    long double toImperial; // and back
    int metricDecimals;
    int imperialDecimals;
};

// Field by field, in order: caption (padded to `captionWidth` characters), value through the
// value setter, decimals.
void switchDimensionUnits(std::initializer_list<DimensionField> fields, bool metric,
                          int captionWidth);

} // namespace kelvara
