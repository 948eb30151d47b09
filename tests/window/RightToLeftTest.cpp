// Under a right-to-left language (Qt's Arabic translation) the context menus run right to
// left, while the form keeps its stored left-to-right layout, every control at its place.
// The error box is the application object's (tests/shell).
#include "tests/window/Screenshot.h"
#include "tests/window/WindowFixture.h"

#include "platform/shell/QtTranslation.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTranslator>

#include <map>
#include <memory>

namespace {

// Every control's place in the form's own coordinates, and its size.
std::map<QString, QRect> Places(const TForm1& form) {
  std::map<QString, QRect> places;
  for (const QWidget* control :
       form.ClientWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    places[control->objectName()] = QRect(control->mapTo(&form, QPoint(0, 0)), control->size());
  }
  return places;
}

using RightToLeft = WindowTest;

TEST_F(RightToLeft, MenusRunRightToLeftTheFormKeepsItsPlaces) {
  form_->Label1->SetCaption(u"-3.33333333333333E-101");
  form_->Edit1->SetText(u"12");
  const std::map<QString, QRect> stored = Places(*form_);
  const std::unique_ptr<QTranslator> arabic = InstallQtTranslation(QLocale(QLocale::Arabic));
  ASSERT_NE(arabic, nullptr) << "Qt's Arabic translation (qt6-translations-l10n) is missing";
  ASSERT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
  QApplication::processEvents();

  EXPECT_EQ(form_->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(Places(*form_), stored);
  for (const QWidget* control : form_->findChildren<QWidget*>()) {
    EXPECT_EQ(control->layoutDirection(), Qt::LeftToRight) << control->objectName().toStdString();
  }

  // The field's menu, opened by keyboard: translated, its items right to left.
  form_->Edit1->setFocus(Qt::TabFocusReason);
  form_->Edit1->setCursorPosition(2);
  QTest::keyClick(form_->Edit1, Qt::Key_F10, Qt::ShiftModifier);
  auto* fieldMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(fieldMenu, nullptr);
  EXPECT_EQ(fieldMenu->layoutDirection(), Qt::RightToLeft);
  EXPECT_NE(fieldMenu->actions().last()->text(), QStringLiteral("Select All")) << "not translated";
  EXPECT_FALSE(
      SaveScreenshot(ScreenOf({form_.get(), fieldMenu}), QStringLiteral("arabic-field-menu"))
          .isEmpty());
  fieldMenu->close();
  QApplication::processEvents();

  const QPoint at(2, form_->Label1->height() / 2);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, form_->Label1->mapToGlobal(at));
  QApplication::sendEvent(form_->Label1, &request);
  auto* labelMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(labelMenu, nullptr);
  EXPECT_EQ(labelMenu->layoutDirection(), Qt::RightToLeft);
  labelMenu->close();
  QApplication::processEvents();
  EXPECT_EQ(Places(*form_), stored);
}

} // namespace
