#pragma once
// A single-line entry field: plain text, no length limit, the whole text selected when the
// field is entered by Tab (not by a click), the selection hidden while the field has no focus.
// It does not read numbers; the calculator converts Text() itself.

#include "platform/core/SystemTypes.h"

#include <QLineEdit>

class TEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TEdit(QWidget* parent = nullptr);

  String Text() const;
  void SetText(const String& text);

protected:
  void changeEvent(QEvent* event) override;

private:
  void HideInactiveSelection();
};
