#pragma once
// The region setting of GNOME-family desktops (the "region" key of the
// org.gnome.system.locale schema), read and followed through GSettings. It hands back the
// setting's text and knows nothing of locales, separators or which desktop is running.

#include <functional>
#include <memory>
#include <string>

// GLib's own name for the settings object, so this header needs no GLib header.
typedef struct _GSettings GSettings;

class GnomeRegionSetting {
public:
  // Connects to the setting, or returns null when its schema (or the key) is not installed:
  // GSettings aborts the process on a missing schema, so nothing is created without it.
  // onChanged runs on the GUI thread each time GSettings reports a change of the key; that
  // needs an event loop that dispatches GLib's default main context, as Qt's GLib event
  // dispatcher (the default on Linux) does.
  static std::unique_ptr<GnomeRegionSetting> Connect(std::function<void()> onChanged);

  ~GnomeRegionSetting();
  GnomeRegionSetting(const GnomeRegionSetting&) = delete;
  GnomeRegionSetting& operator=(const GnomeRegionSetting&) = delete;

  // The key's text as it stands now; "" means the desktop leaves the locale to the process.
  std::string Region() const;

private:
  GnomeRegionSetting(GSettings* settings, std::function<void()> onChanged);
  static void OnChanged(GSettings* settings, char* key, void* self);

  GSettings* settings_;
  std::function<void()> onChanged_;
  unsigned long handler_ = 0;
};
