#pragma once
// Brings up Qt's GUI with a clear end when there is no display. Qt ends the process with
// qFatal (an abort and a core dump) when no platform plugin can start: no X server, no
// Wayland compositor. While a DisplayStart lives, a fatal message (while Qt's GUI starts,
// that is the only one Qt sends) instead writes one line naming what is missing to standard
// error and ends the process with exit code 1, and every other message Qt sends is held back
// and passed on, in order, when the DisplayStart ends.
// It does not decide which platform Qt tries; Qt does, from QT_QPA_PLATFORM and the session.
//
// Why a message handler and not a look at the environment first: which plugins Qt tries,
// in which order, and what counts as reachable (a socket that exists but does not answer,
// an X server that refuses the connection) are Qt's own rules; only Qt knows that it failed.

#include <string>

class DisplayStart {
public:
  // programName leads the line; one DisplayStart at a time.
  explicit DisplayStart(std::string programName);
  ~DisplayStart();
  DisplayStart(const DisplayStart&) = delete;
  DisplayStart& operator=(const DisplayStart&) = delete;
};

// "<program>: cannot open the display: " and what is missing, from the platforms asked for
// (QT_QPA_PLATFORM, a ";"-separated list; null or empty means X or Wayland) and the two
// display variables (null when unset), e.g. "calculator: cannot open the display: no X
// server at DISPLAY=:5 and no Wayland compositor (WAYLAND_DISPLAY is not set)".
std::string NoDisplayLine(const std::string& programName, const char* platform, const char* display,
                          const char* waylandDisplay);
