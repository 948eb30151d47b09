#pragma once
// A test of the regional settings watcher in surroundings of its own: a config directory
// for Plasma's file, the desktop named in XDG_CURRENT_DESKTOP, the locale environment "C",
// GSettings' "region" key (memory backend) and DecimalSeparator ("." to begin with), all put
// back afterwards.
// It records every locale name the watcher reports and waits for them with the event loop
// running.

#include "platform/core/SystemTypes.h"
#include "tests/support/CompiledLocale.h"
#include "tests/support/ScopedDecimalSeparator.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A FIFO at path that holds text and has no writer: a reader that opens it without waiting
// gets the text and then the end of the file, as from a regular file. While alive it keeps a
// reader of its own open, or the text would go with the writer.
class FifoHoldingText {
public:
  FifoHoldingText(const std::string& path, const std::string& text);
  ~FifoHoldingText();
  FifoHoldingText(const FifoHoldingText&) = delete;
  FifoHoldingText& operator=(const FifoHoldingText&) = delete;

private:
  int reader_ = -1;
};

class SettingsFixture : public testing::Test {
protected:
  SettingsFixture();
  ~SettingsFixture() override;

  // Sets an environment variable for this test only; std::nullopt unsets it.
  void SetEnvironment(const char* name, const std::optional<std::string>& value);

  std::string ConfigHome() const;
  std::string PlasmaFilePath() const;
  // Writes Plasma's file in place (the same file, truncated and rewritten).
  void WritePlasmaFile(const std::string& content) const;
  // Writes a new file beside it and renames it over the old one, as KConfig does.
  void ReplacePlasmaFile(const std::string& content) const;

  // Whether GIO sees GNOME's locale schema in this process.
  static bool RegionSchemaInstalled();
  // Sets GSettings' "region" key as a change from outside the program arrives: the change
  // reaches this process's watchers only through GLib's default main context, that is,
  // only if the running event loop dispatches GLib sources.
  static void SetRegion(const std::string& region);

  // The callback to hand to the watcher: records the name and, as the application object
  // does, reads the regional settings of the new locale.
  void Report(const std::string& localeName);
  // Runs the event loop until `count` names have been reported (at most a few seconds).
  bool WaitForReports(std::size_t count);

  std::vector<std::string> reports_;

private:
  QTemporaryDir configHome_;
  ScopedLocaleEnvironment locale_{"C"};
  ScopedDecimalSeparator separator_{u'.'};
  std::vector<std::unique_ptr<ScopedVariable>> environment_;
};
