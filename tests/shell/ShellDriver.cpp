// A stand-in for the program that StartupProcessTest runs as a child process. It goes
// through the program's start-up sequence, then prints what it saw as one JSON object on
// standard output:
//   shell_driver close  with the calculator window, which is closed through the window
//                       system's close request once the loop runs; prints the
//                       application's identity.
//   shell_driver fail   with a form whose construction throws; prints the start-up error
//                       box and presses its OK button.
// and, for the close requests the system sends by signal, waits for one:
//   shell_driver idle   with the calculator window; prints {"ready":"window"} once the loop
//                       runs;
//   shell_driver box    with the calculator window and the error box for "x" up; prints
//                       {"ready":"box"} once the box's own loop runs;
//   shell_driver early N  raises signal N itself before the main form exists;
//   shell_driver blocked  blocks for ever while its main form is made, as start-up does on a
//                       session bus that never answers; prints {"ready":"blocked"} first;
//   shell_driver failing  as idle, but the code that takes the first request fails once:
//                       prints the text of each error box that comes up as {"box":...};
// each of them prints, once Run has returned, whether the form and every box are gone.
// It ends as the program does, with the exit code that Run returns.

#include "calculator/Identity.h"
#include "calculator/Unit1.h"
#include "platform/core/EventGuard.h"
#include "platform/core/Exception.h"
#include "platform/shell/Startup.h"
#include "tests/support/widgets/ModalBoxAnswerer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {

class FailingForm : public QWidget {
public:
  FailingForm() { throw EConvertError(u"'<i>x</i>' is not a valid floating point value"); }
};

void Print(const QJsonObject& object) {
  std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Prints each message box as it comes up, before anything can close it.
class BoxPrinter : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (auto* box = qobject_cast<QMessageBox*>(watched); box && event->type() == QEvent::Show)
      Print({{"box", box->text()}});
    return false;
  }
};

class BlockedForm : public QWidget {
public:
  BlockedForm() {
    Print({{"ready", "blocked"}});
    for (;;) pause();
  }
};

QJsonArray IconSizes() {
  QJsonArray sizes;
  for (const QSize& size : QGuiApplication::windowIcon().availableSizes())
    sizes.append(size.width());
  return sizes;
}

int MessageBoxesLeft() {
  int boxes = 0;
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<const QMessageBox*>(window) != nullptr) ++boxes;
  return boxes;
}

// The calculator started as the program starts it, then left to wait for a close request.
int WaitForCloseRequest(std::string_view mode, int earlySignal) {
  if (mode == "early") std::raise(earlySignal);
  if (mode == "blocked") {
    BlockedForm* form = nullptr;
    Application->CreateForm(form);
  }
  Application->CreateForm(Form1);
  const QPointer<QWidget> form = Form1;
  if (mode == "box") {
    QTimer::singleShot(0, Form1, [] {
      // Runs in the box's own loop, the box up.
      QTimer::singleShot(0, Form1, [] { Print({{"ready", "box"}}); });
      Form1->Edit1->SetText(u"x");
      Form1->Button1->click();
    });
  } else {
    QTimer::singleShot(0, Form1, [] { Print({{"ready", "window"}}); });
  }
  BoxPrinter boxes;
  if (mode == "failing") {
    FailNextCallAt("SystemCloseRequests::Drain");
    qApp->installEventFilter(&boxes);
  }
  const int exitCode = Application->Run();
  Print({{"ended", true}, {"formDestroyed", form.isNull()}, {"boxesLeft", MessageBoxesLeft()}});
  return exitCode;
}

} // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "close";
  const int earlySignal = argc > 2 ? std::atoi(argv[2]) : 0;
  const auto application = StartApplication(argc, argv, CalculatorIdentity);
  if (mode == "idle" || mode == "box" || mode == "early" || mode == "blocked" || mode == "failing")
    return WaitForCloseRequest(mode, earlySignal);
  if (mode == "fail") {
    // The start-up error box ends the process once it is answered.
    ModalBoxAnswerer answerer;
    answerer.OnShow([](QMessageBox& box) {
      Print({{"caption", box.windowTitle()},
             {"text", box.text()},
             {"critical", box.icon() == QMessageBox::Critical},
             {"plainText", box.textFormat() == Qt::PlainText},
             {"onlyOk", box.standardButtons() == QMessageBox::Ok && box.buttons().size() == 1},
             {"applicationModal", box.windowModality() == Qt::ApplicationModal}});
    });
    FailingForm* form = nullptr;
    Application->CreateForm(form);
  } else {
    Application->CreateForm(Form1);
    QTimer::singleShot(0, Form1, [] {
      Print({{"title", QString::fromStdU16String(Application->Title())},
             {"visible", Form1->isVisible()},
             {"iconSizes", IconSizes()}});
      Form1->windowHandle()->close();
    });
  }
  return Application->Run();
}
