/*
 * Lets Qt deliver each event first, since only then is it settled whether a close was accepted,
 * and reports an accepted close's receiver to the callback inside a guard.
 */
#include "platform/shell/ClosingApplication.h"

#include "platform/core/EventGuard.h"

#include <utility>

ClosingApplication::ClosingApplication(int& argc, char** argv,
                                       std::function<void(QObject*)> onClosed)
    : QApplication(argc, argv), onClosed_(std::move(onClosed)) {}

bool ClosingApplication::notify(QObject* receiver, QEvent* event) {
  const bool handled = QApplication::notify(receiver, event);
  if (event->type() == QEvent::Close && event->isAccepted())
    RunGuarded("ClosingApplication::notify", [&] { onClosed_(receiver); });
  return handled;
}
