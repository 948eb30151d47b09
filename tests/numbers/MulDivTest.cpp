/*
 * Holds MulDiv to rounding the quotient to the nearest integer, with halves going away from zero
 * whichever operand is negative.
 */
#include "platform/core/MulDiv.h"

#include <gtest/gtest.h>

namespace {

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  };
  // -11 * 120 / 96 is -13.75, which must give -14.
  for (const Case& c : {Case{3, 1, 2, 2}, Case{-3, 1, 2, -2}, Case{3, -1, 2, -2}, Case{5, 1, 2, 3},
                        Case{2, 1, 3, 1}, Case{1, 1, 3, 0}, Case{-11, 120, 96, -14},
                        // the product would overflow an int
                        Case{2000000000, 3, 4, 1500000000}}) {
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
  }
}

} // namespace
