#include "platform/controls/ControlRegistry.h"

#include "platform/controls/ControlClass.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"

// A list rather than registration from each class's own file: the linker keeps an object
// file of a static library only when something refers to it, so a class that registered
// itself could silently go missing.
const ControlClass* FindControlClass(QStringView name) {
  static const ControlClass* const registered[] = {
      &TEdit::StoredClass(),
      &TLabel::StoredClass(),
      &TButton::StoredClass(),
  };
  for (const ControlClass* control : registered) {
    if (control->Name() == name) {
      return control;
    }
  }
  return nullptr;
}
