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
  // The field widths split the string, which has no separator: "3FFF8000000000000000" gives 0x3FFF
  // and 0x8000000000000000, the value 1. The variables are wider than needed because %x and %llx
  // write to unsigned and unsigned long long, hence the cast below.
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
  // To read the rows: the exponent is biased by 3FFF and the significand's top bit is its integer
  // bit. In the first row 3FBF is 64 below 3FFF, so y is 2^-64, half a unit in the last place of
  // 1. The tie keeps the even ...0000; in the second row the odd ...0001 moves up to ...0002. For
  // the largest significands, (2^64-1)^2 is 2^128 - 2^65 + 1, whose upper 64 bits are
  // FFFFFFFFFFFFFFFE, and the remaining 1 is far below half.
  const OperationCase cases[] = {
      {"1 + 2^-64 ties to even, down", "3FFF8000000000000000", '+', "3FBF8000000000000000",
       "3FFF8000000000000000"},
      {"(1 + 2^-63) + 2^-64 ties to even, up", "3FFF8000000000000001", '+', "3FBF8000000000000000",
       "3FFF8000000000000002"},
      {"odd significands: a carry out of the low word", "3FFF8000000000000001", '+',
       "3FFF8000000000000001", "40008000000000000001"},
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
      {"of two NaNs alike, the positive, also second", "FFFFC000000000000001", '*',
       "7FFFC000000000000001", "7FFFC000000000000001"},
      {"of two signalling NaNs alike, the positive, quieted", "FFFFA000000000000000", '/',
       "7FFFA000000000000000", "7FFFE000000000000000"},
      {"of two NaNs, the larger significand, whatever the signs", "7FFFC000000000000001", '-',
       "FFFFC000000000000002", "FFFFC000000000000002"},
      {"a quiet NaN before a signalling one", "7FFFC000000000000000", '+', "7FFFA000000000000002",
       "7FFFC000000000000000"},
      {"an unnormal is not supported", "3FFF4000000000000000", '+', "3FFF8000000000000000",
       "FFFFC000000000000000"},
      {"a pseudo-infinity is not supported", "7FFF0000000000000000", '*', "3FFF8000000000000000",
       "FFFFC000000000000000"},
      {"a pseudo-NaN is not supported", "7FFF4000000000000001", '/', "3FFF8000000000000000",
       "FFFFC000000000000000"},
      {"a pseudo-denormal is the normal of its value", "00008000000000000001", '+',
       "00000000000000000000", "00018000000000000001"},
      {"the largest significands squared: every partial product at its largest",
       "3FFFFFFFFFFFFFFFFFFF", '*', "3FFFFFFFFFFFFFFFFFFF", "4000FFFFFFFFFFFFFFFE"},
      {"a quotient digit first estimated two too large", "D1BEA4BF85D5F2100000", '/',
       "51BDA4BF85D5F210B1B5", "BFFFFFFFFFFFFFFEEBDD"},
      {"a quotient just above a tie rounds up", "3FFF8000000000000000", '/', "3FFFFFFFFFFFFFFFFFFF",
       "3FFE8000000000000001"},
  };
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SoftExtended x = Soft(c.x);
    const SoftExtended y = Soft(c.y);
    // Any operator character other than +, - and * divides.
    const SoftExtended result = c.op == '+'   ? x + y
                                : c.op == '-' ? x - y
                                : c.op == '*' ? x * y
                                              : x / y;
    // The hex text must match because == cannot judge these rows: a NaN is unequal to itself, and
    // +0 equals -0.
    EXPECT_EQ(HexOf(result), c.result);
  }
}

TEST(SoftExtended, StoresIntoADoubleRoundedOnce) {
  // The double keeps the significand without its low 13 bits here: 6C88 is 3 units of 2000 with
  // C88 left over, less than half, so the result ends in 3. Rounding to 53 bits first would turn
  // 6C88 into 7000, exactly 3.5 units, and the second rounding would give 4.
  EXPECT_EQ(HexOf(ToDouble(Soft("3BFFC000000000006C88"))), "0006000000000003") << "a denormal";
  // The value is a hair above 2^-1075. Rounding to 53 bits first would drop the final 1 and leave
  // an exact tie, which goes to zero.
  EXPECT_EQ(HexOf(ToDouble(Soft("BBCC8000000000000001"))), "8000000000000001")
      << "just above half the smallest denormal";
  // A normal double drops the low 11 bits. Here they are 400, exactly half of 800, and the last
  // bit kept is 1, so the tie rounds up and carries out of the largest exponent.
  EXPECT_EQ(HexOf(ToDouble(Soft("43FEFFFFFFFFFFFFFC00"))), "7FF0000000000000")
      << "the midpoint above the largest double rounds to even: infinity";
  // Bit 800 is the lowest one a double has room for, so it arrives as the final 1, while the quiet
  // bit is added.
  EXPECT_EQ(HexOf(ToDouble(Soft("7FFF8000000000000800"))), "7FF8000000000001")
      << "a signalling NaN comes out quiet with its leading significand bits";
  EXPECT_EQ(HexOf(ToDouble(Soft("FFFFC000000000000800"))), "FFF8000000000001")
      << "a NaN keeps its sign";
  EXPECT_EQ(HexOf(ToDouble(Soft("3FFF4000000000000000"))), "FFF8000000000000")
      << "an unnormal stores as the default NaN";
}

TEST(SoftExtended, RoundsToIntegersTiesToEven) {
  // 2.5 goes down to 2 and 3.5 up to 4, both even. -0.5 goes to zero and keeps its sign.
  EXPECT_EQ(HexOf(RoundToInteger(Soft("4000A000000000000000"))), "40008000000000000000") << "2.5";
  EXPECT_EQ(HexOf(RoundToInteger(Soft("4000E000000000000000"))), "40018000000000000000") << "3.5";
  EXPECT_EQ(HexOf(RoundToInteger(Soft("BFFE8000000000000000"))), "80000000000000000000") << "-0.5";
  EXPECT_EQ(HexOf(RoundToInteger(Soft("3FFE8000000000000001"))), "3FFF8000000000000000")
      << "just above 0.5";
  EXPECT_EQ(HexOf(RoundToInteger(Soft("BFFEFFFFFFFFFFFFFFFF"))), "BFFF8000000000000000")
      << "just below -1";
  // This is 0.5 - 2^-65. Adding 0.5 and truncating would fail here: the sum 1 - 2^-65 is itself a
  // tie that rounds to 1.
  EXPECT_EQ(HexOf(RoundToInteger(Soft("3FFDFFFFFFFFFFFFFFFF"))), "00000000000000000000")
      << "just below 0.5";
  // The exponent is that of the leading set bit, not of the exponent field: the field's scale of
  // 2^-16382 times the last bit's 2^-63 gives 2^-16445.
  EXPECT_EQ(BinaryExponent(Soft("00000000000000000001")), -16445) << "the smallest denormal";
  // The largest value that fits, 2^64-1. With exponent 63 the significand is already the integer.
  EXPECT_EQ(ToUInt64(Soft("403EFFFFFFFFFFFFFFFF")), 0xFFFFFFFFFFFFFFFFull);
}

TEST(SoftExtended, HoldsTheX87BytesInTheirOrder) {
  const SoftExtended x = 1.5;
  // The significand comes first, lowest byte first, followed by the sign and exponent word 3FFF.
  // Only these ten bytes are compared, so any padding after them does not matter.
  const unsigned char expected[10] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F};
  EXPECT_EQ(std::memcmp(&x, expected, sizeof expected), 0);
  EXPECT_EQ(HexOf(SoftExtended(-1)), "BFFF8000000000000000");
  // The magnitude 2^63 does not fit in an int64_t, so it cannot be had by negating the argument in
  // that type.
  EXPECT_EQ(HexOf(SoftExtended(INT64_MIN)), "C03E8000000000000000");
  EXPECT_EQ(HexOf(-Soft("7FFFC000000000000001")), "FFFFC000000000000001")
      << "negation flips the sign bit of a NaN too";
}

#if CALCULATOR_UNDEFINED_SANITIZER
// Beyond its precondition ToUInt64's value is unspecified, but it is computed without a
// shift past a word's width. The undefined-behaviour sanitizer is the one oracle for that,
// so these rows are built only where it runs.
TEST(SoftExtended, ConvertsEveryValueToAnIntegerWithoutUndefinedBehaviour) {
  // In order: 2^64, the first integer too large; 10^20; the largest finite value; -1; and a NaN.
  // The results are discarded, since only the sanitizer's report matters.
  for (const char* beyond : {"403F8000000000000000", "4041AD78EBC5AC620000", "7FFEFFFFFFFFFFFFFFFF",
                             "BFFF8000000000000000", "7FFFC000000000000000"})
    static_cast<void>(ToUInt64(Soft(beyond)));
}
#endif

// Only a big-endian target keeps the x87's byte order with it, so it is held to its rows
// here, on every target.
TEST(SoftExtended, SwapsTheBytesOfAWord) {
  using soft_extended::ByteSwap;
  // A single byte has nothing to swap with and must come back unchanged.
  EXPECT_EQ(ByteSwap(std::uint8_t{0xA5}), 0xA5);
  EXPECT_EQ(ByteSwap(std::uint16_t{0x3FFF}), 0xFF3F);
  EXPECT_EQ(ByteSwap(std::uint32_t{0x01234567}), 0x67452301u);
  // All eight bytes differ, so one that lands in the wrong place shows. The next row sets only the
  // outermost bits, which must change ends with their bytes.
  EXPECT_EQ(ByteSwap(std::uint64_t{0x0123456789ABCDEF}), 0xEFCDAB8967452301u);
  EXPECT_EQ(ByteSwap(std::uint64_t{0x8000000000000001}), 0x0100000000000080u);
}

// Three separate flags are needed because none follows from the other two: for a NaN all three are
// false.
struct ComparisonCase {
  const char* name;
  const char* x;
  const char* y;
  bool equal, less, greater; // x == y, x < y, x > y
};

// Values, not encodings: the x87 unit compares a pseudo-denormal (exponent field 0, integer
// bit set) as the normal number of the same value, and a NaN is unordered.
TEST(SoftExtended, ComparesValuesForEveryEncoding) {
  // Exponent field 0 has the same scale as field 1, 2^-16382, so 0000 and 0001 with equal
  // significands are the same number when the integer bit is set. Comparing the raw fields would
  // call the first one smaller.
  const ComparisonCase cases[] = {
      {"a pseudo-denormal equals the normal of its value", "00008000000000000001",
       "00018000000000000001", true, false, false},
      {"negative, too", "80008000000000000000", "80018000000000000000", true, false, false},
      {"a pseudo-denormal above the largest denormal", "00007FFFFFFFFFFFFFFF",
       "00008000000000000000", false, true, false},
      {"a pseudo-denormal below the next normal", "00008000000000000000", "00018000000000000001",
       false, true, false},
      {"negative pseudo-denormals in the order of their values", "8000C000000000000000",
       "80018000000000000000", false, true, false},
      {"the larger exponent, whatever the significands", "40008000000000000000",
       "3FFFC000000000000000", false, false, true},
      {"-0 equals +0", "80000000000000000000", "00000000000000000000", true, false, false},
      {"the smallest negative denormal below -0", "80000000000000000001", "80000000000000000000",
       false, true, false},
      {"a NaN is unordered, also with itself", "7FFFC000000000000000", "7FFFC000000000000000",
       false, false, false},
      {"an unnormal is unordered", "3FFF4000000000000000", "3FFF4000000000000000", false, false,
       false},
  };
  for (const ComparisonCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SoftExtended x = Soft(c.x);
    const SoftExtended y = Soft(c.y);
    EXPECT_EQ(x == y, c.equal);
    // Each pair is also tried with its operands exchanged, so a rule applied to only one side
    // shows. The exchanged < stands for x > y, and for unordered operands it must be false as
    // well.
    EXPECT_EQ(y == x, c.equal);
    EXPECT_EQ(x < y, c.less);
    EXPECT_EQ(y < x, c.greater);
  }
}

} // namespace
