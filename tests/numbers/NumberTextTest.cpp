// The two number conversions: the vector files row by row, the throwing wrappers, and the
// examples the header promises.

#include "calculator/numbers/NumberText.h"

#include "platform/core/Exception.h"
#include "platform/core/ExtendedMath.h"
#include "platform/core/FloatEnv.h"
#include "platform/core/FormatSettings.h"
#include "tests/numbers/Vectors.h"
#include "tests/support/Bits.h"
#include "tests/support/ScopedDecimalSeparator.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Builds the message expected for a refused text: the text itself between apostrophes, neither
// trimmed nor escaped, so " x " appears with both of its spaces.
std::u16string NotValid(const std::u16string& text) {
  return u"'" + text + u"' is not a valid floating point value";
}

// Each row holds the separator, the text, the expected result and the stored double. The last
// field decides how the third is read: "-" makes it an error message, otherwise it is the bits of
// the extended value.
TEST(TextToNumber, MatchesEveryVectorRowBitForBit) {
  const auto rows = ReadVectors("text_to_number.tsv");
  // Without this floor, an empty or truncated vector file would let the loop pass while checking
  // little or nothing.
  ASSERT_GT(rows.size(), 2000u);
  for (const VectorRow& row : rows) {
    const std::u16string& text = row.fields.at(1);
    const std::u16string& expected = row.fields.at(2);
    const std::u16string& stored = row.fields.at(3);
    SCOPED_TRACE("line " + std::to_string(row.line) + ": " + Utf8(text).substr(0, 80));
    // StrToFloat takes no separator argument and follows the one in force, so each row sets its
    // own for one pass of the loop.
    const ScopedDecimalSeparator separator(row.fields.at(0).at(0));

    if (stored == u"-") {
      try {
        StrToFloat(text);
        // A conversion that returns normally never reaches the catch block, so without this line a
        // wrongly accepted text would pass.
        ADD_FAILURE() << "converted, expected " << Utf8(expected).substr(0, 120);
      } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), expected);
      }
      continue;
    }
    const Extended value = StrToFloat(text);
    // Bits are compared, not values: == would accept +0 for -0.
    EXPECT_EQ(HexOf(value), Utf8(expected));
    // An arbitrary start value that shows whether a store that throws has written to its target.
    // The conversion succeeds in these rows, since a number such as 1e400 fits the extended format
    // and overflows only on its way into a double.
    double target = -1234.5;
    if (stored == u"overflow") {
      EXPECT_THROW(StoreDouble(target, value), EOverflow);
      EXPECT_EQ(target, -1234.5) << "a failed store keeps the old value";
    } else {
      StoreDouble(target, value);
      EXPECT_EQ(HexOf(target), Utf8(stored));
    }
  }
}

TEST(NumberToText, MatchesEveryVectorRow) {
  const auto rows = ReadVectors("number_to_text.tsv");
  ASSERT_GT(rows.size(), 1500u);
  for (const VectorRow& row : rows) {
    SCOPED_TRACE("line " + std::to_string(row.line));
    const ScopedDecimalSeparator separator(row.fields.at(0).at(0));
    // The input comes from its bit pattern, so an error in reading decimal text cannot hide or
    // cause a failure here.
    EXPECT_EQ(Utf8(FloatToStr(DoubleFromHex(row.fields.at(1)))), Utf8(row.fields.at(2)));
  }
}

// The value counts only when the status is Ok; the 0 in the other rows is a filler.
struct TextCase {
  const char* name;
  std::u16string text;
  TextToNumberStatus status;
  Extended value;
};

// The accepted form, case by case, under a full stop.
TEST(TextToNumber, AcceptsExactlyTheDocumentedForm) {
  // The last two rows mark where form ends and range begins: 1E4999 is well formed but too large,
  // while 1E5000 is refused as text. Leading zeros do not count towards that limit, as 1E0004
  // shows.
  const TextCase cases[] = {
      {"one space each side", u" 1.5 ", TextToNumberStatus::Ok, 1.5},
      {"signed, exponent, spaces", u"  -1.5E+2  ", TextToNumberStatus::Ok, -150},
      {"separator without digits after", u"5.", TextToNumberStatus::Ok, 5},
      {"separator without digits before", u".5", TextToNumberStatus::Ok, 0.5},
      {"lone separator", u".", TextToNumberStatus::Ok, 0},
      {"E without digits", u"1E", TextToNumberStatus::Ok, 1},
      {"E and sign without digits", u"2e-", TextToNumberStatus::Ok, 2},
      {"leading zeros of the exponent", u"1E0004", TextToNumberStatus::Ok, 1e4},
      {"empty", u"", TextToNumberStatus::NotANumber, 0},
      {"three spaces", u"   ", TextToNumberStatus::NotANumber, 0},
      {"sign alone", u"-", TextToNumberStatus::NotANumber, 0},
      {"exponent alone", u"E5", TextToNumberStatus::NotANumber, 0},
      {"tab before", u"\t1", TextToNumberStatus::NotANumber, 0},
      {"space after the sign", u"- 1", TextToNumberStatus::NotANumber, 0},
      {"second separator", u"1.2.3", TextToNumberStatus::NotANumber, 0},
      {"comma under a full stop", u"1,5", TextToNumberStatus::NotANumber, 0},
      {"exponent digit after 500", u"1E5000", TextToNumberStatus::NotANumber, 0},
      {"exponent 4999 has the form but overflows", u"1E4999", TextToNumberStatus::OutOfRange, 0},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TextToNumberResult result = TextToNumber(c.text, u'.');
    EXPECT_EQ(result.status, c.status);
    if (c.status == TextToNumberStatus::Ok) {
      EXPECT_EQ(HexOf(result.value), HexOf(c.value));
    }
  }
}

TEST(TextToNumber, MinusZeroIsNegativeZero) {
  const TextToNumberResult result = TextToNumber(u"-0", u'.');
  ASSERT_EQ(result.status, TextToNumberStatus::Ok);
  // -0 compares equal to 0, so only the sign bit can tell them apart.
  EXPECT_TRUE(SignBit(result.value));
}

TEST(NumberConversions, FollowTheSeparatorInForce) {
  const ScopedDecimalSeparator comma(u',');
  EXPECT_EQ(HexOf(StrToFloat(u"1,5")), HexOf(Extended(1.5)));
  // The separator in force replaces the full stop and is not accepted beside it.
  EXPECT_THROW(StrToFloat(u"1.5"), EConvertError);
  EXPECT_EQ(FloatToStr(1.5), u"1,5");
  EXPECT_EQ(FloatToStr(-2.5e-5), u"-2,5E-5");
}

TEST(StrToFloat, MessageCarriesTheTextExactlyAsItCame) {
  const ScopedDecimalSeparator stop(u'.');
  // The spaces that parsing would skip must still appear in the message. The last text is one
  // character in two UTF-16 units, and both must survive.
  for (const std::u16string text : {u"", u"   ", u" x ", u"1\u00A0", u"\U0001F600"}) {
    try {
      StrToFloat(text);
      ADD_FAILURE() << "converted: " << Utf8(text);
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), NotValid(text));
    }
  }
}

// The examples in calculator/numbers/NumberText.h.
TEST(NumberText, HeaderExamplesHold) {
  EXPECT_EQ(HexOf(TextToNumber(u"  -1.5E+2 ", u'.').value), HexOf(Extended(-150)));
  // The quotient is rounded to double first and then shown with 15 significant digits. The next
  // three lines fix both ends of plain notation: 1E15 already takes an exponent, 0.0001 does not
  // yet, and 9E-5 does again.
  EXPECT_EQ(NumberToText(ToDouble(Extended(1) / 3), u'.'), u"0.333333333333333");
  EXPECT_EQ(NumberToText(1e15, u'.'), u"1E15");
  EXPECT_EQ(NumberToText(0.0001, u'.'), u"0.0001");
  EXPECT_EQ(NumberToText(9e-5, u'.'), u"9E-5");
}

TEST(NumberToText, ZerosInfinitiesAndNaNsShowAsWords) {
  constexpr double Infinity = std::numeric_limits<double>::infinity();
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(NumberToText(0.0, u'.'), u"0");
  // Zero and NaN lose their sign in text and only infinity keeps it. A negative zero therefore
  // does not survive a trip through text, although reading "-0" yields one.
  EXPECT_EQ(NumberToText(-0.0, u'.'), u"0");
  EXPECT_EQ(NumberToText(Infinity, u'.'), u"INF");
  EXPECT_EQ(NumberToText(-Infinity, u'.'), u"-INF");
  EXPECT_EQ(NumberToText(NaN, u'.'), u"NAN");
  EXPECT_EQ(NumberToText(-NaN, u'.'), u"NAN");
}

} // namespace
