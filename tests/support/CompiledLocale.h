#pragma once
// Test locales that the machine need not have installed: each is compiled once per test
// process with localedef into a folder of the test's own and found through LOCPATH.

#include <string>

// Compiles <name> ("de_DE.UTF-8", "fa_IR.UTF-8": source and codeset) if not done yet and
// points LOCPATH at the folder that holds it. Returns false when localedef fails.
bool EnsureCompiledLocale(const std::string& name);

// While alive, the locale environment (LC_ALL, LC_NUMERIC, LANG) names the given locale;
// the previous values come back afterwards. An empty name unsets all three.
class ScopedLocaleEnvironment {
public:
  explicit ScopedLocaleEnvironment(const std::string& name);
  ~ScopedLocaleEnvironment();
  ScopedLocaleEnvironment(const ScopedLocaleEnvironment&) = delete;
  ScopedLocaleEnvironment& operator=(const ScopedLocaleEnvironment&) = delete;

private:
  struct Saved {
    const char* variable;
    bool set;
    std::string value;
  };
  Saved saved_[3];
};
