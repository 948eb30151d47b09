#pragma once
// The platform's basic value types: its text type and the x87 extended format. Knows
// nothing of windows.

#include <limits>
#include <string>

// Text of entry fields, captions and messages: UTF-16, the same code units as QString,
// so texts cross into the widgets unchanged.
using String = std::u16string;
using Char = char16_t;

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::has_denorm == std::denorm_present,
              "Extended needs long double to be the x87 80-bit format: build for x86-64 "
              "(or x86) with GCC or Clang");

// The x87 80-bit format: 64-bit significand with an explicit integer bit, 15-bit exponent.
using Extended = long double;
