/*
 * Keeps the desktop's current colours in colours_ and reports when they change. The constructor
 * connects at most one kind of source, and Read later tells which by the pointers that are set.
 * Each notice from a source leads to Reread, which reads everything again and compares.
 */
#include "platform/settings/DesktopColoursWatcher.h"

#include "platform/settings/ConfigFileWatcher.h"
#include "platform/settings/DesktopSession.h"
#include "platform/settings/GnomeSettings.h"
#include "platform/settings/SettingsFile.h"

namespace {

constexpr const char* InterfaceSchema = "org.gnome.desktop.interface";
constexpr const char* ColorSchemeKey = "color-scheme";
constexpr const char* GtkThemeKey = "gtk-theme";
constexpr const char* AccessibilitySchema = "org.gnome.desktop.a11y.interface";
constexpr const char* HighContrastKey = "high-contrast";

} // namespace

DesktopColoursWatcher::DesktopColoursWatcher(std::function<void(const Colours&)> onChange,
                                             QObject* parent)
    : QObject(parent), onChange_(std::move(onChange)) {
  if (DesktopIsPlasma()) {
    kdeglobals_ = new ConfigFileWatcher(
        UserConfigDirectory() + "/kdeglobals", [this] { Reread(); }, this);
  } else if (DesktopIsGnomeFamily() && EventLoopDispatchesGlib()) {
    interface_ = GnomeSettings::Connect(InterfaceSchema, {ColorSchemeKey, GtkThemeKey},
                                        [this] { Reread(); });
    accessibility_ =
        GnomeSettings::Connect(AccessibilitySchema, {HighContrastKey}, [this] { Reread(); });
  }
  // Has to follow the connections, as Read finds no source before them. This first reading is
  // stored without a call to onChange_.
  colours_ = Read();
}

DesktopColoursWatcher::~DesktopColoursWatcher() = default;

DesktopColoursWatcher::Colours DesktopColoursWatcher::Read() const {
  if (kdeglobals_ != nullptr) {
    const std::optional<std::string> content = ReadSettingsFile(kdeglobals_->Path());
    return content ? PlasmaColours(*content) : std::nullopt;
  }
  // One schema may be installed without the other; the missing one then counts as empty strings or
  // a switch that is off.
  if (!interface_ && !accessibility_) return std::nullopt;
  return GnomeColours(interface_ ? interface_->String(ColorSchemeKey) : std::string(),
                      interface_ ? interface_->String(GtkThemeKey) : std::string(),
                      accessibility_ && accessibility_->Boolean(HighContrastKey));
}

void DesktopColoursWatcher::Reread() {
  Colours colours = Read();
  if (colours == colours_) return;
  // Stored before the call, so Current() already gives the new colours inside onChange_.
  colours_ = colours;
  onChange_(colours_);
}
