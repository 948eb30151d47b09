#include "platform/settings/GnomeSettings.h"

#include "platform/core/EventGuard.h"

#include <gio/gio.h>

#include <dlfcn.h>

#include <algorithm>

namespace {

// The few GIO functions this unit calls, looked up when a schema is first connected.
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
  decltype(&g_settings_get_boolean) settingsGetBoolean;
  decltype(&g_settings_get_value) settingsGetValue;
  decltype(&g_variant_unref) variantUnref;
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
        Resolve(library, "g_settings_get_boolean", functions.settingsGetBoolean) &&
        Resolve(library, "g_settings_get_value", functions.settingsGetValue) &&
        Resolve(library, "g_variant_unref", functions.variantUnref) &&
        Resolve(library, "g_signal_connect_data", functions.signalConnectData) &&
        Resolve(library, "g_signal_handler_disconnect", functions.signalHandlerDisconnect) &&
        Resolve(library, "g_object_unref", functions.objectUnref) &&
        Resolve(library, "g_free", functions.free);
    return resolved ? &functions : nullptr;
  }();
  return gio;
}

} // namespace

std::unique_ptr<GnomeSettings> GnomeSettings::Connect(const char* schemaId,
                                                      std::vector<std::string> keys,
                                                      std::function<void()> onChanged) {
  const Gio* gio = LoadGio();
  if (gio == nullptr) return nullptr;
  GSettingsSchemaSource* source = gio->schemaSourceGetDefault();
  if (source == nullptr) return nullptr;
  GSettingsSchema* schema = gio->schemaSourceLookup(source, schemaId, TRUE);
  if (schema == nullptr) return nullptr;
  // Reading a key the schema lacks would abort the process too.
  std::erase_if(keys,
                [&](const std::string& key) { return !gio->schemaHasKey(schema, key.c_str()); });
  GSettings* settings = gio->settingsNewFull(schema, nullptr, nullptr);
  gio->schemaUnref(schema);
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<GnomeSettings>(
      new GnomeSettings(settings, std::move(keys), std::move(onChanged)));
}

GnomeSettings::GnomeSettings(GSettings* settings, std::vector<std::string> keys,
                             std::function<void()> onChanged)
    : settings_(settings), keys_(std::move(keys)), onChanged_(std::move(onChanged)) {
  const Gio* gio = LoadGio();
  for (const std::string& key : keys_) {
    const std::string signal = "changed::" + key;
    handlers_.push_back(gio->signalConnectData(
        settings_, signal.c_str(), reinterpret_cast<GCallback>(&GnomeSettings::OnChanged), this,
        nullptr, G_CONNECT_DEFAULT));
  }
  // GSettings reports changes only of keys read since a handler was connected.
  for (const std::string& key : keys_)
    gio->variantUnref(gio->settingsGetValue(settings_, key.c_str()));
}

GnomeSettings::~GnomeSettings() {
  const Gio* gio = LoadGio();
  for (const unsigned long handler : handlers_) gio->signalHandlerDisconnect(settings_, handler);
  gio->objectUnref(settings_);
}

bool GnomeSettings::Has(const std::string& key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

std::string GnomeSettings::String(const std::string& key) const {
  if (!Has(key)) return {};
  const Gio* gio = LoadGio();
  gchar* value = gio->settingsGetString(settings_, key.c_str());
  std::string text = value;
  gio->free(value);
  return text;
}

bool GnomeSettings::Boolean(const std::string& key) const {
  return Has(key) && LoadGio()->settingsGetBoolean(settings_, key.c_str()) != FALSE;
}

// Called from GLib's C frames, which no exception may cross.
void GnomeSettings::OnChanged(GSettings*, char*, void* self) {
  RunGuarded("GnomeSettings::OnChanged",
             [self] { static_cast<GnomeSettings*>(self)->onChanged_(); });
}
