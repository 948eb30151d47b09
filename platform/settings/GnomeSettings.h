#pragma once
// Keys of one GSettings schema of GNOME-family desktops (the "region" key of
// org.gnome.system.locale, the colour scheme of org.gnome.desktop.interface, ...), read and
// followed. It hands back the keys' values and knows nothing of what they mean or which
// desktop is running.

#include <functional>
#include <memory>
#include <string>
#include <vector>

// GLib's own name for the settings object, so this header needs no GLib header.
typedef struct _GSettings GSettings;

class GnomeSettings {
public:
  // Connects to the keys of schemaId that it has, or returns null when the schema is not
  // installed: GSettings aborts the process on a missing schema, so nothing is created
  // without it. onChanged runs on the GUI thread each time GSettings reports a change of one
  // of the keys, guarded like an event handler (platform/core/EventGuard.h); that needs an
  // event loop that dispatches GLib's default main context, as Qt's GLib event dispatcher
  // (the default on Linux) does.
  static std::unique_ptr<GnomeSettings> Connect(const char* schemaId, std::vector<std::string> keys,
                                                std::function<void()> onChanged);

  ~GnomeSettings();
  GnomeSettings(const GnomeSettings&) = delete;
  GnomeSettings& operator=(const GnomeSettings&) = delete;

  // A key's value as it stands now; a key that the schema lacks reads as "" or false. A
  // string key may also be an enumeration, whose value is read as its nick.
  std::string String(const std::string& key) const;
  bool Boolean(const std::string& key) const;

private:
  GnomeSettings(GSettings* settings, std::vector<std::string> keys,
                std::function<void()> onChanged);
  bool Has(const std::string& key) const;
  static void OnChanged(GSettings* settings, char* key, void* self);

  GSettings* settings_;
  std::vector<std::string> keys_; // those the schema has
  std::function<void()> onChanged_;
  std::vector<unsigned long> handlers_;
};
