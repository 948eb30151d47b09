/*
 * Makes a test name in one pass, with a flag that marks where the next capital goes.
 */
#include "tests/support/RowName.h"

#include <cctype>

std::string RowIdentifier(std::string_view name) {
  std::string identifier;
  bool wordStart = true;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) == 0 || byte >= 0x80) {
      // Only a space starts a word: "don't" gives "Dont".
      wordStart = wordStart || c == ' ';
      continue;
    }
    identifier += wordStart ? static_cast<char>(std::toupper(byte)) : c;
    wordStart = false;
  }
  return identifier;
}
