#pragma once
// The guard of every place where Qt (or GLib, or Xlib) calls the program's code: an event
// handler or event filter of a control, a slot, a callback, an accessibility query, the
// message handler. An exception that escapes the code there ends at that place and goes to
// the application's error report; it never unwinds into the caller's frames, which an
// exception must not cross and on some targets cannot (Debian's armhf Qt libraries carry no
// unwind tables: there the program would abort).
//
// Each place names itself ("TForm::eventFilter"), so that the guards' test can make the code
// at any one of them fail (FailNextCallAt).

#include <exception>
#include <functional>
#include <type_traits>

// When the report of an exception may come: at once, inside the call that failed (a box with
// its own loop, as for a click), or once the program is back in the event loop, for a call
// inside which no box may come up: an answer that Qt or a screen reader waits for (an
// accessibility query), or Qt's message handler.
enum class TReportTime { Now, FromTheLoop };

// Receives each exception that escapes a guarded place. TApplication installs its error
// report here; tests that only follow the flow install a recorder.
using ExceptionSink = std::function<void(std::exception_ptr, TReportTime)>;

// Installs sink and returns the one it replaces.
ExceptionSink SetExceptionSink(ExceptionSink sink);

// For the guards' own test: the next call of the code at the place named entry throws before
// that code runs, as the code there would fail.
void FailNextCallAt(const char* entry);

namespace EventGuardDetail {
void FailIfAsked(const char* entry);
void Report(std::exception_ptr error, TReportTime when) noexcept;
} // namespace EventGuardDetail

// Runs code at the place entry; whatever it throws goes to the sink, to be reported at the
// time when.
template <class Code>
requires std::is_void_v<std::invoke_result_t<Code&>>
void RunGuarded(const char* entry, Code&& code, TReportTime when = TReportTime::Now) noexcept {
  try {
    EventGuardDetail::FailIfAsked(entry);
    code();
  } catch (...) {
    EventGuardDetail::Report(std::current_exception(), when);
  }
}

// The same for code that answers: a call that failed answers fallback.
template <class Code, class Result>
Result RunGuarded(const char* entry, Code&& code, Result fallback,
                  TReportTime when = TReportTime::Now) noexcept {
  try {
    EventGuardDetail::FailIfAsked(entry);
    return code();
  } catch (...) {
    EventGuardDetail::Report(std::current_exception(), when);
    return fallback;
  }
}
