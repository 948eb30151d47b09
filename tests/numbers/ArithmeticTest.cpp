// The four operations in x87 extended precision with the store into double.

#include "calculator/numbers/Arithmetic.h"

#include "platform/core/Exception.h"
#include "platform/core/FloatEnv.h"
#include "tests/numbers/Vectors.h"
#include "tests/support/Bits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace {

Operator OperatorOf(const std::u16string& symbol) {
  switch (symbol.at(0)) {
  case u'+': return Operator::Add;
  case u'-': return Operator::Subtract;
  case u'*': return Operator::Multiply;
  default: return Operator::Divide;
  }
}

TEST(Calculate, MatchesEveryVectorRowBitForBit) {
  const auto rows = ReadVectors("operations.tsv");
  ASSERT_GT(rows.size(), 1000u);
  for (const VectorRow& row : rows) {
    SCOPED_TRACE("line " + std::to_string(row.line));
    const Operator op = OperatorOf(row.fields.at(0));
    const double a = DoubleFromHex(row.fields.at(1));
    const double b = DoubleFromHex(row.fields.at(2));
    const std::u16string& expected = row.fields.at(3);
    // The "/" handler refuses a zero divisor before it divides.
    if (expected == u"refused") {
      EXPECT_EQ(op, Operator::Divide);
      EXPECT_EQ(b, 0.0);
      continue;
    }
    double answer = 42;
    if (expected == u"overflow") {
      EXPECT_THROW(Calculate(op, a, b, answer), EOverflow);
      EXPECT_EQ(answer, 42) << "Answer keeps its value";
    } else {
      Calculate(op, a, b, answer);
      EXPECT_EQ(HexOf(answer), Utf8(expected));
    }
  }
}

// Two roundings, to 64 bits and then to 53, differ from one rounding to 53 bits: the
// sum 1 + (2^-53 + 2^-105) rounds to 1 + 2^-53 in extended, which then ties to even, 1.
// Straight double arithmetic would give 1 + 2^-52.
TEST(Calculate, RoundsTwiceThroughTheExtendedFormat) {
  double answer = 0;
  Calculate(Operator::Add, 1.0, 0x1.0000000000001p-53, answer);
  EXPECT_EQ(HexOf(answer), HexOf(1.0));
}

// Finite operands at the ends of the double range: the extended result never overflows, so
// only the store can, and a huge quotient is an overflow, not a division by zero.
TEST(Calculate, TheLargestAndSmallestOperandsFaultOnlyInTheStore) {
  constexpr double Smallest = std::numeric_limits<double>::denorm_min();
  const struct {
    const char* name;
    Operator op;
    double a, b;
    const char* stored; // 16 hex digits, or nullptr for an overflow
  } cases[] = {
      {"the largest by the smallest", Operator::Divide, DBL_MAX, Smallest, nullptr},
      {"the largest squared", Operator::Multiply, DBL_MAX, DBL_MAX, nullptr},
      {"minus the largest twice", Operator::Subtract, -DBL_MAX, DBL_MAX, nullptr},
      {"the smallest by the largest", Operator::Divide, Smallest, DBL_MAX, "0000000000000000"},
      {"the smallest squared, negative", Operator::Multiply, -Smallest, Smallest,
       "8000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double answer = 7;
    if (c.stored == nullptr) {
      EXPECT_THROW(Calculate(c.op, c.a, c.b, answer), EOverflow);
      EXPECT_EQ(answer, 7);
    } else {
      Calculate(c.op, c.a, c.b, answer);
      EXPECT_EQ(HexOf(answer), c.stored);
    }
  }
}

TEST(Calculate, FaultsRaiseTheirExceptionAndKeepTheTarget) {
  double answer = 7;
  EXPECT_THROW(Calculate(Operator::Add, DBL_MAX, DBL_MAX, answer), EOverflow);
  EXPECT_THROW(Calculate(Operator::Divide, 1, 0.0, answer), EZeroDivide);
  EXPECT_THROW(Calculate(Operator::Divide, 0, -0.0, answer), EInvalidOp);
  EXPECT_EQ(answer, 7);
  Calculate(Operator::Multiply, 1e-300, 1e-300, answer);
  EXPECT_EQ(HexOf(answer), HexOf(0.0)) << "underflow is silent";
  Calculate(Operator::Subtract, 3, 5, answer);
  EXPECT_EQ(answer, -2) << "a calculation after the faults works normally";
}

} // namespace
