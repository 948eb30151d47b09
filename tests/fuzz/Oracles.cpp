#include "tests/fuzz/Oracles.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }

// The value's decimal digits as the C library prints them: 25 significant digits (exact
// enough to see where rounding to 15 falls) and the exponent of the first one.
struct ReferenceDigits {
  std::string digits;
  int exponent;
};

ReferenceDigits DigitsOf(Extended value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.24Le", static_cast<long double>(std::fabs(value)));
  return {std::string(1, buffer[0]) + std::string(buffer + 2, 24),
          std::atoi(std::strchr(buffer, 'e') + 1)};
}

void DropTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// |value| rounded to 15 significant digits, written as 0.digits times 10^exponent.
struct Rounded {
  std::string digits;
  int exponent;
  bool operator==(const Rounded&) const = default;
};

std::string Describe(const Rounded& r) {
  return "0." + r.digits + "E" + std::to_string(r.exponent);
}

} // namespace

bool HasNumberForm(std::u16string_view text, Char separator) {
  std::size_t i = 0;
  const auto at = [&](Char c) { return i < text.size() && text[i] == c; };
  const auto skipDigits = [&] {
    while (i < text.size() && IsDigit(text[i])) ++i;
  };
  while (at(u' ')) ++i;
  if (at(u'+') || at(u'-')) ++i;
  const std::size_t mantissa = i;
  skipDigits();
  if (at(separator)) {
    ++i;
    skipDigits();
  }
  if (i == mantissa) return false;
  if (at(u'E') || at(u'e')) {
    ++i;
    if (at(u'+') || at(u'-')) ++i;
    while (at(u'0')) ++i;
    // Below 500 after three digits, a fourth is read and ends the reading; from 500 on,
    // the third ends it.
    const std::size_t first = i;
    skipDigits();
    const std::size_t count = i - first;
    if (count > 4) return false;
    if (count == 4 &&
        (text[first] - u'0') * 100 + (text[first + 1] - u'0') * 10 + (text[first + 2] - u'0') >=
            500)
      return false;
  }
  while (at(u' ')) ++i;
  return i == text.size();
}

int SignificantMantissaDigits(std::u16string_view text, Char separator) {
  std::size_t i = text.find_first_not_of(u" +-");
  int count = 0;
  for (; i < text.size() && (IsDigit(text[i]) || text[i] == separator); ++i)
    if (IsDigit(text[i]) && (count > 0 || text[i] != u'0')) ++count;
  return count;
}

Extended ReferenceValue(std::u16string_view text, Char separator) {
  // A leading "0" makes a mantissa without digits ("-.") one that strtold reads too.
  const std::size_t mantissa = text.find_first_not_of(u" +-");
  std::string ascii;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == mantissa) ascii += '0';
    ascii += text[i] == separator ? '.' : static_cast<char>(text[i]);
  }
  return std::strtold(ascii.c_str(), nullptr);
}

std::string CheckGeneralLayout(std::u16string_view text, Char separator, Extended value,
                               bool checkDigits) {
  if (value == 0) return text == u"0" ? "" : "zero must show as \"0\"";

  std::size_t i = 0;
  const auto at = [&](Char c) { return i < text.size() && text[i] == c; };
  const auto takeDigits = [&] {
    std::string digits;
    for (; i < text.size() && IsDigit(text[i]); ++i) digits += static_cast<char>(text[i]);
    return digits;
  };
  const bool negative = at(u'-');
  if (negative) ++i;
  if (negative != std::signbit(value)) return "the sign does not match the value";
  const std::string whole = takeDigits();
  const bool hasSeparator = at(separator);
  if (hasSeparator) ++i;
  const std::string fraction = hasSeparator ? takeDigits() : std::string();
  const bool scientific = at(u'E');
  if (scientific) ++i;
  const bool negativeExponent = scientific && at(u'-');
  if (negativeExponent) ++i;
  const std::string exponent = scientific ? takeDigits() : std::string();
  if (i != text.size()) return "unexpected character at offset " + std::to_string(i);
  if (whole.empty()) return "no digit before the separator";
  if (hasSeparator && fraction.empty()) return "trailing separator";
  if (hasSeparator && fraction.back() == '0') return "trailing zero after the separator";

  Rounded shown;
  if (scientific) {
    if (whole.size() != 1 || whole[0] == '0')
      return "scientific notation needs one non-zero digit before the separator";
    if (exponent.empty() || exponent[0] == '0' || exponent.size() > 5) return "malformed exponent";
    const int e = std::stoi(exponent);
    shown = {whole + fraction, (negativeExponent ? -e : e) + 1};
  } else if (whole == "0") {
    if (fraction.empty()) return "\"0\" shown for a non-zero value";
    const std::size_t zeros = fraction.find_first_not_of('0');
    shown = {fraction.substr(zeros), -static_cast<int>(zeros)};
  } else {
    if (whole[0] == '0') return "leading zero";
    shown = {whole + fraction, static_cast<int>(whole.size())};
  }
  DropTrailingZeros(shown.digits);
  if (shown.digits.size() > 15) return "more than 15 significant digits";
  const bool fixedRange = shown.exponent >= -3 && shown.exponent <= 15;
  if (scientific == fixedRange)
    return scientific ? "scientific notation inside [1E-4, 1E15)"
                      : "fixed notation outside [1E-4, 1E15)";
  if (!checkDigits) return "";

  const ReferenceDigits reference = DigitsOf(value);
  Rounded down{reference.digits.substr(0, 15), reference.exponent + 1};
  Rounded up = down;
  int k = 14;
  for (; k >= 0 && up.digits[static_cast<std::size_t>(k)] == '9'; --k)
    up.digits[static_cast<std::size_t>(k)] = '0';
  if (k >= 0) {
    ++up.digits[static_cast<std::size_t>(k)];
  } else {
    up = {"1", up.exponent + 1};
  }
  DropTrailingZeros(down.digits);
  DropTrailingZeros(up.digits);
  // The conversion works in extended precision, so within 0.002 units of a half-way point
  // its rounding may fall either way. It also rounds in two steps, and where its estimate
  // of the decimal exponent is one too high (small magnitudes) the first step keeps only
  // 17 digits: a tail from 0.495 on may then round up.
  const std::string tail = reference.digits.substr(15);
  if ((tail <= "5020000000" && shown == down) || (tail >= "4948000000" && shown == up)) return "";
  return "shows " + Describe(shown) + ", the value is " + reference.digits.substr(0, 15) + "|" +
         tail + "E" + std::to_string(reference.exponent);
}

Extended UnitInFifteenthDigit(Extended value) {
  const std::string power = "1e" + std::to_string(DigitsOf(value).exponent - 14);
  return std::strtold(power.c_str(), nullptr);
}
