#pragma once
// The show command with which the program is launched, and how the main form is first
// shown for it. Knows nothing of the form itself.

// The commands that matter here, with the values a launcher passes.
enum TShowCommand : int {
  swShowNormal = 1,
  swShowMaximized = 3,
  swShowMinNoActive = 7,
  swShowDefault = 10,
};

enum class TStartupShow {
  Normal,           // in the form's stored state
  Maximized,        // maximised, then shown
  MinimizedInactive // minimised without activation: only the taskbar entry is visible
};

// The command from the process start-up information. A Linux process is launched with no
// show command, so this is always the default one.
int StartupShowCommand();

// 3 gives Maximized, 7 MinimizedInactive, every other value Normal.
TStartupShow StartupShowFor(int showCommand);
