// Reading the decimal separator from a locale, without touching the C library's global
// locale.

#include "platform/core/FormatSettings.h"

#include "tests/support/CompiledLocale.h"
#include "tests/support/ScopedDecimalSeparator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace {

TEST(ReadDecimalSeparator, TakesTheLocalesOneCharacter) {
  ASSERT_TRUE(EnsureCompiledLocale("de_DE.UTF-8"));
  ASSERT_TRUE(EnsureCompiledLocale("ps_AF.UTF-8"));
  ASSERT_TRUE(EnsureCompiledLocale("de_DE.ISO-8859-1"));
  const struct {
    const char* locale;
    Char separator;
  } cases[] = {
      {"C", u'.'},
      {"de_DE.UTF-8", u','},
      // No codeset: its UTF-8 form, which alone holds this separator (de_DE would not tell,
      // since its ISO-8859-1 form has ',' too).
      {"ps_AF", u'\u066B'},
      {"de_DE.ISO-8859-1", u','},
      {"ps_AF.UTF-8", u'\u066B'},
      {"xx_NOWHERE.UTF-8", u'.'}, // cannot be read
  };
  for (const auto& c : cases) EXPECT_EQ(ReadDecimalSeparator(c.locale), c.separator) << c.locale;
}

TEST(GetFormatSettings, ReadsTheEnvironmentAndLeavesTheGlobalLocale) {
  ASSERT_TRUE(EnsureCompiledLocale("de_DE.UTF-8"));
  // Neither locale's separator, so that each reading shows.
  const ScopedDecimalSeparator neither(u'#');
  const std::string before = std::setlocale(LC_ALL, nullptr);
  {
    const ScopedLocaleEnvironment german("de_DE.UTF-8");
    GetFormatSettings();
    EXPECT_EQ(DecimalSeparator, u',');
  }
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
  const ScopedLocaleEnvironment none("");
  GetFormatSettings();
  EXPECT_EQ(DecimalSeparator, u'.');
}

} // namespace
