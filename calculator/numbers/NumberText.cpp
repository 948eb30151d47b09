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
#include <type_traits>

namespace {

bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }
int DigitValue(Char c) { return c - u'0'; }

// M scaled by 10^power, with the sign; OutOfRange when M or a scaling step overflowed.
// Scaling by 10^0 leaves M as it is and needs no call. Inlined like value in
// TextToNumberIn, which calls it, for it stays out of line otherwise on the x87 path.
template <class Number> [[gnu::always_inline]] inline BasicTextToNumberResult<Number>
Scaled(Number m, std::int64_t power, bool negative) {
  const BasicTextToNumberResult<Number> outOfRange{0, TextToNumberStatus::OutOfRange};
  if (IsInf(m)) return outOfRange;
  if (power == 0) return {negative ? -m : m, TextToNumberStatus::Ok};
  Number value;
  if (!ScaleByPowerOfTen(m, power, value)) return outOfRange;
  return {negative ? -value : value, TextToNumberStatus::Ok};
}

constexpr int SignificantDigits = 15;
constexpr int ScaledDigits = 18;

} // namespace

template <class Number>
BasicTextToNumberResult<Number> TextToNumberIn(std::u16string_view text, Char separator) {
  const BasicTextToNumberResult<Number> notANumber{0, TextToNumberStatus::NotANumber};
  const Char* p = text.data();
  const Char* const end = p + text.size();
  const auto skipSpaces = [&] {
    while (p != end && *p == u' ') ++p;
  };
  const auto takeSign = [&] {
    const bool negative = p != end && *p == u'-';
    if (p != end && (*p == u'+' || *p == u'-')) ++p;
    return negative;
  };

  // The form, and M = M * 10 + digit over the mantissa's digits, before and after the
  // separator alike: in an integer for as long as every step stays below 2^64, and from the
  // digit at rest on in extended, once the form is known to be right. Each step the integer
  // takes has exact <= (2^64 - 10) / 10, so exact * 10 + digit <= 2^64 - 1: the extended
  // format holds every integer below 2^64 (a 64-bit significand), so both of the step's
  // roundings there are exact, and the integer goes through the very values the extended
  // steps would.
  skipSpaces();
  const bool negative = takeSign();
  std::uint64_t exact = 0;
  const Char* rest = nullptr;
  const Char* separatorAt = nullptr;
  const Char* const mantissaBegin = p;
  for (; p != end; ++p) {
    if (IsDigit(*p)) {
      if (exact <= (UINT64_MAX - 9) / 10) {
        exact = exact * 10 + std::uint64_t(DigitValue(*p));
      } else if (rest == nullptr) {
        rest = p;
      }
    } else if (*p == separator && separatorAt == nullptr) {
      separatorAt = p;
    } else {
      break;
    }
  }
  const Char* const mantissaEnd = p;
  if (mantissaEnd == mantissaBegin) return notANumber;

  std::int64_t exponent = 0;
  if (p != end && (*p == u'E' || *p == u'e')) {
    ++p;
    const bool negativeExponent = takeSign();
    // Reading stops right after the digit that brings the exponent to 500 or more.
    while (p != end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + DigitValue(*p++);
    if (p != end && IsDigit(*p)) return notANumber;
    if (negativeExponent) exponent = -exponent;
  }
  skipSpaces();
  if (p != end) return notANumber;
  const std::int64_t fractionDigits = separatorAt == nullptr ? 0 : mantissaEnd - separatorAt - 1;
  const std::int64_t power = exponent - fractionDigits;

  // Inlined by force: in SoftExtended it is too large to be inlined of itself, and the
  // call would cost a sixth of a short text's conversion.
  const auto value = [&]() __attribute__((always_inline)) {
    Number m = Number(exact);
    if (rest != nullptr) {
      for (const Char* digit = rest; digit != mantissaEnd; ++digit) {
        if (digit == separatorAt) continue;
        m = m * 10;
        m = m + DigitValue(*digit);
      }
    }
    return Scaled(m, power, negative);
  };
  // SoftExtended never traps and needs no section: value has its one call there.
  if constexpr (std::is_same_v<FloatSectionFor<Number>, NoFloatSection>) {
    return value();
  } else {
    // For n mantissa digits no value on the way exceeds 10^(n + max(power, 0)) by more than a
    // hair: M is below 10^n before rounding, scaling by powers of at least 1 only grows it
    // towards M * 10^power and dividing only shrinks it, and the roundings, each by less than
    // 2^-64 of the value (the powers' own included), add up to less than 2^-50 over the at
    // most 10^4 of them. Up to 10^4931, below the largest extended (about 1.19 * 10^4932),
    // nothing can overflow and no step can fault. So where the control word masks every fault
    // already, as a masked section would have it, no flag is left to clear afterwards and the
    // section, whose status read waits for the whole x87 pipeline, is not needed.
    const std::int64_t digits = (mantissaEnd - mantissaBegin) - (separatorAt == nullptr ? 0 : 1);
    if (digits + std::max<std::int64_t>(power, 0) <= 4931 && (Get8087CW() & AllFaults) == AllFaults)
      return value();
    [[maybe_unused]] const FloatSectionFor<Number> masked{};
    return value();
  }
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
