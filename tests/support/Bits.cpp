/*
 * Copies numbers to hex digits and back through their raw bytes, so no bit is rounded or
 * normalised on the way. A double or a 16-bit word is printed as one integer, while the 80-bit
 * formats go byte by byte through HexOfFormat and ExtendedFromHex, which mirror each other. The
 * software and hardware representations share that code because both keep the same ten bytes in
 * front.
 */
#include "tests/support/Bits.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// The significand's 8 bytes, then sign and exponent in 2: the x87 format in memory.
constexpr std::size_t FormatBytes = 10;

std::uint64_t HexDigits(std::u16string_view hex, std::size_t from, std::size_t count) {
  // Digits beyond from + count are ignored; only a string that is too short throws.
  if (hex.size() < from + count) throw std::invalid_argument("too few hex digits");
  std::uint64_t value = 0;
  for (const char16_t c : hex.substr(from, count)) {
    // Setting bit 0x20 folds upper case to lower: 'C' (0x43) becomes 'c' (0x63), which gives 2 +
    // 10 = 12.
    const unsigned digit = c <= u'9' ? unsigned(c - u'0') : unsigned((c | 0x20) - u'a' + 10);
    value = value << 4 | digit;
  }
  return value;
}

// Byte by byte, from the format's last byte to its first: its bytes are in the x87's
// (little-endian) order in either representation on every target, also where the native
// words are big-endian.
template <class Number> std::string HexOfFormat(const Number& value) {
  unsigned char bytes[sizeof(Number)];
  std::memcpy(bytes, &value, sizeof bytes);
  std::string text;
  // The index is unsigned, so it is tested before the decrement: the body sees 9 down to 0 and
  // never wraps.
  for (std::size_t i = FormatBytes; i-- > 0;) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
    text += digits;
  }
  return text;
}

} // namespace

std::string HexOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char text[17];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
  return text;
}

std::string HexOf(SoftExtended value) { return HexOfFormat(value); }
#if CALCULATOR_X87_LONG_DOUBLE
std::string HexOf(long double value) { return HexOfFormat(value); }
#endif

std::string HexOf(std::uint16_t word) {
  char text[5];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(word));
  return text;
}

double DoubleFromHex(std::u16string_view hex) {
  const std::uint64_t bits = HexDigits(hex, 0, 16);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

Extended ExtendedFromHex(std::u16string_view hex) {
  // Zeroed first, so that any padding after the ten bytes has a fixed value.
  unsigned char bytes[sizeof(Extended)] = {};
  // The text starts with the highest byte: for "3FFFC0..." 3F goes to bytes[9], FF to bytes[8] and
  // C0 to bytes[7].
  for (std::size_t i = 0; i < FormatBytes; ++i)
    bytes[FormatBytes - 1 - i] = static_cast<unsigned char>(HexDigits(hex, 2 * i, 2));
  Extended value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, FormatBytes) == 0; }

#if CALCULATOR_X87_LONG_DOUBLE
SoftExtended SoftOf(long double value) {
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, &value, 8);
  std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
  return SoftExtended::FromBits(signExponent, significand);
}

bool SameBits(long double hard, SoftExtended soft) {
  return std::memcmp(&hard, &soft, FormatBytes) == 0;
}
#endif
