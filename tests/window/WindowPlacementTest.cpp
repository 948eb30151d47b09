// Where the window opens: the placement rule as a table, then the real window on the
// screens that the registrations set up (scale factors, a small screen).

#include "platform/controls/WindowPlacement.h"

#include "tests/support/RowName.h"
#include "tests/window/WindowFixture.h"

#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// The calculator's stored frame: 269, 145, 212 by 284.
const QRect Stored(269, 145, 212, 284);

struct PlacementCase {
  const char* name;
  QRect outer;
  QList<QRect> available;
  QPoint expected;
};

void PrintTo(const PlacementCase& row, std::ostream* out) { *out << row.name; }

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, KeepsTheWholeWindowOnItsScreen) {
  EXPECT_EQ(PlacedTopLeft(GetParam().outer, GetParam().available), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    testing::Values(
        PlacementCase{"FitsAsStored", Stored, {{0, 0, 1024, 768}}, {269, 145}},
        PlacementCase{
            "FitsExactlyAtTheEdges", {812, 484, 212, 284}, {{0, 0, 1024, 768}}, {812, 484}},
        PlacementCase{
            "PastTheRightAndBottomEdges", {900, 600, 212, 284}, {{0, 0, 1024, 768}}, {812, 484}},
        PlacementCase{"AboveAndLeftOfTheScreen", {-50, -20, 212, 284}, {{0, 0, 1024, 768}}, {0, 0}},
        // 320 by 240: wide enough, not high enough.
        PlacementCase{"SmallScreen", Stored, {{0, 0, 320, 240}}, {108, 0}},
        PlacementCase{"SmallerThanTheWindowBothWays", Stored, {{0, 0, 200, 150}}, {0, 0}},
        // 1024 by 768 device pixels at a scale factor of 4 are 256 by 192 logical ones.
        PlacementCase{"ScaleFactor4On1024x768", Stored, {{0, 0, 256, 192}}, {44, 0}},
        // 1920 by 1080 at 2: 960 by 540, and the stored place fits.
        PlacementCase{"ScaleFactor2On1920x1080", Stored, {{0, 0, 960, 540}}, {269, 145}},
        PlacementCase{"PanelAtTheTop", {269, 10, 212, 284}, {{0, 32, 1024, 736}}, {269, 32}},
        PlacementCase{"PanelOnTheLeftOfASmallScreen", Stored, {{48, 0, 272, 240}}, {108, 0}},
        PlacementCase{"OnTheSecondScreen",
                      {2000, 100, 212, 284},
                      {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
                      {2000, 100}},
        // Most of it on the first screen: it moves onto that one.
        PlacementCase{"AcrossTwoScreens",
                      {1800, 100, 212, 284},
                      {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
                      {1708, 100}},
        // 106 pixels of it on each of two screens: the first screen listed takes it.
        PlacementCase{"EqualPartsOnTwoScreensFirstWins",
                      {894, 100, 212, 284},
                      {{0, 0, 1000, 800}, {1000, 0, 1000, 800}},
                      {788, 100}},
        PlacementCase{"EqualPartsOnTwoScreensListedTheOtherWay",
                      {894, 100, 212, 284},
                      {{1000, 0, 1000, 800}, {0, 0, 1000, 800}},
                      {1000, 100}},
        PlacementCase{"OffEveryScreenNearestWins",
                      {3000, 50, 212, 284},
                      {{0, 0, 1024, 768}, {1024, 0, 800, 600}},
                      {1612, 50}},
        // In the gap between two screens, 94 pixels from each.
        PlacementCase{"EquallyNearTwoScreensFirstWins",
                      {1094, 100, 212, 284},
                      {{0, 0, 1000, 800}, {1400, 0, 1000, 800}},
                      {788, 100}},
        PlacementCase{"EquallyNearTwoScreensListedTheOtherWay",
                      {1094, 100, 212, 284},
                      {{1400, 0, 1000, 800}, {0, 0, 1000, 800}},
                      {1400, 100}},
        PlacementCase{"ScreenLeftOfThePrimary",
                      {-150, 145, 212, 284},
                      {{0, 0, 1024, 768}, {-1280, 0, 1280, 1024}},
                      {-212, 145}},
        // A stored place on the primary screen stays, a smaller second screen beside it.
        PlacementCase{"SecondScreenSmallAndScaled",
                      Stored,
                      {{0, 0, 1920, 1080}, {1920, 0, 256, 192}},
                      {269, 145}},
        PlacementCase{"NoScreen", Stored, {}, {269, 145}}),
    RowName());

using OnScreen = WindowTest;

// The screens the registrations give the tests, by their logical size, and where the frame
// of the window must be on each.
struct ScreenCase {
  QSize screen;
  QPoint topLeft;
};

constexpr ScreenCase Screens[] = {
    {{800, 800}, {269, 145}}, // the offscreen default, QT_FONT_DPI=120 too
    {{640, 640}, {269, 145}}, // QT_SCALE_FACTOR=1.25
    {{400, 400}, {188, 116}}, // QT_SCALE_FACTOR=2: moved in, both ways
    {{200, 200}, {0, 0}},     // QT_SCALE_FACTOR=4: larger than the screen both ways
    {{320, 240}, {108, 0}},   // the small screen: wide enough, not high enough
};

TEST_F(OnScreen, TheWindowOpensWhereItFitsWhole) {
  const QRect available = form_->screen()->availableGeometry();
  RecordProperty("screen", QDebug::toString(available).toStdString());
  const auto row = std::find_if(std::begin(Screens), std::end(Screens),
                                [&](const ScreenCase& c) { return c.screen == available.size(); });
  ASSERT_NE(row, std::end(Screens))
      << "no expectation for the screen " << QDebug::toString(available).toStdString();
  EXPECT_EQ(form_->frameGeometry().topLeft(), row->topLeft);
  EXPECT_EQ(form_->frameGeometry().size(), Stored.size());
}

} // namespace
