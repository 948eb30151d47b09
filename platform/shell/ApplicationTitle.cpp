#include "platform/shell/ApplicationTitle.h"

#include <QString>

namespace {

constexpr String::size_type MaxPathLength = 255;

} // namespace

String ApplicationTitle(const String& programFile) {
  String name = programFile.substr(0, MaxPathLength);
  if (const auto slash = name.rfind(u'/'); slash != String::npos) name.erase(0, slash + 1);
  if (const auto dot = name.find(u'.'); dot != String::npos) name.erase(dot);
  if (name.empty()) return name;
  // QString knows the case mapping of every script, not only of ASCII.
  return name.substr(0, 1) + QString::fromStdU16String(name.substr(1)).toLower().toStdU16String();
}
