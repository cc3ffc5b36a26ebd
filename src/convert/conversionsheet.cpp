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
    return sheet;
}

} // namespace kelvara
