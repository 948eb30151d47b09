#include "platform/settings/ConfigFileWatcher.h"

#include "platform/core/EventGuard.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {

// Long enough for the pieces of one write, short enough to feel at once.
constexpr int SettleMs = 100;

} // namespace

ConfigFileWatcher::ConfigFileWatcher(std::string path, std::function<void()> onSettled,
                                     QObject* parent)
    : QObject(parent), path_(std::move(path)), onSettled_(std::move(onSettled)),
      watcher_(new QFileSystemWatcher(this)), settle_(new QTimer(this)) {
  settle_->setSingleShot(true);
  settle_->setInterval(SettleMs);
  connect(settle_, &QTimer::timeout, this,
          [this] { RunGuarded("ConfigFileWatcher's settle timer", onSettled_); });
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, &ConfigFileWatcher::OnPathChanged);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &ConfigFileWatcher::OnPathChanged);
  const QString file = QString::fromStdString(path_);
  const QString dir = QFileInfo(file).absolutePath();
  if (QFileInfo::exists(dir)) watcher_->addPath(dir);
  if (QFileInfo::exists(file)) watcher_->addPath(file);
}

void ConfigFileWatcher::OnPathChanged() {
  RunGuarded("ConfigFileWatcher::OnPathChanged", [this] {
    // A file replaced by rename, or created, has lost or never had its own watch; and a
    // watch on a symbolic link is one on the file it pointed to then, which a replaced link
    // (by a file, or by a link to another file) no longer is. So the path is watched afresh.
    const QString file = QString::fromStdString(path_);
    watcher_->removePath(file);
    if (QFileInfo::exists(file)) watcher_->addPath(file);
    settle_->start();
  });
}
