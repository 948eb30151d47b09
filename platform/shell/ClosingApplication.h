#pragma once
// The Qt application that tells which object accepted a close (close box, the window manager's
// close request, QWidget::close()). Knows nothing of forms. An exception that the program lets
// escape an event handler ends in that handler's own guard (platform/core/EventGuard.h): it
// cannot be caught here, after it has passed Qt's frames, since on some targets it cannot
// pass them at all.

#include <QApplication>

#include <functional>

class ClosingApplication : public QApplication {
public:
  // onClosed runs after an object has accepted a close event (close box, the window
  // manager's close request, QWidget::close()).
  ClosingApplication(int& argc, char** argv, std::function<void(QObject*)> onClosed);

  bool notify(QObject* receiver, QEvent* event) override;

private:
  std::function<void(QObject*)> onClosed_;
};
