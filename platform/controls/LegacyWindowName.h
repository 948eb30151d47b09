#pragma once
// The window's title in X11's legacy property, WM_NAME, for the window managers and tools that
// read that one instead of _NET_WM_NAME (UTF-8, which Qt writes right in every locale). Qt's
// X11 platform converts WM_NAME from the process's own locale: without a UTF-8 locale (no LANG
// at all, LC_ALL=C) it stores the UTF-8 bytes of the title as STRING, whose characters are
// Latin-1, so a Cyrillic caption reads as garbage there. This writes WM_NAME again from the
// title's own UTF-8, as Xlib does under a UTF-8 locale: STRING when every character is Latin-1,
// else COMPOUND_TEXT (ISO 2022 with the character sets it designates). It does nothing off
// X11 or before the window system's window exists, and never touches _NET_WM_NAME.

class QWidget;

// Call after Qt has written the title: before the window is shown and after every change.
void WriteLegacyWindowName(const QWidget& window);
