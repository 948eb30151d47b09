#pragma once
// The four operations as the calculator performs them: both operands loaded from double
// into the x87 format, one operation with a 64-bit significand rounded to nearest, the
// result stored into a double.

enum class Operator { Add, Subtract, Multiply, Divide };

// target becomes a op b, for finite a and b, as every double the calculator holds is (a
// store that would make one infinite raises EOverflow instead). A result beyond the double
// range raises EOverflow, a division of a non-zero number by zero EZeroDivide, 0/0
// EInvalidOp; then target keeps its value and the unit is reset. Results below the double
// range become denormals or zero silently. The faults are read from the extended result
// alone, which is why the operands must be finite: inf + 1 would raise EZeroDivide.
void Calculate(Operator op, double a, double b, double& target);
