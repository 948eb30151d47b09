#pragma once
// A push button that calls its OnClick handler, guarded, on a mouse click, Space, or Enter
// without Shift/Ctrl/Alt while it has the focus. The arrow keys move the focus along the
// tab order. Its caption is plain text: "&" is shown, never taken as a mnemonic.

#include "platform/controls/ControlClass.h"
#include "platform/controls/TNotifyEvent.h"
#include "platform/core/SystemTypes.h"

#include <QPushButton>

class TButton : public QPushButton {
  Q_OBJECT
public:
  explicit TButton(QWidget* parent = nullptr);

  String Caption() const;
  void SetCaption(const String& caption);

  // Called with this button as sender; whatever it throws goes to the exception sink.
  TNotifyEvent OnClick;

  // What a stored description may set on a TButton: Caption and OnClick.
  static const ControlClass& StoredClass();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  String caption_;
};
