#include "platform/settings/GnomeRegionSetting.h"

#include <gio/gio.h>

#include <dlfcn.h>

namespace {

constexpr const char* SchemaId = "org.gnome.system.locale";
constexpr const char* RegionKey = "region";

// The few GIO functions this unit calls, looked up when the setting is first connected.
// GIO and what it pulls in (GObject, libmount, libselinux, libffi, ...) cost a couple of
// milliseconds of loading and relocation, and a process that is not on a GNOME-family
// desktop never uses them, so the program does not link them.
struct Gio {
  decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault;
  decltype(&g_settings_schema_source_lookup) schemaSourceLookup;
  decltype(&g_settings_schema_has_key) schemaHasKey;
  decltype(&g_settings_schema_unref) schemaUnref;
  decltype(&g_settings_new_full) settingsNewFull;
  decltype(&g_settings_get_string) settingsGetString;
  decltype(&g_signal_connect_data) signalConnectData;
  decltype(&g_signal_handler_disconnect) signalHandlerDisconnect;
  decltype(&g_object_unref) objectUnref;
  decltype(&g_free) free;
};

template <typename Function> bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// GIO's functions, or null when the library (or one of them) cannot be found. The library
// stays loaded for the rest of the process, as GObject types cannot be unloaded.
const Gio* LoadGio() {
  static const Gio* const gio = []() -> const Gio* {
    void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static Gio functions{};
    // dlsym on the library's handle also searches the libraries it depends on, where the
    // GObject and GLib functions live.
    const bool resolved =
        Resolve(library, "g_settings_schema_source_get_default",
                functions.schemaSourceGetDefault) &&
        Resolve(library, "g_settings_schema_source_lookup", functions.schemaSourceLookup) &&
        Resolve(library, "g_settings_schema_has_key", functions.schemaHasKey) &&
        Resolve(library, "g_settings_schema_unref", functions.schemaUnref) &&
        Resolve(library, "g_settings_new_full", functions.settingsNewFull) &&
        Resolve(library, "g_settings_get_string", functions.settingsGetString) &&
        Resolve(library, "g_signal_connect_data", functions.signalConnectData) &&
        Resolve(library, "g_signal_handler_disconnect", functions.signalHandlerDisconnect) &&
        Resolve(library, "g_object_unref", functions.objectUnref) &&
        Resolve(library, "g_free", functions.free);
    return resolved ? &functions : nullptr;
  }();
  return gio;
}

} // namespace

std::unique_ptr<GnomeRegionSetting> GnomeRegionSetting::Connect(std::function<void()> onChanged) {
  const Gio* gio = LoadGio();
  if (gio == nullptr) return nullptr;
  GSettingsSchemaSource* source = gio->schemaSourceGetDefault();
  if (source == nullptr) return nullptr;
  GSettingsSchema* schema = gio->schemaSourceLookup(source, SchemaId, TRUE);
  if (schema == nullptr) return nullptr;
  GSettings* settings = gio->schemaHasKey(schema, RegionKey)
                            ? gio->settingsNewFull(schema, nullptr, nullptr)
                            : nullptr;
  gio->schemaUnref(schema);
  if (settings == nullptr) return nullptr;
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<GnomeRegionSetting>(
      new GnomeRegionSetting(settings, std::move(onChanged)));
}

GnomeRegionSetting::GnomeRegionSetting(GSettings* settings, std::function<void()> onChanged)
    : settings_(settings), onChanged_(std::move(onChanged)) {
  handler_ = LoadGio()->signalConnectData(
      settings_, "changed::region", reinterpret_cast<GCallback>(&GnomeRegionSetting::OnChanged),
      this, nullptr, G_CONNECT_DEFAULT);
  // GSettings reports changes only of keys read since a handler was connected.
  Region();
}

GnomeRegionSetting::~GnomeRegionSetting() {
  const Gio* gio = LoadGio();
  gio->signalHandlerDisconnect(settings_, handler_);
  gio->objectUnref(settings_);
}

std::string GnomeRegionSetting::Region() const {
  const Gio* gio = LoadGio();
  gchar* region = gio->settingsGetString(settings_, RegionKey);
  std::string text = region;
  gio->free(region);
  return text;
}

void GnomeRegionSetting::OnChanged(GSettings*, char*, void* self) {
  static_cast<GnomeRegionSetting*>(self)->onChanged_();
}
