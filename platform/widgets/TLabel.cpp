/*
 * Keeps a QLabel the size of its text: construction, SetCaption and font changes each end in
 * AdjustBounds, while a direct setText leaves the old size.
 */
#include "platform/widgets/TLabel.h"

#include <QEvent>
#include <QFontMetrics>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(false);
  // Not transparent: the rectangle is filled with the form's colour before the text.
  setBackgroundRole(QPalette::Window);
  setAutoFillBackground(true);
  AdjustBounds();
}

String TLabel::Caption() const { return text().toStdU16String(); }

void TLabel::SetCaption(const String& caption) {
  setText(QString::fromStdU16String(caption));
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  const QFontMetrics metrics(font());
  // Without the space, an empty caption would get zero width.
  const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
  resize(metrics.horizontalAdvance(measured), metrics.height());
}

void TLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // A font inherited from a parent widget also arrives here when it changes.
  if (event->type() == QEvent::FontChange) {
    AdjustBounds();
  }
}
