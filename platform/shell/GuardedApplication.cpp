/*
 * Runs Qt's event delivery inside RunGuarded and reports accepted closes from within the same
 * guard; when an exception cuts the delivery short, the result stays false.
 */
#include "platform/shell/GuardedApplication.h"

#include "platform/core/EventGuard.h"

#include <utility>

GuardedApplication::GuardedApplication(int& argc, char** argv,
                                       std::function<void(QObject*)> onClosed)
    : QApplication(argc, argv), onClosed_(std::move(onClosed)) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  // One reference captured keeps the guarded call free of allocation on every event.
  struct Delivery {
    GuardedApplication* application;
    QObject* receiver;
    QEvent* event;
    bool handled;
  } delivery{this, receiver, event, false};
  RunGuarded([&delivery] {
    delivery.handled =
        delivery.application->QApplication::notify(delivery.receiver, delivery.event);
    // Asked only after delivery, because the receiver's handler decides whether the close is
    // accepted.
    if (delivery.event->type() == QEvent::Close && delivery.event->isAccepted())
      delivery.application->onClosed_(delivery.receiver);
  });
  return delivery.handled;
}
