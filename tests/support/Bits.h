#pragma once
// The bit patterns of doubles and extendeds as hex digits, for exact comparisons that print
// readably when they fail: EXPECT_EQ(HexOf(a), HexOf(b)) tells 0 from -0 and shows every
// bit. Reads the patterns of the vector files back into values. Knows no test framework,
// so the fuzzer prints with it too.

#include "platform/core/SoftExtended.h"
#include "platform/core/SystemTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

// 16 hex digits, most significant first: "3FF8000000000000" is 1.5.
std::string HexOf(double value);
// 20 hex digits, sign and exponent first: "3FFFC000000000000000" is 1.5, in either
// representation of the format. The six padding bytes of a long double are left out.
std::string HexOf(SoftExtended value);
#if CALCULATOR_X87_LONG_DOUBLE
std::string HexOf(long double value);
#endif

// 4 hex digits: an x87 control, status or tag word.
std::string HexOf(std::uint16_t word);

// The inverse of HexOf; the digits may be in either case.
double DoubleFromHex(std::u16string_view hex);
Extended ExtendedFromHex(std::u16string_view hex);

// Whether the 80 bits of the format agree (padding ignored): +0 and -0 differ, equal NaNs
// agree.
bool SameBits(Extended a, Extended b);

#if CALCULATOR_X87_LONG_DOUBLE
// Where the x87 unit exists, its format beside the software type, whichever of the two is
// Extended, for the tests that hold one against the other: the same 80 bits as a
// SoftExtended, and whether the two agree bit for bit.
SoftExtended SoftOf(long double value);
bool SameBits(long double hard, SoftExtended soft);
#endif
