// Scaling at load: the form's font follows the screen's logical resolution and the controls
// follow the height of "0" in it. Qt's device-pixel scaling (QT_SCALE_FACTOR, QT_FONT_DPI on
// the offscreen platform) leaves the logical resolution at 96 and must not scale twice; the
// ctest entries window.scale* run the ScreenScaling tests under those settings.
#include "tests/window/WindowFixture.h"

#include "platform/controls/FormLoader.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <string>

namespace {

struct ScaledControl {
  const char* name;
  QRect geometry;
  int pixelSize;
};

// At 120 dpi the form's font is 14 pixels, in which "0" is 16 high (DejaVu Sans), so every
// edge goes through MulDiv(x, 16, 13). The large font: 16 px at 120 dpi is 10 points (9.6
// rounded), MulDiv(10, 16, 13) = 12 points = 20 pixels. Label1 then sizes itself: one space
// of the 20-pixel font is 6 x 24.
const ScaledControl At120Dpi[] = {
    {"Label1", {126, 226, 6, 24}, 20},   {"Edit1", {69, 20, 119, 26}, 14},
    {"Edit2", {69, 59, 119, 26}, 14},    {"Button1", {69, 108, 41, 41}, 20},
    {"Button2", {128, 108, 41, 41}, 20}, {"Button3", {69, 167, 41, 41}, 20},
    {"Button4", {128, 167, 41, 41}, 20}, {"Button5", {69, 226, 41, 41}, 14},
    {"Button6", {187, 138, 41, 40}, 14},
};

TEST(Scaling, At120DpiTheFontGrowsAndControlsRescaleByEdges) {
  ScopedCalculatorState state;
  TForm1 form(nullptr, FormLoader::ReadResource(QStringLiteral(":/TFORM1")), 120);
  EXPECT_EQ(form.PixelsPerInch(), 120);
  EXPECT_EQ(form.font().pixelSize(), 14);
  ASSERT_EQ(QFontMetrics(form.font()).height(), 16) << "the rows below assume DejaVu Sans";
  for (const ScaledControl& c : At120Dpi) {
    const auto* control = form.findChild<QWidget*>(QString::fromLatin1(c.name));
    SCOPED_TRACE(c.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), c.geometry);
    EXPECT_EQ(QFontInfo(control->font()).pixelSize(), c.pixelSize);
  }
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.frameGeometry().size(), QSize(212, 284)) << "the outer size never scales";
}

// The controls follow the text height by their edges, each scaled on its own (rounded half
// away from zero), not by their sizes: at the text heights 14, 18, 21 and 25, against the
// stored 13, a size scaled alone differs by a pixel (Edit2 at 101 dpi: its edges 48 and 69
// become 52 and 74, 22 high, where its 21 scaled alone gives 23); at 120 dpi's 16 the two agree.
struct EdgesAtTextHeight {
  int dpi;
  int textHeight;
  QRect edit1, edit2, button1, button6;
};
const EdgesAtTextHeight EdgesAt[] = {
    {101, 14, {60, 17, 105, 23}, {60, 52, 105, 22}, {60, 95, 36, 35}, {164, 121, 35, 35}},
    {127, 18, {78, 22, 134, 29}, {78, 66, 134, 30}, {78, 122, 45, 46}, {210, 155, 46, 46}},
    {153, 21, {90, 26, 157, 34}, {90, 78, 157, 33}, {90, 142, 54, 53}, {246, 181, 53, 53}},
    {179, 25, {108, 31, 186, 40}, {108, 92, 186, 41}, {108, 169, 63, 64}, {292, 215, 64, 64}},
};

TEST(Scaling, ControlsFollowTheTextHeightByTheirEdges) {
  ScopedCalculatorState state;
  for (const EdgesAtTextHeight& row : EdgesAt) {
    SCOPED_TRACE(std::to_string(row.dpi) + " dpi");
    TForm1 form(nullptr, FormLoader::ReadResource(QStringLiteral(":/TFORM1")), row.dpi);
    ASSERT_EQ(QFontMetrics(form.font()).height(), row.textHeight) << "the rows assume DejaVu Sans";
    EXPECT_EQ(form.Edit1->geometry(), row.edit1);
    EXPECT_EQ(form.Edit2->geometry(), row.edit2);
    EXPECT_EQ(form.Button1->geometry(), row.button1);
    EXPECT_EQ(form.Button6->geometry(), row.button6);
  }
}

using ScreenScaling = WindowTest;

// Whatever Qt's device-pixel ratio, the form is laid out in logical pixels as designed.
TEST_F(ScreenScaling, LogicalLayoutIsTheDesignedOne) {
  RecordProperty("devicePixelRatio", std::to_string(form_->devicePixelRatioF()));
  EXPECT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
  EXPECT_EQ(form_->PixelsPerInch(), 96);
  EXPECT_EQ(form_->font().pixelSize(), 11);
  EXPECT_EQ(form_->frameGeometry().size(), QSize(212, 284));
  EXPECT_EQ(form_->Edit1->geometry(), QRect(56, 16, 97, 21));
  EXPECT_EQ(form_->Button6->geometry(), QRect(152, 112, 33, 33));
  EXPECT_EQ(QFontInfo(form_->Button1->font()).pixelSize(), 16);
}

} // namespace
