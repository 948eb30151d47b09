#pragma once
// A top-level window whose controls sit at fixed places in its client area (no layouts) and
// which shows scroll bars while its controls reach past the client area. It is laid out left
// to right in every language; menus and boxes over it follow the application's direction.
// The scroll bars follow the mouse; the only keys that scroll are Home and End while a button
// has the focus (a button has no caret of its own): to the left and to the right end, where a
// label wider than the window shows its beginning and its end, and all of it when it fits.
// While a button has the focus the Copy keys (Ctrl+C, Ctrl+Insert) copy what the derived
// form names (nothing on a plain TForm). Every other key a control leaves alone does nothing.
// It knows its published fields and methods only through the two lookups a derived form
// overrides; the stored description is applied by FormLoader.

#include "platform/controls/TNotifyEvent.h"
#include "platform/core/SystemTypes.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QScrollArea>

#include <string_view>

enum class FieldBinding { Bound, NoSuchField, WrongClass };

class TForm : public QScrollArea {
  Q_OBJECT
public:
  // Always a window of its own, also when an owner is given.
  explicit TForm(QWidget* owner = nullptr);

  // The parent of every control; its size is the scroll range.
  QWidget* ClientWidget() const { return client_; }
  // Parents control to the client area and follows its geometry for the scroll range.
  void InsertControl(QWidget* control);

  // Places the window by its outer frame, title bar included. The frame's margins are known
  // only once the window is shown, so the client size is fitted again then. When it is first
  // shown the window is kept on the screen (see WindowPlacement.h).
  void SetOuterBounds(const QRect& outer);
  QRect OuterBounds() const { return outer_; }

  // Color clBtnFace: the form and what takes its colour (a label) are drawn in the system's
  // button-face colour, the palette's button colour, also after the application's palette
  // changes (a desktop gone dark).
  void UseButtonFaceColour();

  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }

  // The controls in tab order. Tab, Shift+Tab and the buttons' arrow keys move along it and
  // wrap; the first of them that can take the focus gets it when the form is first shown.
  void SetTabOrder(const QList<QWidget*>& controls);

  // Recomputes the scroll range: the largest right and bottom edges of the visible controls.
  void UpdateScrollRange();

  // The published part of a derived form, looked up by name while a description is applied.
  // A plain TForm publishes nothing.
  virtual FieldBinding BindField(std::string_view name, QWidget* control);
  // An empty handler when the form publishes no method of that name.
  virtual TNotifyEvent FindMethod(std::string_view name);

  // What the Copy keys put on the clipboard while a button has the focus, since a button has
  // no text of its own: the form's to decide. Empty leaves the clipboard as it is, as a field
  // without a selection does. A plain TForm copies nothing.
  virtual String ButtonCopyText() const;

protected:
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void ApplyButtonFaceColour();
  void FitToOuterSize();
  void KeepOnScreen();
  bool CanTakeFocus(const QWidget* control) const;
  bool ButtonHasTheFocus() const;

  QWidget* client_;
  QRect outer_;
  bool fitted_ = false;
  bool shown_ = false;
  bool buttonFace_ = false;
  QList<QPointer<QWidget>> tabOrder_;
  int pixelsPerInch_ = 96;
};
