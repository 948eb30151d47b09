// The show command a launch brings and how the main form is first shown for it.

#include "platform/core/ShowCommand.h"

#include <gtest/gtest.h>

namespace {

TEST(ShowCommandTest, OnlyMaximisedAndMinimisedInactiveDifferFromNormal) {
  const struct {
    int command;
    TStartupShow show;
  } cases[] = {
      {0, TStartupShow::Normal},  {1, TStartupShow::Normal},
      {2, TStartupShow::Normal},  {3, TStartupShow::Maximized},
      {6, TStartupShow::Normal},  {7, TStartupShow::MinimizedInactive},
      {10, TStartupShow::Normal}, {-1, TStartupShow::Normal},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StartupShowFor(c.command), c.show) << "command " << c.command;
}

// A Linux process is launched with no show command: it takes the default one, which shows
// the form in its stored state.
TEST(ShowCommandTest, LinuxLaunchesWithTheDefaultCommand) {
  EXPECT_EQ(StartupShowCommand(), swShowDefault);
  EXPECT_EQ(StartupShowFor(StartupShowCommand()), TStartupShow::Normal);
}

} // namespace
