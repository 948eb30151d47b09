#pragma once
// The calculator window: TForm1 with its nine controls and six click handlers, and the three
// numbers the handlers share. The window's layout is data (Unit1.json, the resource
// ":/TFORM1"); reading and showing numbers is NumberText's, the arithmetic Arithmetic's.
//
// Map: Edit1, Edit2 -> Operand1, Operand2 -> an operator button (Button1..Button4) ->
// Answer -> "=" (Button5) -> Label1. "C" (Button6) empties the two fields.

#include "calculator/numbers/Arithmetic.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TNotifyEvent.h"

#include <QByteArray>

class TForm1 : public TForm {
  Q_OBJECT
public: // published: bound by name from the stored description
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TButton* Button3 = nullptr;
  TButton* Button4 = nullptr;
  TButton* Button5 = nullptr;
  TLabel* Label1 = nullptr;
  TButton* Button6 = nullptr;
  void Button1Click(TObject* Sender);
  void Button5Click(TObject* Sender);
  void Button6Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);

public:
  // Built from ":/TFORM1" for the primary screen's resolution; hidden until shown.
  explicit TForm1(QWidget* owner = nullptr);
  // Built from another description or for another resolution (tests).
  TForm1(QWidget* owner, const QByteArray& description, int screenPixelsPerInch);

  FieldBinding BindField(std::string_view name, QWidget* control) override;
  TNotifyEvent FindMethod(std::string_view name) override;
  // The Copy keys on a button copy the whole result, as in GNOME's calculator.
  String ButtonCopyText() const override;

private:
  // What the four operator buttons share: read both fields, then compute into Answer.
  void Operate(Operator op);
};

extern TForm1* Form1;

// The calculator's numbers: 0 at start, alive for the whole run.
extern double Operand1;
extern double Operand2;
extern double Answer;
