#pragma once
// The program's start-up up to its main form: answers the command line where it asks for
// an answer (--help, --version, an unknown option: platform/shell/CommandLine.h) and then
// ends the process, resets the x87 unit, takes the show command the program was launched
// with, creates the application object for the program (who it is to the desktop:
// platform/core/ProgramIdentity.h) and runs its start-up hook. The caller
// then creates its forms and runs the loop; the program's main and the shell's tests go
// through this one sequence.

#include "platform/core/ProgramIdentity.h"
#include "platform/shell/TApplication.h"

#include <memory>

// The application object, alive while the returned pointer is (reachable as Application).
[[nodiscard]] std::unique_ptr<TApplication> StartApplication(int& argc, char** argv,
                                                             const ProgramIdentity& program);
