#include "platform/controls/TButton.h"

#include "platform/core/EventGuard.h"

#include <QKeyEvent>

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  // Outside a dialog nothing is default; autoDefault draws the focused button as default.
  setAutoDefault(true);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (OnClick) {
      RunGuarded("TButton::OnClick", [this] { OnClick(this); });
    }
  });
}

String TButton::Caption() const { return caption_; }

void TButton::SetCaption(const String& caption) {
  caption_ = caption;
  // QPushButton reads "&" as a mnemonic marker; doubling it shows it as typed.
  setText(QString::fromStdU16String(caption).replace(u'&', QStringLiteral("&&")));
}

const ControlClass& TButton::StoredClass() {
  static const ControlClass stored = ControlClass::Of<TButton>({
      ControlClass::Text("Caption", &TButton::SetCaption),
      ControlClass::Handler("OnClick", &TButton::OnClick),
  });
  return stored;
}

void TButton::keyPressEvent(QKeyEvent* event) {
  RunGuarded("TButton::keyPressEvent", [&] {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
        click();
      } else {
        event->ignore();
      }
      return;
    // QPushButton would send Up forwards; here Left/Up go back and Right/Down go on.
    case Qt::Key_Left:
    case Qt::Key_Up: focusNextPrevChild(false); return;
    case Qt::Key_Right:
    case Qt::Key_Down: focusNextPrevChild(true); return;
    default: QPushButton::keyPressEvent(event);
    }
  });
}
