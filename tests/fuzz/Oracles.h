#pragma once
// Independent models of what the two number conversions promise, for the fuzzer to hold
// their results against. Written from the rules, not from the conversion code, with the C
// library as the reference for values and digits; they never call the conversions.

#include "platform/core/SystemTypes.h"

#include <string>
#include <string_view>

// Whether text has the accepted form of a number (spaces, sign, mantissa, exponent whose
// reading stops once it reaches 500, spaces), with separator as the decimal separator.
bool HasNumberForm(std::u16string_view text, Char separator);

// The count of mantissa digits from the first non-zero one on; 0 when all are zeros.
// Only meaningful for a text that HasNumberForm.
int SignificantMantissaDigits(std::u16string_view text, Char separator);

// The value of a text that HasNumberForm, read by the C library's strtold in the "C"
// locale: correctly rounded, the reference for the conversion's own reading.
Extended ReferenceValue(std::u16string_view text, Char separator);

// Checks that text is the general layout with 15 significant digits of the finite value:
// "0" for zero; otherwise an optional "-", at most 15 significant digits, no trailing
// zero after the separator, no trailing separator, no "+", fixed notation exactly when the
// shown magnitude lies in [1E-4, 1E15). When checkDigits is set, the digits must also be
// the value rounded to 15 significant digits (either neighbour is accepted when the value
// lies within a hair of a half-way point). Returns "" when all holds, else what is wrong.
std::string CheckGeneralLayout(std::u16string_view text, Char separator, Extended value,
                               bool checkDigits);

// One unit in the 15th significant digit of the non-zero finite value.
Extended UnitInFifteenthDigit(Extended value);
