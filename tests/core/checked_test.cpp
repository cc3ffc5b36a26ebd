#include "core/checked.h"
#include <gtest/gtest.h>
TEST(Checked, DivisionByZero) { EXPECT_THROW(kelvara::checkedDiv(1, 0), kelvara::FloatError); }
