/*
 * Looks up a class's stored properties by exact name, and skips the loaded step when none was
 * given.
 */
#include "platform/controls/ControlClass.h"

const ControlClass::Property* ControlClass::FindProperty(QStringView name) const {
  for (const Property& property : properties_) {
    if (property.name == name) {
      return &property;
    }
  }
  return nullptr;
}

void ControlClass::Loaded(QWidget& control) const {
  if (loaded_) {
    loaded_(control);
  }
}
