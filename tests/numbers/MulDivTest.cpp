#include "platform/core/MulDiv.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  };
  for (const Case& c :
       {Case{3, 1, 2, 2}, Case{-3, 1, 2, -2}, Case{3, -1, 2, -2}, Case{5, 1, 2, 3},
        Case{2, 1, 3, 1}, Case{1, 1, 3, 0}, Case{-11, 120, 96, -14},
        // the product would overflow an int
        Case{2000000000, 3, 4, 1500000000},
        // at the ends of int: twice INT_MIN squared, in the rounding, would overflow a long long
        Case{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, Case{INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        Case{INT_MAX, 1, 2, 1073741824}, Case{INT_MIN, 1, 2, -1073741824},
        // quotients beyond int give its ends
        Case{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Case{INT_MIN, INT_MIN, 1, INT_MAX},
        Case{INT_MIN, INT_MAX, 1, INT_MIN}, Case{INT_MIN, 3, -2, INT_MAX},
        Case{INT_MIN, 1, -1, INT_MAX}}) {
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
  }
}

} // namespace
