/*
 * A timer with interval zero polls for an active message box. It also fires in the nested loop
 * that a box runs, so a box is answered while the code that opened it is still blocked. Boxes and
 * problems pile up until a Take call empties the list.
 */
#include "tests/support/widgets/ModalBoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <utility>

ModalBoxAnswerer::ModalBoxAnswerer(Answer answer)
    : ModalBoxAnswerer(std::function<Answer()>([answer] { return answer; })) {}

ModalBoxAnswerer::ModalBoxAnswerer(std::function<Answer()> pick) : pick_(std::move(pick)) {
  // Every pass of the loop: a box is answered as soon as it shows.
  poll_.setInterval(0);
  connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
  poll_.start();
}

void ModalBoxAnswerer::OnShow(std::function<void(QMessageBox& box)> inspect) {
  inspect_ = std::move(inspect);
}

std::vector<ModalBoxAnswerer::Box> ModalBoxAnswerer::TakeAnswered() {
  return std::exchange(answered_, {});
}

std::vector<std::string> ModalBoxAnswerer::TakeProblems() { return std::exchange(problems_, {}); }

void ModalBoxAnswerer::Poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) return;
  if (inspect_) inspect_(*box);
  // Caption and text are read before the answer, which may close the box.
  answered_.push_back({box->windowTitle(), box->text()});
  QAbstractButton* ok = box->button(QMessageBox::Ok);
  if (ok == nullptr) {
    problems_.push_back("a box without an OK button");
    box->done(0);
    return;
  }
  // A key goes to the focused widget only if that lies inside the box, otherwise to the box
  // itself.
  QWidget* keyTarget =
      box->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : box;
  const char* way = "";
  switch (pick_()) {
  case Answer::PressOk:
    way = "pressing OK";
    ok->click();
    break;
  case Answer::ClickOk:
    way = "a click on OK";
    QTest::mouseClick(ok, Qt::LeftButton);
    break;
  case Answer::Enter:
    way = "Enter";
    QTest::keyClick(keyTarget, Qt::Key_Return);
    break;
  case Answer::Escape:
    way = "Escape";
    QTest::keyClick(keyTarget, Qt::Key_Escape);
    break;
  }
  // A box left open would be found and recorded again at the next poll, so it is closed here.
  if (box->isVisible()) {
    problems_.push_back(std::string("the box stayed open after ") + way);
    ok->click();
  }
}
