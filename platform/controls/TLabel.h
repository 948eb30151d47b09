#pragma once
// Static text that sizes itself to its caption: one line in its own font, an empty caption
// measured as one space, its top-left corner fixed. Plain text only: no markup, no "&"
// mnemonic. It does not wrap and takes no focus; its caption can be selected with the mouse
// (a double click selects all of it, a number being one word) and copied through its context
// menu. Assistive technology reads the caption as the label's text and is told of every
// caption set, even an unchanged one, with the caption to speak in its spoken form
// (platform/controls/Accessibility.h).

#include "platform/controls/ControlClass.h"
#include "platform/core/SystemTypes.h"

#include <QLabel>

#include <functional>
#include <utility>

class TLabel : public QLabel {
  Q_OBJECT
public:
  explicit TLabel(QWidget* parent = nullptr);

  String Caption() const;
  void SetCaption(const String& caption);

  // What a screen reader is to say for a caption, which may differ from the caption read
  // character by character: a number's signs as words, say. Without one it says the caption.
  using SpokenForm = std::function<QString(const QString& caption)>;
  void SetSpokenForm(SpokenForm spokenForm) { spokenForm_ = std::move(spokenForm); }
  QString SpokenCaption() const { return spokenForm_ ? spokenForm_(text()) : text(); }

  // Takes the size of the caption drawn on one line; Left and Top stay.
  void AdjustBounds();

  // What a stored description may set on a TLabel: Caption. Once the form is loaded and
  // scaled, the label sizes itself to its caption again.
  static const ControlClass& StoredClass();

protected:
  void changeEvent(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  SpokenForm spokenForm_;
};
