#pragma once
// Reads and writes numbers as text, digit by digit in x87 extended precision; knows nothing
// of windows.
//
// Text to number. The whole text must be, in this order: any number of spaces (U+0020
// only); an optional "+" or "-"; a mantissa of digits, optionally followed by the decimal
// separator and more digits, holding at least one digit or the separator ("5", "5.", ".5"
// and "." are all numbers); an optional exponent, "E" or "e", an optional sign and digits,
// possibly none ("1E" is 1); any number of spaces. The exponent is read digit by digit and
// reading stops right after the digit that brings it to 500 or more: a digit after that
// makes the text invalid ("1E4999" has the form, "1E5000" has not). The value is built as
// M = M * 10 + digit over all mantissa digits, then scaled by ten to the power P (the
// exponent minus the count of digits after the separator) as ScaleByPowerOfTen does; a
// "-" negates last, so "-0" is negative zero. It fails when the form is wrong or when M or
// a scaling step overflows the extended range. Underflow is no failure.
//
// Number to text, the general layout with 15 significant digits: "0" for either zero;
// otherwise fixed notation for magnitudes that round to [1E-4, 1E15) and scientific
// notation ("1E15", "2.5E-5") outside, never a trailing zero, a trailing separator,
// a "+" or a thousands separator. An infinity shows as "INF" or "-INF" and a NaN as "NAN"
// (the calculator itself shows neither: it holds finite doubles only).
//
// Examples (separator "."):  "  -1.5E+2 " reads -150;  1.0/3 shows "0.333333333333333";
// 1e15 shows "1E15";  0.0001 shows "0.0001";  9e-5 shows "9E-5".

#include "platform/core/SystemTypes.h"

#include <string_view>

enum class TextToNumberStatus {
  Ok,
  NotANumber, // the text does not have the accepted form
  OutOfRange, // the mantissa or a scaling step overflows the extended range
};

template <class Number> struct BasicTextToNumberResult {
  Number value;
  TextToNumberStatus status;
};
using TextToNumberResult = BasicTextToNumberResult<Extended>;

// The non-throwing core: the separator is a parameter and nothing global is read. The x87
// unit's control word is left as it was found, also one that unmasks the raising faults, and
// no flag of a raising fault is left pending; the silent flags (inexact above all) may be
// set, as on any x87 code path: no control word of the program unmasks them.
TextToNumberResult TextToNumber(std::u16string_view text, Char separator);
String NumberToText(Extended value, Char separator);

// The same two in a given representation of the format: Extended, and where that is the
// x87 unit's long double also SoftExtended (and the reverse), for the benchmark and the
// cross-checks of the one against the other.
template <class Number>
BasicTextToNumberResult<Number> TextToNumberIn(std::u16string_view text, Char separator);
template <class Number> String NumberToTextIn(Number value, Char separator);

// The calculator's conversions: they use the process-wide DecimalSeparator.
// StrToFloat raises EConvertError "'<text>' is not a valid floating point value" with the
// text exactly as it came.
Extended StrToFloat(const String& S);
String FloatToStr(Extended Value);
