#pragma once
// Scaling by powers of ten in x87 extended precision, shared by both number conversions.
// Both are templates over the representation of the format: Extended, and where it is the
// x87 unit's long double also SoftExtended (and the reverse), so the two can be compared.

#include "platform/core/SystemTypes.h"

#include <cstdint>
#include <type_traits>

// The exact power 10^n rounded once to the extended format (to nearest, ties to even),
// for 0 <= n <= 4608, from a table built at the first use of either function; any other n
// throws std::out_of_range. The scaling uses 10^0 to 10^31, the multiples of 32 up to
// 10^480 and the multiples of 512 up to 10^4608.
template <class Number = Extended> Number PowerOfTen(int n);

// m scaled by 10^p, each step rounded to nearest: p = 0 leaves m; p <= -5120 gives zero
// (with m's sign); otherwise, with q = |p|, m is multiplied (p > 0) or divided (p < 0) by
// 10^(q mod 32), then by 10^(32 * ((q / 32) mod 16)) and then by 10^(512 * (q / 512)),
// skipping factors of 1. Returns false, with result unspecified, when a step overflows
// the extended range, and for p >= 5120, whose last factor is beyond the table (neither
// conversion asks for one: their powers stay below 5000). Call it under a
// MaskedFloatSection. Number is the result's type; m converts to it.
template <class Number> [[nodiscard]] bool ScaleByPowerOfTen(std::type_identity_t<Number> m,
                                                             std::int64_t p, Number& result);
