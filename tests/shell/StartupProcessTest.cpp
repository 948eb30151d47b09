// Runs shell_driver as a child process and checks how the process ends.

#include "tests/support/RowName.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>

namespace {

struct Outcome {
  int exitCode = -1;
  QJsonObject printed;
  QString errors;
};

Outcome
RunDriver(const QString& mode,
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess driver;
  driver.setProcessEnvironment(environment);
  driver.start(QStringLiteral(SHELL_DRIVER), {mode});
  driver.closeWriteChannel();
  Outcome outcome;
  if (!driver.waitForFinished(60000) || driver.exitStatus() != QProcess::NormalExit) {
    // A crash (SIGABRT from qFatal) lands here too.
    ADD_FAILURE() << "the driver did not end by itself: "
                  << driver.readAllStandardError().toStdString();
    driver.kill();
    driver.waitForFinished();
    return outcome;
  }
  outcome.exitCode = driver.exitCode();
  outcome.printed = QJsonDocument::fromJson(driver.readAllStandardOutput()).object();
  outcome.errors = QString::fromLocal8Bit(driver.readAllStandardError());
  return outcome;
}

TEST(StartupProcessTest, ClosingTheMainFormEndsTheProcessWithCodeZero) {
  const Outcome outcome = RunDriver(QStringLiteral("close"));
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.printed.value("title").toString(), QStringLiteral("shell_driver"));
  EXPECT_TRUE(outcome.printed.value("visible").toBool());
  // The program's icon, a 32 by 32 picture, comes from the resource ":/MAINICON".
  EXPECT_EQ(outcome.printed.value("iconSizes").toVariant(), QVariantList{32});
}

TEST(StartupProcessTest, AnExceptionWhileCreatingTheMainFormEndsWithCodeOneAfterItsBox) {
  const Outcome outcome = RunDriver(QStringLiteral("fail"));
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

// SIGTERM, SIGINT and SIGHUP are close requests from the system: the program closes as
// through the close box, an error box that is up with it, runs its normal exit and ends with
// code 0, not by the signal.
struct SignalCase {
  const char* name;
  int signal;
  const char* mode; // of shell_driver
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

const SignalCase SignalCases[] = {
    {"SIGTERM idle", SIGTERM, "idle"},
    {"SIGINT idle", SIGINT, "idle"},
    {"SIGHUP idle", SIGHUP, "idle"},
    {"SIGTERM with an error box up", SIGTERM, "box"},
    {"SIGINT with an error box up", SIGINT, "box"},
    {"SIGHUP with an error box up", SIGHUP, "box"},
    {"SIGTERM during start-up", SIGTERM, "early"},
    {"SIGINT during start-up", SIGINT, "early"},
    {"SIGHUP during start-up", SIGHUP, "early"},
};

class CloseBySignal : public testing::TestWithParam<SignalCase> {};

// The line the driver printed with key, waiting for it as long as the driver runs.
QJsonObject ReadLineWith(QProcess& driver, const char* key) {
  for (;;) {
    while (driver.canReadLine()) {
      const QJsonObject line = QJsonDocument::fromJson(driver.readLine()).object();
      if (line.contains(QLatin1String(key))) return line;
    }
    if (!driver.waitForReadyRead(60000)) return {};
  }
}

TEST_P(CloseBySignal, EndsTheProgramWithCodeZero) {
  const SignalCase& c = GetParam();
  QProcess driver;
  // Whoever runs the tests may ignore or block these signals; the program starts as from a
  // terminal, with neither.
  driver.setChildProcessModifier([] {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
  });
  driver.start(QStringLiteral(SHELL_DRIVER),
               {QString::fromLatin1(c.mode), QString::number(c.signal)});
  driver.closeWriteChannel();
  ASSERT_TRUE(driver.waitForStarted(60000));
  if (QLatin1String(c.mode) != QLatin1String("early")) {
    ASSERT_FALSE(ReadLineWith(driver, "ready").isEmpty())
        << "the driver never got ready: " << driver.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(driver.processId()), c.signal), 0);
  }
  const QJsonObject ended = ReadLineWith(driver, "ended");
  ASSERT_TRUE(driver.waitForFinished(60000))
      << "still running after the signal: " << driver.readAllStandardError().toStdString();
  EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit) << "ended by the signal";
  EXPECT_EQ(driver.exitCode(), 0);
  EXPECT_TRUE(ended.value("formDestroyed").toBool());
  EXPECT_EQ(ended.value("boxesLeft").toInt(-1), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, CloseBySignal, testing::ValuesIn(SignalCases), RowName());

// An X display number that no server has: neither its socket nor its lock file exists.
QString DisplayWithoutServer() {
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
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
    environment.remove(QString::fromLatin1(name));
  // A runtime folder with a short path: Wayland's client library refuses, with a line of
  // its own, a socket path longer than a socket address holds (108 bytes), which the test's
  // scratch folder in a deep build tree (a package built inside the package test) passes.
  QTemporaryDir runtime(QStringLiteral("/tmp/calculator-runtime-XXXXXX"));
  ASSERT_TRUE(runtime.isValid());
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  QString expected = QStringLiteral("shell_driver: cannot open the display: ");
  switch (GetParam()) {
  case NoDisplay::NothingSet:
    expected += QStringLiteral("no X server (DISPLAY is not set) and no Wayland compositor "
                               "(WAYLAND_DISPLAY is not set)");
    break;
  case NoDisplay::XServerMissing: {
    const QString display = DisplayWithoutServer();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    expected += QStringLiteral("no X server at DISPLAY=") + display;
    break;
  }
  case NoDisplay::CompositorMissing:
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-missing"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    expected += QStringLiteral("no Wayland compositor at WAYLAND_DISPLAY=wayland-missing");
    break;
  }
  const Outcome outcome = RunDriver(QStringLiteral("close"), environment);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.errors, expected + u'\n');
}

INSTANTIATE_TEST_SUITE_P(Cases, WithoutADisplay,
                         testing::Values(NoDisplay::NothingSet, NoDisplay::XServerMissing,
                                         NoDisplay::CompositorMissing),
                         [](const testing::TestParamInfo<NoDisplay>& row) {
                           switch (row.param) {
                           case NoDisplay::NothingSet: return "NothingSet";
                           case NoDisplay::XServerMissing: return "XServerMissing";
                           case NoDisplay::CompositorMissing: return "CompositorMissing";
                           }
                           return "";
                         });

} // namespace
