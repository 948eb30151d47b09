#include "tests/settings/SettingsFixture.h"

#include "platform/core/FormatSettings.h"

// GIO has a struct member named "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

FifoHoldingText::FifoHoldingText(const std::string& path, const std::string& text) {
  EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Read and write at once, so that neither open waits for the other end.
  const int writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  reader_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  EXPECT_EQ(::write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(writer);
}

FifoHoldingText::~FifoHoldingText() {
  if (reader_ >= 0) ::close(reader_);
}

SettingsFixture::SettingsFixture() {
  EXPECT_TRUE(configHome_.isValid());
  EXPECT_TRUE(EnsureCompiledLocale("de_DE.UTF-8"));
  SetEnvironment("XDG_CONFIG_HOME", ConfigHome());
  SetEnvironment("XDG_CURRENT_DESKTOP", std::nullopt);
}

SettingsFixture::~SettingsFixture() {
  if (RegionSchemaInstalled()) {
    // No watcher is left to hear this; it only clears the memory backend for the next test.
    GSettings* settings = g_settings_new("org.gnome.system.locale");
    g_settings_reset(settings, "region");
    g_object_unref(settings);
  }
  // Newest first, so a variable set twice gets its first value back.
  while (!environment_.empty()) environment_.pop_back();
}

void SettingsFixture::SetEnvironment(const char* name, const std::optional<std::string>& value) {
  environment_.push_back(std::make_unique<ScopedVariable>(name, value));
}

std::string SettingsFixture::ConfigHome() const { return configHome_.path().toStdString(); }

std::string SettingsFixture::PlasmaFilePath() const { return ConfigHome() + "/plasma-localerc"; }

void SettingsFixture::WritePlasmaFile(const std::string& content) const {
  std::ofstream(PlasmaFilePath(), std::ios::trunc) << content;
}

void SettingsFixture::ReplacePlasmaFile(const std::string& content) const {
  const std::string fresh = PlasmaFilePath() + ".new";
  std::ofstream(fresh, std::ios::trunc) << content;
  ASSERT_EQ(std::rename(fresh.c_str(), PlasmaFilePath().c_str()), 0);
}

bool SettingsFixture::RegionSchemaInstalled() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema =
      source ? g_settings_schema_source_lookup(source, "org.gnome.system.locale", TRUE) : nullptr;
  if (schema != nullptr) g_settings_schema_unref(schema);
  return schema != nullptr;
}

void SettingsFixture::SetRegion(const std::string& region) {
  // From another thread, as the desktop's settings service delivers it: GSettings cannot
  // call the watcher there and queues the change on GLib's default main context, which the
  // GUI thread's Qt event dispatcher owns. The thread ends before the GUI thread reads.
  std::thread([&region] {
    GSettings* settings = g_settings_new("org.gnome.system.locale");
    g_settings_set_string(settings, "region", region.c_str());
    g_object_unref(settings);
  }).join();
}

void SettingsFixture::Report(const std::string& localeName) {
  reports_.push_back(localeName);
  GetFormatSettings(localeName);
}

bool SettingsFixture::WaitForReports(std::size_t count) {
  return QTest::qWaitFor([&] { return reports_.size() >= count; }, 5000);
}
