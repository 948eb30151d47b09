#include "tests/window/WindowFixture.h"

#include "platform/core/Exception.h"
#include "platform/core/FormatSettings.h"

#include <QTest>

#include <bit>

ScopedCalculatorState::ScopedCalculatorState()
    : reported_(std::make_shared<std::vector<String>>()), previousSeparator_(DecimalSeparator) {
  Operand1 = Operand2 = Answer = 0;
  DecimalSeparator = u'.';
  previousSink_ = SetExceptionSink([reported = reported_](std::exception_ptr escaped) {
    try {
      std::rethrow_exception(escaped);
    } catch (const Exception& e) {
      reported->push_back(e.Message());
    } catch (...) {
      reported->push_back(u"<not an Exception>");
    }
  });
}

ScopedCalculatorState::~ScopedCalculatorState() {
  SetExceptionSink(std::move(previousSink_));
  DecimalSeparator = previousSeparator_;
  Operand1 = Operand2 = Answer = 0;
}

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

unsigned long long Bits(double value) { return std::bit_cast<unsigned long long>(value); }
