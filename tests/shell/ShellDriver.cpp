// A stand-in for the program that StartupProcessTest runs as a child process. It goes
// through the program's start-up sequence, then prints what it saw as one JSON object on
// standard output:
//   shell_driver close  with the calculator window, which is closed through the window
//                       system's close request once the loop runs; prints the
//                       application's identity.
//   shell_driver fail   with a form whose construction throws; prints the start-up error
//                       box and presses its OK button.

#include "calculator/Unit1.h"
#include "platform/core/Exception.h"
#include "platform/core/FloatEnv.h"
#include "platform/core/ShowCommand.h"
#include "platform/widgets/TApplication.h"
#include "tests/support/widgets/ModalBoxAnswerer.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>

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

QJsonArray IconSizes() {
  QJsonArray sizes;
  for (const QSize& size : QGuiApplication::windowIcon().availableSizes())
    sizes.append(size.width());
  return sizes;
}

} // namespace

int main(int argc, char** argv) {
  const bool fail = argc > 1 && std::strcmp(argv[1], "fail") == 0;
  Reset8087();
  const int showCommand = StartupShowCommand();
  TApplication application(argc, argv, showCommand);
  Application->Initialize();
  if (fail) {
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
  Application->Run();
  return 0;
}
