// The power-factor window's one call per method, with the worked values the window tests see.

#include "core/errors.h"
#include "powerfactor/powerfactormodel.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvara {
namespace {

TEST(Method1Call, WorkedValues)
{
    const struct {
        Method1Fields fields;
        const char *text;
    } rows[] = {
        {{10, 400}, "5.5"},
        {{25, 415}, "14.4"},
        {{100, 11000}, "1524.0"},
        {{1000, 11000}, "1.524E4"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(calculateMethod1(row.fields).text, row.text);
    }
}

TEST(Method2Call, WorkedValues)
{
    const struct {
        Method2Fields fields;
        const char *text;
    } rows[] = {
        {{100, 89, 0.75L}, "31.0"},
        {{250, 95, 0.8L}, "55.3"},
        {{100, 89, 1}, "-18.5"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const CorrectionResult r = calculateMethod2(row.fields);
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
        {"efficiency 0", {100, 0, 0.75L}, kDivisionByZero},
        {"rating and efficiency 0", {0, 0, 0.75L}, kInvalidOperation},
        {"power factor 1.5", {100, 89, 1.5L}, kInvalidOperation},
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
