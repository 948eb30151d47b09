#pragma once
// The Qt application with the program's last guard: an exception that escapes the delivery
// of any event goes to the exception sink of platform/core/EventGuard.h and never unwinds
// through Qt. It also tells which object accepted a close. Knows nothing of forms.

#include <QApplication>

#include <functional>

class GuardedApplication : public QApplication {
public:
  // onClosed runs after an object has accepted a close event (close box, the window
  // manager's close request, QWidget::close()).
  GuardedApplication(int& argc, char** argv, std::function<void(QObject*)> onClosed);

  bool notify(QObject* receiver, QEvent* event) override;

private:
  std::function<void(QObject*)> onClosed_;
};
