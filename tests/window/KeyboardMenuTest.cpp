// A field's context menu from the keyboard: Shift+F10 and the Menu key (as a key event, and as
// the context-menu request that the X11 platform makes of it) open Qt's own menu at the caret
// with its first enabled item current. (Making an item current is what tells a screen reader
// that it has the focus; the offscreen platform has no accessibility bridge to watch that.)
#include "tests/window/WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <functional>
#include <string>

namespace {

// The middle of the caret on the screen, where a menu asked for by keyboard comes up.
QPoint CaretPoint(const QWidget* field) {
  return field->mapToGlobal(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
}

QString Caption(const QAction* action) {
  return action == nullptr ? QString() : action->text().section(u'\t', 0, 0);
}

struct MenuKey {
  const char* name;
  std::function<void(QWidget* field)> press;
};

const MenuKey MenuKeys[] = {
    {"Shift+F10", [](QWidget* f) { QTest::keyClick(f, Qt::Key_F10, Qt::ShiftModifier); }},
    {"Menu key", [](QWidget* f) { QTest::keyClick(f, Qt::Key_Menu); }},
    // What the X11 platform makes of the Menu key before the key itself: a keyboard request
    // to the window, which Qt hands to the focused control.
    {"Menu key under X11",
     [](QWidget* f) {
       const QPoint pointer(5, 5);
       QContextMenuEvent request(QContextMenuEvent::Keyboard, pointer,
                                 f->window()->mapToGlobal(pointer));
       QApplication::sendEvent(f->window()->windowHandle(), &request);
     }},
};

struct FieldState {
  const char* name;
  const char16_t* text;
  bool selected;
  const char* clipboard;
  const char* current; // the first enabled item; empty when none is
};

const FieldState FieldStates[] = {
    {"text selected", u"12", true, "", "Cu&t"},
    {"text, nothing selected", u"12", false, "", "Select All"},
    {"empty, text to paste", u"", false, "7", "&Paste"},
    {"empty, nothing to paste", u"", false, "", ""},
};

class KeyboardMenu : public WindowTest {
protected:
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    WindowTest::TearDown();
  }
};

TEST_F(KeyboardMenu, OpensAtTheCaretWithTheFirstEnabledItemCurrent) {
  for (TEdit* field : {form_->Edit1, form_->Edit2}) {
    for (const MenuKey& key : MenuKeys) {
      for (const FieldState& state : FieldStates) {
        const std::string name =
            field->objectName().toStdString() + ", " + key.name + ", " + state.name;
        field->SetText(state.text);
        field->setFocus(Qt::TabFocusReason);
        if (state.selected) {
          field->selectAll();
        } else {
          field->setCursorPosition(static_cast<int>(field->text().size()));
        }
        QGuiApplication::clipboard()->setText(QString::fromLatin1(state.clipboard));
        key.press(field);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << name << ": no menu";
        EXPECT_EQ(menu->parentWidget(), field) << name;
        EXPECT_EQ(menu->pos(), CaretPoint(field)) << name;
        EXPECT_EQ(Caption(menu->activeAction()), QString::fromLatin1(state.current)) << name;
        menu->close();
        EXPECT_TRUE(QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }))
            << name;
        EXPECT_EQ(field->Text(), state.text) << name;
      }
    }
  }
}

// By mouse the menu stays as it was: no item current until the pointer moves over one.
TEST_F(KeyboardMenu, ByMouseNoItemIsCurrent) {
  form_->Edit1->SetText(u"12");
  const QPoint at(4, 4);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, form_->Edit1->mapToGlobal(at));
  QApplication::sendEvent(form_->Edit1, &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->activeAction(), nullptr);
  menu->close();
}

} // namespace
