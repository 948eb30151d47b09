// A result wider than the window, seen and copied without a mouse: while a button has the
// focus, Home and End scroll the form to its left and right ends and the Copy keys copy the
// whole result; a double click selects all of it. A field keeps those keys for its own text.
#include "tests/window/Screenshot.h"
#include "tests/window/WindowFixture.h"

#include "tests/support/RowName.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
#include <ostream>

namespace {

QWidget* Focused() { return QApplication::focusWidget(); }

// The part of the label that the window shows, in the label's own coordinates.
QRect ShownPart(const TForm1& form) {
  const QRect viewport(form.Label1->mapFrom(form.viewport(), QPoint(0, 0)),
                       form.viewport()->size());
  return form.Label1->rect() & viewport;
}

struct LongResult {
  const char* name;
  const char* first;
  const char* second;
  int operatorAfterPlus; // how many Right presses from "+" reach the operator
  const char16_t* shown;
};

void PrintTo(const LongResult& row, std::ostream* out) { *out << row.name; }

const LongResult LongResults[] = {
    {"long exponent", "-1e-100", "3", 3, u"-3.33333333333333E-101"},
    {"long mantissa", "2", "3", 3, u"0.666666666666667"},
    {"long integer part", "-123456789012345", "1", 2, u"-123456789012345"},
    {"long mantissa and exponent", "1.23456789012345e300", "-1", 2, u"-1.23456789012345E300"},
};

struct ScrollKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

const ScrollKey EndKeys[] = {{"End", Qt::Key_End, Qt::NoModifier},
                             {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
                             {"keypad End", Qt::Key_End, Qt::KeypadModifier}};
const ScrollKey HomeKeys[] = {{"Home", Qt::Key_Home, Qt::NoModifier},
                              {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier},
                              {"keypad Home", Qt::Key_Home, Qt::KeypadModifier}};

// Run again under each scaling setting (tests/window/CMakeLists.txt). End shows the result's
// end and as much before it as the window holds; Home goes back to the stored view.
class ResultInView : public WindowTest, public testing::WithParamInterface<LongResult> {
protected:
  // As a keyboard-only user does it: both numbers typed, the operator and "=" reached with
  // Tab and Right and pressed with Space.
  void CalculateByKeyboard(const LongResult& row) {
    QTest::keyClicks(form_->Edit1, QString::fromLatin1(row.first));
    QTest::keyClick(form_->Edit1, Qt::Key_Tab);
    QTest::keyClicks(Focused(), QString::fromLatin1(row.second));
    QTest::keyClick(Focused(), Qt::Key_Tab);
    for (int i = 0; i < row.operatorAfterPlus; ++i) QTest::keyClick(Focused(), Qt::Key_Right);
    QTest::keyClick(Focused(), Qt::Key_Space);
    for (int i = row.operatorAfterPlus; i < 4; ++i) QTest::keyClick(Focused(), Qt::Key_Right);
    QTest::keyClick(Focused(), Qt::Key_Space);
  }
};

TEST_P(ResultInView, EndShowsWhatFitsAndHomeGoesBack) {
  const LongResult& row = GetParam();
  CalculateByKeyboard(row);
  ASSERT_EQ(form_->Label1->Caption(), row.shown);
  ASSERT_EQ(Focused(), form_->Button5);
  QScrollBar* bar = form_->horizontalScrollBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); })) << "no wider than the window";
  const QRect whole = form_->Label1->rect();
  // As much of it as the window's width holds: all of it but for the widest results, which
  // at a scale of 1 are two pixels wider than the client area.
  const int shownWidth = std::min(whole.width(), form_->viewport()->width());
  // The stored view: the beginning, cut.
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(ShownPart(*form_).left(), 0);
  EXPECT_LT(ShownPart(*form_).right(), whole.right());

  for (TButton* button : {form_->Button5, form_->Button1, form_->Button2, form_->Button3,
                          form_->Button4, form_->Button6}) {
    button->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 0; i < std::size(EndKeys); ++i) {
      const std::string name = button->objectName().toStdString() + " " + EndKeys[i].name;
      QTest::keyClick(button, EndKeys[i].key, EndKeys[i].modifiers);
      EXPECT_EQ(bar->value(), bar->maximum()) << name;
      EXPECT_EQ(ShownPart(*form_).right(), whole.right()) << name;
      EXPECT_EQ(ShownPart(*form_).width(), shownWidth) << name;
      if (button == form_->Button5 && i == 0) {
        const QString shot = QStringLiteral("long-result-end-%1")
                                 .arg(QString::fromStdString(RowIdentifier(row.name)));
        EXPECT_FALSE(SaveScreenshot(form_->grab().toImage(), shot).isEmpty());
      }
      QTest::keyClick(button, HomeKeys[i].key, HomeKeys[i].modifiers);
      EXPECT_EQ(bar->value(), 0) << HomeKeys[i].name;
      EXPECT_EQ(ShownPart(*form_).left(), 0) << HomeKeys[i].name;
      EXPECT_EQ(Focused(), button) << name;
    }
  }
  EXPECT_EQ(form_->Label1->Caption(), row.shown) << "no key clicked a button";
}

INSTANTIATE_TEST_SUITE_P(Rows, ResultInView, testing::ValuesIn(LongResults), RowName());

using FieldKeys = WindowTest;

// With the form scrolled halfway, none of those keys moves it from a field: Home and End move
// the caret, the Copy keys copy the field's selection.
TEST_F(FieldKeys, HomeEndAndCopyInAFieldLeaveTheFormWhereItIs) {
  form_->Label1->SetCaption(u"-3.33333333333333E-101");
  QScrollBar* bar = form_->horizontalScrollBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 1; }));
  const ScrollKey keys[] = {EndKeys[0],
                            EndKeys[1],
                            HomeKeys[0],
                            HomeKeys[1],
                            {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
                            {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier}};
  for (TEdit* field : {form_->Edit1, form_->Edit2}) {
    for (const ScrollKey& k : keys) {
      const std::string name = field->objectName().toStdString() + " " + k.name;
      bar->setValue(bar->maximum() / 2);
      field->SetText(u"1234");
      field->setCursorPosition(2);
      field->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(field, k.key, k.modifiers);
      EXPECT_EQ(bar->value(), bar->maximum() / 2) << name;
      EXPECT_EQ(Focused(), field) << name;
      EXPECT_EQ(field->Text(), u"1234") << name;
    }
  }
}

class CopyByKeyboard : public WindowTest {
protected:
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    WindowTest::TearDown();
  }
};

struct CopyKey {
  const char* name;
  Qt::Key key;
};

const CopyKey CopyKeys[] = {{"Ctrl+C", Qt::Key_C}, {"Ctrl+Insert", Qt::Key_Insert}};

TEST_F(CopyByKeyboard, OnEveryButtonTheCopyKeysCopyTheWholeResult) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  form_->Label1->SetCaption(u"-3.33333333333333E-101");
  for (TButton* button : {form_->Button1, form_->Button2, form_->Button3, form_->Button4,
                          form_->Button5, form_->Button6}) {
    for (const CopyKey& k : CopyKeys) {
      const std::string name = button->objectName().toStdString() + " " + k.name;
      clipboard->setText(QStringLiteral("before"));
      button->setFocus(Qt::TabFocusReason);
      QTest::keyClick(button, k.key, Qt::ControlModifier);
      EXPECT_EQ(clipboard->text(), QStringLiteral("-3.33333333333333E-101")) << name;
      EXPECT_EQ(Focused(), button) << name;
      EXPECT_EQ(form_->Label1->Caption(), u"-3.33333333333333E-101") << name << " clicked";
    }
  }
  // No result yet: nothing to copy, as in a field without a selection.
  form_->Label1->SetCaption(u"");
  for (const CopyKey& k : CopyKeys) {
    clipboard->setText(QStringLiteral("before"));
    QTest::keyClick(form_->Button5, k.key, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("before")) << k.name;
  }
}

// What the Copy keys copy on a button is the derived form's choice: a plain TForm with a
// label beside the button copies nothing.
TEST_F(CopyByKeyboard, OnAPlainFormsButtonTheCopyKeysCopyNothing) {
  TForm plain;
  auto* label = new TLabel;
  auto* button = new TButton;
  plain.InsertControl(label);
  plain.InsertControl(button);
  label->SetCaption(u"5");
  plain.show();
  plain.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&plain));
  button->setFocus(Qt::TabFocusReason);
  QClipboard* clipboard = QGuiApplication::clipboard();
  for (const CopyKey& k : CopyKeys) {
    clipboard->setText(QStringLiteral("before"));
    QTest::keyClick(button, k.key, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("before")) << k.name;
  }
}

TEST_F(CopyByKeyboard, InAFieldTheCopyKeysCopyItsSelection) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  form_->Label1->SetCaption(u"5");
  for (TEdit* field : {form_->Edit1, form_->Edit2}) {
    for (const CopyKey& k : CopyKeys) {
      const std::string name = field->objectName().toStdString() + " " + k.name;
      clipboard->setText(QStringLiteral("before"));
      field->SetText(u"12345");
      field->setFocus(Qt::OtherFocusReason);
      field->setCursorPosition(0);
      QTest::keyClick(field, k.key, Qt::ControlModifier);
      EXPECT_EQ(clipboard->text(), QStringLiteral("before")) << name << " without a selection";
      field->setSelection(1, 3);
      QTest::keyClick(field, k.key, Qt::ControlModifier);
      EXPECT_EQ(clipboard->text(), QStringLiteral("234")) << name;
    }
  }
}

// Each double click on its own: with a longer interval the next one, close by, would be
// taken as the third click of a triple click, which selects the line anyway.
class ScopedDoubleClickInterval {
public:
  explicit ScopedDoubleClickInterval(int milliseconds)
      : saved_(QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(milliseconds);
  }
  ~ScopedDoubleClickInterval() {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(saved_);
  }
  ScopedDoubleClickInterval(const ScopedDoubleClickInterval&) = delete;
  ScopedDoubleClickInterval& operator=(const ScopedDoubleClickInterval&) = delete;

private:
  int saved_;
};

using DoubleClick = WindowTest;

// On any character of the result, the sign, a separator, the exponent and "error" included,
// a double click selects the whole caption, and the focus stays where it was.
TEST_F(DoubleClick, OnTheResultSelectsAllOfIt) {
  const ScopedDoubleClickInterval oneByOne(1);
  TLabel* label = form_->Label1;
  const QFontMetrics metrics(label->font());
  form_->Edit2->setFocus(Qt::TabFocusReason);
  for (const char16_t* caption :
       {u"-1234.5678", u"5,5", u"-1,5", u"-1.23456789012346E-300", u"1.5E15", u"error"}) {
    label->SetCaption(caption);
    const QString text = label->text();
    for (qsizetype offset = 0; offset < text.size(); ++offset) {
      const int left = metrics.horizontalAdvance(text.left(offset));
      const QPoint at(left + metrics.horizontalAdvance(text.mid(offset, 1)) / 2,
                      label->height() / 2);
      label->setSelection(0, 0);
      QTest::mouseDClick(label, Qt::LeftButton, {}, at);
      EXPECT_EQ(label->selectedText(), text) << text.toStdString() << " at " << offset;
      QTest::qWait(2);
    }
  }
  EXPECT_EQ(Focused(), form_->Edit2);
}

} // namespace
