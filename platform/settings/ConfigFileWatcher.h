#pragma once
// Follows one settings file of the user's config directory (Plasma's plasma-localerc,
// kdeglobals) and says when it may have changed. It reads nothing of the file.
//
// The file is watched together with its directory, since programs replace it rather than
// write it in place, and watched afresh after each change there, so that a file created
// later, or a link replaced by a file (or the reverse), is still followed. Writing a file in
// place arrives as several events (truncate, write); the call comes once they have settled,
// so a half-written file never counts as a change. Every change in the directory is reported
// (other programs' files too): the caller reads the file and decides whether anything it
// cares for changed. Known gaps: a directory that does not exist at construction is not
// watched, nor is the directory of a link's target.

#include <QObject>

#include <functional>
#include <string>

class QFileSystemWatcher;
class QTimer;

class ConfigFileWatcher : public QObject {
  Q_OBJECT

public:
  // onSettled runs on the GUI thread from the event loop, guarded like an event handler
  // (platform/core/EventGuard.h).
  ConfigFileWatcher(std::string path, std::function<void()> onSettled, QObject* parent);

  const std::string& Path() const { return path_; }

private:
  void OnPathChanged();

  std::string path_;
  std::function<void()> onSettled_;
  QFileSystemWatcher* watcher_;
  QTimer* settle_;
};
