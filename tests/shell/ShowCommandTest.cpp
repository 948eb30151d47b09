/*
 * Checks the mapping from a numeric show command to TStartupShow: 3 gives Maximized, 7 gives
 * MinimizedInactive, and the other values tried, -1 included, give Normal.
 */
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

// The table above maps 10 to Normal.
TEST(ShowCommandTest, LinuxLaunchesWithTheDefaultCommand) { EXPECT_EQ(StartupShowCommand(), 10); }

} // namespace
