#include "tests/support/CompiledLocale.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace {

const std::filesystem::path& LocaleFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() /
                ("calculator-test-locales-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

} // namespace

// glibc's newlocale keeps the search list it builds from LOCPATH on every call; that is
// the C library's, not a leak of the program.
extern "C" const char* __lsan_default_suppressions() { return "leak:argz_add_sep\n"; }

bool EnsureCompiledLocale(const std::string& name) {
  static std::set<std::string> compiled;
  setenv("LOCPATH", LocaleFolder().c_str(), 1);
  if (compiled.count(name) != 0) return true;
  const auto dot = name.find('.');
  const std::string source = name.substr(0, dot);
  const std::string charmap = dot == std::string::npos ? "UTF-8" : name.substr(dot + 1);
  const std::string command = "localedef --no-archive -c -i " + source + " -f " + charmap + " '" +
                              (LocaleFolder() / name).string() + "' >/dev/null 2>&1";
  // localedef exits 1 for warnings alone; the folder is what counts.
  static_cast<void>(std::system(command.c_str()));
  if (!std::filesystem::exists(LocaleFolder() / name / "LC_NUMERIC")) return false;
  compiled.insert(name);
  return true;
}
