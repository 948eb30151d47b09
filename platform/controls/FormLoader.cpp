/*
 * Builds a form from a JSON description: Load parses the text and hands the root object to a
 * Loading, which works on the form in a fixed order. It applies the form's own properties, makes
 * and places the controls in the units of the description, scales everything to the screen, sets
 * the tab order and lets each control class run its last step. Values pass through the Read
 * functions, which check their kind before use, and whatever does not fit ends in Fail, whose
 * exception names the place in the description. Controls wait in a list between these steps,
 * because scaling and tab order need the whole form.
 */
#include "platform/controls/FormLoader.h"

#include "platform/controls/ControlClass.h"
#include "platform/controls/ControlRegistry.h"
#include "platform/controls/TForm.h"
#include "platform/core/Exception.h"
#include "platform/core/MulDiv.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Where a widget keeps the font name its description stored (StoredFontName).
constexpr char StoredFontNameProperty[] = "storedFontName";

// The family a stored font name is drawn with. The description's font, which Debian does not
// ship, is drawn with one it does, named directly: Qt's substitution table would first look
// for the missing family, and that search costs fontconfig a sort of all fonts.
QString DrawnFamily(const QString& storedName) {
  return storedName == u"MS Sans Serif" ? QStringLiteral("DejaVu Sans") : storedName;
}

[[noreturn]] void Fail(const QString& where, const QString& what) {
  throw Exception(QStringLiteral("Error reading %1: %2").arg(where, what).toStdU16String());
}

int ReadInt(const QJsonValue& value, const QString& where) {
  if (!value.isDouble() || value.toDouble() != value.toInt()) {
    Fail(where, QStringLiteral("an integer was expected"));
  }
  return value.toInt();
}

// A key that the description lacks arrives as an undefined value, which is not a string, so this
// is also the check that a required text is there.
QString ReadString(const QJsonValue& value, const QString& where) {
  if (!value.isString()) {
    Fail(where, QStringLiteral("a text was expected"));
  }
  return value.toString();
}

bool ReadBool(const QJsonValue& value, const QString& where) {
  if (!value.isBool()) {
    Fail(where, QStringLiteral("true or false was expected"));
  }
  return value.toBool();
}

// The only value the layer supports for a property it otherwise leaves at Qt's default.
void RequireValue(const QJsonValue& value, const QJsonValue& supported, const QString& where) {
  if (value != supported) {
    // A JSON document holds an array or an object at its top, so the value is wrapped in an array
    // to be printed; the message shows it in brackets, as ["clBtnFace"].
    Fail(where, QStringLiteral("only the value %1 is supported")
                    .arg(QString::fromUtf8(
                        QJsonDocument(QJsonArray{supported}).toJson(QJsonDocument::Compact))));
  }
}

// The optionals tell a property that was not stored from one that was, so that ApplyFont changes
// just what the description gives and leaves the rest of the base font.
struct StoredFont {
  std::optional<QString> name;
  std::optional<int> pixelHeight;
  bool stored = false; // any Font property was read
};

// Reads a Font.* property into font; false when key is not a font property.
bool ReadFontProperty(StoredFont& font, const QString& key, const QJsonValue& value,
                      const QString& where) {
  if (key == u"Font.Name") {
    font.name = ReadString(value, where);
  } else if (key == u"Font.Height") {
    const int height = ReadInt(value, where);
    // Zero is refused along with positive heights, so the pixel height kept is at least 1, as
    // setPixelSize requires. A stored -11 becomes 11 pixels.
    if (height >= 0) {
      Fail(where,
           QStringLiteral("only negative heights (character heights in pixels) are supported"));
    }
    font.pixelHeight = -height;
  } else if (key == u"Font.Color") {
    RequireValue(value, QStringLiteral("clWindowText"), where);
  } else if (key == u"Font.Charset") {
    RequireValue(value, QStringLiteral("DEFAULT_CHARSET"), where);
  } else if (key == u"Font.Style") {
    RequireValue(value, QJsonArray(), where);
  } else {
    return false;
  }
  // Set even for the properties that are merely checked: a control that stores nothing but
  // Font.Color still counts as having a font of its own.
  font.stored = true;
  return true;
}

// Gives widget the font base with the stored properties applied.
void ApplyFont(QWidget& widget, QFont base, const StoredFont& stored) {
  if (stored.name) {
    base.setFamily(DrawnFamily(*stored.name));
    // Keeps the name as stored, not the family drawn: for "MS Sans Serif" the widget draws with
    // DejaVu Sans while StoredFontName still answers "MS Sans Serif".
    widget.setProperty(StoredFontNameProperty, *stored.name);
  }
  if (stored.pixelHeight) {
    base.setPixelSize(*stored.pixelHeight);
  }
  widget.setFont(base);
}

// What the later steps need to know of a control. bounds is in the description's units and serves
// until the control is placed; scaling then starts from the widget's geometry. tabOrder stays
// empty when none was stored.
struct LoadedControl {
  const ControlClass* controlClass;
  QWidget* widget;
  QRect bounds;
  std::optional<int> tabOrder;
  bool ownFont;
};

// Serves one load of one form: the members gather what the form's properties say, and the steps
// after them rely on it, so Apply runs once per object.
class Loading {
public:
  Loading(TForm& form, int screenPixelsPerInch)
      : form_(form), screenPixelsPerInch_(screenPixelsPerInch) {}

  // The order matters. The name comes first because error messages start with it, and the form's
  // properties precede the controls because a control's own font is built on the form's. Scaling
  // waits until the controls have their stored places.
  void Apply(const QJsonObject& root) {
    const QString formClass = QString::fromLatin1(form_.metaObject()->className());
    formName_ = ReadString(root.value(u"name"), QStringLiteral("the form's name"));
    form_.setObjectName(formName_);
    if (ReadString(root.value(u"class"), formName_) != formClass) {
      Fail(formName_, QStringLiteral("the description is for class %1, not %2")
                          .arg(root.value(u"class").toString(), formClass));
    }
    ApplyFormProperties(root.value(u"properties").toObject());
    const QJsonValue controls = root.value(u"controls");
    if (!controls.isArray()) {
      Fail(formName_, QStringLiteral("the list of controls is missing"));
    }
    for (const QJsonValue& control : controls.toArray()) {
      // An entry that is not an object turns into an empty one, which CreateControl refuses for
      // its missing name.
      CreateControl(control.toObject());
    }
    Scale();
    SetTabOrder();
    for (const LoadedControl& control : controls_) {
      control.controlClass->Loaded(*control.widget);
    }
    // Comes last so that the range takes in the controls where scaling and their classes' own
    // steps have left them.
    form_.UpdateScrollRange();
  }

private:
  void ApplyFormProperties(const QJsonObject& properties) {
    // Starts from the present geometry, so a side that is not stored keeps its value. Moving keeps
    // the size and resizing keeps the corner, so the order in which the keys arrive makes no
    // difference.
    QRect outer = form_.geometry();
    StoredFont font;
    for (auto it = properties.begin(); it != properties.end(); ++it) {
      const QString key = it.key();
      const QJsonValue value = it.value();
      const QString where = formName_ + u'.' + key;
      if (ReadFontProperty(font, key, value, where)) {
        continue;
      }
      if (key == u"Left") {
        outer.moveLeft(ReadInt(value, where));
      } else if (key == u"Top") {
        outer.moveTop(ReadInt(value, where));
      } else if (key == u"Width") {
        outer.setWidth(ReadInt(value, where));
      } else if (key == u"Height") {
        outer.setHeight(ReadInt(value, where));
      } else if (key == u"Caption") {
        form_.setWindowTitle(ReadString(value, where));
      } else if (key == u"AccessibleName") {
        ApplyAccessibleName(form_, value, where);
      } else if (key == u"Color") {
        RequireValue(value, QStringLiteral("clBtnFace"), where);
        form_.UseButtonFaceColour();
      } else if (key == u"PixelsPerInch") {
        storedPixelsPerInch_ = ReadInt(value, where);
      } else if (key == u"TextHeight") {
        storedTextHeight_ = ReadInt(value, where);
      } else if (key == u"OldCreateOrder") {
        RequireValue(value, false, where);
      } else {
        Fail(where, QStringLiteral("%1 has no property %2").arg(formName_, key));
      }
    }
    // QFontInfo is asked because QFont::pixelSize gives -1 for a font whose size was set in
    // points. Scale needs a real pixel height to start from.
    formPixelHeight_ = font.pixelHeight.value_or(QFontInfo(form_.font()).pixelSize());
    ApplyFont(form_, form_.font(), font);
    // The form holds the stored resolution for now; Scale replaces it when the screen's differs.
    form_.SetPixelsPerInch(storedPixelsPerInch_);
    form_.SetOuterBounds(outer);
  }

  void CreateControl(const QJsonObject& description) {
    // Until the name is known, errors point to the placeholder "<control>" under the form's name.
    const QString name =
        ReadString(description.value(u"name"), formName_ + QStringLiteral(".<control>"));
    const QString where = formName_ + u'.' + name;
    const QString className = ReadString(description.value(u"class"), where);
    const ControlClass* controlClass = FindControlClass(className);
    if (controlClass == nullptr) {
      Fail(where, QStringLiteral("unknown control class %1").arg(className));
    }
    QWidget* widget = controlClass->Create();
    form_.InsertControl(widget);
    widget->setObjectName(name);
    // Each control must match a published field of the form by name and class; a description that
    // has drifted from the form's class stops here instead of leaving a field unset.
    switch (form_.BindField(name.toStdString(), widget)) {
    case FieldBinding::Bound: break;
    case FieldBinding::NoSuchField:
      Fail(where, QStringLiteral("%1 has no published field %2")
                      .arg(QString::fromLatin1(form_.metaObject()->className()), name));
    case FieldBinding::WrongClass:
      Fail(where, QStringLiteral("the published field %1 is not a %2").arg(name, className));
    }

    // The geometry the control has once inserted stands in for any side the description leaves
    // out.
    LoadedControl control{controlClass, widget, widget->geometry(), std::nullopt, false};
    StoredFont font;
    // Empty means that ParentFont was not stored, and then any Font property decides. A stored
    // true wins over Font properties, which are read and checked but not applied; a stored false
    // gives the control its own copy of the form's font even without any.
    std::optional<bool> parentFont;
    const QJsonObject properties = description.value(u"properties").toObject();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
      ApplyControlProperty(control, font, parentFont, it.key(), it.value(),
                           where + u'.' + it.key());
    }
    // As in the stored format, giving a control a font of its own clears ParentFont.
    control.ownFont = parentFont ? !*parentFont : font.stored;
    if (control.ownFont) {
      ApplyFont(*widget, form_.font(), font);
    }
    // Placed after the loop, so the bounds hold whatever a property's setter did to the control's
    // size.
    widget->setGeometry(control.bounds);
    controls_.push_back(control);
  }

  void ApplyControlProperty(LoadedControl& control, StoredFont& font,
                            std::optional<bool>& parentFont, const QString& key,
                            const QJsonValue& value, const QString& where) {
    QWidget* widget = control.widget;
    // The properties every control shares are tried before those of its class, so a class that
    // declares one of these names would not receive it.
    if (ReadFontProperty(font, key, value, where)) {
      return;
    }
    if (key == u"Left") {
      control.bounds.moveLeft(ReadInt(value, where));
    } else if (key == u"Top") {
      control.bounds.moveTop(ReadInt(value, where));
    } else if (key == u"Width") {
      control.bounds.setWidth(ReadInt(value, where));
    } else if (key == u"Height") {
      control.bounds.setHeight(ReadInt(value, where));
    } else if (key == u"ParentFont") {
      parentFont = ReadBool(value, where);
    } else if (key == u"AccessibleName") {
      ApplyAccessibleName(*widget, value, where);
    } else if (key == u"TabOrder" && widget->focusPolicy() != Qt::NoFocus) {
      // Reached only by controls that can take the focus. For others TabOrder falls through to the
      // class's own properties and fails unless the class declares it.
      control.tabOrder = ReadInt(value, where);
    } else if (const ControlClass::Property* property = control.controlClass->FindProperty(key)) {
      // The value is read as the kind the property declares, which is what lets apply take that
      // alternative out of the variant without a check.
      property->apply(*widget, ReadStoredValue(property->kind, value, where));
    } else {
      Fail(where, QStringLiteral("%1 has no property %2")
                      .arg(QString::fromLatin1(widget->metaObject()->className()), key));
    }
  }

  // What a screen reader calls the form or a control, the one text of a description that is
  // never shown: in the user's language where a translation under the form's class has it,
  // English otherwise. The form's caption, which the title bar shows, stays as stored.
  void ApplyAccessibleName(QWidget& widget, const QJsonValue& value, const QString& where) {
    widget.setAccessibleName(QCoreApplication::translate(form_.metaObject()->className(),
                                                         ReadString(value, where).toUtf8()));
  }

  // A value of a control class's own property, read as its kind; a handler is looked up by
  // name among the form's published methods.
  ControlClass::Value ReadStoredValue(ControlClass::Kind kind, const QJsonValue& value,
                                      const QString& where) {
    switch (kind) {
    case ControlClass::Kind::Text: return ReadString(value, where).toStdU16String();
    case ControlClass::Kind::Handler: {
      const QString name = ReadString(value, where);
      TNotifyEvent handler = form_.FindMethod(name.toStdString());
      // An unknown handler name stops the load, rather than giving a control that does nothing
      // when used.
      if (!handler) {
        Fail(where, QStringLiteral("%1 has no published method %2")
                        .arg(QString::fromLatin1(form_.metaObject()->className()), name));
      }
      return handler;
    }
    }
    // Both kinds return or throw above; a new Kind needs a case of its own here.
    Q_UNREACHABLE();
  }

  // The description gives places for storedPixelsPerInch_; the form's font follows the
  // screen's resolution and, when the height of "0" in it changes, so do the controls.
  void Scale() {
    if (screenPixelsPerInch_ != storedPixelsPerInch_) {
      QFont font = form_.font();
      // Computed from the stored height: 11 pixels at 96 per inch become 22 on a screen of 192.
      font.setPixelSize(MulDiv(formPixelHeight_, screenPixelsPerInch_, storedPixelsPerInch_));
      form_.setFont(font);
      form_.SetPixelsPerInch(screenPixelsPerInch_);
    }
    // Runs even when the resolutions agree, since the font drawn here may be taller or shorter
    // than the one the description was laid out with.
    ScaleControls();
  }

  void ScaleControls() {
    const int textHeight = QFontMetrics(form_.font()).height();
    // With equal heights the places stand as stored, and so do the controls' own fonts.
    if (textHeight == storedTextHeight_) {
      return;
    }
    const auto scale = [&](int x) { return MulDiv(x, textHeight, storedTextHeight_); };
    for (const LoadedControl& control : controls_) {
      // Edges, not sizes, so that controls that touch keep touching.
      const QRect r = control.widget->geometry();
      const int left = scale(r.x());
      const int top = scale(r.y());
      // The width is the scaled right edge less the scaled left one. A control at 10 that is 75
      // wide and a neighbour at 85 both use scale(85), so rounding opens no gap between them.
      // QRect::right would give 84, hence the sum.
      control.widget->setGeometry(left, top, scale(r.x() + r.width()) - left,
                                  scale(r.y() + r.height()) - top);
      if (control.ownFont) {
        // A font of its own is scaled in whole points at the screen's resolution.
        QFont font = control.widget->font();
        // At 96 per inch, 12 pixels are 9 points; a text height of 26 against a stored 13 makes
        // them 18 points, which is 24 pixels.
        const int points = MulDiv(font.pixelSize(), 72, screenPixelsPerInch_);
        font.setPixelSize(MulDiv(scale(points), screenPixelsPerInch_, 72));
        control.widget->setFont(font);
      }
    }
  }

  void SetTabOrder() {
    std::vector<const LoadedControl*> ordered;
    for (const LoadedControl& control : controls_) {
      if (control.tabOrder) {
        // The pointers stay good because controls_ no longer grows once the controls have been
        // made.
        ordered.push_back(&control);
      }
    }
    // Stable, so controls with equal numbers keep the order of the description: for 2, 0, 0 the
    // two zeros come first, in their own order, then the 2.
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const LoadedControl* a, const LoadedControl* b) { return *a->tabOrder < *b->tabOrder; });
    QList<QWidget*> widgets;
    for (const LoadedControl* control : ordered) {
      widgets.append(control->widget);
    }
    form_.SetTabOrder(widgets);
  }

  TForm& form_;
  const int screenPixelsPerInch_;
  QString formName_;
  // This and the text height are what a description that stores neither is taken to be laid out
  // for.
  int storedPixelsPerInch_ = 96;
  int storedTextHeight_ = 13;
  int formPixelHeight_ = 11;
  // In the description's order, which the classes' last steps follow and which settles ties in the
  // tab order.
  std::vector<LoadedControl> controls_;
};

} // namespace

QByteArray FormLoader::ReadResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Fail(path, QStringLiteral("the form description cannot be read"));
  }
  return file.readAll();
}

int FormLoader::ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the result is 96, the same as the default for a description.
  return screen != nullptr ? qRound(screen->logicalDotsPerInch()) : 96;
}

QString FormLoader::StoredFontName(const QWidget& widget) {
  // Empty when the description stored no font name for this very widget, even if it draws with the
  // form's font.
  return widget.property(StoredFontNameProperty).toString();
}

// Throws an Exception on the first thing that does not fit; what was applied to the form before
// that stays applied.
void FormLoader::Load(TForm& form, const QByteArray& description, int screenPixelsPerInch) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(description, &error);
  if (document.isNull() || !document.isObject()) {
    // Text that parses but has an array at its top carries no parse error, so it needs a message
    // of its own.
    Fail(QStringLiteral("the form description"), error.error != QJsonParseError::NoError
                                                     ? error.errorString()
                                                     : QStringLiteral("an object was expected"));
  }
  Loading(form, screenPixelsPerInch).Apply(document.object());
}
