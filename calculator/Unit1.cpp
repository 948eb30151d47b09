#include "calculator/Unit1.h"

#include "calculator/SpokenNumber.h"
#include "calculator/numbers/Arithmetic.h"
#include "calculator/numbers/NumberText.h"
#include "platform/controls/FormLoader.h"
#include "platform/controls/PublishedMembers.h"
#include "platform/core/FloatEnv.h"

TForm1* Form1 = nullptr;

double Operand1 = 0;
double Operand2 = 0;
double Answer = 0;

namespace {

// The entries are pointers to members, so the one table, built on first use, serves every
// instance. The strings are the names looked up, so renaming a member must leave them matching the
// description.
const PublishedMembers<TForm1>& Published() {
  static const PublishedMembers<TForm1> members(
      {
          {"Edit1", &TForm1::Edit1},
          {"Edit2", &TForm1::Edit2},
          {"Button1", &TForm1::Button1},
          {"Button2", &TForm1::Button2},
          {"Button3", &TForm1::Button3},
          {"Button4", &TForm1::Button4},
          {"Button5", &TForm1::Button5},
          {"Label1", &TForm1::Label1},
          {"Button6", &TForm1::Button6},
      },
      {
          {"Button1Click", &TForm1::Button1Click},
          {"Button5Click", &TForm1::Button5Click},
          {"Button6Click", &TForm1::Button6Click},
          {"Button2Click", &TForm1::Button2Click},
          {"Button3Click", &TForm1::Button3Click},
          {"Button4Click", &TForm1::Button4Click},
      });
  return members;
}

} // namespace

TForm1::TForm1(QWidget* owner)
    : TForm1(owner, FormLoader::ReadResource(QStringLiteral(":/TFORM1")),
             FormLoader::ScreenPixelsPerInch()) {}

TForm1::TForm1(QWidget* owner, const QByteArray& description, int screenPixelsPerInch)
    : TForm(owner) {
  FormLoader::Load(*this, description, screenPixelsPerInch);
  // The label shows numbers (and "error"): a screen reader is to say them as their values.
  Label1->SetSpokenForm(SpokenNumber);
}

FieldBinding TForm1::BindField(std::string_view name, QWidget* control) {
  return Published().Bind(*this, name, control);
}

TNotifyEvent TForm1::FindMethod(std::string_view name) { return Published().Find(*this, name); }

String TForm1::ButtonCopyText() const { return Label1->Caption(); }

// Every operator: Edit1 into Operand1, then Edit2 into Operand2, each step finished (or
// failed) before the next; then the operation into Answer. A zero divisor, either sign, is
// refused in the label instead of faulting.
void TForm1::Operate(Operator op) {
  // If the second conversion throws, Operand1 already holds the new number while Operand2 and
  // Answer keep their old ones.
  StoreDouble(Operand1, StrToFloat(Edit1->Text()));
  StoreDouble(Operand2, StrToFloat(Edit2->Text()));
  if (op == Operator::Divide && Operand2 == 0) {
    Label1->SetCaption(u"error");
    // Answer is untouched on this path, so after 6 + 2 and then 1 / 0, Button5 replaces "error"
    // with 8.
    return;
  }
  Calculate(op, Operand1, Operand2, Answer);
}

void TForm1::Button1Click(TObject*) { Operate(Operator::Add); }

void TForm1::Button2Click(TObject*) { Operate(Operator::Subtract); }

void TForm1::Button3Click(TObject*) { Operate(Operator::Multiply); }

void TForm1::Button4Click(TObject*) { Operate(Operator::Divide); }

void TForm1::Button5Click(TObject*) { Label1->SetCaption(FloatToStr(Answer)); }

// Only the fields are emptied; Answer and the label stay, so Button5 can still show the last
// result.
void TForm1::Button6Click(TObject*) {
  Edit1->SetText({});
  Edit2->SetText({});
}
