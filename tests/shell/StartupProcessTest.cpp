// Runs shell_driver as a child process and checks how the process ends.

#include "tests/support/ChildProcess.h"
#include "tests/support/RowName.h"

#include <QByteArray>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono_literals;

QJsonObject ParseLine(const std::string& line) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

// The defaults are what a crashed or hung driver leaves behind; -1 matches no exit code expected
// here, so the caller's checks fail as well.
struct Outcome {
  int exitCode = -1;
  QJsonObject printed;
  QString errors;
};

Outcome
RunDriver(const std::string& mode,
          const ChildProcess::Environment& environment = ChildProcess::CurrentEnvironment()) {
  ChildProcess driver(SHELL_DRIVER, {mode}, environment);
  Outcome outcome;
  if (!driver.WaitForExit(60s) || !driver.Exited()) {
    // A crash (SIGABRT from qFatal) lands here too.
    ADD_FAILURE() << "the driver did not end by itself: " << driver.Errors();
    return outcome;
  }
  outcome.exitCode = driver.ExitCode();
  outcome.printed = ParseLine(driver.Output());
  outcome.errors = QString::fromLocal8Bit(driver.Errors());
  return outcome;
}

TEST(StartupProcessTest, ClosingTheMainFormEndsTheProcessWithCodeZero) {
  const Outcome outcome = RunDriver("close");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.printed.value("title").toString(), QStringLiteral("shell_driver"));
  EXPECT_TRUE(outcome.printed.value("visible").toBool());
  // The program's icon, a 32 by 32 picture, comes from the resource ":/MAINICON".
  EXPECT_EQ(outcome.printed.value("iconSizes").toVariant(), QVariantList{32});
}

TEST(StartupProcessTest, AnExceptionWhileCreatingTheMainFormEndsWithCodeOneAfterItsBox) {
  const Outcome outcome = RunDriver("fail");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.printed.value("caption").toString(), QStringLiteral("Application Error"));
  EXPECT_EQ(outcome.printed.value("text").toString(),
            QStringLiteral("Exception EConvertError in module shell_driver at 00000000.\r\n"
                           "'<i>x</i>' is not a valid floating point value.\r\n"));
  EXPECT_TRUE(outcome.printed.value("critical").toBool());
  EXPECT_TRUE(outcome.printed.value("plainText").toBool());
  EXPECT_TRUE(outcome.printed.value("onlyOk").toBool());
  EXPECT_TRUE(outcome.printed.value("applicationModal").toBool());
}

// SIGTERM, SIGINT and SIGHUP are close requests from the system, ending the program with code
// 0, not by the signal. Once the loop runs the program closes as through the close box, an
// error box that is up with it, and runs its normal exit; before (start-up, also a start-up
// that never ends) it ends at once.
struct SignalCase {
  const char* name;
  int signal;
  const char* mode; // of shell_driver
  bool closedByTheLoop;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

const SignalCase SignalCases[] = {
    {"SIGTERM idle", SIGTERM, "idle", true},
    {"SIGINT idle", SIGINT, "idle", true},
    {"SIGHUP idle", SIGHUP, "idle", true},
    {"SIGTERM with an error box up", SIGTERM, "box", true},
    {"SIGINT with an error box up", SIGINT, "box", true},
    {"SIGHUP with an error box up", SIGHUP, "box", true},
    {"SIGTERM during start-up", SIGTERM, "early", false},
    {"SIGINT during start-up", SIGINT, "early", false},
    {"SIGHUP during start-up", SIGHUP, "early", false},
    {"SIGTERM with start-up blocked", SIGTERM, "blocked", false},
    {"SIGINT with start-up blocked", SIGINT, "blocked", false},
    {"SIGHUP with start-up blocked", SIGHUP, "blocked", false},
};

class CloseBySignal : public testing::TestWithParam<SignalCase> {};

// The line the driver printed with key, waiting for it as long as the driver runs.
QJsonObject ReadLineWith(ChildProcess& driver, const char* key) {
  while (const std::optional<std::string> line = driver.ReadLine(60s)) {
    const QJsonObject object = ParseLine(*line);
    if (object.contains(QLatin1String(key))) return object;
  }
  return {};
}

TEST_P(CloseBySignal, EndsTheProgramWithCodeZero) {
  const SignalCase& c = GetParam();
  ChildProcess driver(SHELL_DRIVER, {c.mode, std::to_string(c.signal)});
  ASSERT_TRUE(driver.Started());
  if (std::string(c.mode) != "early") {
    ASSERT_FALSE(ReadLineWith(driver, "ready").isEmpty())
        << "the driver never got ready: " << driver.Errors();
    ASSERT_EQ(::kill(driver.Pid(), c.signal), 0);
  }
  const QJsonObject ended = ReadLineWith(driver, "ended");
  ASSERT_TRUE(driver.WaitForExit(60s)) << "still running after the signal: " << driver.Errors();
  EXPECT_TRUE(driver.Exited()) << "ended by the signal";
  EXPECT_EQ(driver.ExitCode(), 0);
  if (c.closedByTheLoop) {
    EXPECT_TRUE(ended.value("formDestroyed").toBool());
    EXPECT_EQ(ended.value("boxesLeft").toInt(-1), 0);
  } else {
    EXPECT_TRUE(ended.isEmpty()) << "the start-up went on after the request";
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, CloseBySignal, testing::ValuesIn(SignalCases), RowName());

// Where the loop takes a request, an exception goes to the report; the request stays, and is
// carried out, the box with the rest.
TEST(CloseBySignalFailing, TheReportComesAndTheRequestIsCarriedOut) {
  ChildProcess driver(SHELL_DRIVER, {"failing"});
  ASSERT_FALSE(ReadLineWith(driver, "ready").isEmpty())
      << "the driver never got ready: " << driver.Errors();
  ASSERT_EQ(::kill(driver.Pid(), SIGTERM), 0);
  EXPECT_EQ(ReadLineWith(driver, "box").value("box").toString().toStdString(),
            "the code at SystemCloseRequests::Drain failed.");
  const QJsonObject ended = ReadLineWith(driver, "ended");
  ASSERT_TRUE(driver.WaitForExit(60s)) << "still running after the signal: " << driver.Errors();
  EXPECT_TRUE(driver.Exited());
  EXPECT_EQ(driver.ExitCode(), 0);
  EXPECT_EQ(ended.value("boxesLeft").toInt(-1), 0);
}

// An X display number that no server has: neither its socket nor its lock file exists.
QString DisplayWithoutServer() {
  // Takes the first free number from 4000 up: ":4000" if neither file exists for it, otherwise the
  // next one that has neither.
  for (int number = 4000;; ++number) {
    if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
        !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
      return QStringLiteral(":%1").arg(number);
  }
}

enum class NoDisplay { NothingSet, XServerMissing, CompositorMissing };

class WithoutADisplay : public testing::TestWithParam<NoDisplay> {};

// No core dump, no abort: one line that names what is missing, and exit code 1.
TEST_P(WithoutADisplay, TheProgramEndsWithOneLineAndCodeOne) {
  ChildProcess::Environment environment = ChildProcess::CurrentEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
    environment.erase(name);
  // A runtime folder with a short path: Wayland's client library refuses, with a line of
  // its own, a socket path longer than a socket address holds (108 bytes), which the test's
  // scratch folder in a deep build tree (a package built inside the package test) passes.
  QTemporaryDir runtime(QStringLiteral("/tmp/calculator-runtime-XXXXXX"));
  ASSERT_TRUE(runtime.isValid());
  environment["XDG_RUNTIME_DIR"] = runtime.path().toStdString();
  QString expected = QStringLiteral("shell_driver: cannot open the display: ");
  switch (GetParam()) {
  case NoDisplay::NothingSet:
    expected += QStringLiteral("no X server (DISPLAY is not set) and no Wayland compositor "
                               "(WAYLAND_DISPLAY is not set)");
    break;
  case NoDisplay::XServerMissing: {
    const QString display = DisplayWithoutServer();
    environment["DISPLAY"] = display.toStdString();
    environment["QT_QPA_PLATFORM"] = "xcb";
    expected += QStringLiteral("no X server at DISPLAY=") + display;
    break;
  }
  case NoDisplay::CompositorMissing:
    environment["WAYLAND_DISPLAY"] = "wayland-missing";
    environment["QT_QPA_PLATFORM"] = "wayland";
    expected += QStringLiteral("no Wayland compositor at WAYLAND_DISPLAY=wayland-missing");
    break;
  }
  const Outcome outcome = RunDriver("close", environment);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.errors, expected + u'\n');
}

INSTANTIATE_TEST_SUITE_P(Cases, WithoutADisplay,
                         testing::Values(NoDisplay::NothingSet, NoDisplay::XServerMissing,
                                         NoDisplay::CompositorMissing),
                         [](const testing::TestParamInfo<NoDisplay>& row) {
                           // There is no default case, so a compiler can warn when a new
                           // enumerator lacks a name; the return after the switch is not reached
                           // for these three.
                           switch (row.param) {
                           case NoDisplay::NothingSet: return "NothingSet";
                           case NoDisplay::XServerMissing: return "XServerMissing";
                           case NoDisplay::CompositorMissing: return "CompositorMissing";
                           }
                           return "";
                         });

} // namespace
