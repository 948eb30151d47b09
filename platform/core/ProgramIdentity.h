#pragma once
// Who the program on top of the platform is, as the desktop and the command line know it: the
// program decides it and hands it to the start-up (platform/shell/Startup.h), which answers
// --help and --version with it and tells Qt before the display is opened. The platform layer
// names no program of its own.
// Plain text of the program's, so it can be a constant and is there before anything starts;
// a part a program leaves out is empty.

#include <string_view>

struct ProgramIdentity {
  // The application's name (Qt's applicationName, the class of its windows under X11), the
  // base name of the program's own translations (":/i18n/<name>_<language>.qm") and its
  // name where the program file's name is not known.
  std::string_view name = {};
  // The desktop entry's name without ".desktop", in reverse-DNS form: the window's app_id on
  // Wayland, by which a desktop finds the entry's name and icon for the running window.
  std::string_view applicationId = {};
  // The window's icon: a PNG among the program's resources (":/NAME") or a file.
  std::string_view iconResource = {};
  // The version that --version prints after the name.
  std::string_view version = {};
  // What --help prints: the usage and the options, each line ending in a line feed.
  std::string_view help = {};
};
