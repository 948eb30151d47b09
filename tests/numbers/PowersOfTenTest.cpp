// The powers of ten against their exact values rounded once, and the order and limits of
// the scaling.

#include "calculator/numbers/PowersOfTen.h"

#include "platform/core/ExtendedMath.h"
#include "platform/core/FloatEnv.h"
#include "tests/numbers/Vectors.h"
#include "tests/support/Bits.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct PowerRow {
  int n;
  const char* bits; // 10^n rounded to 64 bits, ties to even, as HexOf writes it
};

// Worked out once with exact big-integer arithmetic (10^n as an integer, its leading 64
// bits rounded on the rest), never with a floating-point reading, which is the x87 format
// on x86 alone.
TEST(PowerOfTen, IsTheExactPowerRoundedOnce) {
  const PowerRow table[] = {
      {0, "3FFF8000000000000000"},    {1, "4002A000000000000000"},
      {2, "4005C800000000000000"},    {3, "4008FA00000000000000"},
      {4, "400C9C40000000000000"},    {5, "400FC350000000000000"},
      {6, "4012F424000000000000"},    {7, "40169896800000000000"},
      {8, "4019BEBC200000000000"},    {9, "401CEE6B280000000000"},
      {10, "40209502F90000000000"},   {11, "4023BA43B74000000000"},
      {12, "4026E8D4A51000000000"},   {13, "402A9184E72A00000000"},
      {14, "402DB5E620F480000000"},   {15, "4030E35FA931A0000000"},
      {16, "40348E1BC9BF04000000"},   {17, "4037B1A2BC2EC5000000"},
      {18, "403ADE0B6B3A76400000"},   {19, "403E8AC7230489E80000"},
      {20, "4041AD78EBC5AC620000"},   {21, "4044D8D726B7177A8000"},
      {22, "4048878678326EAC9000"},   {23, "404BA968163F0A57B400"},
      {24, "404ED3C21BCECCEDA100"},   {25, "405284595161401484A0"},
      {26, "4055A56FA5B99019A5C8"},   {27, "4058CECB8F27F4200F3A"},
      {28, "405C813F3978F8940984"},   {29, "405FA18F07D736B90BE5"},
      {30, "4062C9F2C9CD04674EDF"},   {31, "4065FC6F7C4045812296"},
      {32, "40699DC5ADA82B70B59E"},   {33, "406CC5371912364CE305"},
      {64, "40D3C2781F49FFCFA6D5"},   {100, "414B924D692CA61BE758"},
      {96, "413DEFB3AB16C59B14A3"},   {128, "41A893BA47C980E98CE0"},
      {160, "4212B616A12B7FE617AA"},  {192, "427CE070F78D3927556B"},
      {224, "42E78A5296FFE33CC930"},  {256, "4351AA7EEBFB9DF9DE8E"},
      {288, "43BBD226FC195C6A2F8C"},  {320, "442681842F29F2CCE376"},
      {352, "44909FA42700DB900AD2"},  {384, "44FAC4C5E310AEF8AA17"},
      {416, "4564F28A9C07E9B09C59"},  {448, "45CF957A4AE1EBF7F3D4"},
      {480, "4639B83ED8DC0795A262"},  {481, "463CE64E8F13097B0AFB"},
      {512, "46A3E319A0AEA60E91C7"},  {1000, "4CF8F38DB1F9DD3DAC05"},
      {1024, "4D48C976758681750C17"}, {1536, "53EDB2B8353B3993A7E4"},
      {2048, "5A929E8B3B5DC53D5DE5"}, {2560, "61378CA554C020A1F0A6"},
      {3072, "67DBF9895D25D88B5A8B"}, {3584, "6E80DD5DC8A2BF27F3F8"},
      {4095, "75229D19DB353B4D4615"}, {4096, "7525C46052028A20979B"},
      {4607, "7BC78B5DA781F24447F4"}, {4608, "7BCAAE3511626ED559F0"},
  };
  for (const PowerRow& row : table) EXPECT_EQ(HexOf(PowerOfTen(row.n)), row.bits) << "1e" << row.n;
}

TEST(PowerOfTen, RefusesAPowerBeyondTheTable) {
  EXPECT_THROW(PowerOfTen(-1), std::out_of_range);
  EXPECT_THROW(PowerOfTen(4609), std::out_of_range);
}

TEST(ScaleByPowerOfTen, ZeroBelowTheCutOffAndOverflowAbove) {
  const MaskedFloatSection masked;
  Extended result = -1;
  const Extended e4000 = ExtendedFromHex(u"73E6D1BA8323FE558C61"); // 1e4000
  EXPECT_TRUE(ScaleByPowerOfTen(e4000, -5120, result));
  EXPECT_EQ(HexOf(result), HexOf(Extended(0))) << "at or below -5120 the value is dropped";
  EXPECT_TRUE(ScaleByPowerOfTen(-5, -6000, result));
  EXPECT_EQ(HexOf(result), HexOf(-Extended(0))) << "the zero keeps m's sign";
  EXPECT_TRUE(ScaleByPowerOfTen(-5, -5119, result));
  EXPECT_EQ(HexOf(result), HexOf(-Extended(0))) << "above the cut-off too, by underflow";
  EXPECT_TRUE(ScaleByPowerOfTen(1, -5119, result));
  EXPECT_EQ(HexOf(result), HexOf(Extended(0))) << "underflows quietly";
  EXPECT_TRUE(ScaleByPowerOfTen(7, 0, result));
  EXPECT_EQ(result, 7);
  EXPECT_TRUE(ScaleByPowerOfTen(ExtendedFromHex(u"3FFF970A3D70A3D70A3D"), 4932, result)) << "1.18";
  EXPECT_FALSE(ScaleByPowerOfTen(ExtendedFromHex(u"3FFF9851EB851EB851EC"), 4932, result))
      << "1.19 is beyond the extended range";
}

// 5119 takes the largest factor of each step, 10^31, 10^480 and 10^4608, whose product leaves
// even the smallest denormal far inside the range; from 5120 on the last factor is beyond the
// table. The bits were worked out in exact rational arithmetic, rounded after each step.
TEST(ScaleByPowerOfTen, ReachesUpTo5119AndRefusesAbove) {
  const MaskedFloatSection masked;
  const Extended smallest = ExtendedFromHex(u"00000000000000000001");
  Extended result = 0;
  EXPECT_TRUE(ScaleByPowerOfTen(smallest, 5119, result));
  EXPECT_EQ(HexOf(result), "422EF743FE4E6485DE9C");
  EXPECT_FALSE(ScaleByPowerOfTen(smallest, 5120, result));
  EXPECT_FALSE(ScaleByPowerOfTen(smallest, 6000, result));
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
