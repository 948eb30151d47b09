#include "calculator/numbers/NumberText.h"

#include "calculator/numbers/PowersOfTen.h"
#include "platform/core/Exception.h"
#include "platform/core/ExtendedMath.h"
#include "platform/core/FloatEnv.h"
#include "platform/core/FormatSettings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace {

bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }
int DigitValue(Char c) { return c - u'0'; }

// M = M * 10 + digit once M is past 2^64, kept out of the digit loop: the loop is hot and
// this is rare, and inlined it would crowd the loop out of its registers.
template <class Number> [[gnu::noinline]] void AppendDigit(Number& m, int digit) {
  m = m * 10;
  m = m + digit;
}

constexpr int SignificantDigits = 15;
constexpr int ScaledDigits = 18;

} // namespace

template <class Number>
BasicTextToNumberResult<Number> TextToNumberIn(std::u16string_view text, Char separator) {
  [[maybe_unused]] const FloatSectionFor<Number> masked{};
  const BasicTextToNumberResult<Number> notANumber{0, TextToNumberStatus::NotANumber};
  std::size_t i = 0;
  const std::size_t end = text.size();
  const auto skipSpaces = [&] {
    while (i < end && text[i] == u' ') ++i;
  };
  const auto takeSign = [&] {
    const bool negative = i < end && text[i] == u'-';
    if (i < end && (text[i] == u'+' || text[i] == u'-')) ++i;
    return negative;
  };

  skipSpaces();
  const bool negative = takeSign();

  // Every mantissa digit, before and after the separator alike: M = M * 10, then + digit.
  // While M stays below 2^64 both steps are exact in the extended format, so an integer
  // holds it there, off the x87 unit's longer dependency chain; the rest goes on in extended.
  std::uint64_t exact = 0;
  bool inExtended = false;
  Number m = 0;
  const auto takeDigits = [&] {
    std::int64_t count = 0;
    for (; i < end && IsDigit(text[i]); ++i, ++count) {
      const int digit = DigitValue(text[i]);
      if (!inExtended && exact <= (UINT64_MAX - 9) / 10) {
        exact = exact * 10 + std::uint64_t(digit);
        continue;
      }
      if (!inExtended) {
        m = Number(exact);
        inExtended = true;
      }
      AppendDigit(m, digit);
    }
    return count;
  };
  const bool hasIntegerDigits = takeDigits() > 0;
  const bool hasSeparator = i < end && text[i] == separator;
  std::int64_t fractionDigits = 0;
  if (hasSeparator) {
    ++i;
    fractionDigits = takeDigits();
  }
  if (!hasIntegerDigits && !hasSeparator) return notANumber;
  if (!inExtended) m = Number(exact);

  std::int64_t exponent = 0;
  if (i < end && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    const bool negativeExponent = takeSign();
    // Reading stops right after the digit that brings the exponent to 500 or more.
    while (i < end && IsDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + DigitValue(text[i++]);
    if (i < end && IsDigit(text[i])) return notANumber;
    if (negativeExponent) exponent = -exponent;
  }
  skipSpaces();
  if (i != end) return notANumber;

  Number value;
  if (IsInf(m) || !ScaleByPowerOfTen(m, exponent - fractionDigits, value))
    return {0, TextToNumberStatus::OutOfRange};
  return {negative ? -value : value, TextToNumberStatus::Ok};
}

namespace {

// A finite non-zero magnitude as 0.d1d2...dlength * 10^exponent, at most fifteen digits,
// the first and the last of them not zero.
struct DecimalDigits {
  char digits[SignificantDigits];
  int length;
  int exponent;
};

// The fifteen significant digits of a finite magnitude other than zero: scaled to eighteen
// digits in one rounding, then rounded half up on the sixteenth.
template <class Number> DecimalDigits RoundToSignificantDigits(Number magnitude) {
  // The estimate of n can be one off either way: one too small gives a nineteenth digit,
  // dropped below; one too large a leading zero, shifted out.
  int n = ((BinaryExponent(magnitude) * 19728) >> 16) + 1;
  Number scaled;
  // The scaling cannot overflow, so its result is not needed: it multiplies when the
  // magnitude is below 10^18, and each step then grows towards the final value, which is
  // below 10^19; it divides otherwise, and each step then shrinks from the magnitude. Its
  // power, 18 - n, stays inside (-5120, 5120): over the extended range n lies in [-4950, 4932].
  static_cast<void>(ScaleByPowerOfTen(magnitude, ScaledDigits - n, scaled));
  scaled = RoundToInteger(scaled);
  if (scaled >= PowerOfTen<Number>(ScaledDigits)) {
    scaled = RoundToInteger(scaled / 10);
    ++n;
  }

  char digits[ScaledDigits];
  std::uint64_t integer = ToUInt64(scaled);
  for (int k = ScaledDigits - 1; k >= 0; --k, integer /= 10) digits[k] = char('0' + integer % 10);
  if (digits[0] == '0') {
    for (int k = 0; k < ScaledDigits - 1; ++k) digits[k] = digits[k + 1];
    digits[ScaledDigits - 1] = '0';
    --n;
  }

  DecimalDigits result{{}, SignificantDigits, n};
  std::copy_n(digits, SignificantDigits, result.digits);
  if (digits[SignificantDigits] >= '5') {
    int k = SignificantDigits - 1;
    for (; k >= 0 && result.digits[k] == '9'; --k) result.digits[k] = '0';
    if (k >= 0) {
      ++result.digits[k];
    } else {
      result.digits[0] = '1';
      result.length = 1;
      ++result.exponent;
    }
  }
  while (result.length > 1 && result.digits[result.length - 1] == '0') --result.length;
  return result;
}

// The general layout of the digits: fixed notation for exponents -3 to 15, scientific
// outside.
String LayOut(bool negative, const DecimalDigits& d, Char separator) {
  // The longest text, "-d.ddddddddddddddE-4951", fits with room to spare.
  Char text[32];
  int size = 0;
  const auto put = [&](Char c) { text[size++] = c; };
  const auto putDigits = [&](int from, int to) {
    for (int k = from; k < to; ++k) put(k < d.length ? Char(d.digits[k]) : u'0');
  };
  const int n = d.exponent;
  if (negative) put(u'-');
  if (n >= -3 && n <= 15) {
    if (n <= 0) {
      put(u'0');
      put(separator);
      for (int k = 0; k < -n; ++k) put(u'0');
      putDigits(0, d.length);
    } else {
      putDigits(0, n);
      if (d.length > n) {
        put(separator);
        putDigits(n, d.length);
      }
    }
  } else {
    putDigits(0, 1);
    if (d.length > 1) {
      put(separator);
      putDigits(1, d.length);
    }
    put(u'E');
    if (n - 1 < 0) put(u'-');
    char exponent[8];
    const auto [end, error] = std::to_chars(exponent, exponent + sizeof exponent, std::abs(n - 1));
    static_cast<void>(error);
    for (const char* c = exponent; c != end; ++c) put(Char(*c));
  }
  return String(text, std::size_t(size));
}

} // namespace

template <class Number> String NumberToTextIn(Number value, Char separator) {
  if (value == 0) return u"0";
  if (IsNan(value)) return u"NAN";
  if (IsInf(value)) return value < 0 ? u"-INF" : u"INF";
  [[maybe_unused]] const FloatSectionFor<Number> masked{};
  return LayOut(value < 0, RoundToSignificantDigits(Abs(value)), separator);
}

template BasicTextToNumberResult<SoftExtended> TextToNumberIn<SoftExtended>(std::u16string_view,
                                                                            Char);
template String NumberToTextIn(SoftExtended, Char);
#if CALCULATOR_X87_LONG_DOUBLE
template BasicTextToNumberResult<long double> TextToNumberIn<long double>(std::u16string_view,
                                                                          Char);
template String NumberToTextIn(long double, Char);
#endif

TextToNumberResult TextToNumber(std::u16string_view text, Char separator) {
  return TextToNumberIn<Extended>(text, separator);
}

String NumberToText(Extended value, Char separator) { return NumberToTextIn(value, separator); }

Extended StrToFloat(const String& S) {
  const TextToNumberResult result = TextToNumber(S, DecimalSeparator);
  if (result.status != TextToNumberStatus::Ok)
    throw EConvertError(u"'" + S + u"' is not a valid floating point value");
  return result.value;
}

String FloatToStr(Extended Value) { return NumberToText(Value, DecimalSeparator); }
