// The size check the cable and busbar sizings share, on and about its limits.

#include "core/sizecheck.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

TEST(SizeCheck, AValueOnItsLimitKeepsIt)
{
    // Each case gives the rating as a number and as the text shown, the current, and an optional
    // HeldDrop whose first value is the drop and second the permitted limit, as the failure texts
    // show. A rating equal to the current carries it, a drop equal to the limit is within, and an
    // absent drop counts as within.
    const struct {
        const char *what;
        long double rating;
        const char *shown; // the rating as it is shown
        long double current;
        std::optional<HeldDrop> drop;
        bool carries, within;
        const char *why;
    } cases[] = {
        {"rating equal to the current", 157, "157", 157, {}, true, true, ""},
        {"rating just below",
         156.99L,
         "156.99",
         157,
         {},
         false,
         true,
         "its rating of 156.99 A is below 157 A"},
        {"drop equal to the permitted", 200, "200", 150, HeldDrop{5, 5}, true, true, ""},
        {"drop just above", 200, "200", 150, HeldDrop{5.004L, 5}, true, false,
         "its drop of 5.00 % is above 5 %"},
        {"both", 128, "128", 150, HeldDrop{5.52L, 5}, false, false,
         "its rating of 128 A is below 150 A and its drop of 5.52 % is above 5 %"},
        {"drop not held", 200, "200", 150, {}, true, true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SizeCheck check = checkSize(c.rating, c.current, c.drop);
        EXPECT_EQ(check.carriesCurrent, c.carries);
        EXPECT_EQ(check.dropWithin, c.within);
        EXPECT_EQ(check.passes(), c.carries && c.within);
        // The failure text joins both reasons with " and " and shows the drop to two decimals, so
        // 5.004 reads "5.00 %" while still failing; a passing check gives an empty text.
        EXPECT_EQ(sizeFailureText(check, c.shown, c.current, c.drop), c.why);
    }
}

} // namespace
} // namespace kelvara
