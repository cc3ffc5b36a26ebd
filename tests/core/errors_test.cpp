// Every error a user can meet is a kelvara::Error carrying the user's text, so the application's
// error box and a tool's main catch it in one place.

#include "cable/cablemodel.h"
#include "convert/conversionmodel.h"
#include "core/checked.h"
#include "core/errors.h"
#include "core/fileio.h"
#include "core/numbertext.h"
#include "numedit/numbereditmodel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kelvara {
namespace {

// Each row throws from a different module, yet all are caught as the base Error. A row whose
// exception did not derive from Error would leave the loop uncaught and fail the test before the
// comparison.
TEST(Errors, EveryFamilyIsCaughtAsOneBaseWithTheUsersText)
{
    NumberEditHost host;
    // The field-property lambda captures field by reference, so field is declared before the table
    // and lives through the whole loop.
    NumberEditModel field(host);
    const struct {
        const char *name;
        std::function<void()> operation;
        std::string text;
    } rows[] = {
        {"arithmetic", [] { checkedDiv(1.0L, 0.0L); }, kDivisionByZero},
        {"conversion", [] { readReal("abc"); }, "'abc' is not a valid floating point value"},
        {"size not in the table", [] { cableRatingRow(26); }, kRangeCheckError},
        {"unit not in the list", [] { unitIndex(lengthUnits(), "Yard"); },
         "no millimetre unit \"Yard\""},
        {"field property", [&field] { field.setDecimalFigures(16); },
         "Invalid number of decimal figures"},
        {"file", [] { readFileStart("/nonexistent/kelvara/motor.mot", 288); }, kFileNotFound},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.operation();
            // ADD_FAILURE records the failure but lets the loop go on, so one operation that does
            // not throw does not hide the other rows.
            ADD_FAILURE() << "no error";
        } catch (const Error &error) {
            EXPECT_EQ(error.what(), row.text);
        }
    }
}

TEST(Failure, RaisesTheErrorItCarriedWithItsType)
{
    // An empty Failure tests false, and raising it throws nothing.
    EXPECT_NO_THROW(Failure().raise());
    EXPECT_FALSE(Failure());
    Failure failure;
    try {
        checkedSqrt(-1.0L);
    } catch (const Error &) {
        // current() is called inside the handler, while the square-root error is still the one
        // being handled.
        failure = Failure::current();
    }
    ASSERT_TRUE(failure);
    try {
        failure.raise();
        ADD_FAILURE() << "not raised";
    } catch (const FloatError &error) {
        EXPECT_STREQ(error.what(), kInvalidOperation);
    }
}

// A calculation that fails at its second part: the front end is handed the first part only,
// then the error, which it cannot skip.
TEST(Staged, ShowsThePartsBeforeTheFailureThenRaisesIt)
{
    // The counter proves that the third part is never worked out once the second has failed.
    int thirdWorkedOut = 0;
    const auto calculate = [&](long double divisor) {
        return Staged<int, long double, std::string>::compute(
            [] { return 1; }, [divisor] { return checkedDiv(1.0L, divisor); },
            [&] {
                ++thirdWorkedOut;
                return std::string("three");
            });
    };
    std::vector<std::string> shown;
    const auto showAll = [&](const Staged<int, long double, std::string> &result) {
        result.show([&](int first) { shown.push_back(std::to_string(first)); },
                    [&](long double second) { shown.push_back(std::to_string(second)); },
                    [&](const std::string &third) { shown.push_back(third); });
    };

    // With divisor 0 the first part gives 1, the second throws division by zero, and compute keeps
    // that error instead of throwing. So this line returns, and the third part is skipped.
    const auto failed = calculate(0.0L);
    EXPECT_EQ(thirdWorkedOut, 0);
    try {
        showAll(failed);
        ADD_FAILURE() << "not raised";
    } catch (const FloatError &error) {
        EXPECT_STREQ(error.what(), kDivisionByZero);
    }
    // show called the first callback before raising the held error, so only "1" reached the front
    // end.
    EXPECT_EQ(shown, std::vector<std::string>{"1"});

    shown.clear();
    EXPECT_NO_THROW(showAll(calculate(4.0L)));
    // 1 / 4 gives 0.25, which std::to_string writes with six decimals as "0.250000".
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "0.250000", "three"}));
    EXPECT_EQ(thirdWorkedOut, 1);
}

} // namespace
} // namespace kelvara
