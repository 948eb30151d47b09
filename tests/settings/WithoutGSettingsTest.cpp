// The watcher where GSettings cannot be used: on a machine without GNOME's locale schema,
// where GSettings would abort the process if asked for it, and under an event loop that
// does not dispatch GLib's main context. Outside Plasma it then follows Plasma's file.

#include "platform/settings/RegionalSettingsWatcher.h"

#include "tests/settings/SettingsFixture.h"

#include <QAbstractEventDispatcher>

namespace {

class WithoutGSettings : public SettingsFixture {};

} // namespace

TEST_F(WithoutGSettings, PlasmaFileIsFollowedOnAnyDesktop) {
  ASSERT_TRUE(!RegionSchemaInstalled() ||
              !QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib"))
      << "this test needs a process without the schema or without GLib's event dispatcher";
  SetEnvironment("XDG_CURRENT_DESKTOP", "GNOME");
  WritePlasmaFile("[Formats]\nLC_NUMERIC=de_DE.UTF-8\n");

  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  EXPECT_EQ(watcher.LocaleName(), "de_DE.UTF-8");
  WritePlasmaFile("[Formats]\n");
  ASSERT_TRUE(WaitForReports(1));
  EXPECT_EQ(reports_, (std::vector<std::string>{""}));
}
