// Focus and keys: the tab order, the arrows on buttons, what clicks a button, AutoSelect.
#include "tests/window/WindowFixture.h"

#include "platform/controls/FormLoader.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

using Keyboard = WindowTest;

// Looked up anew at each call, so a test that sends its keys to Focused() follows the focus
// wherever the previous key left it. It is null while no widget of the application has the focus.
QWidget* Focused() { return QApplication::focusWidget(); }

TEST_F(Keyboard, FocusStartsInEdit1) { EXPECT_EQ(Focused(), form_->Edit1); }

// The list begins at Edit2 because the focus starts in Edit1, and ends with Edit1 so that the last
// Tab has to wrap from Button6.
TEST_F(Keyboard, TabFollowsTabOrderAndWraps) {
  const std::vector<QWidget*> order = {form_->Edit2,   form_->Button1, form_->Button2,
                                       form_->Button3, form_->Button4, form_->Button5,
                                       form_->Button6, form_->Edit1};
  for (QWidget* expected : order) {
    QTest::keyClick(Focused(), Qt::Key_Tab);
    // An assertion, not an expectation: each step starts from the focus the step before it left,
    // so after one wrong stop the rest would tell nothing.
    ASSERT_EQ(Focused(), expected) << expected->objectName().toStdString();
  }
  // Shift+Tab can reach a widget as Key_Tab with Shift or as Key_Backtab; both must go backwards.
  // The first wraps from Edit1 to Button6, the second goes on to Button5.
  QTest::keyClick(Focused(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), form_->Button6);
  QTest::keyClick(Focused(), Qt::Key_Backtab);
  EXPECT_EQ(Focused(), form_->Button5);
}

// The order comes from TabOrder, not from the order of creation: with Edit1 and Button1
// moved to the end (Edit2, Button2..Button6, Edit1, Button1), the first activation focuses
// Edit2 and Tab and Shift+Tab follow and wrap that order.
TEST(TabOrder, ComesFromTheDescription) {
  // This test has no fixture, so it holds the calculator's state itself. Declared before the form,
  // it is destroyed after it.
  ScopedCalculatorState state;
  QByteArray description = FormLoader::ReadResource(QStringLiteral(":/TFORM1"));
  // replace() does nothing when its pattern is missing, and the test would then run on the stored
  // order; this makes sure that both edits take hold.
  ASSERT_TRUE(description.contains(R"("TabOrder": 0)") && description.contains(R"("TabOrder": 2)"));
  // 9 and 10 lie above the 7 of Button6, so the two controls go to the end. The numbers 0, 2 and 8
  // are then unused, which the order must tolerate.
  description.replace(R"("TabOrder": 0)", R"("TabOrder": 9)");
  description.replace(R"("TabOrder": 2)", R"("TabOrder": 10)");
  TForm1 form(nullptr, description, 96);
  form.show();
  form.activateWindow();
  // focusWidget() reports the form's focus only once its window is active, so the checks below
  // have to wait for that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(Focused(), form.Edit2);
  // Starting at Button6, three Tabs cover the moved part: Edit1 (9), Button1 (10), then the wrap
  // to Edit2 (1).
  form.Button6->setFocus(Qt::TabFocusReason);
  for (QWidget* expected : std::initializer_list<QWidget*>{form.Edit1, form.Button1, form.Edit2}) {
    QTest::keyClick(Focused(), Qt::Key_Tab);
    EXPECT_EQ(Focused(), expected) << expected->objectName().toStdString();
  }
  QTest::keyClick(Focused(), Qt::Key_Backtab);
  EXPECT_EQ(Focused(), form.Button1);
}

// A case names its controls without a form, since the table is built before any form exists: from
// is a pointer to member and expected a function, both applied to the test's own form. A function
// can return an edit as well as a button, which one member pointer type could not.
struct ArrowCase {
  const char* name;
  TButton* TForm1::*from;
  Qt::Key key;
  QWidget* (*expected)(const TForm1&);
};

// Edits are stops for the arrows too: Left from Button1 reaches Edit2, and Right from Button6
// wraps to Edit1.
const ArrowCase ArrowCases[] = {
    {"Right goes on", &TForm1::Button1, Qt::Key_Right,
     [](const TForm1& f) -> QWidget* { return f.Button2; }},
    {"Down goes on", &TForm1::Button1, Qt::Key_Down,
     [](const TForm1& f) -> QWidget* { return f.Button2; }},
    {"Left goes back to an edit", &TForm1::Button1, Qt::Key_Left,
     [](const TForm1& f) -> QWidget* { return f.Edit2; }},
    {"Up goes back", &TForm1::Button4, Qt::Key_Up,
     [](const TForm1& f) -> QWidget* { return f.Button3; }},
    {"Right wraps from the last", &TForm1::Button6, Qt::Key_Right,
     [](const TForm1& f) -> QWidget* { return f.Edit1; }},
};

// Each case sets its own starting button, so a wrong move in one does not shift the start of the
// next.
TEST_F(Keyboard, ArrowsOnAButtonMoveAlongTheTabOrder) {
  for (const ArrowCase& c : ArrowCases) {
    (form_.get()->*c.from)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Focused(), c.key);
    EXPECT_EQ(Focused(), c.expected(*form_)) << c.name;
  }
}

// The counterpart of the arrows on a button: Left takes the caret from 2 to 1 and the focus stays
// where it is.
TEST_F(Keyboard, ArrowsInAnEditMoveTheCaret) {
  form_->Edit1->SetText(u"12");
  form_->Edit1->setCursorPosition(2);
  QTest::keyClick(form_->Edit1, Qt::Key_Left);
  EXPECT_EQ(Focused(), form_->Edit1);
  EXPECT_EQ(form_->Edit1->cursorPosition(), 1);
}

// One line has nothing above or below it: Up moves as Left, Down as Right, with Shift they
// select and with Ctrl they go by words, as Left and Right do.
TEST_F(Keyboard, UpAndDownInAnEditMoveAsLeftAndRight) {
  // Positions in "12 345 6" from caret 5: a step goes to 4 or 6, and with Shift selects the "4" or
  // the "5" it crosses. A word back goes to 3, the start of "345", and selects "34" with Shift; a
  // word on goes to 7, the start of "6". The keypad arrow carries a modifier of its own and must
  // still count as a plain Up.
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int caretAfter;
    const char* selectedAfter;
  } cases[] = {
      {"Up", Qt::Key_Up, Qt::NoModifier, 4, ""},
      {"Down", Qt::Key_Down, Qt::NoModifier, 6, ""},
      {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier, 4, "4"},
      {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, 6, "5"},
      {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, 3, ""},
      {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, 7, ""},
      {"Ctrl+Shift+Up", Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, 3, "34"},
      {"keypad Up", Qt::Key_Up, Qt::KeypadModifier, 4, ""},
  };
  for (const auto& c : cases) {
    // The caret after "34", off the word's edges: a step and a word apart differ both ways.
    form_->Edit1->SetText(u"12 345 6");
    // Set again for each case, because the one before moved the caret and may have left a
    // selection.
    form_->Edit1->setCursorPosition(5);
    QTest::keyClick(form_->Edit1, c.key, c.modifiers);
    EXPECT_EQ(Focused(), form_->Edit1) << c.name;
    EXPECT_EQ(form_->Edit1->cursorPosition(), c.caretAfter) << c.name;
    EXPECT_EQ(form_->Edit1->selectedText().toStdString(), c.selectedAfter) << c.name;
    EXPECT_EQ(form_->Edit1->Text(), u"12 345 6") << c.name;
  }
}

// With both scroll bars showing, no key typed into a field moves the form; Page Up and Page
// Down do nothing at all, in a field or on a button. The form is scrolled half way before
// each key, so that a move either way would show.
TEST_F(Keyboard, NoKeyScrollsTheForm) {
  // Smaller than the area the controls cover in both directions, so both bars are needed; they
  // show up only after events are processed, hence the wait.
  form_->resize(90, 60);
  QScrollBar* const across = form_->horizontalScrollBar();
  QScrollBar* const down = form_->verticalScrollBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return across->isVisible() && down->isVisible(); }));
  // With a maximum of at least 2 the middle has room on both sides: 2 gives 1. A maximum of 1
  // would give 0, and a move back could not show.
  ASSERT_GE(across->maximum(), 2);
  ASSERT_GE(down->maximum(), 2);
  const int acrossMiddle = across->maximum() / 2;
  const int downMiddle = down->maximum() / 2;
  const auto pressOn = [&](QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The focus is set before the bars, so that any scrolling caused by the focus change is
    // overwritten before the key is pressed.
    control->setFocus(Qt::OtherFocusReason);
    across->setValue(acrossMiddle);
    down->setValue(downMiddle);
    QTest::keyClick(control, key, modifiers);
    const std::string name = QKeySequence(key | modifiers).toString().toStdString();
    EXPECT_EQ(across->value(), acrossMiddle) << name;
    EXPECT_EQ(down->value(), downMiddle) << name;
  };
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {
      {Qt::Key_Up, Qt::NoModifier},          {Qt::Key_Down, Qt::NoModifier},
      {Qt::Key_PageUp, Qt::NoModifier},      {Qt::Key_PageDown, Qt::NoModifier},
      {Qt::Key_PageDown, Qt::ShiftModifier}, {Qt::Key_PageDown, Qt::ControlModifier},
      {Qt::Key_Down, Qt::AltModifier},       {Qt::Key_Right, Qt::AltModifier},
      {Qt::Key_Left, Qt::NoModifier},        {Qt::Key_Right, Qt::MetaModifier},
  };
  for (const auto& k : keys) {
    form_->Edit1->SetText(u"1234");
    // At the start of the text Left and Up have nowhere to go in the field, which is when a key
    // could be passed on to the form behind it.
    form_->Edit1->setCursorPosition(0);
    pressOn(form_->Edit1, k.key, k.modifiers);
    EXPECT_EQ(form_->Edit1->Text(), u"1234")
        << QKeySequence(k.key | k.modifiers).toString().toStdString();
  }
  for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown}) {
    // The caret stands in the middle of "1234", so a jump to either end would show.
    form_->Edit1->setCursorPosition(2);
    pressOn(form_->Edit1, key, Qt::NoModifier);
    EXPECT_EQ(form_->Edit1->cursorPosition(), 2);
    EXPECT_FALSE(form_->Edit1->hasSelectedText());
    pressOn(form_->Button1, key, Qt::NoModifier);
    // Unlike the arrows, the page keys must not move the focus from a button.
    EXPECT_EQ(Focused(), form_->Button1);
  }
}

struct ButtonKeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool clicks;
};

// Only the unmodified keys click. Keypad Enter is a key of its own in Qt and comes with
// KeypadModifier, which must not count as a modifier held down.
const ButtonKeyCase ButtonKeyCases[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier, true},
    {"Return", Qt::Key_Return, Qt::NoModifier, true},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
    {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, false},
    {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false},
    {"Alt+Return", Qt::Key_Return, Qt::AltModifier, false},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
};

TEST_F(Keyboard, KeysThatClickAFocusedButton) {
  for (const ButtonKeyCase& c : ButtonKeyCases) {
    // Label1 tells whether the click came: Button5 writes "0" into it. Without "old" put back each
    // time, the "0" from Space would let Return pass without clicking.
    form_->Label1->SetCaption(u"old");
    form_->Button5->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form_->Button5, c.key, c.modifiers);
    EXPECT_EQ(form_->Label1->Caption(), c.clicks ? u"0" : u"old") << c.name;
  }
}

TEST_F(Keyboard, EnterAndEscapeInAFieldDoNothing) {
  // 2 and 3 give something other than 0 when added, subtracted, multiplied or divided, so a
  // calculation set off by one of these keys would show in Answer.
  form_->Edit1->SetText(u"2");
  form_->Edit2->SetText(u"3");
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    QTest::keyClick(form_->Edit1, key);
  }
  EXPECT_EQ(HexOf(Answer), HexOf(0.0));
  // Escape closes a dialog in Qt; the form must stay open.
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(Focused(), form_->Edit1);
  EXPECT_TRUE(state_.Reported().empty());
}

TEST_F(Keyboard, FocusedButtonIsDrawnAsDefault) {
  form_->Button3->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(form_->Button3->isDefault());
  form_->Button4->setFocus(Qt::TabFocusReason);
  // The mark has to leave the old button as well as reach the new one, or two buttons would look
  // like the default.
  EXPECT_FALSE(form_->Button3->isDefault());
  EXPECT_TRUE(form_->Button4->isDefault());
}

TEST_F(Keyboard, TabSelectsTheWholeFieldAClickDoesNot) {
  form_->Edit1->SetText(u"45");
  form_->Edit2->SetText(u"123");
  // Gives Edit1 a selection to lose, so the check after Tab proves that leaving the field clears
  // it.
  form_->Edit1->selectAll();
  QTest::keyClick(form_->Edit1, Qt::Key_Tab);
  ASSERT_EQ(Focused(), form_->Edit2);
  EXPECT_EQ(form_->Edit2->selectedText(), QStringLiteral("123"));
  EXPECT_FALSE(form_->Edit1->hasSelectedText()) << "selection shown in a field without focus";

  // Edit1 has no selection at this point, so one found after the click could only come from
  // gaining the focus by mouse.
  QTest::mouseClick(form_->Edit1, Qt::LeftButton, {}, QPoint(4, form_->Edit1->height() / 2));
  ASSERT_EQ(Focused(), form_->Edit1);
  EXPECT_FALSE(form_->Edit1->hasSelectedText());
}

// Typed text is kept as typed, with no length limit.
TEST_F(Keyboard, TypingGoesIntoTheFieldUnlimited) {
  // Longer than the 32767 characters a QLineEdit takes by default, so a limit left in place would
  // cut the text.
  const QString longText(40000, u'9');
  QTest::keyClicks(form_->Edit1, QStringLiteral("-1.5E+2"));
  EXPECT_EQ(form_->Edit1->Text(), u"-1.5E+2");
  form_->Edit2->setText(longText);
  EXPECT_EQ(form_->Edit2->text().size(), longText.size());
}

} // namespace

namespace {

// A field keeps its selection when the window loses activation; it must not be drawn then.
TEST_F(Keyboard, SelectionIsNotDrawnWhileTheWindowIsInactive) {
  for (const TEdit* edit : {form_->Edit1, form_->Edit2}) {
    const QPalette& palette = edit->palette();
    // The selection is hidden by colour alone: when inactive, its background equals the field's
    // and its text equals ordinary text.
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight),
              palette.color(QPalette::Inactive, QPalette::Base));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::HighlightedText),
              palette.color(QPalette::Inactive, QPalette::Text));
    // Guards the other side: in the active window the selection must still stand out.
    EXPECT_NE(palette.color(QPalette::Active, QPalette::Highlight),
              palette.color(QPalette::Active, QPalette::Base));
  }
}

} // namespace
