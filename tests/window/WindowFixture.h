#pragma once
// What every window test starts from: the calculator's numbers at 0, "." as separator, a
// recorder in place of the error report, and a fresh Form1 shown and active.

#include "calculator/Unit1.h"
#include "platform/core/SystemTypes.h"
#include "tests/support/Bits.h"
#include "tests/support/ScopedDecimalSeparator.h"
#include "tests/support/ScopedErrorSink.h"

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
  std::vector<String> Reported() const { return errors_.Messages(); }

private:
  ScopedDecimalSeparator separator_{u'.'};
  ScopedErrorSink errors_;
};

class WindowTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  ScopedCalculatorState state_;
  std::unique_ptr<TForm1> form_;
};
