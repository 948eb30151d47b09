// The colours watcher on a machine with GNOME's interface schemas (GSettings on its memory
// backend) and with Plasma's kdeglobals in a config directory of the test's own, changes
// delivered by a live Qt event loop.

#include "platform/settings/DesktopColoursWatcher.h"

#include "platform/settings/GnomeSettings.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/RowName.h"
#include "tests/support/ScopedErrorSink.h"

// GIO has a struct member named "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QTest>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace {

constexpr const char* Interface = "org.gnome.desktop.interface";
constexpr const char* Accessibility = "org.gnome.desktop.a11y.interface";

// A key set from another thread, as the desktop's settings service delivers a change.
void SetKey(const char* schema, const char* key, GVariant* value) {
  std::thread([=] {
    GSettings* settings = g_settings_new(schema);
    g_settings_set_value(settings, key, value);
    g_object_unref(settings);
  }).join();
}

void SetString(const char* schema, const char* key, const char* value) {
  SetKey(schema, key, g_variant_new_string(value));
}

void SetHighContrast(bool on) {
  SetKey(Accessibility, "high-contrast", g_variant_new_boolean(on ? TRUE : FALSE));
}

// The window's background, enough to tell the colour sets apart.
std::string WindowOf(const DesktopColoursWatcher::Colours& colours) {
  if (!colours) return "none";
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colours->window.red, colours->window.green,
                colours->window.blue);
  return text;
}

class ColoursFixture : public SettingsFixture {
protected:
  ~ColoursFixture() override {
    for (const auto& [schema, key] :
         {std::pair{Interface, "color-scheme"}, std::pair{Interface, "gtk-theme"},
          std::pair{Accessibility, "high-contrast"}}) {
      GSettings* settings = g_settings_new(schema);
      g_settings_reset(settings, key);
      g_object_unref(settings);
    }
  }

  void Report(const DesktopColoursWatcher::Colours& colours) { seen_.push_back(WindowOf(colours)); }
  bool WaitForSeen(std::size_t count) {
    return QTest::qWaitFor([&] { return seen_.size() >= count; }, 5000);
  }

  std::string KdeglobalsPath() const { return ConfigHome() + "/kdeglobals"; }
  // Written beside it and renamed over it, as KConfig does.
  void ReplaceKdeglobals(const std::string& content) const {
    const std::string fresh = KdeglobalsPath() + ".new";
    std::ofstream(fresh, std::ios::trunc) << content;
    ASSERT_EQ(std::rename(fresh.c_str(), KdeglobalsPath().c_str()), 0);
  }

  std::vector<std::string> seen_;
};

class GnomeColoursFollowed : public ColoursFixture {
protected:
  GnomeColoursFollowed() { SetEnvironment("XDG_CURRENT_DESKTOP", "GNOME"); }
};

class PlasmaColoursFollowed : public ColoursFixture {
protected:
  PlasmaColoursFollowed() { SetEnvironment("XDG_CURRENT_DESKTOP", "KDE"); }
};

constexpr const char* DarkScheme =
    "[Colors:Window]\nBackgroundNormal=42,46,50\nForegroundNormal=252,252,252\n";
constexpr const char* LightScheme =
    "[Colors:Window]\nBackgroundNormal=239,240,241\nForegroundNormal=35,38,41\n";

} // namespace

TEST_F(GnomeColoursFollowed, EachKeyIsFollowedAndBack) {
  DesktopColoursWatcher watcher([this](const auto& colours) { Report(colours); });
  EXPECT_EQ(WindowOf(watcher.Current()), "none");

  SetString(Interface, "color-scheme", "prefer-dark");
  // Nothing is delivered behind the event loop's back: GLib's queue is Qt's to dispatch.
  EXPECT_TRUE(seen_.empty());
  ASSERT_TRUE(WaitForSeen(1));
  SetHighContrast(true);
  ASSERT_TRUE(WaitForSeen(2));
  SetString(Interface, "color-scheme", "default");
  ASSERT_TRUE(WaitForSeen(3));
  SetHighContrast(false);
  ASSERT_TRUE(WaitForSeen(4));
  SetString(Interface, "gtk-theme", "Adwaita-dark");
  ASSERT_TRUE(WaitForSeen(5));
  SetString(Interface, "gtk-theme", "Adwaita");
  ASSERT_TRUE(WaitForSeen(6));
  EXPECT_EQ(seen_,
            (std::vector<std::string>{"#353535", "#303030", "#fdfdfc", "none", "#353535", "none"}));
  EXPECT_EQ(WindowOf(watcher.Current()), "none");
}

// A key that changes, but not the colours it gives, is no change; the next one that does is
// reported once.
TEST_F(GnomeColoursFollowed, AChangeThatKeepsTheColoursIsNoChange) {
  DesktopColoursWatcher watcher([this](const auto& colours) { Report(colours); });
  SetString(Interface, "color-scheme", "prefer-light");
  SetString(Interface, "gtk-theme", "Adwaita-dark");
  ASSERT_TRUE(WaitForSeen(1));
  QTest::qWait(200);
  EXPECT_EQ(seen_, (std::vector<std::string>{"#353535"}));
}

TEST_F(GnomeColoursFollowed, ColoursAtStart) {
  SetString(Interface, "color-scheme", "prefer-dark");
  SetHighContrast(true);
  DesktopColoursWatcher watcher([this](const auto& colours) { Report(colours); });
  EXPECT_EQ(WindowOf(watcher.Current()), "#303030");
  EXPECT_TRUE(seen_.empty());
}

// The callback runs from inside GLib's C frames; what it throws must stop at the guard,
// reach the error report, and leave the watcher working.
TEST_F(GnomeColoursFollowed, ExceptionFromTheCallbackGoesToTheErrorReport) {
  const ScopedErrorSink errors;
  {
    DesktopColoursWatcher watcher([this](const auto& colours) {
      Report(colours);
      if (seen_.size() == 1) throw std::runtime_error("callback failed");
    });
    SetString(Interface, "color-scheme", "prefer-dark");
    ASSERT_TRUE(WaitForSeen(1));
    SetHighContrast(true);
    ASSERT_TRUE(WaitForSeen(2));
  }
  EXPECT_EQ(errors.Reported().size(), 1U);
  EXPECT_EQ(seen_, (std::vector<std::string>{"#353535", "#303030"}));
}

TEST_F(PlasmaColoursFollowed, SchemeReplacedIsFollowedAndBack) {
  ReplaceKdeglobals(LightScheme);
  DesktopColoursWatcher watcher([this](const auto& colours) { Report(colours); });
  EXPECT_EQ(WindowOf(watcher.Current()), "#eff0f1");
  ReplaceKdeglobals(DarkScheme);
  ASSERT_TRUE(WaitForSeen(1));
  ReplaceKdeglobals("[General]\nColorScheme=Breeze\n");
  ASSERT_TRUE(WaitForSeen(2));
  std::ofstream(KdeglobalsPath(), std::ios::trunc) << DarkScheme;
  ASSERT_TRUE(WaitForSeen(3));
  EXPECT_EQ(seen_, (std::vector<std::string>{"#2a2e32", "none", "#2a2e32"}));
}

struct ColourSourceCase {
  const char* name;
  const char* desktop; // nullptr: XDG_CURRENT_DESKTOP unset
  const char* expected;
};

void PrintTo(const ColourSourceCase& row, std::ostream* out) { *out << row.name; }

class ColourSourceChoice : public ColoursFixture,
                           public testing::WithParamInterface<ColourSourceCase> {};

// Both sources set, to different colours: which one the watcher follows.
TEST_P(ColourSourceChoice, FollowsOneSourceByDesktop) {
  const ColourSourceCase& row = GetParam();
  SetEnvironment("XDG_CURRENT_DESKTOP",
                 row.desktop ? std::optional<std::string>(row.desktop) : std::nullopt);
  SetHighContrast(true);
  ReplaceKdeglobals(DarkScheme);
  DesktopColoursWatcher watcher([this](const auto& colours) { Report(colours); });
  EXPECT_EQ(WindowOf(watcher.Current()), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Desktops, ColourSourceChoice,
                         testing::Values(ColourSourceCase{"Plasma", "KDE", "#2a2e32"},
                                         ColourSourceCase{"Gnome", "GNOME", "#fdfdfc"},
                                         ColourSourceCase{"GnomeVariant", "ubuntu:GNOME",
                                                          "#fdfdfc"},
                                         ColourSourceCase{"OtherDesktop", "XFCE", "none"},
                                         ColourSourceCase{"NoDesktopNamed", nullptr, "none"}),
                         RowName());

// An older GNOME's interface schema has no color-scheme key; asking GSettings for it would
// abort the process. A key the schema lacks reads as empty and is not followed.
TEST(GnomeSettingsKeys, AKeyTheSchemaLacksReadsAsEmpty) {
  const auto settings =
      GnomeSettings::Connect("org.gnome.system.locale", {"region", "color-scheme"}, [] {});
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->String("color-scheme"), "");
  EXPECT_FALSE(settings->Boolean("color-scheme"));
  EXPECT_EQ(GnomeSettings::Connect("org.example.missing", {"key"}, [] {}), nullptr);
}
