/*
 * Supplies a constant start-up command, 10, which StartupShowFor sends through its default branch
 * to Normal.
 */
#include "platform/core/ShowCommand.h"

int StartupShowCommand() { return swShowDefault; }

TStartupShow StartupShowFor(int showCommand) {
  switch (showCommand) {
  case swShowMaximized: return TStartupShow::Maximized;
  case swShowMinNoActive: return TStartupShow::MinimizedInactive;
  default: return TStartupShow::Normal;
  }
}
