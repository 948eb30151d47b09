#pragma once
// What assistive technology (a screen reader, through Qt's accessibility bridge) sees of the
// layer's own classes where Qt's defaults fall short: a TForm is a window (a frame), not the
// scroll area it is built on; a TLabel offers its caption as text and, in its spoken form, as
// its description, so that a reader can review the result, and raises each caption set as a
// notification, so that a reader speaks it; a TEdit is Qt's line edit whose text a reader
// takes whole. Every other control keeps Qt's own accessible interface. It changes nothing
// that is drawn or typed.

class QString;
class QWidget;
class TLabel;

// Registers the interfaces for TForm, TLabel and TEdit with Qt; a second call changes
// nothing.
void InstallAccessibleInterfaces();

// Tells assistive technology that the label's caption was set, from previous to its text now,
// even when the two are the same: the text interface's change (removed, then inserted) and
// the description's, and, while assistive technology listens and the caption is not empty, a
// notification that shows. A screen reader speaks the notification's description, the
// caption's spoken form, and puts its one child, a label without a name whose text is the
// caption as shown, on the braille display (Orca builds a notification's braille, and the
// message it repeats on request, from the labels in it).
void AnnounceCaption(TLabel* label, const QString& previous);

// Keeps from assistive technology the moves of the keyboard focus between the window and
// its pop-up menus, which leave the window active. Qt reports each move as the window's
// activation, and a screen reader then leaves the menu for the window while the menu is up,
// and the control for the window once it has closed. Call it once the window exists.
void QuietPopUpFocus(QWidget* window);
