// The desktop's colours read from GNOME's keys and from Plasma's kdeglobals, and the contrast
// of every text they give.

#include "platform/settings/DesktopColours.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Writes a colour as a row spells it, in lower case with two digits a component: {1, 2, 3} becomes
// "#010203".
std::string Hex(Rgb colour) {
  // Room for the '#', six digits and the closing zero, which holds for components up to 255.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

// What a test compares: the four pairs in hex, background then text.
std::string Shown(const std::optional<DesktopColours>& colours) {
  // The absence of colours becomes a word of its own, so a row can expect it with the same string
  // comparison as a set of colours.
  if (!colours) return "none";
  // The order is window, button, view, selection, and the expected strings below depend on it.
  // Comparing one string shows the whole set when a single colour is wrong.
  return Hex(colours->window) + "/" + Hex(colours->windowText) + " " + Hex(colours->button) + "/" +
         Hex(colours->buttonText) + " " + Hex(colours->view) + "/" + Hex(colours->viewText) + " " +
         Hex(colours->selection) + "/" + Hex(colours->selectionText);
}

// GTK 3's themes; the selection of both high-contrast ones is HighContrastInverse's.
constexpr const char* AdwaitaDark =
    "#353535/#eeeeec #353535/#eeeeec #2d2d2d/#ffffff #15539e/#ffffff";
// Background and text of the light high-contrast set. Its window, button and view differ from
// those of the inverse set, so a mix-up of the two shows in three pairs.
constexpr const char* HighContrast =
    "#fdfdfc/#272c2e #fdfdfc/#272c2e #ffffff/#000000 #0f3b71/#ffffff";
// Its view pair equals AdwaitaDark's; the window, button and selection tell the two sets apart.
constexpr const char* HighContrastInverse =
    "#303030/#f3f3f1 #303030/#f3f3f1 #2d2d2d/#ffffff #0f3b71/#ffffff";

// A pair of colours and the ratio expected for it, rounded to two decimal places.
struct ContrastCase {
  const char* name;
  Rgb a, b;
  double ratio;
};

// GoogleTest finds this by the row's namespace and prints the name. Without it the row would
// appear as raw bytes, pointer values included.
void PrintTo(const ContrastCase& row, std::ostream* out) { *out << row.name; }

// Carries the row alone; the tests need no state or set-up.
class Contrast : public testing::TestWithParam<ContrastCase> {};

// Published figures (WCAG 2's own examples and common checkers' results), to two places.
TEST_P(Contrast, IsWcagsRatio) {
  const ContrastCase& row = GetParam();
  // The tolerance is half of the last decimal place in the rows. Both orders are checked because
  // the ratio must not depend on which colour is the lighter one.
  EXPECT_NEAR(ContrastRatio(row.a, row.b), row.ratio, 0.005);
  EXPECT_NEAR(ContrastRatio(row.b, row.a), row.ratio, 0.005);
}

// Black on white is (1 + 0.05) / (0 + 0.05) = 21, the largest ratio, and a colour on itself gives
// 1, the smallest. Red and blue check the weights of single channels: blue's luminance is 0.0722,
// so on black it gives 0.1222 / 0.05 = 2.44. The two greys lie on either side of 4.5.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Contrast,
    testing::Values(ContrastCase{"black on white", {0, 0, 0}, {255, 255, 255}, 21.0},
                    ContrastCase{"a colour on itself", {53, 53, 53}, {53, 53, 53}, 1.0},
                    ContrastCase{"grey 777 on white", {0x77, 0x77, 0x77}, {255, 255, 255}, 4.48},
                    ContrastCase{"grey 767676 on white", {0x76, 0x76, 0x76}, {255, 255, 255}, 4.54},
                    ContrastCase{"pure red on white", {255, 0, 0}, {255, 255, 255}, 4.0},
                    ContrastCase{"pure blue on black", {0, 0, 255}, {0, 0, 0}, 2.44}),
    RowName());

// The values of the two GNOME keys and the high contrast switch, with the result in the form Shown
// gives, or "none".
struct GnomeCase {
  const char* name;
  const char* colorScheme;
  const char* gtkTheme;
  bool highContrast;
  const char* expected;
};

void PrintTo(const GnomeCase& row, std::ostream* out) { *out << row.name; }

class GnomeKeys : public testing::TestWithParam<GnomeCase> {};

TEST_P(GnomeKeys, GiveGtksColours) {
  const GnomeCase& row = GetParam();
  // Shown returns a std::string, so the comparison with the row's pointer is one of contents, not
  // of addresses.
  EXPECT_EQ(Shown(GnomeColours(row.colorScheme, row.gtkTheme, row.highContrast)), row.expected);
}

// High contrast, by switch or by theme name, wins over plain dark, and a dark style or a dark
// theme then selects the inverse set. A theme counts as dark by the ending of its name, whatever
// the case: "Yaru-Dark" does, "Darkroom" does not. A light desktop without high contrast gives no
// colours at all.
INSTANTIATE_TEST_SUITE_P(
    Keys, GnomeKeys,
    testing::Values(
        GnomeCase{"light", "default", "Adwaita", false, "none"},
        GnomeCase{"prefer light", "prefer-light", "Adwaita", false, "none"},
        GnomeCase{"no keys at all", "", "", false, "none"},
        GnomeCase{"dark style", "prefer-dark", "Adwaita", false, AdwaitaDark},
        GnomeCase{"dark theme", "default", "Adwaita-dark", false, AdwaitaDark},
        GnomeCase{"another theme's dark variant", "default", "Yaru-Dark", false, AdwaitaDark},
        GnomeCase{"a theme whose name only starts dark", "default", "Darkroom", false, "none"},
        GnomeCase{"high contrast switch", "default", "Adwaita", true, HighContrast},
        GnomeCase{"high contrast switch in dark style", "prefer-dark", "Adwaita", true,
                  HighContrastInverse},
        GnomeCase{"high contrast switch over a dark theme", "default", "Adwaita-dark", true,
                  HighContrastInverse},
        GnomeCase{"high contrast theme", "default", "HighContrast", false, HighContrast},
        GnomeCase{"inverse high contrast theme", "default", "HighContrastInverse", false,
                  HighContrastInverse}),
    RowName());

// The two choices that lead to a set of colours. Both false would be the light desktop, for which
// there is nothing to measure.
struct ReadabilityCase {
  const char* name;
  bool dark, highContrast;
};

void PrintTo(const ReadabilityCase& row, std::ostream* out) { *out << row.name; }

class GnomeReadability : public testing::TestWithParam<ReadabilityCase> {};

// Every text of the window on its background, the label's on the form's button face too.
TEST_P(GnomeReadability, EveryTextReachesItsContrast) {
  const ReadabilityCase& row = GetParam();
  // The theme stays Adwaita, so the style key and the switch alone decide which set is measured.
  const auto colours =
      GnomeColours(row.dark ? "prefer-dark" : "default", "Adwaita", row.highContrast);
  // Stops here when there are no colours, since reading through an empty optional below would be
  // undefined.
  ASSERT_TRUE(colours.has_value());
  // WCAG's thresholds for normal text: 7:1 for its enhanced level, asked of the high-contrast
  // sets, and 4.5:1 for its minimum, asked of the dark one.
  const double least = row.highContrast ? 7.0 : 4.5;
  EXPECT_GE(ContrastRatio(colours->windowText, colours->window), least);
  // The window's text has to be readable on two backgrounds, so changing the button's colour can
  // break this line while the button's own text still passes.
  EXPECT_GE(ContrastRatio(colours->windowText, colours->button), least);
  EXPECT_GE(ContrastRatio(colours->buttonText, colours->button), least);
  EXPECT_GE(ContrastRatio(colours->viewText, colours->view), least);
  EXPECT_GE(ContrastRatio(colours->selectionText, colours->selection), least);
}

// The rows measure AdwaitaDark, HighContrast and HighContrastInverse in turn. A light row without
// high contrast would fail at the has_value check.
INSTANTIATE_TEST_SUITE_P(Schemes, GnomeReadability,
                         testing::Values(ReadabilityCase{"dark", true, false},
                                         ReadabilityCase{"high contrast", false, true},
                                         ReadabilityCase{"high contrast dark", true, true}),
                         RowName());

// Breeze Dark of Debian 12's Plasma (5.27) as its colour settings write it into kdeglobals:
// the groups read here and two that are not.
constexpr const char* BreezeDark = "[ColorEffects:Disabled]\n"
                                   "Color=56,56,56\n"
                                   "[Colors:Button]\n"
                                   "BackgroundAlternate=30,87,116\n"
                                   "BackgroundNormal=49,54,59\n"
                                   "ForegroundNormal=252,252,252\n"
                                   "[Colors:Selection]\n"
                                   "BackgroundNormal=61,174,233\n"
                                   "ForegroundNormal=252,252,252\n"
                                   "[Colors:View]\n"
                                   "BackgroundNormal=27,30,32\n"
                                   "ForegroundNormal=252,252,252\n"
                                   "[Colors:Window]\n"
                                   "BackgroundNormal=42,46,50\n"
                                   "ForegroundNormal=252,252,252\n"
                                   "[General]\n"
                                   "ColorScheme=BreezeDark\n";

// A black window with white text, its colours everywhere: the button's are unreadable.
constexpr const char* Unreadable =
    "#000000/#ffffff #000000/#ffffff #000000/#ffffff #ffffff/#000000";

// The second field is the content of a kdeglobals file, not a path to one; the expected string has
// the form Shown gives.
struct PlasmaCase {
  const char* name;
  const char* kdeglobals;
  const char* expected;
};

void PrintTo(const PlasmaCase& row, std::ostream* out) { *out << row.name; }

class PlasmaScheme : public testing::TestWithParam<PlasmaCase> {};

TEST_P(PlasmaScheme, GivesTheSchemesColours) {
  // The text goes straight to the parser, so these cases need no file and no running desktop.
  EXPECT_EQ(Shown(PlasmaColours(GetParam().kdeglobals)), GetParam().expected);
}

// A group counts when both its colours can be read; otherwise button and view take the window's
// pair and the selection takes it swapped. In the row on missing groups the view's lone background
// 9,9,9 is dropped: the view is #010203/#c8c8c8 and the selection #c8c8c8/#010203. The swap uses
// the window's text as the file has it, before any correction: 116,116,116 becomes white as text
// but stays #747474 as the selection's background. A fourth component is accepted and leaves the
// colour as it is. Without readable window colours the result is "none", even if the button's are
// complete.
INSTANTIATE_TEST_SUITE_P(
    Files, PlasmaScheme,
    testing::Values(
        // The selection's text, 2.4:1 on its blue in Breeze Dark, is made readable.
        PlasmaCase{"breeze dark", BreezeDark,
                   "#2a2e32/#fcfcfc #31363b/#fcfcfc #1b1e20/#fcfcfc #3daee9/#000000"},
        // At the edge of 4.5:1: grey text on black at 4.49:1 (and black on that grey) is made
        // white, one step lighter at 4.56:1 it stays.
        PlasmaCase{"text a shade too dark",
                   "[Colors:Window]\nBackgroundNormal=0,0,0\nForegroundNormal=116,116,116\n",
                   "#000000/#ffffff #000000/#ffffff #000000/#ffffff #747474/#ffffff"},
        PlasmaCase{"text just light enough",
                   "[Colors:Window]\nBackgroundNormal=0,0,0\nForegroundNormal=117,117,117\n",
                   "#000000/#757575 #000000/#757575 #000000/#757575 #757575/#000000"},
        // A light scheme stays as Plasma has it, its pale selection too.
        PlasmaCase{"breeze light",
                   "[Colors:Window]\nBackgroundNormal=239,240,241\nForegroundNormal=35,38,41\n"
                   "[Colors:Button]\nBackgroundNormal=252,252,252\nForegroundNormal=35,38,41\n"
                   "[Colors:View]\nBackgroundNormal=255,255,255\nForegroundNormal=35,38,41\n"
                   "[Colors:Selection]\nBackgroundNormal=61,174,233\n"
                   "ForegroundNormal=255,255,255\n",
                   "#eff0f1/#232629 #fcfcfc/#232629 #ffffff/#232629 #3daee9/#ffffff"},
        PlasmaCase{
            "hex colours, an alpha, spaces",
            "[Colors:Window]\nBackgroundNormal = #101010\nForegroundNormal=250, 250, 250, 128\n",
            "#101010/#fafafa #101010/#fafafa #101010/#fafafa #fafafa/#101010"},
        PlasmaCase{"groups missing take the window's",
                   "[Colors:Window]\nBackgroundNormal=1,2,3\n"
                   "ForegroundNormal=200,200,200\n"
                   "[Colors:View]\nBackgroundNormal=9,9,9\n",
                   "#010203/#c8c8c8 #010203/#c8c8c8 #010203/#c8c8c8 #c8c8c8/#010203"},
        // Each unreadable colour makes its group count as missing.
        PlasmaCase{"a component over 255",
                   "[Colors:Window]\nBackgroundNormal=0,0,0\n"
                   "ForegroundNormal=255,255,255\n[Colors:Button]\n"
                   "BackgroundNormal=300,0,0\nForegroundNormal=9,9,9\n",
                   Unreadable},
        PlasmaCase{"two components",
                   "[Colors:Window]\nBackgroundNormal=0,0,0\n"
                   "ForegroundNormal=255,255,255\n[Colors:Button]\n"
                   "BackgroundNormal=1,2\nForegroundNormal=9,9,9\n",
                   Unreadable},
        PlasmaCase{"five components",
                   "[Colors:Window]\nBackgroundNormal=0,0,0\n"
                   "ForegroundNormal=255,255,255\n[Colors:Button]\n"
                   "BackgroundNormal=1,2,3,4,5\nForegroundNormal=9,9,9\n",
                   Unreadable},
        PlasmaCase{"letters",
                   "[Colors:Window]\nBackgroundNormal=0,0,0\n"
                   "ForegroundNormal=255,255,255\n[Colors:Button]\n"
                   "BackgroundNormal=a,b,c\nForegroundNormal=9,9,9\n",
                   Unreadable},
        PlasmaCase{"a short hex colour",
                   "[Colors:Window]\nBackgroundNormal=0,0,0\n"
                   "ForegroundNormal=255,255,255\n[Colors:Button]\n"
                   "BackgroundNormal=#12345\nForegroundNormal=9,9,9\n",
                   Unreadable},
        PlasmaCase{"an empty entry",
                   "[Colors:Window]\nBackgroundNormal=0,0,0\n"
                   "ForegroundNormal=255,255,255\n[Colors:Button]\n"
                   "BackgroundNormal=\nForegroundNormal=9,9,9\n",
                   Unreadable},
        PlasmaCase{"no window colours",
                   "[Colors:Button]\nBackgroundNormal=0,0,0\n"
                   "ForegroundNormal=255,255,255\n",
                   "none"},
        PlasmaCase{"a group of a similar name",
                   "[Colors:Window2]\nBackgroundNormal=0,0,0\n"
                   "ForegroundNormal=255,255,255\n",
                   "none"},
        PlasmaCase{"no colours at all", "[General]\nColorScheme=Breeze\n", "none"},
        PlasmaCase{"empty file", "", "none"}),
    RowName());

} // namespace
