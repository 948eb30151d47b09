// The floating-point environment: the unit's precision and rounding, the store into
// double, and faults that reset the unit before they reach the program.

#include "platform/core/FloatEnv.h"

#include "calculator/numbers/Arithmetic.h"
#include "calculator/numbers/NumberText.h"
#include "platform/core/Exception.h"
#include "tests/numbers/Vectors.h"
#include "tests/support/Bits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>
#include <typeinfo>

namespace {

class FloatEnvTest : public ::testing::Test {
protected:
  void SetUp() override { Reset8087(); }
  void TearDown() override { Reset8087(); }
};

TEST_F(FloatEnvTest, ResetLoadsTheCalculatorsWord) {
  if (!CALCULATOR_HARDWARE_EXTENDED)
    GTEST_SKIP() << "SoftExtended computes the format: no x87 unit";
  EXPECT_EQ(Get8087CW() & 0x0F00, Default8087CW & 0x0F00) << "64-bit significand, round to nearest";
  EXPECT_EQ(Get8087ExceptionFlags(), 0);
}

// Keeps a value from the compiler's constant folding, so the arithmetic runs as the program's.
Extended Opaque(Extended x) {
  __asm__ volatile("" : "+m"(x));
  return x;
}

TEST_F(FloatEnvTest, ExtendedHasA64BitSignificandAndRoundsTiesToEven) {
  const Extended one = Opaque(1);
  EXPECT_NE(one + Extended(0x1p-63), one) << "a 64-bit significand";
  EXPECT_EQ(one + Extended(0x1p-64), one) << "a tie goes to the even neighbour";
  EXPECT_EQ((one + Extended(0x1p-63)) + Extended(0x1p-64), one + Extended(0x1p-62))
      << "a tie goes to the even neighbour";
}

struct StoreCase {
  const char* name;
  Extended value;
  const char* stored; // 16 hex digits, or nullptr for an overflow
};

TEST_F(FloatEnvTest, StoreRoundsToNearestAndRaisesOnlyOverflow) {
  const Extended halfUlpAboveMax = Extended(DBL_MAX) + Extended(0x1p970);
  const StoreCase cases[] = {
      {"largest double", DBL_MAX, "7FEFFFFFFFFFFFFF"},
      {"just below the midpoint above the largest double", halfUlpAboveMax - Extended(0x1p960),
       "7FEFFFFFFFFFFFFF"},
      {"the midpoint rounds to even, upwards, and overflows", halfUlpAboveMax, nullptr},
      {"beyond the double range, 1e400", ExtendedFromHex(u"452FDA763FC8CB9FF9E6"), nullptr},
      {"negative beyond the range", ExtendedFromHex(u"C52FDA763FC8CB9FF9E6"), nullptr},
      {"a denormal, 1e-320", ExtendedFromHex(u"3BD7FD00B897478238D1"), "00000000000007E8"},
      {"below the smallest denormal, 1e-400", ExtendedFromHex(u"3ACE95FE7E07C91EFAFA"),
       "0000000000000000"},
      {"negative below the smallest denormal keeps its sign",
       ExtendedFromHex(u"BACE95FE7E07C91EFAFA"), "8000000000000000"},
      {"a tie between doubles goes to even", 1 + Extended(0x1p-53), "3FF0000000000000"},
      {"an infinity is no overflow", Extended(std::numeric_limits<double>::infinity()),
       "7FF0000000000000"},
      {"nor a negative one", Extended(-std::numeric_limits<double>::infinity()),
       "FFF0000000000000"},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    double target = 3.25;
    if (c.stored == nullptr) {
      EXPECT_THROW(StoreDouble(target, c.value), EOverflow);
      EXPECT_EQ(target, 3.25);
    } else {
      StoreDouble(target, c.value);
      EXPECT_EQ(HexOf(target), c.stored);
    }
  }
}

template <class E> void ExpectFault(FloatFault fault, const char16_t* message) {
  if (CALCULATOR_HARDWARE_EXTENDED) {
    // Leave a flag pending, as the faulting instruction would have.
    volatile long double zero = 0;
    volatile long double infinity = 1 / zero;
    static_cast<void>(infinity);
    ASSERT_NE(Get8087ExceptionFlags(), 0);
  }
  try {
    RaiseFloatFault(fault);
  } catch (const EMathError& e) {
    EXPECT_EQ(typeid(e), typeid(E));
    EXPECT_EQ(e.Message(), message);
  }
  EXPECT_EQ(Get8087ExceptionFlags(), 0) << "the unit is reset before the exception is thrown";
  EXPECT_EQ(Get8087CW(), HardwareControlWord);
}

TEST_F(FloatEnvTest, EachFaultBecomesItsExceptionAfterAReset) {
  ExpectFault<EOverflow>(FloatFault::Overflow, u"Floating point overflow");
  ExpectFault<EUnderflow>(FloatFault::Underflow, u"Floating point underflow");
  ExpectFault<EInvalidOp>(FloatFault::InvalidOp, u"Invalid floating point operation");
  ExpectFault<EZeroDivide>(FloatFault::ZeroDivide, u"Floating point division by zero");
}

// A conversion that fails through an extended overflow sets the unit's sticky overflow
// flag; left behind, it would make the next calculation report an overflow of its own.
// "2E4932" and 2 with 4932 zeros overflow just past the digits and powers of ten up to
// which the conversion leaves out its masked section.
TEST_F(FloatEnvTest, AFailedConversionLeavesNoStaleFault) {
  for (const std::u16string& text :
       {std::u16string(u"1e4999"), std::u16string(u"2E4932"), u"2" + std::u16string(4932, u'0')}) {
    SCOPED_TRACE(std::string(text.begin(), text.begin() + 6));
    EXPECT_EQ(TextToNumber(text, u'.').status, TextToNumberStatus::OutOfRange);
    EXPECT_EQ(Get8087ExceptionFlags() & RaisingFaults, 0);
    EXPECT_EQ(Get8087CW(), HardwareControlWord);
  }
  double answer = 0;
  EXPECT_NO_THROW(Calculate(Operator::Add, 2, 3, answer));
  EXPECT_EQ(answer, 5);
}

// Under a caller's word that unmasks the raising faults, as the calculator's own word does:
// the conversions leave it as they found it and no fault pending, also where they overflow,
// divide or end inexact.
TEST_F(FloatEnvTest, ConversionsLeaveTheCallersWordAndNoFault) {
#if CALCULATOR_HARDWARE_EXTENDED
  const std::uint16_t callers = Default8087CW | 0x0040;
  for (const std::u16string text : {u"1e4999", u"2E4932", u"0.1", u"1e-4999", u"5"}) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    Reset8087();
    __asm__ volatile("fldcw %0" : : "m"(callers));
    static_cast<void>(TextToNumber(text, u'.'));
    EXPECT_EQ(Get8087CW(), callers);
    EXPECT_EQ(Get8087ExceptionFlags() & RaisingFaults, 0);
    static_cast<void>(NumberToText(1.0 / 3, u'.'));
    EXPECT_EQ(Get8087CW(), callers);
    EXPECT_EQ(Get8087ExceptionFlags() & RaisingFaults, 0);
  }
#else
  GTEST_SKIP() << "SoftExtended computes the format: no x87 control word";
#endif
}

TEST_F(FloatEnvTest, MaskedSectionPutsTheCallersWordBack) {
#if CALCULATOR_HARDWARE_EXTENDED
  // The calculator's own word, faults unmasked, rounding towards zero instead; and a word
  // that unmasks all six faults, the silent ones too.
  for (const int word : {Default8087CW | 0x0040 | 0x0C00, 0x1340}) {
    const auto callers = static_cast<std::uint16_t>(word);
    SCOPED_TRACE(HexOf(callers));
    __asm__ volatile("fldcw %0" : : "m"(callers));
    {
      const MaskedFloatSection masked;
      EXPECT_EQ(Get8087CW() & 0x003F, 0x003F);
    }
    EXPECT_EQ(Get8087CW(), callers);
  }
#else
  GTEST_SKIP() << "SoftExtended computes the format: no x87 control word";
#endif
}

} // namespace
