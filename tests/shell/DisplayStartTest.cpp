// The display start's line for a missing display, and what becomes of Qt's other messages
// while Qt's GUI starts. The line as the process prints it is StartupProcessTest's.

#include "platform/shell/DisplayStart.h"

#include "tests/support/RowName.h"

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct LineCase {
  const char* name;
  const char* platform; // QT_QPA_PLATFORM; nullptr: unset
  const char* display;  // DISPLAY
  const char* waylandDisplay;
  const char* missing; // what the line names after "calc: cannot open the display: "
};

void PrintTo(const LineCase& row, std::ostream* out) { *out << row.name; }

class NoDisplayLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(NoDisplayLineTest, NamesWhatIsMissingForEachPlatformAsked) {
  const LineCase& row = GetParam();
  EXPECT_EQ(NoDisplayLine("calc", row.platform, row.display, row.waylandDisplay),
            std::string("calc: cannot open the display: ") + row.missing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplayLineTest,
    testing::Values(
        LineCase{"NothingAskedNothingSet", nullptr, nullptr, nullptr,
                 "no X server (DISPLAY is not set) and no Wayland compositor (WAYLAND_DISPLAY "
                 "is not set)"},
        LineCase{"EmptyPlatformAsksForBoth", "", ":5", "wayland-1",
                 "no X server at DISPLAY=:5 and no Wayland compositor at "
                 "WAYLAND_DISPLAY=wayland-1"},
        // An empty variable is no display either.
        LineCase{"EmptyDisplay", "xcb", "", "wayland-1", "no X server (DISPLAY is not set)"},
        LineCase{"EmptyWaylandDisplay", "wayland", ":5", "",
                 "no Wayland compositor (WAYLAND_DISPLAY is not set)"},
        // Every Wayland plugin of Qt's needs the compositor: wayland, wayland-egl, ...
        LineCase{"WaylandEgl", "wayland-egl", ":5", "wayland-1",
                 "no Wayland compositor at WAYLAND_DISPLAY=wayland-1"},
        LineCase{"InTheOrderAsked", "wayland;xcb", ":5", "wayland-1",
                 "no Wayland compositor at WAYLAND_DISPLAY=wayland-1 and no X server at "
                 "DISPLAY=:5"},
        LineCase{"TwoWaylandPluginsNameTheCompositorOnce", "wayland-egl;wayland", nullptr, nullptr,
                 "no Wayland compositor (WAYLAND_DISPLAY is not set)"},
        LineCase{"PluginOptionsAndEmptyEntries", "xcb:nograb;;", ":5", nullptr,
                 "no X server at DISPLAY=:5"},
        LineCase{"AnotherPlatform", "vnc;xwayland", ":5", "wayland-1",
                 "the platform \"vnc\" did not start and the platform \"xwayland\" did not "
                 "start"}),
    RowName());

struct Message {
  QtMsgType type;
  std::string category;
  std::string text;
  bool operator==(const Message&) const = default;
};

void PrintTo(const Message& message, std::ostream* out) {
  *out << "{" << message.type << ", " << message.category << ", " << message.text << "}";
}

std::vector<Message> recorded;

void Record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  recorded.push_back({type, context.category ? context.category : "", text.toStdString()});
}

Q_LOGGING_CATEGORY(TestCategory, "calculator.test")

// Qt's messages while its GUI starts (about the runtime folder, a plugin, the session) still
// reach whoever handled messages before, in the order sent, once the start is over.
TEST(DisplayStartTest, HoldsQtsMessagesAndPassesThemOnInOrder) {
  recorded.clear();
  const QtMessageHandler before = qInstallMessageHandler(Record);
  {
    const DisplayStart start("calc");
    qWarning("first");
    qCInfo(TestCategory, "second");
    qCritical("third");
    qCDebug(TestCategory, "fourth");
    EXPECT_TRUE(recorded.empty()) << "passed on while Qt starts";
  }
  qWarning("after");
  qInstallMessageHandler(before);
  EXPECT_EQ(recorded, (std::vector<Message>{{QtWarningMsg, "default", "first"},
                                            {QtInfoMsg, "calculator.test", "second"},
                                            {QtCriticalMsg, "default", "third"},
                                            {QtDebugMsg, "calculator.test", "fourth"},
                                            {QtWarningMsg, "default", "after"}}));
}

} // namespace
