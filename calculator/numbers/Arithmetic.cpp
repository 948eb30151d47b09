#include "calculator/numbers/Arithmetic.h"

#include "platform/core/ExtendedMath.h"
#include "platform/core/FloatEnv.h"

void Calculate(Operator op, double a, double b, double& target) {
  const Extended x = a;
  const Extended y = b;
  Extended result = 0;
  switch (op) {
  case Operator::Add: result = x + y; break;
  case Operator::Subtract: result = x - y; break;
  case Operator::Multiply: result = x * y; break;
  case Operator::Divide: result = x / y; break;
  }
  // Two finite doubles never take an extended result out of its range: it is infinite
  // only for a non-zero number divided by zero, and NaN only for zero divided by zero.
  if (IsNan(result)) RaiseFloatFault(FloatFault::InvalidOp);
  if (IsInf(result)) RaiseFloatFault(FloatFault::ZeroDivide);
  StoreDouble(target, result);
}
