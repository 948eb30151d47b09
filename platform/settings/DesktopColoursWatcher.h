#pragma once
// Follows the colours of the user's desktop while the program runs (see DesktopColours.h)
// and reports each change. It decides nothing about how a program shows them.
//
// One desktop source, chosen once at construction as for the regional settings
// (RegionalSettingsWatcher.h):
//   1. XDG_CURRENT_DESKTOP names KDE: Plasma's colour scheme, the [Colors:*] groups of the
//      file kdeglobals in the user's config directory ($XDG_CONFIG_HOME, else ~/.config),
//      read only when it is a regular file of at most 1 MiB (see SettingsFile.h).
//   2. Otherwise, when XDG_CURRENT_DESKTOP names a GNOME-family desktop and the GUI thread's
//      event loop dispatches GLib's main context: the GSettings keys color-scheme and
//      gtk-theme of org.gnome.desktop.interface and high-contrast of
//      org.gnome.desktop.a11y.interface, each where its schema has it.
//   3. Otherwise none: a program keeps its own colours.
// Create it on the GUI thread after the QApplication.

#include "platform/settings/DesktopColours.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class ConfigFileWatcher;
class GnomeSettings;

class DesktopColoursWatcher : public QObject {
  Q_OBJECT

public:
  using Colours = std::optional<DesktopColours>;

  // Reads the desktop's colours and calls onChange(colours) each time they change later
  // (once per change, never with the colours already in force). onChange runs on the GUI
  // thread from the event loop, guarded like an event handler.
  explicit DesktopColoursWatcher(std::function<void(const Colours& colours)> onChange,
                                 QObject* parent = nullptr);
  ~DesktopColoursWatcher() override;

  // The colours now in force; nullopt: none asked for.
  Colours Current() const { return colours_; }

private:
  Colours Read() const;
  void Reread();

  std::function<void(const Colours&)> onChange_;
  std::unique_ptr<GnomeSettings> interface_;
  std::unique_ptr<GnomeSettings> accessibility_;
  ConfigFileWatcher* kdeglobals_ = nullptr;
  Colours colours_;
};
