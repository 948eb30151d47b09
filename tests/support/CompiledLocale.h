#pragma once
// Test locales that the machine need not have installed. The build compiles each one that
// TEST_LOCALES in tests/support/CMakeLists.txt lists with localedef, once, into the build
// tree (never /tmp); a test finds them through LOCPATH. A locale a test needs is one more
// entry in that list.

#include "tests/support/ScopedEnvironment.h"

#include <string>

// Points LOCPATH at the build's compiled locales and returns whether <name> ("de_DE.UTF-8",
// "de_DE.ISO-8859-1": source and codeset) is among them.
bool EnsureCompiledLocale(const std::string& name);
