#include "platform/widgets/TEdit.h"

#include <QEvent>
#include <QPalette>

#include <limits>

// QLineEdit already selects all on a Tab focus-in and places the caret on a click, and it is
// single-line; what it lacks is an unlimited length and a hidden selection when inactive.
TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(std::numeric_limits<int>::max());
  HideInactiveSelection();
}

String TEdit::Text() const { return text().toStdU16String(); }

void TEdit::SetText(const String& text) { setText(QString::fromStdU16String(text)); }

void TEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  // The inherited palette may change (the form sets its colour); keep the selection hidden.
  if (event->type() == QEvent::PaletteChange) {
    HideInactiveSelection();
  }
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
