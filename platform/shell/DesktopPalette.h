#pragma once
// The application's palette in the colours of the user's desktop (DesktopColours.h), set at
// start-up and again whenever the desktop's colours change while the program runs: every
// window, the forms, their controls and the error boxes take it from the application. Where
// the desktop asks for no colours of its own (a light desktop) the palette stays the one
// that Qt's style and platform theme give, untouched. The look of the controls stays the
// style's; only their colours change.

#include <QPalette>

#include <memory>
#include <optional>

class DesktopColoursWatcher;
struct DesktopColours;

// The whole palette, every role of every colour group, from the desktop's colours. Disabled
// text is halfway between the text and its background; the bevels' shades follow the
// button's face.
QPalette PaletteOf(const DesktopColours& colours);

class DesktopPalette {
public:
  // Create it after the QApplication, on the GUI thread.
  DesktopPalette();
  ~DesktopPalette();
  DesktopPalette(const DesktopPalette&) = delete;
  DesktopPalette& operator=(const DesktopPalette&) = delete;

private:
  void Apply(const std::optional<DesktopColours>& colours);

  std::unique_ptr<DesktopColoursWatcher> watcher_;
  bool applied_ = false;
};
