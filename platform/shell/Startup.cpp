#include "platform/shell/Startup.h"

#include "platform/core/FloatEnv.h"
#include "platform/core/ShowCommand.h"

std::unique_ptr<TApplication> StartApplication(int& argc, char** argv,
                                               const ProgramIdentity& program) {
  Reset8087();
  const int showCommand = StartupShowCommand();
  auto application = std::make_unique<TApplication>(argc, argv, program, showCommand);
  Application->Initialize();
  return application;
}
