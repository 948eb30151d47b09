// The two-word 128-bit integer on every target, whichever type SoftExtended computes with:
// its products, divisions, shifts, sums and differences against values worked out with
// exact integer arithmetic apart from this code, and, where the compiler has
// unsigned __int128, against that type on seeded random operands.

#include "platform/core/UInt128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

using wide::two_word::UInt128;

// The two words, high first, as the rows write them: {0x1, 0x0} is 2^64.
struct Words {
  // Bits 64 to 127 of the value. It stands first, so a braced row reads like the number written
  // out.
  std::uint64_t high;
  std::uint64_t low;
};

// Builds the value from its words through Wide alone, so a row reaches the type under test without
// using its shifts or its |, which have tests of their own.
UInt128 Of(Words words) { return wide::two_word::Wide(words.high, words.low); }

::testing::AssertionResult Is(UInt128 actual, Words expected) {
  // Compares word by word rather than with the type's own ==, so a fault in that operator cannot
  // hide a wrong result here. High and Low are found through the argument's namespace,
  // wide::two_word.
  if (High(actual) == expected.high && Low(actual) == expected.low)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << std::hex << std::uppercase << "{0x" << High(actual) << ", 0x" << Low(actual)
         << "}, expected {0x" << expected.high << ", 0x" << expected.low << "}";
}

// Each row gives the full 128-bit product. In the row on the middle products, the 32-bit halves
// give (2^32 - 1)^2 + 1 = 0xFFFFFFFE00000002 in the middle. Its upper half joins the high word,
// 0xFFFFFFFF + 0xFFFFFFFE = 0x1FFFFFFFD, and its lower half lands in the low word, 0x2FFFFFFFF.
TEST(TwoWordUInt128, MultipliesTwoWordsIntoFour) {
  const struct {
    const char* name;
    std::uint64_t a, b;
    Words product;
  } rows[] = {
      {"zero", 0, 0xFFFFFFFFFFFFFFFF, {0, 0}},
      {"one", 1, 0xFFFFFFFFFFFFFFFF, {0, 0xFFFFFFFFFFFFFFFF}},
      {"the largest operands: every partial product at its largest",
       0xFFFFFFFFFFFFFFFF,
       0xFFFFFFFFFFFFFFFF,
       {0xFFFFFFFFFFFFFFFE, 0x0000000000000001}},
      {"2^32 squared: a carry into the high word only",
       0x0000000100000000,
       0x0000000100000000,
       {1, 0}},
      {"the middle products carry across the halves",
       0xFFFFFFFF00000001,
       0x00000001FFFFFFFF,
       {0x00000001FFFFFFFD, 0x00000002FFFFFFFF}},
      {"two significands",
       0xA4BF85D5F2100000,
       0xA4BF85D5F210B1B5,
       {0x6A05F2C3195C268E, 0x3A74CDA135500000}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(Is(wide::two_word::Product(row.a, row.b), row.product));
    // The swapped operands exchange the two middle products, so a mistake in one of them shows
    // even where the first order happens to pass.
    EXPECT_TRUE(Is(wide::two_word::Product(row.b, row.a), row.product));
  }
}

// Each row's divisor has its leading bit set and is above the dividend's high word, as the
// division requires. The names say how the two quotient digits' estimates are corrected.
TEST(TwoWordUInt128, DividesByANormalisedWord) {
  // With the high word below the divisor the quotient stays under 2^64 and fits its one word. An
  // estimate two too large, in numbers: 0xA4BF85D5F2100000 divided by the divisor's upper half
  // 0xA4BF85D5 is 0x100000001, while the upper half of the true quotient is 0xFFFFFFFF. The row by
  // 2^63 can be checked by hand: the quotient is the dividend shifted right by 63, the remainder
  // its low 63 bits, 0x123.
  const struct {
    const char* name;
    Words dividend;
    std::uint64_t divisor, quotient, remainder;
  } rows[] = {
      {"no digit corrected",
       {0xB0C11FDECB91CE37, 0xA6EB8C9EBD69FE29},
       0xC164D8399F767C45,
       0xE9F94F6723DACE8C,
       0x56C5A623EEDC826D},
      {"the high digit corrected once",
       {0x8B33E96800000000, 0xDE11CC9DEA959C21},
       0x8B33E96800000001,
       0xFFFFFFFFFFFFFFFF,
       0x6945B605EA959C22},
      {"each digit corrected once",
       {0x4F59672710E6D8E6, 0x7B121DC54E5A3A26},
       0xAD8D194A98921396,
       0x750BAD5DB7D18F5E,
       0x6D6BB26778503F12},
      {"a correction that ends as the rest reaches 2^32",
       {0xE0597BDC5DBE4408, 0x9FABA8272E50BD4E},
       0xE0597BDC5DBE4409,
       0xFFFFFFFFFFFFFFFF,
       0x800524038C0F0157},
      {"the high digit estimated two too large",
       {0xA4BF85D5F2100000, 0},
       0xA4BF85D5F210B1B5,
       0xFFFFFFFFFFFEEBDD,
       0x0279F53A17DF6FBF},
      {"the low digit estimated two too large",
       {0x049D0F297FEBB8BE, 0xDCF5A0DFA0C019FE},
       0x8C641C53FFFFFFFF,
       0x0869A2AEE131D2C7,
       0x643C564281F1ECC5},
      {"both digits estimated two too large",
       {0x82F6F33DFFFFFFFE, 0xA5BE6D6B8016E14D},
       0x82F6F33DFFFFFFFF,
       0xFFFFFFFFFFFFFFFF,
       0x28B560A98016E14C},
      {"the largest quotient and remainder",
       {0xFFFFFFFFFFFFFFFE, 0xFFFFFFFFFFFFFFFF},
       0xFFFFFFFFFFFFFFFF,
       0xFFFFFFFFFFFFFFFF,
       0xFFFFFFFFFFFFFFFE},
      {"by 2^63",
       {0x4000000000000001, 0x8000000000000123},
       0x8000000000000000,
       0x8000000000000003,
       0x0000000000000123},
      {"a dividend below the divisor", {0, 5}, 0x8000000000000000, 0, 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const wide::QuotientRemainder result =
        wide::two_word::DivideWide(Of(row.dividend), row.divisor);
    EXPECT_EQ(result.quotient, row.quotient);
    EXPECT_EQ(result.remainder, row.remainder);
  }
}

// A value with the lowest and the highest bit set, so that the shifts by 127 keep one of them.
TEST(TwoWordUInt128, ShiftsByZeroTo127Bits) {
  constexpr Words Value{0x8123456789ABCDEF, 0xFEDCBA9876543211};
  // The counts lie around the word boundary. Shifting a 64-bit word by 64 is undefined in C++, so
  // 0 and 64 are the counts at which code that joins the words with n and 64 - n goes wrong. By 1
  // to the right, the high word's lowest bit becomes the low word's top bit: 0xFEDCBA9876543211
  // turns into 0xFF6E5D4C3B2A1908.
  const struct {
    int n;
    Words left, right;
  } rows[] = {
      {0, Value, Value},
      {1, {0x02468ACF13579BDF, 0xFDB97530ECA86422}, {0x4091A2B3C4D5E6F7, 0xFF6E5D4C3B2A1908}},
      {63, {0xFF6E5D4C3B2A1908, 0x8000000000000000}, {0x0000000000000001, 0x02468ACF13579BDF}},
      {64, {0xFEDCBA9876543211, 0}, {0, 0x8123456789ABCDEF}},
      {65, {0xFDB97530ECA86422, 0}, {0, 0x4091A2B3C4D5E6F7}},
      {127, {0x8000000000000000, 0}, {0, 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("by " + std::to_string(row.n));
    EXPECT_TRUE(Is(Of(Value) << row.n, row.left));
    // The shift fills with zeros although the value's top bit is set: by 127 it leaves {0, 1}, not
    // a run of ones.
    EXPECT_TRUE(Is(Of(Value) >> row.n, row.right));
  }
}

TEST(TwoWordUInt128, AddsSubtractsAndComparesAcrossTheWords) {
  const struct {
    const char* name;
    // Sums and differences are modulo 2^128: {3, 1} - {3, 2} is -1, which is all ones in both
    // words. A borrow in numbers: {1, 0} - {0, 1} wraps the low word to 0xFFFFFFFFFFFFFFFF and
    // takes one from the high word, leaving 0 there.
    Words a, b, sum, difference, either, both; // a + b, a - b, a | b, a & b
    int order;                                 // -1, 0 or 1 as a is below, equal to or above b
  } rows[] = {
      {"a carry out of the low word",
       {0, 0xFFFFFFFFFFFFFFFF},
       {0, 1},
       {1, 0},
       {0, 0xFFFFFFFFFFFFFFFE},
       {0, 0xFFFFFFFFFFFFFFFF},
       {0, 1},
       1},
      {"a borrow from the high word",
       {1, 0},
       {0, 1},
       {1, 1},
       {0, 0xFFFFFFFFFFFFFFFF},
       {1, 1},
       {0, 0},
       1},
      {"modulo 2^128",
       {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF},
       {0, 1},
       {0, 0},
       {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFE},
       {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF},
       {0, 1},
       1},
      {"a low sum of 2^64 - 1 carries nothing",
       {5, 0x8000000000000000},
       {0, 0x7FFFFFFFFFFFFFFF},
       {5, 0xFFFFFFFFFFFFFFFF},
       {5, 1},
       {5, 0xFFFFFFFFFFFFFFFF},
       {0, 0},
       1},
      {"equal low words borrow nothing", {2, 5}, {1, 5}, {3, 10}, {1, 0}, {3, 5}, {0, 5}, 1},
      {"the high words decide the order",
       {1, 0},
       {0, 0xFFFFFFFFFFFFFFFF},
       {1, 0xFFFFFFFFFFFFFFFF},
       {0, 1},
       {1, 0xFFFFFFFFFFFFFFFF},
       {0, 0},
       1},
      {"equal high words: the low words decide",
       {3, 1},
       {3, 2},
       {6, 3},
       {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF},
       {3, 3},
       {3, 0},
       -1},
      {"equal values", {7, 9}, {7, 9}, {14, 18}, {0, 0}, {7, 9}, {7, 9}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const UInt128 a = Of(row.a);
    const UInt128 b = Of(row.b);
    EXPECT_TRUE(Is(a + b, row.sum));
    // Adding the other way round puts the carry test on the other operand. The difference is
    // checked one way, since b - a is another value.
    EXPECT_TRUE(Is(b + a, row.sum));
    EXPECT_TRUE(Is(a - b, row.difference));
    EXPECT_TRUE(Is(a | b, row.either));
    EXPECT_TRUE(Is(a & b, row.both));
    EXPECT_EQ(a < b, row.order < 0);
    // The swapped comparison stands for "above". For equal values both orders of < must be false
    // and == true.
    EXPECT_EQ(b<a, row.order> 0);
    EXPECT_EQ(a == b, row.order == 0);
  }
}

#if defined(__SIZEOF_INT128__)
TEST(TwoWordUInt128, AgreesWithTheCompilersType) {
  // The __extension__ keeps the compiler from warning about a type outside the standard when it is
  // asked to be pedantic.
  __extension__ typedef unsigned __int128 Native;
  // Splits the compiler's value into the form Is expects: the shift brings the high word down, and
  // the cast to 64 bits drops all above the low word.
  const auto words = [](Native x) {
    return Words{static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x)};
  };
  // The fixed seed gives the same operands on every run, so a failure can be repeated.
  std::mt19937_64 random(1);
  for (int i = 0; i < 100000; ++i) {
    // Operands of every width, so that the words' boundaries are met often.
    const std::uint64_t a = random() >> (random() % 64);
    // The count is 0 to 63, never the undefined 64. A count of 63 leaves 0 or 1, a count of 0 the
    // full word.
    const std::uint64_t b = random() >> (random() % 64);
    const Words x{random() >> (random() % 64), random()};
    const Words y{random() >> (random() % 64), random()};
    // The cast comes before the shift: a 64-bit word cannot be shifted by 64, and the high word
    // would be lost.
    const Native nx = Native(x.high) << 64 | x.low;
    const Native ny = Native(y.high) << 64 | y.low;
    // Stays within 0 to 127, as shifting the compiler's type by 128 is undefined.
    const int n = static_cast<int>(random() % 128);
    SCOPED_TRACE(::testing::Message() << "operands " << a << ", " << b << ", shift " << n);
    // Widening one factor first makes this a 128-bit multiplication; a * b alone would keep just
    // the low word. The ASSERT forms end the test at the first mismatch instead of reporting up to
    // 100000 of them.
    ASSERT_TRUE(Is(wide::two_word::Product(a, b), words(Native(a) * b)));
    ASSERT_TRUE(Is(Of(x) + Of(y), words(nx + ny)));
    ASSERT_TRUE(Is(Of(x) - Of(y), words(nx - ny)));
    ASSERT_TRUE(Is(Of(x) << n, words(nx << n)));
    ASSERT_TRUE(Is(Of(x) >> n, words(nx >> n)));
    ASSERT_EQ(Of(x) < Of(y), nx < ny);
    // The shift binds tighter than the |, so this sets the leading bit and the divisor is at least
    // 2^63, as DivideWide requires.
    const std::uint64_t divisor = random() | std::uint64_t(1) << 63;
    // The remainder by the divisor keeps the high word below it, the division's other requirement.
    // The quotient then fits 64 bits, and the cast of nd / divisor below loses nothing.
    const Words dividend{random() % divisor, random()};
    const Native nd = Native(dividend.high) << 64 | dividend.low;
    const wide::QuotientRemainder result = wide::two_word::DivideWide(Of(dividend), divisor);
    ASSERT_EQ(result.quotient, static_cast<std::uint64_t>(nd / divisor));
    ASSERT_EQ(result.remainder, static_cast<std::uint64_t>(nd % divisor));
  }
}
#endif

} // namespace
