/*
 * Sets environment variables and restores them on destruction; an empty optional means "unset"
 * both when setting and when restoring, so a variable that did not exist disappears again.
 */
#include "tests/support/ScopedEnvironment.h"

#include <cstdlib>

namespace {

void Assign(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

} // namespace

ScopedVariable::ScopedVariable(const char* name, const std::optional<std::string>& value)
    : name_(name) {
  // Copied before Assign runs, because setenv may invalidate the pointer that getenv returned.
  if (const char* old = std::getenv(name)) saved_ = old;
  Assign(name_, value);
}

ScopedVariable::~ScopedVariable() { Assign(name_, saved_); }

std::optional<std::string> ScopedLocaleEnvironment::ValueFor(const std::string& name) {
  return name.empty() ? std::nullopt : std::optional<std::string>(name);
}

ScopedLocaleEnvironment::ScopedLocaleEnvironment(const std::string& name)
    : all_("LC_ALL", ValueFor(name)), numeric_("LC_NUMERIC", ValueFor(name)),
      lang_("LANG", ValueFor(name)) {}
