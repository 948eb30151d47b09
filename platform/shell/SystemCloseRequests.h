#pragma once
// The system's requests to close the program: SIGTERM (kill, shutdown, logout), SIGINT (Ctrl+C
// in a terminal) and SIGHUP (the terminal or the session going away). It turns each into a
// call on the GUI thread, from the event loop; it closes nothing itself.
//
// One per process at a time: the signal handlers are the process's. While an event loop hears
// them, the handler only writes a byte to a pipe (the self-pipe trick), so it is
// async-signal-safe and any thread may take the signal. Until the first event loop waits for
// events (start-up, which may block, say on a session bus that never answers) and once the
// program is ending, no loop would hear a request: the handler ends the process at once, with
// exit code 0, as a close through the loop ends it. A signal that was ignored when the
// program started stays ignored, so that nohup and the background jobs of a script keep their
// meaning.

#include <QSocketNotifier>

#include <csignal>
#include <functional>
#include <iterator>
#include <memory>

class SystemCloseRequests {
public:
  // Catches the signals from now on, also before any Qt application exists.
  SystemCloseRequests();
  // Puts the previous handlers back.
  ~SystemCloseRequests();
  SystemCloseRequests(const SystemCloseRequests&) = delete;
  SystemCloseRequests& operator=(const SystemCloseRequests&) = delete;

  // From the next pass of the calling thread's event loop on (a nested loop too), calls
  // onRequest once for each batch of signals. Needs the Qt application.
  void Deliver(std::function<void()> onRequest);
  // The program is ending: from now on a request ends the process at once.
  void StopDelivering();

private:
  static constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

  void Drain();

  int readEnd_ = -1;
  int writeEnd_ = -1;
  struct sigaction previous_[std::size(Signals)] = {};
  bool installed_[std::size(Signals)] = {};
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void()> onRequest_;
};
