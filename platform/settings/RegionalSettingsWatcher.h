#pragma once
// Follows the user's regional format setting while the program runs and reports each
// change of the locale name. Linux sends no settings-change broadcast, so this makes one
// from the desktop's own setting. It reads no separator itself (FormatSettings does) and
// decides nothing about what a change means to the program.
//
// The user's formats are the locale of the environment (LC_ALL, then LC_NUMERIC, then
// LANG), which LocaleName() "" stands for, overridden by one desktop source chosen once at
// construction:
//   1. XDG_CURRENT_DESKTOP names KDE: Plasma's file plasma-localerc in the user's config
//      directory ($XDG_CONFIG_HOME, else ~/.config), entry LC_NUMERIC of group [Formats],
//      else entry LANG of that group (Plasma exports both at login, LC_NUMERIC winning).
//   2. Otherwise, when XDG_CURRENT_DESKTOP names a GNOME-family desktop (GNOME, Unity,
//      Cinnamon, Budgie, Pantheon), the org.gnome.system.locale schema is installed and
//      the GUI thread's event loop dispatches GLib's main context (Qt's GLib event
//      dispatcher, the default on Linux; not so under QT_NO_GLIB=1): its GSettings key
//      "region". Create the watcher on the GUI thread after the QApplication.
//   3. Otherwise (XDG_CURRENT_DESKTOP unset, XFCE, LXQt, a bare window manager, GNOME
//      without the schema) no desktop source: the environment's locale stands, and a
//      plasma-localerc left from an earlier Plasma session is ignored.
// An empty or missing value, or a missing file, means no override; so does a file that is
// not a regular one or larger than 1 MiB (see SettingsFile.h). How the file is followed, and
// its known gaps, ConfigFileWatcher.h says.

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class ConfigFileWatcher;
class GnomeSettings;

class RegionalSettingsWatcher : public QObject {
  Q_OBJECT

public:
  // Reads the user's current format locale and calls onChange(localeName) each time it
  // changes later (once per change, never with the name already in force). onChange runs
  // on the GUI thread from the event loop, guarded like an event handler.
  explicit RegionalSettingsWatcher(std::function<void(const std::string& localeName)> onChange,
                                   QObject* parent = nullptr);
  ~RegionalSettingsWatcher() override;

  // The format locale now in force; "" = the process environment's.
  std::string LocaleName() const;

private:
  std::string ReadLocaleName() const;
  void Reread();

  std::function<void(const std::string&)> onChange_;
  std::unique_ptr<GnomeSettings> gnome_;
  ConfigFileWatcher* plasmaFile_ = nullptr;
  std::string localeName_;
};
