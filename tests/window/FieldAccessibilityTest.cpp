// What a screen reader is given of an entry field: its whole text, its caret and selection,
// and text written through it. (That a context menu keeps the screen reader in it is the Orca
// test's: the offscreen platform raises no accessibility events.)
#include "tests/window/WindowFixture.h"

#include "tests/support/RowName.h"

#include <QAccessible>
#include <QTest>

#include <ostream>
#include <stdexcept>
#include <utility>

namespace {

QAccessibleInterface& Accessible(QObject* object) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  if (accessible == nullptr) throw std::logic_error("no accessible interface");
  return *accessible;
}

QAccessibleTextInterface& TextOf(QObject* object) {
  QAccessibleTextInterface* text = Accessible(object).textInterface();
  if (text == nullptr) throw std::logic_error("no text interface");
  return *text;
}

struct FieldText {
  const char* name;
  const char16_t* text;
};

void PrintTo(const FieldText& row, std::ostream* out) { *out << row.name; }

const FieldText FieldTexts[] = {
    {"decimal", u"2,5"},
    {"two digits", u"12"},
    {"negative", u"-3"},
    {"one digit", u"7"},
};

class WholeFieldText : public WindowTest, public testing::WithParamInterface<FieldText> {};

// A screen reader splits a line into runs of the same attributes and reads run by run: one
// run over the whole text, from every offset, or it reads the field one character short.
TEST_P(WholeFieldText, OneRunOfAttributesCoversIt) {
  const QString text = QString::fromStdU16String(GetParam().text);
  form_->Edit1->setText(text);
  QAccessibleTextInterface& field = TextOf(form_->Edit1);
  const int count = static_cast<int>(text.size());
  ASSERT_EQ(field.characterCount(), count);
  EXPECT_EQ(field.text(0, count), text);
  for (int offset = 0; offset < count; ++offset) {
    int start = -1, end = -1;
    field.attributes(offset, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, count)) << "at " << offset;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, WholeFieldText, testing::ValuesIn(FieldTexts), RowName());

using EntryField = WindowTest;

TEST_F(EntryField, IsEditableTextWithItsCaretAndSelection) {
  TEdit* edit = form_->Edit1;
  QAccessibleInterface& field = Accessible(edit);
  QAccessibleTextInterface& text = TextOf(edit);
  EXPECT_EQ(field.role(), QAccessible::EditableText);
  EXPECT_EQ(field.text(QAccessible::Name), QStringLiteral("first number"));
  EXPECT_TRUE(field.state().editable);
  EXPECT_TRUE(field.state().selectableText);
  EXPECT_FALSE(field.state().readOnly);

  edit->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(edit, QStringLiteral("-2.5"));
  EXPECT_EQ(field.text(QAccessible::Value), QStringLiteral("-2.5"));
  EXPECT_EQ(text.cursorPosition(), 4);
  text.setCursorPosition(1);
  EXPECT_EQ(edit->cursorPosition(), 1);
  EXPECT_EQ(text.selectionCount(), 0);
  text.setSelection(0, 1, 3);
  EXPECT_EQ(edit->selectedText(), QStringLiteral("2."));
  int start = -1, end = -1;
  text.selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(1, 3));
  text.removeSelection(0);
  EXPECT_FALSE(edit->hasSelectedText());

  // Side by side, inside the field, found again at their middles.
  const QRect first = text.characterRect(0);
  const QRect second = text.characterRect(1);
  EXPECT_EQ(second.left(), first.right() + 1);
  EXPECT_EQ(first.top(), second.top());
  EXPECT_TRUE(QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(first));
  EXPECT_EQ(text.offsetAtPoint(second.center()), 1);
  EXPECT_EQ(text.characterRect(4), QRect());
}

// As the field's own SetText: the text replaced whole, with an undo history started afresh.
TEST_F(EntryField, TextWrittenThroughItIsSetAsTheFieldSetsIt) {
  TEdit* edit = form_->Edit1;
  QAccessibleInterface& field = Accessible(edit);
  QAccessibleEditableTextInterface* editable = field.editableTextInterface();
  ASSERT_NE(editable, nullptr);
  QTest::keyClicks(edit, QStringLiteral("12"));
  ASSERT_TRUE(edit->isUndoAvailable());

  editable->replaceText(0, 2, QStringLiteral("2,5"));
  EXPECT_EQ(edit->Text(), u"2,5");
  EXPECT_FALSE(edit->isUndoAvailable());
  editable->insertText(0, QStringLiteral("-"));
  EXPECT_EQ(edit->Text(), u"-2,5");
  editable->deleteText(2, 4);
  EXPECT_EQ(edit->Text(), u"-2");
  field.setText(QAccessible::Value, QStringLiteral("7"));
  EXPECT_EQ(edit->Text(), u"7");
  EXPECT_FALSE(edit->isUndoAvailable());
}

} // namespace
