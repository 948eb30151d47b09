// The six click handlers, driven by mouse clicks on the real buttons.
#include "tests/window/WindowFixture.h"

#include "tests/support/RowName.h"

#include <QTest>

#include <initializer_list>
#include <ostream>
#include <string_view>
#include <vector>

namespace {

// One row of the table: what is typed, which buttons are clicked, and the full state expected
// afterwards, including the values that must not change.
struct HandlerCase {
  const char* name;
  String edit1, edit2;
  std::u16string_view clicks;        // the captions of the buttons clicked, in order
  String label;                      // Label1's caption afterwards; it starts as "old"
  String report;                     // the one message reported, or none
  double operand1, operand2, answer; // they start as 7, 8, 9
};

// Failures name the row instead of dumping its bytes.
void PrintTo(const HandlerCase& c, std::ostream* out) { *out << c.name; }

const String Old = u"old";
const String Overflow = u"Floating point overflow";
// The text is quoted exactly as entered, so a trimmed or altered input shows up as a different
// message.
String NotValid(const String& text) {
  return u"'" + text + u"' is not a valid floating point value";
}

// The rows also pin the order of the steps. With "2" and "x", Operand1 is already 2 when Edit2
// fails, while Operand2 and Answer stay 8 and 9. With "1e400" the store into Operand1 itself
// fails, so all three keep their start values.
const HandlerCase HandlerCases[] = {
    {"minus takes Edit1 minus Edit2", u"10", u"4", u"-", Old, {}, 10, 4, 6},
    {"divide takes Edit1 over Edit2", u"1", u"4", u"/", Old, {}, 1, 4, 0.25},
    {"plus leaves the label", u"2", u"3", u"+", Old, {}, 2, 3, 5},
    {"multiply underflows silently", u"1e-300", u"1e-300", u"*", Old, {}, 1e-300, 1e-300, 0},
    {"equals shows fifteen digits", u"1", u"3", u"/=", u"0.333333333333333", {}, 1, 3, 1.0 / 3},
    {"divide by zero shows error at once", u"5", u"0", u"/", u"error", {}, 5, 0, 9},
    {"divide by minus zero is refused too", u"5", u"-0", u"/", u"error", {}, 5, -0.0, 9},
    {"equals after a refused division shows the last answer", u"5", u"0", u"/=", u"9", {}, 5, 0, 9},
    {"empty Edit1 is reported and changes nothing", u"", u"2", u"+", Old, NotValid(u""), 7, 8, 9},
    {"spaces are reported untrimmed", u"   ", u"2", u"+", Old, NotValid(u"   "), 7, 8, 9},
    {"letter in Edit2 keeps Operand1's new value", u"2", u"x", u"*", Old, NotValid(u"x"), 2, 8, 9},
    {"1e400 converts but overflows at the store", u"1e400", u"2", u"+", Old, Overflow, 7, 8, 9},
    {"an overflowing sum keeps Answer", u"1e308", u"1e308", u"+", Old, Overflow, 1e308, 1e308, 9},
};

// A missing caption is recorded as a failure and returned as null; the caller has to stop the
// test, since ADD_FAILURE does not.
TButton* ButtonCaptioned(const TForm1& form, char16_t caption) {
  for (TButton* button :
       {form.Button1, form.Button2, form.Button3, form.Button4, form.Button5, form.Button6}) {
    if (button->Caption() == String(1, caption)) return button;
  }
  ADD_FAILURE() << "no button captioned " << static_cast<char>(caption);
  return nullptr;
}

class HandlerFlow : public WindowTest, public testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerFlow, StoresShowsAndReports) {
  const HandlerCase& c = GetParam();
  // Three different start values, none of them an expected result, so a variable that a handler
  // left alone can be told from one it wrote.
  Operand1 = 7;
  Operand2 = 8;
  Answer = 9;
  form_->Label1->SetCaption(u"old");
  form_->Edit1->SetText(c.edit1);
  form_->Edit2->SetText(c.edit2);
  // "/=" clicks divide and then equals, with the fields unchanged in between.
  for (const char16_t caption : c.clicks) {
    TButton* button = ButtonCaptioned(*form_, caption);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  EXPECT_EQ(form_->Label1->Caption(), c.label);
  // An empty report demands that nothing was reported; otherwise exactly one message must match,
  // so a second report fails too.
  EXPECT_EQ(state_.Reported(), c.report.empty() ? std::vector<String>{} : std::vector{c.report});
  // Compared as bits, because -0.0 == 0.0 would hide a lost sign in the row that divides by minus
  // zero.
  EXPECT_EQ(HexOf(Operand1), HexOf(c.operand1));
  EXPECT_EQ(HexOf(Operand2), HexOf(c.operand2));
  EXPECT_EQ(HexOf(Answer), HexOf(c.answer));
}

// GoogleTest needs unique names, so two rows must still differ once RowIdentifier has dropped
// their punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, HandlerFlow, testing::ValuesIn(HandlerCases), RowName());

using Handlers = WindowTest;

// Sets no number itself, so it relies on Answer being 0 when the test starts.
TEST_F(Handlers, EqualsBeforeAnyOperationShowsZero) {
  QTest::mouseClick(form_->Button5, Qt::LeftButton);
  EXPECT_EQ(form_->Label1->Caption(), u"0");
}

TEST_F(Handlers, ClearEmptiesBothFieldsAndKeepsLabelAndNumbers) {
  form_->Edit1->SetText(u"2");
  form_->Edit2->SetText(u"3");
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  QTest::mouseClick(form_->Button5, Qt::LeftButton);
  QTest::mouseClick(form_->Button6, Qt::LeftButton);
  EXPECT_EQ(form_->Edit1->Text(), u"");
  EXPECT_EQ(form_->Edit2->Text(), u"");
  EXPECT_EQ(form_->Label1->Caption(), u"5");
  EXPECT_EQ(HexOf(Operand1), HexOf(2.0));
  EXPECT_EQ(HexOf(Answer), HexOf(5.0));
  // Equals once more after the clear: the 5 now has to come from Answer, as both fields are empty.
  QTest::mouseClick(form_->Button5, Qt::LeftButton);
  EXPECT_EQ(form_->Label1->Caption(), u"5");
}

// The overflow resets the floating-point unit; nothing of it may linger into the next sum.
TEST_F(Handlers, CalculationAfterAnOverflowWorks) {
  // The sum, 2e308, exceeds the largest double, about 1.8e308, though each operand fits.
  form_->Edit1->SetText(u"1e308");
  form_->Edit2->SetText(u"1e308");
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  // Without this first overflow the rest would prove nothing, so the test ends here if it is
  // missing.
  ASSERT_EQ(state_.Reported().size(), 1U);
  form_->Edit1->SetText(u"0.1");
  form_->Edit2->SetText(u"0.2");
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  QTest::mouseClick(form_->Button5, Qt::LeftButton);
  // Still the one report from before: the second sum added none. In doubles 0.1 + 0.2 is
  // 0.30000000000000004, which fifteen digits show as 0.3.
  EXPECT_EQ(state_.Reported().size(), 1U);
  EXPECT_EQ(form_->Label1->Caption(), u"0.3");
}

} // namespace
