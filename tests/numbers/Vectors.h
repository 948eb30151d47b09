#pragma once
// Reads the test vector files in tests/data: tab-separated, one header line, with
// backslash escapes for tabs, line breaks and invisible characters.

#include "platform/core/SystemTypes.h"

#include <string>
#include <vector>

struct VectorRow {
  int line; // in the file, for failure messages
  std::vector<std::u16string> fields;
};

// All rows of tests/data/<name>, header skipped, fields unescaped.
std::vector<VectorRow> ReadVectors(const std::string& name);

// UTF-16 to UTF-8, for failure messages.
std::string Utf8(const std::u16string& text);
