#include "platform/controls/ContextMenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

#include <algorithm>

void PopUpContextMenu(QMenu* menu, const QContextMenuEvent& request) {
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // A menu takes the direction of the control it comes from unless it has one of its own.
  menu->setLayoutDirection(QGuiApplication::layoutDirection());
  menu->popup(request.globalPos());
  if (request.reason() != QContextMenuEvent::Keyboard) return;
  // Opened by mouse, a menu has no current item until the pointer moves over one. The item is
  // made current once the menu is up, so that it is the accessible focus.
  const QList<QAction*> actions = menu->actions();
  const auto first = std::find_if(actions.cbegin(), actions.cend(), [](const QAction* action) {
    return !action->isSeparator() && action->isVisible() && action->isEnabled();
  });
  if (first != actions.cend()) menu->setActiveAction(*first);
}
