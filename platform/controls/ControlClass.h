#pragma once
// A control class as a stored description names it: its class name, how to make one, the
// properties of its own that a description may store and how each is applied, and what it
// does once the whole form is loaded. Each control class declares its own; ControlRegistry
// finds them by name. The properties every control has (place, size, font, tab order,
// accessible name) are the loader's, and so are reading and checking a stored value before
// it is applied: a control class sees only values of the kind it declared.

#include "platform/controls/TNotifyEvent.h"
#include "platform/core/SystemTypes.h"

#include <QLatin1StringView>
#include <QStringView>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <variant>
#include <vector>

class ControlClass {
public:
  // What a stored property holds: a text, or a click handler that the loader has already
  // found by its stored name among the form's published methods.
  enum class Kind { Text, Handler };
  using Value = std::variant<String, TNotifyEvent>;

  struct Property {
    QLatin1StringView name;
    Kind kind;
    // Called with a control of this class and a value of the property's kind.
    std::function<void(QWidget& control, Value value)> apply;
  };

  // A text property applied through the setter, e.g. Text("Caption", &TLabel::SetCaption).
  template <class Control>
  static Property Text(const char* name, void (Control::*set)(const String&)) {
    return {QLatin1StringView(name), Kind::Text, [set](QWidget& control, Value value) {
              (static_cast<Control&>(control).*set)(std::get<String>(std::move(value)));
            }};
  }
  // A handler property stored in the member, e.g. Handler("OnClick", &TButton::OnClick).
  template <class Control> static Property Handler(const char* name, TNotifyEvent Control::*event) {
    return {QLatin1StringView(name), Kind::Handler, [event](QWidget& control, Value value) {
              static_cast<Control&>(control).*event = std::get<TNotifyEvent>(std::move(value));
            }};
  }

  // The class Control, named as Qt names it (its Q_OBJECT class name), made with new Control.
  // loaded, when given, runs on each control once the form is loaded, placed and scaled.
  template <class Control> static ControlClass Of(std::initializer_list<Property> properties,
                                                  void (Control::*loaded)() = nullptr) {
    ControlClass result;
    result.name_ = QLatin1StringView(Control::staticMetaObject.className());
    result.create_ = [] { return static_cast<QWidget*>(new Control); };
    result.properties_ = properties;
    if (loaded != nullptr) {
      result.loaded_ = [loaded](QWidget& control) { (static_cast<Control&>(control).*loaded)(); };
    }
    return result;
  }

  QLatin1StringView Name() const { return name_; }
  // A new control without parent.
  QWidget* Create() const { return create_(); }
  // The property of that name, or nullptr when the class stores none.
  const Property* FindProperty(QStringView name) const;
  // Runs the class's step after loading on control, which this class made.
  void Loaded(QWidget& control) const;

private:
  ControlClass() = default;

  QLatin1StringView name_;
  QWidget* (*create_)() = nullptr;
  std::vector<Property> properties_;
  std::function<void(QWidget&)> loaded_;
};
