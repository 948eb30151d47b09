// The watcher on a machine with GNOME's locale schema (GSettings on its memory backend) and
// with Plasma's file in a config directory of the test's own, events delivered by a live
// Qt event loop.

#include "platform/settings/RegionalSettingsWatcher.h"

#include "calculator/numbers/NumberText.h"
#include "platform/core/EventGuard.h"
#include "platform/core/Exception.h"
#include "platform/core/ExtendedMath.h"
#include "platform/core/FormatSettings.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/Bits.h"
#include "tests/support/RowName.h"
#include "tests/support/ScopedErrorSink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace {

constexpr const char* OneAndAHalfBits = "3FF8000000000000";

std::string StoredBits(const String& text) { return HexOf(ToDouble(StrToFloat(text))); }

// The conversions read and show numbers with a comma, and a full stop is no separator.
void ExpectCommaSeparator() {
  EXPECT_EQ(StoredBits(u"1,5"), OneAndAHalfBits);
  EXPECT_EQ(FloatToStr(1.5), u"1,5");
  EXPECT_THROW(StrToFloat(u"1.5"), EConvertError);
}

void ExpectFullStopSeparator() {
  EXPECT_EQ(StoredBits(u"1.5"), OneAndAHalfBits);
  EXPECT_EQ(FloatToStr(1.5), u"1.5");
  EXPECT_THROW(StrToFloat(u"1,5"), EConvertError);
}

class GnomeRegion : public SettingsFixture {
protected:
  GnomeRegion() { SetEnvironment("XDG_CURRENT_DESKTOP", "GNOME"); }
};

class PlasmaFormats : public SettingsFixture {
protected:
  PlasmaFormats() { SetEnvironment("XDG_CURRENT_DESKTOP", "KDE"); }
};

constexpr const char* GermanNumbers = "[Formats]\nLC_NUMERIC=de_DE.UTF-8\n";
constexpr const char* FrenchNumbers = "[Formats]\nLC_NUMERIC=fr_FR.UTF-8\n";
constexpr const char* NoNumbers = "[Formats]\n";

} // namespace

TEST_F(GnomeRegion, ChangeOfRegionReachesTheConversionsAndBack) {
  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  GetFormatSettings(watcher.LocaleName());
  EXPECT_EQ(watcher.LocaleName(), "");
  ExpectFullStopSeparator();

  SetRegion("de_DE.UTF-8");
  // Nothing is delivered behind the event loop's back: GLib's queue is Qt's to dispatch.
  EXPECT_TRUE(reports_.empty());
  ASSERT_TRUE(WaitForReports(1));
  EXPECT_EQ(watcher.LocaleName(), "de_DE.UTF-8");
  ExpectCommaSeparator();

  SetRegion("");
  ASSERT_TRUE(WaitForReports(2));
  EXPECT_EQ(reports_, (std::vector<std::string>{"de_DE.UTF-8", ""}));
  EXPECT_EQ(watcher.LocaleName(), "");
  ExpectFullStopSeparator();
}

// A callback that throws runs from inside GLib's C frames; the exception must stop at the
// guard, reach the error report, and leave the watcher working.
TEST_F(GnomeRegion, ExceptionFromTheCallbackGoesToTheErrorReport) {
  const ScopedErrorSink errors;
  {
    RegionalSettingsWatcher watcher([this](const std::string& name) {
      Report(name);
      if (reports_.size() == 1) throw std::runtime_error("callback failed");
    });
    SetRegion("de_DE.UTF-8");
    ASSERT_TRUE(WaitForReports(1));
    SetRegion("fr_FR.UTF-8");
    ASSERT_TRUE(WaitForReports(2));
  }
  EXPECT_EQ(errors.Reported().size(), 1U);
  EXPECT_EQ(reports_, (std::vector<std::string>{"de_DE.UTF-8", "fr_FR.UTF-8"}));
}

// Where Qt and GLib call the watcher, an exception ends at the report and the watcher goes on:
// the next change is followed.
struct WatcherEntryCase {
  const char* name;
  const char* entry; // the place that fails
  bool gnome;        // the desktop: GNOME, or else Plasma
  bool fileAtStart;  // Plasma's file exists when the watcher starts
};

void PrintTo(const WatcherEntryCase& row, std::ostream* out) { *out << row.name; }

class WatcherEntry : public SettingsFixture,
                     public testing::WithParamInterface<WatcherEntryCase> {};

TEST_P(WatcherEntry, AnExceptionThereGoesToTheReportAndTheWatcherGoesOn) {
  const WatcherEntryCase& row = GetParam();
  SetEnvironment("XDG_CURRENT_DESKTOP", row.gnome ? "GNOME" : "KDE");
  if (row.fileAtStart) WritePlasmaFile(NoNumbers);
  const ScopedErrorSink errors;
  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  FailNextCallAt(row.entry);
  // The first change comes to the place that fails, in place for the file's own watch and as
  // a new file for its folder's; the next, a file put in place by rename, to both watches.
  if (row.gnome) {
    SetRegion("de_DE.UTF-8");
  } else {
    WritePlasmaFile(GermanNumbers);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return !errors.Reported().empty(); })) << "no report";
  if (row.gnome) {
    SetRegion("fr_FR.UTF-8");
  } else {
    ReplacePlasmaFile(FrenchNumbers);
  }
  ASSERT_TRUE(WaitForReports(1));
  EXPECT_EQ(watcher.LocaleName(), "fr_FR.UTF-8");
  EXPECT_EQ(errors.Reported().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, WatcherEntry,
    testing::Values(
        WatcherEntryCase{"GNOME's setting", "GnomeSettings::OnChanged", true, false},
        WatcherEntryCase{"Plasma's settle timer", "ConfigFileWatcher's settle timer", false, true},
        WatcherEntryCase{"Plasma's file watch", "ConfigFileWatcher::OnPathChanged", false, true},
        WatcherEntryCase{"Plasma's folder watch", "ConfigFileWatcher::OnPathChanged", false,
                         false}),
    RowName());

struct SourceCase {
  const char* name;
  const char* desktop; // nullptr: XDG_CURRENT_DESKTOP unset
  const char* expected;
};

void PrintTo(const SourceCase& row, std::ostream* out) { *out << row.name; }

class SourceChoice : public SettingsFixture, public testing::WithParamInterface<SourceCase> {};

// Both sources set, to different locales: which one the watcher follows.
TEST_P(SourceChoice, FollowsOneSourceByDesktop) {
  const SourceCase& row = GetParam();
  SetEnvironment("XDG_CURRENT_DESKTOP",
                 row.desktop ? std::optional<std::string>(row.desktop) : std::nullopt);
  SetRegion("de_DE.UTF-8");
  WritePlasmaFile(FrenchNumbers);
  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  EXPECT_EQ(watcher.LocaleName(), row.expected);
  EXPECT_TRUE(reports_.empty());
}

INSTANTIATE_TEST_SUITE_P(Desktops, SourceChoice,
                         testing::Values(SourceCase{"Plasma", "KDE", "fr_FR.UTF-8"},
                                         SourceCase{"PlasmaListedSecond", "X-Custom:KDE",
                                                    "fr_FR.UTF-8"},
                                         SourceCase{"Gnome", "GNOME", "de_DE.UTF-8"},
                                         SourceCase{"GnomeVariant", "ubuntu:GNOME", "de_DE.UTF-8"},
                                         SourceCase{"GnomeFamily", "X-Cinnamon", "de_DE.UTF-8"},
                                         // Plasma's file counts on Plasma only; elsewhere the
                                         // environment's locale ("") stands.
                                         SourceCase{"OtherDesktopWithSchema", "XFCE", ""},
                                         SourceCase{"NoDesktopNamed", nullptr, ""}),
                         RowName());

TEST_F(PlasmaFormats, FileRewrittenInPlaceReachesTheConversionsAndBack) {
  WritePlasmaFile(NoNumbers);
  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  GetFormatSettings(watcher.LocaleName());
  EXPECT_EQ(watcher.LocaleName(), "");

  WritePlasmaFile(GermanNumbers);
  ASSERT_TRUE(WaitForReports(1));
  ExpectCommaSeparator();

  WritePlasmaFile(FrenchNumbers);
  ASSERT_TRUE(WaitForReports(2));
  WritePlasmaFile(NoNumbers);
  ASSERT_TRUE(WaitForReports(3));
  EXPECT_EQ(reports_, (std::vector<std::string>{"de_DE.UTF-8", "fr_FR.UTF-8", ""}));
  ExpectFullStopSeparator();
}

// A program that writes the file in place in three pieces, each 60 ms after the watcher has
// seen the one before: the file is whole only 120 ms after its first change, and a pause of
// 60 ms is no end of the writing. Only the whole name may count as a change, not the "de"
// or the "de_DE" that the file holds in between.
TEST_F(PlasmaFormats, AFileStillBeingWrittenIsReadOnceComplete) {
  WritePlasmaFile(FrenchNumbers);
  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  auto* files = watcher.findChild<QFileSystemWatcher*>();
  ASSERT_NE(files, nullptr);
  int changesSeen = 0;
  // Connected after the watcher's own handler: it runs once the watcher has seen a change.
  QObject::connect(files, &QFileSystemWatcher::fileChanged, [&] { ++changesSeen; });
  // Runs the event loop without its timers until the watcher has seen one more change, so
  // that no timer, the watcher's own included, runs between a piece and its being seen.
  const auto untilSeen = [&] {
    const int before = changesSeen;
    const QDeadlineTimer deadline(5000);
    while (changesSeen == before && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    EXPECT_GT(changesSeen, before) << "a piece went unseen";
  };
  std::vector<std::string> pieces = {"_DE", ".UTF-8\n"};
  QTimer next;
  next.setSingleShot(true);
  next.setTimerType(Qt::PreciseTimer);
  next.setInterval(60);
  QObject::connect(&next, &QTimer::timeout, [&] {
    std::ofstream(PlasmaFilePath(), std::ios::app) << pieces.front();
    pieces.erase(pieces.begin());
    untilSeen();
    if (!pieces.empty()) next.start();
  });
  WritePlasmaFile("[Formats]\nLC_NUMERIC=de");
  untilSeen();
  next.start();
  ASSERT_TRUE(WaitForReports(1));
  EXPECT_TRUE(pieces.empty());
  EXPECT_EQ(reports_, (std::vector<std::string>{"de_DE.UTF-8"}));
  EXPECT_EQ(watcher.LocaleName(), "de_DE.UTF-8");
}

// Replacing the file drops the watch on the old one; an in-place write after a replace
// is seen only if the new file is watched again.
TEST_F(PlasmaFormats, FileReplacedByRenameStaysWatched) {
  WritePlasmaFile(NoNumbers);
  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  ReplacePlasmaFile(GermanNumbers);
  ASSERT_TRUE(WaitForReports(1));
  ReplacePlasmaFile(FrenchNumbers);
  ASSERT_TRUE(WaitForReports(2));
  WritePlasmaFile(GermanNumbers);
  ASSERT_TRUE(WaitForReports(3));
  EXPECT_EQ(reports_, (std::vector<std::string>{"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"}));
  EXPECT_EQ(watcher.LocaleName(), "de_DE.UTF-8");
}

// Programs write their own files beside Plasma's all the time; each such write is looked
// at, but it changes nothing.
TEST_F(PlasmaFormats, OtherFilesOfTheConfigDirectoryAreNoChange) {
  WritePlasmaFile(GermanNumbers);
  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  auto* settle = watcher.findChild<QTimer*>();
  ASSERT_NE(settle, nullptr);
  QSignalSpy settled(settle, &QTimer::timeout);
  std::ofstream(ConfigHome() + "/kdeglobals") << "[General]\n";
  ASSERT_TRUE(settled.wait(5000));
  EXPECT_TRUE(reports_.empty());
}

TEST_F(PlasmaFormats, FileCreatedAfterStartIsFollowed) {
  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  EXPECT_EQ(watcher.LocaleName(), "");
  WritePlasmaFile(GermanNumbers);
  ASSERT_TRUE(WaitForReports(1));
  WritePlasmaFile(NoNumbers);
  ASSERT_TRUE(WaitForReports(2));
  EXPECT_EQ(reports_, (std::vector<std::string>{"de_DE.UTF-8", ""}));
}

struct PlasmaFileCase {
  const char* name;
  const char* content;
  const char* expected;
};

void PrintTo(const PlasmaFileCase& row, std::ostream* out) { *out << row.name; }

class PlasmaFileReading : public PlasmaFormats,
                          public testing::WithParamInterface<PlasmaFileCase> {};

TEST_P(PlasmaFileReading, LocaleAtStart) {
  WritePlasmaFile(GetParam().content);
  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  EXPECT_EQ(watcher.LocaleName(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, PlasmaFileReading,
    testing::Values(
        PlasmaFileCase{"NumbersEntry", "[Formats]\nLC_NUMERIC=de_DE.UTF-8\n", "de_DE.UTF-8"},
        // Plasma's region for all formats applies when numbers have no entry of their own.
        PlasmaFileCase{"RegionEntry", "[Formats]\nLANG=fr_FR.UTF-8\n", "fr_FR.UTF-8"},
        PlasmaFileCase{"NumbersEntryBeatsRegion",
                       "[Formats]\nLC_NUMERIC=de_DE.UTF-8\nLANG=fr_FR.UTF-8\n", "de_DE.UTF-8"},
        PlasmaFileCase{"EntryOfAnotherGroup",
                       "[Translations]\nLC_NUMERIC=de_DE.UTF-8\n[Formats]\nLANG=fr_FR.UTF-8\n"
                       "[Other]\nLC_NUMERIC=de_DE.UTF-8\n",
                       "fr_FR.UTF-8"},
        PlasmaFileCase{"GroupWithSimilarName", "[Formats2]\nLC_NUMERIC=de_DE.UTF-8\n", ""},
        PlasmaFileCase{"EntryOutsideAnyGroup", "LC_NUMERIC=de_DE.UTF-8\n", ""},
        PlasmaFileCase{"SpacesCommentsFlagsAndCrLf",
                       "# written by hand\r\n [Formats] \r\n LC_NUMERIC[$i] = de_DE.UTF-8 \r\n",
                       "de_DE.UTF-8"},
        PlasmaFileCase{"EmptyEntry", "[Formats]\nLC_NUMERIC=\n", ""},
        PlasmaFileCase{"EmptyFile", "", ""}),
    RowName());

// Something that is no settings file at Plasma's path: the watcher comes up at once (a FIFO
// must not block it in open(), a device must not be read), follows the environment's
// locale, and follows the file once a real one replaces it. Where the thing can hold text
// (a FIFO, a file too large) it holds German numbers, which would show if it were read;
// that a device is refused, not read as empty, ReadSettingsFile's own tests show.
struct HostileCase {
  const char* name;
  // Returns the FIFO to keep while the watcher reads, if it made one.
  std::function<std::unique_ptr<FifoHoldingText>(const std::string& path, const std::string& dir)>
      make;
};

void PrintTo(const HostileCase& row, std::ostream* out) { *out << row.name; }

class PlasmaPathHostile : public PlasmaFormats, public testing::WithParamInterface<HostileCase> {};

TEST_P(PlasmaPathHostile, CountsAsUnreadableAndTheWatchGoesOn) {
  const std::unique_ptr<FifoHoldingText> fifo = GetParam().make(PlasmaFilePath(), ConfigHome());
  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  EXPECT_EQ(watcher.LocaleName(), "");
  std::filesystem::remove(PlasmaFilePath());
  ReplacePlasmaFile(GermanNumbers);
  ASSERT_TRUE(WaitForReports(1));
  EXPECT_EQ(reports_, (std::vector<std::string>{"de_DE.UTF-8"}));
}

std::string Oversized() {
  std::string content = GermanNumbers;
  content += '#' + std::string(1024 * 1024 - content.size() - 2, 'x');
  return content + "\n\n"; // one byte over 1 MiB
}

using MadeFifo = std::unique_ptr<FifoHoldingText>;

INSTANTIATE_TEST_SUITE_P(
    Files, PlasmaPathHostile,
    testing::Values(HostileCase{"FifoHoldingSettings",
                                [](const std::string& path, const std::string&) {
                                  return std::make_unique<FifoHoldingText>(path, GermanNumbers);
                                }},
                    HostileCase{"LinkToDevZero",
                                [](const std::string& path, const std::string&) {
                                  EXPECT_EQ(symlink("/dev/zero", path.c_str()), 0);
                                  return MadeFifo();
                                }},
                    HostileCase{"LinkToDevUrandom",
                                [](const std::string& path, const std::string&) {
                                  EXPECT_EQ(symlink("/dev/urandom", path.c_str()), 0);
                                  return MadeFifo();
                                }},
                    HostileCase{"Directory",
                                [](const std::string& path, const std::string&) {
                                  EXPECT_EQ(mkdir(path.c_str(), 0700), 0);
                                  return MadeFifo();
                                }},
                    HostileCase{"SymlinkLoop",
                                [](const std::string& path, const std::string& dir) {
                                  EXPECT_EQ(symlink((dir + "/loop").c_str(), path.c_str()), 0);
                                  EXPECT_EQ(symlink(path.c_str(), (dir + "/loop").c_str()), 0);
                                  return MadeFifo();
                                }},
                    HostileCase{"OversizedFile",
                                [](const std::string& path, const std::string&) {
                                  std::ofstream(path, std::ios::binary) << Oversized();
                                  return MadeFifo();
                                }}),
    RowName());

TEST_F(PlasmaFormats, AFileOfExactly1MiBIsRead) {
  std::string content = Oversized();
  content.pop_back();
  ASSERT_EQ(content.size(), 1024u * 1024u);
  std::ofstream(PlasmaFilePath(), std::ios::binary) << content;
  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  EXPECT_EQ(watcher.LocaleName(), "de_DE.UTF-8");
}

// A watch on a link is one on the file it points to; once a file replaces the link, the
// watch must be on that file, or its later in-place edits go unseen.
TEST_F(PlasmaFormats, LinkReplacedByAFileStaysWatched) {
  const std::string target = ConfigHome() + "/formats-linked";
  std::ofstream(target) << NoNumbers;
  ASSERT_EQ(symlink(target.c_str(), PlasmaFilePath().c_str()), 0);
  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  ReplacePlasmaFile(GermanNumbers);
  ASSERT_TRUE(WaitForReports(1));
  WritePlasmaFile(FrenchNumbers);
  ASSERT_TRUE(WaitForReports(2));
  EXPECT_EQ(reports_, (std::vector<std::string>{"de_DE.UTF-8", "fr_FR.UTF-8"}));
}

TEST_F(PlasmaFormats, FileReplacedByALinkStaysWatched) {
  WritePlasmaFile(NoNumbers);
  RegionalSettingsWatcher watcher([this](const std::string& name) { Report(name); });
  const std::string target = ConfigHome() + "/formats-linked";
  std::ofstream(target) << GermanNumbers;
  const std::string link = PlasmaFilePath() + ".new";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  ASSERT_EQ(std::rename(link.c_str(), PlasmaFilePath().c_str()), 0);
  ASSERT_TRUE(WaitForReports(1));
  // Written in place through the link's target.
  std::ofstream(target, std::ios::trunc) << FrenchNumbers;
  ASSERT_TRUE(WaitForReports(2));
  EXPECT_EQ(reports_, (std::vector<std::string>{"de_DE.UTF-8", "fr_FR.UTF-8"}));
}
