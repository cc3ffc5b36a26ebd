/*
 * For each field in the order given, picks the caption, conversion factor and decimals by
 * `metric`. It multiplies the stored value by that factor, so a value of 2 with a factor of 0.5
 * becomes 1.
 */
#include "busbar/dimensionswitch.h"

#include "numedit/tnumberedit.h"
#include "ui/calculatorwindow.h"

namespace kelvara {

void switchDimensionUnits(std::initializer_list<DimensionField> fields, bool metric,
                          int captionWidth)
{
    for (const DimensionField &d : fields) {
        setCaption(d.label, QString::fromLatin1(metric ? d.metricCaption : d.imperialCaption)
                                .leftJustified(captionWidth));
        d.field->setValue(d.field->Value() * (metric ? d.toMetric : d.toImperial));
        d.field->setDecimalFigures(metric ? d.metricDecimals : d.imperialDecimals);
    }
}

} // namespace kelvara
