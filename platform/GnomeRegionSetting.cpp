/*
 * Reads the region from the desktop's GSettings and calls back when it changes. Connect returns
 * null where the schema or key is absent; otherwise the object owns the settings handle and its
 * signal handler until it is destroyed.
 */
#include "platform/GnomeRegionSetting.h"

#include <gio/gio.h>

namespace {

constexpr const char* SchemaId = "org.gnome.system.locale";
constexpr const char* RegionKey = "region";

} // namespace

std::unique_ptr<GnomeRegionSetting> GnomeRegionSetting::Connect(std::function<void()> onChanged) {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (source == nullptr) return nullptr;
  GSettingsSchema* schema = g_settings_schema_source_lookup(source, SchemaId, TRUE);
  if (schema == nullptr) return nullptr;
  // GLib aborts the program on an unknown schema or key, so both are looked up before use.
  GSettings* settings = g_settings_schema_has_key(schema, RegionKey)
                            ? g_settings_new_full(schema, nullptr, nullptr)
                            : nullptr;
  g_settings_schema_unref(schema);
  if (settings == nullptr) return nullptr;
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<GnomeRegionSetting>(
      new GnomeRegionSetting(settings, std::move(onChanged)));
}

GnomeRegionSetting::GnomeRegionSetting(GSettings* settings, std::function<void()> onChanged)
    : settings_(settings), onChanged_(std::move(onChanged)) {
  // The handler keeps a raw this pointer, so the object must stay at its address while connected.
  handler_ = g_signal_connect_data(settings_, "changed::region",
                                   reinterpret_cast<GCallback>(&GnomeRegionSetting::OnChanged),
                                   this, nullptr, G_CONNECT_DEFAULT);
  // GSettings reports changes only of keys read since a handler was connected.
  Region();
}

GnomeRegionSetting::~GnomeRegionSetting() {
  // Disconnecting comes first: another reference could keep the settings alive and signalling
  // after this object is gone.
  g_signal_handler_disconnect(settings_, handler_);
  g_object_unref(settings_);
}

std::string GnomeRegionSetting::Region() const {
  gchar* region = g_settings_get_string(settings_, RegionKey);
  std::string text = region;
  g_free(region);
  return text;
}

void GnomeRegionSetting::OnChanged(GSettings*, char*, void* self) {
  static_cast<GnomeRegionSetting*>(self)->onChanged_();
}
