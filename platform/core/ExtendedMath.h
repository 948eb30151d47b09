#pragma once
// The operations the number code needs on the extended format beyond its arithmetic
// operators and comparisons, each under one name for both representations: SoftExtended
// (declared with it) and, where long double is the x87 format, long double on the x87 unit
// (here). The code above them reads the same for either, and on x86-64 the two can be
// held against each other. Knows nothing of text or of the floating-point environment.
//
//   IsNan, IsInf, SignBit      classification
//   Abs                        |x|
//   RoundToInteger             to an integer, ties to even
//   BinaryExponent             the exponent of the leading bit, as std::ilogb
//   ScaleBinary                x * 2^n, as std::ldexp
//   ToDouble                   rounded to double, to nearest; an infinity beyond its range
//   ToUInt64                   an integral value from 0 to 2^64 - 1

#include "platform/core/SoftExtended.h"
#include "platform/core/SystemTypes.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#if CALCULATOR_X87_LONG_DOUBLE
inline bool IsNan(long double x) { return std::isnan(x); }
inline bool IsInf(long double x) { return std::isinf(x); }
inline bool SignBit(long double x) { return std::signbit(x); }
inline long double Abs(long double x) { return std::fabs(x); }
inline long double RoundToInteger(long double x) { return std::rint(x); }
inline int BinaryExponent(long double x) { return std::ilogb(x); }
inline long double ScaleBinary(long double x, int n) { return std::ldexp(x, n); }
// Rounded once, by the store into a double in memory: where the compiler keeps doubles in
// the unit's registers at extended precision (FLT_EVAL_METHOD 2, as on i386) a cast alone
// may leave the value unrounded, so that the caller's overflow check would see the extended
// value and a later store would round it again.
inline double ToDouble(long double x) {
  double stored = static_cast<double>(x);
  if constexpr (FLT_EVAL_METHOD != 0) __asm__("" : "+m"(stored));
  return stored;
}
inline std::uint64_t ToUInt64(long double x) { return static_cast<std::uint64_t>(x); }
#endif
