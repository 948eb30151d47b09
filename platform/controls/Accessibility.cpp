#include "platform/controls/Accessibility.h"

#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"
#include "platform/core/EventGuard.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QWindow>

#include <utility>

namespace {

// A screen reader's query waits for its answer, so no box may come up inside one: one that
// failed answers as for nothing (no child, no text), and its report comes from the loop. So
// does a change that one asks for.
template <class Code, class Result>
Result Answer(const char* entry, Code&& code, Result nothing) noexcept {
  return RunGuarded(entry, std::forward<Code>(code), nothing, TReportTime::FromTheLoop);
}

template <class Code> void Change(const char* entry, Code&& code) noexcept {
  RunGuarded(entry, std::forward<Code>(code), TReportTime::FromTheLoop);
}

// The window itself, named by its caption, with the role of a top-level window (the bridge
// reports a frame). Its children are the scroll area's parts that are shown: the viewport
// with the controls, and a scroll bar while there is one.
class FormAccessible : public QAccessibleWidget {
public:
  explicit FormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

  int childCount() const override {
    return Answer(
        "FormAccessible::childCount", [this] { return static_cast<int>(ShownParts().size()); }, 0);
  }
  QAccessibleInterface* child(int index) const override {
    return Answer(
        "FormAccessible::child",
        [&]() -> QAccessibleInterface* {
          const QList<QWidget*> parts = ShownParts();
          return index >= 0 && index < parts.size()
                     ? QAccessible::queryAccessibleInterface(parts[index])
                     : nullptr;
        },
        static_cast<QAccessibleInterface*>(nullptr));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return Answer(
        "FormAccessible::indexOfChild",
        [&] {
          return child == nullptr ? -1 : static_cast<int>(ShownParts().indexOf(child->object()));
        },
        -1);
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

// One line of plain text in a widget that has Qt's selection functions (a label, a line edit):
// its characters, where each is drawn, the selection, and one run of attributes over the
// whole line. The run is what tells a screen reader where the text ends: Qt's line edit
// gives a run of no characters at every offset, and Orca then reads a field one character
// short ("2,5" as "2,").
template <class Widget> class OneLineTextAccessible : public QAccessibleWidget,
                                                      public QAccessibleTextInterface {
public:
  OneLineTextAccessible(Widget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    Change("OneLineTextAccessible::selection", [&] {
      if (selectionIndex == 0 && Self()->hasSelectedText()) {
        *startOffset = Self()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(Self()->selectedText().size());
      }
    });
  }
  int selectionCount() const override { return Self()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    Change("OneLineTextAccessible::addSelection",
           [&] { Self()->setSelection(startOffset, endOffset - startOffset); });
  }
  void setSelection(int, int startOffset, int endOffset) override {
    addSelection(startOffset, endOffset);
  }

  QString text(int startOffset, int endOffset) const override {
    return Answer(
        "OneLineTextAccessible::text of a range",
        [&] { return Self()->text().mid(startOffset, endOffset - startOffset); }, QString());
  }
  int characterCount() const override { return static_cast<int>(Self()->text().size()); }

  // One line in the widget's font from where its first character is drawn.
  QRect characterRect(int offset) const override {
    return Answer(
        "OneLineTextAccessible::characterRect",
        [&]() -> QRect {
          const QString text = Self()->text();
          if (offset < 0 || offset >= text.size()) return {};
          const QFontMetrics metrics(Self()->font());
          const QPoint origin = TextOrigin();
          const QPoint topLeft(origin.x() + metrics.horizontalAdvance(text.left(offset)),
                               origin.y());
          return {Self()->mapToGlobal(topLeft),
                  QSize(metrics.horizontalAdvance(text.mid(offset, 1)), metrics.height())};
        },
        QRect());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Answer(
        "OneLineTextAccessible::offsetAtPoint",
        [&] {
          const int count = characterCount();
          for (int offset = 0; offset < count; ++offset) {
            if (characterRect(offset).contains(point)) return offset;
          }
          return -1;
        },
        -1);
  }

  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  using QAccessibleWidget::text;

protected:
  Widget* Self() const { return static_cast<Widget*>(widget()); }
  // Where the first character is drawn, top left, in the widget's coordinates.
  virtual QPoint TextOrigin() const = 0;
};

// Static text with its caption: the accessible name stays the one the description gives
// ("result"), the caption is the read-only text, with the mouse selection as the text's
// selection, and in its spoken form the description. There is no caret.
class LabelAccessible : public OneLineTextAccessible<TLabel> {
public:
  explicit LabelAccessible(TLabel* label) : OneLineTextAccessible(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    return Answer(
        "LabelAccessible::text",
        [&] {
          switch (t) {
          case QAccessible::Name:
            return Self()->accessibleName().isEmpty() ? Self()->text() : Self()->accessibleName();
          case QAccessible::Description: return Self()->SpokenCaption();
          default: return QAccessibleWidget::text(t);
          }
        },
        QString());
  }
  using OneLineTextAccessible::text;

  void removeSelection(int) override {
    Change("LabelAccessible::removeSelection", [this] { Self()->setSelection(0, 0); });
  }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void scrollToSubstring(int, int) override {}

private:
  QPoint TextOrigin() const override { return Self()->contentsRect().topLeft(); }
};

// An entry field as Qt's own line edit presents it (editable text with its caret, its value),
// on the one line of text above. Text that assistive technology writes is set as the field's
// own SetText sets it.
class EditAccessible : public OneLineTextAccessible<TEdit>,
                       public QAccessibleEditableTextInterface {
public:
  explicit EditAccessible(TEdit* edit) : OneLineTextAccessible(edit, QAccessible::EditableText) {}

  QString text(QAccessible::Text t) const override {
    return Answer(
        "EditAccessible::text",
        [&] { return t == QAccessible::Value ? Self()->text() : QAccessibleWidget::text(t); },
        QString());
  }
  using OneLineTextAccessible::text;
  void setText(QAccessible::Text t, const QString& value) override {
    Change("EditAccessible::setText", [&] {
      if (t == QAccessible::Value) {
        SetTextOfField(value);
      } else {
        QAccessibleWidget::setText(t, value);
      }
    });
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = Self()->isReadOnly();
    state.selectableText = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return OneLineTextAccessible::interface_cast(type);
  }

  void removeSelection(int selectionIndex) override {
    Change("EditAccessible::removeSelection", [&] {
      if (selectionIndex == 0) Self()->deselect();
    });
  }
  int cursorPosition() const override { return Self()->cursorPosition(); }
  void setCursorPosition(int position) override {
    Change("EditAccessible::setCursorPosition", [&] { Self()->setCursorPosition(position); });
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    Change("EditAccessible::scrollToSubstring", [&] {
      Self()->setCursorPosition(endIndex);
      Self()->setCursorPosition(startIndex);
    });
  }

  void deleteText(int startOffset, int endOffset) override {
    Change("EditAccessible::deleteText",
           [&] { SetTextOfField(Self()->text().remove(startOffset, endOffset - startOffset)); });
  }
  void insertText(int offset, const QString& inserted) override {
    Change("EditAccessible::insertText",
           [&] { SetTextOfField(Self()->text().insert(offset, inserted)); });
  }
  void replaceText(int startOffset, int endOffset, const QString& replacement) override {
    Change("EditAccessible::replaceText", [&] {
      SetTextOfField(Self()->text().replace(startOffset, endOffset - startOffset, replacement));
    });
  }

private:
  void SetTextOfField(const QString& value) { Self()->SetText(value.toStdU16String()); }

  // The line edit scrolls its text under the caret; the caret's middle is where the text
  // before it ends.
  QPoint TextOrigin() const override {
    const QRect caret = Self()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QString before = Self()->text().left(Self()->cursorPosition());
    return {caret.center().x() - QFontMetrics(Self()->font()).horizontalAdvance(before),
            caret.top()};
  }
};

// An object that stands for the label where the label is announced: in the label's window
// and at its place, shown, with no relations and nothing in it that takes the focus.
class LabelStandIn : public QAccessibleObject {
public:
  LabelStandIn(QObject* object, TLabel* label) : QAccessibleObject(object), label_(label) {}

  QWindow* window() const override { return label_->window()->windowHandle(); }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
  relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QRect rect() const override { return {label_->mapToGlobal(QPoint(0, 0)), label_->size()}; }
  QAccessible::State state() const override { return {}; }

protected:
  QAccessibleInterface* LabelInterface() const {
    return QAccessible::queryAccessibleInterface(label_);
  }

private:
  TLabel* label_;
};

// What a screen reader speaks of a change it did not cause the focus to: a notification
// that shows. Screen readers leave a label's own text and description changes unspoken
// unless the label has the focus, which the result label never has; so each caption set is
// also raised as this notification, named and described like the label. It belongs to the
// label but is not one of its children: it is announced, not browsed. Its one child is the
// caption as shown (NotifiedCaption).
class CaptionNotification : public LabelStandIn {
public:
  CaptionNotification(QObject* notification, TLabel* label, QObject* caption)
      : LabelStandIn(notification, label), caption_(caption) {}

  QAccessibleInterface* parent() const override { return LabelInterface(); }
  QAccessibleInterface* child(int index) const override {
    return Answer(
        "CaptionNotification::child",
        [&] { return index == 0 ? QAccessible::queryAccessibleInterface(caption_) : nullptr; },
        static_cast<QAccessibleInterface*>(nullptr));
  }
  int childCount() const override { return 1; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == caption_ ? 0 : -1;
  }
  QString text(QAccessible::Text t) const override {
    return Answer(
        "CaptionNotification::text",
        [&] {
          QAccessibleInterface* label = LabelInterface();
          return label != nullptr ? label->text(t) : QString();
        },
        QString());
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }

private:
  QObject* caption_;
};

// The caption in the notification, for braille: static text without a name, whose text is the
// label's text exactly as shown (the label's own text interface). A screen reader shows a
// label without a name by its text, and speaks the notification's description for it.
class NotifiedCaption : public LabelStandIn {
public:
  using LabelStandIn::LabelStandIn;

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text) const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    QAccessibleInterface* label = LabelInterface();
    return type == QAccessible::TextInterface && label != nullptr ? label->textInterface()
                                                                  : nullptr;
  }
};

QAccessibleInterface* NotificationOf(TLabel* label) {
  static const QString name = QStringLiteral("caption notification");
  auto* notification = label->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
  if (notification == nullptr) {
    notification = new QObject(label);
    notification->setObjectName(name);
    auto* caption = new QObject(notification);
    QAccessible::registerAccessibleInterface(new NotifiedCaption(caption, label));
    QAccessible::registerAccessibleInterface(new CaptionNotification(notification, label, caption));
  }
  return QAccessible::queryAccessibleInterface(notification);
}

QAccessibleInterface* LayerInterfaces(const QString& className, QObject* object) {
  return Answer(
      "the accessibility factory",
      [&]() -> QAccessibleInterface* {
        if (className == QLatin1String("TForm"))
          return new FormAccessible(static_cast<QWidget*>(object));
        if (className == QLatin1String("TLabel"))
          return new LabelAccessible(static_cast<TLabel*>(object));
        if (className == QLatin1String("TEdit"))
          return new EditAccessible(static_cast<TEdit*>(object));
        return nullptr;
      },
      static_cast<QAccessibleInterface*>(nullptr));
}

// A focus event of the window with the reason Qt gives one when the focus goes to a pop-up
// of the window or comes back from it goes no further: Qt's window for a widget would turn it
// into an accessibility event of the window's activation, which the bridge passes on as the
// window's activation, since the widget stays the active window. On every other focus event
// of the window the bridge still hears of its activation.
class PopUpFocusFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    return (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
           static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason;
  }
};

} // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(LayerInterfaces); }

void AnnounceCaption(TLabel* label, const QString& previous) {
  QAccessibleTextUpdateEvent text(label, 0, previous, label->text());
  QAccessible::updateAccessibility(&text);
  QAccessibleEvent description(label, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&description);
  if (QAccessible::isActive() && !label->text().isEmpty()) {
    QAccessibleEvent shown(NotificationOf(label), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
}

void QuietPopUpFocus(QWidget* window) {
  QWindow* handle = window->windowHandle();
  if (handle != nullptr) handle->installEventFilter(new PopUpFocusFilter(handle));
}
