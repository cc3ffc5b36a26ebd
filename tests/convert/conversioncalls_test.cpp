// The conversion windows' one call: the input and the chosen units in, the output and its text
// out.

#include "convert/conversionmodel.h"
#include "core/errors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvara {
namespace {

// One conversion of each table: the output and the text the window's output field shows, in
// that table's decimals. The tables' conversions themselves are worked in conversionmodel_test.cpp.
TEST(ConversionCall, OutputAndTextInTheTablesDecimals)
{
    const struct {
        const char *name;
        const UnitTable &table;
        long double input;
        const char *from, *to;
        double output; // by the tables' factors: 25.4 mm to the inch, 453.592 g to the pound ...
        const char *shown;
    } rows[] = {
        {"1 Inch to Millimeter", lengthUnits(), 1, "Inch", "Millimeter", 25.4, "25.4000"},
        {"2 Square Inch to Square Millimeter", areaUnits(), 2, "Square Inch", "Square Millimeter",
         1290.32, "1,290.3200"},
        {"2 Cubic Inch to Cubic Centimeter", volumeUnits(), 2, "Cubic Inch", "Cubic Centimeter",
         32.774128, "32.774128"},
        {"1 Cubic Meter to Cubic Centimeter", volumeUnits(), 1, "Cubic Meter", "Cubic Centimeter",
         1E6, "1,000,000.000000"},
        {"3 Pound to Kilogram", massUnits(), 3, "Pound (lb)", "Kilogram", 1.360776, "1.3608"},
        {"1 Newton Meter to pound-force inch", torqueUnits(), 1, "Newton Meter",
         "pound-force inch", 8.850746, "8.850746"},
        {"-2 bar to kPA", pressureUnits(), -2, "bar", "kPA", -200.0, "-200.000000"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const ConversionFields fields{row.input, unitIndex(row.table, row.from),
                                      unitIndex(row.table, row.to)};
        const ConversionResult r = calculateConversion(row.table, fields);
        // The base value is held in the 48-bit real: 12 significant digits.
        EXPECT_NEAR(static_cast<double>(r.output), row.output, std::fabs(row.output) * 1E-11);
        EXPECT_EQ(r.shown, row.shown);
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
