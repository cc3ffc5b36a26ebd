/*
 * Checks that checkedDiv, checkedSqrt and checkedFinite throw FloatError with the message constant
 * for each kind of failure, and otherwise give the plain result.
 */
#include "core/checked.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace kelvara {
namespace {

// One failure case: a label for SCOPED_TRACE, a call that must throw, and the text its error must
// carry.
struct FailureRow {
    const char *name;
    std::function<long double()> operation;
    const char *message;
};

TEST(CheckedArithmetic, FailuresCarryTheUsersText)
{
    const long double huge = std::numeric_limits<long double>::max();
    // Zero over zero counts as an invalid operation, while a nonzero number over zero counts as
    // division by zero whatever its sign. The largest long double divided by one half goes past
    // the range and must report overflow.
    const FailureRow rows[] = {
        {"zero over zero", [] { return checkedDiv(0.0L, 0.0L); }, kInvalidOperation},
        {"one over zero", [] { return checkedDiv(1.0L, 0.0L); }, kDivisionByZero},
        {"minus one over zero", [] { return checkedDiv(-1.0L, 0.0L); }, kDivisionByZero},
        {"quotient too large", [huge] { return checkedDiv(huge, 0.5L); }, kOverflow},
        {"root of a negative", [] { return checkedSqrt(-1E-30L); }, kInvalidOperation},
        {"root of NaN", [] { return checkedSqrt(std::nanl("")); }, kInvalidOperation},
        {"infinity", [] { return checkedFinite(std::numeric_limits<long double>::infinity()); },
         kOverflow},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.operation();
            // This line runs only if the call returned normally, so the row fails instead of
            // passing without a word.
            ADD_FAILURE() << "no error raised";
        } catch (const FloatError &error) {
            // Compared as C strings, so the characters must match, not the pointers.
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

TEST(CheckedArithmetic, ValidOperationsGiveTheirResult)
{
    // Each expected value is exact in binary, so exact equality is used and no tolerance is
    // needed.
    EXPECT_EQ(checkedDiv(1.0L, 4.0L), 0.25L);
    EXPECT_EQ(checkedDiv(0.0L, 5.0L), 0.0L);
    EXPECT_EQ(checkedSqrt(0.0L), 0.0L);
    EXPECT_EQ(checkedSqrt(2.25L), 1.5L);
}

} // namespace
} // namespace kelvara
