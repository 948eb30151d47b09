#pragma once
// Integer scaling as the layer's layout arithmetic uses it. Knows nothing of widgets.

#include <algorithm>
#include <climits>

// a * b / c without intermediate overflow for any ints, rounded to the nearest integer with
// halves away from zero (MulDiv(3, 1, 2) is 2, MulDiv(-3, 1, 2) is -2); a quotient beyond the
// range of int gives INT_MAX or INT_MIN. c must not be zero.
inline int MulDiv(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  // In unsigned arithmetic: |a * b| <= 2^62 and |c| <= 2^31, so twice the one plus the other
  // stays below 2^64, and the rounded quotient at or below 2^62.
  const auto magnitudeOf = [](long long x) {
    return x < 0 ? 0 - static_cast<unsigned long long>(x) : static_cast<unsigned long long>(x);
  };
  const unsigned long long divisor = magnitudeOf(c);
  const auto quotient =
      static_cast<long long>((2 * magnitudeOf(product) + divisor) / (2 * divisor));
  const long long value = (product < 0) != (c < 0) ? -quotient : quotient;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
