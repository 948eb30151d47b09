#include "tests/soak/SoakDriver.h"

#include "calculator/numbers/NumberText.h"
#include "platform/core/Exception.h"
#include "platform/core/ExtendedMath.h"
#include "platform/core/FloatEnv.h"
#include "platform/core/FormatSettings.h"
#include "tests/support/Bits.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Long texts show in the action log by their start and their length.
std::string Shorten(const QString& text) {
  constexpr qsizetype Shown = 40;
  if (text.size() <= Shown) return '"' + text.toStdString() + '"';
  return '"' + text.left(Shown).toStdString() + "...\" (" + std::to_string(text.size()) +
         " characters)";
}

// A box shows a message (its full stop apart) whole up to 8,000 characters; a longer one
// (the texts here have no line breaks) by its first 4,000 and last 3,999 characters, a half
// surrogate pair at a cut left out, joined by an ellipsis, and then the full stop.
bool ShowsMessage(const QString& shown, const QString& message) {
  if (message.size() <= 8001) return shown == message;
  const qsizetype cut = shown.indexOf(u'\u2026');
  return cut >= 3999 && cut <= 4000 && shown.size() - cut - 1 >= 3999 && shown.size() <= 8001 &&
         message.startsWith(QStringView(shown).left(cut)) &&
         message.endsWith(QStringView(shown).mid(cut + 1));
}

struct SpecialKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* name;
};

const std::array SpecialKeys = {
    SpecialKey{Qt::Key_Tab, Qt::NoModifier, "Tab"},
    SpecialKey{Qt::Key_Tab, Qt::ShiftModifier, "Shift+Tab"},
    SpecialKey{Qt::Key_Backtab, Qt::ShiftModifier, "Backtab"},
    SpecialKey{Qt::Key_Left, Qt::NoModifier, "Left"},
    SpecialKey{Qt::Key_Right, Qt::NoModifier, "Right"},
    SpecialKey{Qt::Key_Up, Qt::NoModifier, "Up"},
    SpecialKey{Qt::Key_Down, Qt::NoModifier, "Down"},
    SpecialKey{Qt::Key_Space, Qt::NoModifier, "Space"},
    SpecialKey{Qt::Key_Return, Qt::NoModifier, "Enter"},
    SpecialKey{Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
    SpecialKey{Qt::Key_Return, Qt::ShiftModifier, "Shift+Enter"},
    SpecialKey{Qt::Key_Escape, Qt::NoModifier, "Escape"},
    SpecialKey{Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    SpecialKey{Qt::Key_Delete, Qt::NoModifier, "Delete"},
    SpecialKey{Qt::Key_Home, Qt::NoModifier, "Home"},
    SpecialKey{Qt::Key_End, Qt::NoModifier, "End"},
    SpecialKey{Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    SpecialKey{Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
};

// Texts at the edges of what the fields accept: ranges, exponent limits, separators,
// spaces and signs in and out of place.
const std::array EdgeTexts = {
    "",
    " ",
    "   ",
    ".",
    ",",
    "-",
    "+",
    "-0",
    "0",
    "5.",
    ".5",
    "5,",
    ",5",
    "1.5",
    "1,5",
    "1.2.3",
    "1,2,3",
    "1e",
    "1E+",
    "E5",
    "  -1.5E+2 ",
    " 1 ",
    "- 1",
    "+-1",
    "1 000",
    "0x10",
    "inf",
    "nan",
    "1e308",
    "1e309",
    "-1e308",
    "1e-300",
    "1e-400",
    "4.9e-324",
    "1e400",
    "-1e400",
    "1e4932",
    "1e4933",
    "1e4999",
    "1e5000",
    "1e-4951",
    "1e-5000",
    "1e0500",
    "1e-05000",
    "1.7976931348623157e308",
    "1.7976931348623159e308",
    "2.5E-5",
    "9e-5",
    "1e15",
    "0.0001",
    "100000000000000",
};

// Drops a text where the pointer is, as a drag from another program would.
void Drop(TEdit* field, const QString& text, QPoint where) {
  QMimeData data;
  data.setText(text);
  QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &enter);
  QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &drop);
}

} // namespace

SoakDriver::SoakDriver(TForm1& form, QString title, std::uint32_t seed)
    : form_(form), title_(std::move(title)), random_(seed), answerer_([this] {
        static constexpr ModalBoxAnswerer::Answer Answers[] = {ModalBoxAnswerer::Answer::ClickOk,
                                                               ModalBoxAnswerer::Answer::Enter,
                                                               ModalBoxAnswerer::Answer::Escape};
        return Answers[Pick(3)];
      }),
      label_(QString::fromStdU16String(form.Label1->Caption())) {
  for (TButton* button :
       {form_.Button1, form_.Button2, form_.Button3, form_.Button4, form_.Button5, form_.Button6}) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [this, button] { clicked_ = button; });
  }
}

void SoakDriver::Run(long count) {
  for (long i = 0; i < count && failures_.empty(); ++i) Act();
}

std::string SoakDriver::RecentActions() const {
  std::string lines;
  for (const std::string& action : recent_) lines += action + '\n';
  return lines;
}

int SoakDriver::Pick(int count) {
  return std::uniform_int_distribution<int>(0, count - 1)(random_);
}

void SoakDriver::Note(std::string action) {
  for (const char c : action) digest_ = (digest_ ^ static_cast<unsigned char>(c)) * 0x100000001B3;
  digest_ = (digest_ ^ '\n') * 0x100000001B3;
  recent_.push_back(std::to_string(tally_.actions) + ": " + std::move(action));
  if (recent_.size() > 25) recent_.pop_front();
}

void SoakDriver::Fail(std::string what) {
  failures_.push_back("after action " + std::to_string(tally_.actions) + ": " + std::move(what));
}

void SoakDriver::Act() {
  ++tally_.actions;
  clicked_ = nullptr;
  const int kind = Pick(100);
  if (kind < 25) {
    PressKey();
  } else if (kind < 60) {
    EnterText();
  } else if (kind < 98) {
    ClickButton();
  } else {
    ChangeSeparator();
  }
  // What a key or click posts (focus and activation changes) lands before the checks.
  QCoreApplication::processEvents();
  Check();
}

// A key goes where the keyboard focus is, or to the window when no control has it.
void SoakDriver::PressKey() {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form_;
  const std::string where = target->objectName().isEmpty() ? std::string("the window")
                                                           : target->objectName().toStdString();
  if (Pick(2) == 0) {
    static constexpr char Characters[] = "01234567890123456789.,+-eE aZx";
    const char character = Characters[Pick(sizeof Characters - 1)];
    Note(std::string("key '") + character + "' to " + where);
    QTest::keyClick(target, character);
  } else {
    const SpecialKey& key = SpecialKeys[static_cast<std::size_t>(Pick(SpecialKeys.size()))];
    Note(std::string("key ") + key.name + " to " + where);
    QTest::keyClick(target, key.key, key.modifiers);
  }
}

// A click into a field, then typing or pasting over everything, at the end or at the caret, or
// a drop where the click was.
void SoakDriver::EnterText() {
  // An empty field is filled first, as a person would before pressing an operator.
  TEdit* field = form_.Edit1->text().isEmpty()   ? form_.Edit1
                 : form_.Edit2->text().isEmpty() ? form_.Edit2
                 : Pick(2) == 0                  ? form_.Edit1
                                                 : form_.Edit2;
  const QString text = MakeText();
  if (text.size() >= 100000) ++tally_.longTexts;
  // Qt Test types ASCII only; the rest comes in as a paste, as from an input method.
  const bool ascii =
      std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
  const bool drop = Pick(8) == 0;
  const bool paste = !drop && (text.size() > 40 || !ascii || Pick(4) == 0);
  static constexpr const char* Places[] = {"over everything", "at the end", "at the click"};
  // Over everything two times in three; a drop lands at the click.
  const int place = drop ? 2 : std::max(0, Pick(6) - 3);
  Note(std::string(drop    ? "drop "
                   : paste ? "paste "
                           : "type ") +
       Shorten(text) + " into " + field->objectName().toStdString() + ' ' + Places[place]);
  const QPoint click(1 + Pick(field->width() - 2), field->height() / 2);
  QTest::mouseClick(field, Qt::LeftButton, {}, click);
  if (drop) {
    Drop(field, text, click);
    return;
  }
  if (place == 0) QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  if (place == 1) QTest::keyClick(field, Qt::Key_End);
  if (paste) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  } else {
    QTest::keyClicks(field, text);
  }
}

void SoakDriver::ClickButton() {
  TButton* buttons[] = {form_.Button1, form_.Button2, form_.Button3,
                        form_.Button4, form_.Button5, form_.Button6};
  // "C" half as often as the others, or the fields would mostly be empty.
  TButton* button = buttons[Pick(11) / 2];
  Note("click " + button->objectName().toStdString());
  const int x = 1 + Pick(button->width() - 2);
  const int y = 1 + Pick(button->height() - 2);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(x, y));
}

void SoakDriver::ChangeSeparator() {
  DecimalSeparator = DecimalSeparator == u'.' ? u',' : u'.';
  ++tally_.separatorChanges;
  Note(std::string("decimal separator becomes ") + static_cast<char>(DecimalSeparator));
}

QString SoakDriver::MakeText() {
  // Mostly the separator in force, sometimes the other one.
  const QChar separator =
      Pick(4) != 0 ? QChar(DecimalSeparator) : QChar(DecimalSeparator == u'.' ? u',' : u'.');
  const auto digits = [this](int count) {
    QString text;
    for (int i = 0; i < count; ++i) text += QChar(u'0' + Pick(10));
    return text;
  };
  const auto number = [&] {
    // Zeros of every sign and form, for the refused division.
    if (Pick(8) == 0) {
      return QStringList{"0", "-0", "+0", "0.", "-.0", "0e99", "-1e-400"}[Pick(7)].replace(
          u'.', separator);
    }
    QString text = QStringList{"", "-", "+"}[Pick(3)];
    text += digits(Pick(18));
    if (Pick(2) == 0) text += separator + digits(Pick(10));
    if (Pick(3) == 0) {
      text += QStringList{"e", "E"}[Pick(2)];
      text += QStringList{"", "-", "+"}[Pick(3)];
      text += digits(Pick(4));
    }
    return text;
  };
  const int kind = Pick(100);
  if (kind < 60) {
    const QString spaces[] = {"", "", "", " ", "  "};
    QString text = spaces[Pick(5)];
    text += number();
    return text + spaces[Pick(5)];
  }
  if (kind < 75) {
    return QString::fromLatin1(EdgeTexts[static_cast<std::size_t>(Pick(EdgeTexts.size()))]);
  }
  if (kind < 82) {
    static const QString Junk = QStringLiteral("0123456789.,+-eE xX#<>&'\"%\u00E9\u20AC\u00BD");
    QString text;
    for (int length = Pick(13); length > 0; --length) {
      text += Junk[Pick(static_cast<int>(Junk.size()))];
    }
    return text;
  }
  if (kind < 92) {
    static const char* const Exponents[] = {"400",   "4999", "5000", "308",   "309", "-400",
                                            "-5000", "4932", "4933", "-4951", "499", "0500"};
    const QString mantissa = number().section(u'e', 0, 0, QString::SectionCaseInsensitiveSeps);
    return mantissa + 'e' + Exponents[Pick(12)];
  }
  // Thousands of digits: the mantissa alone may leave the extended range, and an exponent
  // may bring it back. One in four is far longer than a screen shows.
  const bool huge = Pick(4) == 0;
  QString text = digits(huge ? 100000 + Pick(200001) : 1000 + Pick(5001));
  if (Pick(2) == 0) text.insert(Pick(static_cast<int>(text.size())), separator);
  if (Pick(2) == 0) text += QStringList{"e-4000", "e-5000", "e-3000", "e400", "e-4990"}[Pick(5)];
  return text;
}

void SoakDriver::Check() {
  const std::size_t before = failures_.size();
  const bool boxShown = CheckBoxes();
  CheckFloatUnit();
  CheckLabel(boxShown);
  if (!form_.isVisible()) Fail("the calculator window closed");
  if (failures_.size() != before) Note("(checks failed here)");
}

bool SoakDriver::CheckBoxes() {
  for (std::string& problem : answerer_.TakeProblems()) Fail(std::move(problem));
  if (QApplication::activeModalWidget() != nullptr) Fail("a modal window is still open");
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMessageBox*>(window) && window->isVisible()) {
      Fail("a message box is still open");
    }
  }
  const std::vector<ModalBoxAnswerer::Box> boxes = answerer_.TakeAnswered();
  if (boxes.size() > 1) Fail(std::to_string(boxes.size()) + " boxes for one action");
  const bool operatorClicked = clicked_ == form_.Button1 || clicked_ == form_.Button2 ||
                               clicked_ == form_.Button3 || clicked_ == form_.Button4;
  for (const ModalBoxAnswerer::Box& box : boxes) {
    if (box.caption != title_) Fail("a box titled " + Shorten(box.caption));
    if (!operatorClicked) Fail("a box without a click on an operator: " + Shorten(box.text));
    // The fields still hold what the handler read: a conversion message quotes one of them.
    const auto conversionMessage = [](const QString& text) {
      return '\'' + text + QStringLiteral("' is not a valid floating point value.");
    };
    if (box.text == QStringLiteral("Floating point overflow.")) {
      ++tally_.overflowBoxes;
    } else if (ShowsMessage(box.text, conversionMessage(form_.Edit1->text())) ||
               ShowsMessage(box.text, conversionMessage(form_.Edit2->text()))) {
      ++tally_.conversionBoxes;
      if (box.text.contains(u'\u2026')) ++tally_.shortenedBoxes;
    } else {
      Fail("an unexpected box: " + Shorten(box.text));
    }
  }
  if (boxes.empty() && operatorClicked) ++tally_.operations;
  return !boxes.empty();
}

// As Reset8087 leaves it: the program's control word, an empty register stack, and none of
// the flags that the program's word raises on (invalid operation, zero divide, overflow),
// nor a stack fault. The silent ones (denormal, underflow, inexact) are sticky by design:
// any inexact quotient sets one, as on a unit under the program's word.
// Where SoftExtended computes the format there is no unit state to check.
void SoakDriver::CheckFloatUnit() {
#if CALCULATOR_HARDWARE_EXTENDED
  struct {
    std::uint16_t control, unused1, status, unused2, tags, unused3;
    std::uint32_t pointers[4];
  } environment;
  __asm__ volatile("fnstenv %0" : "=m"(environment));
  // fnstenv masks every exception; put the word back as it was.
  __asm__ volatile("fldcw %0" : : "m"(environment.control));
  if (environment.control != HardwareControlWord) {
    Fail("x87 control word 0x" + HexOf(environment.control));
  }
  constexpr std::uint16_t StackFaultAndSummary = 0x0040 | 0x0080;
  constexpr std::uint16_t StackTop = 0x3800;
  if ((environment.status & (RaisingFaults | StackFaultAndSummary | StackTop)) != 0) {
    Fail("x87 status word 0x" + HexOf(environment.status));
  }
  if (environment.tags != 0xFFFF) {
    Fail("x87 register stack not empty, tags 0x" + HexOf(environment.tags));
  }
#endif
}

// The label changes only by "=" (to a number) or by "/" refusing a zero divisor ("error"),
// never by a handler that failed; what "=" shows reads back as Answer to 15 digits.
void SoakDriver::CheckLabel(bool boxShown) {
  const QString shown = QString::fromStdU16String(form_.Label1->Caption());
  const bool changed = shown != label_;
  label_ = shown;
  if (changed && boxShown) Fail("a failed handler changed the label to " + Shorten(shown));
  if (clicked_ == form_.Button5) {
    ++tally_.numbersShown;
    try {
      // The check's own arithmetic must leave no trace in the unit.
      MaskedFloatSection masked;
      const Extended value = StrToFloat(shown.toStdU16String());
      const Extended answer = Answer;
      if (Abs(value - answer) > Abs(answer) * Extended(1e-14)) {
        Fail("the label shows " + Shorten(shown) + " for an Answer of " + std::to_string(Answer));
      }
    } catch (const Exception&) {
      Fail("the label shows " + Shorten(shown) + ", not a number under the separator " +
           static_cast<char>(DecimalSeparator));
    }
  } else if (changed && clicked_ == form_.Button4 && shown == QStringLiteral("error")) {
    ++tally_.errorsShown;
  } else if (changed) {
    Fail("the label changed to " + Shorten(shown) + " without \"=\" or a refused \"/\"");
  }
}
