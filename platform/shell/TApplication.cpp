#include "platform/shell/TApplication.h"

#include "platform/core/FormatSettings.h"
#include "platform/settings/RegionalSettingsWatcher.h"
#include "platform/shell/ApplicationTitle.h"
#include "platform/shell/ClosingApplication.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/DesktopPalette.h"
#include "platform/shell/DisplayStart.h"
#include "platform/shell/DisplayText.h"
#include "platform/shell/ErrorText.h"
#include "platform/shell/QtTranslation.h"
#include "platform/shell/SystemCloseRequests.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTranslator>

#include <cstdlib>
#include <string>
#include <utility>

TApplication* Application = nullptr;

namespace {

// A PNG image read by Qt's own PNG reader alone. Guessing the format from a name without a
// suffix would load the MIME database, and even with the format named the reader offers the
// image to every image format plugin first (loading GIF, ICO, JPEG, ... at start-up) unless
// told not to detect formats.
QImage ReadPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

String ProgramFile() { return QCoreApplication::applicationFilePath().toStdU16String(); }

// What a cancel-mode message does: whoever holds the mouse lets go of it, and a button
// held down by the click that led here springs back up.
void CancelMouseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      if (button->isDown()) button->setDown(false);
    }
  }
}

// A modal box with the stop icon and a single OK button. The text is plain text whatever it
// holds: it may quote what the user typed.
void ShowStopBox(QWidget* parent, const String& caption, const String& text) {
  QMessageBox box(QMessageBox::Critical, QString::fromStdU16String(caption),
                  QString::fromStdU16String(text), QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  // Named by its text: a screen reader puts a box's name on the braille line, never its text,
  // and says the text once, as the name.
  box.setAccessibleName(box.text());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

} // namespace

TApplication::TApplication(int& argc, char** argv, const ProgramIdentity& program, int showCommand)
    : showCommand_(showCommand) {
  // First of all, so that a signal during start-up ends the program as a close request does
  // (with exit code 0) instead of killing it.
  closeRequests_ = std::make_unique<SystemCloseRequests>();
  QCoreApplication::setApplicationName(QString::fromUtf8(program.name));
  QGuiApplication::setDesktopFileName(QString::fromUtf8(program.applicationId));
  {
    // Without a display this ends the process with one line on standard error.
    const DisplayStart displayStart(ProgramName(argc, argv, program));
    application_ = std::make_unique<ClosingApplication>(
        argc, argv, [this](QObject* object) { FormClosed(object); });
  }
  closeRequests_->Deliver([this] { CloseRequested(); });
  // The main form alone decides when the program ends, not the last window to close.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  // A right-to-left translation (Arabic, Hebrew, Persian) turns the application's direction,
  // which menus and message boxes follow; each form keeps its own left-to-right layout.
  qtTranslation_ = InstallQtTranslation(QLocale::system());
  programTranslation_ = InstallProgramTranslation(QLocale::system(), program);
  QGuiApplication::setWindowIcon(
      QIcon(QPixmap::fromImage(ReadPng(QString::fromUtf8(program.iconResource)))));
  title_ = ApplicationTitle(ProgramFile());
  settingsWatcher_ = std::make_unique<RegionalSettingsWatcher>(
      [](const std::string& localeName) { GetFormatSettings(localeName); });
  GetFormatSettings(settingsWatcher_->LocaleName());
  // Before any form, which takes its colours from the application's palette as it loads.
  desktopPalette_ = std::make_unique<DesktopPalette>();
  previousSink_ = SetExceptionSink([this](std::exception_ptr error, TReportTime when) {
    if (when == TReportTime::Now) {
      HandleException(error);
      return;
    }
    QMetaObject::invokeMethod(
        application_.get(),
        [this, error] {
          RunGuarded("TApplication's later report", [&] { HandleException(error); });
        },
        Qt::QueuedConnection);
  });
  Application = this;
}

TApplication::~TApplication() {
  DestroyForms();
  SetExceptionSink(std::move(previousSink_));
  Application = nullptr;
  desktopPalette_.reset();
  settingsWatcher_.reset();
  programTranslation_.reset();
  qtTranslation_.reset();
  // A close request while Qt ends still ends the process, at once.
  closeRequests_->StopDelivering();
  // Qt 6.4 can hang closing its Wayland connection: the thread that reads for the event loop
  // may quit holding a read that the loop prepared just before, and the thread that reads
  // the frame events then waits for that read for ever. There the Qt application is left
  // standing (still reachable as QCoreApplication::instance()) and the end of the process
  // closes the connection; the windows are gone already.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    static_cast<void>(application_.release());
  } else {
    application_.reset();
  }
  closeRequests_.reset();
}

void TApplication::Initialize() {}

void TApplication::AddForm(std::unique_ptr<QWidget> form) {
  if (mainForm_ == nullptr) {
    mainForm_ = form.get();
    // The window system's window exists from now on, hidden until Run shows it.
    static_cast<void>(mainForm_->winId());
  }
  forms_.push_back(std::move(form));
}

int TApplication::Run() {
  if (mainForm_ != nullptr) ShowMainForm();
  running_ = true;
  // QApplication's loop, not QCoreApplication's: it also makes the application the root
  // that screen readers walk. A close before the loop leaves nothing for it to do.
  const int exitCode = terminated_ ? 0 : QApplication::exec();
  running_ = false;
  // No loop hears a request from now on; one ends the process at once.
  closeRequests_->StopDelivering();
  DestroyForms();
  return exitCode;
}

void TApplication::ShowMainForm() {
  switch (StartupShowFor(showCommand_)) {
  case TStartupShow::Maximized:
    mainForm_->setWindowState(Qt::WindowMaximized);
    mainForm_->show();
    break;
  case TStartupShow::MinimizedInactive:
    mainForm_->setWindowState(Qt::WindowMinimized);
    mainForm_->setAttribute(Qt::WA_ShowWithoutActivating);
    mainForm_->show();
    // Only this first showing is inactive; a restore from the taskbar activates as usual.
    mainForm_->setAttribute(Qt::WA_ShowWithoutActivating, false);
    break;
  case TStartupShow::Normal: mainForm_->show(); break;
  }
}

void TApplication::FormClosed(QObject* object) {
  if (object != mainForm_) return;
  terminated_ = true;
  // exit, not quit: quit would first ask every other window to close.
  QCoreApplication::exit(0);
}

// The same close as the close box's, through the main form's close(). A modal box that is up
// (an error report) is closed first, which ends its own event loop; the main form's close then
// ends the application's loop. Another request while the program ends changes nothing.
void TApplication::CloseRequested() {
  if (terminated_) return;
  for (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr;) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
    QWidget* const next = QApplication::activeModalWidget();
    if (next == modal) break; // it refused to close
    modal = next;
  }
  if (mainForm_ != nullptr) mainForm_->close();
}

void TApplication::DestroyForms() {
  for (const auto& form : forms_) form->hide();
  // Newest first: a form may still refer to the ones created before it.
  while (!forms_.empty()) forms_.pop_back();
  mainForm_ = nullptr;
}

void TApplication::HandleException(const std::exception_ptr& error) {
  CancelMouseCapture();
  const QPointer<QWidget> window =
      QApplication::activeWindow() ? QApplication::activeWindow() : mainForm_;
  const QPointer<QWidget> focus = QApplication::focusWidget();
  ShowStopBox(window, title_, ShownReportText(error));
  if (terminated_) return; // the box went with the program's close
  if (window) window->activateWindow();
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

void TApplication::StartupFailed(const std::exception_ptr& error) {
  const String programFile = ProgramFile();
  const String moduleName = programFile.substr(programFile.rfind(u'/') + 1);
  ShowStopBox(nullptr, u"Application Error",
              ShownText(StartupErrorText(DescribeException(error), moduleName)));
  DestroyForms();
  // The process ends here with the Qt application still standing (as QCommandLineParser
  // does for --help); no event loop ran that would need unwinding.
  std::exit(1);
}
