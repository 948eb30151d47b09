#pragma once
// Unsigned 128-bit integers for SoftExtended's wide intermediate results (its products, its
// aligned sums and its dividends), with just the operations it needs; no general integer type,
// no text, no signed arithmetic.
//
// wide::two_word::UInt128 computes in two 64-bit words; wide::native::UInt128, where the
// compiler has it, is unsigned __int128. Both come with the same vocabulary: Wide, High, Low,
// Product and DivideWide, shifts by 0 to 127 bits, |, &, + and - modulo 2^128, == and <.
// wide::UInt128 and that vocabulary in namespace wide are the native type where it exists,
// unless CALCULATOR_TWO_WORD_INT128 is defined, and the two-word type otherwise (the 32-bit
// targets).

#include <cstdint>

namespace wide {

struct QuotientRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

namespace two_word {

struct UInt128 {
  constexpr UInt128(std::uint64_t lowWord = 0) : low(lowWord) {} // implicit, as for __int128
  constexpr UInt128(std::uint64_t highWord, std::uint64_t lowWord) : high(highWord), low(lowWord) {}
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

constexpr UInt128 Wide(std::uint64_t high, std::uint64_t low) { return {high, low}; }
constexpr std::uint64_t High(UInt128 x) { return x.high; }
constexpr std::uint64_t Low(UInt128 x) { return x.low; }

constexpr UInt128 operator<<(UInt128 x, int n) {
  if (n >= 64) return {x.low << (n - 64), 0};
  if (n == 0) return x;
  return {x.high << n | x.low >> (64 - n), x.low << n};
}
constexpr UInt128 operator>>(UInt128 x, int n) {
  if (n >= 64) return {0, x.high >> (n - 64)};
  if (n == 0) return x;
  return {x.high >> n, x.low >> n | x.high << (64 - n)};
}
constexpr UInt128 operator|(UInt128 a, UInt128 b) { return {a.high | b.high, a.low | b.low}; }
constexpr UInt128 operator&(UInt128 a, UInt128 b) { return {a.high & b.high, a.low & b.low}; }
constexpr UInt128 operator+(UInt128 a, UInt128 b) {
  const std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1 : 0), low};
}
constexpr UInt128 operator-(UInt128 a, UInt128 b) {
  return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
}
constexpr bool operator==(UInt128 a, UInt128 b) { return a.high == b.high && a.low == b.low; }
constexpr bool operator<(UInt128 a, UInt128 b) {
  return a.high < b.high || (a.high == b.high && a.low < b.low);
}

// a * b from the four products of their 32-bit halves, none of whose sums overflows a word.
constexpr UInt128 Product(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t Half32 = 0xFFFFFFFF;
  const std::uint64_t low = (a & Half32) * (b & Half32);
  const std::uint64_t middle = (a >> 32) * (b & Half32) + (low >> 32);
  const std::uint64_t otherMiddle = (a & Half32) * (b >> 32) + (middle & Half32);
  return {(a >> 32) * (b >> 32) + (middle >> 32) + (otherMiddle >> 32),
          otherMiddle << 32 | (low & Half32)};
}

// dividend / divisor for a normalised divisor (its leading bit set) and a quotient that
// fits 64 bits (High(dividend) < divisor). A long division in base 2^32: two quotient
// digits, each estimated from the leading digits and corrected at most twice, as in the
// divlu of Hacker's Delight.
constexpr QuotientRemainder DivideWide(UInt128 dividend, std::uint64_t divisor) {
  constexpr std::uint64_t Base = std::uint64_t(1) << 32;
  const std::uint64_t divisorHigh = divisor >> 32;
  const std::uint64_t divisorLow = divisor & (Base - 1);
  // The quotient digit of the partial remainder top * 2^32 + next (below divisor * 2^32).
  const auto digit = [&](std::uint64_t top, std::uint64_t next) {
    std::uint64_t q = top / divisorHigh;
    std::uint64_t rest = top - q * divisorHigh;
    while (q >= Base || q * divisorLow > (rest << 32 | next)) {
      --q;
      rest += divisorHigh;
      if (rest >= Base) break;
    }
    return q;
  };
  const std::uint64_t next = dividend.low >> 32;
  const std::uint64_t last = dividend.low & (Base - 1);
  const std::uint64_t high = digit(dividend.high, next);
  // Below the divisor, so exact modulo 2^64.
  const std::uint64_t partial = (dividend.high << 32 | next) - high * divisor;
  const std::uint64_t low = digit(partial, last);
  return {high << 32 | low, (partial << 32 | last) - low * divisor};
}

} // namespace two_word

#if defined(__SIZEOF_INT128__)
namespace native {

__extension__ typedef unsigned __int128 UInt128;

constexpr UInt128 Wide(std::uint64_t high, std::uint64_t low) { return UInt128(high) << 64 | low; }
constexpr std::uint64_t High(UInt128 x) { return static_cast<std::uint64_t>(x >> 64); }
constexpr std::uint64_t Low(UInt128 x) { return static_cast<std::uint64_t>(x); }
constexpr UInt128 Product(std::uint64_t a, std::uint64_t b) { return UInt128(a) * b; }
// As two_word::DivideWide, with the same precondition.
constexpr QuotientRemainder DivideWide(UInt128 dividend, std::uint64_t divisor) {
  const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
  return {quotient, Low(dividend) - quotient * divisor};
}

} // namespace native
#endif

#if defined(__SIZEOF_INT128__) && !defined(CALCULATOR_TWO_WORD_INT128)
using namespace native;
#else
using namespace two_word;
#endif

} // namespace wide
