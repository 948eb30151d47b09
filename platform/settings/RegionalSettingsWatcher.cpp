#include "platform/settings/RegionalSettingsWatcher.h"

#include "platform/core/EventGuard.h"
#include "platform/settings/GnomeRegionSetting.h"
#include "platform/settings/SettingsFile.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string_view>

namespace {

// Writing a file in place arrives as several events (truncate, write); the file is read
// once they have settled, so a half-written file never counts as a change.
constexpr int PlasmaSettleMs = 100;

// Whether XDG_CURRENT_DESKTOP, a colon-separated list, names one of the given desktops.
bool DesktopIsOneOf(std::initializer_list<const char16_t*> names) {
  const char* desktops = std::getenv("XDG_CURRENT_DESKTOP");
  if (desktops == nullptr) return false;
  for (const QString& desktop : QString::fromLocal8Bit(desktops).split(u':'))
    for (const char16_t* name : names)
      if (desktop.compare(QStringView(name), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool DesktopIsPlasma() { return DesktopIsOneOf({u"KDE"}); }

// The desktops whose region setting is GNOME's; elsewhere GIO is not even started, which
// keeps its libraries, its settings backend and its worker thread out of the process.
bool DesktopIsGnomeFamily() {
  return DesktopIsOneOf({u"GNOME", u"GNOME-Classic", u"GNOME-Flashback", u"Unity", u"Cinnamon",
                         u"X-Cinnamon", u"Budgie", u"Pantheon"});
}

// GSettings hands changes made elsewhere to GLib's default main context, which only Qt's
// GLib event dispatcher runs. Under another dispatcher (QT_NO_GLIB=1) nothing would run
// them, or worse, GSettings would call back on the thread that made the change.
bool EventLoopDispatchesGlib() {
  const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  return dispatcher != nullptr && dispatcher->inherits("QEventDispatcherGlib");
}

std::string PlasmaFilePath() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
  const std::string dir = configHome != nullptr && configHome[0] == '/'
                              ? std::string(configHome)
                              : QDir::homePath().toStdString() + "/.config";
  return dir + "/plasma-localerc";
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The locale that Plasma's file sets for numbers, or "" when it sets none. The file is in
// KDE's INI dialect: "[Group]" lines, "key=value" lines, "#" comments, and keys that may
// carry flags such as "[$i]". A file that cannot be read safely sets none.
std::string ReadPlasmaNumericLocale(const std::string& path) {
  const std::optional<std::string> content = ReadSettingsFile(path);
  if (!content) return {};
  std::istringstream file(*content);
  std::string line, numeric, lang;
  bool inFormats = false;
  while (std::getline(file, line)) {
    const std::string_view text = Trimmed(line);
    if (text.empty() || text[0] == '#') continue;
    if (text[0] == '[') {
      inFormats = text == "[Formats]";
      continue;
    }
    const auto equals = text.find('=');
    if (!inFormats || equals == std::string_view::npos) continue;
    std::string_view key = Trimmed(text.substr(0, equals));
    key = Trimmed(key.substr(0, key.find("[$")));
    const std::string_view value = Trimmed(text.substr(equals + 1));
    if (key == "LC_NUMERIC") numeric = value;
    if (key == "LANG") lang = value;
  }
  return numeric.empty() ? lang : numeric;
}

} // namespace

RegionalSettingsWatcher::RegionalSettingsWatcher(
    std::function<void(const std::string& localeName)> onChange, QObject* parent)
    : QObject(parent), onChange_(std::move(onChange)) {
  if (DesktopIsPlasma()) {
    WatchPlasmaFile();
  } else if (DesktopIsGnomeFamily() && EventLoopDispatchesGlib()) {
    gnome_ = GnomeRegionSetting::Connect([this] { Reread(); });
  }
  localeName_ = ReadLocaleName();
}

RegionalSettingsWatcher::~RegionalSettingsWatcher() = default;

std::string RegionalSettingsWatcher::LocaleName() const { return localeName_; }

void RegionalSettingsWatcher::WatchPlasmaFile() {
  plasmaFile_ = PlasmaFilePath();
  plasmaWatcher_ = new QFileSystemWatcher(this);
  plasmaSettle_ = new QTimer(this);
  plasmaSettle_->setSingleShot(true);
  plasmaSettle_->setInterval(PlasmaSettleMs);
  connect(plasmaSettle_, &QTimer::timeout, this, &RegionalSettingsWatcher::Reread);
  connect(plasmaWatcher_, &QFileSystemWatcher::fileChanged, this,
          &RegionalSettingsWatcher::OnPlasmaPathChanged);
  connect(plasmaWatcher_, &QFileSystemWatcher::directoryChanged, this,
          &RegionalSettingsWatcher::OnPlasmaPathChanged);
  const QString file = QString::fromStdString(plasmaFile_);
  const QString dir = QFileInfo(file).absolutePath();
  if (QFileInfo::exists(dir)) plasmaWatcher_->addPath(dir);
  if (QFileInfo::exists(file)) plasmaWatcher_->addPath(file);
}

void RegionalSettingsWatcher::OnPlasmaPathChanged() {
  // A file replaced by rename, or created, has lost or never had its own watch; and a watch
  // on a symbolic link is one on the file it pointed to then, which a replaced link (by a
  // file, or by a link to another file) no longer is. So the path is watched afresh.
  const QString file = QString::fromStdString(plasmaFile_);
  plasmaWatcher_->removePath(file);
  if (QFileInfo::exists(file)) plasmaWatcher_->addPath(file);
  plasmaSettle_->start();
}

std::string RegionalSettingsWatcher::ReadLocaleName() const {
  if (gnome_) return gnome_->Region();
  return plasmaWatcher_ != nullptr ? ReadPlasmaNumericLocale(plasmaFile_) : std::string();
}

void RegionalSettingsWatcher::Reread() {
  std::string name = ReadLocaleName();
  if (name == localeName_) return;
  localeName_ = std::move(name);
  RunGuarded([this] { onChange_(localeName_); });
}
