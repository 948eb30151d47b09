#pragma once
// What every window test starts from: the calculator's numbers at 0, "." as separator, a
// recorder in place of the error report, and a fresh Form1 shown and active.

#include "calculator/Unit1.h"
#include "platform/core/EventGuard.h"
#include "platform/core/SystemTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Resets the unit's numbers and the separator, records what would be reported, and puts
// everything back afterwards.
class ScopedCalculatorState {
public:
  ScopedCalculatorState();
  ~ScopedCalculatorState();
  ScopedCalculatorState(const ScopedCalculatorState&) = delete;
  ScopedCalculatorState& operator=(const ScopedCalculatorState&) = delete;

  // The messages of the exceptions that escaped a handler, in order.
  const std::vector<String>& Reported() const { return *reported_; }

private:
  std::shared_ptr<std::vector<String>> reported_;
  ExceptionSink previousSink_;
  Char previousSeparator_;
};

class WindowTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  ScopedCalculatorState state_;
  std::unique_ptr<TForm1> form_;
};

// The bits of a double, so that 0 and -0 differ and failures print exactly.
unsigned long long Bits(double value);
