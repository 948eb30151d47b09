// libFuzzer entry point over the two number conversions. Arbitrary bytes become a decimal
// separator and a text (and, from their first eight bytes after the selector, a double);
// every result is held against the independent oracles in Oracles.h, and both conversions
// must give the same bits and texts in SoftExtended as on the x87 unit. A broken promise
// prints the case and aborts, which libFuzzer records as a crash with the input.

#include "calculator/numbers/NumberText.h"
#include "platform/core/Exception.h"
#include "platform/core/FloatEnv.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SoftExtended.h"
#include "tests/fuzz/Oracles.h"
#include "tests/support/Bits.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

struct Input {
  Char separator;
  String text;
};

// The length of the UTF-8 sequence that lead starts; 1 for ASCII and for stray bytes.
std::size_t SequenceLength(std::uint32_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// The first byte picks the separator by its value mod 3, so that a seed file starting with
// "." or "," reads as it looks ("*" picks U+066B). The rest is UTF-8, decoded leniently so
// that every code unit can be reached, unpaired surrogates included: a byte that does not
// start a well-formed sequence stands for the code unit of its own value.
Input Decode(const std::uint8_t* data, std::size_t size) {
  static constexpr Char Separators[] = {u'\u066B', u'.', u','};
  Input input{Separators[data[0] % 3], {}};
  for (std::size_t i = 1; i < size;) {
    const std::uint32_t lead = data[i];
    const std::size_t length = SequenceLength(lead);
    std::uint32_t code = lead & (0x7Fu >> length);
    bool wellFormed = length > 1 && i + length <= size;
    for (std::size_t k = 1; wellFormed && k < length; ++k) {
      wellFormed = (data[i + k] & 0xC0) == 0x80;
      code = code << 6 | (data[i + k] & 0x3Fu);
    }
    if (length == 4 && (code < 0x10000 || code > 0x10FFFF)) wellFormed = false;
    if (!wellFormed) {
      input.text += static_cast<Char>(lead);
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      input.text += static_cast<Char>(0xD800 + ((code - 0x10000) >> 10));
      input.text += static_cast<Char>(0xDC00 + (code & 0x3FF));
    } else {
      input.text += static_cast<Char>(code);
    }
    i += length;
  }
  return input;
}

std::string Printable(const String& text) {
  std::string out;
  for (const Char c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      out += escape;
    }
  }
  return out;
}

// The bits and, for the reader, the value in 21 digits.
std::string BitsAndValue(Extended value) {
  char digits[40];
  std::snprintf(digits, sizeof digits, "%.21Lg", static_cast<long double>(value));
  return HexOf(value) + " (" + digits + ")";
}

[[noreturn]] void Fail(const Input& input, const std::string& what) {
  std::fprintf(stderr, "\nseparator U+%04X, text \"%s\": %s\n",
               static_cast<unsigned>(input.separator), Printable(input.text).c_str(), what.c_str());
  std::abort();
}

// Starts a call with the unit as the program runs it (hardware word, no flags pending) and
// checks on leaving, by return or by exception, that the call left the word unchanged and
// no raising fault pending (the silent flags, inexact above all, may be set).
class X87Watch {
public:
  X87Watch(const Input& input, const char* call) : input_(input), call_(call) {
    Reset8087();
    word_ = Get8087CW();
    flags_ = Get8087ExceptionFlags() & RaisingFaults;
  }
  ~X87Watch() {
    const std::uint16_t word = Get8087CW();
    const std::uint16_t flags = Get8087ExceptionFlags() & RaisingFaults;
    if (word != word_ || flags != flags_)
      Fail(input_, std::string(call_) + " left control word " + HexOf(word) + " and flags " +
                       HexOf(flags) + ", found " + HexOf(word_) + " and " + HexOf(flags_));
  }
  X87Watch(const X87Watch&) = delete;
  X87Watch& operator=(const X87Watch&) = delete;

private:
  const Input& input_;
  const char* call_;
  std::uint16_t word_;
  std::uint16_t flags_;
};

// value is shown in the general layout; a value in the normal extended range shows its
// correctly rounded fifteen digits and reads back to within one unit of the last of them.
void CheckPrinting(const Input& input, Extended value) {
  String text;
  {
    const X87Watch watch(input, "FloatToStr");
    text = FloatToStr(value);
  }
  if (NumberToTextIn(SoftOf(value), input.separator) != text)
    Fail(input, "FloatToStr(" + BitsAndValue(value) + ") differs in SoftExtended");
  const bool normalRange = value == 0 || std::isnormal(value);
  const std::string fault = CheckGeneralLayout(text, input.separator, value, normalRange);
  if (!fault.empty())
    Fail(input, "FloatToStr(" + BitsAndValue(value) + ") = \"" + Printable(text) + "\": " + fault);
  if (!normalRange) return;

  TextToNumberResult back{};
  {
    const X87Watch watch(input, "TextToNumber");
    back = TextToNumber(text, input.separator);
  }
  const bool close =
      value == 0 ? back.value == 0 : std::fabs(back.value - value) < UnitInFifteenthDigit(value);
  if (back.status != TextToNumberStatus::Ok || !close)
    Fail(input, "FloatToStr(" + BitsAndValue(value) + ") = \"" + Printable(text) +
                    "\" reads back as " + BitsAndValue(back.value));
}

// Where the mantissa is short enough for the digit-by-digit reading to stay within a few
// units in the last place, the value must match the correctly rounded one.
void CheckValue(const Input& input, const TextToNumberResult& result) {
  if (SignificantMantissaDigits(input.text, input.separator) > 40) return;
  constexpr Extended Relative = 0x1p-57L;
  constexpr Extended Largest = std::numeric_limits<Extended>::max();
  const Extended reference = ReferenceValue(input.text, input.separator);
  const bool nearOverflow =
      std::isinf(reference) || std::fabs(reference) > Largest * (1 - Relative);
  if (result.status == TextToNumberStatus::OutOfRange) {
    if (!nearOverflow) Fail(input, "out of range, but the value is " + BitsAndValue(reference));
    return;
  }
  const bool close =
      std::isinf(reference)
          ? std::fabs(result.value) > Largest * (1 - Relative)
          : std::fabs(result.value - reference) <=
                std::fabs(reference) * Relative + 3 * std::numeric_limits<Extended>::denorm_min();
  if (!close || std::signbit(result.value) != std::signbit(reference))
    Fail(input,
         "reads " + BitsAndValue(result.value) + ", the value is " + BitsAndValue(reference));
}

void CheckReading(const Input& input) {
  TextToNumberResult result{};
  {
    const X87Watch watch(input, "TextToNumber");
    result = TextToNumber(input.text, input.separator);
  }
  const bool ok = result.status == TextToNumberStatus::Ok;
  if (HasNumberForm(input.text, input.separator) ==
      (result.status == TextToNumberStatus::NotANumber))
    Fail(input,
         "status " + std::to_string(static_cast<int>(result.status)) + " disagrees with the form");
  if (ok && !std::isfinite(result.value)) Fail(input, "converted to " + BitsAndValue(result.value));
  const auto soft = TextToNumberIn<SoftExtended>(input.text, input.separator);
  if (soft.status != result.status || (ok && !SameBits(result.value, soft.value)))
    Fail(input, "SoftExtended reads it otherwise than " + BitsAndValue(result.value));

  try {
    Extended value;
    {
      const X87Watch watch(input, "StrToFloat");
      value = StrToFloat(input.text);
    }
    if (!ok || !SameBits(value, result.value))
      Fail(input, "StrToFloat gave " + BitsAndValue(value) + " where TextToNumber gave " +
                      BitsAndValue(result.value));
  } catch (const EConvertError& e) {
    if (ok) Fail(input, "StrToFloat failed where TextToNumber gave " + BitsAndValue(result.value));
    if (e.Message() != u"'" + input.text + u"' is not a valid floating point value")
      Fail(input, "StrToFloat's message is \"" + Printable(e.Message()) + "\"");
  }

  if (result.status != TextToNumberStatus::NotANumber) CheckValue(input, result);
  if (ok) CheckPrinting(input, result.value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Input input = Decode(data, size);
  DecimalSeparator = input.separator;
  CheckReading(input);
  if (size >= 9) {
    double number;
    std::memcpy(&number, data + 1, sizeof number);
    if (std::isfinite(number)) CheckPrinting(input, number);
  }
  return 0;
}
