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

// The exact-digit fast path: M = M * 10 + digit over the mantissa's digits, before and after
// the separator alike, in a 64-bit integer for as long as every step stays below 2^64; the
// first digit it cannot take, and every digit after it, are left to the extended digit loop.
// Its contract: Number(Value()) is the M that the extended steps give for the digits taken,
// bit for bit. The proof: the integer takes a digit only while value <= (2^64 - 10) / 10,
// so value * 10 + digit <= 2^64 - 1; the extended format holds every integer below 2^64 (a
// 64-bit significand), so both of the extended step's roundings are exact there, and the
// integer goes through the very values the extended steps would.
class ExactDigits {
public:
  // The next digit of the mantissa. Inlined by force: left to the compiler, it is inlined
  // only after the mantissa loop has been laid out for a call, and an integer's conversion
  // takes about 6 % longer in SoftExtended.
  [[gnu::always_inline]] void Take(const Char* digit) {
    if (value_ <= (UINT64_MAX - 9) / 10) {
      value_ = value_ * 10 + std::uint64_t(DigitValue(*digit));
    } else if (rest_ == nullptr) {
      rest_ = digit;
    }
  }
  std::uint64_t Value() const { return value_; }
  // The first digit not taken; nullptr when every digit was.
  const Char* Rest() const { return rest_; }

private:
  std::uint64_t value_ = 0;
  const Char* rest_ = nullptr;
};

// A text of the accepted form taken apart.
struct NumberForm {
  bool negative = false;
  ExactDigits exact;
  const Char* mantissaBegin = nullptr;
  const Char* mantissaEnd = nullptr;
  const Char* separatorAt = nullptr; // nullptr without a separator
  std::int64_t power = 0;            // the exponent minus the digits after the separator

  std::int64_t Digits() const {
    return (mantissaEnd - mantissaBegin) - (separatorAt == nullptr ? 0 : 1);
  }
};

// The form's scanner: one pass over the text, left to right, each part in its turn.
class FormScanner {
public:
  explicit FormScanner(std::u16string_view text) : p_(text.data()), end_(p_ + text.size()) {}

  void SkipSpaces() {
    while (p_ != end_ && *p_ == u' ') ++p_;
  }
  // An optional "+" or "-"; whether it was "-".
  bool TakeSign() {
    const bool negative = p_ != end_ && *p_ == u'-';
    if (p_ != end_ && (*p_ == u'+' || *p_ == u'-')) ++p_;
    return negative;
  }
  // Digits with at most one separator among them, at least one of the two; each digit goes
  // to the exact digits as it passes.
  bool TakeMantissa(Char separator, NumberForm& form) {
    form.mantissaBegin = p_;
    for (; p_ != end_; ++p_) {
      if (IsDigit(*p_)) {
        form.exact.Take(p_);
      } else if (*p_ == separator && form.separatorAt == nullptr) {
        form.separatorAt = p_;
      } else {
        break;
      }
    }
    form.mantissaEnd = p_;
    return form.mantissaEnd != form.mantissaBegin;
  }
  // An optional "E" or "e", sign and digits, read until the digit that brings the value to
  // 500 or more; false when a digit follows that one.
  bool TakeExponent(std::int64_t& exponent) {
    exponent = 0;
    if (p_ != end_ && (*p_ == u'E' || *p_ == u'e')) {
      ++p_;
      const bool negative = TakeSign();
      while (p_ != end_ && IsDigit(*p_) && exponent < 500)
        exponent = exponent * 10 + DigitValue(*p_++);
      if (p_ != end_ && IsDigit(*p_)) return false;
      if (negative) exponent = -exponent;
    }
    return true;
  }
  bool AtEnd() const { return p_ == end_; }

private:
  const Char* p_;
  const Char* const end_;
};

// Whether text has the accepted form; its parts in form.
[[gnu::always_inline]] inline bool ScanForm(std::u16string_view text, Char separator,
                                            NumberForm& form) {
  FormScanner scanner(text);
  scanner.SkipSpaces();
  form.negative = scanner.TakeSign();
  std::int64_t exponent = 0;
  if (!scanner.TakeMantissa(separator, form) || !scanner.TakeExponent(exponent)) return false;
  scanner.SkipSpaces();
  if (!scanner.AtEnd()) return false;
  const std::int64_t fractionDigits =
      form.separatorAt == nullptr ? 0 : form.mantissaEnd - form.separatorAt - 1;
  form.power = exponent - fractionDigits;
  return true;
}

// The extended digit loop: M = M * 10 + digit from the exact digits' value on, over the
// digits they left, each step rounded to nearest in Number. It may overflow to infinity.
template <class Number>
[[gnu::always_inline]] inline Number ExtendedDigits(Number m, const NumberForm& form) {
  for (const Char* digit = form.exact.Rest(); digit != form.mantissaEnd; ++digit) {
    if (digit == form.separatorAt) continue;
    m = m * 10;
    m = m + DigitValue(*digit);
  }
  return m;
}

// The scaling: m scaled by 10^power, with the sign; OutOfRange when a step overflowed.
// Scaling by 10^0 leaves m as it is and needs no call.
template <class Number> [[gnu::always_inline]] inline BasicTextToNumberResult<Number>
Scaled(Number m, std::int64_t power, bool negative) {
  if (power == 0) return {negative ? -m : m, TextToNumberStatus::Ok};
  Number value;
  if (!ScaleByPowerOfTen(m, power, value)) return {0, TextToNumberStatus::OutOfRange};
  return {negative ? -value : value, TextToNumberStatus::Ok};
}

// The value of a text of the accepted form: M, then the scaling. M is below 2^64 and finite
// where the exact digits took every digit. Inlined by force, as are its steps: in
// SoftExtended it is too large to be inlined of itself, and the call would cost a sixth of a
// short text's conversion.
template <class Number>
[[gnu::always_inline]] inline BasicTextToNumberResult<Number> ValueOf(const NumberForm& form) {
  Number m = Number(form.exact.Value());
  if (form.exact.Rest() != nullptr) [[unlikely]] {
    m = ExtendedDigits(m, form);
    if (IsInf(m)) return {0, TextToNumberStatus::OutOfRange};
  }
  return Scaled(m, form.power, form.negative);
}

// Whether no step of ValueOf can overflow, and so none can raise a fault (its operands are
// finite and its divisors powers of ten). The proof: for n mantissa digits no value on the
// way exceeds 10^(n + max(power, 0)) by more than a hair: M is below 10^n before rounding,
// scaling by powers of at least 1 only grows it towards M * 10^power and dividing only
// shrinks it, and the roundings, each by less than 2^-64 of the value (the powers' own
// included), add up to less than 2^-50 over the at most 10^4 of them. Up to 10^4931, below
// the largest extended (about 1.19 * 10^4932), nothing can overflow.
bool CannotOverflow(const NumberForm& form) {
  return form.Digits() + std::max<std::int64_t>(form.power, 0) <= 4931;
}

constexpr int SignificantDigits = 15;
constexpr int ScaledDigits = 18;

} // namespace

template <class Number>
BasicTextToNumberResult<Number> TextToNumberIn(std::u16string_view text, Char separator) {
  NumberForm form;
  if (!ScanForm(text, separator, form)) return {0, TextToNumberStatus::NotANumber};
  // SoftExtended never traps and needs no section: ValueOf has its one call there.
  if constexpr (std::is_same_v<FloatSectionFor<Number>, NoFloatSection>) {
    return ValueOf<Number>(form);
  } else {
    // Where no step can fault and the control word masks every fault already, as a masked
    // section would have it, no flag is left to clear afterwards and the section, whose
    // status read waits for the whole x87 pipeline, is not needed.
    if (CannotOverflow(form) && (Get8087CW() & AllFaults) == AllFaults)
      return ValueOf<Number>(form);
    [[maybe_unused]] const FloatSectionFor<Number> masked{};
    return ValueOf<Number>(form);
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
