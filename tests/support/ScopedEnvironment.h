#pragma once
// Environment variables set for one test and put back afterwards.

#include <optional>
#include <string>

// While alive, the variable holds value (std::nullopt: unset); the old state comes back.
class ScopedVariable {
public:
  ScopedVariable(const char* name, const std::optional<std::string>& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
  const char* name_;
  std::optional<std::string> saved_;
};

// While alive, the locale environment (LC_ALL, LC_NUMERIC, LANG) names the given locale;
// an empty name unsets all three.
class ScopedLocaleEnvironment {
public:
  explicit ScopedLocaleEnvironment(const std::string& name);

private:
  static std::optional<std::string> ValueFor(const std::string& name);

  ScopedVariable all_;
  ScopedVariable numeric_;
  ScopedVariable lang_;
};
