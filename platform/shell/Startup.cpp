/*
 * Answers the command line before any Qt application exists, so --help works without a display,
 * then builds and initializes the application object.
 */
#include "platform/shell/Startup.h"

#include "platform/core/FloatEnv.h"
#include "platform/core/ShowCommand.h"
#include "platform/shell/CommandLine.h"

#include <cstdlib>
#include <iostream>

std::unique_ptr<TApplication> StartApplication(int& argc, char** argv,
                                               const ProgramIdentity& program) {
  if (const auto exitCode = AnswerCommandLine(argc, argv, program, std::cout, std::cerr)) {
    std::cout.flush();
    std::exit(*exitCode);
  }
  Reset8087();
  const int showCommand = StartupShowCommand();
  auto application = std::make_unique<TApplication>(argc, argv, program, showCommand);
  // The constructor has set this global to the object just made.
  Application->Initialize();
  return application;
}
