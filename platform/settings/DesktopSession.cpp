/*
 * Answers questions about the session from environment variables and Qt's event dispatcher.
 * Nothing is cached: each call looks again.
 */
#include "platform/settings/DesktopSession.h"

#include <QAbstractEventDispatcher>
#include <QDir>

#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Tries each entry of the list against each name: "ubuntu:GNOME" fails on "ubuntu" and matches on
// "GNOME". An unset variable matches nothing.
bool DesktopIsOneOf(std::initializer_list<std::string_view> names) {
  const char* desktops = std::getenv("XDG_CURRENT_DESKTOP");
  if (desktops == nullptr) return false;
  std::string_view rest = desktops;
  for (;;) {
    const std::size_t colon = rest.find(':');
    // Without a colon left, substr takes the whole rest, which is the last entry.
    const std::string_view desktop = rest.substr(0, colon);
    for (std::string_view name : names)
      if (EqualIgnoringAsciiCase(desktop, name)) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

} // namespace

bool DesktopIsPlasma() { return DesktopIsOneOf({"KDE"}); }

bool DesktopIsGnomeFamily() {
  return DesktopIsOneOf({"GNOME", "GNOME-Classic", "GNOME-Flashback", "Unity", "Cinnamon",
                         "X-Cinnamon", "Budgie", "Pantheon"});
}

std::string UserConfigDirectory() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  // An empty value also fails this test, since its first character is the terminator.
  if (configHome != nullptr && configHome[0] == '/') return configHome;
  return QDir::homePath().toStdString() + "/.config";
}

bool EventLoopDispatchesGlib() {
  const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  // Asks by class name, which also accepts dispatchers derived from that class and needs no
  // private Qt header. Before the application exists there is no dispatcher, and the answer is
  // false.
  return dispatcher != nullptr && dispatcher->inherits("QEventDispatcherGlib");
}
