#pragma once
// The colours in which the user's desktop asks programs to draw their windows, as its own
// programs draw theirs: GNOME's dark style and its high contrast (in the colours of GTK's
// Adwaita-dark, HighContrast and HighContrastInverse themes, which GNOME's GTK programs
// take; selected text in high contrast as HighContrastInverse shows it, 11:1), and Plasma's
// colour scheme. A light desktop asks for nothing: a program keeps the
// look it has there. It reads no setting itself (DesktopColoursWatcher does) and applies no
// colour (the application shell does).

#include <cstdint>
#include <optional>
#include <string_view>

struct Rgb {
  std::uint8_t red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct DesktopColours {
  Rgb window, windowText;       // a window's background and its text (labels)
  Rgb button, buttonText;       // a push button's face and caption
  Rgb view, viewText;           // an entry field's background and text
  Rgb selection, selectionText; // selected text and its background
  friend bool operator==(const DesktopColours&, const DesktopColours&) = default;
};

// GNOME's colours from its keys: org.gnome.desktop.interface color-scheme ("default",
// "prefer-dark", "prefer-light") and gtk-theme, org.gnome.desktop.a11y.interface
// high-contrast. Dark is color-scheme "prefer-dark" or a GTK theme whose name ends in "-dark"
// (Adwaita-dark); high contrast is the switch or a HighContrast theme, dark or light as
// above (HighContrastInverse counts as dark). nullopt: a light desktop without high contrast.
std::optional<DesktopColours> GnomeColours(std::string_view colorScheme, std::string_view gtkTheme,
                                           bool highContrast);

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same luminance) to 21
// (black and white): text wants 4.5 or more, 7 or more for low vision.
double ContrastRatio(Rgb a, Rgb b);

// The colour scheme of Plasma's kdeglobals, given its text: groups [Colors:Window],
// [Colors:Button], [Colors:View] and [Colors:Selection], entries BackgroundNormal and
// ForegroundNormal, each "red,green,blue" (0-255, an alpha after them ignored) or "#rrggbb".
// A group or entry that is missing or unreadable takes the window's colours (a selection:
// the field's, inverted). In a dark scheme (the window's text lighter than its background) a
// text colour that reads worse than 4.5:1 on its background becomes white or black,
// whichever reads better (Breeze Dark's selection is 2.4:1); a light scheme stays as it is,
// as Qt shows it there already. nullopt when the window's own are missing: Plasma's default
// scheme stands.
std::optional<DesktopColours> PlasmaColours(std::string_view kdeglobals);
