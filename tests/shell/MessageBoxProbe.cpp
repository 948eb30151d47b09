/*
 * Reaches a message box whose modal loop blocks the test, through a timer that polls every 10 ms
 * inside that loop.
 */
#include "tests/shell/MessageBoxProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <utility>

void WhenMessageBoxShows(std::function<void(QMessageBox& box)> inspect) {
  auto* poll = new QTimer(QCoreApplication::instance());
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect = std::move(inspect)] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    // Stopped before inspect runs, since an event loop started there would let the timer fire
    // again.
    poll->stop();
    poll->deleteLater();
    inspect(*box);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
  });
  poll->start();
}
