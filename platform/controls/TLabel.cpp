#include "platform/controls/TLabel.h"

#include "platform/controls/Accessibility.h"
#include "platform/controls/ContextMenu.h"
#include "platform/core/EventGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(false);
  // Not transparent: the rectangle is filled with the form's colour before the text.
  setBackgroundRole(QPalette::Window);
  setAutoFillBackground(true);
  // The caption can be selected with the mouse and copied from the context menu, but the
  // label stays out of the focus chain.
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setFocusPolicy(Qt::NoFocus);
  InstallAccessibleInterfaces();
  AdjustBounds();
}

String TLabel::Caption() const { return text().toStdU16String(); }

void TLabel::SetCaption(const String& caption) {
  const QString previous = text();
  setText(QString::fromStdU16String(caption));
  AdjustBounds();
  // Also a caption the label shows already: "=" pressed twice is a result given twice, and
  // a screen reader says it twice.
  AnnounceCaption(this, previous);
}

void TLabel::AdjustBounds() {
  const QFontMetrics metrics(font());
  const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
  resize(metrics.horizontalAdvance(measured), metrics.height());
}

const ControlClass& TLabel::StoredClass() {
  // The stored size is that of the caption in the original font; the drawn one may differ.
  static const ControlClass stored = ControlClass::Of<TLabel>(
      {
          ControlClass::Text("Caption", &TLabel::SetCaption),
      },
      &TLabel::AdjustBounds);
  return stored;
}

void TLabel::changeEvent(QEvent* event) {
  RunGuarded("TLabel::changeEvent", [&] {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
      AdjustBounds();
    }
  });
}

// Qt's double click selects a word, and a sign, a separator or an exponent's sign ends a word;
// the caption is one number (or "error"), so it is selected whole. Qt's handling runs first,
// so that a third click still selects the line and a drag still extends the selection; like a
// selection made by dragging, the whole caption becomes the primary selection where there is one.
void TLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  RunGuarded("TLabel::mouseDoubleClickEvent", [&] {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton || text().isEmpty()) return;
    setSelection(0, static_cast<int>(text().size()));
    QClipboard* clipboard = QApplication::clipboard();
    if (clipboard->supportsSelection()) clipboard->setText(text(), QClipboard::Selection);
  });
}

// Qt 6.4's QLabel opens no context menu for selectable plain text, so the label builds the one
// a text field offers for it, with Qt's own (translated) texts.
void TLabel::contextMenuEvent(QContextMenuEvent* event) {
  RunGuarded("TLabel::contextMenuEvent", [&] {
    auto* menu = new QMenu(this);
    QAction* copy =
        menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, [this] {
          RunGuarded("TLabel's Copy",
                     [this] { QApplication::clipboard()->setText(selectedText()); });
        });
    copy->setEnabled(hasSelectedText());
    menu->addSeparator();
    QAction* selectAll = menu->addAction(
        QCoreApplication::translate("QWidgetTextControl", "Select All"), this, [this] {
          RunGuarded("TLabel's Select All",
                     [this] { setSelection(0, static_cast<int>(text().size())); });
        });
    selectAll->setEnabled(!text().isEmpty());
    PopUpContextMenu(menu, *event);
    event->accept();
  });
}
