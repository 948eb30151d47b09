#pragma once
// The control classes a stored description may name, found by class name. Registering a
// class is one line in ControlRegistry.cpp; what the class stores and how it is applied is
// the class's own (ControlClass).

#include <QStringView>

class ControlClass;

// The registered class of that name, or nullptr.
const ControlClass* FindControlClass(QStringView name);
