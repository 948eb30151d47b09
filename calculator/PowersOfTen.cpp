/*
 * Multiplies or divides an extended number by a power of ten, using correctly rounded powers from
 * a table. The table is built on the first call of PowerOfTen, which steps one exact power of five
 * through the exponents and stores those that InTable admits. ScaleByPowerOfTen splits its
 * exponent into at most three stored powers, so few roundings add up.
 */
#include "calculator/PowersOfTen.h"

#include <array>
#include <cassert>
#include <cmath>
#include <vector>

namespace {

constexpr int TableSize = 4608 + 1;

// 5^n as an exact little-endian big integer, rounded to a 64-bit significand: 10^n is
// 5^n * 2^n, so only the power of five needs exact arithmetic.
class PowerOfFive {
public:
  void MultiplyByFive() {
    std::uint32_t carry = 0;
    for (auto& word : words_) {
      // The carry is at most 4, so the product always fits in 64 bits.
      const std::uint64_t product = std::uint64_t(word) * 5 + carry;
      word = static_cast<std::uint32_t>(product);
      carry = static_cast<std::uint32_t>(product >> 32);
    }
    if (carry != 0) words_.push_back(carry);
  }

  // The value rounded to nearest (ties to even) as significand * 2^exponent.
  Extended Rounded() const {
    const int bits = BitLength();
    const int shift = bits > 64 ? bits - 64 : 0;
    std::uint64_t significand = Bits(shift, 64);
    if (shift > 0) {
      const bool half = Bit(shift - 1);
      const bool sticky = AnyBitBelow(shift - 1);
      if (half && (sticky || (significand & 1) != 0)) ++significand; // may wrap to 0
      // A significand of all ones rounds up to 2^64 and wraps to 0; the value is then exactly
      // 2^bits.
      if (significand == 0) return std::ldexp(Extended(1), bits);
    }
    return std::ldexp(static_cast<Extended>(significand), shift);
  }

private:
  int BitLength() const {
    const std::uint32_t top = words_.back();
    return int(words_.size() - 1) * 32 + (32 - __builtin_clz(top));
  }
  bool Bit(int index) const { return (words_[std::size_t(index / 32)] >> (index % 32)) & 1; }
  bool AnyBitBelow(int index) const {
    for (int i = 0; i < index; ++i)
      if (Bit(i)) return true;
    return false;
  }
  std::uint64_t Bits(int from, int count) const {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
      const int index = from + i;
      value = value << 1 | (index < BitLength() && Bit(index) ? 1u : 0u);
    }
    return value;
  }

  std::vector<std::uint32_t> words_{1};
};

// These are just the factors ScaleByPowerOfTen can ask for: 0 to 31, multiples of 32 up to 480,
// and multiples of 512.
bool InTable(int n) { return n < 32 || (n <= 480 && n % 32 == 0) || n % 512 == 0; }

struct Table {
  std::array<Extended, TableSize> powers{};
  Table() {
    PowerOfFive five;
    for (int n = 0; n < TableSize; ++n) {
      if (InTable(n)) powers[std::size_t(n)] = std::ldexp(five.Rounded(), n);
      five.MultiplyByFive();
    }
  }
};

} // namespace

Extended PowerOfTen(int n) {
  assert(n >= 0 && n < TableSize && InTable(n));
  static const Table table;
  return table.powers[std::size_t(n)];
}

bool ScaleByPowerOfTen(Extended m, std::int64_t p, Extended& result) {
  // Returning early here keeps the negation below from overflowing and the largest factor at 4608,
  // the last table entry.
  if (p <= -5120) {
    result = 0;
    return true;
  }
  assert(p < 5120);
  const int q = static_cast<int>(p < 0 ? -p : p);
  // For p = -1000 the factors are 8, 480 and 512, which add up to 1000; m is divided by each, as
  // the table holds no negative powers.
  const int factors[] = {q % 32, 32 * ((q / 32) % 16), 512 * (q / 512)};
  for (const int n : factors) {
    if (n == 0) continue;
    m = p > 0 ? m * PowerOfTen(n) : m / PowerOfTen(n);
    // On overflow the caller's result is left unwritten.
    if (std::isinf(m)) return false;
  }
  result = m;
  return true;
}
