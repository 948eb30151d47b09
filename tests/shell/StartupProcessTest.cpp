// Runs shell_driver as a child process and checks how the process ends.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Outcome {
  int exitCode = -1;
  QJsonObject printed;
};

Outcome RunDriver(const QString& mode) {
  QProcess driver;
  driver.start(QStringLiteral(SHELL_DRIVER), {mode});
  driver.closeWriteChannel();
  Outcome outcome;
  if (!driver.waitForFinished(60000) || driver.exitStatus() != QProcess::NormalExit) {
    ADD_FAILURE() << "the driver did not end by itself: "
                  << driver.readAllStandardError().toStdString();
    driver.kill();
    driver.waitForFinished();
    return outcome;
  }
  outcome.exitCode = driver.exitCode();
  outcome.printed = QJsonDocument::fromJson(driver.readAllStandardOutput()).object();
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

} // namespace
