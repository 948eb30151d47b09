#pragma once
// Applies a stored form description (JSON) to a form: the form's own properties, then its
// controls in the stored order with their fields and click handlers bound by name, then the
// scaling to the screen's resolution. Any name it cannot resolve fails the load with an
// Exception. It does not show the form.
//
// The description: {"class": form class, "name": object name, "properties": {...},
// "controls": [{"class", "name", "properties"}...]}. Form properties: Left, Top, Width,
// Height (the outer frame), Caption, Color, Font.*, PixelsPerInch, TextHeight,
// OldCreateOrder, AccessibleName. Control properties: Left, Top, Width, Height, ParentFont,
// Font.*, TabOrder (controls that take the focus), AccessibleName, and those the control's
// class declares (ControlClass), found with the class by its name (ControlRegistry). An
// AccessibleName is given in English and translated at load through Qt's translations under
// the form's class name. Fonts: Font.Name, Font.Height (negative: a character height in
// pixels), Font.Color (clWindowText), Font.Charset (DEFAULT_CHARSET), Font.Style (empty).

#include <QByteArray>
#include <QString>

class QWidget;
class TForm;

class FormLoader {
public:
  // The bytes of a description stored as a Qt resource, e.g. ":/TFORM1".
  static QByteArray ReadResource(const QString& path);
  // The primary screen's logical resolution, which Qt keeps apart from device-pixel scaling.
  static int ScreenPixelsPerInch();
  // Applies description to form, scaling from its stored PixelsPerInch to screenPixelsPerInch.
  static void Load(TForm& form, const QByteArray& description, int screenPixelsPerInch);
  // The Font.Name that a loaded description gave widget itself; empty when it gave none. The
  // family drawn may differ: "MS Sans Serif", which Debian does not ship, is drawn as DejaVu
  // Sans.
  static QString StoredFontName(const QWidget& widget);
};
