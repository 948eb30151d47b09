#pragma once
// The application object: owns the Qt application and every form, shows the main form and
// runs the event loop until that form closes, and reports each exception that escapes an
// event in a message box. It does not build a form's contents; each form class does that.
//
// One per process, reachable as Application while it lives. Start-up tells Qt who the
// program is (its ProgramIdentity: name, desktop entry, window icon), reads the regional
// number settings and the desktop's colours and follows their changes (see DesktopPalette.h);
// the title comes from the program file's name.
// Qt's own texts (context menus, the OK button) and the names that screen readers say for the
// controls follow the user's language, and so does the direction of the menus and boxes (right
// to left under Arabic, say); the forms do not.
// From its construction on, SIGTERM, SIGINT and SIGHUP are close requests from the system: a
// modal box that is up is closed, then the main form as through its close box. Before the
// first event loop waits for events (start-up, however long it blocks) and once Run's loop has
// ended, a request ends the process at once, with the same exit code 0.
// Its destruction destroys the Qt application too, except on Wayland, where the Qt
// application stays until the process ends (Qt's closing of a Wayland connection can hang).

#include "platform/core/EventGuard.h"
#include "platform/core/ProgramIdentity.h"
#include "platform/core/ShowCommand.h"
#include "platform/core/SystemTypes.h"

#include <QWidget>

#include <exception>
#include <memory>
#include <type_traits>
#include <vector>

class ClosingApplication;
class DesktopPalette;
class QTranslator;
class RegionalSettingsWatcher;
class SystemCloseRequests;

class TApplication {
public:
  // showCommand decides how Run first shows the main form (see platform/core/ShowCommand.h).
  TApplication(int& argc, char** argv, const ProgramIdentity& program,
               int showCommand = StartupShowCommand());
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Runs the start-up hook; this program registers none, so nothing happens.
  void Initialize();

  // Creates a form of class T owned by the application and stores it in reference. The
  // first form becomes the main form; its window is created at once and stays hidden until
  // Run. An exception from the form's construction before Run has started ends the program
  // with exit code 1 after the "Application Error" box; later it propagates to the caller.
  template <class T> void CreateForm(T*& reference);

  // Shows the main form once as the show command asks, runs the event loop until the main
  // form closes, then destroys every form. Returns the program's exit code: 0 once the main
  // form has closed.
  int Run();

  // Derived once from the program file's name; the caption of every error report.
  const String& Title() const { return title_; }
  QWidget* MainForm() const { return mainForm_; }

  // The error report, installed as the exception sink of platform/core/EventGuard.h (at once,
  // or from the event loop for a call inside which no box may come up): releases the mouse,
  // shows the exception's message (see ShownReportText: with a full stop, and shortened when a
  // screen could not show it all) in a modal box over the active window, then gives the focus
  // back to the control that had it.
  void HandleException(const std::exception_ptr& error);

private:
  void AddForm(std::unique_ptr<QWidget> form);
  [[noreturn]] void StartupFailed(const std::exception_ptr& error);
  void ShowMainForm();
  void FormClosed(QObject* object);
  void CloseRequested();
  void DestroyForms();

  std::unique_ptr<SystemCloseRequests> closeRequests_;
  std::unique_ptr<ClosingApplication> application_;
  std::unique_ptr<QTranslator> qtTranslation_;
  std::unique_ptr<QTranslator> programTranslation_;
  std::unique_ptr<RegionalSettingsWatcher> settingsWatcher_;
  std::unique_ptr<DesktopPalette> desktopPalette_;
  String title_;
  int showCommand_;
  std::vector<std::unique_ptr<QWidget>> forms_;
  QWidget* mainForm_ = nullptr;
  bool running_ = false;
  bool terminated_ = false;
  ExceptionSink previousSink_;
};

extern TApplication* Application;

template <class T> void TApplication::CreateForm(T*& reference) {
  static_assert(std::is_base_of_v<QWidget, T>, "a form is a top-level widget");
  try {
    auto form = std::make_unique<T>();
    reference = form.get();
    AddForm(std::move(form));
  } catch (...) {
    if (running_) throw;
    StartupFailed(std::current_exception());
  }
}
