#pragma once
// A recorder in place of the error report for one scope: while alive it is the exception
// sink (SetExceptionSink) and keeps every exception a guarded place lets escape, one to be
// reported at once and one for later alike; the sink it replaced comes back when it ends,
// also when a failed assertion leaves the scope early. It shows no box and judges nothing.

#include "platform/core/EventGuard.h"
#include "platform/core/SystemTypes.h"

#include <exception>
#include <vector>

class ScopedErrorSink {
public:
  ScopedErrorSink();
  ~ScopedErrorSink();
  ScopedErrorSink(const ScopedErrorSink&) = delete;
  ScopedErrorSink& operator=(const ScopedErrorSink&) = delete;

  // Every exception reported so far, oldest first.
  const std::vector<std::exception_ptr>& Reported() const { return reported_; }
  // Their messages: Message() of an Exception, "<not an Exception>" for anything else.
  std::vector<String> Messages() const;

private:
  std::vector<std::exception_ptr> reported_;
  ExceptionSink previous_;
};
