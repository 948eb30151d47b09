/*
 * Opens a locale object by name, asks it for its codeset and radix text, and decodes that text
 * into one character. A failure at any step ends in u'.', so callers receive no error. Only
 * GetFormatSettings writes the result to the global.
 */
#include "platform/core/FormatSettings.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

Char DecimalSeparator = u'.';

namespace {

// The one code point of a UTF-8 text, or 0 when the text is not exactly one character
// of the Basic Multilingual Plane.
char32_t SingleUtf8Character(const char* text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const std::size_t length = std::strlen(text);
  if (length == 1 && bytes[0] < 0x80) return bytes[0];
  // D9 AB gives 0x19 << 6 | 0x2B, which is 0x66B.
  if (length == 2 && (bytes[0] & 0xE0) == 0xC0 && (bytes[1] & 0xC0) == 0x80)
    return char32_t((bytes[0] & 0x1Fu) << 6 | (bytes[1] & 0x3Fu));
  if (length == 3 && (bytes[0] & 0xF0) == 0xE0 && (bytes[1] & 0xC0) == 0x80 &&
      (bytes[2] & 0xC0) == 0x80) {
    const char32_t c = (bytes[0] & 0x0Fu) << 12 | (bytes[1] & 0x3Fu) << 6 | (bytes[2] & 0x3Fu);
    // Refuses overlong forms and surrogates, which are no characters of their own.
    return c >= 0x800 && (c < 0xD800 || c > 0xDFFF) ? c : 0;
  }
  return 0;
}

Char SeparatorOf(locale_t locale) {
  const char* codeset = nl_langinfo_l(CODESET, locale);
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  const bool utf8 = std::strcmp(codeset, "UTF-8") == 0;
  // Other codesets: only an ASCII separator reads the same in every one of them.
  const char32_t c = utf8 ? SingleUtf8Character(radix)
                          : (std::strlen(radix) == 1 && static_cast<unsigned char>(radix[0]) < 0x80
                                 ? char32_t(radix[0])
                                 : 0);
  return c == 0 ? u'.' : static_cast<Char>(c);
}

// The caller must free the result, which is null when both attempts fail. LC_CTYPE is opened too
// because CODESET is read from it, while RADIXCHAR comes from LC_NUMERIC.
locale_t OpenNumericLocale(const std::string& name) {
  const int categories = LC_NUMERIC_MASK | LC_CTYPE_MASK;
  if (locale_t locale = newlocale(categories, name.c_str(), nullptr)) return locale;
  if (!name.empty() && name.find('.') == std::string::npos) {
    const auto at = name.find('@');
    // The codeset belongs before the modifier: sr_RS@latin becomes sr_RS.UTF-8@latin.
    const std::string utf8 =
        name.substr(0, at) + ".UTF-8" + (at == std::string::npos ? std::string() : name.substr(at));
    return newlocale(categories, utf8.c_str(), nullptr);
  }
  return nullptr;
}

} // namespace

Char ReadDecimalSeparator(const std::string& localeName) {
  locale_t locale = OpenNumericLocale(localeName);
  if (locale == nullptr) return u'.';
  const Char separator = SeparatorOf(locale);
  // Safe only after SeparatorOf, whose radix text belongs to the locale.
  freelocale(locale);
  return separator;
}

void GetFormatSettings(const std::string& localeName) {
  DecimalSeparator = ReadDecimalSeparator(localeName);
}
