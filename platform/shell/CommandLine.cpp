/*
 * Scans the arguments from left to right, and the first one that needs an answer decides: the help
 * or version text gives 0, an unknown option 2. Known Qt options are stepped over, together with
 * their separate values, and stay in the untouched argv for Qt to read. Nothing is written when
 * the scan reaches the end or a "--".
 */
#include "platform/shell/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Qt's options, without their leading "-" (Qt takes "--name" as "-name" too): those that
// take the next argument as their value, those that stand alone, and those that carry their
// value after "=".
constexpr std::array<std::string_view, 16> QtOptionsWithValue = {"platform",
                                                                 "platformpluginpath",
                                                                 "platformtheme",
                                                                 "plugin",
                                                                 "qwindowgeometry",
                                                                 "geometry",
                                                                 "qwindowtitle",
                                                                 "title",
                                                                 "qwindowicon",
                                                                 "icon",
                                                                 "session",
                                                                 "style",
                                                                 "stylesheet",
                                                                 "display",
                                                                 "name",
                                                                 "visual"};
constexpr std::array<std::string_view, 6> QtFlags = {"reverse", "widgetcount", "sync",
                                                     "nograb",  "dograb",      "testability"};
// Matched as prefixes, with the "=" included, so "-style=fusion" passes while "-stylefoo" is
// unknown.
constexpr std::array<std::string_view, 3> QtOptionsWithJoinedValue = {
    "style=", "stylesheet=", "qmljsdebugger="};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

template <std::size_t N>
bool StartsWithOneOf(const std::array<std::string_view, N>& prefixes, std::string_view name) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [name](std::string_view prefix) { return name.starts_with(prefix); });
}

} // namespace

std::string ProgramName(int argc, const char* const* argv, const ProgramIdentity& program) {
  const std::string path = argc > 0 && argv[0] != nullptr ? argv[0] : std::string(program.name);
  // With no "/", rfind gives npos and npos + 1 wraps to 0, so the whole name is kept; "/opt/calc"
  // gives "calc".
  return path.substr(path.rfind('/') + 1);
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv,
                                     const ProgramIdentity& program, std::ostream& out,
                                     std::ostream& errors) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") break;
    // An empty argument or a lone "-" is no option; the size test also keeps argument[0] within
    // bounds.
    if (argument.size() < 2 || argument[0] != '-') continue;
    // Only the form with two dashes matches here: "-help" goes on to the Qt lists and ends as
    // unknown.
    if (argument == "--help") {
      out << program.help;
      return 0;
    }
    if (argument == "--version") {
      out << program.name << ' ' << program.version << '\n';
      return 0;
    }
    const std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
    if (Contains(QtOptionsWithValue, name)) {
      // Skips the value, so the second part of "-title --help" is not taken as a request for help.
      // When the option is the last argument, i passes argc and the loop simply ends.
      ++i;
    } else if (!Contains(QtFlags, name) && !StartsWithOneOf(QtOptionsWithJoinedValue, name)) {
      const std::string self = ProgramName(argc, argv, program);
      errors << self << ": unknown option '" << argument << "'; '" << self
             << " --help' lists the options\n";
      return 2;
    }
  }
  return std::nullopt;
}
