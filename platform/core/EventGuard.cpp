#include "platform/core/EventGuard.h"

#include <utility>

namespace {

ExceptionSink& Sink() {
  static ExceptionSink sink;
  return sink;
}

} // namespace

ExceptionSink SetExceptionSink(ExceptionSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

void RunGuarded(const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (...) {
    if (Sink()) {
      try {
        Sink()(std::current_exception());
      } catch (...) {
        // The report itself failed; there is nowhere left to show it.
      }
    }
  }
}
