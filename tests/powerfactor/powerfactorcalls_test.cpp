// The power-factor window's one call per method: the fields' values in, the panel's text out.
// The corrections themselves are worked in powerfactormodel_test.cpp.

#include "core/errors.h"
#include "powerfactor/powerfactormodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kelvara {
namespace {

TEST(Method1Call, CurrentAndVoltageGiveTheCorrectionAndItsText)
{
    // √3 × 1000 A × 11 kV = 15,242.047 kVAR, shown in four significant digits.
    const CorrectionResult r = calculateMethod1({1000, 11000});
    EXPECT_NEAR(static_cast<double>(r.kvar), 15242.04710660612, 1E-9);
    EXPECT_EQ(r.text, "1.524E4");
}

TEST(Method2Call, RatingEfficiencyAndPowerFactorGiveTheCorrectionAndItsText)
{
    const struct {
        Method2Fields fields;
        double kvar;
        const char *text;
    } rows[] = {
        {{250, 95, 0.8L}, 55.26315789473684, "55.3"},
        {{100, 89, 1}, -18.53932584269663, "-18.5"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const CorrectionResult r = calculateMethod2(row.fields);
        EXPECT_NEAR(static_cast<double>(r.kvar), row.kvar, std::fabs(row.kvar) * 1E-10);
        EXPECT_EQ(r.text, row.text);
        // The result is held in the 48-bit real.
        EXPECT_EQ(r.kvar, toReal48(r.kvar));
    }
}

TEST(Method2Call, FailuresCarryTheUsersText)
{
    const struct {
        const char *name;
        Method2Fields fields;
        const char *error;
    } rows[] = {
        {"power factor 0", {100, 89, 0}, kDivisionByZero},
        {"power factor -1.5", {100, 89, -1.5L}, kInvalidOperation},
        {"rating too large for the 48-bit real", {1E39L, 89, 0.75L}, kOverflow},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            calculateMethod2(row.fields);
            ADD_FAILURE() << "no error";
        } catch (const FloatError &error) {
            EXPECT_STREQ(error.what(), row.error);
        }
    }
}

} // namespace
} // namespace kelvara
