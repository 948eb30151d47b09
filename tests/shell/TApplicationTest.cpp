#include "platform/shell/TApplication.h"

#include "calculator/Unit1.h"

#include "platform/core/EventGuard.h"
#include "platform/core/Exception.h"
#include "platform/core/FormatSettings.h"
#include "platform/shell/DisplayStart.h"
#include "platform/shell/QtTranslation.h"
#include "tests/support/CompiledLocale.h"
#include "tests/support/RowName.h"
#include "tests/support/ScopedDecimalSeparator.h"
#include "tests/support/ScopedErrorSink.h"
#include "tests/support/widgets/ModalBoxAnswerer.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace {

// A form with one entry field and one button whose click runs clickHandler under the guard,
// as the real controls run theirs.
class StandInForm : public QWidget {
public:
  StandInForm() {
    resize(200, 120);
    edit->setGeometry(10, 10, 100, 24);
    button->setGeometry(10, 50, 40, 40);
    QObject::connect(button, &QPushButton::clicked, this,
                     [this] { RunGuarded("StandInForm click", clickHandler); });
  }

  // Both children have the form as their parent, so Qt deletes them together with it.
  QLineEdit* edit = new QLineEdit(this);
  QPushButton* button = new QPushButton(QStringLiteral("+"), this);
  std::function<void()> clickHandler = [] {};
};

// A program of the tests' own, with no translations and no icon.
constexpr ProgramIdentity StandInProgram{.name = "stand-in",
                                         .applicationId = "org.example.StandIn"};

// Each test has an application object of its own, made with the show command it needs.
class TApplicationTest : public testing::Test {
protected:
  void Start(int showCommand = swShowDefault, const ProgramIdentity& program = StandInProgram) {
    application_.emplace(argc_, argv_, program, showCommand);
  }

  // Runs step in the event loop once the main form is up; it must end by closing the form.
  // A run that the form's closing did not end fails after a generous wait instead of hanging.
  void RunWith(std::function<void()> step) {
    // The main form is the context object of both timers, so a form must have been created before
    // this call. Destroying the form cancels a timer still pending, which keeps the ten-second
    // failure from firing after a run that ended in time.
    QWidget* form = Application->MainForm();
    QTimer::singleShot(0, form, std::move(step));
    QTimer::singleShot(10000, form, [] {
      ADD_FAILURE() << "the run did not end";
      QCoreApplication::exit(1);
    });
    Application->Run();
  }

  // Ends the application in mid-test, so that the state it leaves behind can be checked. The
  // destructor's reset then finds an empty optional and does nothing.
  void Stop() { application_.reset(); }

  ~TApplicationTest() override { application_.reset(); }

private:
  // Room for 22 characters and the terminating zero. Qt goes on using argc and argv while its
  // application object lives, so these members stand before application_ and are destroyed after
  // it.
  char name_[23] = "shell_application_test";
  char* argv_[2] = {name_, nullptr};
  int argc_ = 1;
  std::optional<TApplication> application_;
};

// The desktop knows the program by what the program says it is; the title stays the program
// file's name.
TEST_F(TApplicationTest, PresentsItselfToTheDesktopAsTheProgramSays) {
  const QTemporaryDir folder;
  const QString iconFile = folder.filePath(QStringLiteral("icon.png"));
  QImage icon(24, 24, QImage::Format_ARGB32);
  icon.fill(Qt::darkCyan);
  ASSERT_TRUE(icon.save(iconFile, "PNG"));
  const std::string iconPath = iconFile.toStdString();
  ProgramIdentity program = StandInProgram;
  program.iconResource = iconPath;
  Start(swShowDefault, program);
  EXPECT_EQ(Application->Title(), u"shell_application_test");
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("stand-in"));
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.example.StandIn"));
  EXPECT_EQ(QGuiApplication::windowIcon().availableSizes(), QList<QSize>{QSize(24, 24)});
}

// The close signals are caught while the application lives, and put back afterwards; one
// that the program was started with ignored (nohup's SIGHUP) stays ignored.
TEST_F(TApplicationTest, CatchesTheCloseSignalsNotIgnoredAtStartWhileItLives) {
  const auto handlerOf = [](int signal) {
    struct sigaction current = {};
    // With a null new action, sigaction only reports the current one and changes nothing.
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
  };
  // Must be in place before Start, so that the application finds SIGHUP already ignored. The
  // destructor puts the earlier action back at the end of the test body, when Stop has already
  // run.
  struct IgnoredHangUp {
    IgnoredHangUp() {
      struct sigaction ignore = {};
      ignore.sa_handler = SIG_IGN;
      sigaction(SIGHUP, &ignore, &saved);
    }
    ~IgnoredHangUp() { sigaction(SIGHUP, &saved, nullptr); }
    struct sigaction saved = {};
  } ignoredHangUp;
  const auto before = std::make_pair(handlerOf(SIGTERM), handlerOf(SIGINT));
  Start();
  EXPECT_NE(handlerOf(SIGTERM), before.first);
  EXPECT_EQ(handlerOf(SIGINT), handlerOf(SIGTERM));
  EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
  Stop();
  EXPECT_EQ(std::make_pair(handlerOf(SIGTERM), handlerOf(SIGINT)), before);
  EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
}

TEST_F(TApplicationTest, FirstFormCreatedIsTheMainFormWithItsWindowCreatedButHidden) {
  Start();
  StandInForm* first = nullptr;
  StandInForm* second = nullptr;
  Application->CreateForm(first);
  Application->CreateForm(second);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Application->MainForm(), first);
  EXPECT_TRUE(first->testAttribute(Qt::WA_WState_Created));
  EXPECT_FALSE(first->isVisible());
  EXPECT_FALSE(second->isVisible());
}

enum class CloseBy { CloseBox, WindowSystemRequest };

// GoogleTest prints this text in failure messages and, through PrintToStringParamName, uses it in
// the test's name, so it may hold only letters, digits and underscores.
void PrintTo(CloseBy way, std::ostream* out) {
  *out << (way == CloseBy::CloseBox ? "CloseBox" : "WindowSystemRequest");
}

class MainFormCloseTest : public TApplicationTest, public testing::WithParamInterface<CloseBy> {};

TEST_P(MainFormCloseTest, EndsTheRunAndDestroysEveryForm) {
  Start();
  StandInForm* mainForm = nullptr;
  StandInForm* other = nullptr;
  Application->CreateForm(mainForm);
  Application->CreateForm(other);
  // The run destroys the forms and leaves the raw pointers dangling; a QPointer turns null when
  // its widget dies, so it can still be asked afterwards.
  const QPointer<QWidget> mainAlive = mainForm;
  const QPointer<QWidget> otherAlive = other;
  bool sawOtherClose = false;
  RunWith([&] {
    other->show();
    other->close();
    // Closing a form that is not the main form leaves the loop running.
    QTimer::singleShot(0, mainForm, [&] {
      // Proves that the loop reached this second step. If closing the other form had ended the
      // run, the expectations in here would be skipped without a failure.
      sawOtherClose = true;
      EXPECT_TRUE(mainForm->isVisible());
      if (GetParam() == CloseBy::CloseBox) {
        mainForm->close();
      } else {
        // Closes through the QWindow beneath the widget, the level at which a close request from
        // the window system arrives, instead of calling QWidget::close directly.
        mainForm->windowHandle()->close();
      }
    });
  });
  EXPECT_TRUE(sawOtherClose);
  EXPECT_TRUE(mainAlive.isNull());
  EXPECT_TRUE(otherAlive.isNull());
}

INSTANTIATE_TEST_SUITE_P(Ways, MainFormCloseTest,
                         testing::Values(CloseBy::CloseBox, CloseBy::WindowSystemRequest),
                         testing::PrintToStringParamName());

struct ShowCase {
  const char* name;
  int command;
  Qt::WindowStates state;
};

void PrintTo(const ShowCase& row, std::ostream* out) { *out << row.name; }

class ShowCommandRunTest : public TApplicationTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(ShowCommandRunTest, ShowsTheMainFormInTheStateItAsks) {
  Start(GetParam().command);
  StandInForm* form = nullptr;
  Application->CreateForm(form);
  RunWith([&] {
    // Qt counts a minimized window as visible too, so this holds for each row, and the window
    // state is what tells the rows apart.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowState(), GetParam().state);
    form->close();
  });
}

// Commands 10 and 1 are different requests with the same expected outcome, a window in no special
// state.
INSTANTIATE_TEST_SUITE_P(Commands, ShowCommandRunTest,
                         testing::Values(ShowCase{"Maximized", 3, Qt::WindowMaximized},
                                         ShowCase{"MinimizedInactive", 7, Qt::WindowMinimized},
                                         ShowCase{"Default", 10, Qt::WindowNoState},
                                         ShowCase{"Normal", 1, Qt::WindowNoState}),
                         RowName());

// A copy of what a box showed, for checks made when the box is no longer up. The defaults differ
// from what the error report should show (no icon, automatic text format, not modal), so an
// unfilled copy cannot pass for a real one.
struct ShownBox {
  bool seen = false;
  QString text;
  QString caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
  qsizetype buttonCount = 0;
  QMessageBox::StandardButtons standardButtons;
  QWidget* parent = nullptr;
  Qt::WindowModality modality = Qt::NonModal;
};

// The run showed exactly one box, and it was answered as a person answers it: its OK pressed.
void ExpectOneBoxAnsweredByOk(ModalBoxAnswerer& answerer) {
  EXPECT_EQ(answerer.TakeAnswered().size(), 1U);
  const std::vector<std::string> problems = answerer.TakeProblems();
  // The streamed part is evaluated only when the expectation fails, so front() is never called on
  // an empty vector.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

void Record(ShownBox& shown, QMessageBox& box) {
  // The values are matched to the fields of ShownBox by position, so a field added or moved there
  // needs the same change here.
  shown = {true,
           box.text(),
           box.windowTitle(),
           box.icon(),
           box.textFormat(),
           box.buttons().size(),
           box.standardButtons(),
           box.parentWidget(),
           box.windowModality()};
}

TEST_F(TApplicationTest, ErrorReportShowsTheMessageInAPlainTextStopBoxAndGivesTheFocusBack) {
  Start();
  StandInForm* form = nullptr;
  Application->CreateForm(form);
  // Markup in what the user typed must come out as the characters typed.
  form->clickHandler = [] {
    throw EConvertError(u"'<b>1,5</b>' is not a valid floating point value");
  };
  ShownBox shown;
  ModalBoxAnswerer answerer;
  RunWith([&] {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form->edit);
    // Whatever takes the form's focus while the box is up (the button, here), the control
    // that had it before gets it back.
    answerer.OnShow([&](QMessageBox& box) {
      Record(shown, box);
      form->button->setFocus();
    });
    form->button->click();
    // The window system hands the activation back on a later pass of the loop.
    EXPECT_TRUE(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }));
    EXPECT_EQ(QApplication::focusWidget(), form->edit);
    form->close();
  });
  ExpectOneBoxAnsweredByOk(answerer);
  ASSERT_TRUE(shown.seen);
  EXPECT_EQ(shown.text, QStringLiteral("'<b>1,5</b>' is not a valid floating point value."));
  EXPECT_EQ(shown.caption, QStringLiteral("shell_application_test"));
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
  EXPECT_EQ(shown.format, Qt::PlainText);
  EXPECT_EQ(shown.buttonCount, 1);
  EXPECT_EQ(shown.standardButtons, QMessageBox::Ok);
  EXPECT_EQ(shown.parent, form);
  EXPECT_EQ(shown.modality, Qt::ApplicationModal);
}

// A screen reader shows a box's name on the braille line and never its text: the box is named
// by its text, and its caption stays the title.
TEST_F(TApplicationTest, ErrorBoxIsNamedByItsTextForBraille) {
  Start();
  StandInForm* form = nullptr;
  Application->CreateForm(form);
  form->clickHandler = [] { throw EConvertError(u"'x' is not a valid floating point value"); };
  QString name;
  QString caption;
  ModalBoxAnswerer answerer;
  RunWith([&] {
    answerer.OnShow([&](QMessageBox& box) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
      name = accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
      caption = box.windowTitle();
    });
    form->button->click();
    form->close();
  });
  ExpectOneBoxAnsweredByOk(answerer);
  EXPECT_EQ(name, QStringLiteral("'x' is not a valid floating point value."));
  EXPECT_EQ(caption, QStringLiteral("shell_application_test"));
}

TEST_F(TApplicationTest, ErrorReportReleasesTheMouseAndAPressedButton) {
  Start();
  StandInForm* form = nullptr;
  Application->CreateForm(form);
  // Leaves the button as if the error struck in the middle of a press: holding the mouse and drawn
  // down.
  form->clickHandler = [form] {
    form->button->grabMouse();
    form->button->setDown(true);
    throw EOverflow();
  };
  ShownBox shown;
  // Both start at the opposite of what is expected, so the test fails if the callback never runs.
  QWidget* grabberDuringBox = form;
  bool downDuringBox = true;
  ModalBoxAnswerer answerer;
  RunWith([&] {
    answerer.OnShow([&](QMessageBox& box) {
      Record(shown, box);
      // Sampled while the box is up, because a grab still held at that moment would keep the mouse
      // from the box.
      grabberDuringBox = QWidget::mouseGrabber();
      downDuringBox = form->button->isDown();
    });
    form->button->click();
    form->close();
  });
  ExpectOneBoxAnsweredByOk(answerer);
  EXPECT_EQ(shown.text, QStringLiteral("Floating point overflow."));
  EXPECT_EQ(grabberDuringBox, nullptr);
  EXPECT_FALSE(downDuringBox);
}

// Every place where Qt calls the program's code ends an exception there and hands it to the
// report, as a box over the calculator window; where no box may come up inside the call (an
// accessibility query, the message handler), the box comes from the loop. Each row makes the
// code at one place fail (FailNextCallAt) and then has Qt call it. (The caption notification's
// queries are not among them: the label raises it only for a platform's screen reader bridge,
// which the offscreen platform has none of.)
struct EntryCase {
  const char* name; // of the place
  std::function<void(TForm1&)> call;
};

void PrintTo(const EntryCase& row, std::ostream* out) { *out << row.name; }

// The context menu that control opens at request, left open.
QMenu* OpenMenu(QWidget* control) {
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                            control->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(control, &request);
  return control->findChild<QMenu*>();
}

// Opens control's context menu and chooses the item captioned caption (before the tab and the
// shortcut); the menu stays open.
void Choose(QWidget* control, const QString& caption) {
  QMenu* menu = OpenMenu(control);
  for (QAction* action : menu->actions()) {
    if (action->text().section(u'\t', 0, 0) == caption) action->trigger();
  }
}

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// Asks the label's text interface; without one nothing is asked, and no report comes.
void AskText(TForm1& form, const std::function<void(QAccessibleTextInterface&)>& ask) {
  if (QAccessibleTextInterface* text = Accessible(form.Label1)->textInterface()) ask(*text);
}

void Drop(TEdit& field, const QString& text) {
  QMimeData data;
  data.setText(text);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&field, &enter);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&field, &drop);
}

const EntryCase EntryCases[] = {
    {"TForm::event",
     [](TForm1& form) {
       QEvent event(QEvent::User);
       QCoreApplication::sendEvent(&form, &event);
     }},
    {"TForm::eventFilter",
     [](TForm1& form) { form.Edit1->move(form.Edit1->pos() + QPoint(1, 0)); }},
    {"TForm::keyPressEvent", [](TForm1& form) { QTest::keyClick(&form, Qt::Key_Home); }},
    {"TForm::focusNextPrevChild", [](TForm1& form) { QTest::keyClick(form.Edit1, Qt::Key_Tab); }},
    {"TEdit::changeEvent", [](TForm1& form) { form.Edit1->setEnabled(false); }},
    {"TEdit::keyPressEvent", [](TForm1& form) { QTest::keyClick(form.Edit1, Qt::Key_5); }},
    {"TEdit::mouseReleaseEvent",
     [](TForm1& form) { QTest::mouseClick(form.Edit1, Qt::LeftButton); }},
    {"TEdit::contextMenuEvent", [](TForm1& form) { OpenMenu(form.Edit1); }},
    {"TEdit::dropEvent", [](TForm1& form) { Drop(*form.Edit1, QStringLiteral("5")); }},
    {"TEdit::inputMethodEvent",
     [](TForm1& form) {
       QInputMethodEvent event;
       event.setCommitString(QStringLiteral("5"));
       QCoreApplication::sendEvent(form.Edit1, &event);
     }},
    {"TEdit's Paste",
     [](TForm1& form) {
       QGuiApplication::clipboard()->setText(QStringLiteral("5"));
       Choose(form.Edit1, QLineEdit::tr("&Paste"));
     }},
    {"TEdit's Cut and Delete", [](TForm1& form) { Choose(form.Edit1, QLineEdit::tr("Delete")); }},
    {"TLabel::changeEvent", [](TForm1& form) { form.Label1->setFont(QFont(QString(), 20)); }},
    {"TLabel::mouseDoubleClickEvent",
     [](TForm1& form) { QTest::mouseDClick(form.Label1, Qt::LeftButton); }},
    {"TLabel::contextMenuEvent", [](TForm1& form) { OpenMenu(form.Label1); }},
    {"TLabel's Copy",
     [](TForm1& form) {
       Choose(form.Label1, QCoreApplication::translate("QWidgetTextControl", "&Copy"));
     }},
    {"TLabel's Select All",
     [](TForm1& form) {
       Choose(form.Label1, QCoreApplication::translate("QWidgetTextControl", "Select All"));
     }},
    {"TButton::keyPressEvent", [](TForm1& form) { QTest::keyClick(form.Button1, Qt::Key_Right); }},
    {"TButton::OnClick", [](TForm1& form) { form.Button1->click(); }},
    {"ClosingApplication::notify",
     [](TForm1&) {
       QWidget window;
       window.show();
       window.close();
     }},
    {"FormAccessible::childCount", [](TForm1& form) { Accessible(&form)->childCount(); }},
    {"FormAccessible::child", [](TForm1& form) { Accessible(&form)->child(0); }},
    {"FormAccessible::indexOfChild",
     [](TForm1& form) { Accessible(&form)->indexOfChild(Accessible(form.viewport())); }},
    {"LabelAccessible::text",
     [](TForm1& form) { Accessible(form.Label1)->text(QAccessible::Name); }},
    {"OneLineTextAccessible::selection",
     [](TForm1& form) {
       AskText(form, [](QAccessibleTextInterface& text) {
         int start = 0;
         int end = 0;
         text.selection(0, &start, &end);
       });
     }},
    {"OneLineTextAccessible::addSelection",
     [](TForm1& form) {
       AskText(form, [](QAccessibleTextInterface& text) { text.addSelection(0, 1); });
     }},
    {"LabelAccessible::removeSelection",
     [](TForm1& form) {
       AskText(form, [](QAccessibleTextInterface& text) { text.removeSelection(0); });
     }},
    {"OneLineTextAccessible::text of a range",
     [](TForm1& form) { AskText(form, [](QAccessibleTextInterface& text) { text.text(0, 1); }); }},
    {"OneLineTextAccessible::characterRect",
     [](TForm1& form) {
       AskText(form, [](QAccessibleTextInterface& text) { text.characterRect(0); });
     }},
    {"OneLineTextAccessible::offsetAtPoint",
     [](TForm1& form) {
       AskText(form, [](QAccessibleTextInterface& text) { text.offsetAtPoint({}); });
     }},
    {"EditAccessible::text",
     [](TForm1& form) { Accessible(form.Edit1)->text(QAccessible::Value); }},
    {"EditAccessible::setText",
     [](TForm1& form) {
       Accessible(form.Edit1)->setText(QAccessible::Value, QStringLiteral("7"));
     }},
    {"EditAccessible::insertText",
     [](TForm1& form) {
       if (QAccessibleEditableTextInterface* text = Accessible(form.Edit1)->editableTextInterface())
         text->insertText(0, QStringLiteral("7"));
     }},
    {"the accessibility factory", [](TForm1& form) { Accessible(new TLabel(&form)); }},
    {"DisplayStart's message handler",
     [](TForm1&) {
       const DisplayStart start("shell_application_test");
       qInfo("held while the display starts");
     }},
    {"TApplication's later report",
     [](TForm1&) {
       RunGuarded(
           "a query", [] { throw EConvertError(u"not shown"); }, TReportTime::FromTheLoop);
     }},
};

class EntryGuardTest : public TApplicationTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(EntryGuardTest, AnExceptionThereGoesToTheReport) {
  const EntryCase& row = GetParam();
  Start();
  Application->CreateForm(Form1);
  ShownBox shown;
  ModalBoxAnswerer answerer;
  RunWith([&] {
    answerer.OnShow([&](QMessageBox& box) { Record(shown, box); });
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->Edit1->setFocus();
    Form1->Edit1->setText(QStringLiteral("12"));
    Form1->Edit1->selectAll();
    Form1->Label1->SetCaption(u"5");
    Form1->Label1->setSelection(0, 1);
    FailNextCallAt(row.name);
    row.call(*Form1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.seen; })) << "no report";
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    Form1->close();
  });
  ExpectOneBoxAnsweredByOk(answerer);
  EXPECT_EQ(shown.text,
            QStringLiteral("the code at ") + QLatin1String(row.name) + QStringLiteral(" failed."));
  EXPECT_EQ(shown.caption, QStringLiteral("shell_application_test"));
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryGuardTest, testing::ValuesIn(EntryCases), RowName());

struct CalculatorErrorCase {
  const char* name;
  const char* operand1;
  const char* operand2;
  const char* report;
};

void PrintTo(const CalculatorErrorCase& row, std::ostream* out) { *out << row.name; }

class CalculatorErrorTest : public TApplicationTest,
                            public testing::WithParamInterface<CalculatorErrorCase> {};

// The calculator window as the program creates it: a failed "+" pressed by keyboard is
// reported over the window, the focus stays on "+", and the next sum works.
TEST_P(CalculatorErrorTest, IsReportedAndTheCalculatorGoesOn) {
  Start();
  Application->CreateForm(Form1);
  ShownBox shown;
  ModalBoxAnswerer answerer;
  RunWith([&] {
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->Edit1->setText(QString::fromLatin1(GetParam().operand1));
    Form1->Edit2->setText(QString::fromLatin1(GetParam().operand2));
    Form1->Button1->setFocus();
    answerer.OnShow([&](QMessageBox& box) { Record(shown, box); });
    // Space presses the button that has the focus, so this takes the keyboard's way to the handler
    // rather than calling click().
    QTest::keyClick(Form1->Button1, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }));
    EXPECT_EQ(QApplication::focusWidget(), Form1->Button1);
    Form1->Edit1->setText(QStringLiteral("2"));
    Form1->Edit2->setText(QStringLiteral("3"));
    QTest::keyClick(Form1->Button1, Qt::Key_Space);
    // Button5 brings the result to the label: 2 and 3 give 5. The single box counted after the run
    // also shows that this second sum raised none.
    Form1->Button5->click();
    EXPECT_EQ(Form1->Label1->Caption(), u"5");
    Form1->close();
  });
  ExpectOneBoxAnsweredByOk(answerer);
  ASSERT_TRUE(shown.seen);
  EXPECT_EQ(shown.text, QString::fromLatin1(GetParam().report));
  EXPECT_EQ(shown.caption, QStringLiteral("shell_application_test"));
  EXPECT_EQ(shown.parent, Form1);
}

// In the last row each operand fits a double, but their sum, 2e308, is beyond its largest value of
// about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculatorErrorTest,
    testing::Values(
        CalculatorErrorCase{"NotANumber", "1", "abc", "'abc' is not a valid floating point value."},
        CalculatorErrorCase{"EmptyField", "", "1", "'' is not a valid floating point value."},
        CalculatorErrorCase{"SumOverflows", "1e308", "1e308", "Floating point overflow."}),
    RowName());

// Qt's Arabic translation asks for a right-to-left layout: the error box runs right to left,
// over a calculator window that keeps its stored left-to-right layout and places.
TEST_F(TApplicationTest, UnderARightToLeftTranslationTheBoxRunsRightToLeftTheFormDoesNot) {
  Start();
  // The translation comes after Start, which makes the application, and before CreateForm, so the
  // form is built while the right-to-left layout is in force.
  const auto arabic = InstallQtTranslation(QLocale(QLocale::Arabic));
  ASSERT_NE(arabic, nullptr) << "Qt's Arabic translation (qt6-translations-l10n) is missing";
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
  Application->CreateForm(Form1);
  // Stays empty if no box comes up, which the final comparison tells apart from either direction.
  std::optional<Qt::LayoutDirection> boxDirection;
  QString okText;
  ModalBoxAnswerer answerer;
  RunWith([&] {
    answerer.OnShow([&](QMessageBox& box) {
      boxDirection = box.layoutDirection();
      okText = box.button(QMessageBox::Ok)->text();
    });
    Form1->Edit1->setText(QStringLiteral("x"));
    Form1->Edit2->setText(QStringLiteral("1"));
    Form1->Button1->click();
    EXPECT_EQ(Form1->layoutDirection(), Qt::LeftToRight);
    // Positions are measured from the form's top left corner, so a mirrored layout would change
    // the x values.
    EXPECT_EQ(Form1->Edit1->mapTo(Form1, QPoint(0, 0)), QPoint(56, 16));
    EXPECT_EQ(Form1->Button6->mapTo(Form1, QPoint(0, 0)), QPoint(152, 112));
    Form1->close();
  });
  ExpectOneBoxAnsweredByOk(answerer);
  EXPECT_EQ(boxDirection, Qt::RightToLeft);
  EXPECT_NE(okText, QStringLiteral("OK")) << "the box's button is not translated";
}

// A pasted text far longer than a screen shows: the box shows its beginning and its end,
// the full stop included, and comes and goes like any other.
TEST_F(TApplicationTest, ALongFieldIsShownByItsBeginningAndItsEnd) {
  Start();
  Application->CreateForm(Form1);
  ShownBox shown;
  ModalBoxAnswerer answerer;
  RunWith([&] {
    Form1->Edit1->setText(QString(5000, u'h') + QString(100000, u't'));
    Form1->Edit2->setText(QStringLiteral("1"));
    answerer.OnShow([&](QMessageBox& box) { Record(shown, box); });
    Form1->Button1->click();
    Form1->close();
  });
  ExpectOneBoxAnsweredByOk(answerer);
  ASSERT_TRUE(shown.seen);
  // Each side of the ellipsis has 4,000 characters: the quote and 3,999 of h before it, 3,962 of t
  // and the 38 closing characters after it. With the ellipsis itself that makes 8,001.
  EXPECT_EQ(shown.text, u'\'' + QString(3999, u'h') + u'\u2026' + QString(3962, u't') +
                            QStringLiteral("' is not a valid floating point value."));
  EXPECT_EQ(shown.text.size(), 8001);
}

TEST_F(TApplicationTest, ReadsTheRegionalSettingsAtStartUp) {
  ASSERT_TRUE(EnsureCompiledLocale("de_DE.UTF-8"));
  const ScopedLocaleEnvironment german("de_DE.UTF-8");
  // Starts from the full stop, so a comma after Start can only have come from the start-up.
  const ScopedDecimalSeparator stop(u'.');
  Start();
  EXPECT_EQ(DecimalSeparator, u',');
}

// The desktop switches to German number formats while the window runs: without a restart,
// the next "+" reads "1,5" and "=" shows "3,5".
TEST_F(TApplicationTest, FollowsTheDesktopsSeparatorWhileTheWindowRuns) {
  ASSERT_TRUE(EnsureCompiledLocale("de_DE.UTF-8"));
  // An empty directory serves as the configuration home, which keeps the settings of whoever runs
  // the test out of it.
  QTemporaryDir config;
  const ScopedVariable desktop("XDG_CURRENT_DESKTOP", "KDE");
  const ScopedVariable configHome("XDG_CONFIG_HOME", config.path().toStdString());
  const ScopedLocaleEnvironment plainC("C");
  const ScopedDecimalSeparator stop(u'.');
  Start();
  Application->CreateForm(Form1);
  QString unexpectedBox;
  ModalBoxAnswerer answerer;
  RunWith([&] {
    answerer.OnShow([&](QMessageBox& box) { unexpectedBox = box.text(); });
    // Enters both operands, clicks "+" and then "=", and returns the text the label shows.
    const auto add = [](const char* a, const char* b) {
      Form1->Edit1->setText(QString::fromLatin1(a));
      Form1->Edit2->setText(QString::fromLatin1(b));
      QTest::mouseClick(Form1->Button1, Qt::LeftButton);
      QTest::mouseClick(Form1->Button5, Qt::LeftButton);
      return Form1->Label1->Caption();
    };
    EXPECT_EQ(add("1.5", "2"), u"3.5");
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the wait below begins.
    std::ofstream(config.filePath(QStringLiteral("plasma-localerc")).toStdString())
        << "[Formats]\nLC_NUMERIC=de_DE.UTF-8\n";
    // The wait keeps the event loop turning, and its five seconds stay below the ten after which
    // RunWith gives up.
    EXPECT_TRUE(QTest::qWaitFor([] { return DecimalSeparator == u','; }, 5000));
    EXPECT_EQ(add("1,5", "2"), u"3,5");
    Form1->close();
  });
  EXPECT_TRUE(unexpectedBox.isEmpty()) << unexpectedBox.toStdString();
  EXPECT_TRUE(answerer.TakeAnswered().empty());
}

} // namespace
