#pragma once
// The published part of a form class: its control fields and click handlers by name, as
// pointers to members, so that a stored description can be bound to them. It neither
// creates controls nor reads descriptions (FormLoader does).

#include "platform/controls/TForm.h"
#include "platform/controls/TNotifyEvent.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

template <class Form> class PublishedMembers {
public:
  using MethodMember = void (Form::*)(TObject* Sender);
  // A field of any control class, e.g. {"Edit1", &TForm1::Edit1}: it keeps how to set the
  // field, checking the class of the control first.
  struct Field {
    template <class Control> Field(std::string_view fieldName, Control* Form::*member)
        : name(fieldName), bind([member](Form& form, QWidget* control) {
            auto* typed = qobject_cast<Control*>(control);
            if (typed == nullptr) {
              return FieldBinding::WrongClass;
            }
            form.*member = typed;
            return FieldBinding::Bound;
          }) {}

    std::string_view name;
    std::function<FieldBinding(Form& form, QWidget* control)> bind;
  };
  struct Method {
    std::string_view name;
    MethodMember member;
  };

  PublishedMembers(std::initializer_list<Field> fields, std::initializer_list<Method> methods)
      : fields_(fields), methods_(methods) {}

  // Sets form's field of that name to control when control is of the field's class.
  FieldBinding Bind(Form& form, std::string_view name, QWidget* control) const {
    for (const Field& field : fields_) {
      if (field.name == name) {
        return field.bind(form, control);
      }
    }
    return FieldBinding::NoSuchField;
  }

  // The handler of that name bound to form; empty when there is none.
  TNotifyEvent Find(Form& form, std::string_view name) const {
    for (const Method& method : methods_) {
      if (method.name == name) {
        return [&form, member = method.member](TObject* Sender) { (form.*member)(Sender); };
      }
    }
    return {};
  }

private:
  std::vector<Field> fields_;
  std::vector<Method> methods_;
};
