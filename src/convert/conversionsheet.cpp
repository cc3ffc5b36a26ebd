/*
 * Builds a one-input, one-result sheet: the typed value with its From unit, the converted value
 * with its To unit, and a fixed sentence saying the conversion goes through one base unit and
 * back.
 */
#include "convert/conversionsheet.h"

namespace kelvara {

ResultSheet conversionSheet(const char *title, const std::string &input,
                            const std::string &fromUnit, const std::string &output,
                            const std::string &toUnit)
{
    ResultSheet sheet;
    sheet.title = title;
    sheet.inputs = {{kConversionInputCaption, input, fromUnit, ""}};
    sheet.results = {{kConversionOutputCaption, output, toUnit, ""}};
    sheet.basis = {"Converted through the program's table of factors to one unit of each "
                   "quantity and back, as the help lists them."};
    return sheet;
}

} // namespace kelvara
