#include "busbar/dimensionswitch.h"

#include "numedit/tnumberedit.h"
#include "ui/calculatorwindow.h"

namespace kelvara {

void switchDimensionUnits(std::initializer_list<DimensionField> fields, bool metric)
{
    for (const DimensionField &d : fields) {
        setCaption(d.label, metric ? d.metricCaption : d.imperialCaption);
        d.field->setValue(d.field->Value() * (metric ? d.toMetric : d.toImperial));
        d.field->setDecimalFigures(metric ? d.metricDecimals : d.imperialDecimals);
    }
}

} // namespace kelvara
