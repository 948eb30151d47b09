#pragma once
// The platform's basic value types: its text type and the x87 extended format. Knows
// nothing of windows.

#include <cfloat>
#include <string>

// Text of entry fields, captions and messages: UTF-16, the same code units as QString,
// so texts cross into the widgets unchanged.
using String = std::u16string;
using Char = char16_t;

// Whether long double is the x87 80-bit format, computed by the x87 unit: x86-64 and x86.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define CALCULATOR_X87_LONG_DOUBLE 1
#else
#define CALCULATOR_X87_LONG_DOUBLE 0
#endif

// The x87 80-bit format: 64-bit significand with an explicit integer bit, 15-bit exponent.
// Where the unit exists it computes it (long double); elsewhere, or when the build asks for
// it with CALCULATOR_SOFT_EXTENDED, SoftExtended does, bit for bit the same. The operations
// beyond the operators are in ExtendedMath.h.
#if CALCULATOR_X87_LONG_DOUBLE && !defined(CALCULATOR_SOFT_EXTENDED)
#define CALCULATOR_HARDWARE_EXTENDED 1
using Extended = long double;
#else
#define CALCULATOR_HARDWARE_EXTENDED 0
#include "platform/core/SoftExtended.h"
using Extended = SoftExtended;
#endif
