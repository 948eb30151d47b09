// The result label for a screen reader and for the clipboard, and Qt's own texts in the
// user's language: what assistive technology reads and is told, the mouse selection and the
// context menu that never move the focus.
#include "tests/window/WindowFixture.h"

#include "platform/shell/QtTranslation.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Keeps the part of each text before the tab, where Qt puts the shortcut: "&Copy\tCtrl+C" gives
// "&Copy". Separators are dropped, so an index into the result counts real items only.
QStringList MenuTexts(QMenu* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
  }
  return texts;
}

class ResultLabel : public WindowTest {
protected:
  // The operator comes as a pointer to member and is looked up in the current form_. Button5 is
  // "=", clicked after it; setText replaces whatever an earlier calculation left in the fields.
  void Calculate(const char* first, const char* second, TButton* TForm1::*op) {
    form_->Edit1->setText(QString::fromLatin1(first));
    form_->Edit2->setText(QString::fromLatin1(second));
    QTest::mouseClick(form_.get()->*op, Qt::LeftButton);
    QTest::mouseClick(form_->Button5, Qt::LeftButton);
  }

  // Throws because ASSERT_* works only in functions returning void; the exception fails the test
  // before a null pointer is used.
  QAccessibleInterface& Label() const {
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(form_->Label1);
    if (label == nullptr) throw std::logic_error("the label has no accessible interface");
    return *label;
  }
  QAccessibleTextInterface& LabelText() const {
    QAccessibleTextInterface* text = Label().textInterface();
    if (text == nullptr) throw std::logic_error("the label has no text interface");
    return *text;
  }
};

// Named for the listener (in the user's language, see the translation test), while the title
// bar keeps the caption.
TEST_F(ResultLabel, WindowIsAFrameNamedInWords) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Calculator"));
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Калькулятор"));
  // Only what is shown: the viewport with the controls, no hidden scroll bar.
  ASSERT_EQ(window->childCount(), 1);
  EXPECT_EQ(window->child(0)->object(), form_->viewport());
  EXPECT_EQ(window->indexOfChild(window->child(0)), 0);
}

// What a screen reader reads: the caption as shown, character by character, and described
// as it is to be spoken; that it hears each change is the accessibility bus test's.
TEST_F(ResultLabel, OffersTheResultAsTextAndDescription) {
  QAccessibleInterface& label = Label();
  EXPECT_EQ(label.role(), QAccessible::StaticText);
  EXPECT_EQ(label.text(QAccessible::Name), QStringLiteral("result"));
  EXPECT_EQ(label.text(QAccessible::Description), QString());
  EXPECT_EQ(LabelText().characterCount(), 0);

  Calculate("2", "3", &TForm1::Button1);
  EXPECT_EQ(label.text(QAccessible::Name), QStringLiteral("result"));
  EXPECT_EQ(label.text(QAccessible::Description), QStringLiteral("5\u00a0"));
  EXPECT_EQ(LabelText().text(0, 1), QStringLiteral("5"));
  EXPECT_EQ(LabelText().characterCount(), 1);

  Calculate("2.5", "-3", &TForm1::Button1);
  EXPECT_EQ(label.text(QAccessible::Description), QStringLiteral("minus 0.5\u00a0"));
  EXPECT_EQ(LabelText().text(0, LabelText().characterCount()), QStringLiteral("-0.5"));

  form_->Edit2->setText(QStringLiteral("0"));
  QTest::mouseClick(form_->Button4, Qt::LeftButton);
  EXPECT_EQ(label.text(QAccessible::Description), QStringLiteral("error"));
  EXPECT_EQ(LabelText().text(0, LabelText().characterCount()), QStringLiteral("error"));
}

TEST_F(ResultLabel, CharacterPlacesFollowTheDrawnText) {
  // Two characters, so offsets 0 and 1 exist and 2 is past the end, for which an empty rectangle
  // is expected.
  Calculate("12", "3", &TForm1::Button3); // 36
  QAccessibleTextInterface& text = LabelText();
  const QRect first = text.characterRect(0);
  const QRect second = text.characterRect(1);
  EXPECT_EQ(first.topLeft(), form_->Label1->mapToGlobal(QPoint(0, 0)));
  // QRect::right() is the last pixel inside, hence the + 1 for characters that touch. For the same
  // reason the label's right edge below is width() - 1.
  EXPECT_EQ(second.left(), first.right() + 1);
  EXPECT_EQ(second.right(), form_->Label1->mapToGlobal(QPoint(form_->Label1->width() - 1, 0)).x());
  EXPECT_EQ(text.offsetAtPoint(second.center()), 1);
  EXPECT_EQ(text.characterRect(2), QRect());
}

// A drag over the label selects its text, the context menu copies it, and the focus never
// leaves the control that had it.
TEST_F(ResultLabel, SelectedAndCopiedWithoutTakingTheFocus) {
  Calculate("2", "3", &TForm1::Button1);
  // Set after the button clicks, so that the checks below start from a known focus holder.
  form_->Edit1->setFocus(Qt::TabFocusReason);
  TLabel* label = form_->Label1;
  EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);

  // The drag runs from the first pixel column to the last at half height, across the whole text.
  const QPoint left(0, label->height() / 2);
  const QPoint right(label->width() - 1, label->height() / 2);
  QTest::mousePress(label, Qt::LeftButton, {}, left);
  QTest::mouseMove(label, right);
  QTest::mouseRelease(label, Qt::LeftButton, {}, right);
  EXPECT_EQ(label->selectedText(), QStringLiteral("5"));
  EXPECT_EQ(QApplication::focusWidget(), form_->Edit1);
  // -1 is no valid offset, so values left unwritten would fail the check. The end is exclusive:
  // one selected character is (0, 1).
  int start = -1, end = -1;
  LabelText().selection(0, &start, &end);
  EXPECT_EQ(LabelText().selectionCount(), 1);
  EXPECT_EQ(std::pair(start, end), std::pair(0, 1));

  // Emptied first, so that the "5" found later can only come from the menu.
  QApplication::clipboard()->clear();
  QContextMenuEvent request(QContextMenuEvent::Mouse, right, label->mapToGlobal(right));
  // sendEvent returns after the label has handled the event. The menu must be open by then without
  // a nested event loop, or the test would wait here for it to close.
  QApplication::sendEvent(label, &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(MenuTexts(menu), QStringList({QStringLiteral("&Copy"), QStringLiteral("Select All")}));
  // The first action is "&Copy", as just checked. The menu is closed before the key press below,
  // since an open popup takes the keyboard.
  menu->actions().first()->trigger();
  menu->close();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("5"));
  EXPECT_EQ(QApplication::focusWidget(), form_->Edit1);
  // Tab goes straight on to the next field, so the selection and the menu left the tab order as it
  // was.
  QTest::keyClick(form_->Edit1, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form_->Edit2);
}

// Qt's texts follow the language; the calculator's own stay as they are.
TEST_F(ResultLabel, QtTextsInTheUsersLanguage) {
  // Held until the test ends: a QTranslator that is destroyed is removed from the application, and
  // the texts would fall back to English.
  const std::unique_ptr<QTranslator> german =
      InstallQtTranslation(QLocale(QStringLiteral("de_DE")));
  ASSERT_NE(german, nullptr) << "Qt's German translation (qt6-translations-l10n) is missing";
  // Created after the translation is installed, since the action texts are looked up when the menu
  // is built. The caller owns the menu.
  const std::unique_ptr<QMenu> menu(form_->Edit1->createStandardContextMenu());
  EXPECT_EQ(MenuTexts(menu.get()),
            QStringList({QStringLiteral("&Rückgängig"), QStringLiteral("Wieder&herstellen"),
                         QStringLiteral("&Ausschneiden"), QStringLiteral("&Kopieren"),
                         QStringLiteral("Einf&ügen"), QStringLiteral("Löschen"),
                         QStringLiteral("Alles auswählen")}));
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Калькулятор"));
  Calculate("x", "0", &TForm1::Button1);
  // Both "+" and "=" were clicked but one message is expected: the "=" after a failed "+" reports
  // nothing.
  EXPECT_EQ(state_.Reported(), std::vector<String>({u"'x' is not a valid floating point value"}));

  // German is still installed. Qt asks the translator installed last first, so Russian wins.
  const std::unique_ptr<QTranslator> russian =
      InstallQtTranslation(QLocale(QStringLiteral("ru_RU")));
  ASSERT_NE(russian, nullptr);
  const std::unique_ptr<QMenu> russianMenu(form_->Edit1->createStandardContextMenu());
  // Item 3 is Copy, after undo, redo and cut, as in the German list.
  EXPECT_EQ(MenuTexts(russianMenu.get()).at(3), QStringLiteral("&Копировать"));
  // Qt's Russian translation writes the error box's button as "OK" in Latin letters.
  QMessageBox box(QMessageBox::Critical, QStringLiteral("calculator"), QStringLiteral("x."),
                  QMessageBox::Ok);
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
}

// A missing translation shows as null, which the ASSERT_NE checks on InstallQtTranslation depend
// on.
TEST(QtTranslation, NoneForALanguageQtLacks) {
  EXPECT_EQ(InstallQtTranslation(QLocale(QLocale::C)), nullptr);
}

} // namespace
