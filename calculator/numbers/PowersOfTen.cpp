#include "calculator/numbers/PowersOfTen.h"

#include "platform/core/ExtendedMath.h"

#include <array>
#include <bit>
#include <stdexcept>
#include <vector>

namespace {

constexpr int LargestPower = 4608;

// 5^n as an exact little-endian big integer: 10^n is 5^n * 2^n, so only the power of five
// needs exact arithmetic.
class PowerOfFive {
public:
  void MultiplyByFive() {
    std::uint64_t carry = 0;
    for (auto& word : words_) {
      // The product is at most 5 * 2^32 - 1, so it fits 64 bits and the carry is at most 4.
      const std::uint64_t product = std::uint64_t(word) * 5 + carry;
      word = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
  }

  // The value rounded to a 64-bit significand, to nearest with ties to even.
  template <class Number> Number Rounded() const {
    const int bits = int(words_.size()) * 32 - std::countl_zero(words_.back());
    if (bits <= 64) return Number(Low64());
    const int shift = bits - 64;
    std::uint64_t significand = BitsFrom(shift);
    const bool half = Bit(shift - 1);
    const bool sticky = AnyBitBelow(shift - 1);
    if (half && (sticky || (significand & 1) != 0)) {
      if (++significand == 0) return ScaleBinary(Number(1), bits); // carried out of 64 bits
    }
    return ScaleBinary(Number(significand), shift);
  }

private:
  std::uint32_t Word(int index) const {
    return index < int(words_.size()) ? words_[std::size_t(index)] : 0;
  }
  std::uint64_t Low64() const { return std::uint64_t(Word(1)) << 32 | Word(0); }
  bool Bit(int index) const { return (Word(index / 32) >> (index % 32)) & 1; }
  bool AnyBitBelow(int index) const {
    for (int w = 0; w < index / 32; ++w)
      if (Word(w) != 0) return true;
    return (Word(index / 32) & ((1u << (index % 32)) - 1)) != 0;
  }
  // The 64 bits from bit index upwards.
  std::uint64_t BitsFrom(int index) const {
    const int word = index / 32;
    const int offset = index % 32;
    const std::uint64_t low = std::uint64_t(Word(word + 1)) << 32 | Word(word);
    const std::uint64_t high = Word(word + 2);
    // With offset 0 the left shift would be by 64 bits, which is undefined, so that case is
    // separate.
    return offset == 0 ? low : low >> offset | high << (64 - offset);
  }

  std::vector<std::uint32_t> words_{1};
};

template <class Number> struct Table {
  std::array<Number, LargestPower + 1> powers{};
  Table() {
    PowerOfFive five;
    for (int n = 0; n <= LargestPower; ++n) {
      powers[std::size_t(n)] = ScaleBinary(five.Rounded<Number>(), n);
      five.MultiplyByFive();
    }
  }
};

// Built on first use, not at start-up.
template <class Number> const Table<Number>& Powers() {
  static const Table<Number> table;
  return table;
}

} // namespace

template <class Number> Number PowerOfTen(int n) {
  // A negative n, cast, lies beyond the table too.
  return Powers<Number>().powers.at(static_cast<std::size_t>(n));
}

template <class Number>
bool ScaleByPowerOfTen(std::type_identity_t<Number> m, std::int64_t p, Number& result) {
  // One test for both ends, where the table's powers do not reach.
  if (p <= -5120 || p >= 5120) [[unlikely]] {
    if (p > 0) return false;
    result = SignBit(m) ? -Number(0) : Number(0);
    return true;
  }
  const auto& powers = Powers<Number>().powers;
  const int q = static_cast<int>(p < 0 ? -p : p);
  const int factors[] = {q % 32, 32 * ((q / 32) % 16), 512 * (q / 512)};
  for (const int n : factors) {
    if (n == 0) continue;
    const Number power = powers[std::size_t(n)];
    m = p > 0 ? m * power : m / power;
    if (IsInf(m)) return false;
  }
  result = m;
  return true;
}

// The templates are defined here and not in the header, so other files can link only to the
// instantiations listed below.
template SoftExtended PowerOfTen<SoftExtended>(int n);
template bool ScaleByPowerOfTen(std::type_identity_t<SoftExtended> m, std::int64_t p,
                                SoftExtended& result);
#if CALCULATOR_X87_LONG_DOUBLE
template long double PowerOfTen<long double>(int n);
template bool ScaleByPowerOfTen(std::type_identity_t<long double> m, std::int64_t p,
                                long double& result);
#endif
