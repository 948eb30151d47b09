#include "platform/controls/Accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>

namespace {

// The window itself, named by its caption, with the role of a top-level window (the bridge
// reports a frame). Its children are the scroll area's parts that are shown: the viewport
// with the controls, and a scroll bar while there is one.
class FormAccessible : public QAccessibleWidget {
public:
  explicit FormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

  int childCount() const override { return static_cast<int>(ShownParts().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> parts = ShownParts();
    return index >= 0 && index < parts.size() ? QAccessible::queryAccessibleInterface(parts[index])
                                              : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child == nullptr ? -1 : static_cast<int>(ShownParts().indexOf(child->object()));
  }

private:
  // Message boxes and menus are windows of their own, not parts of the form.
  QList<QWidget*> ShownParts() const {
    QList<QWidget*> parts;
    for (QObject* child : widget()->children()) {
      auto* part = qobject_cast<QWidget*>(child);
      if (part != nullptr && !part->isWindow() && !part->isHidden()) parts.append(part);
    }
    return parts;
  }
};

// Static text with its caption: the accessible name stays the one the description gives
// ("result"), the caption is the description and the read-only text, with the mouse
// selection as the text's selection. There is no caret.
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
  explicit LabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
    case QAccessible::Name:
      return widget()->accessibleName().isEmpty() ? Caption() : widget()->accessibleName();
    case QAccessible::Description: return Caption();
    default: return QAccessibleWidget::text(t);
    }
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && Label()->hasSelectedText()) {
      *startOffset = Label()->selectionStart();
      *endOffset = *startOffset + static_cast<int>(Label()->selectedText().size());
    }
  }
  int selectionCount() const override { return Label()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    Label()->setSelection(startOffset, endOffset - startOffset);
  }
  void removeSelection(int) override { Label()->setSelection(0, 0); }
  void setSelection(int, int startOffset, int endOffset) override {
    addSelection(startOffset, endOffset);
  }

  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}

  QString text(int startOffset, int endOffset) const override {
    return Caption().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Caption().size()); }

  // One line in the label's font from the left of its contents, as TLabel draws it.
  QRect characterRect(int offset) const override {
    const QString caption = Caption();
    if (offset < 0 || offset >= caption.size()) return {};
    const QFontMetrics metrics(Label()->font());
    const QPoint origin = Label()->contentsRect().topLeft();
    const QPoint topLeft(origin.x() + metrics.horizontalAdvance(caption.left(offset)), origin.y());
    return {Label()->mapToGlobal(topLeft),
            QSize(metrics.horizontalAdvance(caption.mid(offset, 1)), metrics.height())};
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QString caption = Caption();
    for (int offset = 0; offset < caption.size(); ++offset) {
      if (characterRect(offset).contains(point)) return offset;
    }
    return -1;
  }

  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

private:
  QLabel* Label() const { return static_cast<QLabel*>(widget()); }
  QString Caption() const { return Label()->text(); }
};

// What a screen reader speaks of a change it did not cause the focus to: a notification
// that shows. Screen readers leave a label's own text and description changes unspoken
// unless the label has the focus, which the result label never has; so each caption set is
// also raised as this notification, named like the label and described by the caption. It
// belongs to the label but is not one of its children: it is announced, not browsed.
class CaptionNotification : public QAccessibleObject {
public:
  CaptionNotification(QObject* notification, QLabel* label)
      : QAccessibleObject(notification), label_(label) {}

  QWindow* window() const override { return label_->window()->windowHandle(); }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
  relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(label_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    QAccessibleInterface* label = parent();
    return label != nullptr ? label->text(t) : QString();
  }
  QRect rect() const override { return {label_->mapToGlobal(QPoint(0, 0)), label_->size()}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }

private:
  QLabel* label_;
};

QAccessibleInterface* NotificationOf(QLabel* label) {
  static const QString name = QStringLiteral("caption notification");
  auto* notification = label->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
  if (notification == nullptr) {
    notification = new QObject(label);
    notification->setObjectName(name);
    QAccessible::registerAccessibleInterface(new CaptionNotification(notification, label));
  }
  return QAccessible::queryAccessibleInterface(notification);
}

QAccessibleInterface* LayerInterfaces(const QString& className, QObject* object) {
  if (className == QLatin1String("TForm")) return new FormAccessible(static_cast<QWidget*>(object));
  if (className == QLatin1String("TLabel"))
    return new LabelAccessible(static_cast<QLabel*>(object));
  return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(LayerInterfaces); }

void AnnounceCaption(QLabel* label, const QString& previous) {
  QAccessibleTextUpdateEvent text(label, 0, previous, label->text());
  QAccessible::updateAccessibility(&text);
  QAccessibleEvent description(label, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&description);
  if (QAccessible::isActive() && !label->text().isEmpty()) {
    QAccessibleEvent shown(NotificationOf(label), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
}
