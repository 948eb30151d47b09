#pragma once
// A single-line entry field: plain text, no length limit, the whole text selected when the
// field is entered by Tab (not by a click), the selection hidden while the field has no focus.
// Text that comes in by paste or drop keeps only its first line; Up and Down move the caret as
// Left and Right do. Its context menu is Qt's own; opened from the keyboard (the Menu key,
// Shift+F10) it comes up at the caret with its first enabled item current, which a screen
// reader speaks at once. It does not read numbers; the calculator converts Text() itself.

#include "platform/controls/ControlClass.h"
#include "platform/core/SystemTypes.h"

#include <QClipboard>
#include <QLineEdit>

class TEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TEdit(QWidget* parent = nullptr);

  String Text() const;
  void SetText(const String& text);

  // What a stored description may set on a TEdit: Text.
  static const ControlClass& StoredClass();

protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void HideInactiveSelection();
  void OpenContextMenuAtCaret();
  // Every paste from a clipboard ends here: the first line replaces the selection.
  void PasteFirstLine(QClipboard::Mode mode);
};
