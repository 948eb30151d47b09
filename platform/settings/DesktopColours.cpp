/*
 * Turns the text of desktop settings into one palette of background and text colours, keeping no
 * state between calls. GnomeColours picks one of three fixed palettes or none. PlasmaColours
 * parses four groups of kdeglobals through ReadPair, ReadColour and ReadComponent, fills gaps from
 * pairs already read, and in a dark scheme passes the text colours through KeepReadable, which
 * relies on ContrastRatio.
 */
#include "platform/settings/DesktopColours.h"

#include "platform/settings/KdeConfigGroup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr Rgb White{0xff, 0xff, 0xff};
constexpr Rgb Black{0x00, 0x00, 0x00};

// GTK 3's themes, as their style sheets define them, in the order of DesktopColours:
// theme_bg_color and theme_fg_color; a button's face (its gradient's upper colour) and
// caption; theme_base_color and theme_text_color; theme_selected_bg_color and
// theme_selected_fg_color.
constexpr DesktopColours AdwaitaDark{{0x35, 0x35, 0x35}, {0xee, 0xee, 0xec},
                                     {0x35, 0x35, 0x35}, {0xee, 0xee, 0xec},
                                     {0x2d, 0x2d, 0x2d}, White,
                                     {0x15, 0x53, 0x9e}, White};
// The selection is HighContrastInverse's: HighContrast's own, #1b6acb, gives white text only
// 5.3:1.
constexpr DesktopColours HighContrast{{0xfd, 0xfd, 0xfc},
                                      {0x27, 0x2c, 0x2e},
                                      {0xfd, 0xfd, 0xfc},
                                      {0x27, 0x2c, 0x2e},
                                      White,
                                      Black,
                                      {0x0f, 0x3b, 0x71},
                                      White};
constexpr DesktopColours HighContrastInverse{{0x30, 0x30, 0x30}, {0xf3, 0xf3, 0xf1},
                                             {0x30, 0x30, 0x30}, {0xf3, 0xf3, 0xf1},
                                             {0x2d, 0x2d, 0x2d}, White,
                                             {0x0f, 0x3b, 0x71}, White};

// Only text is lowered, so end must be given in lower case: "Adwaita-Dark" matches "-dark", but
// nothing could match "-Dark".
bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  text.remove_prefix(text.size() - end.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
    if (c != end[i]) return false;
  }
  return true;
}

std::optional<std::uint8_t> ReadComponent(std::string_view text, int base) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  unsigned value = 0;
  // The number must fill the whole trimmed text: "12x" stops early and fails, "256" parses but
  // exceeds the range, and a minus sign is refused because value is unsigned.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 255)
    return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

// KConfig's two ways of writing a colour: "r,g,b" or "r,g,b,a" in decimal, or "#rrggbb".
std::optional<Rgb> ReadColour(std::string_view text) {
  // A shorter form such as "#fff" falls through to the decimal branch and fails there, as '#' is
  // no digit.
  if (text.size() == 7 && text[0] == '#') {
    const auto r = ReadComponent(text.substr(1, 2), 16);
    const auto g = ReadComponent(text.substr(3, 2), 16);
    const auto b = ReadComponent(text.substr(5, 2), 16);
    if (r && g && b) return Rgb{*r, *g, *b};
    return std::nullopt;
  }
  std::optional<std::uint8_t> parts[4];
  std::size_t count = 0;
  for (;;) {
    const std::size_t comma = text.find(',');
    // Checked before the write, so that the fifth part of "1,2,3,4,5" ends the parse instead of
    // running past the array.
    if (count == 4) return std::nullopt;
    parts[count++] = ReadComponent(text.substr(0, comma), 10);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // The alpha is dropped but must still be readable: "1,2,3," has an empty fourth part and is
  // refused.
  if ((count != 3 && count != 4) || !parts[0] || !parts[1] || !parts[2] ||
      (count == 4 && !parts[3]))
    return std::nullopt;
  return Rgb{*parts[0], *parts[1], *parts[2]};
}

struct ColourPair {
  Rgb background, foreground;
};

// Both colours or neither: with one entry missing the caller replaces the whole pair, so a group's
// text never lands on another group's background.
std::optional<ColourPair> ReadPair(std::string_view kdeglobals, std::string_view group) {
  const auto entries = ReadKdeConfigGroup(kdeglobals, group);
  const auto colour = [&](std::string_view key) -> std::optional<Rgb> {
    const auto entry = entries.find(key);
    return entry != entries.end() ? ReadColour(entry->second) : std::nullopt;
  };
  const std::optional<Rgb> background = colour("BackgroundNormal");
  const std::optional<Rgb> foreground = colour("ForegroundNormal");
  if (!background || !foreground) return std::nullopt;
  return ColourPair{*background, *foreground};
}

// A dark scheme's text on background at no less than the contrast that text wants.
constexpr double DarkTextContrast = 4.5;

// Undoes the sRGB curve for each component, then weighs them; the weights add up to 1, so black
// gives 0 and white 1.
double RelativeLuminance(Rgb colour) {
  const auto linear = [](std::uint8_t component) {
    const double value = component / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

// Text #777777 on #353535 has luminances of about 0.185 and 0.036, a ratio of 2.7, so it becomes
// white at 12.3. The replacement always reaches the limit: the ratios of white and black to one
// background multiply to 21, so the better is at least 4.58.
void KeepReadable(Rgb background, Rgb& text) {
  if (ContrastRatio(text, background) >= DarkTextContrast) return;
  text = ContrastRatio(White, background) >= ContrastRatio(Black, background) ? White : Black;
}

} // namespace

double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter, and the 0.05
  // keeps black from dividing by zero.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<DesktopColours> GnomeColours(std::string_view colorScheme, std::string_view gtkTheme,
                                           bool highContrast) {
  const bool dark = colorScheme == "prefer-dark" || EndsWithIgnoringAsciiCase(gtkTheme, "-dark") ||
                    gtkTheme == "HighContrastInverse";
  // Tested before plain dark, since high contrast has a dark palette of its own: with
  // "prefer-dark" and the switch on, the result is HighContrastInverse, not AdwaitaDark.
  if (highContrast || gtkTheme == "HighContrast" || gtkTheme == "HighContrastInverse")
    return dark ? HighContrastInverse : HighContrast;
  if (dark) return AdwaitaDark;
  return std::nullopt;
}

std::optional<DesktopColours> PlasmaColours(std::string_view kdeglobals) {
  const std::optional<ColourPair> window = ReadPair(kdeglobals, "Colors:Window");
  if (!window) return std::nullopt;
  const ColourPair button = ReadPair(kdeglobals, "Colors:Button").value_or(*window);
  // Must come before the selection, whose fallback inverts this pair, itself possibly the
  // window's.
  const ColourPair view = ReadPair(kdeglobals, "Colors:View").value_or(*window);
  // Selected text in the window's colours would not show; inverted, it always does.
  const ColourPair selection = ReadPair(kdeglobals, "Colors:Selection")
                                   .value_or(ColourPair{view.foreground, view.background});
  DesktopColours colours{window->background,   window->foreground,  button.background,
                         button.foreground,    view.background,     view.foreground,
                         selection.background, selection.foreground};
  // Equal luminances count as light, and a light scheme skips every correction below.
  if (RelativeLuminance(colours.windowText) > RelativeLuminance(colours.window)) {
    KeepReadable(colours.window, colours.windowText);
    // A form in the button-face colour shows its labels' text on the button's face.
    KeepReadable(colours.button, colours.windowText);
    KeepReadable(colours.button, colours.buttonText);
    KeepReadable(colours.view, colours.viewText);
    KeepReadable(colours.selection, colours.selectionText);
  }
  return colours;
}
