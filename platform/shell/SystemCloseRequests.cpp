#include "platform/shell/SystemCloseRequests.h"

#include "platform/core/EventGuard.h"

#include <QAbstractEventDispatcher>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

// The pipe's write end for the handler; -1 while no SystemCloseRequests exists.
volatile std::sig_atomic_t handlerWriteEnd = -1;
// Whether an event loop hears the pipe.
volatile std::sig_atomic_t loopHears = 0;

extern "C" void OnCloseSignal(int) {
  if (loopHears == 0) _exit(0);
  const int savedErrno = errno;
  const char byte = 1;
  // Non-blocking: when the pipe is full, a request is already waiting.
  [[maybe_unused]] const ssize_t written = write(handlerWriteEnd, &byte, 1);
  errno = savedErrno;
}

} // namespace

SystemCloseRequests::SystemCloseRequests() {
  int ends[2];
  // Without a pipe (no file descriptors left) the signals keep their default action.
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  handlerWriteEnd = writeEnd_;
  for (std::size_t i = 0; i < std::size(Signals); ++i) {
    struct sigaction current = {};
    sigaction(Signals[i], nullptr, &current);
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    installed_[i] = sigaction(Signals[i], &action, &previous_[i]) == 0;
  }
}

SystemCloseRequests::~SystemCloseRequests() {
  StopDelivering();
  for (std::size_t i = 0; i < std::size(Signals); ++i) {
    if (installed_[i]) sigaction(Signals[i], &previous_[i], nullptr);
  }
  handlerWriteEnd = -1;
  if (readEnd_ >= 0) {
    close(readEnd_);
    close(writeEnd_);
  }
}

void SystemCloseRequests::Deliver(std::function<void()> onRequest) {
  onRequest_ = std::move(onRequest);
  if (readEnd_ < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(readEnd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                   [this] { RunGuarded("SystemCloseRequests::Drain", [this] { Drain(); }); });
  // A loop that waits for events hears the notifier at its next pass.
  QObject::connect(
      QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
      notifier_.get(), [] { loopHears = 1; }, Qt::SingleShotConnection);
}

void SystemCloseRequests::StopDelivering() {
  loopHears = 0;
  notifier_.reset();
}

// Several signals that came together are one request.
void SystemCloseRequests::Drain() {
  char bytes[64];
  while (read(readEnd_, bytes, sizeof bytes) > 0) {}
  if (onRequest_) onRequest_();
}
