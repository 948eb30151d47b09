// The powers of ten against the C library's correctly rounded reading of "1eN", and the
// order and limits of the scaling.

#include "calculator/numbers/PowersOfTen.h"

#include "platform/core/ExtendedMath.h"
#include "platform/core/FloatEnv.h"
#include "tests/numbers/Vectors.h"
#include "tests/support/Bits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The C library's correctly rounded reading of "1en" in the extended format. Where long
// double is another format (IEEE quad on 64-bit ARM) its 113-bit reading is rounded to 64
// bits; a power whose quad value fell on a midpoint of the extended format would show here
// as a difference, none does.
Extended ReferencePower(int n) {
  const std::string text = "1e" + std::to_string(n);
  const long double value = std::strtold(text.c_str(), nullptr);
#if CALCULATOR_X87_LONG_DOUBLE
  Extended power = 0;
  std::memcpy(static_cast<void*>(&power), &value, 10); // the x87 bits, whichever type holds them
  return power;
#else
  int exponent = 0;
  const long double significand = std::rint(std::ldexp(std::frexp(value, &exponent), 64));
  if (significand == std::ldexp(1.0L, 64)) return ScaleBinary(Extended(1), exponent);
  return ScaleBinary(Extended(static_cast<std::uint64_t>(significand)), exponent - 64);
#endif
}

TEST(PowerOfTen, IsTheExactPowerRoundedOnce) {
  std::vector<int> table;
  for (int n = 0; n < 32; ++n) table.push_back(n);
  for (int n = 32; n <= 480; n += 32) table.push_back(n);
  for (int n = 512; n <= 4608; n += 512) table.push_back(n);
  for (const int n : table) EXPECT_EQ(HexOf(PowerOfTen(n)), HexOf(ReferencePower(n))) << "1e" << n;
}

TEST(ScaleByPowerOfTen, ZeroBelowTheCutOffAndOverflowAbove) {
  const MaskedFloatSection masked;
  Extended result = -1;
  const Extended e4000 = ExtendedFromHex(u"73E6D1BA8323FE558C61"); // 1e4000
  EXPECT_TRUE(ScaleByPowerOfTen(e4000, -5120, result));
  EXPECT_EQ(HexOf(result), HexOf(Extended(0))) << "at or below -5120 the value is dropped";
  EXPECT_TRUE(ScaleByPowerOfTen(1, -5119, result));
  EXPECT_EQ(result, 0) << "underflows quietly";
  EXPECT_TRUE(ScaleByPowerOfTen(7, 0, result));
  EXPECT_EQ(result, 7);
  EXPECT_TRUE(ScaleByPowerOfTen(ExtendedFromHex(u"3FFF970A3D70A3D70A3D"), 4932, result)) << "1.18";
  EXPECT_FALSE(ScaleByPowerOfTen(ExtendedFromHex(u"3FFF9851EB851EB851EC"), 4932, result))
      << "1.19 is beyond the extended range";
}

// 10^-(q mod 32) first, then the larger powers: each step rounds, so the order shows. For
// 7 / 10^545 the steps 10^1, 10^32, 10^512 end one unit in the last place below what every
// other order of the three and a single rounding of the exact quotient give (...B4AE); both
// patterns were worked out apart from this code, in exact rational arithmetic.
TEST(ScaleByPowerOfTen, DividesInTheDocumentedOrder) {
  const MaskedFloatSection masked;
  Extended scaled = 0;
  ASSERT_TRUE(ScaleByPowerOfTen(7, -545, scaled));
  EXPECT_EQ(HexOf(scaled), "38EFA3E2A73797BFB4AD");
}

} // namespace
