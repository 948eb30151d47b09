/*
 * Polls from a zero-interval timer for an active modal message box, records its caption and text,
 * and answers it in one of three random ways. Boxes and problems pile up in two lists until the
 * Take methods hand them over and leave them empty.
 */
#include "tests/soak/ErrorBoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <utility>

ErrorBoxAnswerer::ErrorBoxAnswerer(std::mt19937& random) : random_(random) {
  poll_.setInterval(0);
  connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
  poll_.start();
}

std::vector<ErrorBoxAnswerer::Box> ErrorBoxAnswerer::TakeAnswered() {
  return std::exchange(answered_, {});
}

std::vector<std::string> ErrorBoxAnswerer::TakeProblems() { return std::exchange(problems_, {}); }

void ErrorBoxAnswerer::Poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) return;
  answered_.push_back({box->windowTitle(), box->text()});
  QAbstractButton* ok = box->button(QMessageBox::Ok);
  if (ok == nullptr) {
    problems_.push_back("a box without an OK button");
    box->done(0);
    return;
  }
  // Keys go to the box's focused child, or to the box itself when the focus is elsewhere.
  QWidget* keyTarget =
      box->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : box;
  const char* way = "";
  switch (std::uniform_int_distribution<int>(0, 2)(random_)) {
  case 0:
    way = "a click on OK";
    QTest::mouseClick(ok, Qt::LeftButton);
    break;
  case 1:
    way = "Enter";
    QTest::keyClick(keyTarget, Qt::Key_Return);
    break;
  default:
    way = "Escape";
    QTest::keyClick(keyTarget, Qt::Key_Escape);
    break;
  }
  // Closing it here lets the box's own loop end after a failed answer.
  if (box->isVisible()) {
    problems_.push_back(std::string("the box stayed open after ") + way);
    ok->click();
  }
}
