#pragma once
// The guard around every event handler of the program. An exception that a handler lets
// escape ends the handler there and goes to the application's error report; it never
// unwinds into Qt's own frames.

#include <exception>
#include <functional>

// Receives each exception that escapes a guarded handler. TApplication installs its
// error report here; tests that only follow the flow install a recorder.
using ExceptionSink = std::function<void(std::exception_ptr)>;

// Installs sink and returns the one it replaces.
ExceptionSink SetExceptionSink(ExceptionSink sink);

// Runs handler; whatever it throws is handed to the sink.
void RunGuarded(const std::function<void()>& handler) noexcept;
