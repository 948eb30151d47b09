// SoftExtended on every target, with results the x87 unit gives for the same bits: the
// rounding cases that are easy to get wrong, the NaN rules and the memory layout. The
// differential test holds it against the unit itself on many more operands, where there
// is one.

#include "platform/core/SoftExtended.h"
#include "tests/support/Bits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// 20 hex digits: sign and exponent, then the significand.
SoftExtended Soft(const char* hex) {
  unsigned signExponent = 0;
  unsigned long long significand = 0;
  std::sscanf(hex, "%4x%16llx", &signExponent, &significand);
  return SoftExtended::FromBits(static_cast<std::uint16_t>(signExponent), significand);
}

struct OperationCase {
  const char* name;
  const char* x;
  char op;
  const char* y;
  const char* result;
};

TEST(SoftExtended, ComputesAsTheX87Unit) {
  const OperationCase cases[] = {
      {"1 + 2^-64 ties to even, down", "3FFF8000000000000000", '+', "3FBF8000000000000000",
       "3FFF8000000000000000"},
      {"(1 + 2^-63) + 2^-64 ties to even, up", "3FFF8000000000000001", '+', "3FBF8000000000000000",
       "3FFF8000000000000002"},
      {"a tie after alignment", "BBE88000000000000000", '-', "3BE88000000000002DB5",
       "BBE980000000000016DA"},
      {"a tie after a carry", "43FEFFFFFFFFFFFFFF0C", '+', "C3FDFFFFFFFFFFFF78BB",
       "43FE80000000000042AE"},
      {"a denormal quotient rounded once", "BBCAFFFFFFFFFFFFFFFF", '/', "7BCAAE3511626ED559F0",
       "80002F06417CFA263329"},
      {"another", "3BCC8000000000000088", '/', "7BCAAE3511626ED559F0", "00005E0C82F9F44C66B5"},
      {"the smallest normal halved is a denormal", "00018000000000000000", '*',
       "3FFE8000000000000000", "00004000000000000000"},
      {"overflow gives infinity", "7FFEFFFFFFFFFFFFFFFF", '*', "40008000000000000000",
       "7FFF8000000000000000"},
      {"x - x is +0", "3FFF8000000000000000", '-', "3FFF8000000000000000", "00000000000000000000"},
      {"-0 + -0 is -0", "80000000000000000000", '+', "80000000000000000000",
       "80000000000000000000"},
      {"0 / -0 is the default NaN", "00000000000000000000", '/', "80000000000000000000",
       "FFFFC000000000000000"},
      {"inf - inf is the default NaN", "7FFF8000000000000000", '-', "7FFF8000000000000000",
       "FFFFC000000000000000"},
      {"of two NaNs alike, the positive", "7FFFC000000000000001", '+', "FFFFC000000000000001",
       "7FFFC000000000000001"},
      {"a quiet NaN before a signalling one", "7FFFC000000000000000", '+', "7FFFA000000000000002",
       "7FFFC000000000000000"},
  };
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SoftExtended x = Soft(c.x);
    const SoftExtended y = Soft(c.y);
    const SoftExtended result = c.op == '+'   ? x + y
                                : c.op == '-' ? x - y
                                : c.op == '*' ? x * y
                                              : x / y;
    EXPECT_EQ(HexOf(result), c.result);
  }
}

TEST(SoftExtended, StoresIntoADoubleRoundedOnce) {
  EXPECT_EQ(HexOf(ToDouble(Soft("3BFFC000000000006C88"))), "0006000000000003") << "a denormal";
  EXPECT_EQ(HexOf(ToDouble(Soft("BBCC8000000000000001"))), "8000000000000001")
      << "just above half the smallest denormal";
  EXPECT_EQ(HexOf(ToDouble(Soft("43FEFFFFFFFFFFFFFC00"))), "7FF0000000000000")
      << "the midpoint above the largest double rounds to even: infinity";
}

TEST(SoftExtended, RoundsToIntegersTiesToEven) {
  EXPECT_EQ(HexOf(RoundToInteger(Soft("4000A000000000000000"))), "40008000000000000000") << "2.5";
  EXPECT_EQ(HexOf(RoundToInteger(Soft("4000E000000000000000"))), "40018000000000000000") << "3.5";
  EXPECT_EQ(HexOf(RoundToInteger(Soft("BFFE8000000000000000"))), "80000000000000000000") << "-0.5";
  EXPECT_EQ(BinaryExponent(Soft("00000000000000000001")), -16445) << "the smallest denormal";
  EXPECT_EQ(ToUInt64(Soft("403EFFFFFFFFFFFFFFFF")), 0xFFFFFFFFFFFFFFFFull);
}

TEST(SoftExtended, HoldsTheX87BytesInTheirOrder) {
  const SoftExtended x = 1.5;
  const unsigned char expected[10] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F};
  EXPECT_EQ(std::memcmp(&x, expected, sizeof expected), 0);
  EXPECT_EQ(HexOf(SoftExtended(-1)), "BFFF8000000000000000");
  EXPECT_EQ(HexOf(SoftExtended(INT64_MIN)), "C03E8000000000000000");
}

} // namespace
