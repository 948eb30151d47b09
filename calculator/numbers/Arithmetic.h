#pragma once
// The four operations as the calculator performs them: both operands loaded from double
// into the x87 format, one operation with a 64-bit significand rounded to nearest, the
// result stored into a double.

enum class Operator { Add, Subtract, Multiply, Divide };

// target becomes a op b. A result beyond the double range raises EOverflow, a division of
// a non-zero number by zero EZeroDivide, 0/0 EInvalidOp; then target keeps its value and
// the unit is reset. Results below the double range become denormals or zero silently.
void Calculate(Operator op, double a, double b, double& target);
