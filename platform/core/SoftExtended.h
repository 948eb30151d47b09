#pragma once
// The x87 80-bit extended format computed in integer arithmetic, for targets whose long
// double is another format (and, on x86-64, beside the x87 unit for the cross-checks).
//
// A value holds exactly the format's 80 bits in the format's memory layout: the 64-bit
// significand with its explicit integer bit, then the sign bit and the 15-bit exponent
// (bias 16383), little-endian; its first ten bytes are those of an x86-64 long double of
// the same value. It computes as the x87 unit does under the calculator's control word
// with every exception masked: 64-bit significand, round to nearest with ties to even,
// gradual underflow into denormals (rounded once, at the denormal's precision), signed
// zeros, infinities, the unit's NaN rules, and its default NaN ("real indefinite", sign
// set, significand C000000000000000) for an invalid operation or an operand the unit does
// not support (unnormals, pseudo-infinities, pseudo-NaNs).
//
// It is not a general IEEE type: one rounding mode, no exception flags (the program raises
// its faults from the results, see FloatEnv.h), no text conversions. The operations beyond
// the operators are free functions with the same names as those for long double in
// ExtendedMath.h, so the number code reads the same for either representation.

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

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
    significand_ = magnitude << shift;
    signExponent_ = static_cast<std::uint16_t>((negative ? SignBit : 0) | (Bias + 63 - shift));
  }
  // Exact, as the x87 unit loads a double (a signalling NaN comes out quieted).
  SoftExtended(double value);
  // Not from long double: its format differs between targets, so it would not be exact.
  SoftExtended(long double) = delete;

  static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    SoftExtended x;
    x.significand_ = significand;
    x.signExponent_ = signExponent;
    return x;
  }
  constexpr std::uint16_t SignExponent() const { return signExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  // Flips the sign bit, of a NaN too, as fchs does.
  constexpr SoftExtended operator-() const {
    return FromBits(static_cast<std::uint16_t>(signExponent_ ^ SignBit), significand_);
  }

  // IEEE comparisons: a NaN is unordered with everything, -0 equals +0.
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend bool operator<(SoftExtended a, SoftExtended b);
  friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
  friend bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

  static constexpr std::uint16_t SignBit = 0x8000;
  static constexpr int Bias = 16383;

private:
  // Member order is the memory layout: significand first, then sign and exponent.
  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

static_assert(std::endian::native == std::endian::little,
              "SoftExtended keeps the x87 layout of a little-endian target");

// The vocabulary of ExtendedMath.h for the software type.
bool IsNan(SoftExtended x);
bool IsInf(SoftExtended x);
constexpr bool SignBit(SoftExtended x) { return (x.SignExponent() & SoftExtended::SignBit) != 0; }
constexpr SoftExtended Abs(SoftExtended x) {
  return SoftExtended::FromBits(x.SignExponent() & 0x7FFF, x.Significand());
}
// x rounded to an integer, ties to even, keeping the sign of zero (as frndint).
SoftExtended RoundToInteger(SoftExtended x);
// The exponent of the value's leading bit, as std::ilogb: FP_ILOGB0 for zero, INT_MAX for
// an infinity, FP_ILOGBNAN for a NaN.
int BinaryExponent(SoftExtended x);
// x * 2^n, rounded once (as std::ldexp).
SoftExtended ScaleBinary(SoftExtended x, int n);
// The value rounded to double, to nearest with ties to even, denormals included; beyond
// the double range an infinity. A NaN keeps its sign and its leading significand bits.
double ToDouble(SoftExtended x);
// An integral value from 0 to 2^64 - 1, as an integer; anything else is unspecified.
std::uint64_t ToUInt64(SoftExtended x);
