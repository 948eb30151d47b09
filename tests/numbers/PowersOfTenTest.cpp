// The powers of ten against the C library's correctly rounded reading of "1eN", and the
// order and limits of the scaling.

#include "calculator/numbers/PowersOfTen.h"

#include "platform/core/FloatEnv.h"
#include "tests/numbers/Vectors.h"
#include "tests/support/Bits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(PowerOfTen, IsTheExactPowerRoundedOnce) {
  std::vector<int> table;
  for (int n = 0; n < 32; ++n) table.push_back(n);
  for (int n = 32; n <= 480; n += 32) table.push_back(n);
  for (int n = 512; n <= 4608; n += 512) table.push_back(n);
  for (const int n : table) {
    const std::string text = "1e" + std::to_string(n);
    EXPECT_EQ(HexOf(PowerOfTen(n)), HexOf(std::strtold(text.c_str(), nullptr))) << text;
  }
}

TEST(ScaleByPowerOfTen, ZeroBelowTheCutOffAndOverflowAbove) {
  const MaskedFloatSection masked;
  Extended result = -1;
  EXPECT_TRUE(ScaleByPowerOfTen(1e4000L, -5120, result));
  EXPECT_EQ(HexOf(result), HexOf(0.0L)) << "at or below -5120 the value is dropped";
  EXPECT_TRUE(ScaleByPowerOfTen(1, -5119, result));
  EXPECT_EQ(result, 0) << "underflows quietly";
  EXPECT_TRUE(ScaleByPowerOfTen(7, 0, result));
  EXPECT_EQ(result, 7);
  EXPECT_TRUE(ScaleByPowerOfTen(1.18L, 4932, result));
  EXPECT_FALSE(ScaleByPowerOfTen(1.19L, 4932, result)) << "beyond the extended range";
}

// 10^-(q mod 32) first, then the larger powers: each step rounds, so the order shows.
TEST(ScaleByPowerOfTen, DividesInTheDocumentedOrder) {
  const MaskedFloatSection masked;
  Extended scaled = 0;
  ASSERT_TRUE(ScaleByPowerOfTen(3, -545, scaled));
  const Extended expected = 3 / PowerOfTen(1) / PowerOfTen(32) / PowerOfTen(512);
  EXPECT_EQ(HexOf(scaled), HexOf(expected));
}

} // namespace
