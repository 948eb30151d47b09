/*
 * Chooses at most one source at construction, a Plasma file or a GNOME setting, and funnels its
 * change notices into Reread(), which compares the fresh name with the stored one before telling
 * the callback. ReadLocaleName() asks whichever source exists and gives "" when there is none.
 */
#include "platform/settings/RegionalSettingsWatcher.h"

#include "platform/settings/ConfigFileWatcher.h"
#include "platform/settings/DesktopSession.h"
#include "platform/settings/GnomeSettings.h"
#include "platform/settings/KdeConfigGroup.h"
#include "platform/settings/SettingsFile.h"

#include <optional>

namespace {

constexpr const char* RegionSchema = "org.gnome.system.locale";
constexpr const char* RegionKey = "region";

// The locale that Plasma's file sets for numbers, or "" when it sets none: entry LC_NUMERIC
// of group [Formats], else entry LANG of that group. A file that cannot be read safely sets
// none.
std::string ReadPlasmaNumericLocale(const std::string& path) {
  const std::optional<std::string> content = ReadSettingsFile(path);
  if (!content) return {};
  const auto formats = ReadKdeConfigGroup(*content, "Formats");
  const auto numeric = formats.find("LC_NUMERIC");
  // An empty LC_NUMERIC counts as unset, so the search goes on to LANG.
  if (numeric != formats.end() && !numeric->second.empty()) return numeric->second;
  const auto lang = formats.find("LANG");
  return lang != formats.end() ? lang->second : std::string();
}

} // namespace

RegionalSettingsWatcher::RegionalSettingsWatcher(
    std::function<void(const std::string& localeName)> onChange, QObject* parent)
    : QObject(parent), onChange_(std::move(onChange)) {
  if (DesktopIsPlasma()) {
    plasmaFile_ = new ConfigFileWatcher(
        UserConfigDirectory() + "/plasma-localerc", [this] { Reread(); }, this);
  } else if (DesktopIsGnomeFamily() && EventLoopDispatchesGlib()) {
    gnome_ = GnomeSettings::Connect(RegionSchema, {RegionKey}, [this] { Reread(); });
  }
  // Must follow the choice above, since ReadLocaleName() looks at both source pointers; this first
  // name is stored without calling onChange_.
  localeName_ = ReadLocaleName();
}

// Defined here, where GnomeSettings is complete: the header only declares it, and unique_ptr must
// be able to delete it.
RegionalSettingsWatcher::~RegionalSettingsWatcher() = default;

std::string RegionalSettingsWatcher::LocaleName() const { return localeName_; }

std::string RegionalSettingsWatcher::ReadLocaleName() const {
  if (gnome_) return gnome_->String(RegionKey);
  return plasmaFile_ != nullptr ? ReadPlasmaNumericLocale(plasmaFile_->Path()) : std::string();
}

void RegionalSettingsWatcher::Reread() {
  std::string name = ReadLocaleName();
  if (name == localeName_) return;
  // Stored before the callback runs, so that LocaleName() called from within it already gives the
  // new name.
  localeName_ = std::move(name);
  onChange_(localeName_);
}
