#pragma once
// How the controls' context menus come up: where the request points (for a request from the
// keyboard, the control puts that at its caret), laid out in the application's direction
// (right to left under a right-to-left language) even over a form that keeps left to right,
// gone once closed, and, when the keyboard asked for it, with its first enabled item current,
// which is what tells a screen reader to speak that item at once.

class QContextMenuEvent;
class QMenu;

// Takes the menu over: it deletes itself when it closes.
void PopUpContextMenu(QMenu* menu, const QContextMenuEvent& request);
