#pragma once
// The x87 80-bit extended format computed in integer arithmetic, for targets whose long
// double is another format (and, on x86-64, beside the x87 unit for the cross-checks).
//
// A value holds exactly the format's 80 bits in the format's memory layout: the 64-bit
// significand with its explicit integer bit, then the sign bit and the 15-bit exponent
// (bias 16383), in the x87's byte order (little-endian) on every target, big-endian ones
// too: its first ten bytes are those of an x86 long double of the same value. It computes
// as the x87 unit does under the calculator's control word with every exception masked:
// 64-bit significand, round to nearest with ties to even, gradual underflow into denormals
// (rounded once, at the denormal's precision), signed zeros, infinities, the unit's NaN
// rules, and its default NaN ("real indefinite", sign set, significand C000000000000000)
// for an invalid operation or an operand the unit does not support (unnormals,
// pseudo-infinities, pseudo-NaNs).
//
// It is not a general IEEE type: one rounding mode, no exception flags (the program raises
// its faults from the results, see FloatEnv.h), no text conversions. The operations beyond
// the operators are free functions with the same names as those for long double in
// ExtendedMath.h, so the number code reads the same for either representation.
//
// Its wide intermediate results are unsigned __int128 where the compiler has that type,
// and elsewhere (or with CALCULATOR_TWO_WORD_INT128 defined) two 64-bit words (UInt128.h).

#include "platform/core/UInt128.h"

#include <bit>
#include <climits>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "SoftExtended keeps the x87 byte order on little- and big-endian targets");

namespace soft_extended {

template <std::unsigned_integral Word> constexpr Word ByteSwap(Word word) {
  Word swapped = 0;
  for (std::size_t i = 0; i < sizeof(Word); ++i, word = static_cast<Word>(word >> 8))
    swapped = static_cast<Word>(swapped << 8 | (word & 0xFF));
  return swapped;
}

// A word in the x87's byte order (little-endian) from the target's, and back.
template <std::unsigned_integral Word> constexpr Word X87Order(Word word) {
  if constexpr (std::endian::native == std::endian::little) {
    return word;
  } else {
    return ByteSwap(word);
  }
}

} // namespace soft_extended

class SoftExtended {
public:
  constexpr SoftExtended() = default; // +0

  // Exact: every integer of up to 64 bits fits the 64-bit significand.
  // Implicit, as for long double, so that m * 10 reads the same for both.
  template <std::integral Integer> constexpr SoftExtended(Integer value) {
    bool negative = false;
    if constexpr (std::is_signed_v<Integer>) negative = value < 0;
    const auto magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude == 0) return;
    const int shift = std::countl_zero(magnitude);
    *this = FromBits(static_cast<std::uint16_t>((negative ? SignBit : 0) | (Bias + 63 - shift)),
                     magnitude << shift);
  }
  // Exact, as the x87 unit loads a double (a signalling NaN comes out quieted).
  inline SoftExtended(double value);
  // Not from long double: its format differs between targets, so it would not be exact.
  SoftExtended(long double) = delete;

  // The value's bits, whatever the target's byte order: these three alone know it.
  static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    SoftExtended x;
    x.significand_ = soft_extended::X87Order(significand);
    x.signExponent_ = soft_extended::X87Order(signExponent);
    return x;
  }
  constexpr std::uint16_t SignExponent() const { return soft_extended::X87Order(signExponent_); }
  constexpr std::uint64_t Significand() const { return soft_extended::X87Order(significand_); }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  // Flips the sign bit, of a NaN too, as fchs does.
  constexpr SoftExtended operator-() const {
    return FromBits(static_cast<std::uint16_t>(SignExponent() ^ SignBit), Significand());
  }

  // IEEE comparisons of the values, for every encoding: a NaN (or an encoding the unit does
  // not support) is unordered with everything, -0 equals +0, and a pseudo-denormal equals
  // the normal number of the same value, as the x87 unit compares.
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend bool operator<(SoftExtended a, SoftExtended b);
  friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
  friend bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

  static constexpr std::uint16_t SignBit = 0x8000;
  static constexpr int Bias = 16383;

private:
  // The x87's ten bytes in its memory order: the significand from its low byte up, then
  // sign and exponent. Each word holds its bytes in that order, not the target's.
  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

// The vocabulary of ExtendedMath.h for the software type.
inline bool IsNan(SoftExtended x);
inline bool IsInf(SoftExtended x);
constexpr bool SignBit(SoftExtended x) { return (x.SignExponent() & SoftExtended::SignBit) != 0; }
constexpr SoftExtended Abs(SoftExtended x) {
  return SoftExtended::FromBits(x.SignExponent() & 0x7FFF, x.Significand());
}
// x rounded to an integer, ties to even, keeping the sign of zero (as frndint).
inline SoftExtended RoundToInteger(SoftExtended x);
// The exponent of the value's leading bit, as std::ilogb: FP_ILOGB0 for zero, INT_MAX for
// an infinity, FP_ILOGBNAN for a NaN.
inline int BinaryExponent(SoftExtended x);
// x * 2^n, rounded once (as std::ldexp).
inline SoftExtended ScaleBinary(SoftExtended x, int n);
// The value rounded to double, to nearest with ties to even, denormals included; beyond
// the double range an infinity. A NaN keeps its sign and its leading significand bits.
inline double ToDouble(SoftExtended x);
// Precondition: x is an integer from 0 to 2^64 - 1 (RoundToInteger's result, held against
// that range). Then its value as an integer; for any other x an unspecified value, computed
// without undefined behaviour, as the x87 unit's conversion is defined for every operand.
inline std::uint64_t ToUInt64(SoftExtended x);

// The definitions, inline: the number code's loops need these as cheap as the unit's own
// instructions, and a call per operation would cost more than most of them. The helpers in
// soft_extended are no part of the interface.

namespace soft_extended {

// The wide intermediate results: unsigned __int128 or the two-word type (UInt128.h).
using namespace wide;

constexpr int MaxExponent = 0x7FFF;
constexpr std::uint16_t ExponentMask = 0x7FFF;
constexpr std::uint64_t IntegerBit = std::uint64_t(1) << 63;
constexpr std::uint64_t QuietBit = std::uint64_t(1) << 62;
constexpr std::uint64_t Half = std::uint64_t(1) << 63; // of a rest word, see Round

inline constexpr SoftExtended DefaultNaN = SoftExtended::FromBits(0xFFFF, 0xC000000000000000);

enum class Kind { Zero, Finite, Infinity, NaN, Unsupported };

inline Kind KindOf(SoftExtended x) {
  const int exponent = x.SignExponent() & ExponentMask;
  const std::uint64_t significand = x.Significand();
  if (exponent == 0) return significand == 0 ? Kind::Zero : Kind::Finite; // denormals too
  // Without the integer bit: an unnormal, pseudo-infinity or pseudo-NaN.
  if ((significand & IntegerBit) == 0) return Kind::Unsupported;
  if (exponent != MaxExponent) return Kind::Finite;
  return significand == IntegerBit ? Kind::Infinity : Kind::NaN;
}

inline SoftExtended Make(bool negative, int exponent, std::uint64_t significand) {
  return SoftExtended::FromBits(
      static_cast<std::uint16_t>((negative ? SoftExtended::SignBit : 0) | exponent), significand);
}
inline SoftExtended Zero(bool negative) { return Make(negative, 0, 0); }
inline SoftExtended Infinity(bool negative) { return Make(negative, MaxExponent, IntegerBit); }
inline SoftExtended Quiet(SoftExtended nan) {
  return SoftExtended::FromBits(nan.SignExponent(), nan.Significand() | QuietBit);
}

// A finite non-zero value as significand * 2^(exponent - Bias - 63) with the significand's
// bit 63 set: a denormal's exponent goes below 1 instead.
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

// The exponent field as the exponent of the value's scale: a denormal (and a pseudo-denormal)
// has that of the smallest normal.
inline int ScaleExponent(SoftExtended x) {
  const int exponent = x.SignExponent() & ExponentMask;
  return exponent == 0 ? 1 : exponent;
}

inline Unpacked Unpack(SoftExtended x) {
  const int shift = std::countl_zero(x.Significand());
  return {SignBit(x), ScaleExponent(x) - shift, x.Significand() << shift};
}

// The one rounding of every result: (significand + rest / 2^64) * 2^(exponent - Bias - 63),
// significand normalised, rounded to nearest with ties to even. Below the normal range the
// exact value is first shifted to the denormal's precision, so it is rounded only once
// there; beyond the range the result is an infinity, as with overflow masked.
inline SoftExtended Round(bool negative, int exponent, std::uint64_t significand,
                          std::uint64_t rest) {
  if (exponent < 1) {
    const int shift = 1 - exponent;
    if (shift > 64) return Zero(negative); // below half the smallest denormal
    const std::uint64_t lost =
        shift == 64 ? rest : rest & ((std::uint64_t(1) << shift) - 1); // jammed into bit 0
    rest = (shift == 64 ? significand : significand << (64 - shift) | rest >> shift) |
           std::uint64_t(lost != 0);
    significand = shift == 64 ? 0 : significand >> shift;
    exponent = 0;
  }
  if (rest > Half || (rest == Half && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = IntegerBit;
      ++exponent;
    } else if (exponent == 0 && significand == IntegerBit) {
      exponent = 1; // a denormal rounded up to the smallest normal
    }
  }
  if (exponent >= MaxExponent) return Infinity(negative);
  return Make(negative, exponent, significand);
}

inline SoftExtended Canonical(SoftExtended finite) {
  const Unpacked x = Unpack(finite);
  return Round(x.negative, x.exponent, x.significand, 0);
}

// The x87 rules for NaN operands: a NaN alone comes out quieted; of two, a quiet one wins
// over a signalling one, then the larger significand, then the positive one.
inline SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
  const bool aIsNaN = KindOf(a) == Kind::NaN;
  const bool bIsNaN = KindOf(b) == Kind::NaN;
  if (!bIsNaN) return Quiet(a);
  if (!aIsNaN) return Quiet(b);
  const bool aQuiet = (a.Significand() & QuietBit) != 0;
  const bool bQuiet = (b.Significand() & QuietBit) != 0;
  if (aQuiet != bQuiet) return aQuiet ? a : b;
  if (a.Significand() != b.Significand()) return Quiet(a.Significand() > b.Significand() ? a : b);
  return Quiet(SignBit(a) ? b : a);
}

// Leading bit to bit 127; returns the shift.
inline int Normalize(UInt128& value) {
  const std::uint64_t high = High(value);
  const int shift = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(Low(value));
  value = value << shift;
  return shift;
}

inline SoftExtended RoundWide(bool negative, int exponent, UInt128 value) {
  return Round(negative, exponent, High(value), Low(value));
}

inline SoftExtended AddFinite(SoftExtended a, SoftExtended b) {
  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand))
    std::swap(x, y);
  // Both with their leading bit at 126, the smaller shifted into line; bits it loses are
  // jammed into bit 0, far below the rounding position, so the rounding sees them.
  const int distance = x.exponent - y.exponent;
  const UInt128 larger = UInt128(x.significand) << 63;
  UInt128 smaller = UInt128(y.significand) << 63;
  if (distance >= 127) {
    smaller = 1;
  } else if (distance > 0) {
    const bool lost = (smaller & ((UInt128(1) << distance) - 1)) != 0;
    smaller = smaller >> distance | UInt128(lost);
  }
  UInt128 sum;
  if (x.negative == y.negative) {
    sum = larger + smaller;
  } else {
    sum = larger - smaller;
    if (sum == 0) return Zero(false); // an exact cancellation is +0 when rounding to nearest
  }
  const int shift = Normalize(sum);
  return RoundWide(x.negative, x.exponent + 1 - shift, sum);
}

inline SoftExtended MultiplyFinite(SoftExtended a, SoftExtended b) {
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  UInt128 product = Product(x.significand, y.significand); // leading bit at 126 or 127
  const int shift = Normalize(product);
  return RoundWide(x.negative != y.negative,
                   x.exponent + y.exponent - SoftExtended::Bias + 1 - shift, product);
}

inline SoftExtended DivideFinite(SoftExtended a, SoftExtended b) {
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  // A 64-bit quotient with its leading bit set; the remainder tells the rounding whether
  // the rest is zero, below, at or above one half.
  const bool smaller = x.significand < y.significand;
  const auto [quotient, remainder] =
      DivideWide(UInt128(x.significand) << (smaller ? 64 : 63), y.significand);
  const std::uint64_t toNext = y.significand - remainder;
  const std::uint64_t rest = remainder == 0        ? 0
                             : remainder < toNext  ? 1
                             : remainder == toNext ? Half
                                                   : Half | 1;
  return Round(x.negative != y.negative,
               x.exponent - y.exponent + SoftExtended::Bias - (smaller ? 1 : 0), quotient, rest);
}

// The magnitude of a value that is not a NaN, as a key in the order of the values for every
// encoding: a denormal and a pseudo-denormal are scaled as the smallest normals are.
inline UInt128 Magnitude(SoftExtended x) {
  return Wide(static_cast<std::uint64_t>(ScaleExponent(x)), x.Significand());
}

inline SoftExtended FromDouble(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int exponent = static_cast<int>(bits >> 52) & 0x7FF;
  const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
  if (exponent == 0x7FF) {
    return fraction == 0 ? Infinity(negative)
                         : Quiet(Make(negative, MaxExponent, IntegerBit | fraction << 11));
  } else if (exponent != 0) {
    return Make(negative, exponent - 1023 + SoftExtended::Bias, IntegerBit | fraction << 11);
  } else if (fraction != 0) {
    const int shift = std::countl_zero(fraction);
    return Make(negative, SoftExtended::Bias - 1011 - shift,
                fraction << shift); // fraction * 2^-1074
  } else {
    return Zero(negative);
  }
}

} // namespace soft_extended

inline SoftExtended::SoftExtended(double value) : SoftExtended(soft_extended::FromDouble(value)) {}

inline bool IsNan(SoftExtended x) {
  using namespace soft_extended;
  const Kind kind = KindOf(x);
  return kind == Kind::NaN || kind == Kind::Unsupported;
}

inline bool IsInf(SoftExtended x) {
  return soft_extended::KindOf(x) == soft_extended::Kind::Infinity;
}

inline SoftExtended operator+(SoftExtended a, SoftExtended b) {
  using namespace soft_extended;
  const Kind ka = KindOf(a);
  const Kind kb = KindOf(b);
  if (ka == Kind::Finite && kb == Kind::Finite) return AddFinite(a, b);
  if (ka == Kind::Unsupported || kb == Kind::Unsupported) return DefaultNaN;
  if (ka == Kind::NaN || kb == Kind::NaN) return PropagateNaN(a, b);
  if (ka == Kind::Infinity)
    return kb == Kind::Infinity && SignBit(a) != SignBit(b) ? DefaultNaN : a;
  if (kb == Kind::Infinity) return b;
  if (ka == Kind::Zero && kb == Kind::Zero) return Zero(SignBit(a) && SignBit(b));
  return Canonical(ka == Kind::Zero ? b : a);
}

// a + -b, except that a NaN operand enters the NaN rules with the sign it has.
inline SoftExtended operator-(SoftExtended a, SoftExtended b) { return IsNan(b) ? a + b : a + -b; }

inline SoftExtended operator*(SoftExtended a, SoftExtended b) {
  using namespace soft_extended;
  const Kind ka = KindOf(a);
  const Kind kb = KindOf(b);
  if (ka == Kind::Finite && kb == Kind::Finite) return MultiplyFinite(a, b);
  if (ka == Kind::Unsupported || kb == Kind::Unsupported) return DefaultNaN;
  if (ka == Kind::NaN || kb == Kind::NaN) return PropagateNaN(a, b);
  const bool negative = SignBit(a) != SignBit(b);
  if (ka == Kind::Infinity || kb == Kind::Infinity)
    return ka == Kind::Zero || kb == Kind::Zero ? DefaultNaN : Infinity(negative);
  return Zero(negative);
}

inline SoftExtended operator/(SoftExtended a, SoftExtended b) {
  using namespace soft_extended;
  const Kind ka = KindOf(a);
  const Kind kb = KindOf(b);
  if (ka == Kind::Finite && kb == Kind::Finite) return DivideFinite(a, b);
  if (ka == Kind::Unsupported || kb == Kind::Unsupported) return DefaultNaN;
  if (ka == Kind::NaN || kb == Kind::NaN) return PropagateNaN(a, b);
  const bool negative = SignBit(a) != SignBit(b);
  if (ka == Kind::Infinity) return kb == Kind::Infinity ? DefaultNaN : Infinity(negative);
  if (kb == Kind::Infinity) return Zero(negative);
  if (kb == Kind::Zero) return ka == Kind::Zero ? DefaultNaN : Infinity(negative);
  return Zero(negative);
}

// Of the values that are no NaN only the zeros have a significand of 0.
inline bool operator==(SoftExtended a, SoftExtended b) {
  if (IsNan(a) || IsNan(b)) return false;
  return soft_extended::Magnitude(a) == soft_extended::Magnitude(b) &&
         (SignBit(a) == SignBit(b) || a.Significand() == 0);
}

inline bool operator<(SoftExtended a, SoftExtended b) {
  if (IsNan(a) || IsNan(b)) return false;
  if (SignBit(a) != SignBit(b)) return SignBit(a) && (a.Significand() != 0 || b.Significand() != 0);
  const auto ma = soft_extended::Magnitude(a);
  const auto mb = soft_extended::Magnitude(b);
  return SignBit(a) ? mb < ma : ma < mb;
}

inline SoftExtended RoundToInteger(SoftExtended x) {
  using namespace soft_extended;
  switch (KindOf(x)) {
  case Kind::Zero:
  case Kind::Infinity: return x;
  case Kind::NaN: return Quiet(x);
  case Kind::Unsupported: return DefaultNaN;
  case Kind::Finite: break;
  }
  const Unpacked u = Unpack(x);
  const int exponent = u.exponent - SoftExtended::Bias;
  if (exponent >= 63) return x; // no fraction bits
  if (exponent < -1) return Zero(u.negative);
  const int shift = 63 - exponent; // the fraction's bits, 1 to 64
  std::uint64_t integer = shift == 64 ? 0 : u.significand >> shift;
  const std::uint64_t rest = shift == 64 ? u.significand : u.significand << (64 - shift);
  if (rest > Half || (rest == Half && (integer & 1) != 0)) ++integer;
  if (integer == 0) return Zero(u.negative);
  return u.negative ? -SoftExtended(integer) : SoftExtended(integer);
}

inline int BinaryExponent(SoftExtended x) {
  using namespace soft_extended;
  switch (KindOf(x)) {
  case Kind::Zero: return FP_ILOGB0;
  case Kind::Infinity: return INT_MAX;
  case Kind::NaN:
  case Kind::Unsupported: return FP_ILOGBNAN;
  case Kind::Finite: break;
  }
  return Unpack(x).exponent - SoftExtended::Bias;
}

inline SoftExtended ScaleBinary(SoftExtended x, int n) {
  using namespace soft_extended;
  switch (KindOf(x)) {
  case Kind::Zero:
  case Kind::Infinity: return x;
  case Kind::NaN: return Quiet(x);
  case Kind::Unsupported: return DefaultNaN;
  case Kind::Finite: break;
  }
  // Far enough beyond either end of the range to overflow or vanish, without int overflow.
  constexpr int Limit = 4 * MaxExponent;
  const Unpacked u = Unpack(x);
  return Round(u.negative,
               u.exponent + (n > Limit    ? Limit
                             : n < -Limit ? -Limit
                                          : n),
               u.significand, 0);
}

inline double ToDouble(SoftExtended x) {
  using namespace soft_extended;
  const std::uint64_t sign = std::uint64_t(SignBit(x)) << 63;
  constexpr std::uint64_t FractionMask = (std::uint64_t(1) << 52) - 1;
  constexpr std::uint64_t InfinityBits = std::uint64_t(0x7FF) << 52;
  switch (KindOf(x)) {
  case Kind::Zero: return std::bit_cast<double>(sign);
  case Kind::Infinity: return std::bit_cast<double>(sign | InfinityBits);
  case Kind::NaN: // quiet, with the leading bits of the significand
    return std::bit_cast<double>(sign | InfinityBits | (x.Significand() >> 11 & FractionMask) |
                                 std::uint64_t(1) << 51);
  case Kind::Unsupported: return std::bit_cast<double>(std::uint64_t(0xFFF8) << 48);
  case Kind::Finite: break;
  }
  const Unpacked u = Unpack(x);
  int exponent = u.exponent - SoftExtended::Bias;
  if (exponent > 1023) return std::bit_cast<double>(sign | InfinityBits);
  // 53 bits for a normal double, fewer below 2^-1022: the denormal's precision.
  const int shift = 11 + (exponent < -1022 ? -1022 - exponent : 0);
  if (shift > 64) return std::bit_cast<double>(sign);
  std::uint64_t mantissa = shift == 64 ? 0 : u.significand >> shift;
  const std::uint64_t rest = shift == 64 ? u.significand : u.significand << (64 - shift);
  if (rest > Half || (rest == Half && (mantissa & 1) != 0)) ++mantissa;
  if (exponent < -1022)
    return std::bit_cast<double>(sign | mantissa); // 2^52 is the smallest normal
  if (mantissa >> 53 != 0) {
    mantissa >>= 1;
    ++exponent;
    if (exponent > 1023) return std::bit_cast<double>(sign | InfinityBits);
  }
  return std::bit_cast<double>(sign | std::uint64_t(exponent + 1023) << 52 |
                               (mantissa & FractionMask));
}

inline std::uint64_t ToUInt64(SoftExtended x) {
  using namespace soft_extended;
  if (KindOf(x) != Kind::Finite) return 0;
  const Unpacked u = Unpack(x);
  const int exponent = u.exponent - SoftExtended::Bias;
  // Beyond the precondition's range: from 2^64 on, no shift would do.
  if (exponent < 0 || exponent > 63) return 0;
  return u.significand >> (63 - exponent);
}
