/*
 * Turns a handful of desktop colours into a full palette and keeps the application on it. The
 * watcher calls Apply() with the colours, or with nothing when there are none to apply, and the
 * constructor runs the same path once for the state at start-up. The flag applied_ remembers
 * whether a palette set here is in force.
 */
#include "platform/shell/DesktopPalette.h"

#include "platform/settings/DesktopColoursWatcher.h"

#include <QApplication>
#include <QColor>

namespace {

QColor ColourOf(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Each channel is averaged on its own with integer division: 0 and 255 give 127. Alpha is not
// carried over; the result is opaque.
QColor Halfway(const QColor& a, const QColor& b) {
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

} // namespace

QPalette PaletteOf(const DesktopColours& colours) {
  const QColor window = ColourOf(colours.window);
  const QColor windowText = ColourOf(colours.windowText);
  const QColor button = ColourOf(colours.button);
  const QColor buttonText = ColourOf(colours.buttonText);
  const QColor view = ColourOf(colours.view);
  const QColor viewText = ColourOf(colours.viewText);
  const QColor selection = ColourOf(colours.selection);
  const QColor selectionText = ColourOf(colours.selectionText);

  // Window text, button, light, dark, mid, text, bright text, base, window: every group.
  QPalette palette(windowText, button, button.lighter(150), button.darker(200), button.darker(150),
                   viewText, viewText, view, window);
  // setColor without a group writes the role in all groups, so the Disabled lines have to come
  // after these or they would be overwritten.
  palette.setColor(QPalette::Midlight, button.lighter(125));
  palette.setColor(QPalette::Shadow, button.darker(300));
  palette.setColor(QPalette::ButtonText, buttonText);
  palette.setColor(QPalette::AlternateBase, view);
  palette.setColor(QPalette::Highlight, selection);
  palette.setColor(QPalette::HighlightedText, selectionText);
  palette.setColor(QPalette::ToolTipBase, window);
  palette.setColor(QPalette::ToolTipText, windowText);
  palette.setColor(QPalette::PlaceholderText, Halfway(viewText, view));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, Halfway(windowText, window));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, Halfway(buttonText, button));
  palette.setColor(QPalette::Disabled, QPalette::Text, Halfway(viewText, view));
  palette.setColor(QPalette::Disabled, QPalette::Base, window);
  palette.setColor(QPalette::Disabled, QPalette::Highlight, Halfway(selection, window));
  return palette;
}

DesktopPalette::DesktopPalette()
    : watcher_(std::make_unique<DesktopColoursWatcher>(
          [this](const std::optional<DesktopColours>& colours) { Apply(colours); })) {
  Apply(watcher_->Current());
}

// DesktopColoursWatcher is complete here, which unique_ptr needs to delete it.
DesktopPalette::~DesktopPalette() = default;

void DesktopPalette::Apply(const std::optional<DesktopColours>& colours) {
  if (colours) {
    QApplication::setPalette(PaletteOf(*colours));
    // Without this flag, a desktop that asks for no colours would still have the application's
    // palette reset at start-up.
    applied_ = true;
  } else if (applied_) {
    // A palette that sets nothing gives the style's and the platform theme's own back.
    QApplication::setPalette(QPalette());
    applied_ = false;
  }
}
