#pragma once
// The sender type of the layer's events and the signature of a click handler. Holds no
// behaviour: the dispatch lives in the controls.

#include <QObject>

#include <functional>

using TObject = QObject;

// A handler takes the object that fired the event and returns nothing.
using TNotifyEvent = std::function<void(TObject* Sender)>;
