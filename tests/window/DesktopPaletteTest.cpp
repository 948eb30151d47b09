// The window in the desktop's colours: the palette made of them, and the form, its controls
// and its label following the application's palette when it changes while the window is up,
// and looking as before once the desktop asks for no colours again.

#include "platform/shell/DesktopPalette.h"

#include "platform/settings/DesktopColours.h"
#include "tests/window/WindowFixture.h"

#include <QApplication>
#include <QImage>

namespace {

// Every colour apart, so that a role taken from the wrong one shows.
constexpr DesktopColours Dark{{0x10, 0x11, 0x12}, {0xe0, 0xe1, 0xe2}, {0x20, 0x21, 0x22},
                              {0xd0, 0xd1, 0xd2}, {0x30, 0x31, 0x32}, {0xc0, 0xc1, 0xc2},
                              {0x40, 0x41, 0x42}, {0xb0, 0xb1, 0xb2}};

// The application's palette for one test, and Qt's own back afterwards. Qt tells the windows
// of a change through the event loop.
class ScopedApplicationPalette {
public:
  explicit ScopedApplicationPalette(const QPalette& palette) { Set(palette); }
  ~ScopedApplicationPalette() { Set(QPalette()); }
  ScopedApplicationPalette(const ScopedApplicationPalette&) = delete;
  ScopedApplicationPalette& operator=(const ScopedApplicationPalette&) = delete;

private:
  static void Set(const QPalette& palette) {
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
  }
};

using Window = WindowTest;

} // namespace

TEST(DesktopPalette, EveryRoleTakesItsDesktopColour) {
  const QPalette palette = PaletteOf(Dark);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    SCOPED_TRACE(group);
    EXPECT_EQ(palette.color(group, QPalette::Window).name(), "#101112");
    EXPECT_EQ(palette.color(group, QPalette::WindowText).name(), "#e0e1e2");
    EXPECT_EQ(palette.color(group, QPalette::Button).name(), "#202122");
    EXPECT_EQ(palette.color(group, QPalette::ButtonText).name(), "#d0d1d2");
    EXPECT_EQ(palette.color(group, QPalette::Base).name(), "#303132");
    EXPECT_EQ(palette.color(group, QPalette::Text).name(), "#c0c1c2");
    EXPECT_EQ(palette.color(group, QPalette::Highlight).name(), "#404142");
    EXPECT_EQ(palette.color(group, QPalette::HighlightedText).name(), "#b0b1b2");
  }
  // Disabled text halfway to its background: readable as such, never as bright as the rest.
  EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::WindowText).name(), "#78797a");
  EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText).name(), "#78797a");
  EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text).name(), "#78797a");
}

TEST_F(Window, FollowsTheApplicationsPaletteAndLooksAsBeforeWhenItGoesBack) {
  const QImage before = form_->grab().toImage();
  {
    const ScopedApplicationPalette dark(PaletteOf(Dark));
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      SCOPED_TRACE(group);
      // The form's colour is the button face, and the label fills its rectangle with it.
      EXPECT_EQ(form_->palette().color(group, QPalette::Window),
                form_->palette().color(group, QPalette::Button));
      EXPECT_EQ(form_->Label1->palette().color(group, QPalette::Window),
                PaletteOf(Dark).color(group, QPalette::Button));
    }
    EXPECT_EQ(form_->Label1->palette().color(QPalette::WindowText).name(), "#e0e1e2");
    EXPECT_EQ(form_->Edit1->palette().color(QPalette::Base).name(), "#303132");
    EXPECT_EQ(form_->Edit1->palette().color(QPalette::Text).name(), "#c0c1c2");
    // The selection stays hidden while the window is inactive, in the new colours.
    EXPECT_EQ(form_->Edit1->palette().color(QPalette::Inactive, QPalette::Highlight).name(),
              "#303132");
    EXPECT_EQ(form_->Button1->palette().color(QPalette::Button).name(), "#202122");
    EXPECT_EQ(form_->Button1->palette().color(QPalette::ButtonText).name(), "#d0d1d2");
    const QImage shown = form_->grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, 2).name(), "#202122") << "the form's background";
  }
  EXPECT_TRUE(form_->grab().toImage() == before);
}
