// Text that comes into a field from a clipboard or a drop keeps only its first line; typing
// is unchanged (KeyboardTest). The offscreen platform has no primary selection: the middle
// click's paste is driven under X11 by the end-to-end test.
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

void PasteByMenu(TEdit* edit, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  const QPoint inside(2, edit->height() / 2);
  QContextMenuEvent request(QContextMenuEvent::Keyboard, inside, edit->mapToGlobal(inside));
  QApplication::sendEvent(edit, &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "no context menu";
  const QList<QAction*> actions = menu->actions();
  const auto paste = std::find_if(actions.cbegin(), actions.cend(), [](const QAction* action) {
    return action->text().startsWith(QStringLiteral("&Paste"));
  });
  ASSERT_NE(paste, actions.cend()) << "no Paste in the menu";
  (*paste)->trigger();
  menu->close();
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
const BreakCase kBreaks[] = {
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
  for (const BreakCase& c : kBreaks) {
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

} // namespace
