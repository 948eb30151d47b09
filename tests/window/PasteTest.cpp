// Text that comes into a field from a clipboard or a drop keeps only its first line; typing
// is unchanged (KeyboardTest). The offscreen platform has no primary selection: the middle
// click's paste is driven under X11 by the end-to-end test. And what the field's undo history
// keeps of long edits (their memory is the soak's and fieldmemory_bench's to measure).
#include "tests/window/WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class Paste : public WindowTest {
protected:
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    WindowTest::TearDown();
  }

  // Edit1 holds "ab" with the caret between the two letters.
  TEdit* Field() {
    TEdit* edit = form_->Edit1;
    edit->SetText(u"ab");
    edit->setCursorPosition(1);
    return edit;
  }
};

void PasteByCtrlV(TEdit* edit, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void PasteByShiftInsert(TEdit* edit, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
}

// Chooses the entry of the field's context menu whose caption starts with caption.
void ChooseFromMenu(TEdit* edit, const QString& caption) {
  const QPoint inside(2, edit->height() / 2);
  QContextMenuEvent request(QContextMenuEvent::Keyboard, inside, edit->mapToGlobal(inside));
  QApplication::sendEvent(edit, &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "no context menu";
  const QList<QAction*> actions = menu->actions();
  const auto chosen = std::find_if(actions.cbegin(), actions.cend(), [&](const QAction* action) {
    return action->text().startsWith(caption);
  });
  ASSERT_NE(chosen, actions.cend()) << "no " << caption.toStdString() << " in the menu";
  (*chosen)->trigger();
  menu->close();
}

void PasteByMenu(TEdit* edit, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  ChooseFromMenu(edit, QStringLiteral("&Paste"));
}

// Dragged in and dropped past the end of the text, so it lands at the end whatever the font.
void Drop(TEdit* edit, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPoint end(edit->width() - 3, edit->height() / 2);
  QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &drop);
  EXPECT_TRUE(drop.isAccepted());
}

struct BreakCase {
  const char* name;
  const char16_t* lineBreak;
};

// Every break ends the line; CR LF is one break.
const BreakCase Breaks[] = {
    {"LF", u"\n"},
    {"CR", u"\r"},
    {"CR LF", u"\r\n"},
    {"LINE SEPARATOR", u"\u2028"},
    {"PARAGRAPH SEPARATOR", u"\u2029"},
    {"NEL", u"\u0085"},
    {"vertical tab", u"\v"},
    {"form feed", u"\f"},
};

TEST_F(Paste, KeepsWhatComesBeforeTheFirstLineBreak) {
  for (const BreakCase& c : Breaks) {
    const std::u16string lineBreak = c.lineBreak;
    const struct {
      const char* where;
      std::u16string pasted;
      const char16_t* expected;
    } positions[] = {
        {"at the start", lineBreak + u"12", u"ab"},
        {"in the middle", u"1" + lineBreak + u"2", u"a1b"},
        {"at the end", u"12" + lineBreak, u"a12b"},
        {"twice", u"12" + lineBreak + u"3" + lineBreak + u"4", u"a12b"},
    };
    for (const auto& p : positions) {
      TEdit* edit = Field();
      PasteByCtrlV(edit, QString::fromStdU16String(p.pasted));
      EXPECT_EQ(edit->Text(), p.expected) << c.name << " " << p.where;
      EXPECT_EQ(edit->cursorPosition(), static_cast<int>(std::u16string(p.expected).size()) - 1)
          << c.name << " " << p.where;
    }
  }
}

// A text without a break comes in whole; like any paste it replaces the selection, also with
// an empty first line.
TEST_F(Paste, TakesATextWithoutABreakWholeAndReplacesTheSelection) {
  const struct {
    const char* name;
    int selectionStart;
    int selectionLength;
    const char16_t* pasted;
    const char16_t* expected;
  } cases[] = {
      {"digits", 1, 0, u"-1.5E+2", u"x-1.5E+2yz"},
      {"a tab is no break", 1, 0, u"1\t2", u"x1\t2yz"},
      {"spaces", 1, 0, u" 12 ", u"x 12 yz"},
      {"a selection by the first line", 1, 1, u"12\r\n34", u"x12z"},
      {"a selection by the whole text", 1, 1, u"12", u"x12z"},
      {"a selection by an empty first line", 1, 1, u"\n12", u"xz"},
  };
  for (const auto& c : cases) {
    TEdit* edit = form_->Edit1;
    edit->SetText(u"xyz");
    edit->setSelection(c.selectionStart, c.selectionLength);
    PasteByCtrlV(edit, QString::fromUtf16(c.pasted));
    EXPECT_EQ(edit->Text(), c.expected) << c.name;
    EXPECT_FALSE(edit->hasSelectedText()) << c.name;
  }
}

// Each way in: the first line of a text with a break, and a text without one as it is.
TEST_F(Paste, EveryWayInKeepsTheFirstLine) {
  const struct {
    const char* name;
    std::function<void(TEdit*, const QString&)> paste;
    const char16_t* withBreak;
    const char16_t* withoutBreak;
  } ways[] = {
      {"Ctrl+V", PasteByCtrlV, u"a12b", u"a1234b"},
      {"Shift+Insert", PasteByShiftInsert, u"a12b", u"a1234b"},
      {"the context menu's Paste", PasteByMenu, u"a12b", u"a1234b"},
      {"a drop", Drop, u"ab12", u"ab1234"},
  };
  for (const auto& w : ways) {
    TEdit* edit = Field();
    w.paste(edit, QStringLiteral("12\r\n34"));
    EXPECT_EQ(edit->Text(), w.withBreak) << w.name;
    edit = Field();
    w.paste(edit, QStringLiteral("1234"));
    EXPECT_EQ(edit->Text(), w.withoutBreak) << w.name;
  }
}

void Undo(TEdit* edit) { QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); }

TEST_F(Paste, OrdinaryEditsStayUndoable) {
  TEdit* edit = Field();
  QTest::keyClicks(edit, "12");
  EXPECT_EQ(edit->Text(), u"a12b");
  Undo(edit);
  EXPECT_EQ(edit->Text(), u"ab");
  PasteByCtrlV(edit, QStringLiteral("34"));
  EXPECT_EQ(edit->Text(), u"a34b");
  Undo(edit);
  EXPECT_EQ(edit->Text(), u"ab");
}

// An edit that inserts or removes more than the history holds is made as it would be with the
// history, and is not recorded; the next ordinary edit is undoable again.
TEST_F(Paste, AnEditTooLargeForTheHistoryIsMadeWithoutIt) {
  const QString longText(TEdit::HistoryCapacity + 1, u'7');
  const int longSize = static_cast<int>(longText.size());
  const auto key = [](Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [pressed, modifiers](TEdit* edit) { QTest::keyClick(edit, pressed, modifiers); };
  };
  // A Cut key that carries no text, as X11's F20 does; the offscreen platform binds no F20,
  // so Ctrl+X without its text stands in for it.
  const auto cutWithoutText = [](TEdit* edit) {
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_X, QString(), Qt::ControlModifier);
  };
  const struct {
    const char* name;
    bool overLongSelection; // the field holds the long text, all selected; else "a|b"
    std::function<void(TEdit*)> edit;
    QString expected;
    int caret;
    bool cuts;
  } cases[] = {
      {"a long paste", false, [&](TEdit* e) { PasteByCtrlV(e, longText); }, 'a' + longText + 'b',
       1 + longSize, false},
      {"a long paste by the menu", false, [&](TEdit* e) { PasteByMenu(e, longText); },
       'a' + longText + 'b', 1 + longSize, false},
      {"a long drop", false, [&](TEdit* e) { Drop(e, longText); }, "ab" + longText, 2 + longSize,
       false},
      {"a paste over it", true, [](TEdit* e) { PasteByCtrlV(e, QStringLiteral("5")); }, "5", 1,
       false},
      {"typing over it", true, key(Qt::Key_5), "5", 1, false},
      {"Delete", true, key(Qt::Key_Delete), "", 0, false},
      {"Backspace", true, key(Qt::Key_Backspace), "", 0, false},
      {"Ctrl+X", true, key(Qt::Key_X, Qt::ControlModifier), "", 0, true},
      {"a Cut key without text", true, cutWithoutText, "", 0, true},
      {"the menu's Delete", true, [](TEdit* e) { ChooseFromMenu(e, QStringLiteral("Delete")); }, "",
       0, false},
      {"the menu's Cut", true, [](TEdit* e) { ChooseFromMenu(e, QStringLiteral("Cu&t")); }, "", 0,
       true},
  };
  for (const auto& c : cases) {
    TEdit* edit = form_->Edit1;
    if (c.overLongSelection) {
      edit->SetText(longText.toStdU16String());
      edit->selectAll();
    } else {
      edit = Field();
    }
    c.edit(edit);
    EXPECT_EQ(edit->text(), c.expected) << c.name;
    EXPECT_EQ(edit->cursorPosition(), c.caret) << c.name;
    EXPECT_FALSE(edit->isUndoAvailable()) << c.name;
    if (c.cuts) {
      EXPECT_EQ(QGuiApplication::clipboard()->text(), longText) << c.name;
    }
    QTest::keyClick(edit, Qt::Key_9);
    Undo(edit);
    EXPECT_EQ(edit->text(), c.expected) << c.name << ", typing after it undone";
  }
}

// The history holds edits up to its whole size, to the character: an edit that costs all of it
// stays undoable, one that costs a character more is made without it; after a first edit, a
// second that fills what is left keeps both undoable, and one that passes it by a character
// starts the history afresh before it, so that undoing stops at the first edit's text.
TEST_F(Paste, TheHistoryHoldsEditsUpToItsExactSize) {
  constexpr qsizetype Full = TEdit::HistoryCapacity;
  const struct {
    const char* name;
    std::vector<qsizetype> costs; // of pastes without a selection: characters and overhead
    std::size_t undoneTo;         // the text that undoing all it can brings back: 0 is "ab"
  } cases[] = {
      {"an edit that fills it", {Full}, 0},
      {"an edit a character larger", {Full + 1}, 1},
      {"a second edit that fills it", {Full / 2, Full - Full / 2}, 0},
      {"a second edit a character past it", {Full / 2, Full - Full / 2 + 1}, 1},
  };
  for (const auto& c : cases) {
    TEdit* edit = Field();
    std::vector<QString> texts{edit->text()};
    for (const qsizetype cost : c.costs) {
      PasteByCtrlV(edit, QString(cost - TEdit::EditOverhead, u'1'));
      texts.push_back(edit->text());
    }
    EXPECT_EQ(edit->isUndoAvailable(), c.undoneTo < c.costs.size()) << c.name;
    for (std::size_t undo = 0; undo < c.costs.size() && edit->isUndoAvailable(); ++undo) Undo(edit);
    EXPECT_FALSE(edit->isUndoAvailable()) << c.name;
    EXPECT_EQ(edit->text(), texts[c.undoneTo]) << c.name;
  }
}

// An edit that fits in the history but not in what is left of it starts the history afresh,
// with the caret and the selection as they were: the edit stays undoable, those before it go.
TEST_F(Paste, AFullHistoryStartsAfreshBeforeTheNextEdit) {
  const QString firstPaste(TEdit::HistoryCapacity / 2 + 1, u'1');
  TEdit* edit = Field();
  PasteByCtrlV(edit, firstPaste);
  edit->setSelection(1, static_cast<int>(firstPaste.size()));
  PasteByCtrlV(edit, QStringLiteral("22"));
  EXPECT_EQ(edit->Text(), u"a22b");
  Undo(edit);
  EXPECT_EQ(edit->text(), 'a' + firstPaste + 'b');
  EXPECT_FALSE(edit->isUndoAvailable());
}

} // namespace
