#pragma once
// The process-wide DecimalSeparator set for one scope and put back when it ends, also
// when a failed assertion leaves the scope early. Code under test may change the
// separator in between (GetFormatSettings, the settings watcher); the saved one still
// comes back.

#include "platform/core/FormatSettings.h"

#include <utility>

class ScopedDecimalSeparator {
public:
  explicit ScopedDecimalSeparator(Char separator)
      : saved_(std::exchange(DecimalSeparator, separator)) {}
  ~ScopedDecimalSeparator() { DecimalSeparator = saved_; }
  ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
  ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
  Char saved_;
};
