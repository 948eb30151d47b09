#pragma once
// A single-line entry field: plain text, no length limit, the whole text selected when the
// field is entered by Tab (not by a click), the selection hidden while the field has no focus.
// Text that comes in by paste or drop keeps only its first line; Up and Down move the caret as
// Left and Right do. Its context menu is Qt's own; opened from the keyboard (the Menu key,
// Shift+F10) it comes up at the caret with its first enabled item current, which a screen
// reader speaks at once. It does not read numbers; the calculator converts Text() itself.
// Its undo history holds at most HistoryCapacity characters' worth of edits, whatever is
// pasted, typed, dropped or deleted: an edit that would pass that starts the history afresh,
// and an edit larger than all of it is made without one (it cannot be undone).

#include "platform/controls/ControlClass.h"
#include "platform/core/SystemTypes.h"

#include <QClipboard>
#include <QLineEdit>

#include <functional>

class TEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TEdit(QWidget* parent = nullptr);

  String Text() const;
  void SetText(const String& text);

  // What a stored description may set on a TEdit: Text.
  static const ControlClass& StoredClass();

  // The characters' worth of edits the history may hold. QLineEdit keeps 16 bytes of history
  // for every character an edit inserts or removes, and keeps the memory when the history is
  // cleared: 64 Ki characters are 1 MiB.
  static constexpr qsizetype HistoryCapacity = 64 * 1024;
  // What an edit records beside its characters (separators, the selection it replaced): an
  // edit costs the characters it may insert and remove and this.
  static constexpr qsizetype EditOverhead = 4;

protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

private:
  void HideInactiveSelection();
  void OpenContextMenuAtCaret();
  // Every paste from a clipboard ends here: the first line replaces the selection.
  void PasteFirstLine(QClipboard::Mode mode);
  // Every edit of the text ends here: edit(field) makes it, on this field while its cost (the
  // characters it may insert and remove) fits in the history, otherwise on a line edit of its
  // own, whose result this field then takes without history.
  void Edit(qsizetype cost, const std::function<void(QLineEdit&)>& edit);
  // Whether an edit of that cost fits in the history, starting it afresh when the edit does
  // not fit in what is left of it; counts the cost as spent.
  bool MakeHistoryRoom(qsizetype cost);
  void StartHistoryAfresh();
  void SetTextAfresh(const QString& text);
  qsizetype KeyEditCost(const QKeyEvent& key) const;

  // How much of HistoryCapacity is spent: the cost of the edits since the history was last
  // started, the most it may hold now.
  qsizetype historySpent_ = 0;
};
