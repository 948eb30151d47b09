#pragma once
// What the user's desktop session tells a program about where its settings are: which
// desktop runs (XDG_CURRENT_DESKTOP), where the user's settings files lie, and whether the
// GUI thread's event loop can deliver GSettings' changes. It reads no setting itself.

#include <string>

// XDG_CURRENT_DESKTOP, a colon-separated list, names KDE: a Plasma session.
bool DesktopIsPlasma();

// XDG_CURRENT_DESKTOP names a desktop whose settings are GNOME's GSettings keys: GNOME (also
// Classic and Flashback), Unity, Cinnamon, Budgie or Pantheon. Elsewhere GIO is not even
// started, which keeps its libraries, its settings backend and its worker thread out of the
// process.
bool DesktopIsGnomeFamily();

// The user's config directory: $XDG_CONFIG_HOME, else ~/.config (a relative XDG_CONFIG_HOME
// is invalid and ignored, as the base directory rules say).
std::string UserConfigDirectory();

// GSettings hands changes made elsewhere to GLib's default main context, which only Qt's
// GLib event dispatcher runs (the default on Linux). Under another dispatcher (QT_NO_GLIB=1)
// nothing would run them, or worse, GSettings would call back on the thread that made the
// change. Ask on the GUI thread after the QApplication exists.
bool EventLoopDispatchesGlib();
