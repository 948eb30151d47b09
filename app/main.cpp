// The program's start-up sequence, and nothing else.

#include "calculator/Unit1.h"
#include "platform/core/FloatEnv.h"
#include "platform/core/ShowCommand.h"
#include "platform/widgets/TApplication.h"

int main(int argc, char** argv) {
  Reset8087();
  const int showCommand = StartupShowCommand();
  TApplication application(argc, argv, showCommand);
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
