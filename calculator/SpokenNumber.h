#pragma once
// What a speech engine is given to say for a number as FloatToStr shows it, so that a
// listener hears the value shown: every minus sign (of the number and of its exponent) as the
// word for minus of the user's language, the exponent's letter as a word of its own, the
// digits and the separator as shown, for the engine to read in its own way, and a no-break
// space at the end, so that a screen reader adds no full stop after the last digit (which a
// German voice reads as an ordinal: "5." as "fünfte"). Any other text, "error" say, is said
// as it is. It changes nothing that is shown.
//
// Examples (in English): "-0.5" is said "minus 0.5\u00a0", "1E-15" "1 E minus 15\u00a0", "5"
// "5\u00a0". The words are the program's translations under "SpokenNumber" ("minus", "E"),
// English where the user's language has none.

#include <QString>

QString SpokenNumber(const QString& shown);
