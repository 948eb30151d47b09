#pragma once
// Test locales that the machine need not have installed: each is compiled once per test
// process with localedef into a folder of the test's own and found through LOCPATH.

#include "tests/support/ScopedEnvironment.h"

#include <string>

// Compiles <name> ("de_DE.UTF-8", "fa_IR.UTF-8": source and codeset) if not done yet and
// points LOCPATH at the folder that holds it. Returns false when localedef fails.
bool EnsureCompiledLocale(const std::string& name);
