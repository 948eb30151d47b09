// The watcher where GSettings cannot be used: on a machine without GNOME's locale schema,
// where GSettings would abort the process if asked for it, and under an event loop that
// does not dispatch GLib's main context. Outside Plasma the environment's locale then
// stands; on Plasma its file is followed as anywhere.

#include "platform/settings/RegionalSettingsWatcher.h"

#include "tests/settings/SettingsFixture.h"

#include <QAbstractEventDispatcher>
#include <QTest>

namespace {

class WithoutGSettings : public SettingsFixture, public testing::WithParamInterface<const char*> {};

} // namespace

// A plasma-localerc left from an earlier Plasma session must not override the environment's
// locale on another desktop, GNOME without its schema included.
TEST_P(WithoutGSettings, PlasmaFileIsIgnoredOutsidePlasma) {
  ASSERT_TRUE(!RegionSchemaInstalled() ||
              !QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib"))
      << "this test needs a process without the schema or without GLib's event dispatcher";
  const char* desktop = GetParam();
  SetEnvironment("XDG_CURRENT_DESKTOP",
                 *desktop != '\0' ? std::optional<std::string>(desktop) : std::nullopt);
  WritePlasmaFile("[Formats]\nLC_NUMERIC=de_DE.UTF-8\n");

  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  EXPECT_EQ(watcher.LocaleName(), "");
  WritePlasmaFile("[Formats]\nLC_NUMERIC=fr_FR.UTF-8\n");
  QTest::qWait(500);
  EXPECT_TRUE(reports_.empty());
}

INSTANTIATE_TEST_SUITE_P(Desktops, WithoutGSettings,
                         testing::Values("", "XFCE", "LXQt", "GNOME", "ubuntu:GNOME"),
                         [](const testing::TestParamInfo<const char*>& row) {
                           std::string name = *row.param != '\0' ? row.param : "Unset";
                           for (char& c : name)
                             if (c == ':') c = '_';
                           return name;
                         });

using PlasmaWithoutGSettings = SettingsFixture;

TEST_F(PlasmaWithoutGSettings, PlasmaFileIsFollowedOnPlasma) {
  SetEnvironment("XDG_CURRENT_DESKTOP", "KDE");
  WritePlasmaFile("[Formats]\nLC_NUMERIC=de_DE.UTF-8\n");
  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  EXPECT_EQ(watcher.LocaleName(), "de_DE.UTF-8");
  WritePlasmaFile("[Formats]\n");
  ASSERT_TRUE(WaitForReports(1));
  EXPECT_EQ(reports_, (std::vector<std::string>{""}));
}
