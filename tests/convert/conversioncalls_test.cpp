// The conversion windows' one call, with the outputs the window tests see in each window's
// output field.

#include "convert/conversionmodel.h"
#include "core/errors.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

TEST(ConversionCall, WorkedValues)
{
    const struct {
        const char *name;
        const UnitTable &table;
        long double input;
        const char *from, *to;
        const char *shown;
    } rows[] = {
        {"1 Inch to Millimeter", lengthUnits(), 1, "Inch", "Millimeter", "25.4000"},
        {"12 Foot to Meter", lengthUnits(), 12, "Foot", "Meter", "3.6576"},
        {"1 Meter to Foot", lengthUnits(), 1, "Meter", "Foot", "3.2808"},
        {"2 Square Inch to Square Millimeter", areaUnits(), 2, "Square Inch", "Square Millimeter",
         "1,290.3200"},
        {"2 Cubic Inch to Cubic Centimeter", volumeUnits(), 2, "Cubic Inch", "Cubic Centimeter",
         "32.774128"},
        {"1 Cubic Millimeter to Cubic Meter", volumeUnits(), 1, "Cubic Millimeter", "Cubic Meter",
         "0.000000"},
        {"1 Cubic Meter to Cubic Centimeter", volumeUnits(), 1, "Cubic Meter", "Cubic Centimeter",
         "1,000,000.000000"},
        {"1 Ounce to Gram", massUnits(), 1, "Ounce (oz)", "Gram", "28.3495"},
        {"3 Pound to Kilogram", massUnits(), 3, "Pound (lb)", "Kilogram", "1.3608"},
        {"1 Newton Meter to pound-force inch", torqueUnits(), 1, "Newton Meter",
         "pound-force inch", "8.850746"},
        {"1000 pound-force inch to itself", torqueUnits(), 1000, "pound-force inch",
         "pound-force inch", "999.999767"},
        {"1 PSI to kPA", pressureUnits(), 1, "PSI", "kPA", "6.894783"},
        {"-2 bar to kPA", pressureUnits(), -2, "bar", "kPA", "-200.000000"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const ConversionFields fields{row.input, unitIndex(row.table, row.from),
                                      unitIndex(row.table, row.to)};
        const ConversionResult r = calculateConversion(row.table, fields);
        EXPECT_EQ(r.shown, row.shown);
        EXPECT_EQ(r.output, convertUnits(row.table, fields.from, fields.to, fields.input));
    }
}

TEST(ConversionCall, BaseValueTooLargeOverflows)
{
    const UnitTable &volume = volumeUnits();
    try {
        calculateConversion(volume, {1E30L, unitIndex(volume, "Cubic Meter"),
                                     unitIndex(volume, "Cubic Centimeter")});
        ADD_FAILURE() << "no overflow";
    } catch (const FloatError &error) {
        EXPECT_STREQ(error.what(), kOverflow);
    }
}

} // namespace
} // namespace kelvara
