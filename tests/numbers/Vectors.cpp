/*
 * Loads tab-separated test rows into UTF-16 fields and turns such text back into UTF-8. Each line
 * is cut at its raw tabs first and each piece unescaped afterwards, so a tab written as an escape
 * stays inside its field. A file that cannot be opened throws instead of giving an empty list.
 */
#include "tests/numbers/Vectors.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Above U+FFFF a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, giving 0xD83D and
// 0xDE00.
void AppendCodePoint(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += char16_t(c);
  } else {
    c -= 0x10000;
    out += char16_t(0xD800 + (c >> 10));
    out += char16_t(0xDC00 + (c & 0x3FF));
  }
}

// UTF-8 to UTF-16, expanding \\, \t, \n, \r, \uXXXX and \UXXXXXXXX.
std::u16string Unescape(const std::string& field) {
  std::u16string out;
  for (std::size_t i = 0; i < field.size();) {
    const auto byte = static_cast<unsigned char>(field[i]);
    // A backslash that ends the field escapes nothing and is copied as it is.
    if (byte == '\\' && i + 1 < field.size()) {
      const char kind = field[i + 1];
      if (kind == 'u' || kind == 'U') {
        const std::size_t digits = kind == 'u' ? 4 : 8;
        AppendCodePoint(out, char32_t(std::stoul(field.substr(i + 2, digits), nullptr, 16)));
        i += 2 + digits;
        continue;
      }
      // Any other character stands for itself, which is how a doubled backslash becomes one.
      out += kind == 't' ? u'\t' : kind == 'n' ? u'\n' : kind == 'r' ? u'\r' : char16_t(kind);
      i += 2;
      continue;
    }
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // The mask strips the length bits: E2 82 AC starts as 2 and ends as 0x20AC.
    char32_t c = length == 1 ? byte : byte & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k)
      c = c << 6 | (static_cast<unsigned char>(field[i + std::size_t(k)]) & 0x3F);
    AppendCodePoint(out, c);
    i += std::size_t(length);
  }
  return out;
}

} // namespace

std::vector<VectorRow> ReadVectors(const std::string& name) {
  std::ifstream file(std::string(TEST_DATA_DIR) + "/" + name);
  if (!file) throw std::runtime_error("cannot open test data " + name);
  std::vector<VectorRow> rows;
  std::string line;
  std::getline(file, line); // header
  // Blank lines count too, and give a row with one empty field.
  for (int number = 2; std::getline(file, line); ++number) {
    VectorRow row{number, {}};
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      row.fields.push_back(Unescape(line.substr(start, tab - start)));
    // The rest after the last tab is kept even when empty, so n tabs give n + 1 fields.
    row.fields.push_back(Unescape(line.substr(start)));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string Utf8(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // The increment consumes the pair's second unit, so the loop does not encode it again.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | c >> 6);
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | c >> 12);
      out += char(0x80 | (c >> 6 & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | c >> 18);
      out += char(0x80 | (c >> 12 & 0x3F));
      out += char(0x80 | (c >> 6 & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}
