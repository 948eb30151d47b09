// The guard around every place where Qt calls the program: what the code there throws goes to
// the error sink and ends there. The guard is noexcept, so that nothing unwinds into the caller's
// frames (Qt's); a sink that throws in turn must not make that std::terminate.
#include "platform/core/EventGuard.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <utility>

namespace {

TEST(RunGuarded, ASinkThatThrowsLosesThatReportAndTheProgramGoesOn) {
  int reports = 0;
  ExceptionSink previous = SetExceptionSink([&reports](const std::exception_ptr&, TReportTime) {
    ++reports;
    throw std::runtime_error("the report itself failed");
  });
  RunGuarded("a handler", [] { throw std::runtime_error("from the handler"); });
  RunGuarded("another handler", [] { throw 42; });
  SetExceptionSink(std::move(previous));
  EXPECT_EQ(reports, 2);
}

} // namespace
