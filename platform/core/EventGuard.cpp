#include "platform/core/EventGuard.h"

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

ExceptionSink& Sink() {
  static ExceptionSink sink;
  return sink;
}

// The place whose next call fails, or none; the message handler may run on any thread.
std::atomic<const char*> failingEntry = nullptr;

} // namespace

ExceptionSink SetExceptionSink(ExceptionSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

void FailNextCallAt(const char* entry) { failingEntry = entry; }

void EventGuardDetail::FailIfAsked(const char* entry) {
  const char* failing = failingEntry.load(std::memory_order_relaxed);
  if (failing == nullptr || std::strcmp(failing, entry) != 0 ||
      !failingEntry.compare_exchange_strong(failing, nullptr))
    return;
  throw std::runtime_error(std::string("the code at ") + entry + " failed");
}

void EventGuardDetail::Report(std::exception_ptr error, TReportTime when) noexcept {
  if (!Sink()) return;
  try {
    Sink()(std::move(error), when);
  } catch (...) {
    // The report itself failed; there is nowhere left to show it.
  }
}
