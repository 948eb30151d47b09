#include "platform/shell/DisplayStart.h"

#include "platform/core/EventGuard.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Owns copies of the category and text, since the context's pointers need not outlive the handler
// call.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

struct Start {
  std::string programName;
  QtMessageHandler previous = nullptr;
  // Qt may log from threads of its own while the application object is built.
  std::mutex heldLock;
  std::vector<HeldMessage> held;
};

// The one that lives, reached from the message handler, which is a plain function.
std::optional<Start> current;

// A write may take only part of the line, so the rest is retried; an error ends the attempt
// silently.
void Write(const std::string& line) {
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
    if (n <= 0) return;
    written += std::size_t(n);
  }
}

// Qt's message handler: no box may come up inside it, so an exception here (out of memory
// for the line or a held message) is reported from the event loop, and the message is lost.
void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  RunGuarded(
      "DisplayStart's message handler",
      [&] {
        if (type == QtFatalMsg) {
          Write(NoDisplayLine(current->programName, std::getenv("QT_QPA_PLATFORM"),
                              std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")) +
                '\n');
          return;
        }
        const std::lock_guard<std::mutex> lock(current->heldLock);
        current->held.push_back({type, QByteArray(context.category ? context.category : ""), text});
      },
      TReportTime::FromTheLoop);
  // Not exit(): the application object is half built, and nothing of it may run again.
  if (type == QtFatalMsg) ::_exit(1);
}

// An empty value counts as unset: DISPLAY=":0" gives "no X server at DISPLAY=:0", "" gives "no X
// server (DISPLAY is not set)".
std::string Missing(const char* what, const char* variable, const char* value) {
  return value != nullptr && value[0] != '\0'
             ? std::string(what) + " at " + variable + '=' + value
             : std::string(what) + " (" + variable + " is not set)";
}

} // namespace

DisplayStart::DisplayStart(std::string programName) {
  current.emplace();
  current->programName = std::move(programName);
  current->previous = qInstallMessageHandler(Hold);
}

DisplayStart::~DisplayStart() {
  qInstallMessageHandler(current->previous);
  for (const HeldMessage& message : current->held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
    current->previous(message.type, context, message.text);
  }
  current.reset();
}

std::string NoDisplayLine(const std::string& programName, const char* platform, const char* display,
                          const char* waylandDisplay) {
  const QList<QByteArray> asked = platform != nullptr && platform[0] != '\0'
                                      ? QByteArray(platform).split(';')
                                      : QList<QByteArray>{"xcb", "wayland"};
  std::vector<std::string> missing;
  const auto add = [&missing](std::string what) {
    // Two plugins can give the same reason: "wayland;wayland-egl;xcb" yields one Wayland entry,
    // then the X one.
    if (std::find(missing.begin(), missing.end(), what) == missing.end()) missing.push_back(what);
  };
  for (const QByteArray& name : asked) {
    // A plugin's options follow its name after a colon ("xcb:...").
    const QByteArray plugin = name.split(':').constFirst().trimmed();
    if (plugin == "xcb") {
      add(Missing("no X server", "DISPLAY", display));
    } else if (plugin.startsWith("wayland")) {
      add(Missing("no Wayland compositor", "WAYLAND_DISPLAY", waylandDisplay));
    } else if (!plugin.isEmpty()) {
      add("the platform \"" + plugin.toStdString() + "\" did not start");
    }
  }
  std::string line = programName + ": cannot open the display: ";
  for (std::size_t i = 0; i < missing.size(); ++i) line += (i > 0 ? " and " : "") + missing[i];
  return line;
}
