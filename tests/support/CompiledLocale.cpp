#include "tests/support/CompiledLocale.h"

#include <cstdlib>
#include <filesystem>

// glibc's newlocale keeps the search list it builds from LOCPATH on every call; that is
// the C library's, not a leak of the program.
extern "C" const char* __lsan_default_suppressions() { return "leak:argz_add_sep\n"; }

bool EnsureCompiledLocale(const std::string& name) {
  setenv("LOCPATH", TEST_LOCALE_DIR, 1);
  return std::filesystem::exists(std::filesystem::path(TEST_LOCALE_DIR) / name / "LC_NUMERIC");
}
