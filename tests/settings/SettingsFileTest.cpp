// Reading a desktop settings file: what is read, and what is refused without being read.

#include "platform/settings/SettingsFile.h"

#include "tests/settings/SettingsFixture.h"
#include "tests/support/RowName.h"

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr const char* Settings = "[Formats]\nLC_NUMERIC=de_DE.UTF-8\n";

// Settings followed by a comment that fills the file up to size bytes.
std::string SettingsOfSize(std::size_t size) {
  const std::string settings = Settings;
  return settings + '#' + std::string(size - settings.size() - 2, 'x') + '\n';
}

void Write(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

struct FileCase {
  const char* name;
  // Makes what lies at path, in the scratch folder dir.
  std::function<void(const std::string& path, const std::string& dir)> make;
  std::optional<std::string> read;
};

void PrintTo(const FileCase& row, std::ostream* out) { *out << row.name; }

class ReadSettingsFileTest : public testing::TestWithParam<FileCase> {};

TEST_P(ReadSettingsFileTest, ReadsRegularFilesUpTo1MiBOnly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.path().toStdString() + "/settings";
  GetParam().make(path, dir.path().toStdString());
  const std::optional<std::string> read = ReadSettingsFile(path);
  // Compared by length first: a failure then does not print a megabyte.
  ASSERT_EQ(read.has_value(), GetParam().read.has_value());
  if (read) {
    ASSERT_EQ(read->size(), GetParam().read->size());
    EXPECT_TRUE(*read == *GetParam().read);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadSettingsFileTest,
    testing::Values(
        FileCase{"RegularFile",
                 [](const std::string& path, const std::string&) { Write(path, Settings); },
                 Settings},
        // An empty file is read, as empty; a refusal is no text at all.
        FileCase{"EmptyFile", [](const std::string& path, const std::string&) { Write(path, ""); },
                 ""},
        FileCase{"Exactly1MiB",
                 [](const std::string& path, const std::string&) {
                   Write(path, SettingsOfSize(SettingsFileMaxBytes));
                 },
                 SettingsOfSize(SettingsFileMaxBytes)},
        FileCase{"OneByteOver1MiB",
                 [](const std::string& path, const std::string&) {
                   Write(path, SettingsOfSize(SettingsFileMaxBytes + 1));
                 },
                 std::nullopt},
        FileCase{"LinkToAFile",
                 [](const std::string& path, const std::string& dir) {
                   Write(dir + "/target", Settings);
                   ASSERT_EQ(::symlink((dir + "/target").c_str(), path.c_str()), 0);
                 },
                 Settings},
        FileCase{"Missing", [](const std::string&, const std::string&) {}, std::nullopt},
        // A character device reads as an empty file; it is no file.
        FileCase{"LinkToDevNull",
                 [](const std::string& path, const std::string&) {
                   ASSERT_EQ(::symlink("/dev/null", path.c_str()), 0);
                 },
                 std::nullopt},
        FileCase{"LinkToDevZero",
                 [](const std::string& path, const std::string&) {
                   ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
                 },
                 std::nullopt},
        // Without a writer, opening it to read would wait for one.
        FileCase{"FifoWithoutAWriter",
                 [](const std::string& path, const std::string&) {
                   ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                 },
                 std::nullopt},
        FileCase{"Directory",
                 [](const std::string& path, const std::string&) {
                   ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
                 },
                 std::nullopt},
        FileCase{"SymlinkLoop",
                 [](const std::string& path, const std::string& dir) {
                   ASSERT_EQ(::symlink((dir + "/loop").c_str(), path.c_str()), 0);
                   ASSERT_EQ(::symlink(path.c_str(), (dir + "/loop").c_str()), 0);
                 },
                 std::nullopt}),
    RowName());

// A FIFO can hand out a settings text and then the end of the file, as a file does.
TEST(ReadSettingsFile, RefusesAFifoThatHoldsSettings) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.path().toStdString() + "/settings";
  const FifoHoldingText fifo(path, Settings);
  EXPECT_FALSE(ReadSettingsFile(path).has_value());
}

// The size the file system gives is no bound on what a read returns: a file of the kernel's
// own says 0 and holds megabytes.
TEST(ReadSettingsFile, RefusesAFileThatHoldsMoreThan1MiBWhateverItsSizeSays) {
  const char* const path = "/proc/kallsyms";
  struct stat status {};
  ASSERT_EQ(::stat(path, &status), 0);
  ASSERT_TRUE(S_ISREG(status.st_mode));
  ASSERT_EQ(status.st_size, 0);
  std::ifstream file(path, std::ios::binary);
  file.ignore(std::numeric_limits<std::streamsize>::max());
  ASSERT_GT(static_cast<std::size_t>(file.gcount()), SettingsFileMaxBytes);
  EXPECT_FALSE(ReadSettingsFile(path).has_value());
}

} // namespace
