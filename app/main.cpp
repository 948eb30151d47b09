// The program's entry: start-up, the calculator window, the event loop; nothing else.

#include "calculator/Identity.h"
#include "calculator/Unit1.h"
#include "platform/shell/Startup.h"

int main(int argc, char** argv) {
  const auto application = StartApplication(argc, argv, CalculatorIdentity);
  Application->CreateForm(Form1);
  return Application->Run();
}
