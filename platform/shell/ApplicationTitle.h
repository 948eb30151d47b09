#pragma once
// The application title, derived from the program file's path. A pure function of the
// path it is given; it does not find the path itself.

#include "platform/core/SystemTypes.h"

// Of programFile only the first 255 characters count. The title is the part after the last
// "/", cut at its first ".", with every character but the first turned to lower case (the
// first keeps its case): "/opt/CALC.EXE" gives "Calc", "my.calc.exe" gives "my".
String ApplicationTitle(const String& programFile);
