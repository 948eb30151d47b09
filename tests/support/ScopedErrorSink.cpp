/*
 * Installs a sink that appends each reported exception to reported_, and puts the previous sink
 * back on destruction.
 */
#include "tests/support/ScopedErrorSink.h"

#include "platform/core/Exception.h"

#include <utility>

ScopedErrorSink::ScopedErrorSink()
    : previous_(
          SetExceptionSink([this](std::exception_ptr e, TReportTime) { reported_.push_back(e); })) {
}

ScopedErrorSink::~ScopedErrorSink() { SetExceptionSink(std::move(previous_)); }

std::vector<String> ScopedErrorSink::Messages() const {
  std::vector<String> messages;
  for (const std::exception_ptr& reported : reported_) {
    try {
      // An exception_ptr gives no direct access to its exception; rethrowing lets the catch
      // clauses sort it by type.
      std::rethrow_exception(reported);
    } catch (const Exception& e) {
      messages.push_back(e.Message());
    } catch (...) {
      messages.push_back(u"<not an Exception>");
    }
  }
  return messages;
}
