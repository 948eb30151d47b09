// errorbox_bench: the error report for a field that holds a long text that is not a number.
// Each size runs in a child process of its own, the real calculator window under the real
// application object: the text is put into Edit1 (not timed: that is the line edit's own
// cost), the keyboard focus goes to "+", as pressing it would do, then "+" is clicked.
// Measured:
//   focus the focus moving from the field to "+": the line edit repaints without its caret,
//         its own cost;
//   show  the click until the box is shown: the conversion, the report's text, the box's
//         layout;
//   box   the click until the box has been painted (the first pass of the box's event loop
//         after its first paint), the window's own repaint as it loses activation included;
//   close the click on OK until the click on "+" has returned, focus given back;
//   peak  the resident set's high-water mark above the resident set just before the click
//         (the mark is reset then through clear_refs): with the box painted, and at the end,
//         after the window's repaint as it is active again.
//
//   errorbox_bench [--timeout SECONDS] [SIZE...]   one child per size (default 10, 1000,
//                                                  100000, 1000000, 10000000), a table
//   errorbox_bench --one SIZE                      one measurement, one line of key=value
//
// The platform is Qt's offscreen one unless QT_QPA_PLATFORM says otherwise.

#include "calculator/Identity.h"
#include "calculator/Unit1.h"
#include "platform/shell/Startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// A line of /proc/self/status in KiB ("VmRSS:", "VmHWM:"), -1 when missing.
long StatusKiB(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name, 0) == 0) return std::strtol(line.c_str() + std::strlen(name), nullptr, 10);
  }
  return -1;
}

// From now on VmHWM counts from the resident set as it is now.
bool ResetPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

// Digits with a letter at the end: the conversion reads every digit before it fails, and
// the box gets one word with no place to break it.
QString FieldText(qsizetype size) {
  QString text(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) text[i] = QChar(char16_t(u'0' + i % 10));
  if (size > 0) text[size - 1] = u'x';
  return text;
}

// Notes the first paint of a message box; on the next pass of the box's loop the paint has
// finished, and OK is clicked.
class BoxWatch : public QObject {
public:
  Clock::time_point shown{};
  Clock::time_point painted{};
  Clock::time_point okClicked{};
  long peakWithBoxKiB = -1;
  int shownChars = -1;
  QSize boxSize;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) != nullptr) {
      shown = Clock::now();
    }
    if (event->type() == QEvent::Paint && !armed_ && watched->isWidgetType()) {
      if (auto* box = qobject_cast<QMessageBox*>(static_cast<QWidget*>(watched)->window())) {
        armed_ = true;
        QTimer::singleShot(0, box, [this, box] {
          painted = Clock::now();
          peakWithBoxKiB = StatusKiB("VmHWM:");
          shownChars = static_cast<int>(box->text().size());
          boxSize = box->size();
          okClicked = Clock::now();
          box->button(QMessageBox::Ok)->click();
        });
      }
    }
    return false;
  }

private:
  bool armed_ = false;
};

int MeasureOne(int argc, char** argv, qsizetype size) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const auto application = StartApplication(argc, argv, CalculatorIdentity);
  Application->CreateForm(Form1);
  std::ostringstream result;
  QTimer::singleShot(0, Form1, [&] {
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1)) std::fprintf(stderr, "the window is not active\n");
    Form1->Edit1->setText(FieldText(size));
    Form1->Edit2->setText(QStringLiteral("1"));
    QCoreApplication::processEvents();
    const Clock::time_point focusing = Clock::now();
    Form1->Button1->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    const double focusMs = Milliseconds(focusing, Clock::now());
    malloc_trim(0);
    const long before = StatusKiB("VmRSS:");
    const bool reset = ResetPeak();
    BoxWatch watch;
    qApp->installEventFilter(&watch);
    const Clock::time_point click = Clock::now();
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    const Clock::time_point back = Clock::now();
    qApp->removeEventFilter(&watch);
    const long peak = StatusKiB("VmHWM:");
    result << "size=" << size << " focus_ms=" << focusMs
           << " box_ms=" << Milliseconds(click, watch.painted)
           << " show_ms=" << Milliseconds(click, watch.shown)
           << " close_ms=" << Milliseconds(watch.okClicked, back) << " rss_before_kib=" << before
           << " peak_box_kib=" << (reset ? watch.peakWithBoxKiB - before : -1)
           << " peak_end_kib=" << (reset ? peak - before : -1)
           << " shown_chars=" << watch.shownChars << " box=" << watch.boxSize.width() << 'x'
           << watch.boxSize.height();
    Form1->close();
  });
  Application->Run();
  std::printf("%s\n", result.str().c_str());
  return 0;
}

// Runs "--one size" in a child process; its line, or why there is none.
// A message size from the command line, in Qt's size type (32 bits on a 32-bit target).
qsizetype ParseSize(const char* text) {
  return static_cast<qsizetype>(std::strtoll(text, nullptr, 10));
}

std::string RunChild(const char* self, qsizetype size, int timeoutSeconds) {
  int out[2];
  if (pipe(out) != 0) return "pipe failed";
  const std::string sizeText = std::to_string(size);
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    alarm(static_cast<unsigned>(timeoutSeconds));
    execl(self, "errorbox_bench", "--one", sizeText.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string line;
  char buffer[512];
  ssize_t got;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) line.append(buffer, std::size_t(got));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
    return "size=" + sizeText + " (stopped after " + std::to_string(timeoutSeconds) + " s)";
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "size=" + sizeText + " (failed)";
  while (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--one") == 0) {
    int childArgc = 1;
    return MeasureOne(childArgc, argv, ParseSize(argv[2]));
  }
  int timeoutSeconds = 600;
  std::vector<qsizetype> sizes;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
      timeoutSeconds = std::atoi(argv[++i]);
    } else {
      sizes.push_back(ParseSize(argv[i]));
    }
  }
  if (sizes.empty()) sizes = {10, 1000, 100000, 1000000, 10000000};
  for (const qsizetype size : sizes) {
    std::printf("%s\n", RunChild("/proc/self/exe", size, timeoutSeconds).c_str());
    std::fflush(stdout);
  }
  return 0;
}
