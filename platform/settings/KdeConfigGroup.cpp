/*
 * Consumes the text from the front, one line at a time, carrying a single flag from line to line:
 * whether the latest header named the wanted group. A group that occurs twice therefore has its
 * entries merged into one map.
 */
#include "platform/settings/KdeConfigGroup.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

std::map<std::string, std::string, std::less<>> ReadKdeConfigGroup(std::string_view text,
                                                                   std::string_view group) {
  std::map<std::string, std::string, std::less<>> entries;
  bool inGroup = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // For "Formats" the header must be exactly 9 characters long; any other line that starts
      // with "[" closes the group.
      inGroup = line.size() == group.size() + 2 && line.back() == ']' &&
                line.substr(1, group.size()) == group;
      continue;
    }
    const auto equals = line.find('=');
    if (!inGroup || equals == std::string_view::npos) continue;
    std::string_view key = Trimmed(line.substr(0, equals));
    // Without "[$", find gives npos and the whole key stays; "LANG[$i]" becomes "LANG".
    key = Trimmed(key.substr(0, key.find("[$")));
    entries.insert_or_assign(std::string(key), std::string(Trimmed(line.substr(equals + 1))));
  }
  return entries;
}
