#include "platform/controls/TEdit.h"

#include "platform/controls/Accessibility.h"
#include "platform/controls/ContextMenu.h"
#include "platform/core/EventGuard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>

#include <algorithm>
#include <limits>

namespace {

// A line edit's caret and the other end of its selection (the caret itself when there is
// none), to carry over to another line edit.
struct Caret {
  int position;
  int anchor;
};

Caret CaretOf(const QLineEdit& field) {
  const int position = field.cursorPosition();
  if (!field.hasSelectedText()) return {position, position};
  const int start = field.selectionStart();
  return {position, position == start ? field.selectionEnd() : start};
}

void SetCaret(QLineEdit& field, const Caret& caret) {
  if (caret.anchor == caret.position) {
    field.setCursorPosition(caret.position);
  } else {
    field.setSelection(caret.anchor, caret.position - caret.anchor);
  }
}

// An edit by an event: own() hands it to this field's QLineEdit handling, another line edit
// gets it as an event.
template <class Event, class Own> auto EditByEvent(const QLineEdit* self, Event* event, Own own) {
  return [self, event, own](QLineEdit& field) {
    if (&field == self) {
      own();
    } else {
      QCoreApplication::sendEvent(&field, event);
    }
  };
}

// The text before the first line break. A break is whatever Unicode's line breaking rules
// make a mandatory break: LF, CR (CR LF ends at its CR), NEL, LINE SEPARATOR, PARAGRAPH
// SEPARATOR, and the vertical tab and form feed. A tab is no break: it stays, as typed text.
QString FirstLine(const QString& text) {
  const auto end = std::find_if(text.cbegin(), text.cend(), [](QChar c) {
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029': return true;
    default: return false;
    }
  });
  return text.first(end - text.cbegin());
}

} // namespace

// QLineEdit already selects all on a Tab focus-in and places the caret on a click, and it is
// single-line; what it lacks is an unlimited length and a hidden selection when inactive.
TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  InstallAccessibleInterfaces();
  setMaxLength(std::numeric_limits<int>::max());
  HideInactiveSelection();
}

String TEdit::Text() const { return text().toStdU16String(); }

void TEdit::SetText(const String& text) { SetTextAfresh(QString::fromStdU16String(text)); }

const ControlClass& TEdit::StoredClass() {
  static const ControlClass stored = ControlClass::Of<TEdit>({
      ControlClass::Text("Text", &TEdit::SetText),
  });
  return stored;
}

void TEdit::changeEvent(QEvent* event) {
  RunGuarded("TEdit::changeEvent", [&] {
    QLineEdit::changeEvent(event);
    // The inherited palette may change (the form sets its colour); keep the selection hidden.
    if (event->type() == QEvent::PaletteChange) {
      HideInactiveSelection();
    }
  });
}

// QLineEdit drops its selection when the focus moves to another control, but keeps it when
// the window loses activation; the inactive colours then make it invisible.
void TEdit::HideInactiveSelection() {
  QPalette pal = palette();
  const QColor base = pal.color(QPalette::Inactive, QPalette::Base);
  const QColor text = pal.color(QPalette::Inactive, QPalette::Text);
  if (pal.color(QPalette::Inactive, QPalette::Highlight) == base &&
      pal.color(QPalette::Inactive, QPalette::HighlightedText) == text) {
    return; // already hidden: setting it again would send another PaletteChange
  }
  pal.setColor(QPalette::Inactive, QPalette::Highlight, base);
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
  setPalette(pal);
}

// Pasted text keeps only its first line. QLineEdit inserts clipboard text in its private line
// control, which no subclass can reach, and offers no virtual hook for incoming text; so the
// three ways a user pastes from a clipboard (the Paste keys, the menu's Paste, the middle
// click) are taken over here and all end in PasteFirstLine, and a drop hands QLineEdit a copy
// of the dropped data that holds only the first line. Typed text never passes through here.
void TEdit::PasteFirstLine(QClipboard::Mode mode) {
  const QString line = FirstLine(QGuiApplication::clipboard()->text(mode));
  // As QLineEdit's own paste: an empty text still replaces a selection.
  if (line.isEmpty() && !hasSelectedText()) return;
  Edit(selectionLength() + line.size() + EditOverhead,
       [&line](QLineEdit& field) { field.insert(line); });
}

void TEdit::Edit(qsizetype cost, const std::function<void(QLineEdit&)>& edit) {
  if (MakeHistoryRoom(cost)) {
    edit(*this);
    return;
  }
  QLineEdit scratch;
  scratch.setMaxLength(maxLength());
  scratch.setText(text());
  SetCaret(scratch, CaretOf(*this));
  edit(scratch);
  if (scratch.text() != text()) SetTextAfresh(scratch.text());
  SetCaret(*this, CaretOf(scratch));
}

bool TEdit::MakeHistoryRoom(qsizetype cost) {
  if (cost > HistoryCapacity) return false;
  if (historySpent_ + cost > HistoryCapacity) StartHistoryAfresh();
  historySpent_ += cost;
  return true;
}

// Setting the text leaves the caret at the end.
void TEdit::StartHistoryAfresh() {
  const Caret caret = CaretOf(*this);
  SetTextAfresh(text());
  SetCaret(*this, caret);
}

// QLineEdit's setText clears its history; the count of what it holds starts again with it.
void TEdit::SetTextAfresh(const QString& text) {
  setText(text);
  historySpent_ = 0;
}

// The most an edit by this key may insert and remove: its text, and the selection or, without
// one, a character (two halves of a surrogate pair), or the whole text for the keys that
// delete a word or to an end of the line. Undo and redo only move in the history, and a key
// without text moves the caret unless it deletes.
qsizetype TEdit::KeyEditCost(const QKeyEvent& key) const {
  if (key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo)) return 0;
  const bool deletesRange =
      key.matches(QKeySequence::DeleteStartOfWord) || key.matches(QKeySequence::DeleteEndOfWord) ||
      key.matches(QKeySequence::DeleteEndOfLine) || key.matches(QKeySequence::DeleteCompleteLine);
  const bool deletes = deletesRange || key.key() == Qt::Key_Backspace ||
                       key.key() == Qt::Key_Delete || key.matches(QKeySequence::Cut);
  if (key.text().isEmpty() && !deletes) return 0;
  const qsizetype removed = hasSelectedText() ? selectionLength()
                            : deletesRange    ? text().size()
                                              : 2;
  return removed + key.text().size() + EditOverhead;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  RunGuarded("TEdit::keyPressEvent", [&] {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Under X11 the Menu key reaches here only when the window system has not opened the menu
    // already: its menu, once up, takes the key.
    if ((event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
      OpenContextMenuAtCaret();
      event->accept();
      return;
    }
    if (event->matches(QKeySequence::Paste)) {
      // Ctrl+Shift+Insert, a Paste key only under X11's bindings, pastes the selection there.
      const bool selection =
          event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ControlModifier) != 0;
      if (!isReadOnly()) PasteFirstLine(selection ? QClipboard::Selection : QClipboard::Clipboard);
      event->accept();
      return;
    }
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
      // One line has nothing above or below: Up is Left and Down is Right, modifiers and all
      // (Shift extends the selection, Ctrl goes by words).
      QKeyEvent arrow(event->type(), event->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right,
                      event->modifiers(), event->nativeScanCode(), event->nativeVirtualKey(),
                      event->nativeModifiers(), event->text(), event->isAutoRepeat(),
                      static_cast<quint16>(event->count()), event->device());
      QLineEdit::keyPressEvent(&arrow);
      event->setAccepted(arrow.isAccepted());
      return;
    }
    Edit(KeyEditCost(*event),
         EditByEvent(this, event, [this, event] { QLineEdit::keyPressEvent(event); }));
  });
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
  RunGuarded("TEdit::mouseReleaseEvent", [&] {
    // Where the window system has a selection clipboard, QLineEdit pastes it on the middle
    // button's release, after its press placed the caret; the rest of its release handling
    // concerns the left button and input panels.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly()) {
      deselect();
      PasteFirstLine(QClipboard::Selection);
      event->accept();
      return;
    }
    QLineEdit::mouseReleaseEvent(event);
  });
}

// Where Qt puts a menu that the window system's Menu key asks for: at the middle of the caret.
void TEdit::OpenContextMenuAtCaret() {
  const QPoint caret = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
  QContextMenuEvent request(QContextMenuEvent::Keyboard, caret, mapToGlobal(caret));
  QCoreApplication::sendEvent(this, &request);
}

// QLineEdit's own menu, with its Paste entry pasting the first line, and its Cut and Delete
// entries deleting within the history's room. An entry is known by the caption QLineEdit gives
// it, in the user's language, before the tab and the shortcut.
void TEdit::contextMenuEvent(QContextMenuEvent* event) {
  RunGuarded("TEdit::contextMenuEvent", [&] {
    QMenu* menu = createStandardContextMenu();
    const QString pasteCaption = QLineEdit::tr("&Paste");
    const QString cutCaption = QLineEdit::tr("Cu&t");
    const QString deleteCaption = QLineEdit::tr("Delete");
    const qsizetype deleteCost = selectionLength() + EditOverhead;
    for (QAction* action : menu->actions()) {
      const QString caption = action->text().section(u'\t', 0, 0);
      if (caption != pasteCaption && caption != cutCaption && caption != deleteCaption) continue;
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr); // QLineEdit's own
      if (caption == pasteCaption) {
        connect(action, &QAction::triggered, this, [this] {
          RunGuarded("TEdit's Paste", [this] { PasteFirstLine(QClipboard::Clipboard); });
        });
      } else {
        const auto remove = caption == cutCaption ? &QLineEdit::cut : &QLineEdit::del;
        connect(action, &QAction::triggered, this, [this, deleteCost, remove] {
          RunGuarded("TEdit's Cut and Delete",
                     [&] { Edit(deleteCost, [remove](QLineEdit& field) { (field.*remove)(); }); });
        });
      }
    }
    PopUpContextMenu(menu, *event);
  });
}

// QLineEdit places the dropped text where it falls and selects it when it came from this
// field; it reads the text from the event's data, so it is given a copy with the first line.
// A drop too large for the history is made as QLineEdit makes it, outside the history.
void TEdit::dropEvent(QDropEvent* event) {
  RunGuarded("TEdit::dropEvent", [&] {
    const QString text = event->mimeData()->text();
    const QString line = FirstLine(text);
    const qsizetype cost = line.size() + EditOverhead;
    if (!text.isNull() && !isReadOnly() && !MakeHistoryRoom(cost)) {
      const int at = cursorPositionAt(event->position().toPoint());
      const bool own = event->source() == this;
      Edit(cost, [&](QLineEdit& field) {
        field.setCursorPosition(at);
        field.insert(line);
        if (own) field.setSelection(at, static_cast<int>(line.size()));
      });
      event->acceptProposedAction();
      // Which also hides the caret that followed the pointer.
      QDragLeaveEvent leave;
      QLineEdit::dragLeaveEvent(&leave);
      return;
    }
    if (line.size() == text.size()) {
      QLineEdit::dropEvent(event);
      return;
    }
    QMimeData firstLine;
    firstLine.setText(line);
    QDropEvent trimmed(event->position(), event->possibleActions(), &firstLine, event->buttons(),
                       event->modifiers(), event->type());
    trimmed.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&trimmed);
    event->setDropAction(trimmed.dropAction());
    event->setAccepted(trimmed.isAccepted());
  });
}

// An input method's text replaces the selection, as typed text does. While it is composing,
// the composition lives in this field, so its edits stay here, in a history started afresh.
void TEdit::inputMethodEvent(QInputMethodEvent* event) {
  RunGuarded("TEdit::inputMethodEvent", [&] {
    const qsizetype cost = selectionLength() + event->commitString().size() +
                           event->replacementLength() + EditOverhead;
    if (!event->preeditString().isEmpty()) {
      if (!MakeHistoryRoom(cost)) StartHistoryAfresh();
      QLineEdit::inputMethodEvent(event);
      return;
    }
    Edit(cost, EditByEvent(this, event, [this, event] { QLineEdit::inputMethodEvent(event); }));
  });
}
