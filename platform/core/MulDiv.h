#pragma once
// Integer scaling as the layer's layout arithmetic uses it. Knows nothing of widgets.

#include <cstdlib>

// a * b / c without intermediate overflow, rounded to the nearest integer with halves away
// from zero (MulDiv(3, 1, 2) is 2, MulDiv(-3, 1, 2) is -2). c must not be zero.
inline int MulDiv(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long divisor = std::llabs(c);
  const long long magnitude = (2 * std::llabs(product) + divisor) / (2 * divisor);
  return static_cast<int>((product < 0) != (c < 0) ? -magnitude : magnitude);
}
