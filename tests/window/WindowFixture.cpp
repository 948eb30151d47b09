/*
 * Sets the unit's operands and answer to 0 before and after a test, and clears Form1 before the
 * form it points to is destroyed.
 */
#include "tests/window/WindowFixture.h"

#include <QTest>

ScopedCalculatorState::ScopedCalculatorState() { Operand1 = Operand2 = Answer = 0; }

ScopedCalculatorState::~ScopedCalculatorState() { Operand1 = Operand2 = Answer = 0; }

void WindowTest::SetUp() {
  form_ = std::make_unique<TForm1>();
  Form1 = form_.get();
  form_->show();
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
}

void WindowTest::TearDown() {
  Form1 = nullptr;
  form_.reset();
}
