#pragma once
// Static text that sizes itself to its caption: one line in its own font, an empty caption
// measured as one space, its top-left corner fixed. Plain text only: no markup, no "&"
// mnemonic. It does not wrap and takes no focus.

#include "platform/core/SystemTypes.h"

#include <QLabel>

class TLabel : public QLabel {
  Q_OBJECT
public:
  explicit TLabel(QWidget* parent = nullptr);

  String Caption() const;
  void SetCaption(const String& caption);

  // Takes the size of the caption drawn on one line; Left and Top stay.
  void AdjustBounds();

protected:
  void changeEvent(QEvent* event) override;
};
